#include "cdatacacher.h"

#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "cdatablocktreeitem.h"
#include "cdatacollection.h"
#include "utilities/cdatatype.h"
#include "cintakefile.h"
#include "utilities/csavefile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QMutex>
#include <QQueue>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

Q_LOGGING_CATEGORY(lcCacher, "editor.data.processor.cacher")

namespace {
constexpr qint64 chunkSize = 4 * 1024 * 1024;
constexpr int thumbnailSide = 128;
// After this many stored files or bytes the file system starts writing them out in the background, so that
// the sync at the end of the walk finds little left to write. Each sync also flushes the disk's own cache
// and goes through the file system's list of files, however little it writes: a sync every few small files
// slows the walk by more than it saves at its end.
constexpr int filesPerEarlySync = 512;
constexpr qint64 bytesPerEarlySync = 64 * 1024 * 1024;
// Pictures copied and not yet thumbnailed at most; each job holds at most one chunk of bytes or one small
// decoded picture.
constexpr int picturesInFlight = 4;
// The walk decodes a picture copied in one chunk itself when it has at most this many pixels (4 MiB decoded
// at 32 bits), so it waits less for the picture thread; a larger one is decoded there, one at a time.
constexpr qint64 walkDecodedPixels = 1024 * 1024;

// The picture a file's whole content, held in bytes, gives (name names it in an error).
QImage decodeBytes(const QByteArray &bytes, const QString &name, const CIntakeFile::Limits &limits,
                   QString *error)
{
    QBuffer copied;
    copied.setData(bytes);
    copied.open(QIODevice::ReadOnly);
    return CIntakeFile::loadImage(&copied, name, limits, error);
}

// The reason a sync of folder's file system failed; empty when it succeeded.
QString syncError(const QString &folder)
{
    QString error;
    return CSaveFile::syncFileSystem(folder, &error) ? QString() : error;
}
}

// What one walk works with, fixed when it starts.
struct CDataCacher::Walk {
    Walk(CDataBlockTreeItem *root, const QSize &pageSize, bool videoConversion)
        : root(root)
        , pageSize(pageSize)
        , cacheDir(CAppPaths::cacheDir())
        , tempPath(CAppPaths::tempPath())
        , videoConversion(videoConversion)
    {
    }

    CDataBlockTreeItem *const root;
    const QSize pageSize;
    const QDir cacheDir;
    const QString tempPath;
    const bool videoConversion;
    // The copy buffer, read and written by the walk's own thread only.
    QByteArray buffer;
    // The picture jobs handed to the picture thread and not yet waited for, oldest first (walk's thread).
    QQueue<QFuture<void>> pictures;

    // The file at path, of that many bytes, is complete; called by the walk and by the picture thread.
    void stored(const QString &path, qint64 bytes)
    {
        QMutexLocker lock(&mutex);
        written.append(path);
        bytesSinceSync += bytes;
        if ((written.size() - syncedUpTo < filesPerEarlySync && bytesSinceSync < bytesPerEarlySync)
            || earlySync.isRunning())
            return;
        syncedUpTo = written.size();
        bytesSinceSync = 0;
        if (earlySync.isFinished() && !earlySync.isCanceled() && !earlySync.result().isEmpty())
            return;
        earlySync = QtConcurrent::run(syncError, cacheDir.absolutePath());
    }
    // The first failure of the syncs started early; empty when there is none. Called once the picture
    // jobs are done, as is everything below.
    QString earlySyncError()
    {
        earlySync.waitForFinished();
        return earlySync.isCanceled() ? QString() : earlySync.result();
    }
    // The files this walk stored, synced to the disk together once it has stored the last one.
    const QStringList &writtenFiles() const { return written; }

private:
    QMutex mutex;
    QStringList written;
    // The background sync under way, if any; its failure fails the walk as the last sync's would.
    QFuture<QString> earlySync;
    int syncedUpTo = 0;
    qint64 bytesSinceSync = 0;
};

CDataCacher::CDataCacher(QObject *parent)
    : CDataPipelineStage(parent)
{
    // One picture at a time, in the order the walk copied them: pictures larger than the walk decodes are
    // decoded only here, never two at once, and a picture met twice (two files of the same content) is
    // fitted and thumbnailed by its first job before its second reads the cached copy.
    m_pictureThread.setMaxThreadCount(1);
}

CDataCacher::~CDataCacher()
{
    cancelAndWait();
}

bool CDataCacher::start(CDataBlockTreeItem *root)
{
    if (isRunning()) {
        qCDebug(lcCacher) << "CDataCacher: already running";
        return false;
    }
    resetRun(root ? root->blockCount(true) : 0);
    if (total() == 0) {
        qCDebug(lcCacher) << "CDnDCache:: no data to cache";
        return false;
    }
    auto walk = std::make_shared<Walk>(root, effectivePageSize(), m_videoConversion);
    runWalk([this, walk] { cacheTree(walk->root, *walk); });
    return true;
}

void CDataCacher::cacheTree(CDataBlockTreeItem *item, Walk &walk)
{
    const bool isRoot = item == walk.root;
    if (isCanceled()) {
        // A cancel that came before the walk began still ends the stage.
        if (isRoot)
            emit canceled();
        return;
    }
    if (item->isBlock()) {
        cacheBlock(item, walk);
        return;
    }
    if (isRoot)
        emit started();
    const QList<CDataBlockTreeItem *> children = item->children();
    for (CDataBlockTreeItem *child : children)
        cacheTree(child, walk);
    if (!isRoot)
        return;
    waitForPictures(walk, 0);
    if (!isCanceled())
        syncWritten(walk);
    if (isCanceled())
        emit canceled();
    else
        emit finished();
}

void CDataCacher::cacheBlock(CDataBlockTreeItem *block, Walk &walk)
{
    emit blockCachingStarted(block);
    if (block->path().isEmpty()) {
        // Links and dropped text have no content digest: nothing to copy or to look up; a link is its own
        // cache name.
        block->setValueCached(block->value());
    } else if (!block->pathHash().isEmpty() && !CDataCollection::instance()->checkBlock(block)
               && block->blockType != CBlock::Pdf) {
        if (!block->value().isEmpty()) {
            const QStringList parts = block->value().split(QLatin1Char('\n'));
            const QList<QByteArray> digests = block->valueHash().split('\n');
            QStringList names;
            for (int i = 0; i < parts.size(); ++i) {
                const QString &part = parts.at(i);
                if (block->blockType == CBlock::Animation && !CDataType::isImageFile(part))
                    continue;
                names.append(QFileInfo(cacheFile(part, digests.value(i), walk)).fileName());
            }
            block->setValueCached(names.join(QLatin1Char('\n')));
        } else {
            const QString cached = cacheFile(block->path(), block->pathHash(), walk);
            if (isCanceled()) {
                emit canceled();
                return;
            }
            block->setPathCached(cached);
            block->setValueCached(QFileInfo(cached).fileName());
        }
    }
    countDone();
    emit blockCachingFinished(block);
}

QString CDataCacher::cacheFile(const QString &source, const QByteArray &digest, Walk &walk)
{
    if (digest.isEmpty())
        return QString();
    const bool asMp4 = walk.videoConversion && CDataType::isVideoFile(source);
    const QString suffix = asMp4 ? QStringLiteral("mp4") : QFileInfo(source).suffix().toLower();
    const QString cachePath
        = walk.cacheDir.absoluteFilePath(QString::fromLatin1(digest) + QLatin1Char('.') + suffix);
    qint64 held = -1;
    if (!QFileInfo::exists(cachePath) && !copyFile(source, cachePath, walk, &held))
        return QString();
    if (!isCanceled() && CDataType::isImageFile(source)) {
        // A picture just copied in one chunk is still in the buffer: a small one is decoded from there at
        // once, a larger one by the job from a copy of those bytes.
        QByteArray bytes;
        QImage image;
        if (held >= 0) {
            bytes = QByteArray(walk.buffer.constData(), int(held));
            image = decodeSmallPicture(bytes, cachePath);
            if (!image.isNull())
                bytes = QByteArray();
        }
        waitForPictures(walk, picturesInFlight - 1);
        auto job = [this, &walk, bytes, image, source, cachePath] {
            if (!isCanceled())
                fitImage(image.isNull() ? loadPicture(bytes, cachePath) : image, source, cachePath, walk);
        };
        walk.pictures.enqueue(QtConcurrent::run(&m_pictureThread, job));
    }
    return cachePath;
}

QImage CDataCacher::decodeSmallPicture(const QByteArray &bytes, const QString &cachePath) const
{
    CIntakeFile::Limits small = limits();
    small.maxImagePixels = qMin(small.maxImagePixels, walkDecodedPixels);
    const QImage image = decodeBytes(bytes, cachePath, small, nullptr);
    // A picture whose header tells no size is only known to be small once it is decoded.
    return qint64(image.width()) * image.height() <= walkDecodedPixels ? image : QImage();
}

QImage CDataCacher::loadPicture(const QByteArray &bytes, const QString &cachePath) const
{
    QString error;
    const QImage image = bytes.isNull() ? CIntakeFile::loadImage(cachePath, limits(), &error)
                                        : decodeBytes(bytes, cachePath, limits(), &error);
    if (image.isNull())
        qCWarning(lcCacher).noquote() << error;
    return image;
}

void CDataCacher::waitForPictures(Walk &walk, int left)
{
    while (walk.pictures.size() > left)
        walk.pictures.dequeue().waitForFinished();
}

bool CDataCacher::copyFile(const QString &source, const QString &target, Walk &walk, qint64 *held)
{
    QFile in(source);
    QString error;
    if (!CIntakeFile::open(&in, limits(), &error)) {
        qCWarning(lcCacher).noquote() << error;
        return false;
    }
    CSaveFile out(target);
    out.setSync(CSaveFile::Sync::ByBatch);
    if (!out.open())
        return failWalk(out.errorText());
    if (walk.buffer.size() != chunkSize)
        walk.buffer.resize(chunkSize);
    qint64 total = 0;
    int chunks = 0;
    for (;;) {
        callChunkHook();
        // A canceled or failed copy is dropped with the writer: nothing appears under the cache name.
        if (isCanceled())
            return false;
        const qint64 read = in.read(walk.buffer.data(), chunkSize);
        if (read == 0)
            break;
        if (read < 0) {
            qCWarning(lcCacher) << "Cannot read" << source << in.errorString();
            return false;
        }
        if (out.write(walk.buffer.constData(), read) != read)
            return failWalk(out.errorText());
        total += read;
        ++chunks;
    }
    if (!out.finish())
        return failWalk(out.errorText());
    walk.stored(target, total);
    *held = chunks == 1 ? total : -1;
    return true;
}

bool CDataCacher::failWalk(const QString &error)
{
    // A cache that cannot be written (a full disk, a read-only folder) ends the run: nothing after it
    // would be stored either, and the index must not name a file that is not there.
    qCWarning(lcCacher).noquote() << error;
    if (m_cancelFlag.testAndSetOrdered(0, 1))
        emit failed(error);
    return false;
}

void CDataCacher::syncWritten(Walk &walk)
{
    // The last sync runs even after an early one failed: it is what the disk holds at the end.
    const QString early = walk.earlySyncError();
    QString error;
    const bool synced
        = walk.writtenFiles().isEmpty() || CSaveFile::syncFileSystem(walk.cacheDir.absolutePath(), &error);
    if (synced && early.isEmpty())
        return;
    if (synced)
        error = early;
    // What did not reach the disk may be incomplete there: none of it stays under a cache name.
    for (const QString &path : walk.writtenFiles())
        QFile::remove(path);
    failWalk(error);
}

void CDataCacher::fitImage(const QImage &image, const QString &source, const QString &cachePath, Walk &walk)
{
    if (image.isNull())
        return;
    const QSize page = walk.pageSize;
    const int side = qMin(page.width(), page.height());
    if (!source.contains(walk.tempPath) && image.width() > page.width() && image.height() > page.height()) {
        const QImage fitted
            = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // A picture that cannot be shrunk is kept as it was copied.
        saveImage(fitted, cachePath, QFileInfo(cachePath).suffix().toLatin1(), walk);
    }
    const QImage thumbnail
        = image.scaled(thumbnailSide, thumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    saveImage(thumbnail, cachePath + QStringLiteral(".jpg"), "jpg", walk);
}

void CDataCacher::saveImage(const QImage &image, const QString &path, const QByteArray &format, Walk &walk)
{
    QString error;
    if (CIntakeFile::saveImage(image, path, format.constData(), -1, &error, CSaveFile::Sync::ByBatch))
        walk.stored(path, QFileInfo(path).size());
    else
        qCWarning(lcCacher).noquote() << error;
}
