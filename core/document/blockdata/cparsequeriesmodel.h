// The project's named Parse queries, one row each, known by their hashes. Blocks name a query by its
// hash, the table models look it up here, the cache names its files after it and the three signals
// carry it. The editor changes the list; the project document stores it with the Parse client.
#pragma once

#include "coreglobal.h"
#include "blockdata/cparsequery.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVector>

class CParse;
class CParseCacheController;

class CORE_EXPORT CParseQueriesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The key texts are the header texts and the attribute names of the project document.
    enum Column { Name = 0, ClassName, Hash, UseCache, CacheFileName, QueryJson, ColumnCount };
    Q_ENUM(Column)

    CParseQueriesModel(CParseCacheController *cache, CParse *parse);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Edit role only, and only Name, UseCache and CacheFileName; switching UseCache on loads the query.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Emits queryRemoved for each row, the last first, before the end of the removal is announced.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    // Only Name is editable in place.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Each refuses (false, nothing changes) a query whose class and parameters another row holds.
    bool addItem(const CParseQuery &query);
    // row must lie in 0 to rowCount().
    bool insertItem(const CParseQuery &query, int row);
    // The same class and parameters change only the name and cache settings; others replace the query
    // and emit queryChanged(old, new).
    bool setItem(const CParseQuery &query, int row);

    // The shared empty query when none has the hash or the row.
    const CParseQuery &query(const QByteArray &hash) const;
    const CParseQuery &queryAt(int row) const;
    // Emits queryUpdated(hash) when a row holds the hash.
    void setQueryUpdated(const QByteArray &hash);
    // Drops every query; emits no queryRemoved and leaves the cache alone.
    void clear();

signals:
    void queryChanged(const QByteArray &oldHash, const QByteArray &newHash);
    void queryUpdated(const QByteArray &queryHash);
    void queryRemoved(const QByteArray &queryHash);

private:
    bool checkRow(int row) const { return row >= 0 && row < m_queries.size(); }
    // The hash recorded for a row; empty when none.
    QByteArray hashAt(int row) const { return m_hashes.key(row); }
    // Records hash at row, moving the row's former hash and every later one a row down.
    void insertInHash(const QByteArray &hash, int row);
    // Drops the row's hash and moves every later one a row up.
    void removeFromHash(int row);
    // Loads a query whose cache flag was switched on; queryUpdated follows a successful load.
    void loadForCache(const CParseQuery &query);

    QVector<CParseQuery> m_queries;
    QHash<QByteArray, int> m_hashes;
    CParseCacheController *m_cache;
    CParse *m_parse;
};
