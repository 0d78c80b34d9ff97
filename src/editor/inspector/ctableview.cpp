/*
 * Adds row deletion and a file name menu to a table view. Deletion turns the selected cells into
 * sorted rows, joins neighbours into runs and asks the model to remove each run, bracketed as a
 * series if the model wants that.
 */
#include "ctableview.h"

#include "itemmodelextensions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

namespace {
// Calls a method without arguments by name; a model without it is left alone, without a warning.
void invokeIfPresent(QObject *model, const char *name)
{
    const QByteArray signature = QByteArray(name) + "()";
    if (model->metaObject()->indexOfMethod(signature.constData()) >= 0)
        QMetaObject::invokeMethod(model, name);
}
}

CTableView::CTableView(QWidget *parent)
    : QTableView(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &CTableView::showCustomMenu);
}

void CTableView::setDeleteEnabled(bool enable)
{
    m_deleteEnabled = enable;
}

// Rows are kept as int: any row of any model is removed as itself.
void CTableView::deleteSelectedRows()
{
    QAbstractItemModel *itemModel = model();
    if (!itemModel || !selectionModel())
        return;
    QVector<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        // The selection holds one index per cell, so a row with several selected cells would
        // otherwise be listed repeatedly.
        if (index.isValid() && !rows.contains(index.row()))
            rows.append(index.row());
    }
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    const bool series = hasModelCapability(itemModel, deletionSeriesCapability());
    if (series)
        invokeIfPresent(itemModel, "beginDeletionSeries");
    int runLast = rows.last();
    int runFirst = runLast;
    // Walks down from the last row, growing the run while rows adjoin. Rows 2, 3, 5, 6, 8 are
    // removed as 8, then 5 to 6, and the call after the loop takes 2 to 3.
    for (int i = rows.size() - 2; i >= 0; --i) {
        if (rows.at(i) == runFirst - 1) {
            runFirst = rows.at(i);
            continue;
        }
        itemModel->removeRows(runFirst, runLast - runFirst + 1, rootIndex());
        runFirst = runLast = rows.at(i);
    }
    itemModel->removeRows(runFirst, runLast - runFirst + 1, rootIndex());
    // Closes the series after the last run; CMapModelEditor issues its single removal of the
    // collected rows at this point.
    if (series)
        invokeIfPresent(itemModel, "endDeletionSeries");
}

void CTableView::keyPressEvent(QKeyEvent *event)
{
    // selectedRows(0) lists only rows selected across all columns, so a few selected cells do not
    // trigger deletion. The key event goes on to the base class either way.
    if (m_deleteEnabled && selectionBehavior() == SelectRows && selectionModel()
        && !selectionModel()->selectedRows(0).isEmpty() && event->key() == Qt::Key_Delete) {
        deleteSelectedRows();
    }
    QTableView::keyPressEvent(event);
}

void CTableView::showCustomMenu(const QPoint &pos)
{
    // Persistent, because the menu runs its own event loop and rows may move or vanish meanwhile;
    // the paste action checks that it is still valid.
    const QPersistentModelIndex index = indexAt(pos);
    const QString fileName = indexFileName(index);
    if (fileName.isEmpty())
        return;
    QMenu menu(this);
    connect(menu.addAction(tr("Copy file name")), &QAction::triggered, this,
            [fileName] { QGuiApplication::clipboard()->setText(fileName); });
    connect(menu.addAction(tr("Paste file name")), &QAction::triggered, this, [this, index] {
        if (index.isValid() && model())
            model()->setData(index, QGuiApplication::clipboard()->text(QClipboard::Clipboard), Qt::EditRole);
    });
    menu.exec(QCursor::pos());
}
