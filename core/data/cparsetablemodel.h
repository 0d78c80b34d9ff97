// The result of one named Parse query as a table for a block: a row per object of the reply's "results",
// a column per field name met in them, nested objects flattened to "parent:child" names. Bound to its
// query by the query's hash (queryId); reruns it when rebound or when the queries model reports it
// updated, and writes changes back as creations, updates and deletions, each followed by a forced reload.
#pragma once

#include "blockdata/cparsequery.h"
#include "blockdata/itabledatasource.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QJsonArray>
#include <QVector>

class CParse;

class CORE_EXPORT CParseTableModel : public QAbstractTableModel, public ITableDataSource
{
    Q_OBJECT
    Q_PROPERTY(QString queryId READ queryId WRITE setQueryId NOTIFY queryIdChanged)

public:
    CParseTableModel(CParse *parse, QObject *parent = nullptr);
    ~CParseTableModel() override;

    QString queryId() const { return m_queryId; }
    // The bound query as it was when bound; the empty query when unbound.
    const CParseQuery &query() const { return m_query; }
    // Empties rows, columns and roles.
    void clear();
    // The index of row and of the column with that field name; invalid for an unknown name.
    QModelIndex index(int row, const QString &name) const;
    using QAbstractTableModel::index;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Role 257 + i names column i.
    QHash<int, QByteArray> roleNames() const override;

    QObject *qObject() override { return this; }
    const QObject *qObject() const override { return this; }
    // Runs the bound query (forced: past the cache, and every model bound to it reruns); null, the
    // table emptied, when unbound.
    PendingOperation *update(bool force) override;
    PendingOperation *forceUpdate() override { return nullptr; }
    PendingOperation *updateFromRaw(QString) override { return nullptr; }
    // The row's object as a map, nested objects as maps; empty out of range.
    QMap<QString, QVariant> get(int row) override;
    QVariant get(int row, const QString &fieldName) override;
    QVariant get(int row, int col) override;
    // The whole row as a map inside a variant; the name is not used.
    QVariant getById(int row, const QString &columnName) override;
    QStringList getColumnNames() override { return QStringList(); }
    // "objectId", the cloud's own id of an object.
    QString rowKeyField() const override;
    // By the "objectId" column; -1 when the id is empty or not loaded.
    int dataIdToModelRow(const QString &dataId) const override;
    QString modelRowToDataId(int row) override;
    // An id that is not loaded creates an object, a loaded one updates it.
    void commitData(QString &dataId, QMap<QString, QVariant> values) override;
    void commitDataByNum(QString &dataId, QMap<QString, QVariant> values) override;
    void removeData(QString &dataId) override;
    // The operations of SQL tables do nothing here.
    void removeAllData() override {}
    void filterData(QString, QString, QString) override {}
    void sortData(QString, bool) override {}
    void clearFilter() override {}
    void filterSql(QString) override {}
    void setValueByName(const QString &, int, QMap<QString, QVariant>) override {}
    void sqlQueryStart(const QString &, int) override {}
    void sqlQueryField(const QString &, const QString &, const QString &) override {}
    void sqlQueryEnd(const QString &) override {}

signals:
    void queryIdChanged(const QString &id);

public slots:
    // Binds the model to the query with that hash and runs it; the same id does nothing.
    void setQueryId(const QString &id);
    // Takes the result of a finished run; a failed run keeps the rows.
    void loadData(PendingOperation *operation);

protected slots:
    // Follows the bound query to its new hash when the queries model replaced it.
    void onQueryHashChanged(const QByteArray &oldHash, const QByteArray &newHash);
    void onQueryUpdated(const QByteArray &queryHash);

private:
    void generateFieldNames();
    void processObject(const QJsonObject &object, const QString &prefix);
    QVariant fieldValueByPath(const QJsonObject &object, const QString &path) const;
    // Reloads with force once the operation has finished, with or without an error.
    void reloadAfter(PendingOperation *operation);
    // The body that writes values to the object of row (-1: a new object) as the server takes them:
    // dates as its Date type, a flattened column ("parent:child") inside its field.
    QJsonObject serverObject(int row, const QMap<QString, QVariant> &values) const;
    // The field of row's object as loaded; for a new object (row -1) only the type members ("__type",
    // "className") that loaded objects have in that field.
    QJsonObject loadedField(int row, const QString &field) const;

    CParse *m_parse;
    QString m_queryId;
    CParseQuery m_query;
    QJsonArray m_results;
    QVector<QString> m_fieldNames;
    QHash<int, QByteArray> m_roleNames;
};
