// The key of one cache index entry: the widget kind and the content digests of a block.
#pragma once

#include <QByteArray>

#include <tuple>

struct CDataCollectionKey {
    int blockType = 0; // a CBlock::DelegateEnum value
    QByteArray pathHash;
    QByteArray valueHash;

    // By widget kind, then path digest, then value digests (byte-wise).
    bool operator<(const CDataCollectionKey &other) const
    {
        return std::tie(blockType, pathHash, valueHash)
               < std::tie(other.blockType, other.pathHash, other.valueHash);
    }
    bool operator==(const CDataCollectionKey &other) const
    {
        return blockType == other.blockType && pathHash == other.pathHash && valueHash == other.valueHash;
    }
};
