// Stand-in: the media intake. Until the content area builds it, it takes no files and is never busy.
#pragma once

#include <QObject>
#include <QStringList>

class CEditor;
class CUndoCommand;
class QMimeData;
class QProgressDialog;

class CEditorDataProcessor : public QObject
{
    Q_OBJECT

public:
    // What a file is asked for.
    enum QueriedFileType {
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

    CEditorDataProcessor(CEditor *editor, QObject *parent);

    bool isBusy() const { return false; }
    void setProgressDialog(QProgressDialog *dialog) { m_progressDialog = dialog; }
    void setVideoConversion(bool convert) { m_videoConversion = convert; }

signals:
    void execCommand(CUndoCommand *command);
    void projectFileFound(const QString &fileName);
    void videoFound();
    void groupDialog();
    void busyChanged(bool newBusy);

public slots:
    void stop();
    void processAddFiles(const QStringList &files);
    void processDragNDropData(const QMimeData *data);
    bool addFiles(CEditorDataProcessor::QueriedFileType askType, const QStringList &paths,
                  const QStringList &items);

private:
    CEditor *m_editor = nullptr;
    QProgressDialog *m_progressDialog = nullptr;
    bool m_videoConversion = false;
};
