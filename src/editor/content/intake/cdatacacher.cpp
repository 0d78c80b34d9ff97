#include "cdatacacher.h"

#include "cappaths.h"
#include "cblock.h"
#include "cdatablocktreeitem.h"
#include "cdatacollection.h"
#include "cdatatype.h"
#include "cmagazine.h"
#include "cproject.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QSaveFile>

#include <memory>

Q_LOGGING_CATEGORY(lcCacher, "editor.data.processor.cacher")

namespace {
constexpr qint64 chunkSize = 4 * 1024 * 1024;
constexpr int thumbnailSide = 128;
const QSize fallbackPageSize(1920, 1080);
}

// What one walk works with, fixed when it starts.
struct CDataCacher::Walk {
    CDataBlockTreeItem *root;
    QSize pageSize;
    QDir cacheDir;
    QString tempPath;
    bool videoConversion;
    QByteArray buffer;
};

CDataCacher::CDataCacher(QObject *parent)
    : CDataPipelineStage(parent)
{
}

CDataCacher::~CDataCacher()
{
    cancelAndWait();
}

QSize CDataCacher::effectivePageSize() const
{
    if (m_pageSize.isValid())
        return m_pageSize;
    const CProject *project = CProject::instance();
    if (project && project->magazine())
        return QSize(project->magazine()->width(), project->magazine()->height());
    return fallbackPageSize;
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
    auto walk = std::make_shared<Walk>(
        Walk{root, effectivePageSize(), CAppPaths::cacheDir(), CAppPaths::tempPath(), m_videoConversion, {}});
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
    if (!QFileInfo::exists(cachePath))
        copyFile(source, cachePath, walk);
    if (!isCanceled() && CDataType::isImageFile(source))
        fitImage(source, cachePath, walk);
    return cachePath;
}

void CDataCacher::copyFile(const QString &source, const QString &target, Walk &walk)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return;
    const QString partial = target + QStringLiteral(".part");
    QFile out(partial);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcCacher) << "Cannot write" << partial << out.errorString();
        return;
    }
    if (walk.buffer.size() != chunkSize)
        walk.buffer.resize(chunkSize);
    bool complete = false;
    for (;;) {
        callChunkHook();
        if (isCanceled())
            break;
        const qint64 read = in.read(walk.buffer.data(), chunkSize);
        if (read <= 0) {
            complete = read == 0;
            break;
        }
        if (out.write(walk.buffer.constData(), read) != read)
            break;
    }
    out.close();
    if (!complete || out.error() != QFile::NoError || !out.rename(target)) {
        if (complete)
            qCWarning(lcCacher) << "Cannot store" << target << out.errorString();
        QFile::remove(partial);
    }
}

void CDataCacher::fitImage(const QString &source, const QString &cachePath, const Walk &walk) const
{
    const QImage image(cachePath);
    if (image.isNull())
        return;
    const QSize page = walk.pageSize;
    const int side = qMin(page.width(), page.height());
    if (!source.contains(walk.tempPath) && image.width() > page.width() && image.height() > page.height()) {
        const QImage fitted
            = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        QSaveFile file(cachePath);
        const QByteArray format = QFileInfo(cachePath).suffix().toLatin1();
        if (!file.open(QIODevice::WriteOnly) || !fitted.save(&file, format.constData()) || !file.commit())
            qCWarning(lcCacher) << "Cannot store the fitted picture" << cachePath;
    }
    const QImage thumbnail
        = image.scaled(thumbnailSide, thumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!thumbnail.save(cachePath + QStringLiteral(".jpg")))
        qCWarning(lcCacher) << "Cannot store the thumbnail of" << cachePath;
}
