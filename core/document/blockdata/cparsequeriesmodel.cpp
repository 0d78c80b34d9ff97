#include "blockdata/cparsequeriesmodel.h"

#include "blockdata/cparse.h"
#include "blockdata/cparsecachecontroller.h"
#include "utilities/jsonpendingoperation.h"

#include <QJsonDocument>
#include <QMetaEnum>

CParseQueriesModel::CParseQueriesModel(CParseCacheController *cache, CParse *parse)
    : QAbstractTableModel(parse)
    , m_cache(cache)
    , m_parse(parse)
{
}

int CParseQueriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_queries.size();
}

int CParseQueriesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CParseQueriesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkRow(index.row()) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const CParseQuery &query = m_queries.at(index.row());
    switch (index.column()) {
    case Name: return query.name;
    case ClassName: return query.className;
    case Hash: return hashAt(index.row());
    case UseCache: return query.useCache;
    case CacheFileName: return query.cacheFileName;
    case QueryJson: return QJsonDocument(query.query).toJson(QJsonDocument::Compact);
    default: return QVariant();
    }
}

bool CParseQueriesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkRow(index.row()) || role != Qt::EditRole || data(index, Qt::EditRole) == value)
        return false;
    CParseQuery &query = m_queries[index.row()];
    switch (index.column()) {
    case Name:
        query.name = value.toString();
        break;
    case UseCache:
        query.useCache = value.toBool();
        if (query.useCache)
            loadForCache(query);
        break;
    case CacheFileName:
        query.cacheFileName = value.toString();
        break;
    default:
        return false;
    }
    emit dataChanged(index, index, {Qt::EditRole});
    return true;
}

void CParseQueriesModel::loadForCache(const CParseQuery &query)
{
    JsonPendingOperation *operation = m_parse->execQuery(query, false);
    connect(operation, &PendingOperation::finished, this, [this, operation, query]() {
        if (!operation->isValid())
            return;
        const QByteArray hash = query.getHash();
        if (m_hashes.contains(hash))
            emit queryUpdated(hash);
    });
}

QVariant CParseQueriesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    const char *key = QMetaEnum::fromType<Column>().valueToKey(section);
    return key && section < ColumnCount ? QVariant(QString::fromLatin1(key)) : QVariant();
}

bool CParseQueriesModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_queries.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (int i = row + count - 1; i >= row; --i) {
        const QByteArray hash = hashAt(i);
        removeFromHash(i);
        m_queries.removeAt(i);
        m_cache->forgetCache(hash);
        emit queryRemoved(hash);
    }
    endRemoveRows();
    return true;
}

Qt::ItemFlags CParseQueriesModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == Name)
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool CParseQueriesModel::addItem(const CParseQuery &query)
{
    return insertItem(query, m_queries.size());
}

bool CParseQueriesModel::insertItem(const CParseQuery &query, int row)
{
    const QByteArray hash = query.getHash();
    if (m_hashes.contains(hash))
        return false;
    beginInsertRows(QModelIndex(), row, row);
    m_queries.insert(row, query);
    insertInHash(hash, row);
    endInsertRows();
    return true;
}

bool CParseQueriesModel::setItem(const CParseQuery &query, int row)
{
    if (!checkRow(row))
        return false;
    const QByteArray oldHash = hashAt(row);
    const QByteArray newHash = query.getHash();
    if (oldHash == newHash) {
        setData(index(row, Name), query.name);
        setData(index(row, UseCache), query.useCache);
        setData(index(row, CacheFileName), query.cacheFileName);
        return true;
    }
    if (m_hashes.contains(newHash))
        return false;
    m_cache->forgetCache(oldHash);
    m_hashes.remove(oldHash);
    m_queries[row] = query;
    m_hashes.insert(newHash, row);
    emit dataChanged(index(row, Name), index(row, QueryJson), {Qt::EditRole, Qt::DisplayRole});
    emit queryChanged(oldHash, newHash);
    return true;
}

const CParseQuery &CParseQueriesModel::query(const QByteArray &hash) const
{
    const int row = m_hashes.value(hash, -1);
    return checkRow(row) ? m_queries.at(row) : CParseQuery::empty();
}

const CParseQuery &CParseQueriesModel::queryAt(int row) const
{
    return checkRow(row) ? m_queries.at(row) : CParseQuery::empty();
}

void CParseQueriesModel::setQueryUpdated(const QByteArray &hash)
{
    if (m_hashes.contains(hash))
        emit queryUpdated(hash);
}

void CParseQueriesModel::clear()
{
    beginResetModel();
    m_queries.clear();
    m_hashes.clear();
    endResetModel();
}

void CParseQueriesModel::insertInHash(const QByteArray &hash, int row)
{
    for (auto it = m_hashes.begin(); it != m_hashes.end(); ++it) {
        if (it.value() >= row)
            ++it.value();
    }
    m_hashes.insert(hash, row);
}

void CParseQueriesModel::removeFromHash(int row)
{
    m_hashes.remove(hashAt(row));
    for (auto it = m_hashes.begin(); it != m_hashes.end(); ++it) {
        if (it.value() > row)
            --it.value();
    }
}
