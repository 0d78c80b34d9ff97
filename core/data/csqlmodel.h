// The data-source model of a block with an SQL data source (QML type "SqlModel"): the rows of a query over
// one project database, with a search, filter and sort layer composed into the statement, lookups by row
// id, writes through the engine's SQL actions processor, refreshes when the file changes, updates from
// the database's source, and the mirroring of row changes to the database's realtime cloud tree.
#pragma once

#include "coreglobal.h"
#include "blockdata/itabledatasource.h"

#include <QHash>
#include <QJsonObject>
#include <QSqlTableModel>

class QNetworkAccessManager;
class QNetworkReply;
class QSqlRecord;

class CORE_EXPORT CSqlModel : public QSqlTableModel, public ITableDataSource
{
    Q_OBJECT
    Q_PROPERTY(QString sqlQuery READ sqlQuery WRITE whenQueryChanged)
    Q_PROPERTY(QString database READ database WRITE setDatabase NOTIFY databaseChanged)
    Q_PROPERTY(QStringList userRoleNames READ userRoleNames CONSTANT)
    Q_PROPERTY(bool isEnable READ isEnable WRITE setIsEnable NOTIFY isEnableChanged)

public:
    explicit CSqlModel(QObject *parent = nullptr);
    ~CSqlModel() override;

    // The statement used when the base statement is empty.
    static QString defaultQuery();

    QString sqlQuery() const { return m_sqlQuery; }
    QString database() const { return m_database; }
    bool isEnable() const { return m_enabled; }
    void setIsEnable(bool enabled);
    // The names of the roles above 256 in role order; the same as getColumnNames().
    QStringList userRoleNames() const;
    // The databases folder followed by the database name.
    QString databasePath() const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QMap<QString, QVariant> get(int row) override;
    Q_INVOKABLE QVariant get(int row, int column) override;
    // An unknown field name reads column 0.
    Q_INVOKABLE QVariant get(int row, const QString &fieldName) override;
    // Invalid when no row has that "oka_id" or the result has no such column.
    Q_INVOKABLE QVariant getById(int okaId, const QString &fieldName) override;
    // An empty whereField keeps the current filter, an empty orderField the current sort. Fields must be
    // columns of the result and the operator one of filterOperators(); without an operator the value is
    // matched as a substring. Anything else gives an empty result.
    Q_INVOKABLE void search(QString whereField, QString value, QString orderField = QString(),
                            Qt::SortOrder order = Qt::AscendingOrder, QString comparisonOperator = QString());
    // The comparison operators a filter may use (words in upper case).
    static const QStringList &filterOperators();

    // The table data-source interface.
    QObject *qObject() override { return this; }
    const QObject *qObject() const override { return this; }
    PendingOperation *update(bool force) override;
    PendingOperation *forceUpdate() override;
    PendingOperation *updateFromRaw(QString rawData) override;
    QStringList getColumnNames() override { return m_fieldNames; }
    // "oka_id", the row number the database converter gives every row.
    QString rowKeyField() const override;
    // -1 when id is not an integer, no row has it or the result has no "oka_id" column.
    int dataIdToModelRow(const QString &id) const override;
    QString modelRowToDataId(int row) override;
    void commitData(QString &rowId, QMap<QString, QVariant> values) override;
    void commitDataByNum(QString &rowNumber, QMap<QString, QVariant> values) override;
    void removeData(QString &rowId) override;
    // Under a filter removes the rows shown; without one every row.
    void removeAllData() override;
    void filterData(QString field, QString value, QString comparisonOperator) override;
    void sortData(QString field, bool ascending) override;
    void clearFilter() override;
    // A condition on the result (a leading "where" is dropped); it replaces the field filter.
    void filterSql(QString condition) override;
    void setValueByName(const QString &database, int rowId, QMap<QString, QVariant> values) override;
    void sqlQueryStart(const QString &database, int rowId) override;
    void sqlQueryField(const QString &database, const QString &name, const QString &value) override;
    void sqlQueryEnd(const QString &database) override;

    // Request addresses of a realtime cloud tree; url is the database's download URL. Its query is
    // never carried into a request.
    static QString firebaseUrlAuth(QString url);
    static QString firebaseUrlNormalize(QString url);
    // The tree path of a service URL: "https://host/a/b.json" gives "a/b".
    static QString firebasePathByUrl(QString url);
    static QString cloudPlainUrl(const QString &url);
    static QString cloudCollectionUrl(const QString &url);
    static QString cloudChildUrl(const QString &url, const QString &key);
    static QString cloudCreateUrl(const QString &url, int databaseIndex, int rowId);
    // A name the tree accepts for a child: not empty, not too long, none of "./#$[]" or control characters.
    static bool isCloudKey(const QString &key);

signals:
    void isEnableChanged(bool isEnable);
    void databaseChanged(QString database);
    void sqlQueryChanged();
    void sqlRowCountChanged(int rowCount);
    void rowRemoved();
    void querySuccessSignal();
    void queryErrorSignal();

public slots:
    void whenQueryChanged(QString query);
    void setDatabase(QString database);
    void refresh();
    void replyFinished(QNetworkReply *reply);
    void firebaseReplyFinished(bool success);

protected slots:
    void onSqlDataChanged(QString databasePath, QString table);

protected:
    void sendRequest(QString url, QString method, QString body);

private:
    struct Statement
    {
        QString text;
        QVariantList values;
        bool valid = true;
    };
    // The composed statement over the base statement, or an invalid one when a field of the filter or
    // sort is no column of the base statement's result or the operator is not in the list.
    Statement composeStatement(const QSqlDatabase &db) const;
    // The column names of the base statement's result; empty when it fails.
    QStringList baseColumns(const QSqlDatabase &db) const;
    void setResult(const QSqlDatabase &db);
    void rebuildRoleNames();
    void reportRefresh();
    bool hasFilter() const;
    // The "oka_id" of every row shown.
    QList<int> shownIds() const;
    // The cloud side of a written row and of removals (only for databases that mirror a cloud tree).
    void sendRow(const QString &database, int rowId, const QMap<QString, QVariant> &values,
                 const QSqlRecord &record);
    void sendRemoval(const QString &key);
    bool mirrors(const QString &database) const;
    // Writes a created child's name as the key of the row of the database at databaseIndex of the
    // registry; false when the name is refused or cannot be written. Row ids below 1 write nothing.
    bool storeCreatedKey(int databaseIndex, int rowId, const QJsonValue &name);

    QString m_sqlQuery;
    QString m_lastQuery;
    QString m_database;
    QHash<int, QByteArray> m_roleNames;
    QHash<QString, int> m_fieldIndex;
    QStringList m_fieldNames;
    bool m_enabled = false;
    int m_rowCount = 0;
    QString m_whereField;
    QString m_comparisonOperator;
    QString m_rawCondition;
    QString m_whereValue;
    QString m_orderField;
    int m_order = Qt::AscendingOrder;
    QString m_actionDatabase;
    int m_actionRow = 0;
    QJsonObject m_pendingFields;
    int m_pendingCreateRow = -1;
    QString m_rawData;
    QNetworkAccessManager *m_networkAccess = nullptr;
};
