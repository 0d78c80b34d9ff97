// One change of the project's Parse query list: adding, replacing or removing a query, or setting one
// cell. The list is looked up at every step; without one the step does nothing. Each step leaves in
// the command what the opposite step needs (the old cell value, the replaced or removed query).
#pragma once

#include "blockdata/cparsequery.h"
#include "cundocommand.h"

#include <QVariant>

class CParseQueriesModel;

class CParseQueriesModelCommand : public CUndoCommand
{
public:
    enum Operation : int { AddQuery = 0, SetCell, SetQuery, RemoveQuery };

    explicit CParseQueriesModelCommand(QUndoCommand *parent = nullptr);

    void addQuery(const CParseQuery &query);
    void setCell(int row, int column, const QVariant &value);
    void setQuery(int row, const CParseQuery &query);
    void removeQuery(int row);

    int operation() const { return m_operation; }
    int row() const { return m_row; }
    QVariant value() const { return m_value; }

protected:
    void redoImplementation() override;
    void undoImplementation() override;

private:
    static CParseQueriesModel *queries();
    void swapCell(CParseQueriesModel *model);
    void swapQuery(CParseQueriesModel *model);

    CParseQuery m_query;
    QVariant m_value;
    int m_row = -1;
    int m_column = -1;
    int m_operation = -1;
};
