/*
 * Carries a cell's value to a box entry and back. The model's capability flags choose between two
 * modes, by data through the value role or by text, and filling, finding and writing have to agree
 * on the mode. A pick makes closeAndCommitEditor signal the view, which then calls setModelData to
 * store the entry.
 */
#include "ccomboboxdelegate.h"

#include "itemmodelextensions.h"

#include <QComboBox>
#include <QDebug>
#include <QIcon>

namespace {
using Ext = ItemModelExtensions;

// The entry that holds the cell's value: by the value role among the entries' data with a data list, else
// by the edit value among the texts (exact, case-sensitive); -1 for none.
int entryOfValue(const QComboBox *box, const QModelIndex &index)
{
    // The search uses Qt::UserRole because addItem stores each entry's value under that role.
    if (modelCapabilities(index.model()).testFlag(Ext::EditDataList))
        return box->findData(index.data(Ext::ValueRole), Qt::UserRole,
                            Qt::MatchExactly | Qt::MatchCaseSensitive);
    return box->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void fillEntries(QComboBox *box, const QModelIndex &index, const char *caller)
{
    const Ext::Capabilities flags = modelCapabilities(index.model());
    if (!flags.testFlag(Ext::EditTextList))
        return;
    const QStringList texts = indexTextList(index);
    if (!flags.testFlag(Ext::EditDataList)) {
        box->addItems(texts);
        return;
    }
    const QVariantList data = indexDataList(index);
    if (texts.size() != data.size())
        qDebug() << caller << "textList.count != dataList.count";
    // Unequal lists are cut to the shorter one, so each entry has both parts: five texts and three
    // values give three entries.
    const int count = qMin(texts.size(), data.size());
    for (int i = 0; i < count; ++i)
        box->addItem(QIcon(), texts.at(i), data.at(i));
}
}

CComboBoxDelegate::CComboBoxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

// The commit connection comes last, so that filling and preselecting commit nothing.
QWidget *CComboBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &index) const
{
    auto *box = new QComboBox(parent);
    box->setAutoFillBackground(true);
    box->setFrame(false);
    fillEntries(box, index, Q_FUNC_INFO);
    // entryOfValue gives -1 for a value the list lacks; qMax turns that into 0, the first entry.
    box->setCurrentIndex(qMax(0, entryOfValue(box, index)));
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CComboBoxDelegate::closeAndCommitEditor);
    return box;
}

// Showing the model's value is no choice of the user's: it commits nothing.
void CComboBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    int entry = entryOfValue(box, index);
    if (entry < 0) {
        qDebug() << Q_FUNC_INFO << "Value not found";
        entry = 0;
    }
    // Without the blocker a moved index would run closeAndCommitEditor and close the editor while
    // it is only being refreshed.
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(entry);
}

void CComboBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (modelCapabilities(model).testFlag(Ext::EditDataList))
        model->setData(index, box->currentData(), Ext::ValueRole);
    else
        model->setData(index, box->currentText(), Qt::EditRole);
}

void CComboBoxDelegate::closeAndCommitEditor()
{
    auto *editor = qobject_cast<QWidget *>(sender());
    if (!editor)
        return;
    // The commit must come first: the view answers it by calling setModelData with this editor,
    // while closeEditor makes the view give the editor up. NoHint asks for no neighbouring cell to
    // be edited next.
    emit commitData(editor);
    emit closeEditor(editor, NoHint);
}
