// An item delegate that edits a cell by picking from a popup menu: the cell's choice tree (edit-data-tree)
// or its text list (edit-text-list, with edit-data-list the values beside the texts). Its editor is an
// invisible placeholder over the cell that owns the menu; picking an entry commits at once and closes the
// editor, a double click on the placeholder shows the menu again.
#pragma once

#include <QStyledItemDelegate>

class QAction;
class QMenu;

class CMenuDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CMenuDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // Fills the editor's menu from the cell and moves it beside the mouse cursor (not once a pick is made).
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // Writes the picked value (ValueRole with edit-data-list, else Qt::EditRole); nothing when the editor
    // closes without a pick.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // Places the editor over the cell and pops its menu up there, each time the view places it.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // The property that holds a menu action's value, and the picked value on the editor.
    static const char *dataPropertyName();

private slots:
    void closeAndCommitEditor(QAction *selectedAction);

private:
    // Both log with the signature of their caller (setEditorData).
    static bool fillFromTree(QMenu *menu, const QModelIndex &index, const char *caller);
    static void fillFromList(QMenu *menu, const QModelIndex &index, bool withData, const char *caller);
};
