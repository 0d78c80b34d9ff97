#include "cdatatablemodel.h"

#include "csqlidentifier.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

CDataTableModel::CDataTableModel(QObject *parent, const QSqlDatabase &db)
    : QSqlTableModel(parent, db)
{
}

void CDataTableModel::setSort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    QSqlTableModel::setSort(column, order);
}

QString CDataTableModel::selectStatement() const
{
    if (tableName().isEmpty())
        return QString();
    const QSqlRecord fields = database().record(tableName());
    QStringList names;
    for (int i = 0; i < fields.count(); ++i)
        names.append(CSqlIdentifier::quoted(fields.fieldName(i)));
    if (names.isEmpty())
        return QString();
    QString statement = QStringLiteral("SELECT %1 FROM %2")
                            .arg(names.join(QLatin1String(", ")), CSqlIdentifier::quoted(tableName()));
    if (!filter().isEmpty())
        statement += QStringLiteral(" WHERE ") + filter();
    const QString order = orderByClause();
    if (!order.isEmpty())
        statement += QLatin1Char(' ') + order;
    return statement;
}

QString CDataTableModel::orderByClause() const
{
    const QSqlRecord fields = database().record(tableName());
    if (m_sortColumn < 0 || m_sortColumn >= fields.count())
        return QString();
    return QStringLiteral("ORDER BY %1.%2 %3")
        .arg(CSqlIdentifier::quoted(tableName()), CSqlIdentifier::quoted(fields.fieldName(m_sortColumn)),
             m_sortOrder == Qt::AscendingOrder ? QStringLiteral("ASC") : QStringLiteral("DESC"));
}

QString CDataTableModel::whereClause(const QSqlRecord &keys, QVariantList *bound)
{
    QStringList conditions;
    for (int i = 0; i < keys.count(); ++i) {
        if (!keys.isGenerated(i))
            continue;
        const QString name = CSqlIdentifier::quoted(keys.fieldName(i));
        if (keys.isNull(i)) {
            conditions.append(name + QStringLiteral(" IS NULL"));
        } else {
            conditions.append(name + QStringLiteral(" = ?"));
            bound->append(keys.value(i));
        }
    }
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QLatin1String(" AND "));
}

QString CDataTableModel::columnName(const QSqlRecord &table, const QSqlRecord &row, int i) const
{
    if (table.count() == row.count()) {
        const QString own = table.fieldName(i);
        if (QString(own).remove(QLatin1Char('"')) == row.fieldName(i))
            return own;
    }
    return row.fieldName(i);
}

bool CDataTableModel::execute(const QString &statement, const QVariantList &bound)
{
    QSqlQuery query(database());
    if (!query.prepare(statement)) {
        setLastError(query.lastError());
        return false;
    }
    for (const QVariant &value : bound)
        query.addBindValue(value);
    if (!query.exec()) {
        setLastError(query.lastError());
        return false;
    }
    return true;
}

bool CDataTableModel::updateRowInTable(int row, const QSqlRecord &values)
{
    QSqlRecord record(values);
    emit beforeUpdate(row, record);
    const QSqlRecord table = database().record(tableName());
    QStringList assignments;
    QVariantList bound;
    for (int i = 0; i < record.count(); ++i) {
        if (record.isGenerated(i)) {
            assignments.append(CSqlIdentifier::quoted(columnName(table, record, i)) + QStringLiteral(" = ?"));
            bound.append(record.value(i));
        }
    }
    const QString where = whereClause(primaryValues(row), &bound);
    if (assignments.isEmpty() || where.isEmpty() || row < 0 || row >= rowCount()) {
        setLastError(QSqlError(QStringLiteral("No Fields to update"), QString(), QSqlError::StatementError));
        return false;
    }
    return execute(QStringLiteral("UPDATE %1 SET %2").arg(CSqlIdentifier::quoted(tableName()),
                                                          assignments.join(QLatin1String(", ")))
                       + where,
                   bound);
}

bool CDataTableModel::insertRowIntoTable(const QSqlRecord &values)
{
    QSqlRecord record(values);
    emit beforeInsert(record);
    const QSqlRecord table = database().record(tableName());
    QStringList names;
    QStringList marks;
    QVariantList bound;
    for (int i = 0; i < record.count(); ++i) {
        if (record.isGenerated(i)) {
            names.append(CSqlIdentifier::quoted(columnName(table, record, i)));
            marks.append(QStringLiteral("?"));
            bound.append(record.value(i));
        }
    }
    if (names.isEmpty()) {
        setLastError(QSqlError(QStringLiteral("No Fields to update"), QString(), QSqlError::StatementError));
        return false;
    }
    return execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(CSqlIdentifier::quoted(tableName()), names.join(QLatin1String(", ")),
                            marks.join(QLatin1String(", "))),
                   bound);
}

bool CDataTableModel::deleteRowFromTable(int row)
{
    emit beforeDelete(row);
    QVariantList bound;
    const QString where = whereClause(primaryValues(row), &bound);
    if (where.isEmpty()) {
        setLastError(QSqlError(QStringLiteral("Unable to delete row"), QString(), QSqlError::StatementError));
        return false;
    }
    return execute(QStringLiteral("DELETE FROM %1").arg(CSqlIdentifier::quoted(tableName())) + where, bound);
}
