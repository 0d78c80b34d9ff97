// An item delegate that edits a cell with a combo box filled from the cell's choice list (display texts,
// optionally with a parallel list of values) and commits as soon as the user picks an entry.
#pragma once

#include <QStyledItemDelegate>

class CComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CComboBoxDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // Selects the entry of the cell's value, entry 0 (with a debug line) when the list lacks it.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // Writes the entry's value through the value role with a data list, else its text as the edit value.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private slots:
    void closeAndCommitEditor();
};
