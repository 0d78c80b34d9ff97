/*
 * Loads the table "settings" of one database completely and serves it by row, by role and by
 * column name. A new database name leads to refresh(), which looks up the path, runs the query,
 * names the roles after the columns of the result and fetches the rows. The lookups by role or
 * name then go through cell(). A role minus firstColumnRole is the column throughout, so
 * m_roleNames and the query must come from the same refresh.
 */
#include "csqltablelayoutmodel.h"

#include "csqlactionsprocessor.h"
#include "csqlconnection.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

Q_LOGGING_CATEGORY(lcTableLayout, "core.database.tableLayoutModel")

namespace {
constexpr int firstColumnRole = Qt::UserRole + 1;
}

CSqlTableLayoutModel::CSqlTableLayoutModel(QObject *parent)
    : QSqlTableModel(parent, QSqlDatabase())
{
}

void CSqlTableLayoutModel::setIsEnable(bool enable)
{
    if (enable == m_isEnable)
        return;
    m_isEnable = enable;
    emit isEnableChanged(enable);
}

void CSqlTableLayoutModel::whenDatabaseChanged(QString database)
{
    if (database == m_database)
        return;
    m_database = database;
    refresh();
}

void CSqlTableLayoutModel::refresh()
{
    CSqlActionsProcessor *processor = CSqlActionsProcessor::instance();
    const QString path = processor ? processor->getDatabasePath(m_database) : QString();
    // A model that was enabled signals false here and true again after a good reload, so listeners
    // notice a reload although the final value is the same.
    setIsEnable(false);
    m_roleNames.clear();
    if (path.isEmpty()) {
        qCDebug(lcTableLayout) << Q_FUNC_INFO << "Database is not registered:" << m_database;
        clear();
        return;
    }
    QSqlDatabase db = CSqlConnection::database(path, true);
    setQuery(QSqlQuery(QStringLiteral("SELECT * FROM settings"), db));
    const QSqlRecord columns = query().record();
    for (int i = 0; i < columns.count(); ++i)
        m_roleNames.insert(firstColumnRole + i, columns.fieldName(i).toUtf8());
    qCDebug(lcTableLayout) << Q_FUNC_INFO << lastError().text() << m_roleNames;
    if (lastError().isValid())
        return;
    setIsEnable(true);
    // With a driver that cannot report the size of a result the model loads rows in portions.
    // Without this loop rowCount() would cover just the first portion, and get(fieldName) would
    // miss the rows behind it.
    while (canFetchMore())
        fetchMore();
}

QStringList CSqlTableLayoutModel::userRoleNames() const
{
    QStringList names;
    // The hash has no order, so the roles are counted up from the first one; refresh() assigns
    // them without gaps, and the first missing role ends the list.
    for (int role = firstColumnRole; m_roleNames.contains(role); ++role)
        names << QString::fromUtf8(m_roleNames.value(role));
    return names;
}

QVariant CSqlTableLayoutModel::cell(int row, int column) const
{
    return QSqlTableModel::data(index(row, column), Qt::DisplayRole);
}

QVariant CSqlTableLayoutModel::data(const QModelIndex &index, int role) const
{
    if (role < Qt::UserRole)
        return QSqlTableModel::data(index, role);
    if (role < firstColumnRole)
        return QVariant();
    return cell(index.row(), role - firstColumnRole);
}

QVariantMap CSqlTableLayoutModel::get(int row) const
{
    QVariantMap result;
    for (auto it = m_roleNames.cbegin(); it != m_roleNames.cend(); ++it)
        result.insert(QString::fromUtf8(it.value()), cell(row, it.key() - firstColumnRole));
    return result;
}

QVariantMap CSqlTableLayoutModel::get(const QString &fieldName) const
{
    int column = query().record().indexOf(QStringLiteral("field"));
    if (column < 0)
        column = 0;
    for (int row = 0; row < rowCount(); ++row) {
        // The stored name may be longer: "na" finds a row named "Name". Row order decides between
        // several matches.
        if (cell(row, column).toString().startsWith(fieldName, Qt::CaseInsensitive))
            return get(row);
    }
    return QVariantMap();
}

QVariant CSqlTableLayoutModel::get(int row, int column) const
{
    return cell(row, column);
}

QVariant CSqlTableLayoutModel::get(int row, const QString &role) const
{
    // For the third column this is 259 - 257 = 2. An unknown name makes key() answer
    // firstColumnRole, which gives column 0.
    const int column = m_roleNames.key(role.toUtf8(), firstColumnRole) - firstColumnRole;
    return cell(row, column);
}
