// Third stage of the media intake: copies the files of every block into the project cache under content
// names (digest, ".", lower-case suffix), shrinks pictures larger than the page and writes a 128 x 128
// thumbnail beside each. Content the cache index already knows is not copied again. Every file is written
// through a checked save file; the walk syncs them to the disk once, after the last. Pictures are shrunk and
// thumbnailed one at a time on a thread of the stage's own while the walk copies the next files (it decodes
// the small ones itself); the walk waits for them before its sync.
#pragma once

#include "cdatapipelinestage.h"

#include <QThreadPool>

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
    // The cache could not be written (the error names the file and the reason); canceled follows.
    void failed(const QString &error);
    void finished();
    void blockCachingStarted(CDataBlockTreeItem *block);
    void blockCachingFinished(CDataBlockTreeItem *block);

private:
    struct Walk;
    void cacheTree(CDataBlockTreeItem *item, Walk &walk);
    void cacheBlock(CDataBlockTreeItem *block, Walk &walk);
    // The absolute cache path of the copy; empty for a source without digest (nothing is copied).
    QString cacheFile(const QString &source, const QByteArray &digest, Walk &walk);
    // A canceled or failed copy leaves nothing under the cache name and returns false; a cache that cannot be
    // written also fails the walk. *held is the size of a file copied in one chunk, which the walk's buffer
    // then holds whole, and -1 otherwise.
    bool copyFile(const QString &source, const QString &target, Walk &walk, qint64 *held);
    // The picture of bytes (its whole content) when it is small enough to be decoded by the walk; null
    // otherwise, and when it cannot be decoded (the picture thread tries again and tells why).
    QImage decodeSmallPicture(const QByteArray &bytes, const QString &cachePath) const;
    // Decodes a cached picture from bytes, its whole content, unless they are null, else from the cached
    // copy; a null picture, with the reason logged, when that fails.
    QImage loadPicture(const QByteArray &bytes, const QString &cachePath) const;
    // Waits until at most left picture jobs of the walk are not done.
    static void waitForPictures(Walk &walk, int left);
    // Reports error once with failed and stops the walk; returns false.
    bool failWalk(const QString &error);
    // Syncs what the walk stored, once for all of it; when that fails, removes it and fails the walk.
    void syncWritten(Walk &walk);
    // Shrinks a picture larger than the page (unless it comes from the temporary folder) and writes its
    // thumbnail.
    static void fitImage(const QImage &image, const QString &source, const QString &cachePath, Walk &walk);
    static void saveImage(const QImage &image, const QString &path, const QByteArray &format, Walk &walk);

    bool m_videoConversion = false;
    QThreadPool m_pictureThread;
};
