/*
 * Chooses an editor per cell: the inherited combo box where the model supplies a list, otherwise
 * the standard editor. createEditor() marks each combo box it makes, and the two data methods
 * follow that mark, so an open editor is always handled by the code that created it.
 */
#include "csmartdelegate.h"

#include "itemmodelextensions.h"

#include <QSpinBox>

namespace {
// Marks the combo boxes this delegate made, so that the other operations tell them from standard editors.
const char smartDelegateProperty[] = "smart-delegate";

bool isSmartEditor(const QWidget *editor)
{
    return editor->property(smartDelegateProperty).toBool();
}

bool offersList(const QModelIndex &index)
{
    const ItemModelExtensions::Capabilities flags = modelCapabilities(index.model());
    const bool listed = flags & (ItemModelExtensions::EditTextList | ItemModelExtensions::EditDataList);
    // Either list capability is enough, but the cell itself must also answer the text list role; a
    // model may offer lists for some cells only. An empty list is not a null variant and still
    // counts.
    return listed && !index.data(ItemModelExtensions::TextListRole).isNull();
}
}

CSmartDelegate::CSmartDelegate(QObject *parent)
    : CComboBoxDelegate(parent)
{
}

QWidget *CSmartDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    if (offersList(index)) {
        QWidget *box = CComboBoxDelegate::createEditor(parent, option, index);
        box->setProperty(smartDelegateProperty, true);
        return box;
    }
    // Names QStyledItemDelegate on purpose: going through the direct base class would make a combo
    // box here as well.
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *spinBox = qobject_cast<QSpinBox *>(editor))
        applySpinBoxHints(spinBox, index);
    return editor;
}

void CSmartDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (isSmartEditor(editor))
        CComboBoxDelegate::setEditorData(editor, index);
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void CSmartDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                  const QModelIndex &index) const
{
    if (isSmartEditor(editor))
        CComboBoxDelegate::setModelData(editor, model, index);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}
