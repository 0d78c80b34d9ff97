/*
 * Computes MD5 digests for the blocks of a tree on a pool thread. start() resets the shared
 * counters and launches hashTree(), which descends depth-first and hands each block to
 * hashBlock(), which gets the file digests from fileDigest(). One read buffer is passed down the
 * whole walk. The cancel flag is checked between children and before each chunk, so a cancel takes
 * effect within one chunk read.
 */
#include "cdatahasher.h"

#include "cdatablocktreeitem.h"
#include "cintakefile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHasher, "editor.data.processor.hasher")

namespace {
constexpr qint64 hashChunkSize = 4 * 1024 * 1024;
}

CDataHasher::CDataHasher(QObject *parent)
    : CDataPipelineStage(parent)
{
}

CDataHasher::~CDataHasher()
{
    cancelAndWait();
}

bool CDataHasher::start(CDataBlockTreeItem *root)
{
    // Must come before resetRun(), which would clear the cancel flag and counters under a walk
    // still using them.
    if (isRunning()) {
        qCDebug(lcHasher) << "CDataHasher: already running";
        return false;
    }
    resetRun(root ? root->blockCount(true) : 0);
    if (total() == 0) {
        qCDebug(lcHasher) << "CDataHasher: no data to hash";
        return false;
    }
    // The walk holds the bare root pointer, so the tree must stay alive until stopped.
    runWalk([this, root] {
        QByteArray buffer;
        hashTree(root, root, buffer);
    });
    return true;
}

QByteArray CDataHasher::fileDigest(const QString &path, QByteArray &buffer) const
{
    if (path.isEmpty())
        return QByteArray();
    QFile file(path);
    // Only a regular file within the size bound is read: a FIFO or a device would never end.
    QString error;
    if (!CIntakeFile::open(&file, limits(), &error)) {
        qCWarning(lcHasher).noquote() << error;
        return QByteArray();
    }
    if (buffer.size() != hashChunkSize)
        buffer.resize(hashChunkSize);
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (;;) {
        // The hook runs before the flag is read, so a cancel set while it holds the walk stops
        // this very chunk. A 9 MiB file passes here four times: 4, 4 and 1 MiB, then the read of 0
        // that ends the loop.
        callChunkHook();
        if (isCanceled())
            return QByteArray();
        const qint64 read = file.read(buffer.data(), hashChunkSize);
        if (read < 0)
            return QByteArray();
        if (read == 0)
            break;
        hash.addData(buffer.constData(), int(read));
    }
    // An empty file also gets here and yields the 32-digit MD5 of no data, so an empty result
    // means failure, cancel or no path.
    return hash.result().toHex();
}

void CDataHasher::hashTree(CDataBlockTreeItem *item, CDataBlockTreeItem *root, QByteArray &buffer)
{
    if (isCanceled()) {
        // A cancel that came before the walk began still ends the stage.
        if (item == root)
            emit canceled();
        return;
    }
    if (item == root)
        emit started();
    if (item->isBlock()) {
        hashBlock(item, buffer);
        return;
    }
    const QList<CDataBlockTreeItem *> children = item->children();
    for (CDataBlockTreeItem *child : children) {
        hashTree(child, root, buffer);
        if (isCanceled()) {
            emit canceled();
            return;
        }
    }
    if (item == root)
        emit finished();
}

void CDataHasher::hashBlock(CDataBlockTreeItem *block, QByteArray &buffer)
{
    emit blockHashingStarted(block);
    const QString path = block->path();
    if (!path.isEmpty()) {
        const bool isFolder = QFileInfo(path).isDir();
        if (!isFolder)
            block->setPathHash(fileDigest(path, buffer));
        if (!block->value().isEmpty()) {
            // Digests keep the order of the value's lines, and a file that cannot be read leaves
            // an empty entry, so positions still match.
            QList<QByteArray> digests;
            const QStringList parts = block->value().split(QLatin1Char('\n'));
            for (const QString &part : parts) {
                // A single-file block names its path again: its digest is not read twice.
                digests.append(!isFolder && part == path ? block->pathHash() : fileDigest(part, buffer));
            }
            block->setValueHash(digests.join('\n'));
            if (isFolder) {
                // A folder has no bytes of its own: with files digesting to d1 and d2 the value
                // hash is "d1\nd2" and the path hash is the MD5 of "d1d2", so reordering the files
                // changes it.
                block->setPathHash(QCryptographicHash::hash(digests.join(), QCryptographicHash::Md5).toHex());
            }
        }
    }
    countDone();
    emit blockHashingFinished(block);
}
