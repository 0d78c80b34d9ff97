// The editor's front end to the media pipeline. Files asked for a purpose (a style's background, a widget's
// model file, ...) are cached request by request, file by file, and each cached file becomes the property
// command its purpose calls for. Dropped or added files run through the pipeline with widget creation; the
// result becomes new sub-pages and widgets on a copy of the current page, put in place by one replace-page
// command, so a whole drop is one undo entry.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <deque>
#include <memory>

class CDataBlockTreeItem;
class CDataProcessor;
class CPage;
class CUndoCommand;
class QMimeData;
class QProgressDialog;
class QVariant;
class QWidget;

class CEditorDataProcessor : public QObject
{
    Q_OBJECT

public:
    // What a file is asked for. The type is fixed, so a kind read from outside (a number out of the list
    // too) is a value the lookups can refuse rather than one the enum cannot hold.
    enum QueriedFileType : int {
        QueriedNone = 0, QueriedStyleBlockBackgroundMedia, QueriedStyleBlockMaskMedia,
        QueriedStyleBlockOverlayMedia, QueriedStyleBlockEffectMedia, QueriedStylePageBackgroundMedia,
        QueriedStylePageOverlayMedia, QueriedSplashScreen, QueriedSplashIcon, QueriedPageIcon,
        QueriedPageAttachment, QueriedToolbarButtonImage, QueriedDelegateArticleFile,
        QueriedMapModelAddOrSetImage, QueriedMapModelCustomFile, QueriedUserQml, QueriedDelegateModel3DModel,
        QueriedDelegateModel3DTexture, QueriedDelegateVideoFile, QueriedDelegateAnimationFile,
        QueriedDelegateAudioFile, QueriedDelegatePdfFile, QueriedDelegatePdfViewerFile,
        QueriedDelegateDioramaBackground, QueriedDelegateDioramaMask, QueriedDelegateWebSnapshotFile,
        QueriedDelegateTableSqliteFile, QueriedDelegateTableSqliteImages, QueriedDelegateModel3DTextureDiffuse,
        QueriedDelegateModel3DTextureNormal, QueriedDelegateModel3DTextureSpecular,
        QueriedDelegateControlsButtonImageFile, QueriedDelegateControlsButtonSelectedImageFile
    };
    Q_ENUM(QueriedFileType)

    // What the processor does; drops and additions pass theirs on as the reason of blocksProcessingFinished.
    enum Mode { NoMode = 0, DragAndDropMode = 1, FilesAdditionMode = 2, CachingMode = 3, CanceledMode = 5 };

    // One request to cache files for a purpose: the target object paths and the files still to process.
    struct QueryItem
    {
        QueriedFileType askType = QueriedNone;
        QStringList paths;
        QStringList files;
    };

    CEditorDataProcessor(QWidget *editorWindow, QObject *parent);
    ~CEditorDataProcessor() override;

    // The open dialog of a kind: its CDataType::DataTypes mask (0: no filter) and whether it takes several
    // files; the value it stores under "pdf_convert" (an invalid variant when it stores none).
    static int fileFilterMask(QueriedFileType askType);
    static bool selectsSeveralFiles(QueriedFileType askType);
    static QVariant pdfConvertSetting(QueriedFileType askType);
    // Builds an intake tree into the page, recursively in child order: containers become sub-pages, blocks
    // new widgets with the record's title and content.
    static void createBlocksFromTree(const CDataBlockTreeItem *item, CPage *page);

    bool isBusy() const { return m_busy; }
    Mode mode() const { return m_mode; }
    CDataProcessor *pipeline() const { return m_pipeline; }
    // The request being processed (null when none) and the waiting ones.
    const QueryItem *currentRequest() const { return m_currentItem.get(); }
    int queuedRequests() const { return int(m_queue.size()); }
    CPage *currentPage() const;
    void setCurrentPage(CPage *page);
    QProgressDialog *progressDialog() const;
    void setProgressDialog(QProgressDialog *dialog);
    void setVideoConversion(bool convert);
    bool blockGrouping() const { return m_blockGrouping; }
    void setBlockGrouping(bool grouping) { m_blockGrouping = grouping; }

signals:
    void execCommand(CUndoCommand *command);
    void busyChanged(bool newBusy);
    void fileHashed(const QString &fileName, const QString &relativePath);
    void projectFileFound(const QString &fileName);
    void videoFound();
    void groupDialog();
    void blocksProcessingFinished(int reason);
    void cacheSizeChanged();

public slots:
    void stop();
    // Queues a request to cache files for the objects at paths (virtual: tests record the requests).
    virtual void cacheFiles(CEditorDataProcessor::QueriedFileType askType, const QStringList &paths,
                    const QStringList &files);
    // The open dialog of the kind, then addFiles; false when nothing was chosen or paths is empty.
    virtual bool browseForFile(CEditorDataProcessor::QueriedFileType askType, const QStringList &paths);
    // Photoshop files replaced by the layers chosen for them, then cacheFiles; false when no file remains.
    bool addFiles(CEditorDataProcessor::QueriedFileType askType, const QStringList &paths,
                  const QStringList &items);
    // Files (local paths) to become new widgets on the current page.
    void processAddFiles(const QStringList &files);
    // Dropped data to become new widgets on the current page; read at once (the data lives only as long
    // as its drop event).
    void processDragNDropData(const QMimeData *data);

protected slots:
    void whenDataProcessingCanceled();
    void whenFileHashed(const QString &fileName, const QString &fileHash, const QString &relativePath);
    void whenDataProcessingFinished(CDataBlockTreeItem *blocksTree);
    void onDndProcessingFinished(int reason);

private:
    // False, after emitting projectFileFound, when the list is a single project package; emits
    // videoFound when it holds a video.
    bool checkOfferedFiles(const QStringList &files);
    // The list with every Photoshop file replaced by the pictures chosen in its layer dialog.
    QStringList withPsdLayers(const QStringList &files);
    // Drops and additions: the list (local paths) run with widget creation.
    void startDrop(Mode mode, const QStringList &files);
    // Nothing is queued or running.
    bool isIdle() const;
    void setBusy(bool busy);
    // Busy exactly while a request or a run is left.
    void updateBusy();
    void removeTemporaryFolders() const;
    QString copyToTemporaryFolder(const QString &file) const;
    // Starts the next request unless one is current or the pipeline runs.
    void startNextWhenIdle();
    void doProgressInQueqe();
    void doProgressInQueryFiles();
    void makeCommands(const QString &relativePath);

    QWidget *m_editorWindow = nullptr;
    CDataProcessor *m_pipeline = nullptr;
    QPointer<CPage> m_currentPage;
    std::unique_ptr<CPage> m_resultPage;
    QPointer<QProgressDialog> m_progressDialog;
    Mode m_mode = NoMode;
    std::unique_ptr<QueryItem> m_currentItem;
    bool m_blockGrouping = false;
    std::deque<std::unique_ptr<QueryItem>> m_queue;
    bool m_busy = false;
};
