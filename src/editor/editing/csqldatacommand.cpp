#include "csqldatacommand.h"

#include "csqldatatable.h"

CSqlDataCommand::CSqlDataCommand(const QString &databaseName, QUndoCommand *parent)
    : CUndoCommand(parent)
    , m_databaseName(databaseName)
{
}

void CSqlDataCommand::setData(const QModelIndex &index, const QVariant &value)
{
    m_row = index.row();
    m_column = index.column();
    m_newValue = value;
    m_oldValue = index.data();
}

void CSqlDataCommand::redoImplementation()
{
    write(m_newValue);
}

void CSqlDataCommand::undoImplementation()
{
    write(m_oldValue);
}

void CSqlDataCommand::write(const QVariant &value)
{
    CSqlDataTable table(m_databaseName);
    if (!table.isOpen())
        return;
    QSqlTableModel &model = table.model();
    model.setData(model.index(m_row, m_column), value, Qt::EditRole);
    table.finish();
}
