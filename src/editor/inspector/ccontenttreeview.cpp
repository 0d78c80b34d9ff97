#include "ccontenttreeview.h"

#include "itemmodelextensions.h"

#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QUndoCommand>

namespace {
// The check box's click area starts this far right of the style's, where the tree draws the indicator.
constexpr int checkBoxShift = 6;
// The title starts right of the check box and the icon, or of the icon alone.
constexpr int titleShiftWithCheckBox = 56;
constexpr int titleShiftWithoutCheckBox = 36;
}

CContentTreeView::CContentTreeView(QWidget *parent)
    : QTreeView(parent)
{
}

void CContentTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && releaseOnSelection(event)) {
        // The selection stays as it is, and no single check box toggles on its own.
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

bool CContentTreeView::releaseOnSelection(const QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        emit unselect();
        return false;
    }
    return checkBoxZone(index).contains(event->pos()) && toggleSelection(index);
}

bool CContentTreeView::toggleSelection(const QModelIndex &index)
{
    const QModelIndexList selected = selectedIndexes();
    if (selected.size() < 2 || !selected.contains(index))
        return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    setSelectionVisible(checked ? Qt::Unchecked : Qt::Checked, selected);
    return true;
}

// Space keeps the selection as it is: it toggles the current row's box, or the boxes of all selected rows.
void CContentTreeView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex index = currentIndex();
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && index.isValid()
        && index.data(Qt::CheckStateRole).isValid() && toggleSelection(index)) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void CContentTreeView::setSelectionVisible(Qt::CheckState state, const QModelIndexList &selected)
{
    QAbstractItemModel *itemModel = model();
    beginDataTransaction(itemModel);
    for (const QModelIndex &index : selected)
        itemModel->setData(index, int(state), Qt::CheckStateRole);
    if (QUndoCommand *command = modelTransactionCommand(itemModel))
        command->setText(tr("Set items visible"));
    else
        qWarning() << "Expected UndoCommand, but there is no such one in the model" << itemModel;
    endDataTransaction(itemModel);
}

void CContentTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        emit unselect();
        return;
    }
    if (!selectionModel()->isSelected(index))
        return;
    if (titleZone(index).contains(event->pos()))
        QTreeView::mouseDoubleClickEvent(event);
    else
        emit openPage();
}

QStyleOptionButton CContentTreeView::rowOption(const QModelIndex &index) const
{
    QStyleOptionButton option;
    static_cast<QStyleOption &>(option) = viewOptions();
    option.rect = visualRect(index);
    return option;
}

QRect CContentTreeView::checkBoxZone(const QModelIndex &index) const
{
    const QStyleOptionButton option = rowOption(index);
    const QRect rect = style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, nullptr);
    return rect.translated(checkBoxShift, 0);
}

QRect CContentTreeView::titleZone(const QModelIndex &index) const
{
    const QStyleOptionButton option = rowOption(index);
    const int shift =
        index.data(Qt::CheckStateRole).isValid() ? titleShiftWithCheckBox : titleShiftWithoutCheckBox;
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, nullptr).translated(shift, 0);
}
