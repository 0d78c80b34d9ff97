// Second stage of the media intake: gives every block of the tree the MD5 digests of its files (lower-case
// hexadecimal text). The digests name the cached copies and, with the widget kind, key the cache index.
#pragma once

#include "cdatapipelinestage.h"

#include <QByteArray>

class CDataBlockTreeItem;

class CDataHasher : public CDataPipelineStage {
    Q_OBJECT

public:
    explicit CDataHasher(QObject *parent = nullptr);
    ~CDataHasher() override;

    // False when a walk is still going or the tree holds no block.
    bool start(CDataBlockTreeItem *root);
    // The hex MD5 of a file read in 4 MiB chunks through buffer; empty for a missing or unreadable file
    // and when the cancel flag is set before a chunk.
    QByteArray fileDigest(const QString &path, QByteArray &buffer) const;

signals:
    void started();
    void blockHashingStarted(CDataBlockTreeItem *block);
    void blockHashingFinished(CDataBlockTreeItem *block);
    void canceled();
    void finished();

private:
    void hashTree(CDataBlockTreeItem *item, CDataBlockTreeItem *root, QByteArray &buffer);
    void hashBlock(CDataBlockTreeItem *block, QByteArray &buffer);
};
