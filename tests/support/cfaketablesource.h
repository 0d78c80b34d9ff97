// A fake table data source for the tests of table models, adaptors and views.
#pragma once

#include "blockdata/itabledatasource.h"
#include "utilities/pendingoperation.h"

#include <QAbstractTableModel>
#include <QVector>

// A table data source for tests: column c has the role 257 + c, named by its field; role 256 is "id".
// Every call that would change or query the data is recorded in calls as a short text.
class CFakeTableSource : public QAbstractTableModel, public ITableDataSource
{
public:
    // A row may be shorter than names; its absent cells read as invalid QVariants.
    CFakeTableSource(const QStringList &names, const QVector<QVariantList> &rows);

    // Filled in call order. Reads such as data() and get() leave no entry, nor does resetRows().
    QStringList calls;
    // The field rowKeyField() names; empty: none.
    QString rowKey;

    // The table is flat, so a valid parent has no children.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_names.size();
    }
    // Display and edit roles follow the index's column. A role above 256 picks the column itself:
    // 258 gives column 1 whichever column the index names, and a role past the last column gives
    // an invalid QVariant.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return cell(index.row(), index.column());
        return role > Qt::UserRole ? cell(index.row(), role - 257) : QVariant();
    }
    // Replaces the base class's names, so only "id" and the fields can be reached by role name.
    // With names {"a", "b"}, 257 is "a" and 258 is "b".
    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> roles{{Qt::UserRole, "id"}};
        for (int c = 0; c < m_names.size(); ++c)
            roles.insert(257 + c, m_names.at(c).toLatin1());
        return roles;
    }
    // Swaps all rows inside a model reset, so that attached views and proxies discard their old
    // indexes. The column names stay as they were.
    void resetRows(const QVector<QVariantList> &rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

    QObject *qObject() override { return this; }
    const QObject *qObject() const override { return this; }
    // A bool is logged as a number: update(true) becomes "update 1". The operation returned is
    // null, as for the next two calls.
    PendingOperation *update(bool force) override { return record(QStringLiteral("update %1").arg(force)); }
    PendingOperation *forceUpdate() override { return record(QStringLiteral("forceUpdate")); }
    PendingOperation *updateFromRaw(QString raw) override { return record(QStringLiteral("raw ") + raw); }
    // Holds an entry for every column name even when row is out of range; the values are then
    // invalid.
    QMap<QString, QVariant> get(int row) override
    {
        QMap<QString, QVariant> map;
        for (int c = 0; c < m_names.size(); ++c)
            map.insert(m_names.at(c), cell(row, c));
        return map;
    }
    // An unknown field gives index -1, which cell() turns into an invalid QVariant.
    QVariant get(int row, const QString &fieldName) override { return cell(row, m_names.indexOf(fieldName)); }
    QVariant get(int row, int col) override { return cell(row, col); }
    QVariant getById(int row, const QString &columnName) override { return get(row, columnName); }
    QStringList getColumnNames() override { return m_names; }
    QString rowKeyField() const override { return rowKey; }
    // The id is the row number as text. With three rows, "2" gives 2, while "3", "-1" and "x" give
    // -1. The ok flag matters because toInt() returns 0 on failure, which would pass for the first
    // row.
    int dataIdToModelRow(const QString &dataId) const override
    {
        bool ok = false;
        const int row = dataId.toInt(&ok);
        return ok && row >= 0 && row < m_rows.size() ? row : -1;
    }
    // The inverse of dataIdToModelRow(), but without a range check.
    QString modelRowToDataId(int row) override { return QString::number(row); }
    // Logs the id alone; the values are ignored and the rows stay unchanged, as with the other
    // editing calls below.
    void commitData(QString &id, QMap<QString, QVariant>) override { calls << QStringLiteral("commit ") + id; }
    void commitDataByNum(QString &id, QMap<QString, QVariant>) override { calls << QStringLiteral("num ") + id; }
    void removeData(QString &id) override { calls << QStringLiteral("remove ") + id; }
    void removeAllData() override { calls << QStringLiteral("removeAll"); }
    // The operator comes last in the entry: field "age", value "5" and operator ">" give "age 5
    // >".
    void filterData(QString field, QString value, QString comparisonOperator) override
    {
        calls << QStringList{field, value, comparisonOperator}.join(' ');
    }
    void sortData(QString field, bool asc) override { calls << QStringLiteral("sort %1 %2").arg(field).arg(asc); }
    void clearFilter() override { calls << QStringLiteral("clearFilter"); }
    void filterSql(QString filter) override { calls << QStringLiteral("sql ") + filter; }
    void setValueByName(const QString &name, int row, QMap<QString, QVariant>) override
    {
        calls << QStringLiteral("value %1 %2").arg(name).arg(row);
    }
    // The start, field and end calls are logged one by one, and nothing here checks their order or
    // pairing, so a test reads the sequence from calls.
    void sqlQueryStart(const QString &name, int row) override
    {
        calls << QStringLiteral("start %1 %2").arg(name).arg(row);
    }
    void sqlQueryField(const QString &name, const QString &f, const QString &v) override
    {
        calls << QStringList{QStringLiteral("field"), name, f, v}.join(' ');
    }
    void sqlQueryEnd(const QString &name) override { calls << QStringLiteral("end ") + name; }

private:
    // The common bounds check for the readers above: a bad row is caught here, and value() covers
    // a bad column, including -1.
    QVariant cell(int row, int col) const
    {
        return row >= 0 && row < m_rows.size() ? m_rows.at(row).value(col) : QVariant();
    }
    PendingOperation *record(const QString &call)
    {
        calls << call;
        return nullptr;
    }

    QStringList m_names;
    QVector<QVariantList> m_rows;
};
