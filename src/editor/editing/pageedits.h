// The decisions behind the main window's adding and deleting of pages, widgets and groups, as functions
// over the project, so they work and are tested without a window: where a new block goes, how a new
// control block is shaped, which container a group of the selection goes into, whether a selection may be
// deleted and which of its paths a deletion needs, and the first page nested in another page; and the
// commands that add a block or a group, group the selection and delete the selection (none when refused),
// and the steps after a block is added.
#pragma once

#include "ceditordataprocessor.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

class CBase;
class CCreateItemCommand;
class CBlock;
class CMagazine;
class CPage;
class CPageItem;
class CProject;
class CUndoCommand;

// Whether the object holds page items: a page or a group (false for null).
bool holdsItems(const CBase *base);

// The path of the child row of the object at the parent's path: the parent's path and the row, split by a
// space (the row alone below the project root, whose path is empty).
QString childPath(const QString &parentPath, int row);

// A place among a container's items (not its child rows: sub-pages of a page come before its items).
struct BlockPlace
{
    CBase *container = nullptr;
    int index = -1;
};

// Where a new block goes: first among the items (on top of them) of the current base when it holds items
// (a page or a group), of the current block's container, of the current page, else of the page the engine
// shows. No container when none of them gives one.
BlockPlace newBlockPlace(CBase *currentBase, CBlock *currentBlock, CPage *currentPage, CPage *shownPage);

// Moves the item so that its centre lies on the point (fractions of its container); its size stays.
void centreOn(CPageItem *item, const QPointF &point);

// The file a new block of the widget kind asks for (a PDF block, made as a gallery, asks for a PDF file);
// QueriedNone for the kinds that start without one.
CEditorDataProcessor::QueriedFileType fileQueryForNewBlock(int kind);

// Shapes a new controls block for the control sub-type ("Button", "Slider", …): its size by the
// project's shape, the sub-type's title, control type and size factors, then centred in its container.
// An unknown or empty sub-type keeps the default title and control type.
void shapeNewControl(CBlock *block, const QString &subType, bool portrait);

// The container a group made of the items goes into: the first item's container, replaced by the
// container of a later item whose parent lies less deep in the tree. Null for no item.
CBase *groupTargetContainer(const QList<CPageItem *> &items);

// The page items at the paths, in order; empty when a path names anything else or nothing.
QList<CPageItem *> pageItemsAt(const CProject *project, const QStringList &paths);
// Whether the paths name page items (at least one) that all have the same parent.
bool pageItemsShareParent(const CProject *project, const QStringList &paths);
// Whether the paths name page items (at least one) that all lie on the same page.
bool pageItemsOnOnePage(const CProject *project, const QStringList &paths);

// Whether the selection may be deleted: never the project root or the master page, never a top-level
// page while the project has fewer than three (the current base decides), and never so many top-level
// pages that fewer than two would stay (the master page and one more page always stay).
bool deletionAllowed(const CMagazine *magazine, const QStringList &selectedPaths, const CBase *currentBase,
                     const QString &masterPagePath);

// The paths without those that lie below another path of the list, compared by whole parts ("1 1" does
// not lie below "1 10"); order kept.
QStringList pathsWithoutDescendants(const QStringList &paths);

// The first page that lies inside another page, walking the top-level pages in order and each depth
// first; null when no page is nested.
CPage *firstNestedPage(const CMagazine *magazine);

// A new empty group at the end of the current base when it holds items, else of the current block's
// container; none without a current base or a container.
CUndoCommand *addGroupCommand(CBase *currentBase, CBlock *currentBlock);

// A group made of the page items at the paths, in the container groupTargetContainer gives; none when the
// paths name no page item.
CUndoCommand *groupSelectionCommand(const CProject *project, const QStringList &paths);

// The removal of the objects at the paths (those below another path left out); none for no path or when
// a path names nothing.
CUndoCommand *deleteCommand(const CProject *project, const QStringList &paths);

// The addition of a block of the widget kind (a PDF block is made as a gallery) at newBlockPlace; with a
// drop point (fractions of the page), first among the items of the shown page, centred on the point. None
// without a container.
CCreateItemCommand *addBlockCommand(int kind, CBase *currentBase, CBlock *currentBlock, CPage *currentPage,
                                    CPage *shownPage, const std::optional<QPointF> &dropPoint);
// What a block added at the path needs once it is in the project: the file its kind asks for
// (fileQueryForNewBlock, through the processor), the default table of a chart block (written to the
// temporary folder and cached for it), the shape of a control block (shapeNewControl).
void prepareNewBlock(CEditorDataProcessor *processor, const CProject *project, const QString &path, int kind,
                     const QString &subType, bool portrait);

// The master page is titled "Navigation" (set directly, outside undo); nothing without a master page.
void titleMasterPage(CMagazine *magazine);
