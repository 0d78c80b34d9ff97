// What the document and the file formats need from the data services, set once by CEngineSeams::install
// at a program's start: the data-source models of a block (SQL and Parse), the refresh of a project's
// databases from their sources, and the database an old chart's data is converted into.
#pragma once

#include "coreglobal.h"

#include <QStringList>

#include <functional>

class CBlock;
class CBlockScriptAdaptor;
class CMagazine;
class CParse;
class ITableDataSource;
class QObject;

class CORE_EXPORT CDataHooks
{
public:
    struct Hooks
    {
        // The SQL model of a block, owned by parent and bound to the block's query and database;
        // queryChanged runs on each change of the query, before the adaptor's events.
        std::function<ITableDataSource *(CBlock *block, CBlockScriptAdaptor *adaptor, QObject *parent,
                                         const std::function<void()> &queryChanged)>
            sqlModel;
        // The model of one query of a project's Parse client, owned by parent, its query following the
        // block's and the block's following it.
        std::function<ITableDataSource *(CParse *parse, CBlock *block, QObject *parent)> parseModel;
        // Each database the blocks of the magazine name that downloads at startup, refreshed once; one
        // database by its file name.
        std::function<void(CMagazine *magazine)> refreshDatabases;
        std::function<void(const QString &database)> refreshDatabase;
        // A new database in the databases folder holding a chart's rows; its name in database. False when
        // the rows could not be stored.
        std::function<bool(const QStringList &categories, const QStringList &values, QString *database)>
            chartsDatabase;
    };

    static void setHooks(Hooks hooks);

    // Each one stops the program with a clear message when the data services set no hooks.
    static ITableDataSource *sqlModel(CBlock *block, CBlockScriptAdaptor *adaptor, QObject *parent,
                                      const std::function<void()> &queryChanged);
    static ITableDataSource *parseModel(CParse *parse, CBlock *block, QObject *parent);
    static void refreshDatabases(CMagazine *magazine);
    static void refreshDatabase(const QString &database);
    static bool chartsDatabase(const QStringList &categories, const QStringList &values, QString *database);

private:
    static const Hooks &hooks();
    static Hooks &installed();
};
