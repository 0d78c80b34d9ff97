// The tree of the open project in the main window: pages, groups and blocks with a visibility check box,
// an icon and the title. A click on the check box of one of several selected rows, or Space on the current
// one of them, sets the visibility of all of them as one undo step (Space on a row alone toggles its box); a double click on a selected row outside its title asks to open the page
// (a double click on the title edits it); a click or double click on empty space asks to clear the
// selection.
#pragma once

#include <QTreeView>

class QStyleOptionButton;

class CContentTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit CContentTreeView(QWidget *parent = nullptr);

signals:
    void unselect();
    void openPage();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // True when the release was a click on the check box of one of several selected rows, handled here.
    bool releaseOnSelection(const QMouseEvent *event);
    // Toggles the check boxes of the selected rows as the row's box toggles, when the row is one of
    // several selected ones; false (nothing done) otherwise.
    bool toggleSelection(const QModelIndex &index);
    // A push-button option over the row, from the view's item options.
    QStyleOptionButton rowOption(const QModelIndex &index) const;
    // The zones of a row, computed with the view's style: the check box's click area and the title.
    QRect checkBoxZone(const QModelIndex &index) const;
    QRect titleZone(const QModelIndex &index) const;
    // Writes the check state to every selected row inside one data transaction named "Set items visible".
    void setSelectionVisible(Qt::CheckState state, const QModelIndexList &selected);
};
