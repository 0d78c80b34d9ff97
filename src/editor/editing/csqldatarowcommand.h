// One row of the table "data" of a project database: inserting an empty row or deleting a row. A deleted
// row comes back at the end of the table with its old values, and a later redo deletes it there.
#pragma once

#include "cundocommand.h"

#include <QVariant>

class CSqlDataTable;

class CSqlDataRowCommand : public CUndoCommand
{
public:
    // databaseName: the file name inside the databases folder.
    explicit CSqlDataRowCommand(const QString &databaseName, QUndoCommand *parent = nullptr);

    void insertRow();
    void removeRow(int row);
    bool isInsertMode() const { return m_insertMode; }
    int row() const { return m_row; }

protected:
    void redoImplementation() override;
    void undoImplementation() override;

private:
    // Appends a row with the saved values (none: an empty row).
    void appendRow(CSqlDataTable &table);
    // Saves the values of the row, then deletes it.
    void takeRow(CSqlDataTable &table);
    void step(bool insert);

    QString m_databaseName;
    bool m_insertMode = false;
    int m_row = 0;
    QList<QVariant> m_values;
};
