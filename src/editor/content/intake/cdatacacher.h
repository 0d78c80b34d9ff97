// Third stage of the media intake: copies the files of every block into the project cache under content
// names (digest, ".", lower-case suffix), shrinks pictures larger than the page and writes a 128 x 128
// thumbnail beside each. Content the cache index already knows is not copied again.
#pragma once

#include "cdatapipelinestage.h"

class QImage;

class CDataBlockTreeItem;

class CDataCacher : public CDataPipelineStage {
    Q_OBJECT

public:
    explicit CDataCacher(QObject *parent = nullptr);
    ~CDataCacher() override;

    // False when a walk is still going or the tree holds no block.
    bool start(CDataBlockTreeItem *root);
    // Videos are stored with the suffix "mp4" for the converter to transcode in place.
    void setVideoConversion(bool on) { m_videoConversion = on; }

signals:
    void started();
    void canceled();
    void finished();
    void blockCachingStarted(CDataBlockTreeItem *block);
    void blockCachingFinished(CDataBlockTreeItem *block);

private:
    struct Walk;
    void cacheTree(CDataBlockTreeItem *item, Walk &walk);
    void cacheBlock(CDataBlockTreeItem *block, Walk &walk);
    // The absolute cache path of the copy; empty for a source without digest (nothing is copied).
    QString cacheFile(const QString &source, const QByteArray &digest, Walk &walk);
    // A canceled or failed copy leaves nothing under the cache name. Returns the size of a file copied in one
    // chunk, which the walk's buffer then holds whole; -1 otherwise.
    qint64 copyFile(const QString &source, const QString &target, Walk &walk);
    // Shrinks a picture larger than the page (unless it comes from the temporary folder) and writes its
    // thumbnail.
    void fitImage(const QImage &image, const QString &source, const QString &cachePath, const Walk &walk) const;

    bool m_videoConversion = false;
};
