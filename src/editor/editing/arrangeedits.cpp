// The arrangement edits' decisions and commands.
#include "arrangeedits.h"

#include "ceditorcontentmodel.h"
#include "cmoveitemcommand.h"
#include "cpagearrangement.h"
#include "cpagelayout.h"
#include "ieditor.h"
#include "pageedits.h"
#include "ctransformblockcommand.h"
#include "tree/cblock.h"
#include "tree/cpage.h"
#include "tree/cproject.h"

#include <QCoreApplication>
#include <QSet>

namespace {
// Walks the children in order and does not descend into a selected one, so a selected block inside
// a selected group is not listed a second time and moves with its group. A page is skipped with
// all it holds. Root itself is not tested, only what lies below it.
void collectLayoutItems(CBase *root, const QStringList &selected, QList<CPageItem *> &items)
{
    for (int index = 0; index < root->childCount(); ++index) {
        CBase *child = root->childAt(index);
        if (!child || child->type() == CEnums::Page)
            continue;
        if (selected.contains(child->path())) {
            items.append(static_cast<CPageItem *>(child));
            continue;
        }
        collectLayoutItems(child, selected, items);
    }
}
}

// Unlike layoutItems, this tests the page's items one by one, so an item is not dropped here
// because its group is selected too. The order comes from the page and not from the selection, and
// a path selected twice still gives one item.
QList<CPageItem *> selectedItemsOnPage(CPage *page, const QStringList &selectedPaths)
{
    QList<CPageItem *> items;
    if (!page)
        return items;
    const QSet<QString> selected(selectedPaths.cbegin(), selectedPaths.cend());
    for (CBase *base : page->allItemsVar(CBase::WithoutPages)) {
        if (selected.contains(base->path()))
            items.append(static_cast<CPageItem *>(base));
    }
    return items;
}

QList<CPageItem *> layoutItems(CBase *root, const QStringList &selectedPaths)
{
    QList<CPageItem *> items;
    if (root)
        collectLayoutItems(root, selectedPaths, items);
    return items;
}

// The row is counted while the object still stands in its old place: from row 2, row 3 would be
// the gap right behind it and change nothing, so row 4 is asked for and the object ends at row 3.
int rowOneDown(const CBase *current, const CBlock *currentBlock, const CPage *currentPage)
{
    if (!current || !current->parentItem())
        return -1;
    // A block is measured against the whole page rather than its direct parent, and the page test
    // applies only when there is no current block.
    if (currentBlock) {
        const CPage *page = currentBlock->page();
        if (page && currentBlock->blockIndexInPage() + 1 == page->blocksCount())
            return -1;
    } else if (currentPage) {
        const auto *container = dynamic_cast<const CPagesContainer *>(currentPage->parentItem());
        if (container && currentPage->indexInParent() + 1 == container->pageCount())
            return -1;
    }
    return current->indexInParent() + 2;
}

// Rows above the object do not shift when it is taken out, so one less is enough here: row 3 gives
// 2, and row 0 gives -1.
int rowOneUp(const CBase *current)
{
    if (!current || current->indexInParent() <= 0 || !current->parentItem())
        return -1;
    return current->indexInParent() - 1;
}

CUndoCommand *moveItemCommand(const CProject *project, const QString &path, const QString &newParent, int row)
{
    const QString master = QStringLiteral("0");
    if (path == master)
        return nullptr;
    // The object is looked up only for the master page rule. For another destination, a path that
    // names nothing still yields a command.
    const CBase *moved = project->baseByPath(path);
    if (newParent == master && (!moved || moved->type() == CEnums::Page))
        return nullptr;
    auto *command = new CMoveItemCommand(path, nullptr);
    command->setDestination(newParent, row);
    return command;
}

CUndoCommand *convertBlocksCommand(const QStringList &blockPaths, int kind)
{
    if (blockPaths.isEmpty())
        return nullptr;
    auto *command = new CTransformBlockCommand(blockPaths);
    // Without this call the command keeps its own choice of target for each block.
    if (kind != CBlock::Invalid)
        command->setTargetKind(kind);
    // Translated in the context of the command's class, so the text is found among that class's
    // translations.
    command->setText(QCoreApplication::translate("CTransformBlockCommand", "Convert"));
    return command;
}

// One refused object refuses the whole move: a block and a page sent together onto a page both
// stay where they are.
bool moveRefused(const CProject *project, const QStringList &paths, const QString &newParent, int firstRow)
{
    if (paths.contains(QStringLiteral("0")))
        return true;
    // The project root has the empty path. An object at row 1 of the root therefore cannot step
    // up, as that asks for row 0.
    if (newParent.isEmpty() && firstRow == 0)
        return true;
    const CBase *parent = project->baseByPath(newParent);
    if (!parent)
        return true;
    // Only a page as destination restricts what may go into it, so for any other parent the moved
    // objects need no lookup.
    if (parent->type() != CEnums::Page)
        return false;
    // Paths that name no object are passed over here and do not cause a refusal.
    for (const QString &path : paths) {
        const CBase *moved = project->baseByPath(path);
        if (moved && moved->type() == CEnums::Page)
            return true;
    }
    return false;
}

CUndoCommand *moveItemsCommand(const CProject *project, const QStringList &paths, const QString &newParent,
                               int firstRow)
{
    if (moveRefused(project, paths, newParent, firstRow))
        return nullptr;
    return CMoveItemCommand::moveBases(paths, newParent, firstRow, nullptr);
}

// A row of 0 or more guarantees that current and its parent exist, which makes the dereference
// valid. The row comes from the current object alone, although all the given paths are moved
// there.
CUndoCommand *stepDownCommand(const CProject *project, const QStringList &paths, const CBase *current,
                              const CBlock *currentBlock, const CPage *currentPage)
{
    const int row = rowOneDown(current, currentBlock, currentPage);
    return row >= 0 ? moveItemsCommand(project, paths, current->parentItem()->path(), row) : nullptr;
}

// Relies on the same guarantee as stepDownCommand: rowOneUp gives -1 when current or its parent is
// null.
CUndoCommand *stepUpCommand(const CProject *project, const QStringList &paths, const CBase *current)
{
    const int row = rowOneUp(current);
    return row >= 0 ? moveItemsCommand(project, paths, current->parentItem()->path(), row) : nullptr;
}

namespace {
enum class AlignOperation { Align, Resize, Fit };

// The operation decides which of the last two fields is read: alignment for Align, orientation for
// Resize and Fit.
struct AlignEntry
{
    const char *name;
    int key;
    AlignOperation operation;
    Qt::Alignment alignment;
    Qt::Orientation orientation;
};

// The alignment and size actions by object name, with the key code of their shortcut (0: none).
const AlignEntry alignEntries[] = {
    {"actionLeft", Qt::Key_L, AlignOperation::Align, Qt::AlignLeft, Qt::Horizontal},
    {"actionRight", Qt::Key_R, AlignOperation::Align, Qt::AlignRight, Qt::Horizontal},
    {"actionHCenter", Qt::Key_H, AlignOperation::Align, Qt::AlignHCenter, Qt::Horizontal},
    {"actionVCenter", Qt::Key_V, AlignOperation::Align, Qt::AlignVCenter, Qt::Vertical},
    {"actionTop", Qt::Key_T, AlignOperation::Align, Qt::AlignTop, Qt::Vertical},
    {"actionBottom", Qt::Key_B, AlignOperation::Align, Qt::AlignBottom, Qt::Vertical},
    {"actionResize_to_height", Qt::Key_E, AlignOperation::Resize, {}, Qt::Vertical},
    {"actionResize_to_width", Qt::Key_W, AlignOperation::Resize, {}, Qt::Horizontal},
    {"actionFit_to_page_width", 0, AlignOperation::Fit, {}, Qt::Horizontal},
    {"actionFit_to_page_height", 0, AlignOperation::Fit, {}, Qt::Vertical},
};

// The name is searched through the whole table before any key is tried. With "actionTop" and
// Qt::Key_L the result is actionTop; a single pass testing both would stop at actionLeft. The
// pointer leads into the constant table and stays valid.
const AlignEntry *alignEntry(const QString &name, int key)
{
    for (const AlignEntry &entry : alignEntries) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    for (const AlignEntry &entry : alignEntries) {
        // The fit entries carry key 0, so without the test for 0 a call with no key would find
        // actionFit_to_page_width.
        if (key != 0 && entry.key == key)
            return &entry;
    }
    return nullptr;
}

struct ArrangeEntry
{
    const char *name;
    ArrangeChoice choice;
};

// The values fill ArrangeChoice by position: layout, resize, count, distribute. Layout entries
// leave count at 1 and distribute at 0, so reordering the struct's fields would silently change
// this table.
const ArrangeEntry arrangeEntries[] = {
    {"actionPageLayoutRandom", {CEnums::LayoutRandom, false}},
    {"actionRandom_resize", {CEnums::LayoutRandom, true}},
    {"actionPageLayoutSymmetric", {CEnums::LayoutSymmetric, false}},
    {"actionSymmetric_resize", {CEnums::LayoutSymmetric, true}},
    {"actionPageLayoutTable1ToX", {CEnums::LayoutTableCountToX, false}},
    {"actionVertically_resize", {CEnums::LayoutTableCountToX, true}},
    {"actionPageLayoutTableXTo1", {CEnums::LayoutTableXToCount, false}},
    {"actionHorizontally_resize", {CEnums::LayoutTableXToCount, true}},
    {"actionDistribute_horizontally", {-1, false, 1, Qt::Horizontal}},
    {"actionDistribute_vertically", {-1, false, 1, Qt::Vertical}},
};
}

// True means that an action was found, not that an item changed. The repeat flag reaches align and
// makeSameSize, but not fit.
bool alignByAction(IEditor *host, const QList<CPageItem *> &items, const QString &actionName, int key,
                   bool repeat)
{
    const AlignEntry *entry = alignEntry(actionName, key);
    if (!entry)
        return false;
    switch (entry->operation) {
    case AlignOperation::Align:
        CPageArrangement::align(items, entry->alignment, repeat, host);
        break;
    case AlignOperation::Resize:
        // Equal sizes need at least two items; with fewer, the page serves as the measure.
        if (items.size() > 1)
            CPageArrangement::makeSameSize(items, entry->orientation, repeat, host);
        else
            CPageArrangement::fit(items, entry->orientation, host);
        break;
    case AlignOperation::Fit:
        CPageArrangement::fit(items, entry->orientation, host);
        break;
    }
    return true;
}

ArrangeChoice arrangeChoice(const QString &actionName)
{
    for (const ArrangeEntry &entry : arrangeEntries) {
        if (actionName == QLatin1String(entry.name))
            return entry.choice;
    }
    return {};
}

ArrangeChoice arrangeToCountChoice(const QString &actionName)
{
    // "action" has six letters, so position 6 holds the V or H. "actionVBy3" gives
    // LayoutTableCountToX with count 3. Any letter but V counts as horizontal, and a name that
    // does not end in a digit gives count 0.
    const bool vertical = actionName.mid(6, 1) == QLatin1String("V");
    return {vertical ? CEnums::LayoutTableCountToX : CEnums::LayoutTableXToCount, true,
            actionName.right(1).toInt()};
}

void applySelectionLayout(IEditor *host, const QStringList &paths, CPage *shownPage, int layout, bool resize,
                          int count)
{
    // A single path is looked up in the whole model, so it need not lie on the shown page. The
    // return stands outside the test, so one selected plain block does not fall through to the
    // page layout below.
    if (paths.size() == 1) {
        CBase *base = host->model()->baseByPath(paths.first());
        if (holdsItems(base))
            CPageLayout::applyContainerLayout(host, dynamic_cast<CItemsContainer *>(base), layout, resize,
                                              count);
        return;
    }
    if (shownPage)
        CPageLayout::applyPageLayout(host, layoutItems(shownPage, paths), layout, resize, count);
}
