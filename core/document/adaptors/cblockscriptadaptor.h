// Script adaptor of blocks: the page-item actions and events, and what is particular to a block: the
// actions on its data source (reached through the processor's table model), its controls, the share of
// its content, a table value written into it, and the events of its database.
#pragma once

#include "adaptors/cpageitemscriptadaptor.h"

class CBlock;
class ITableDataSource;
class PendingOperation;

class CORE_EXPORT CBlockScriptAdaptor : public CPageItemScriptAdaptor
{
    Q_OBJECT

public:
    explicit CBlockScriptAdaptor(CBlock *block);

    CGeneratedClass *base() const override;
    CBlock *block() const;

    // The suffix of realtime-database hosts (a dot and the domain), from the setting
    // "network/realtimeDatabaseDomain"; actionSetFirebasePath keeps a database URL's part before it.
    static QString realtimeDatabaseDomain();

signals:
    // An update started by actionUpdateDatabase, actionUpdateDatabaseForce or actionSetDatabaseData ended.
    void eventDatabaseUpdated();
    void eventDatabaseRowsCount();
    // The SQL data source's reports, wired by the block's processor.
    void eventDatabaseRowRemoved();
    void eventDatabaseData();
    void eventDatabaseQuerySuccess();
    void eventDatabaseQueryError();
    void eventDatabaseQueryStatus();

    void actionShowControls();
    void actionHideControls();
    void actionExecute(const QString &code);
    void actionQueryBegin(int rowId);
    void actionQueryField(const QString &fieldName, const QString &fieldValue);
    void actionQueryEnd();
    void actionSetValueByName(int row, const QString &fieldName, const QString &value);
    void actionCommitData(int row, const QString &dataJson);
    void actionAddRow();
    void actionRemoveRow(const QString &rowId);
    void actionRemoveAllRows();
    void actionUpdateDatabase();
    void actionUpdateDatabaseForce();
    void actionSetDatabaseRowId(const QString &rowId);
    void actionSetDatabaseUrl(const QString &url);
    void actionSetFirebasePath(const QString &url);
    void actionSetDatabaseData(const QString &rawData);
    void actionShareFile();
    // The block scene reports the block's value in its group's current table row.
    void actionSetTableValue(int rowId, int rowIndex, const QString &value);

public slots:
    void setBackgroundColor(const QString &color);

protected slots:
    void doActionShowControls();
    void doActionHideControls();
    // Nothing more: a rule's script code runs while the binder prepares the arguments.
    void doActionExecute(const QString &code);
    void doActionQueryBegin(int rowId);
    void doActionQueryField(const QString &fieldName, const QString &fieldValue);
    void doActionQueryEnd();
    // An empty field name with a row below 0 adds a row (as actionAddRow).
    void doActionSetValueByName(int row, const QString &fieldName, const QString &value);
    // Text that is no JSON object writes the row with no values.
    void doActionCommitData(int row, const QString &dataJson);
    void doActionAddRow();
    void doActionRemoveRow(const QString &rowId);
    void doActionRemoveAllRows();
    void doActionUpdateDatabase();
    void doActionUpdateDatabaseForce();
    void doActionSetDatabaseRowId(const QString &rowId);
    void doActionSetDatabaseUrl(const QString &url);
    // Points the block's realtime database URL at another path of the same database. The path keeps only
    // letters, digits and "/$+-_", so no query, port or ".." segment reaches the URL; an empty path, or a
    // URL without exactly one realtime-database domain, changes nothing.
    void doActionSetFirebasePath(const QString &url);
    void doActionSetDatabaseData(const QString &rawData);
    // Hands the block's content file (an article's text as a file in the temporary folder) to the
    // project's share action; nothing without a content file or when the text file cannot be written.
    void doActionShareFile();
    void doActionSetTableValue(int rowId, int rowIndex, const QString &value);

private:
    // The block's table model: it forwards to the data-source model and answers empty without one.
    ITableDataSource *dataSource() const;
    // Raises eventDatabaseUpdated once the update ends; nothing without an operation.
    void whenUpdated(PendingOperation *operation);
    void writeTableValue(const QString &value);
    // The file and the name under which the block's content is shared; false when there is none.
    bool shareTarget(QString *path, QString *name) const;
};
