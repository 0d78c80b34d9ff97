#include "cdataservicehooks.h"

#include "utilities/cappaths.h"
#include "cbinder.h"
#include "tree/cblock.h"
#include "adaptors/cblockscriptadaptor.h"
#include "cdatabaseconverter.h"
#include "tree/cmagazine.h"
#include "cparsetablemodel.h"
#include "csqlactionsprocessor.h"
#include "csqlmodel.h"

#include <QLoggingCategory>

// The project's category: the refresh runs for the project root.
Q_LOGGING_CATEGORY(lcProjectDatabases, "core.project")

namespace {
ITableDataSource *makeSqlModel(CBlock *block, CBlockScriptAdaptor *adaptor, QObject *parent,
                               const std::function<void()> &queryChanged)
{
    auto *model = new CSqlModel(parent);
    CBinder::bindProperties(block, QStringLiteral("sqlQuery"), model, QStringLiteral("sqlQuery"), model);
    CBinder::bindProperties(block, QStringLiteral("database"), model, QStringLiteral("database"), model);
    QObject::connect(model, &CSqlModel::sqlQueryChanged, parent, queryChanged);
    QObject::connect(model, &CSqlModel::sqlQueryChanged, adaptor, &CBlockScriptAdaptor::eventDatabaseData);
    QObject::connect(model, &CSqlModel::rowRemoved, adaptor, &CBlockScriptAdaptor::eventDatabaseRowRemoved);
    QObject::connect(model, &CSqlModel::querySuccessSignal, adaptor,
                     &CBlockScriptAdaptor::eventDatabaseQuerySuccess);
    QObject::connect(model, &CSqlModel::queryErrorSignal, adaptor,
                     &CBlockScriptAdaptor::eventDatabaseQueryError);
    QObject::connect(model, &CSqlModel::queryErrorSignal, adaptor,
                     &CBlockScriptAdaptor::eventDatabaseQueryStatus);
    QObject::connect(model, &CSqlModel::querySuccessSignal, adaptor,
                     &CBlockScriptAdaptor::eventDatabaseQueryStatus);
    QObject::connect(model, &CSqlModel::sqlRowCountChanged, block, &CBlock::onSqlRowCountChanged);
    return model;
}

ITableDataSource *makeParseModel(CParse *parse, CBlock *block, QObject *parent)
{
    auto *model = new CParseTableModel(parse, parent);
    CBinder::bindProperties(block, QStringLiteral("parseQueryId"), model, QStringLiteral("queryId"), model);
    CBinder::bindProperties(model, QStringLiteral("queryId"), block, QStringLiteral("parseQueryId"), model);
    return model;
}

void refreshDatabases(CMagazine *magazine)
{
    CSqlActionsProcessor *registry = CSqlActionsProcessor::instance();
    if (!registry) {
        qCDebug(lcProjectDatabases) << Q_FUNC_INFO << "no database registry: nothing is refreshed";
        return;
    }
    // One converter serves every database in turn; each one named by blocks is refreshed once.
    CDatabaseConverter converter;
    QStringList handled;
    for (const CBase *object : magazine->allItems(CBase::WithPages)) {
        const auto *block = qobject_cast<const CBlock *>(object);
        const QString name = block ? block->database() : QString();
        if (name.isEmpty() || handled.contains(name) || registry->getDatabaseInfoIndex(name) < 0
            || !registry->getDatabaseInfo(name).downloadOnStartup)
            continue;
        qCDebug(lcProjectDatabases) << Q_FUNC_INFO << name;
        handled.append(name);
        // A copy: the download lets events run, which may change the registry.
        const CSqlActionsProcessor::DatabaseInfo info = registry->getDatabaseInfo(name);
        converter.updateDatabase(info);
    }
}

void refreshDatabase(const QString &database)
{
    CSqlActionsProcessor *registry = CSqlActionsProcessor::instance();
    if (!registry) {
        qCDebug(lcProjectDatabases) << Q_FUNC_INFO << database << "no database registry: nothing is refreshed";
        return;
    }
    const CSqlActionsProcessor::DatabaseInfo info = registry->getDatabaseInfo(database);
    CDatabaseConverter converter;
    converter.updateDatabase(info);
}

// The database is made in the databases folder, under a name no file there has.
bool makeChartsDatabase(const QStringList &categories, const QStringList &values, QString *database)
{
    CDatabaseConverter converter;
    converter.chartsDatabase();
    converter.setDatabaseFolder(CAppPaths::databasesDir().path());
    const bool stored = converter.createChartsDatabase(categories, values);
    converter.releaseDatabase();
    *database = converter.database();
    return stored;
}

}

CDataHooks::Hooks CDataServiceHooks::hooks()
{
    CDataHooks::Hooks hooks;
    hooks.sqlModel = &makeSqlModel;
    hooks.parseModel = &makeParseModel;
    hooks.refreshDatabases = &refreshDatabases;
    hooks.refreshDatabase = &refreshDatabase;
    hooks.chartsDatabase = &makeChartsDatabase;
    return hooks;
}
