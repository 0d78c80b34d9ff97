// The editor's project files: the open package's name, opening and saving it through the cache controller
// with the questions they ask, the recent-file list, the caption's text, the restore of the autosave file,
// the export of a stand-alone application and the update check. The main window owns it, reaches it through
// one-line forwards and does the window's part (menus, the view, the selection) on its notices.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class CDownloadManager;
class CUpdater;
class IEditor;
class PendingOperation;
class QAction;
class QImage;
class QProgressDialog;
class QUndoStack;
class QWidget;

class CEditorProjectFiles : public QObject
{
    Q_OBJECT

public:
    // What waits for the package being written: nothing, closing the window or an export.
    enum SaveFollowUp {
        NoFollowUp = 0,
        CloseAfterSave = 1,
        ExportWindows = 3,
        ExportMac = 4,
        ExportMobile = 5
    };
    // What runs once the cache is emptied after a reset.
    enum CleanupFollowUp { NoCleanupFollowUp = 0, NewProject = 1, OpenProject = 2 };

    // The caption's title, and whether the window's modified mark is to be set to modified.
    struct Caption
    {
        QString title;
        bool setsModified = false;
        bool modified = false;
    };

    CEditorProjectFiles(IEditor *host, QUndoStack *undoStack, QObject *parent = nullptr);
    ~CEditorProjectFiles() override;

    // The package the project was read from or saved to; empty for an untitled project.
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path) { m_filePath = path; }
    void setCustomCaption(const QString &caption) { m_customCaption = caption; }
    Caption caption() const;
    // The dialog shown while a package is read or written; none in a run without a window.
    void setProgressDialog(QProgressDialog *dialog) { m_progress = dialog; }
    static bool isPackageName(const QString &path);
    // The save question's box (Yes, No, Cancel): QMessageBox::Save, Discard or Cancel.
    static int askToSave(QWidget *parent);

    // The list "recentFileList": most recent first, no repeats, at most 30.
    static QStringList recentFiles();
    void addRecentFile(const QString &path);
    void removeRecentFile(const QString &path);
    // A template copy (template name, "_", number, extension) still equal to its template is deleted and
    // taken off the recent list.
    void removeUnchangedTemplateCopy(const QString &path);

    // Opening: a name that is no package is refused with a box before anything is reset (false); else the
    // name is kept, the cleanup's follow-up is the opening and the version check is armed.
    bool prepareOpen(const QString &fileName);
    void setCleanupFollowUp(CleanupFollowUp followUp) { m_cleanupFollowUp = followUp; }
    // The follow-up once the cache is emptied, cleared as it is taken.
    CleanupFollowUp takeCleanupFollowUp();
    // Reads the package into the cache; loaded or loadFailed follows.
    void loadPackage(const QString &path);
    // From prepareOpen until its load has finished: the cache controller goes idle between the steps of
    // an opening (the reset's clean-up, the load's own clean-up, the import), and the window stays busy
    // across them instead of being enabled and disabled again at each. openingStarted() tells the start,
    // openingEnded() the end.
    bool isOpening() const { return m_cleanupFollowUp == OpenProject || m_loadPending; }
    // The engine shows the start page (or the first page after the master) and the scripts hear of it.
    void startOpenedProject();
    // Runs once after an opened project has loaded: a project of another version gets a message.
    void updateVersionInfo();
    bool versionCheckPending() const { return m_versionCheckPending; }
    QString updateRecommendation() const;

    // Saving: writes the cache's document and starts writing the package; false when the document could
    // not be written (the warning is shown and the follow-up dropped). A name that is no package saves
    // nothing and counts as done.
    bool savePackage(const QString &path);
    // Save to the kept name, or ask for one; false when nothing was saved (a cancelled name or a failure).
    bool save();
    bool saveAs();
    void setSaveFollowUp(SaveFollowUp followUp) { m_saveFollowUp = followUp; }
    SaveFollowUp saveFollowUp() const { return m_saveFollowUp; }
    void saveTimestamp();
    // Writes the project as the cache's document "magazine.mgp", which packages and the player are made
    // from; false, after a warning naming the file and the reason, when it could not be written.
    bool writeCachedDocument(bool forExport);
    // The window's picture fitted into 320 × 320 beside the recent list, named after the package.
    void storePreviewImage(const QImage &image) const;

    // Restoring: whether the last run left its cache and a readable autosave file.
    bool canRestore() const;
    // Asks whether to restore; true when the autosave file was read (the project is then untitled).
    bool askForRestore();

    // Export: the package is written to a temporary file, then the export form builds the application.
    void exportProject(SaveFollowUp platform);
    QString exportPackagePath() const;
    // The application information file "project.info" (with the splash and icon of the project's style)
    // in folder; five empty strings of info take the editor's own values.
    void writeProjectInfo(const QString &folder, const QStringList &info) const;

    // Update check: switched on, the updater asks once a second from now; the reply is handled here.
    void enableUpdateCheck(bool enable);
    // The reply "editor;samples;components": new components are fetched, a new sample list is announced,
    // a newer editor not skipped is offered.
    void handleUpdateInfo(const QString &version);

    // The window's questions and steps around the project (ceditorprojectfiles.cpp, last part).
    // Before another project replaces this one: true when it may go on (no changes, "No", or "Yes" and
    // saved); false for Cancel and for a cancelled or failed save, so no change is dropped.
    bool mayDiscardChanges();
    // Closing asks about a changed or untitled project.
    bool closeAsks(bool untitled) const;
    // Whether the window may close now: Cancel keeps it open; Save saves and the window closes once the
    // package is written (not now), a cancelled save-as closing only a project without changes.
    bool mayClose(bool untitled);
    // A new project's start: the master page "Navigation" and "Page 1" (titles in the window's
    // translation), widget numbers from 1, no name and no custom caption.
    void startNewProject();
    // The recent-file menu's entries, at most count: "&1 name.oka" and the full path.
    struct RecentEntry
    {
        QString text;
        QString path;
    };
    static QVector<RecentEntry> recentMenuEntries(int count);
    // The recent-file menu's actions show the entries (text, and the path as data), the others are hidden;
    // the separator shows with any entry.
    static void showRecentEntries(const QList<QAction *> &actions, QAction *separator);
    // The setting "checkUpdate", true when absent.
    static bool updateCheckEnabled();
    // The files' part of closing the window: an unchanged template copy goes, the custom fonts are
    // unloaded and the temporary and download folders removed.
    void closeFiles();
    // After an open: a warning when a page lies inside another page; the project stays as it is.
    void warnOfNestedPages() const;

signals:
    void recentFilesChanged();
    // The name or the saved state changed: the caption follows.
    void captionChanged();
    void aboutToSave();
    void previewImageWanted();
    // The package is in the cache; its reading errors have not been asked about yet.
    void packageRead();
    void loaded(bool withErrors);
    void loadFailed();
    // An opening was accepted, before its progress dialog shows: the window is busy from here on, so
    // that its next paint (the first one of a window opened on a package) already shows it busy.
    void openingStarted();
    // The opening's load has finished (before loaded or loadFailed) or could not start.
    void openingEnded();
    // The package was written; pending work (the network preview) may use it.
    void packageWritten();
    void saveDropped();
    void closeRequested();
    void samplesListChanged();
    void customComponentsDownloaded();
    void updateCheckChanged(bool enabled);

private:
    void onLoadFinished(PendingOperation *operation);
    void onSaveFinished(PendingOperation *operation);
    void finishSave();
    bool startPendingExport();
    // After a failed save: the project stays changed and nothing waits for the package.
    void dropSaveActions();
    void warnSaveFailed(const QString &error) const;
    void showProgress(const QString &label);
    void closeProgress();
    void exportProjectTo(const QString &platform, const QString &package);
    QStringList askForLiveUpdate() const;
    // The components list names one component address a line; each is fetched.
    void downloadFromCustomFile(const QString &fileName, CDownloadManager *manager);
    void askToUpdate(const QString &latest);
    QWidget *window() const;

    IEditor *m_host;
    QUndoStack *m_undoStack;
    QProgressDialog *m_progress = nullptr;
    CUpdater *m_updater = nullptr;
    CDownloadManager *m_downloadManager = nullptr;
    QString m_filePath;
    QString m_customCaption;
    SaveFollowUp m_saveFollowUp = NoFollowUp;
    // The export that waits for an untitled project's first save; none when nothing waits.
    SaveFollowUp m_exportAfterSave = NoFollowUp;
    CleanupFollowUp m_cleanupFollowUp = NoCleanupFollowUp;
    bool m_loadPending = false;
    bool m_versionCheckPending = false;
};
