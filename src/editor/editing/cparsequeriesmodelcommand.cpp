/*
 * Records one edit of the Parse query list and carries it out in either direction. A setter picks
 * the operation and stores its arguments without touching the model; redoImplementation and
 * undoImplementation do the work. Replacing a cell or a query is the same swap both ways, while
 * adding and removing undo each other through m_row and m_query.
 */
#include "cparsequeriesmodelcommand.h"

#include "tree/cmagazine.h"
#include "blockdata/cparse.h"
#include "blockdata/cparsequeriesmodel.h"
#include "tree/cproject.h"

CParseQueriesModelCommand::CParseQueriesModelCommand(QUndoCommand *parent)
    : CUndoCommand(parent)
{
}

void CParseQueriesModelCommand::addQuery(const CParseQuery &query)
{
    m_operation = AddQuery;
    m_query = query;
}

void CParseQueriesModelCommand::setCell(int row, int column, const QVariant &value)
{
    m_operation = SetCell;
    m_row = row;
    m_column = column;
    m_value = value;
}

void CParseQueriesModelCommand::setQuery(int row, const CParseQuery &query)
{
    m_operation = SetQuery;
    m_row = row;
    m_query = query;
}

void CParseQueriesModelCommand::removeQuery(int row)
{
    m_operation = RemoveQuery;
    m_row = row;
}

CParseQueriesModel *CParseQueriesModelCommand::queries()
{
    CProject *project = CProject::instance();
    CMagazine *magazine = project ? project->magazine() : nullptr;
    CParse *parse = magazine ? magazine->parseClient() : nullptr;
    return parse ? parse->queriesModel() : nullptr;
}

// The old value must be read before setData overwrites it. m_value thus alternates: with 5 in the
// cell and 7 in the command, redo leaves 7 in the cell and 5 here, and undo swaps them back.
void CParseQueriesModelCommand::swapCell(CParseQueriesModel *model)
{
    const QModelIndex cell = model->index(m_row, m_column);
    const QVariant taken = cell.data(Qt::EditRole);
    model->setData(cell, m_value, Qt::EditRole);
    m_value = taken;
}

void CParseQueriesModelCommand::swapQuery(CParseQueriesModel *model)
{
    const CParseQuery taken = model->queryAt(m_row);
    model->setItem(m_query, m_row);
    m_query = taken;
}

void CParseQueriesModelCommand::redoImplementation()
{
    CParseQueriesModel *model = queries();
    if (!model)
        return;
    switch (m_operation) {
    case AddQuery:
        // Taken before addItem: with three queries in the list the new one is noted as row 3, the
        // row undo removes. Each redo works it out again.
        m_row = model->rowCount();
        model->addItem(m_query);
        break;
    case SetCell:
        swapCell(model);
        break;
    case SetQuery:
        swapQuery(model);
        break;
    case RemoveQuery:
        // The copy has to be made before the row goes, as undo inserts it again at m_row.
        m_query = model->queryAt(m_row);
        model->removeRows(m_row, 1);
        break;
    default:
        break;
    }
}

void CParseQueriesModelCommand::undoImplementation()
{
    CParseQueriesModel *model = queries();
    if (!model)
        return;
    switch (m_operation) {
    case AddQuery:
        model->removeRows(m_row, 1);
        break;
    case SetCell:
        swapCell(model);
        break;
    case SetQuery:
        swapQuery(model);
        break;
    case RemoveQuery:
        model->insertItem(m_query, m_row);
        break;
    default:
        break;
    }
}
