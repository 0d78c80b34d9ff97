// The decisions behind the main window's arrangement edits, as functions over the project and the
// selection, so they work and are tested without a window: which selected items an alignment or a page
// layout works on, the row one step up or down that moving the current object asks for, and the commands
// that move an object in the tree or convert blocks to another widget kind (none when refused).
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
