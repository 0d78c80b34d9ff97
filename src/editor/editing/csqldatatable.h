// The table "data" of a project database, opened for one step of a data command: the connection is
// named by the database file's path, every row is fetched (row numbers mean rows of the whole table),
// and finish() submits and reports the change. A name reaching outside the databases folder or a
// missing file opens nothing, so no empty database is ever created.
#pragma once

#include "cdatatablemodel.h"

#include <QString>

class CSqlDataTable
{
public:
    explicit CSqlDataTable(const QString &databaseName);

    // The open connection named by the file's path, added on first use; invalid when the name is
    // refused (not a name inside the databases folder), the file is missing or it cannot be opened.
    static QSqlDatabase openDatabase(const QString &databaseName);

    bool isOpen() const { return m_open; }
    QSqlTableModel &model() { return m_model; }
    // Reads every row the table holds; the model only keeps its first batch until asked for more.
    void fetchAll();
    // Submits the changes and reports them to the listeners of the table.
    void finish();

private:
    explicit CSqlDataTable(const QSqlDatabase &database);

    CDataTableModel m_model;
    bool m_open = false;
};
