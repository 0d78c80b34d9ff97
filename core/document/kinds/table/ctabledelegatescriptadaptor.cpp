#include "kinds/table/ctabledelegatescriptadaptor.h"

#include "blockdata/cblockprocessor.h"
#include "blockdata/cqmltablemodel.h"
#include "kinds/table/ctabledelegate.h"
#include "rules/scriptaction.h"

Q_LOGGING_CATEGORY(lcTableAdaptor, "core.scripting.adaptor.delegate")

namespace {
// The column that holds a realtime database's own id of a row.
constexpr int firebaseIdColumn = 1;
}

CTableDelegateScriptAdaptor::CTableDelegateScriptAdaptor(CTableDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
}

CTableDelegate *CTableDelegateScriptAdaptor::table() const
{
    return static_cast<CTableDelegate *>(delegate());
}

CQmlTableModel *CTableDelegateScriptAdaptor::model() const
{
    auto *processor = qobject_cast<CBlockProcessor *>(delegate()->parent());
    return processor ? processor->qmlModel() : nullptr;
}

void CTableDelegateScriptAdaptor::applyRowId(const QString &rowId)
{
    if (rowId != table()->currentRowId())
        table()->setCurrentRowId(rowId);
}

void CTableDelegateScriptAdaptor::storeRow(int row)
{
    CQmlTableModel *rows = model();
    applyRowId(rows ? rows->modelRowToDataId(row) : QString());
    table()->setCurrentFirebaseRowId(rows ? rows->get(row, firebaseIdColumn).toString() : QString());
    table()->setCurrentIndex(row);
}

void CTableDelegateScriptAdaptor::doActionSetRow(int newRow)
{
    beginScriptAction(lcTableAdaptor(), "doActionSetRow", newRow);
    if (newRow == table()->currentIndex())
        return;
    storeRow(newRow);
    const bool selected = newRow >= 0;
    table()->setHasSelection(selected);
    if (!selected)
        emit eventClearSelection();
    emit eventItemIndex();
}

void CTableDelegateScriptAdaptor::doActionNextIndex()
{
    beginScriptAction(lcTableAdaptor(), "doActionNextIndex");
    CQmlTableModel *rows = model();
    const int count = rows ? rows->rowCount() : 0;
    const int index = table()->currentIndex();
    if (index < count - 1)
        doActionSetRow(index + 1);
}

void CTableDelegateScriptAdaptor::doActionPrevIndex()
{
    beginScriptAction(lcTableAdaptor(), "doActionPrevIndex");
    const int index = table()->currentIndex();
    if (index >= 1)
        doActionSetRow(index - 1);
}

void CTableDelegateScriptAdaptor::doActionSetRowId(QString newRow)
{
    beginScriptAction(lcTableAdaptor(), "doActionSetRowId", newRow);
    applyRowId(newRow);
}

void CTableDelegateScriptAdaptor::doActionClearSelection()
{
    beginScriptAction(lcTableAdaptor(), "doActionClearSelection");
    if (table()->currentIndex() < 0)
        return;
    storeRow(-1);
    table()->setHasSelection(false);
    emit eventClearSelection();
}

void CTableDelegateScriptAdaptor::doActionClearCache()
{
    beginScriptAction(lcTableAdaptor(), "doActionClearCache");
}

void CTableDelegateScriptAdaptor::doActionTableRepaint()
{
    beginScriptAction(lcTableAdaptor(), "doActionTableRepaint");
}

void CTableDelegateScriptAdaptor::doActionScrollToIndex(int index)
{
    beginScriptAction(lcTableAdaptor(), "doActionScrollToIndex", index);
}

void CTableDelegateScriptAdaptor::doActionFilter(QString fieldName, QString fieldValue)
{
    beginScriptAction(lcTableAdaptor(), "doActionFilter", fieldName, fieldValue);
    if (CQmlTableModel *rows = model())
        rows->filterData(fieldName, fieldValue, QString());
}

void CTableDelegateScriptAdaptor::doActionFilterCustom(QString comparisonOperator, QString fieldName,
                                                       QString fieldValue)
{
    beginScriptAction(lcTableAdaptor(), "doActionFilterCustom", comparisonOperator, fieldName, fieldValue);
    // The source takes the field, the value and then the operator.
    if (CQmlTableModel *rows = model())
        rows->filterData(fieldName, fieldValue, comparisonOperator);
}

void CTableDelegateScriptAdaptor::doActionFilterSql(QString whereClause)
{
    beginScriptAction(lcTableAdaptor(), "doActionFilterSql", whereClause);
    if (CQmlTableModel *rows = model())
        rows->filterSql(whereClause);
}

void CTableDelegateScriptAdaptor::doActionSort(QString fieldName, bool ascending)
{
    beginScriptAction(lcTableAdaptor(), "doActionSort", fieldName, ascending);
    if (CQmlTableModel *rows = model())
        rows->sortData(fieldName, ascending);
}

void CTableDelegateScriptAdaptor::doActionClearFilter()
{
    beginScriptAction(lcTableAdaptor(), "doActionClearFilter");
    if (CQmlTableModel *rows = model())
        rows->clearFilter();
}

void CTableDelegateScriptAdaptor::doActionRemoveCurrent()
{
    beginScriptAction(lcTableAdaptor(), "doActionRemoveCurrent");
    QString rowId = table()->currentRowId();
    CQmlTableModel *rows = model();
    if (rows && !rowId.isEmpty() && rowId.toInt() > 0)
        rows->removeData(rowId);
}

void CTableDelegateScriptAdaptor::doActionRemoveFilteredRows()
{
    beginScriptAction(lcTableAdaptor(), "doActionRemoveFilteredRows");
    if (CQmlTableModel *rows = model())
        rows->removeAllData();
}

void CTableDelegateScriptAdaptor::doActionRowToString(int rowNumber, QString separator)
{
    beginScriptAction(lcTableAdaptor(), "doActionRowToString", rowNumber, separator);
    CQmlTableModel *rows = model();
    table()->setRowString(rows ? rows->getRowToString(rowNumber, separator) : QString());
    emit eventConvertEnd();
}

void CTableDelegateScriptAdaptor::doActionRowToJson(int rowNumber)
{
    beginScriptAction(lcTableAdaptor(), "doActionRowToJson", rowNumber);
    CQmlTableModel *rows = model();
    table()->setRowJson(rows ? rows->getRowToJson(rowNumber) : QString());
    emit eventConvertEnd();
}

void CTableDelegateScriptAdaptor::doActionColumnToString(int columnNumber, QString separator)
{
    beginScriptAction(lcTableAdaptor(), "doActionColumnToString", columnNumber, separator);
    CQmlTableModel *rows = model();
    table()->setColumnString(rows ? rows->getColumnToString(columnNumber, separator) : QString());
    emit eventConvertEnd();
}
