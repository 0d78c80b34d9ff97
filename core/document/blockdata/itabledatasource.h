// The interface of a block's tabular data source (an SQL table or a cloud query) as the QML table model
// and the scripts reach it. Source models give column c the role 257 + c, named by the column's field.
#pragma once

#include "coreglobal.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class PendingOperation;
class QObject;

class CORE_EXPORT ITableDataSource
{
public:
    virtual ~ITableDataSource() = default;

    // The item model behind the interface.
    virtual QObject *qObject() = 0;
    virtual const QObject *qObject() const = 0;

    virtual PendingOperation *update(bool force) = 0;
    virtual PendingOperation *forceUpdate() = 0;
    virtual PendingOperation *updateFromRaw(QString rawData) = 0;
    virtual QMap<QString, QVariant> get(int row) = 0;
    virtual QVariant get(int row, const QString &fieldName) = 0;
    virtual QVariant get(int row, int col) = 0;
    virtual QVariant getById(int row, const QString &columnName) = 0;
    virtual QStringList getColumnNames() = 0;
    // The field that holds the source's own key of a row (what modelRowToDataId gives), no data of the
    // user's; empty when the rows have none.
    virtual QString rowKeyField() const { return QString(); }
    virtual int dataIdToModelRow(const QString &dataId) const = 0;
    virtual QString modelRowToDataId(int row) = 0;
    virtual void commitData(QString &dataId, QMap<QString, QVariant> values) = 0;
    virtual void commitDataByNum(QString &dataId, QMap<QString, QVariant> values) = 0;
    virtual void removeData(QString &dataId) = 0;
    virtual void removeAllData() = 0;
    // The rows whose field compares with value by the operator (empty: contains value).
    virtual void filterData(QString field, QString value, QString comparisonOperator) = 0;
    virtual void sortData(QString field, bool ascending) = 0;
    virtual void clearFilter() = 0;
    virtual void filterSql(QString filter) = 0;
    virtual void setValueByName(const QString &name, int row, QMap<QString, QVariant> values) = 0;
    virtual void sqlQueryStart(const QString &name, int row) = 0;
    virtual void sqlQueryField(const QString &name, const QString &field, const QString &value) = 0;
    virtual void sqlQueryEnd(const QString &name) = 0;
};
