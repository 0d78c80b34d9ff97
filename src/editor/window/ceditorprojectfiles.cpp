// The project files: opening, saving, the recent list, the caption, restore, export and the update check.
#include "ceditorprojectfiles.h"

#include "canalytics.h"
#include "cauthorizationweb.h"
#include "cautosaver.h"
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "cdownloadmanager.h"
#include "ceditorcontentmodel.h"
#include "ceditorhooks.h"
#include "ceditorutils.h"
#include "cformexport.h"
#include "cupdater.h"
#include "ieditor.h"
#include "pageedits.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "adaptors/cpagescriptadaptor.h"
#include "properties/cobjectpropertyselector.h"
#include "styles/cstylemagazine.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "utilities/cappaths.h"
#include "utilities/csafepath.h"
#include "utilities/csavefile.h"
#include "utilities/cvariables.h"
#include "utilities/pendingoperation.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUndoStack>

// Opens, saves, restores and exports the project being edited, and looks after the recent list and
// the update check. Reading and writing packages is asynchronous: a method starts an operation of
// the cache controller and returns, and onLoadFinished or onSaveFinished carries on from there.
// What follows a save waits meanwhile in m_saveFollowUp or m_exportAfterSave, and a failed save
// clears both. An empty m_filePath means an untitled project, and the undo stack's clean state
// means a saved one. prepareOpen comes before loadPackage, since a failed load takes the recent
// entry to drop from m_filePath. Results go out as signals, and message boxes and file dialogs run
// through CEditorHooks.
Q_LOGGING_CATEGORY(lcProject, "kestrova.editor.project")
Q_LOGGING_CATEGORY(lcExport, "kestrova.editor.export")

namespace {
const int MaxRecentFiles = 30;
// Upper bound in pixels for both sides of a preview; the aspect ratio is kept, so a 1280 × 640
// image is stored as 320 × 160.
const int PreviewSize = 320;
// The settings keys of the update check: the version the user chose to skip, then the numbers of
// the samples and of the component list seen last. handleUpdateInfo compares a server answer with
// them.
const QString skipVersionKey = QStringLiteral("skipVersion");
const QString samplesVersionKey = QStringLiteral("samples_version");
const QString customVersionKey = QStringLiteral("custom_version");
// A 1 × 1 pixel PNG image: the splash of a project without one.
const char *const emptySplash =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=";

// The window's texts, translated as the main window's.
QString editorText(const char *text, const char *disambiguation = nullptr)
{
    // The lookup needs the same context, text and disambiguation as the translation entry; without
    // a match Qt returns the source text, so the result is still readable.
    return QCoreApplication::translate("CEditor", text, disambiguation);
}

// The analytics of an export's start: the form's action and the view, by platform.
void sendExportAnalytics(CEditorProjectFiles::SaveFollowUp platform)
{
    // Ties an export value to its two analytics names. A value outside the table matches no row
    // and sends nothing.
    struct Names
    {
        CEditorProjectFiles::SaveFollowUp platform;
        const char *action;
        const char *view;
    };
    static const Names names[] = {
        {CEditorProjectFiles::ExportWindows, "Export Windows", "export windows"},
        {CEditorProjectFiles::ExportMac, "Export Mac", "export mac"},
        {CEditorProjectFiles::ExportMobile, "Export Mobile", "export mobile"},
    };
    for (const Names &entry : names) {
        if (entry.platform == platform) {
            CAnalytics::sendEvent(QStringLiteral("Form"), QLatin1String(entry.action),
                                  QStringLiteral("Start"), 0);
            CAnalytics::sendAppview(QLatin1String(entry.view));
        }
    }
}

QString recentListKey()
{
    return QStringLiteral("recentFileList");
}

QString cachedDocumentPath()
{
    return CAppPaths::cachePath() + CVariables::magazineFilename();
}

// A box with the given texts and buttons, answered through the hooks.
int askBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
           const QString &informative, QMessageBox::StandardButtons buttons)
{
    // The box lives on the stack, so it is gone when the answer returns. The answer is the pressed
    // QMessageBox::StandardButton as an int.
    QMessageBox box(icon, title, text, buttons, parent);
    box.setInformativeText(informative);
    return CEditorHooks::execMessageBox(box);
}

// True only for two readable files with the same bytes. Two missing files both have size 0, but
// fail to open and so count as different.
bool sameContents(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    // Comparing the sizes first spares reading both files whole when they cannot match.
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    return a.readAll() == b.readAll();
}

// A dotted version as one decimal number; text that is no number counts 0.
int versionNumber(QString version)
{
    // The dots are taken out and the rest is read as one number: "2.4.1" gives 241, and an empty
    // text gives 0.
    return version.remove(QLatin1Char('.')).toInt(nullptr, 10);
}

// A components list line: an http(s) address whose last segment is a bare component file name.
bool isComponentAddress(const QUrl &url, const CDownloadManager &manager)
{
    // QUrl keeps the scheme in lower case, so comparing with lower-case names is enough.
    const QString scheme = url.scheme();
    const QString name = url.fileName();
    // The third condition compares the name the download manager would save under with the
    // address's own last segment. An address whose file would end up under another name is
    // refused.
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && name.endsWith(QLatin1String(".okc"), Qt::CaseInsensitive)
           && QFileInfo(manager.saveFileName(url)).fileName() == name;
}

// A file the project style names, inside the cache; empty when there is none or the name leaves the cache.
QString styleFile(const QString &name)
{
    if (name.isEmpty())
        return QString();
    QString error;
    // The name comes from the project, so it is resolved against the cache folder; a refused name
    // gives an empty path, which is logged and then fails the file test below.
    const QString path = CSafePath::resolve(CAppPaths::cachePath(), name, &error);
    if (path.isEmpty())
        qCWarning(lcExport) << "style file refused:" << error;
    return QFileInfo(path).isFile() ? path : QString();
}

// Runs the cloud publishing page modally; false, after a box saying so, when no service is configured.
// The run's five strings go to info when given.
bool runCloudPage(QWidget *parent, CAuthorizationWeb::Mode mode, const QString &package, QStringList *info)
{
    // Checked before the page is made, so without a service the caller's info stays as it was.
    if (!CAuthorizationWeb::serviceUrl().isValid()) {
        QMessageBox box(QMessageBox::Information, editorText("Cloud publishing"),
                        editorText("The cloud service is not configured."), QMessageBox::Ok, parent);
        CEditorHooks::execMessageBox(box);
        return false;
    }
    CAuthorizationWeb page(mode, package, parent);
    // Blocks until the page is closed. The result of exec is not looked at: true means that the
    // page was shown, not that anything was published.
    page.exec();
    if (info)
        *info = page.info();
    return true;
}
}

// The host and the undo stack are borrowed, not owned, and both must outlive this object.
CEditorProjectFiles::CEditorProjectFiles(IEditor *host, QUndoStack *undoStack, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_undoStack(undoStack)
{
}

CEditorProjectFiles::~CEditorProjectFiles() = default;

QWidget *CEditorProjectFiles::window() const
{
    return m_host->mainWindow();
}

// The one test for a project package: by extension and without regard to case. It does not look at
// the file itself.
bool CEditorProjectFiles::isPackageName(const QString &path)
{
    return path.endsWith(CVariables::cacheFileExtension(), Qt::CaseInsensitive);
}

// Returns Save, Discard or Cancel as an int. The buttons are shown as Yes, No and Cancel, but
// callers compare with the standard values.
int CEditorProjectFiles::askToSave(QWidget *parent)
{
    QMessageBox box(parent);
    box.setText(editorText("<h3>Do you want to save the changes?</h3>"));
    box.setInformativeText(editorText("<nobr>Your changes will be lost if you don't save them.</nobr>"));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.button(QMessageBox::Save)->setText(editorText("Yes"));
    box.button(QMessageBox::Discard)->setText(editorText("No"));
    box.button(QMessageBox::Cancel)->setText(editorText("Cancel"));
    return CEditorHooks::execMessageBox(box);
}

// Gives the title text, whether it names a file, and whether the project counts as changed. An
// untitled project counts as changed even with a clean undo stack.
CEditorProjectFiles::Caption CEditorProjectFiles::caption() const
{
    const QString dash = QString(QChar(0x2013));
    const QString app = QCoreApplication::applicationName();
    // A custom caption hides the file name and has no "[*]", so it shows no mark for changes.
    if (!m_customCaption.isEmpty())
        return {QStringLiteral("%1 %2 %3").arg(m_customCaption, dash, app), false, false};
    const bool titled = !m_filePath.isEmpty();
    const QString file = titled ? m_filePath : editorText("Untitled project", "new project name");
    // "[*]" is Qt's placeholder for the window's modified mark. The three texts go in by one arg
    // call, which replaces them in a single pass, so a path that contains "%2" is left as it is.
    return {QStringLiteral("%1[*] %2 %3").arg(file, dash, app), true, !titled || !m_undoStack->isClean()};
}

// --- Recent files ---

QStringList CEditorProjectFiles::recentFiles()
{
    return QSettings().value(recentListKey()).toStringList();
}

// Puts the path at the front. Removing it first keeps the list free of duplicates and turns a
// repeated opening into a move.
void CEditorProjectFiles::addRecentFile(const QString &path)
{
    QStringList files = recentFiles();
    files.removeAll(path);
    files.prepend(path);
    // With 30 entries stored, a new path makes 31 and the oldest one goes.
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    QSettings().setValue(recentListKey(), files);
    emit recentFilesChanged();
}

void CEditorProjectFiles::removeRecentFile(const QString &path)
{
    QStringList files = recentFiles();
    files.removeAll(path);
    QSettings().setValue(recentListKey(), files);
    emit recentFilesChanged();
}

// Deletes a project file that is still the plain copy of a template. The template's name is what
// stands before the last underscore: "Flyer_A_12" plus the extension is compared with the template
// "Flyer_A" plus the extension.
void CEditorProjectFiles::removeUnchangedTemplateCopy(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString fileName = QFileInfo(path).fileName();
    const int underscore = fileName.lastIndexOf(QLatin1Char('_'));
    if (underscore < 0)
        return;
    const QString templateFile =
        CEditorUtils::getTemplateFilename(fileName.left(underscore) + CVariables::cacheFileExtension());
    // The file is deleted below, so each doubt ends here: no template found, or contents that
    // differ by a single byte, keep it.
    if (templateFile.isEmpty() || !QFileInfo(templateFile).isFile() || !sameContents(templateFile, path))
        return;
    removeRecentFile(path);
    QFile::remove(path);
}

// --- Opening ---

bool CEditorProjectFiles::prepareOpen(const QString &fileName)
{
    // Backslashes become slashes, so one file has one spelling in the recent list and the caption.
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Tested before any state changes: a refused name leaves the current project's path and
    // follow-up alone.
    if (!isPackageName(name)) {
        askBox(window(), QMessageBox::Warning, editorText("Unable to open project file"),
               editorText("Error message:") + QLatin1Char('\n')
                   + editorText("Not a project package: %1").arg(name),
               QString(), QMessageBox::Ok);
        return false;
    }
    // Set before the package is read, because onLoadFinished needs it to drop the right recent
    // entry if reading fails.
    m_filePath = name;
    m_cleanupFollowUp = OpenProject;
    m_versionCheckPending = true;
    emit openingStarted();
    showProgress(QStringLiteral("Loading"));
    return true;
}

// Hands out the follow-up and clears it in one step, so one prepareOpen leads to one opening,
// however often a cleanup ends.
CEditorProjectFiles::CleanupFollowUp CEditorProjectFiles::takeCleanupFollowUp()
{
    const CleanupFollowUp followUp = m_cleanupFollowUp;
    m_cleanupFollowUp = NoCleanupFollowUp;
    return followUp;
}

void CEditorProjectFiles::loadPackage(const QString &path)
{
    if (!isPackageName(path)) {
        emit openingEnded();
        return;
    }
    // Every operation finishes, a refused one too (deferred): onLoadFinished always ends the opening.
    m_loadPending = true;
    // The operation reports later, so connecting after the call does not miss its signal.
    PendingOperation *operation = m_host->cacheController()->loadCacheFile(path);
    connect(operation, &PendingOperation::finished, this, &CEditorProjectFiles::onLoadFinished);
}

// A package that could not be read, or whose reading errors the user does not accept, leaves the recent
// list; one read with errors the user accepts is opened.
void CEditorProjectFiles::onLoadFinished(PendingOperation *operation)
{
    // The pending state and the progress dialog end before any message box, so neither stays
    // behind while a box waits for an answer.
    m_loadPending = false;
    emit openingEnded();
    closeProgress();
    if (!operation->isValid()) {
        askBox(window(), QMessageBox::Warning, editorText("Unable to open project file"),
               editorText("Error message:") + QLatin1Char('\n') + operation->error(), updateRecommendation(),
               QMessageBox::Ok);
        removeRecentFile(m_filePath);
        emit loadFailed();
        return;
    }
    // The operation's parent is the controller that did the reading and holds its errors; the
    // host's controller stands in when the parent is something else.
    auto *controller = qobject_cast<CCacheController *>(operation->parent());
    if (!controller) {
        qCWarning(lcProject) << "The sender is not a CacheController instance!";
        controller = m_host->cacheController();
    }
    emit packageRead();
    const QStringList errors = controller->errors();
    if (!errors.isEmpty()) {
        const int answer
            = askBox(window(), QMessageBox::Warning, editorText("Reading errors"),
                     editorText("There is some reading errors, but we still can try to open the project. "
                                "\nErrors:")
                         + QLatin1Char('\n') + errors.join(QLatin1Char('\n')),
                     updateRecommendation(), QMessageBox::Open | QMessageBox::Cancel);
        if (answer != QMessageBox::Open) {
            removeRecentFile(m_filePath);
            emit loadFailed();
            return;
        }
    }
    // The flag says whether the user accepted reading errors.
    emit loaded(!errors.isEmpty());
}

// Shows the start page and sends the scripts their events. The order matters: the page is shown
// first, then the project's opened and entered events go out, and the pages' own enter signals
// come last.
void CEditorProjectFiles::startOpenedProject()
{
    CMagazine *magazine = m_host->magazine();
    CMagazineScriptAdaptor *adaptor = magazine ? magazine->magazineScriptAdaptor() : nullptr;
    if (!adaptor)
        return;
    CContentController *controller = CContentController::instance();
    const bool severalPages = magazine->pageCount() > 1;
    // When the start page cannot be shown, page 1 is taken, or page 0 if there is no other. In a
    // new project page 0 is "Navigation" and page 1 is the first content page.
    if (!controller->showObjectById(magazine->startPageId(), true))
        controller->setCurrentPageNumber(severalPages ? 1 : 0, true);
    emit adaptor->eventOpenedProject();
    emit adaptor->eventEnteredPage();
    if (!severalPages)
        return;
    for (int index : {0, 1}) {
        CPage *page = magazine->pageAtAbs(index);
        // Either index may have no page or no script adaptor; it is then passed over.
        if (CPageScriptAdaptor *pageAdaptor = page ? page->pageScriptAdaptor() : nullptr)
            pageAdaptor->signalEnterPage(true);
    }
}

// An empty saved format (a project from no known version) gets no message.
void CEditorProjectFiles::updateVersionInfo()
{
    m_versionCheckPending = false;
    CMagazine *magazine = m_host->magazine();
    const QString app = QCoreApplication::applicationVersion();
    // Read before setSavedFormat below overwrites it. With the application at "2.4" and the
    // project at "2.3", 24 is compared with 23 and the text about an older version is shown.
    const QString saved = magazine->savedFormat();
    if (!saved.isEmpty() && versionNumber(app) != versionNumber(saved)) {
        const QString intro = versionNumber(app) < versionNumber(saved)
                                  ? editorText("<h3>This file was created by a newer version of ")
                                  : editorText("<h3>This file was created by a older version of ");
        askBox(window(), QMessageBox::Information, QString(),
               intro + QCoreApplication::applicationName() + QLatin1Char(' ') + saved
                   + QStringLiteral("</h3>"),
               QCoreApplication::applicationName() + QLatin1Char(' ')
                   + editorText(
                       "will now convert your file to a current version. Project might not look exactly "
                       "like the original version."),
               QMessageBox::Ok);
    }
    // Done without a message too, so that a project from no known version carries the current one
    // from here on.
    magazine->setSavedFormat(app);
}

QString CEditorProjectFiles::updateRecommendation() const
{
    QString text
        = editorText("It is recommended that you update %1 to the latest version to open this project.")
              .arg(QCoreApplication::applicationName());
    const QString download = CEditorHooks::siteAddress(QStringLiteral("/download/"));
    // Without a configured site the advice stands alone, with no link.
    if (download.isEmpty())
        return text;
    // The address is escaped because it goes into an HTML attribute, where a quote or an ampersand
    // would break the link.
    return text + QStringLiteral("<br><br><a style=\"color:#0381ef\" href=\"%1\">%2</a>")
                      .arg(download.toHtmlEscaped(), editorText("Get the latest version", "Download link"));
}

// --- Saving ---

bool CEditorProjectFiles::save()
{
    emit aboutToSave();
    m_host->magazine()->setSavedFormat(QCoreApplication::applicationVersion());
    if (m_filePath.isEmpty())
        return saveAs();
    // A clean stack means there is nothing new, so a named project is not written again.
    if (!m_undoStack->isClean()) {
        if (!savePackage(m_filePath))
            return false;
        // The stack is marked clean while the package is still being written; if that fails,
        // dropSaveActions takes the mark back with resetClean.
        m_undoStack->setClean();
        emit previewImageWanted();
    }
    return true;
}

bool CEditorProjectFiles::saveAs()
{
    QString name = CEditorHooks::fileDialog(window(), CEditorHooks::SaveFile, editorText("Save Magazine..."),
                                            m_filePath, CVariables::cachePackageFileFilter());
    if (name.isEmpty()) {
        // Cancelling the dialog also cancels what was waiting for the save, so a later ordinary
        // save does not close the window.
        m_saveFollowUp = NoFollowUp;
        return false;
    }
    if (!isPackageName(name))
        name += CVariables::cacheFileExtension();
    // The path, the caption and the recent entry change before writing; a failed save therefore
    // leaves the new name in place.
    m_filePath = name;
    emit captionChanged();
    addRecentFile(name);
    if (!savePackage(m_filePath))
        return false;
    emit previewImageWanted();
    m_undoStack->setClean();
    return true;
}

// Writes the document into the cache folder, then has the cache controller pack it. The first step
// is done when this returns, the second ends in onSaveFinished.
bool CEditorProjectFiles::savePackage(const QString &path)
{
    if (!isPackageName(path))
        return true;
    // The time is part of the document, so it has to be set before the document is written.
    saveTimestamp();
    showProgress(QStringLiteral("Saving"));
    // Relies on the order of SaveFollowUp: the export values come after CloseAfterSave. An export
    // goes to the temporary package and leaves the project's own file untouched.
    const bool forExport = m_saveFollowUp > CloseAfterSave;
    const QString target = forExport ? exportPackagePath() : path;
    if (!writeCachedDocument(forExport)) {
        closeProgress();
        // Without a document there is nothing to pack, and no operation will finish, so the
        // waiting actions are dropped here.
        dropSaveActions();
        return false;
    }
    PendingOperation *operation = m_host->cacheController()->saveCacheFile(target);
    connect(operation, &PendingOperation::finished, this, &CEditorProjectFiles::onSaveFinished);
    return true;
}

// The package keeps the design values, not what a script changed while the project played.
bool CEditorProjectFiles::writeCachedDocument(bool forExport)
{
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    CProject *project = m_host->project();
    if (project->saveToFile(cachedDocumentPath(), forExport))
        return true;
    warnSaveFailed(project->errorText());
    return false;
}

void CEditorProjectFiles::warnSaveFailed(const QString &error) const
{
    askBox(window(), QMessageBox::Warning, editorText("Unable to save project file"),
           editorText("Error message:") + QLatin1Char('\n') + error, QString(), QMessageBox::Ok);
}

// A failed save leaves the project changed and drops the waiting action, so nothing acts on a package that
// was never written.
void CEditorProjectFiles::onSaveFinished(PendingOperation *operation)
{
    // Closed first in both cases, since finishSave may open dialogs and a failure shows a box.
    closeProgress();
    if (operation->isValid()) {
        finishSave();
        return;
    }
    dropSaveActions();
    warnSaveFailed(operation->error());
}

void CEditorProjectFiles::dropSaveActions()
{
    m_saveFollowUp = NoFollowUp;
    m_exportAfterSave = NoFollowUp;
    // Undoes the early setClean of save or saveAs, so the project counts as changed again.
    // captionChanged comes last, when the caption can already read that state.
    m_undoStack->resetClean();
    emit saveDropped();
    emit captionChanged();
}

void CEditorProjectFiles::finishSave()
{
    // Copied and cleared before any signal, so a save started by a slot does not inherit this
    // one's follow-up.
    const SaveFollowUp followUp = m_saveFollowUp;
    m_saveFollowUp = NoFollowUp;
    emit packageWritten();
    // An ordinary save may be the first save of an untitled project that is to be exported; then
    // the export save starts now and this method runs again when it is written.
    if (followUp == NoFollowUp && startPendingExport())
        return;
    if (followUp == CloseAfterSave) {
        emit closeRequested();
        return;
    }
    if (followUp < ExportWindows || followUp > ExportMobile)
        return;
    // Indexed by the distance from ExportWindows, so the order must match the enum: ExportMac
    // gives 1, "mac". The range test above keeps other values out.
    static const char *const platforms[] = {"win", "mac", "mobile"};
    m_host->setEditorDisabled(true);
    const QString package = exportPackagePath();
    exportProjectTo(QLatin1String(platforms[followUp - ExportWindows]), package);
    // The package is needed only for this export; exportProjectTo has finished with it when it
    // returns.
    QFile::remove(package);
    m_host->setEditorDisabled(false);
}

void CEditorProjectFiles::saveTimestamp()
{
    // Milliseconds since 1970 in UTC, stored as text.
    m_host->magazine()->setSavedTime(QString::number(QDateTime::currentMSecsSinceEpoch()));
}

// The preview is named after the file name without its folder, so projects of the same name in two
// folders share one preview. A null image leaves the stored one alone.
void CEditorProjectFiles::storePreviewImage(const QImage &image) const
{
    if (image.isNull())
        return;
    QString name = QFileInfo(m_filePath).fileName();
    name.replace(CVariables::cacheFileExtension(), QStringLiteral(".png"));
    image.scaled(PreviewSize, PreviewSize, Qt::KeepAspectRatio, Qt::FastTransformation)
        .save(CAppPaths::recentFilesDir().absoluteFilePath(name));
}

void CEditorProjectFiles::showProgress(const QString &label)
{
    if (m_progress) {
        m_progress->setLabelText(label);
        // Removes the cancel button: an opening or a save cannot be stopped from this dialog.
        m_progress->setCancelButton(nullptr);
        m_progress->open();
    }
    // Gives the dialog up to 100 ms to appear before the work goes on. Other waiting events are
    // handled here too, so slots may run in the middle of the caller.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

void CEditorProjectFiles::closeProgress()
{
    if (m_progress)
        m_progress->close();
}

// --- Restore ---

bool CEditorProjectFiles::canRestore() const
{
    // The autosave file is tested only when the cache is marked dirty, that is, when there may be
    // a session to bring back.
    return CCacheController::isDirty() && m_host->project()->testModelFile(CAutosaver::autosaveFilePath());
}

// True only when the user chose to restore and the autosave was read. Both "New" and a failed
// reading return false, and the path and undo stack then stay unchanged.
bool CEditorProjectFiles::askForRestore()
{
    QMessageBox box(window());
    box.setText(editorText("Your last session closed unexpectedly.\nRestore previous session?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(editorText("Restore"));
    box.button(QMessageBox::No)->setText(editorText("New"));
    if (CEditorHooks::execMessageBox(box) != QMessageBox::Yes)
        return false;
    // The fonts are loaded before the document that may use them.
    CContentController::instance()->reloadCustomFonts();
    if (!m_host->project()->loadFromFile(CAutosaver::autosaveFilePath()))
        return false;
    m_host->model()->updateCurrentIds();
    // A restored project is untitled, so the next save asks for a name instead of overwriting a
    // file.
    m_filePath.clear();
    m_undoStack->clear();
    emit captionChanged();
    return true;
}

// --- Export ---

// The export save writes only the temporary package, so the project's changes stay marked unsaved. An
// untitled project is first saved under the name the user gives; its export save follows once that
// package is written.
void CEditorProjectFiles::exportProject(SaveFollowUp platform)
{
    sendExportAnalytics(platform);
    m_saveFollowUp = platform;
    qCDebug(lcExport) << "export requested:" << int(platform);
    m_host->magazine()->setSavedFormat(QCoreApplication::applicationVersion());
    if (!m_filePath.isEmpty()) {
        // Calls savePackage and not save: the export must be written even when the undo stack is
        // clean, and must not mark the project as saved.
        savePackage(m_filePath);
        return;
    }
    // Cleared so that the first save goes to the file the user names and not to the temporary
    // package.
    m_saveFollowUp = NoFollowUp;
    // The platform is noted after saveAs returns, which is in time because the save's finished
    // signal comes later. A cancelled dialog notes nothing.
    if (saveAs())
        m_exportAfterSave = platform;
}

// After the untitled project's first save: the export save it waited for.
bool CEditorProjectFiles::startPendingExport()
{
    if (m_exportAfterSave == NoFollowUp)
        return false;
    // savePackage chooses its target by m_saveFollowUp, so the platform has to be moved there
    // before the call.
    m_saveFollowUp = m_exportAfterSave;
    m_exportAfterSave = NoFollowUp;
    savePackage(m_filePath);
    return true;
}

QString CEditorProjectFiles::exportPackagePath() const
{
    // Derived from m_filePath both when the package is written and when it is used and removed, so
    // the path must not change in between.
    return CAppPaths::tempDir().absoluteFilePath(QFileInfo(m_filePath).fileName());
}

// Mobile goes to the cloud page. The other platforms ask for live update, an icon and a target,
// write the project information and run the export form.
void CEditorProjectFiles::exportProjectTo(const QString &platform, const QString &package)
{
    // The package lives until this returns, after the cloud page's run.
    if (platform == QLatin1String("mobile")) {
        runCloudPage(window(), CAuthorizationWeb::Mode::Export, package, nullptr);
        return;
    }
    const QStringList info = askForLiveUpdate();
    const QString programFolder = QCoreApplication::applicationDirPath();
    QString icon;
    // The icon is asked for only when this tool lies beside the program; otherwise it stays empty.
    if (QFileInfo(QDir(programFolder).filePath(QStringLiteral("resource.exe"))).isFile()) {
        const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
        icon = CEditorHooks::fileDialog(window(), CEditorHooks::OpenFile, editorText("Select icon..."),
                                        documents.isEmpty() ? QString() : documents.constLast(),
                                        QStringLiteral("Ico file (*.ico)"));
    }
    const QString extension = CVariables::exportFileExtension(platform);
    QString proposed = m_filePath;
    proposed.replace(CVariables::cacheFileExtension(), extension);
    QString target = CEditorHooks::fileDialog(
        window(), CEditorHooks::SaveFile, editorText("Export project to ") + platform + QStringLiteral("..."),
        proposed, QLatin1Char('*') + extension);
    // Cancelling ends the export before the information file or the form is made.
    if (target.isEmpty())
        return;
    if (!target.endsWith(extension))
        target += extension;
    const QString folder = CAppPaths::tempPath();
    // The form is given the path of project.info, so the file is written before the form starts.
    writeProjectInfo(folder, info);
    auto *form = new CFormExport(window(), folder, programFolder, package, target, icon,
                                 folder + QStringLiteral("project.info"));
    form->setVideoRenderer(m_host->magazine()->videoRenderer());
    m_host->setEditorDisabled(true);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    // Lets the form paint itself once before startExport keeps the program busy.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    form->startExport(platform);
    m_host->setEditorDisabled(false);
    // A failed or cancelled export is no finished one.
    if (form->result() == QDialog::Accepted)
        CAnalytics::sendEvent(QStringLiteral("Form"), QStringLiteral("Export"), QStringLiteral("Finished"),
                              0);
}

// After Yes the cloud publishing page returns the project's details; No, a missing service or a run without
// them leave five empty strings, which the information file fills with the editor's own values.
QStringList CEditorProjectFiles::askForLiveUpdate() const
{
    // Five entries are the layout writeProjectInfo expects; an empty first one means that there
    // are no live update details.
    QStringList info = {QString(), QString(), QString(), QString(), QString()};
    QMessageBox question(window());
    question.setText(editorText("Do you want to use live update for this project?"));
    question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    question.button(QMessageBox::Yes)->setText(editorText("Yes"));
    question.button(QMessageBox::No)->setText(editorText("No"));
    if (CEditorHooks::execMessageBox(question) == QMessageBox::Yes)
        runCloudPage(window(), CAuthorizationWeb::Mode::LiveUpdate, QString(), &info);
    return info;
}

// Writes project.info, whose entries are known by position: five details, then the splash image,
// then the video renderer. It also places the project's icon next to it.
void CEditorProjectFiles::writeProjectInfo(const QString &folder, const QStringList &info) const
{
    const CMagazine *magazine = m_host->magazine();
    CStyleMagazine *style = magazine->magazineStyle();
    const QString splashFile = styleFile(style ? style->splashScreen() : QString());
    const QString splash = splashFile.isEmpty() ? QLatin1String(emptySplash)
                                                : CContentController::splashImageBase64(splashFile);
    QStringList entries = info;
    // value(0) also copes with an empty list, which is then padded to five so that the indexed
    // writes below stay in range. Entries 2 and 3 keep what they had.
    if (entries.value(0).isEmpty()) {
        while (entries.size() < 5)
            entries.append(QString());
        entries[0] = QStringLiteral("KestrovaUser");
        entries[1] = QCoreApplication::applicationVersion();
        const QString name = magazine->projectName();
        entries[4] = name.isEmpty() ? CContentController::appTitle() : name;
    }
    // The size tests keep the positions right: five details become six entries with the splash,
    // and six become seven with the renderer.
    if (entries.size() == 5)
        entries.append(splash);
    if (entries.size() == 6)
        entries.append(magazine->videoRenderer());
    // Encoding comes before joining, since the colon separates the entries.
    entries = CContentController::encodeCloudInfo(entries);
    QString error;
    if (!CSaveFile::writeFile(folder + QStringLiteral("project.info"),
                              entries.join(QLatin1Char(':')).toUtf8(), &error))
        qCWarning(lcExport) << "project.info not written:" << error;
    const QString iconCopy = folder + QStringLiteral("viewer.icns");
    // QFile::copy does not overwrite, so the old copy has to go first. It goes even when this
    // project has no icon, so that an earlier project's icon is not used for it.
    QFile::remove(iconCopy);
    const QString iconFile = styleFile(style ? style->splashIcon() : QString());
    if (!iconFile.isEmpty())
        QFile::copy(iconFile, iconCopy);
}

// --- Update check ---

void CEditorProjectFiles::enableUpdateCheck(bool enable)
{
    QSettings().setValue(QStringLiteral("checkUpdate"), enable);
    emit updateCheckChanged(enable);
    if (enable) {
        if (!m_updater) {
            m_updater = new CUpdater(this);
            connect(m_updater, &CUpdater::updateInfoReceived, this, &CEditorProjectFiles::handleUpdateInfo);
        }
        // The updater is the timer's context object, so if it is destroyed within this second the
        // check does not run.
        QTimer::singleShot(1000, m_updater, &CUpdater::checkVersion);
    } else if (m_updater) {
        // deleteLater leaves the updater alive for a while; disconnecting first keeps a late
        // answer from being handled.
        disconnect(m_updater, &CUpdater::updateInfoReceived, this, &CEditorProjectFiles::handleUpdateInfo);
        m_updater->deleteLater();
        m_updater = nullptr;
    }
}

// The answer holds the latest version, the samples number and the component list number, separated
// by semicolons: "2.5;7;3". With fewer than three parts it is ignored.
void CEditorProjectFiles::handleUpdateInfo(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char(';'));
    if (parts.size() < 3)
        return;
    const QString latest = parts.at(0);
    QSettings settings;
    if (parts.at(2) != settings.value(customVersionKey).toString()) {
        m_downloadManager = new CDownloadManager(this);
        m_downloadManager->setMultiTask(true);
        // The lambda keeps its own pointer, because m_downloadManager may name a newer manager by
        // the time the list arrives.
        CDownloadManager *manager = m_downloadManager;
        connect(manager, &CDownloadManager::downloadEnd, this,
                [this, manager](const QString &fileName) {
                    // The first download to end is the list itself. Its handler is taken off
                    // before the components are requested, so their ends go to
                    // customComponentsDownloaded and are not read as lists.
                    disconnect(manager, &CDownloadManager::downloadEnd, this, nullptr);
                    connect(manager, &CDownloadManager::downloadEnd, this,
                            &CEditorProjectFiles::customComponentsDownloaded);
                    downloadFromCustomFile(fileName, manager);
                });
        const QString list = CEditorHooks::siteAddress(QStringLiteral("/assets/custom.txt"));
        if (!list.isEmpty())
            m_downloadManager->doDownload(QUrl(list));
        settings.setValue(customVersionKey, parts.at(2));
    }
    // These numbers are compared for difference, not size: any change makes the samples list count
    // as new.
    if (parts.at(1) != settings.value(samplesVersionKey).toString()) {
        emit samplesListChanged();
        settings.setValue(samplesVersionKey, parts.at(1));
    }
    // Skipping applies to that one version; a later one asks again.
    if (latest != settings.value(skipVersionKey).toString()
        && versionNumber(latest) > versionNumber(QCoreApplication::applicationVersion()))
        askToUpdate(latest);
}

// Each line of the list ends with a line feed, which is dropped.
void CEditorProjectFiles::downloadFromCustomFile(const QString &fileName, CDownloadManager *manager)
{
    QFile list(fileName);
    // Text mode turns a carriage return and line feed into one line feed, so dropping a single
    // character below is enough.
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!list.atEnd()) {
        QString line = QString::fromUtf8(list.readLine());
        line.chop(1);
        const QUrl url(line, QUrl::TolerantMode);
        // Lines that are not component addresses, blank ones among them, are passed over and the
        // reading goes on.
        if (isComponentAddress(url, *manager))
            manager->doDownload(url);
    }
}

// Download, Skip version or What's new; unticking the box switches the check off.
void CEditorProjectFiles::askToUpdate(const QString &latest)
{
    QMessageBox box(window());
    box.setText(editorText("<h3>A newer version is available. Do you want to download update?</h3>"));
    // The box is the parent and destroys the check box with itself, so its state has to be read
    // before this method returns.
    auto *automatic = new QCheckBox(editorText("Check for updates automatically"), &box);
    automatic->setChecked(true);
    box.setCheckBox(automatic);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::Discard | QMessageBox::Help);
    box.button(QMessageBox::Yes)->setText(editorText("Download"));
    box.button(QMessageBox::Discard)->setText(editorText("Skip version"));
    box.button(QMessageBox::Help)->setText(editorText("What's new?"));
    const int answer = CEditorHooks::execMessageBox(box);
    if (answer == QMessageBox::Yes) {
        const QString download = CEditorHooks::siteAddress(QStringLiteral("/download/"));
        if (!download.isEmpty())
            CEditorHooks::openUrl(QUrl(download));
    } else if (answer == QMessageBox::Discard) {
        // handleUpdateInfo compares the next answer with this value.
        QSettings().setValue(skipVersionKey, latest);
    } else if (answer == QMessageBox::Help) {
        CEditorHooks::openUrl(
            QUrl(CContentController::docsDomain() + QStringLiteral("/updates/releases.html")));
    }
    // Sent after each answer, a closed box included, with the state of the check box.
    emit updateCheckChanged(automatic->isChecked());
}

// For replacing the project: false keeps it. Discard goes on at once, Cancel stops, and Save goes
// on when the save has been started.
bool CEditorProjectFiles::mayDiscardChanges()
{
    if (m_undoStack->isClean())
        return true;
    const int answer = askToSave(window());
    return answer != QMessageBox::Cancel && (answer != QMessageBox::Save || save());
}

// An untitled project asks even when nothing was changed.
bool CEditorProjectFiles::closeAsks(bool untitled) const
{
    return !m_undoStack->isClean() || untitled;
}

bool CEditorProjectFiles::mayClose(bool untitled)
{
    if (!closeAsks(untitled))
        return true;
    const int answer = askToSave(window());
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer != QMessageBox::Save)
        return true;
    // Set before save, so that finishSave finds it and requests the close once the package is
    // written.
    m_saveFollowUp = CloseAfterSave;
    // A save that has started gives false: the window stays open while the package is written, and
    // closeRequested closes it afterwards. After a failed write the stack is no longer clean, so
    // the window stays open as well.
    return !save() && m_undoStack->isClean();
}

// Fills the magazine with its first two pages, "Navigation" in row 0 and "Page 1" in row 1, and
// makes the project untitled.
void CEditorProjectFiles::startNewProject()
{
    CEditorContentModel *model = m_host->model();
    const QModelIndex root = model->indexOf(m_host->magazine(), 0);
    const char *const titles[] = {"Navigation", "Page 1"};
    for (int row = 0; row < 2; ++row) {
        auto *page = new CPage(nullptr);
        page->setTitle(editorText(titles[row], "Default title of new page"));
        // The model owns a page it accepted; a refused one still belongs to this method and is
        // deleted here.
        if (!model->insertItem(root, page, row))
            delete page;
    }
    // Comes after both insertions, when the model's content is complete.
    model->updateCurrentIds();
    m_customCaption.clear();
    m_filePath.clear();
}

QVector<CEditorProjectFiles::RecentEntry> CEditorProjectFiles::recentMenuEntries(int count)
{
    const QStringList files = recentFiles();
    QVector<RecentEntry> entries;
    // The text is the position as a keyboard mnemonic and the bare file name, such as "&1 Flyer"
    // with its extension. The name goes in last, so a "%1" inside it is not replaced.
    for (int i = 0; i < qMin(files.size(), count); ++i)
        entries.append({QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files.at(i)).fileName()),
                        files.at(i)});
    return entries;
}

// Fits the stored list to a fixed set of menu actions: with two recent files and five actions, the
// last three are hidden. A hidden action keeps its old text and path.
void CEditorProjectFiles::showRecentEntries(const QList<QAction *> &actions, QAction *separator)
{
    const QVector<RecentEntry> entries = recentMenuEntries(actions.size());
    for (int i = 0; i < actions.size(); ++i) {
        if (i < entries.size()) {
            actions.at(i)->setText(entries.at(i).text);
            actions.at(i)->setData(entries.at(i).path);
        }
        actions.at(i)->setVisible(i < entries.size());
    }
    // With an empty list the separator would stand alone, so it is hidden too.
    separator->setVisible(!entries.isEmpty());
}

bool CEditorProjectFiles::updateCheckEnabled()
{
    // On until the user has chosen otherwise.
    return QSettings().value(QStringLiteral("checkUpdate"), true).toBool();
}

// For the end of the session: both folders are removed with all they hold, so no export or
// download may still need them.
void CEditorProjectFiles::closeFiles()
{
    removeUnchangedTemplateCopy(m_filePath);
    CContentController::instance()->unloadCustomFonts();
    QDir(CAppPaths::tempPath()).removeRecursively();
    QDir(CAppPaths::downloadsPath()).removeRecursively();
}

void CEditorProjectFiles::warnOfNestedPages() const
{
    // The first nested page found is enough: one box is shown, however many there are.
    if (!firstNestedPage(m_host->magazine()))
        return;
    QMessageBox box(window());
    const QString title = editorText("Nested pages are not supported");
    box.setWindowTitle(title);
    box.setText(title);
    box.setStandardButtons(QMessageBox::Ok);
    box.setIconPixmap(QPixmap(QStringLiteral(":/resources/designer/warning_nested.png")));
    CEditorHooks::execMessageBox(box);
}
