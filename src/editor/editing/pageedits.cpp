/*
 * Decides where blocks and groups go and what may be deleted, then builds the matching undo
 * commands without pushing them. Objects are named by paths of row numbers, which are compared
 * part by part and turned into page items in one place, so that a bad path ends as an empty list
 * and then as no command. Adding a block takes two steps: addBlockCommand makes the command, and
 * once the block is in the project, prepareNewBlock fetches its file or table and shapes it.
 * Shaping and titling change the objects directly, not through a command.
 */
#include "pageedits.h"

#include "caddremoveitemcommand.h"
#include "ccreateitemcommand.h"
#include "cdatabaseconverter.h"
#include "utilities/cappaths.h"

#include "tree/cblock.h"
#include "kinds/controls/ccontrolsdelegate.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"

#include <QSet>

#include <algorithm>

namespace {
// One row per control sub-type: the word that replaces "Form" in the default title, the control type
// (none for the button, which a new control already is) and the factors of the default size.
struct ControlShape
{
    const char *subType;
    int controlType;
    double widthFactor;
    double heightFactor;
};

// shapeNewControl tests for this value before it casts the number to a control type, so it must
// differ from the real types.
constexpr int keepControlType = -1;

constexpr ControlShape controlShapes[] = {
    {"Button", keepControlType, 1, 1},
    {"Slider", CEnums::Slider, 1, 0.25},
    {"TextArea", CEnums::TextArea, 2, 1},
    {"TextField", CEnums::TextField, 2, 1},
    {"Tumbler", CEnums::Tumbler, 2, 2},
    {"ImageButton", CEnums::ImageButton, 1, 1},
    {"Switch", CEnums::Switch, 1, 1},
    {"Dial", CEnums::Dial, 1, 3},
    {"ListView", CEnums::ListView, 2, 2},
    {"MessageBox", CEnums::MsgBox, 1, 1},
};

// Compares the whole name, case included. The result points into the static table, so it stays
// valid and nobody frees it.
const ControlShape *controlShape(const QString &subType)
{
    for (const ControlShape &shape : controlShapes) {
        if (subType == QLatin1String(shape.subType))
            return &shape;
    }
    return nullptr;
}

// The parts refer to the given string and do not copy it, so the string must outlive them
// unchanged; a temporary would leave them dangling. An empty path gives no parts.
QVector<QStringRef> pathParts(const QString &path)
{
    return path.splitRef(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Whether the parts of ancestor are a proper prefix of those of path.
bool liesBelow(const QVector<QStringRef> &path, const QVector<QStringRef> &ancestor)
{
    // Refusing equal lengths keeps a path from lying below itself, and it also keeps std::equal
    // from reading past the end of the shorter path.
    if (ancestor.size() >= path.size())
        return false;
    return std::equal(ancestor.cbegin(), ancestor.cend(), path.cbegin());
}
}

bool holdsItems(const CBase *base)
{
    return base && (base->type() == CEnums::Page || base->type() == CEnums::BlockGroup);
}

QString childPath(const QString &parentPath, int row)
{
    return parentPath.isEmpty() ? QString::number(row) : parentPath + QLatin1Char(' ') + QString::number(row);
}

// The first item of a container lies on top of the others: a new block goes first, so it is drawn above
// every item already there.
BlockPlace newBlockPlace(CBase *currentBase, CBlock *currentBlock, CPage *currentPage, CPage *shownPage)
{
    if (holdsItems(currentBase))
        return {currentBase, 0};
    // The current base is no container here, so the new block becomes a sibling of the current
    // block.
    if (currentBlock && currentBlock->parentContainer())
        return {currentBlock->parentContainer()->base(), 0};
    CPage *page = currentPage ? currentPage : shownPage;
    if (page)
        return {page, 0};
    return {};
}

void centreOn(CPageItem *item, const QPointF &point)
{
    // An item of 0.4 by 0.1 centred on (0.5, 0.5) moves to (0.3, 0.45). Null is let through
    // because addBlockCommand passes the result of a cast.
    if (item)
        item->move(point.x() - item->width() / 2, point.y() - item->height() / 2);
}

CEditorDataProcessor::QueriedFileType fileQueryForNewBlock(int kind)
{
    switch (kind) {
    case CBlock::Gallery: return CEditorDataProcessor::QueriedMapModelAddOrSetImage;
    case CBlock::Audio: return CEditorDataProcessor::QueriedDelegateAudioFile;
    case CBlock::Video: return CEditorDataProcessor::QueriedDelegateVideoFile;
    case CBlock::Animation: return CEditorDataProcessor::QueriedDelegateAnimationFile;
    // This needs the kind that was asked for, not the one that was made: addBlockCommand turns a
    // PDF block into a gallery, and the gallery's kind would ask for an image instead.
    case CBlock::Pdf: return CEditorDataProcessor::QueriedDelegatePdfFile;
    case CBlock::Diorama: return CEditorDataProcessor::QueriedDelegateDioramaBackground;
    case CBlock::PdfViewer: return CEditorDataProcessor::QueriedDelegatePdfViewerFile;
    default: return CEditorDataProcessor::QueriedNone;
    }
}

void shapeNewControl(CBlock *block, const QString &subType, bool portrait)
{
    // Sizes are fractions of the container. A portrait slider gets 0.4 by 0.1 * 0.25 = 0.025 and
    // lands at (0.3, 0.4875). The largest factors in the table still fit: 2 * 0.4 = 0.8 wide and 3
    // * 0.17 = 0.51 high. Check this again when a factor changes.
    double width = portrait ? 0.4 : 0.22;
    double height = portrait ? 0.1 : 0.17;
    if (const ControlShape *shape = controlShape(subType)) {
        // A title without "Form" comes back unchanged, so a title that was already replaced is not
        // altered again.
        block->setTitle(block->title().replace(QLatin1String("Form"), QLatin1String(shape->subType)));
        auto *controls = qobject_cast<CControlsDelegate *>(block->delegate());
        // Without a controls delegate the type is left alone, but the title and the size still
        // follow the sub-type.
        if (controls && shape->controlType != keepControlType)
            controls->setControlType(CEnums::ControlType(shape->controlType));
        width *= shape->widthFactor;
        height *= shape->heightFactor;
    }
    block->setGeometry((1 - width) * 0.5, (1 - height) * 0.5, width, height);
}

CBase *groupTargetContainer(const QList<CPageItem *> &items)
{
    CBase *target = nullptr;
    for (const CPageItem *item : items) {
        CBase *container = item->parentItem();
        // The comparison is strict, so among equally deep containers the earliest stays: depths 2,
        // 1, 1 give the second item's container. A null container does not replace one already
        // found.
        if (!target || (container && container->depth() < target->depth()))
            target = container;
    }
    return target;
}

QList<CPageItem *> pageItemsAt(const CProject *project, const QStringList &paths)
{
    QList<CPageItem *> items;
    for (const QString &path : paths) {
        auto *item = qobject_cast<CPageItem *>(project->baseByPath(path));
        // The cast gives null both for a missing object and for one that is no page item. Dropping
        // the whole list then lets callers test for emptiness alone, and no edit runs on part of a
        // selection.
        if (!item)
            return {};
        items.append(item);
    }
    return items;
}

bool pageItemsShareParent(const CProject *project, const QStringList &paths)
{
    const QList<CPageItem *> items = pageItemsAt(project, paths);
    // std::all_of is true for an empty range, so without this test a bad path would count as a
    // shared parent.
    if (items.isEmpty())
        return false;
    const CBase *parent = items.first()->parentItem();
    return std::all_of(items.cbegin(), items.cend(),
                       [parent](const CPageItem *item) { return item->parentItem() == parent; });
}

bool pageItemsOnOnePage(const CProject *project, const QStringList &paths)
{
    const QList<CPageItem *> items = pageItemsAt(project, paths);
    if (items.isEmpty())
        return false;
    const CPage *page = items.first()->page();
    return std::all_of(items.cbegin(), items.cend(),
                       [page](const CPageItem *item) { return item->page() == page; });
}

bool deletionAllowed(const CMagazine *magazine, const QStringList &selectedPaths, const CBase *currentBase,
                     const QString &masterPagePath)
{
    if (!magazine)
        return false;
    QSet<QString> topLevelPages;
    for (const QString &path : selectedPaths) {
        const QVector<QStringRef> parts = pathParts(path);
        // No parts means the project root. Comparing parts instead of strings makes extra spaces
        // irrelevant.
        if (parts.isEmpty() || parts == pathParts(masterPagePath))
            return false;
        // A path of one part is a top-level page. The set counts a page once even if the selection
        // names it twice.
        if (parts.size() == 1)
            topLevelPages.insert(parts.first().toString());
    }
    const int pages = magazine->pageCount();
    const bool currentIsTopLevelPage = currentBase && currentBase->type() == CEnums::Page
        && currentBase->parentItem() == magazine;
    if (currentIsTopLevelPage && pages < 3)
        return false;
    // Of 4 pages, deleting "1", "2" and "2 0" removes two and leaves two, which is allowed;
    // deleting "1", "2" and "3" would leave one and is refused. Deeper paths do not lower the page
    // count.
    return topLevelPages.isEmpty() || pages - topLevelPages.size() >= 2;
}

QStringList pathsWithoutDescendants(const QStringList &paths)
{
    // Split once up front, since each path is compared with the others below. The parts refer to
    // the strings in paths, which must stay unchanged meanwhile.
    QVector<QVector<QStringRef>> split;
    split.reserve(paths.size());
    for (const QString &path : paths)
        split.append(pathParts(path));
    QStringList kept;
    for (int i = 0; i < paths.size(); ++i) {
        const QVector<QStringRef> &parts = split.at(i);
        const auto isAncestor = [&parts](const QVector<QStringRef> &other) {
            return liesBelow(parts, other);
        };
        // From "1", "1 2", "10" and "2 0" this drops just "1 2". The scan includes the path
        // itself, which does no harm as liesBelow wants a shorter ancestor. For the same reason
        // duplicates both stay.
        const bool below = std::any_of(split.cbegin(), split.cend(), isAncestor);
        if (!below)
            kept.append(paths.at(i));
    }
    return kept;
}

CPage *firstNestedPage(const CMagazine *magazine)
{
    if (!magazine)
        return nullptr;
    for (int index = 0; index < magazine->pageCount(); ++index) {
        for (CBase *object : magazine->pageAt(index)->allItemsVar(CBase::WithPages)) {
            // The type test justifies the unchecked cast: whatever reports the type Page must be a
            // CPage.
            if (object->type() == CEnums::Page)
                return static_cast<CPage *>(object);
        }
    }
    return nullptr;
}

CUndoCommand *addGroupCommand(CBase *currentBase, CBlock *currentBlock)
{
    if (!currentBase)
        return nullptr;
    CBase *container = holdsItems(currentBase) ? currentBase : nullptr;
    if (!container && currentBlock)
        container = currentBlock->parentItem();
    // A new block goes in at index 0, on top, but an empty group goes to the end, below the items
    // already there.
    return container ? CCreateItemCommand::addBlockGroup(container, -1, nullptr) : nullptr;
}

CUndoCommand *groupSelectionCommand(const CProject *project, const QStringList &paths)
{
    // A bad path empties the list, which gives a null target, so the last line refuses it without
    // a test of its own.
    const QList<CPageItem *> items = pageItemsAt(project, paths);
    CBase *target = groupTargetContainer(items);
    return target ? CCreateItemCommand::addGroupFromBlocks(target, items, nullptr) : nullptr;
}

CUndoCommand *deleteCommand(const CProject *project, const QStringList &paths)
{
    if (paths.isEmpty() || !project)
        return nullptr;
    // All paths are checked before the command is made, including those that are dropped as
    // descendants afterwards.
    for (const QString &path : paths) {
        if (!project->baseByPath(path))
            return nullptr;
    }
    // The factory's commands are editor commands; it hands them out as Qt's base class.
    return static_cast<CUndoCommand *>(
        CAddRemoveItemCommand::removeBases(pathsWithoutDescendants(paths), nullptr));
}

CCreateItemCommand *addBlockCommand(int kind, CBase *currentBase, CBlock *currentBlock, CPage *currentPage,
                                    CPage *shownPage, const std::optional<QPointF> &dropPoint)
{
    // A drop ignores the current objects, as the point is measured on the shown page. With no
    // shown page the container is null and nothing is added.
    const BlockPlace place = dropPoint ? BlockPlace{shownPage, 0}
                                       : newBlockPlace(currentBase, currentBlock, currentPage, shownPage);
    if (!place.container)
        return nullptr;
    // The caller must keep the original kind for prepareNewBlock, which picks the PDF file query
    // by it.
    const int madeKind = kind == CBlock::Pdf ? CBlock::Gallery : kind;
    auto *command = CCreateItemCommand::addBlock(place.container, place.index, madeKind, nullptr);
    // Moves the command's template before the command is returned, so the position comes with the
    // addition and needs no undo step of its own.
    if (command && dropPoint)
        centreOn(qobject_cast<CPageItem *>(command->itemTemplate()), *dropPoint);
    return command;
}

void prepareNewBlock(CEditorDataProcessor *processor, const CProject *project, const QString &path, int kind,
                     const QString &subType, bool portrait)
{
    const CEditorDataProcessor::QueriedFileType query = fileQueryForNewBlock(kind);
    if (query != CEditorDataProcessor::QueriedNone)
        processor->browseForFile(query, {path});
    if (kind == CBlock::Charts) {
        // The database is set up and filled before its file is handed to the processor, so the
        // cache does not take an unfilled table.
        CDatabaseConverter converter;
        converter.chartsDatabase();
        converter.fillDatabase();
        processor->cacheFiles(CEditorDataProcessor::QueriedDelegateTableSqliteFile, {path},
                              {CAppPaths::tempPath() + converter.database()});
    }
    // The lookup works by path, so the add command must have run before this; if no block is
    // found, shaping is skipped.
    CBlock *block = project->blockByPath(path);
    if (kind == CBlock::Controls && block)
        shapeNewControl(block, subType, portrait);
}

void titleMasterPage(CMagazine *magazine)
{
    CPage *master = magazine->pageAt(0);
    const QString navigation = QStringLiteral("Navigation");
    // Setting the title only when it differs avoids a needless change on a project that already
    // has it.
    if (master && master->title() != navigation)
        master->setTitle(navigation);
}
