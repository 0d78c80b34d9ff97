/*
 * Keeps one set of callbacks for the whole program and forwards each static call to the matching
 * one. setHooks must run before the first forwarded call, since hooks() checks the set each time
 * and ends the program if it is incomplete.
 */
#include "blockdata/cdatahooks.h"

#include <QtGlobal>

CDataHooks::Hooks &CDataHooks::installed()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static Hooks hooks;
    return hooks;
}

void CDataHooks::setHooks(Hooks hooks)
{
    installed() = std::move(hooks);
}

const CDataHooks::Hooks &CDataHooks::hooks()
{
    const Hooks &set = installed();
    // All five are tested, so one missing hook stops calls to the others too.
    if (!set.sqlModel || !set.parseModel || !set.refreshDatabases || !set.refreshDatabase
        || !set.chartsDatabase)
        qFatal("CDataHooks: the data services have not set their hooks (block models, database refresh, "
               "charts database); CEngineSeams::install sets them, before any project is made");
    return set;
}

ITableDataSource *CDataHooks::sqlModel(CBlock *block, CBlockScriptAdaptor *adaptor, QObject *parent,
                                       const std::function<void()> &queryChanged)
{
    return hooks().sqlModel(block, adaptor, parent, queryChanged);
}

ITableDataSource *CDataHooks::parseModel(CParse *parse, CBlock *block, QObject *parent)
{
    return hooks().parseModel(parse, block, parent);
}

void CDataHooks::refreshDatabases(CMagazine *magazine)
{
    hooks().refreshDatabases(magazine);
}

void CDataHooks::refreshDatabase(const QString &database)
{
    hooks().refreshDatabase(database);
}

bool CDataHooks::chartsDatabase(const QStringList &categories, const QStringList &values, QString *database)
{
    return hooks().chartsDatabase(categories, values, database);
}
