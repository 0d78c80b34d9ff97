// The file cache of Parse query results: keeps the last successful result of every caching query in a
// file named after the query's hash in the cache folder, serves later runs from it, and lets runs that
// start while a load of the same query is in flight wait for that load instead of sending their own.
#pragma once

#include "coreglobal.h"

#include <QHash>
#include <QObject>
#include <QSet>

class CParse;
class CParseQuery;
class JsonPendingOperation;
class PendingOperation;

class CORE_EXPORT CParseCacheController : public QObject
{
    Q_OBJECT

public:
    explicit CParseCacheController(CParse *parent);
    // Runs still waiting for a load in flight fail, so their callers hear of the end and the runs go.
    ~CParseCacheController() override;

    // True while a load of the query is in flight, when its file is known, or when the file exists.
    bool hasCache(const CParseQuery &query) const;
    // A new operation (id 0, no parent) finished with the cached result, now or when the load in
    // flight ends; it fails with "Error while loading json!" when there is nothing readable to serve.
    JsonPendingOperation *loadFromCache(const CParseQuery &query);
    // Registers operation, a network load of the query, to fill the cache; returns it. Runs that
    // waited for an earlier load of the same query now wait for this one.
    JsonPendingOperation *cacheOnLoad(const CParseQuery &query, JsonPendingOperation *operation);
    // The file stays on disk and is found again by the next run.
    void forgetCache(const QByteArray &hash);
    // The hashes whose files are known, as texts.
    QStringList cachedFiles() const;

    // Where the result of the query with this hash is kept.
    static QString cacheFilePath(const QByteArray &hash);

protected slots:
    void handleJsonLoaded(PendingOperation *operation);

private:
    // Finishes the operation with the file's JSON object; false, the hash no longer known, when the
    // file cannot be read or holds no such object (the operation is then left alone).
    bool readCacheFile(const QByteArray &hash, JsonPendingOperation *operation);
    // readCacheFile, or else the operation fails with "Error while loading json!".
    void serveFromFile(const QByteArray &hash, JsonPendingOperation *operation);
    QByteArray pendingHashOf(JsonPendingOperation *operation) const;
    static void writeCacheFile(const QByteArray &hash, const QJsonObject &json);

    // The network load in flight for a hash first, then the operations waiting for it.
    QHash<QByteArray, QList<JsonPendingOperation *>> m_pending;
    QSet<QByteArray> m_cached;
};
