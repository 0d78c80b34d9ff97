#include "csqldatarowcommand.h"

#include "csqldatatable.h"

#include <QCoreApplication>
#include <QSqlRecord>

CSqlDataRowCommand::CSqlDataRowCommand(const QString &databaseName, QUndoCommand *parent)
    : CUndoCommand(parent)
    , m_databaseName(databaseName)
{
}

void CSqlDataRowCommand::insertRow()
{
    setText(QCoreApplication::translate("CSqlDataRowCommand", "Insert row"));
    m_insertMode = true;
}

void CSqlDataRowCommand::removeRow(int row)
{
    setText(QCoreApplication::translate("CSqlDataRowCommand", "Delete row"));
    m_insertMode = false;
    m_row = row;
}

void CSqlDataRowCommand::redoImplementation()
{
    step(m_insertMode);
}

void CSqlDataRowCommand::undoImplementation()
{
    step(!m_insertMode);
}

void CSqlDataRowCommand::step(bool insert)
{
    CSqlDataTable table(m_databaseName);
    if (!table.isOpen())
        return;
    if (insert)
        appendRow(table);
    else
        takeRow(table);
    table.finish();
}

void CSqlDataRowCommand::appendRow(CSqlDataTable &table)
{
    QSqlTableModel &model = table.model();
    QSqlRecord record = model.record();
    for (int i = 0; i < m_values.size() && i < record.count(); ++i)
        record.setValue(i, m_values.at(i));
    m_values.clear();
    model.insertRecord(-1, record);
    model.submit();
    // Submitting selects the table again: fetch the whole of it before counting.
    table.fetchAll();
    m_row = model.rowCount() - 1;
}

void CSqlDataRowCommand::takeRow(CSqlDataTable &table)
{
    QSqlTableModel &model = table.model();
    m_values.clear();
    for (int column = 0; column < model.columnCount(); ++column)
        m_values.append(model.index(m_row, column).data());
    model.removeRow(m_row);
}
