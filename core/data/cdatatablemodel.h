// A table model over one SQLite table whose every statement names the table and its columns quoted with
// CSqlIdentifier, so columns with any name (a quote at either end, brackets) are read and written.
#pragma once

#include "coreglobal.h"

#include <QSqlTableModel>

class CORE_EXPORT CDataTableModel : public QSqlTableModel
{
    Q_OBJECT

public:
    explicit CDataTableModel(QObject *parent = nullptr, const QSqlDatabase &db = QSqlDatabase());

    void setSort(int column, Qt::SortOrder order) override;

protected:
    QString selectStatement() const override;
    QString orderByClause() const override;
    bool updateRowInTable(int row, const QSqlRecord &values) override;
    bool insertRowIntoTable(const QSqlRecord &values) override;
    bool deleteRowFromTable(int row) override;

private:
    // The table's own name of field i of a row: Qt's driver names result columns without their double
    // quotes, so a row's field of a column named with one is found by its position.
    QString columnName(const QSqlRecord &table, const QSqlRecord &row, int i) const;
    // " WHERE a = ? AND b IS NULL" over the generated fields of keys, their values appended to bound.
    static QString whereClause(const QSqlRecord &keys, QVariantList *bound);
    bool execute(const QString &statement, const QVariantList &bound);

    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
