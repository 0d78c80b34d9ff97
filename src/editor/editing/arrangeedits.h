// The decisions behind the main window's arrangement edits, as functions over the project and the
// selection, so they work and are tested without a window: which selected items an alignment or a page
// layout works on, the row one step up or down that moving the current object asks for, and the commands
// that move objects in the tree or convert blocks to another widget kind (none when refused), the form's
// alignment and arrange actions by name, and the layout of the selection.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CBase;
class CBlock;
class CPage;
class CPageItem;
class CProject;
class CUndoCommand;
class IEditor;

// The page items of the page (nested pages left out) whose paths are selected, in the page's order.
QList<CPageItem *> selectedItemsOnPage(CPage *page, const QStringList &selectedPaths);

// The items a page layout arranges: depth first below root, nested pages left out, a selected group whole
// and a selected block wherever it lies.
QList<CPageItem *> layoutItems(CBase *root, const QStringList &selectedPaths);

// The destination row of one step down or up of the current object among its parent's rows (a step down
// passes the object itself, so it is two rows on); -1 when it has no parent or is the last block of its
// page, the last page of its container or the first row.
int rowOneDown(const CBase *current, const CBlock *currentBlock, const CPage *currentPage);
int rowOneUp(const CBase *current);

// The move of the object at path under newParent at row; none for the master page ("0"), and none when a
// page or nothing would go onto the master page.
CUndoCommand *moveItemCommand(const CProject *project, const QString &path, const QString &newParent,
                              int row);

// The conversion of the blocks at the paths to the widget kind (an invalid kind keeps each block's own
// target); none for no path.
CUndoCommand *convertBlocksCommand(const QStringList &blockPaths, int kind);

// The move of the objects at the paths under newParent from firstRow on; none when refused: the master page
// moved, a page into any page (the master page too), anything to row 0 of the project root, a parent path
// that names no object.
bool moveRefused(const CProject *project, const QStringList &paths, const QString &newParent, int firstRow);
CUndoCommand *moveItemsCommand(const CProject *project, const QStringList &paths, const QString &newParent,
                               int firstRow);
// The selected paths moved one row down or up (rowOneDown, rowOneUp) under the current object's parent;
// none when there is no such row or the move is refused.
CUndoCommand *stepDownCommand(const CProject *project, const QStringList &paths, const CBase *current,
                              const CBlock *currentBlock, const CPage *currentPage);
CUndoCommand *stepUpCommand(const CProject *project, const QStringList &paths, const CBase *current);

// The form's alignment and size actions, found by object name, else by the key code of their shortcut
// (0 finds none by key): align the items, make them the same size (one item alone is fitted to the page
// instead) or fit them to the page; a repeat works against the page. False when neither names an action.
bool alignByAction(IEditor *host, const QList<CPageItem *> &items, const QString &actionName, int key,
                   bool repeat);

// What the form's arrange actions ask for: a page layout (-1: the one set stays), whether the items are
// resized and the table count; or a distribution along an axis (0: none), which the layout does not follow.
struct ArrangeChoice
{
    int layout = -1;
    bool resize = false;
    int count = 1;
    int distribute = 0;
};
// The choice of an arrange action by its object name (a name of none keeps the layout, without resizing).
ArrangeChoice arrangeChoice(const QString &actionName);
// The choice of actionVBy2 … actionVBy9 (count to x) and actionHBy2 … actionHBy9 (x to count), resizing:
// the count is the name's last digit.
ArrangeChoice arrangeToCountChoice(const QString &actionName);

// The layout applied to the selection: with one path, to the page or group it names (nothing for another
// object); with more, to the items of the shown page the paths name (layoutItems; nothing without a page).
void applySelectionLayout(IEditor *host, const QStringList &paths, CPage *shownPage, int layout, bool resize,
                          int count);
