// The script face of a table and list block: select rows by number or id, step through them, clear the
// selection, filter, sort and delete rows of the data source, and turn a row or a column into text. The
// data operations go to the block's table model, found at each call; names, operators, values and
// filter texts pass through unchanged (the data source binds and checks them).
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CQmlTableModel;
class CTableDelegate;

class CORE_EXPORT CTableDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CTableDelegateScriptAdaptor(CTableDelegate *delegate);

signals:
    void eventItemIndex();
    // Raised by the view.
    void eventItemValue();
    void eventClearSelection();
    // Raised by the view.
    void eventChatAvatarClicked();
    void eventConvertEnd();

    void actionSetRow(int newRow);
    void actionNextIndex();
    void actionPrevIndex();
    void actionSetRowId(QString newRow);
    void actionClearSelection();
    void actionClearCache();
    void actionTableRepaint();
    void actionScrollToIndex(int index);
    void actionFilter(QString fieldName, QString fieldValue);
    void actionFilterCustom(QString comparisonOperator, QString fieldName, QString fieldValue);
    void actionFilterSql(QString whereClause);
    void actionSort(QString fieldName, bool ascending);
    void actionClearFilter();
    void actionRemoveCurrent();
    void actionRemoveFilteredRows();
    void actionRowToString(int rowNumber, QString separator);
    void actionRowToJson(int rowNumber);
    void actionColumnToString(int columnNumber, QString separator);

    // The view rebuilds its user-defined path.
    void eventApplyPath();

protected slots:
    // Nothing for the current row; otherwise stores the row's id, its column 1 and the row (no bounds),
    // then raises eventClearSelection for a row below 0 and eventItemIndex.
    void doActionSetRow(int newRow);
    // Selects the next row; nothing on the last one. With no selection, selects row 0.
    void doActionNextIndex();
    // Selects the previous row; nothing on row 0 or without a selection.
    void doActionPrevIndex();
    void doActionSetRowId(QString newRow);
    // Nothing without a selection; otherwise stores row -1 and raises eventClearSelection.
    void doActionClearSelection();
    // The next three only log and switch to script values: the view does the rest.
    void doActionClearCache();
    void doActionTableRepaint();
    void doActionScrollToIndex(int index);
    void doActionFilter(QString fieldName, QString fieldValue);
    void doActionFilterCustom(QString comparisonOperator, QString fieldName, QString fieldValue);
    void doActionFilterSql(QString whereClause);
    void doActionSort(QString fieldName, bool ascending);
    void doActionClearFilter();
    // Deletes the selected row from the data source when its id is a number above 0.
    void doActionRemoveCurrent();
    void doActionRemoveFilteredRows();
    void doActionRowToString(int rowNumber, QString separator);
    void doActionRowToJson(int rowNumber);
    void doActionColumnToString(int columnNumber, QString separator);

private:
    CTableDelegate *table() const;
    // The block's table model; null for a delegate outside a block's data processor.
    CQmlTableModel *model() const;
    // Stores the id and column 1 of row (empty without a model) and the row itself.
    void storeRow(int row);
    void applyRowId(const QString &rowId);
};
