// Fourth stage of the media intake: turns content the widgets cannot show into content they can, with outside
// tools found by the tool locator: PDF pages into JPEG pictures (mutool), videos into H.264 MP4 files with a
// poster frame and the frames of an animation's video into numbered JPEG pictures (ffmpeg). Results are named
// after the content digest in the cache folder; the picture series leave a marker file once complete, so a
// later import of the same content reuses them. A conversion whose tool did not start, failed, crashed, ran
// past its time limit or was canceled gives success false, no result and no marker.
#pragma once

#include "cdatapipelinestage.h"

#include <QStringList>

class CDataBlockTreeItem;

class CDataConverter : public CDataPipelineStage {
    Q_OBJECT

public:
    explicit CDataConverter(QObject *parent = nullptr);
    ~CDataConverter() override;

    // False only while a walk is still going; a tree without blocks walks to finished at once.
    bool start(CDataBlockTreeItem *blockTree);
    void setVideoConversion(bool on) { m_videoConversion = on; }
    void setAsAttachment(bool on) { m_asAttachment = on; }
    bool videoConversion() const { return m_videoConversion; }
    bool asAttachment() const { return m_asAttachment; }

    // The names of the markers and results in the cache folder, for a content digest.
    static QString pdfMarker(const QString &digest);
    static QString videoFramesMarker(const QString &digest);

public slots:
    // Each runs on the calling thread (the walk's) and returns cache file names. exists is set when the
    // results were there already, success when the conversion gave its results; null pointers are not
    // written. Inputs are absolute paths of local files; anything else fails.
    QStringList convertPdfToJpegs(const QString &pdfFile, const QString &pdfFileHash = QString(),
                                  bool *exists = nullptr, bool *success = nullptr);
    QStringList convertVideoToJpegs(const QString &videoFile, const QString &videoFileHash = QString(),
                                    bool *exists = nullptr, bool *success = nullptr);
    QString takeVideoSnapShot(const QString &videoFile, const QString &videoFileHash = QString(),
                              bool *exists = nullptr, bool *success = nullptr);
    // Transcodes the cacher's copy D.mp4 into D.mp4.temp, which replaces the copy only when the tool exited
    // with 0 and wrote something.
    QString convertVideo(const QString &videoFile, const QString &videoFileHash = QString(),
                         bool *exists = nullptr, bool *success = nullptr);

signals:
    void started();
    void finished();
    void canceled();
    void blockConvertCheckingStarted(CDataBlockTreeItem *block);
    void blockConvertCheckingFinished(CDataBlockTreeItem *block);
    void blockConvertStarted(CDataBlockTreeItem *block);
    void blockConvertFinished(CDataBlockTreeItem *block);

private:
    void convertTree(CDataBlockTreeItem *item, CDataBlockTreeItem *root);
    void convertBlock(CDataBlockTreeItem *block);
    // The converted names of one file of a block (none for a file no conversion applies to).
    QStringList convertPart(CDataBlockTreeItem *block, const QString &part, const QString &digest);
    QString copyPdf(const QString &pdfFile, const QString &digest);
    // The pages of a PDF file fitted to that page size: the walk's size for a walk, the size set now for a
    // direct call.
    QStringList convertPdfPages(const QString &pdfFile, const QString &pdfFileHash, const QSize &page,
                                bool *exists, bool *success);
    // Renders one page file into its JPEG and thumbnail; false when it cannot be read or saved.
    bool storePage(const QString &rendered, const QString &digest, const QSize &page);

    bool m_videoConversion = false;
    bool m_asAttachment = false;
    // The page size when the walk began, so that a size set meanwhile does not reach it.
    QSize m_walkPageSize;
};
