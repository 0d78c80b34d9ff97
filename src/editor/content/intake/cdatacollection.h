// The cache index: which media content is already in the project cache and under which names, kept across
// drops and runs in "collection.xml" (UTF-8) in the cache folder. Keyed by widget kind and content digests,
// so content brought in again under any file name is neither copied nor converted a second time.
#pragma once

#include "cdatacollectionkey.h"
#include "cdatacollectionvalue.h"

#include <QMap>
#include <QMutex>
#include <QObject>

class CDataBlockTreeItem;

class CDataCollection : public QObject {
    Q_OBJECT

public:
    // The process-wide index, made on first use.
    static CDataCollection *instance();
    // "collection.xml"
    static const QString collectionFileName;

    int count() const;

public slots:
    // Merges an index file into the map (an equal key is replaced); false when it cannot be opened.
    // An empty name means "collection.xml" in the cache folder; a damaged file adds nothing.
    bool load(const QString &collectionFile = QString());
    // Writes the whole map; false when the file cannot be written (an old file then stays as it was).
    bool save(const QString &collectionFile = QString());
    // Adds every block of the tree that has a content digest; a known one gets its title added.
    void addBlockTree(CDataBlockTreeItem *tree);
    // True when the block's content is known: its title is added, the stored names are copied into the
    // block and its exists flag is set. False leaves the block alone.
    bool checkBlock(CDataBlockTreeItem *item);
    void clear();
    // The stored value, or null when the key is absent; valid until the map next changes.
    CDataCollectionValue *getValueByKey(const CDataCollectionKey &key);

private:
    explicit CDataCollection(QObject *parent = nullptr);
    static QString fileFor(const QString &collectionFile);
    static CDataCollectionKey keyOf(const CDataBlockTreeItem *item);
    void addItem(CDataBlockTreeItem *item);

    QMap<CDataCollectionKey, CDataCollectionValue> m_map;
    // The cacher's walk asks from a pool thread; the lock keeps a late load on the GUI thread safe.
    mutable QMutex m_mutex;
};
