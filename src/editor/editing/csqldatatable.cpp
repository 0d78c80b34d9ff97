#include "csqldatatable.h"

#include "utilities/cappaths.h"
#include "utilities/csafepath.h"
#include "csqlconnection.h"
#include "csqlupdateinformator.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDatabase>

Q_LOGGING_CATEGORY(lcSqlDataTable, "editor.editing")

namespace {
const QString tableName = QStringLiteral("data");
}

QSqlDatabase CSqlDataTable::openDatabase(const QString &databaseName)
{
    QString error;
    const QString path = CSafePath::resolve(CAppPaths::databasesPath(), databaseName, &error);
    if (path.isEmpty()) {
        qCWarning(lcSqlDataTable) << "Database name refused:" << databaseName << error;
        return QSqlDatabase();
    }
    if (!QFileInfo(path).isFile()) {
        qCWarning(lcSqlDataTable) << "No database file" << path;
        return QSqlDatabase();
    }
    QSqlDatabase database = CSqlConnection::database(path, true);
    if (!database.isOpen()) {
        qCWarning(lcSqlDataTable) << "Database not opened:" << path;
        return QSqlDatabase();
    }
    return database;
}

CSqlDataTable::CSqlDataTable(const QString &databaseName)
    : CSqlDataTable(openDatabase(databaseName))
{
}

// An invalid connection would make the model use the default one: it then stays closed.
CSqlDataTable::CSqlDataTable(const QSqlDatabase &database)
    : m_model(nullptr, database)
{
    if (!database.isValid() || !database.isOpen())
        return;
    m_model.setTable(tableName);
    m_open = m_model.select();
    fetchAll();
}

void CSqlDataTable::fetchAll()
{
    while (m_model.canFetchMore())
        m_model.fetchMore();
}

void CSqlDataTable::finish()
{
    m_model.submit();
    CSqlUpdateInformator::setTableChanged(m_model.database().databaseName(), m_model.tableName());
}
