/*
 * The factories check their arguments, build a template outside the document and note where it
 * belongs; nothing is inserted until redo runs. Redo and undo branch on the command id and look up
 * the parent, page or group again by path or id on every run, so no pointer into the document is
 * kept between runs. Blocks, pages and empty groups are inserted at a fixed index and removed
 * again by the path computed for it. A group around existing items has no such path: redo inserts
 * it, notes where the items are, moves them in and rescales them, and undo does the reverse in the
 * opposite order.
 */
#include "ccreateitemcommand.h"

#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "blockdata/cblockprocessor.h"
#include "blockdata/cchartmodel.h"
#include "ceditorcontentmodel.h"
#include "pageedits.h"
#include "tree/cpage.h"
#include "tree/cpagescontainer.h"
#include "tree/cproject.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCreateItem, "editor.commands.createItem", QtWarningMsg)

namespace {
const char *const createContext = "CCreateItemCommand";

// Number for a default title; 1 when there is no main content model to ask.
int currentId(CBase *base)
{
    CEditorContentModel *model = CEditorContentModel::mainInstance();
    return model ? model->currentId(base) : 1;
}


// Whether an ancestor of the item below stop is one of the bases.
bool hasAncestorAmong(const CBase *item, const CBase *stop, const QList<const CBase *> &bases)
{
    // The walk excludes both the item and stop, so a parent that is itself in the list does not
    // count. For an item outside stop it runs up to the root.
    for (const CBase *above = item->parentItem(); above && above != stop; above = above->parentItem()) {
        if (bases.contains(above))
            return true;
    }
    return false;
}
}

CCreateItemCommand::CCreateItemCommand(CommandId id, QUndoCommand *parent) : CUpdatePageLayoutCommand(parent)
{
    setId(id);
}

CCreateItemCommand::~CCreateItemCommand() = default;

void CCreateItemCommand::setDefaultTitle(CBlock *block)
{
    QString kind = block->typeStrHuman();
    // The check keeps at(0) off an empty string. A kind "text" with number 4 gives the title "Text
    // 4".
    if (!kind.isEmpty())
        kind[0] = kind.at(0).toUpper();
    block->setTitle(kind + QLatin1Char(' ') + QString::number(currentId(block)));
    // A chart block gets its default data along with its title. Processor and chart model may both
    // be absent, and then only the title is set.
    if (block->delegateType() == CBlock::Charts) {
        if (CChartModel *chart = block->processor() ? block->processor()->chartModel() : nullptr)
            chart->loadDefaultData();
    }
}

void CCreateItemCommand::setDefaultTitle(CBlockGroup *group)
{
    //: Default title of a new group
    group->setTitle(QCoreApplication::translate(createContext, "Group ") + QString::number(currentId(group)));
}

void CCreateItemCommand::setDefaultTitle(CPage *page)
{
    //: Default title of a new page
    page->setTitle(QCoreApplication::translate(createContext, "Page ") + QString::number(currentId(page)));
}

int CCreateItemCommand::childIndex(CBase *parent, int index)
{
    // A negative index becomes the child count, which appends.
    if (index < 0)
        return parent->childCount();
    // A page's sub-pages come before its items among its children, so an item index has to skip
    // them: on a page with 2 sub-pages, item index 1 is child index 3.
    if (auto *page = qobject_cast<CPage *>(parent))
        return index + page->pageCount();
    return index;
}

// The caller owns the returned command unless parentCommand is given, which then owns it as its
// child. The type is cast to the widget kind unchecked, so the caller must pass a valid one.
CCreateItemCommand *CCreateItemCommand::addBlock(CBase *parent, int index, int type,
                                                 QUndoCommand *parentCommand)
{
    qCDebug(lcCreateItem).nospace() << "addBlock(parent = " << parent << ", index = " << index
                                    << ", type = " << type << ", parent = " << parentCommand << ")";
    if (!holdsItems(parent))
        return nullptr;
    auto *command = new CCreateItemCommand(CommandId::AddBlock, parentCommand);
    command->m_parentPath = parent->path();
    auto block = std::make_unique<CBlock>(CBlock::DelegateEnum(type), nullptr);
    // Starts at 0.25 and ends at 0.25 + 0.5 = 0.75 on both axes, which centres the block in a
    // parent of unit size.
    block->setGeometry(CItemGeometry(0.25, 0.25, 0.5, 0.5));
    setDefaultTitle(block.get());
    command->setText(QCoreApplication::translate(createContext, "Add %1").arg(block->typeStrHuman()));
    command->m_item = std::move(block);
    command->m_index = childIndex(parent, index);
    // Undo removes whatever stands at this path, so it must be built from the same index that redo
    // inserts at.
    command->m_itemPath = childPath(command->m_parentPath, command->m_index);
    return command;
}

// The item ids stay empty here. That makes redo stop after the insertion, and the item path set
// below makes undo a plain row removal.
CCreateItemCommand *CCreateItemCommand::addBlockGroup(CBase *parent, int index, QUndoCommand *parentCommand)
{
    qCDebug(lcCreateItem).nospace() << "addBlockGroup(parent = " << parent << ", index = " << index
                                    << ", parent = " << parentCommand << ")";
    if (!holdsItems(parent))
        return nullptr;
    auto *command = new CCreateItemCommand(CommandId::AddGroup, parentCommand);
    command->m_parentPath = parent->path();
    auto group = std::make_unique<CBlockGroup>(nullptr);
    setDefaultTitle(group.get());
    command->m_item = std::move(group);
    command->setText(QCoreApplication::translate(createContext, "Add group"));
    command->m_index = childIndex(parent, index);
    command->m_itemPath = childPath(command->m_parentPath, command->m_index);
    return command;
}

// The items must not be null. The item path stays empty on purpose: undo takes that as the sign
// that items have to be moved out before the group is removed.
CCreateItemCommand *CCreateItemCommand::addGroupFromBlocks(CBase *parent, const QList<CPageItem *> &items,
                                                           QUndoCommand *parentCommand)
{
    if (items.isEmpty() || !parent)
        return nullptr;
    const QList<const CBase *> listed(items.cbegin(), items.cend());
    QList<uint> ids;
    QRectF box;
    int position = -1;
    for (CPageItem *item : items) {
        // An item below another listed one travels inside it; moving it separately would tear it
        // out of its own group, and its rectangle must not count for the box.
        if (hasAncestorAmong(item, parent, listed))
            continue;
        ids.append(item->id());
        // The group takes the highest row among the direct children of parent: items in rows 1, 3
        // and 4 give 4. Items from deeper levels have rows of another parent and do not count.
        if (item->parentItem() == parent)
            position = qMax(position, item->indexInParent());
        const QRectF rect = item->geometry().boundingRect();
        // The first kept item sets the box and later ones widen it: x from 0.1 to 0.3 and from 0.5
        // to 0.9 give x 0.1 and width 0.8.
        box = ids.size() == 1 ? rect : box.united(rect);
    }
    auto *command = new CCreateItemCommand(CommandId::AddGroup, parentCommand);
    command->m_parentPath = parent->path();
    auto group = std::make_unique<CBlockGroup>(nullptr);
    setDefaultTitle(group.get());
    group->setGeometry(CItemGeometry(box.x(), box.y(), box.width(), box.height()));
    command->m_item = std::move(group);
    command->setText(QCoreApplication::translate(createContext, "Create group"));
    command->m_itemIds = ids;
    // With no direct child of parent among the items the group goes to the end.
    command->m_index = position < 0 ? parent->childCount() : position;
    return command;
}

CCreateItemCommand *CCreateItemCommand::addPage(const QString &parentPath, QUndoCommand *parentCommand)
{
    qCDebug(lcCreateItem).nospace() << "addPage(parentPath = " << parentPath << ", parent = " << parentCommand
                                    << ")";
    CProject *project = CProject::instance();
    CPagesContainer *container = project ? project->containerByPath(parentPath) : nullptr;
    if (!container)
        return nullptr;
    auto *command = new CCreateItemCommand(CommandId::AddPage, parentCommand);
    command->m_parentPath = parentPath;
    command->m_page = std::make_unique<CPage>(nullptr);
    // Counts pages rather than children, so the new page lands right after the existing pages:
    // with 3 pages it gets index 3.
    command->m_index = container->pageCount();
    command->m_itemPath = childPath(parentPath, command->m_index);
    command->setText(QCoreApplication::translate(createContext, "Add page"));
    setDefaultTitle(command->m_page.get());
    return command;
}

CCreateItemCommand *CCreateItemCommand::addPage(CBase *base, QUndoCommand *parentCommand)
{
    qCDebug(lcCreateItem).nospace() << "addPage(base = " << base << ", parent = " << parentCommand << ")";
    if (!base)
        return nullptr;
    auto *item = qobject_cast<CPageItem *>(base);
    // An item that is on no page yields null here, and so no command.
    const CBase *container = item ? item->page() : base;
    return container ? addPage(container->path(), parentCommand) : nullptr;
}

CCreateItemCommand *CCreateItemCommand::replacePage(CPage *pageToBeReplaced, CPage *sourcePage,
                                                    QUndoCommand *parentCommand)
{
    qCDebug(lcCreateItem).nospace() << "replacePage(pageToBeReplaced = " << pageToBeReplaced
                                    << ", sourcePage = " << sourcePage << ", parent = " << parentCommand
                                    << ")";
    if (!pageToBeReplaced || !sourcePage)
        return nullptr;
    auto *command = new CCreateItemCommand(CommandId::ReplacePage, parentCommand);
    command->m_itemPath = pageToBeReplaced->path();
    // Both pages are cloned now, the old one for undo and the source for redo, so later edits of
    // either page do not leak into the command.
    command->m_page.reset(static_cast<CPage *>(pageToBeReplaced->clone()));
    command->m_sourcePage.reset(static_cast<CPage *>(sourcePage->clone()));
    command->setText(QCoreApplication::translate(createContext, "Replace page"));
    return command;
}

// Each creation adds an object of its own, so each stays a separate undo step.
bool CCreateItemCommand::mergeWith(const QUndoCommand *)
{
    return false;
}

// The inserted copy carries the template's id, so the template can answer for it. A page
// replacement has no item template and reports nothing.
QList<uint> CCreateItemCommand::changedBaseIds() const
{
    if (id() == int(CommandId::AddPage))
        return {m_page->id()};
    if (m_item)
        return {m_item->id()};
    return {};
}

CBase *CCreateItemCommand::insertCopy(const CBase *templ) const
{
    CEditorContentModel *model = CEditorContentModel::mainInstance();
    CBase *parent = model ? model->baseByPath(m_parentPath) : nullptr;
    if (!parent) {
        qCWarning(lcCreateItem) << "No parent to insert into at" << m_parentPath;
        return nullptr;
    }
    // The copy belongs to this function until the model accepts it. A refused copy is deleted on
    // return, while an accepted one is part of the tree and must be released, or it would be
    // deleted twice.
    std::unique_ptr<CBase> copy(templ->clone());
    if (!model->insertItem(model->indexOf(parent), copy.get(), m_index)) {
        qCWarning(lcCreateItem) << "The parent at" << m_parentPath << "refused the new object at" << m_index;
        return nullptr;
    }
    return copy.release();
}

// The path has to describe the document as it is at the moment of the call; with no object there,
// a warning is logged and nothing changes.
void CCreateItemCommand::removeRowAt(const QString &path) const
{
    CEditorContentModel *model = CEditorContentModel::mainInstance();
    const QModelIndex index = model ? model->indexByPath(path) : QModelIndex();
    if (!index.isValid()) {
        qCWarning(lcCreateItem) << "No row to remove at" << path;
        return;
    }
    model->removeRow(index.row(), index.parent());
}

// Takes a child from x 0.3, width 0.1 in a box at x 0.2, width 0.4 to x (0.3 - 0.2) / 0.4 = 0.25,
// width 0.1 / 0.4 = 0.25; the way back gives 0.2 + 0.25 * 0.4 = 0.3 and 0.25 * 0.4 = 0.1. Both
// ways use the group's current box, so it must be the same for the round trip to work out.
void CCreateItemCommand::toGroupBox(CBase *group, bool relative)
{
    auto *box = qobject_cast<CBlockGroup *>(group);
    if (!box)
        return;
    // An axis on which the box has no extent stays as it is: dividing by it would write infinite geometry.
    const bool scaleX = !qFuzzyIsNull(box->width());
    const bool scaleY = !qFuzzyIsNull(box->height());
    for (int row = 0; row < box->childCount(); ++row) {
        auto *item = qobject_cast<CPageItem *>(box->childAt(row));
        if (!item)
            continue;
        // All four values are read before the first setter runs, so no result depends on a value
        // already converted.
        const double x = item->x(), y = item->y(), width = item->width(), height = item->height();
        if (scaleX)
            item->setX(relative ? (x - box->x()) / box->width() : box->x() + x * box->width());
        if (scaleY)
            item->setY(relative ? (y - box->y()) / box->height() : box->y() + y * box->height());
        if (scaleX)
            item->setWidth(relative ? width / box->width() : width * box->width());
        if (scaleY)
            item->setHeight(relative ? height / box->height() : height * box->height());
    }
}

void CCreateItemCommand::redoImplementation()
{
    qCDebug(lcCreateItem) << "redoImplementation()" << id();
    CProject *project = CProject::instance();
    CEditorContentModel *model = CEditorContentModel::mainInstance();
    switch (CommandId(id())) {
    case CommandId::AddPage:
        insertCopy(m_page.get());
        break;
    case CommandId::ReplacePage:
        if (CPage *page = project && model ? project->pageByPath(m_itemPath) : nullptr)
            model->replacePage(page, m_sourcePage.get());
        break;
    case CommandId::AddBlock:
        insertCopy(m_item.get());
        break;
    case CommandId::AddGroup: {
        CBase *group = insertCopy(m_item.get());
        // An empty group is finished once it is inserted.
        if (!group || m_itemIds.isEmpty())
            break;
        // Recorded on the first redo only, and after the group went in: with the group at row 4,
        // the item that was there is noted at row 5. Undo relies on this, since it moves the items
        // back while the group is still present.
        if (m_itemPaths.isEmpty()) {
            for (uint itemId : qAsConst(m_itemIds)) {
                if (const CBase *item = project->baseById(itemId))
                    m_itemPaths.append(item->path());
            }
        }
        model->moveBases(m_itemIds, group->path(), 0);
        // Has to follow the move, because it converts the children the group has at that point.
        toGroupBox(group, true);
        break;
    }
    default:
        break;
    }
}

void CCreateItemCommand::undoImplementation()
{
    qCDebug(lcCreateItem) << "undoImplementation()" << id();
    CProject *project = CProject::instance();
    CEditorContentModel *model = CEditorContentModel::mainInstance();
    switch (CommandId(id())) {
    case CommandId::ReplacePage:
        if (CPage *page = project && model ? project->pageByPath(m_itemPath) : nullptr)
            model->replacePage(page, m_page.get());
        break;
    case CommandId::AddPage:
        removeRowAt(m_itemPath);
        break;
    case CommandId::AddBlock:
        if (!m_itemPath.isEmpty())
            removeRowAt(m_itemPath);
        break;
    case CommandId::AddGroup: {
        if (!m_itemPath.isEmpty()) {
            removeRowAt(m_itemPath);
            break;
        }
        // Moving items out of rows 1 and 3 shifts a group inserted at row 4 to row 2, so it is
        // found by its id instead of a stored path.
        CBase *group = project ? project->baseById(m_item->id()) : nullptr;
        if (!group) {
            qCWarning(lcCreateItem) << "No group to undo with id" << m_item->id();
            break;
        }
        // Converted while the items are still children of the group; after the move they could no
        // longer be reached through it.
        toGroupBox(group, false);
        if (!m_itemIds.isEmpty())
            model->moveBasesToPaths(m_itemIds, m_itemPaths);
        // The group goes last, since removing it earlier would take its items along. Its path is
        // read only now, as the returning items have shifted its row again.
        removeRowAt(group->path());
        break;
    }
    default:
        break;
    }
}
