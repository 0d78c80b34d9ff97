// The structural commands without a window, over the editor's content model under the model tester:
// inserting and deleting objects with the selection afterwards, creating blocks, groups and pages, and
// moving objects in the tree.
#include "caddremoveitemcommand.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "blockdata/cblockprocessor.h"
#include "blockdata/cchartmodel.h"
#include "ccreateitemcommand.h"
#include "ceditorcontentmodel.h"
#include "tree/cmagazine.h"
#include "cmoveitemcommand.h"
#include "cintrospection.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptentry.h"
#include "cscriptundocommand.h"
#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUndoStack>
#include <memory>

namespace {
// A project with the master page and page P holding `subPages` sub-pages and `items` text blocks.
struct Tree
{
    // Sub-pages are created before the blocks, and the model is reset once the tree is complete.
    // Tests that later grow the tree directly with createChild() and then push commands reset the
    // model again, so that it knows the new rows before a command changes them.
    Tree(int subPages, int items)
    {
        magazine = project.magazine();
        magazine->createPage()->setTitle(QStringLiteral("Master"));
        page = magazine->createPage();
        page->setTitle(QStringLiteral("P"));
        for (int i = 0; i < subPages; ++i)
            page->createPage();
        for (int i = 0; i < items; ++i)
            block(page, QStringLiteral("Article"));
        model.setProject(&project);
        model.reset();
        // Attached last, so the tester starts from a filled model and then checks each change the
        // commands announce. In QtTest mode an inconsistent signal or index fails the running
        // test.
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // Gives null if the created child is not a CBlock.
    static CBlock *block(CBase *parent, const QString &kind)
    {
        return qobject_cast<CBlock *>(parent->createChild(CEnums::Block, kind));
    }
    // The ids of the base's children in row order.
    static QList<uint> childIds(const CBase *base)
    {
        // A list of ids taken before a command can be compared after undo or redo without touching
        // objects that may be gone by then.
        QList<uint> ids;
        for (int row = 0; row < base->childCount(); ++row)
            ids.append(base->childAt(row)->id());
        return ids;
    }
    // Blocks and groups follow the sub-pages in a page's rows, so the item number is shifted by
    // pageCount(): with two sub-pages item 1 is row 3. The path holds for the moment of the call;
    // inserting or removing earlier rows makes it point elsewhere.
    QString itemPath(int item) const { return page->childPath(page->pageCount() + item); }

    // Members are destroyed in reverse order: the undo stack with its commands goes first, then
    // the tester, the model and at last the project, so commands and model do not outlive the tree
    // they work on. Keep this order when adding members.
    CProject project{nullptr, true};
    // The magazine and the page are borrowed from project, which owns the tree.
    CMagazine *magazine = nullptr;
    CPage *page = nullptr;
    CEditorContentModel model{nullptr, true};
    std::unique_ptr<QAbstractItemModelTester> tester;
    QUndoStack stack;
};
}

// Every test builds its own Tree or RuleTree, so rows and undo history do not carry over from one
// test or data row to the next.
class TestEditingStructure : public QObject
{
    Q_OBJECT

private slots:
    void removeBases_data();
    void removeBases();
    void removeRestoresRowsAndIds();
    void removeTexts();
    void removeRebuildsPageModelOnce();
    void insertBasesInto();
    void insertRedoKeepsId();
    void insertTakesOwnedObjects();
    void moveIntoGroup();
    void moveRefused_data();
    void moveRefused();
    void moveOneObject();
    void addBlockPosition_data();
    void addBlockPosition();
    void addTextBlock();
    void groupAroundItems();
    void groupWithOwnChild();
    void groupOfNestedItems();
    void replacePage();
    void addPage();
    void chartDefaultData();
    void ruleUpdate();
    void ruleMove();
    void ruleAddRemove();
    void ruleOfProject();
    void ruleWithoutOwner();
    void displayNames();
};

// Both removed and selected count items as they stand before the deletion. The item after the
// removed run is preferred; when the run reaches the end, the item before it is taken.
void TestEditingStructure::removeBases_data()
{
    QTest::addColumn<int>("itemCount");
    QTest::addColumn<QList<int>>("removed");
    QTest::addColumn<int>("selected");
    QTest::newRow("middle run selects the next item") << 4 << QList<int>{1, 2} << 3;
    QTest::newRow("run at the end selects the one before") << 4 << QList<int>{2, 3} << 1;
    QTest::newRow("last item alone selects the one before") << 4 << QList<int>{3} << 2;
    QTest::newRow("first item selects the next") << 4 << QList<int>{0} << 1;
}

void TestEditingStructure::removeBases()
{
    QFETCH(int, itemCount);
    QFETCH(QList<int>, removed);
    QFETCH(int, selected);
    Tree tree(0, itemCount);
    // Read before the deletion, because the rows shift afterwards: with items 1 and 2 gone, item 3
    // sits in row 1.
    const uint selectedId = tree.page->childAt(selected)->id();
    QStringList paths;
    for (int item : removed)
        paths.append(tree.itemPath(item));
    QUndoCommand *command = CAddRemoveItemCommand::removeBases(paths, nullptr);
    QVERIFY(command);
    // The selection is checked before the push, so it has to be worked out when the command is
    // built, while the neighbours are still in the tree.
    QCOMPARE(CUndoCommand::selectionIds(command), QList<uint>{selectedId});
    // The push runs redo() and hands the command to the stack, which deletes it.
    tree.stack.push(command);
    QCOMPARE(tree.page->childCount(), itemCount - removed.size());
}

void TestEditingStructure::removeRestoresRowsAndIds()
{
    Tree tree(0, 4);
    const QList<uint> before = Tree::childIds(tree.page);
    // The model's signals are recorded to check the order of the single steps, which the final
    // child list would not show.
    QList<int> removedRows;
    connect(&tree.model, &QAbstractItemModel::rowsRemoved, this,
            [&removedRows](const QModelIndex &, int first, int) { removedRows.append(first); });
    QList<int> insertedRows;
    connect(&tree.model, &QAbstractItemModel::rowsInserted, this,
            [&insertedRows](const QModelIndex &, int first, int) { insertedRows.append(first); });
    // With row 2 taken out first, row 1 still names the same item; the other way round the second
    // path would point one item too far.
    tree.stack.push(CAddRemoveItemCommand::removeBases({tree.itemPath(2), tree.itemPath(1)}, nullptr));
    QCOMPARE(tree.stack.text(0), QStringLiteral("Delete items"));
    QCOMPARE(removedRows, (QList<int>{2, 1}));
    QCOMPARE(Tree::childIds(tree.page), (QList<uint>{before.at(0), before.at(3)}));
    tree.stack.undo();
    // Undo runs the steps backwards, row 1 and then row 2, so each item returns to the row it
    // left.
    QCOMPARE(insertedRows, (QList<int>{1, 2}));
    QCOMPARE(Tree::childIds(tree.page), before);
    tree.stack.redo();
    QCOMPARE(Tree::childIds(tree.page), (QList<uint>{before.at(0), before.at(3)}));
}

// A deletion of several items rebuilds the page's item model once per step, yet a view that reads the
// model as a row leaves already finds the row gone.
void TestEditingStructure::removeRebuildsPageModelOnce()
{
    // Four blocks and no sub-page, so the page's item model and its list of children have the same
    // content, which the comparison after undo relies on.
    Tree tree(0, 4);
    tree.magazine->setMagazineLoaded(true);
    QSignalSpy pageModel(tree.page, &CPage::pageItemModelChanged);
    QList<int> sizesSeen;
    // This slot stands for a view that reads the page's item model in the middle of the command.
    // With four items it must see three, two and one, not a list that still holds the row just
    // removed.
    connect(&tree.model, &QAbstractItemModel::rowsRemoved, this,
            [&] { sizesSeen.append(tree.page->pageItemModel().size()); });
    tree.stack.push(
        CAddRemoveItemCommand::removeBases({tree.itemPath(0), tree.itemPath(1), tree.itemPath(2)}, nullptr));
    QCOMPARE(sizesSeen, (QList<int>{3, 2, 1}));
    QCOMPARE(pageModel.count(), 3);
    // The counters start afresh, so the next numbers cover the undo alone.
    pageModel.clear();
    sizesSeen.clear();
    // From here on nothing reads the item model between the steps, so the counts below are those
    // of undo and redo by themselves.
    disconnect(&tree.model, &QAbstractItemModel::rowsRemoved, this, nullptr);
    tree.stack.undo();
    // Three rows come back but the change is announced once, when nothing reads the model in
    // between.
    QCOMPARE(pageModel.count(), 1);
    QCOMPARE(tree.page->pageItemModel(), tree.page->getChilds());
    tree.stack.redo();
    QCOMPARE(pageModel.count(), 2);
    QCOMPARE(tree.page->pageItemModel().size(), 1);
}

// The commands here are built for their text and selection and are not pushed, so the tree stays
// the same for the next one and each command is deleted by hand.
void TestEditingStructure::removeTexts()
{
    Tree tree(0, 1);
    auto *group = qobject_cast<CBlockGroup *>(tree.page->createChild(CEnums::BlockGroup, QString()));
    CBlock *only = Tree::block(group, QStringLiteral("Article"));
    tree.model.reset();
    QUndoCommand *block = CAddRemoveItemCommand::removeBases({tree.itemPath(0)}, nullptr);
    QCOMPARE(block->text(), QStringLiteral("Delete article block"));
    delete block;
    QUndoCommand *child = CAddRemoveItemCommand::removeBases({only->path()}, nullptr);
    // The block has no sibling left to select, so the selection goes to the group that held it.
    QCOMPARE(CUndoCommand::selectionIds(child), QList<uint>{group->id()});
    delete child;
    QUndoCommand *groupDeletion = CAddRemoveItemCommand::removeBases({group->path()}, nullptr);
    QCOMPARE(groupDeletion->text(), QStringLiteral("Delete page"));
    delete groupDeletion;
    // An empty list gives no command at all, so callers have to test for null before pushing.
    QVERIFY(!CAddRemoveItemCommand::removeBases({}, nullptr));
}

void TestEditingStructure::insertBasesInto()
{
    Tree tree(1, 4);
    // This overload takes plain pointers and leaves the clones with the caller; the unique
    // pointers delete them at the end of the test, so a command that kept or deleted them would
    // break it.
    std::unique_ptr<CBase> pageA(tree.magazine->pageAt(0)->clone());
    std::unique_ptr<CBase> pageB(tree.magazine->pageAt(0)->clone());
    std::unique_ptr<CBase> block(tree.page->childAt(1)->clone());
    QList<int> insertedRows;
    connect(&tree.model, &QAbstractItemModel::rowsInserted, this,
            [&insertedRows](const QModelIndex &, int first, int) { insertedRows.append(first); });
    QUndoCommand *command = CAddRemoveItemCommand::insertBasesInto(
        {pageA.get(), block.get(), pageB.get()}, tree.page, nullptr);
    QCOMPARE(command->text(), QStringLiteral("Insert 3 items"));
    tree.stack.push(command);
    // Pages go in behind the existing sub-page, in rows 1 and 2, although the block was listed
    // between them. The page then has three sub-pages and four blocks, so the block is appended in
    // row 7.
    QCOMPARE(insertedRows, (QList<int>{1, 2, 7}));
    // Without a parent there is nowhere to insert, and the result is null.
    QVERIFY(!CAddRemoveItemCommand::insertBasesInto({block.get()}, nullptr, nullptr));

    std::unique_ptr<CBase> group(new CBlockGroup(nullptr));
    QUndoCommand *single = CAddRemoveItemCommand::insertBasesInto({group.get()}, tree.page, nullptr);
    QCOMPARE(single->text(), QStringLiteral("Insert page"));
    delete single;
}

// Redo must bring the object back under the id it first had, since the command's selection, and
// whatever else names the object by id, would otherwise point at nothing.
void TestEditingStructure::insertRedoKeepsId()
{
    Tree tree(0, 2);
    std::unique_ptr<CBase> block(tree.page->childAt(0)->clone());
    tree.stack.push(CAddRemoveItemCommand::insertBasesAfter({block.get()}, tree.page, 1, nullptr));
    QCOMPARE(tree.stack.text(0), QStringLiteral("Insert article block"));
    QCOMPARE(tree.page->childCount(), 3);
    // Read after the push, once the inserted block sits in the tree.
    const uint id = tree.page->childAt(1)->id();
    QCOMPARE(CUndoCommand::selectionIds(tree.stack.command(0)), QList<uint>{id});
    tree.stack.undo();
    QCOMPARE(tree.page->childCount(), 2);
    tree.stack.redo();
    QCOMPARE(tree.page->childAt(1)->id(), id);
}

// Objects handed over are inserted themselves: undo takes them out and keeps them standalone, redo puts
// the same objects back, and whoever holds them last deletes them.
void TestEditingStructure::insertTakesOwnedObjects()
{
    // The page starts with a sub-page in row 0 and blocks in rows 1 and 2. The block is handed
    // over before the sub-page to show that the rows do not follow the order of the list.
    Tree tree(1, 2);
    QMap<uint, uint> map;
    CAddRemoveItemCommand::Owned owned;
    owned.emplace_back(static_cast<const CBase *>(tree.page->childAt(1))->copy(&map));
    owned.emplace_back(static_cast<const CBase *>(tree.page->childAt(0))->copy(&map));
    // The guarded pointers have to be taken before owned is moved away. They turn null when the
    // object is deleted, which is how the test follows its lifetime.
    const QPointer<CBase> block = owned.at(0).get();
    const QPointer<CBase> subPage = owned.at(1).get();
    tree.stack.push(CAddRemoveItemCommand::insertBasesInto(std::move(owned), tree.page, nullptr));
    QCOMPARE(tree.stack.text(0), QStringLiteral("Insert 2 items"));
    // The sub-page joins the existing one in row 1; the block goes to the end, row 4, behind two
    // sub-pages and two blocks.
    QCOMPARE(tree.page->childAt(1), subPage.data());
    QCOMPARE(tree.page->childAt(4), block.data());
    const QList<uint> inserted = Tree::childIds(tree.page);
    // Two rounds, because ownership passes between command and tree on each undo and redo, and a
    // slip in handing it back might show up just the second time.
    for (int round = 0; round < 2; ++round) {
        tree.stack.undo();
        QCOMPARE(tree.page->childCount(), 3);
        QVERIFY(block && subPage);
        // Out of the tree the objects must have no parent left, or that parent could delete them
        // while the command holds them.
        QVERIFY(!block->parentItem() && !subPage->parentItem() && !subPage->parent());
        tree.stack.redo();
        QCOMPARE(Tree::childIds(tree.page), inserted);
        QCOMPARE(tree.page->childAt(1), subPage.data());
        QCOMPARE(tree.page->childAt(4), block.data());
    }
    // The last step was a redo, so the tree owns the objects now and deleting the command must
    // leave them alive.
    tree.stack.clear();
    QVERIFY(block && subPage);
    QMap<uint, uint> again;
    CAddRemoveItemCommand::Owned more;
    more.emplace_back(static_cast<const CBase *>(block.data())->copy(&again));
    const QPointer<CBase> taken = more.at(0).get();
    tree.stack.push(CAddRemoveItemCommand::insertBasesAfter(std::move(more), tree.page, 2, nullptr));
    // This time the command is undone before the stack is cleared, so it is the last holder and
    // has to delete the object.
    tree.stack.undo();
    tree.stack.clear();
    QVERIFY(taken.isNull());
    QVERIFY(!CAddRemoveItemCommand::insertBasesAfter(CAddRemoveItemCommand::Owned{}, nullptr, 0, nullptr));
}

void TestEditingStructure::moveIntoGroup()
{
    Tree tree(0, 3);
    CBase *group = tree.page->createChild(CEnums::BlockGroup, QString());
    tree.model.reset();
    // Rows 0 to 2 are blocks and row 3 is the group, so the snapshot covers the position of the
    // group as well.
    const QList<uint> before = Tree::childIds(tree.page);
    const QStringList paths{tree.itemPath(0), tree.itemPath(2)};
    // As the two blocks leave rows 0 and 2, the group itself slides from row 3 to row 1. The
    // destination path given here is therefore right just at the start, and the command has to
    // cope with the shift.
    CMoveItemCommand *command = CMoveItemCommand::moveBases(paths, group->path(), 0, nullptr);
    QVERIFY(command);
    QCOMPARE(command->id(), 5);
    tree.stack.push(command);
    // Moving several items is one step for the user, so a single undo takes all of it back.
    QCOMPARE(tree.stack.count(), 1);
    QCOMPARE(tree.stack.text(0), QStringLiteral("Move items in hierarchy"));
    QCOMPARE(CUndoCommand::selectionIds(command), (QList<uint>{before.at(0), before.at(2)}));
    QCOMPARE(Tree::childIds(group), (QList<uint>{before.at(0), before.at(2)}));
    tree.stack.undo();
    // Both blocks return to rows 0 and 2, not merely to the page, and the group is empty again.
    QCOMPARE(Tree::childIds(tree.page), before);
    QCOMPARE(group->childCount(), 0);
    tree.stack.redo();
    QCOMPARE(Tree::childIds(group), (QList<uint>{before.at(0), before.at(2)}));
}

// The names are keys into the path table that moveRefused() builds for each row, since paths exist
// only once there is a tree.
void TestEditingStructure::moveRefused_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("page into a group") << "master" << "group" << false;
    QTest::newRow("block into the root") << "block" << "root" << false;
    // Pages may nest, so even the first page of the magazine can be moved into P; a group, in
    // contrast, takes no page.
    QTest::newRow("page into a page") << "master" << "page" << true;
    QTest::newRow("the root itself") << "root" << "page" << false;
}

void TestEditingStructure::moveRefused()
{
    QFETCH(QString, moved);
    QFETCH(QString, destination);
    QFETCH(bool, accepted);
    Tree tree(0, 1);
    CBase *group = tree.page->createChild(CEnums::BlockGroup, QString());
    tree.model.reset();
    const QMap<QString, QString> paths{{QStringLiteral("master"), tree.magazine->pageAt(0)->path()},
                                       {QStringLiteral("group"), group->path()},
                                       {QStringLiteral("block"), tree.itemPath(0)},
                                       {QStringLiteral("page"), tree.page->path()},
                                       {QStringLiteral("root"), QString()}};
    // The expected message has to be announced before the call, and the test fails if it does not
    // come. The root is refused without this message, so that row must not announce it.
    if (!accepted && moved != QLatin1String("root"))
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
            "CMoveItemCommand::moveBases.*No dest base or dest base can not accept this time of items")));
    std::unique_ptr<CMoveItemCommand> command(
        CMoveItemCommand::moveBases({paths.value(moved)}, paths.value(destination), 0, nullptr));
    QCOMPARE(bool(command), accepted);
}

void TestEditingStructure::moveOneObject()
{
    Tree tree(0, 5);
    {
        // No object lies at this path: the block checks just how the command splits it into the
        // parent "0 2" and row 5, so the command is not run.
        CMoveItemCommand command(QStringLiteral("0 2 5"), nullptr);
        command.setDestination(QStringLiteral("1"), 0);
        QCOMPARE(command.sourceParentPath(), QStringLiteral("0 2"));
        QCOMPARE(command.sourceRow(), 5);
        // An id of -1 tells QUndoStack not to merge the command with its neighbours.
        QCOMPARE(command.id(), -1);
        QCOMPARE(command.text(), QStringLiteral("Move item in hierarchy"));
    }
    const QList<uint> before = Tree::childIds(tree.page);
    auto *command = new CMoveItemCommand(tree.itemPath(1), nullptr);
    // The destination row is counted before the item is taken out. Moving b in front of row 3 of a
    // b c d e gives a c b d e, so b ends in row 2.
    command->setDestination(tree.page->path(), 3);
    tree.stack.push(command);
    QVERIFY(Tree::childIds(tree.page) != before);
    QCOMPARE(Tree::childIds(tree.page).indexOf(before.at(1)), 2);
    tree.stack.undo();
    QCOMPARE(Tree::childIds(tree.page), before);
}

// The index counts items without the sub-pages. With two sub-pages and three blocks, index 1 is
// child 2 + 1 = 3, and -1 appends behind all five children as child 5.
void TestEditingStructure::addBlockPosition_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("child");
    QTest::newRow("item 1") << 1 << 3;
    QTest::newRow("at the end") << -1 << 5;
}

void TestEditingStructure::addBlockPosition()
{
    QFETCH(int, index);
    QFETCH(int, child);
    Tree tree(2, 3);
    CCreateItemCommand *command = CCreateItemCommand::addBlock(tree.page, index, CBlock::Article, nullptr);
    QVERIFY(command);
    tree.stack.push(command);
    // The stack owns the command after the push, but the pointer stays usable as long as the
    // command remains in the stack.
    QCOMPARE(tree.page->childAt(child)->id(), command->item()->id());
    QCOMPARE(CUndoCommand::selectionIds(command), QList<uint>{command->item()->id()});
    tree.stack.undo();
    QCOMPARE(tree.page->childCount(), 5);
    QVERIFY(!CCreateItemCommand::addBlock(nullptr, 0, CBlock::Article, nullptr));
    // The magazine holds pages, so a block for it is refused with null, as is a missing parent.
    QVERIFY(!CCreateItemCommand::addBlock(tree.magazine, 0, CBlock::Article, nullptr));
}

void TestEditingStructure::addTextBlock()
{
    Tree tree(0, 2);
    // Read before the pushes: the title of the first new block must carry the number that the
    // model reports at this point.
    const int counter = tree.model.currentId(tree.page->childAt(0));
    tree.stack.push(CCreateItemCommand::addBlock(tree.page, -1, CBlock::Article, nullptr));
    tree.stack.push(CCreateItemCommand::addBlock(tree.page, -1, CBlock::Article, nullptr));
    // Two additions in a row stay separate undo steps and are not merged.
    QCOMPARE(tree.stack.count(), 2);
    QCOMPARE(tree.stack.text(0), QStringLiteral("Add text"));
    auto *block = qobject_cast<CBlock *>(tree.page->childAt(2));
    QCOMPARE(block->title(), QStringLiteral("Text %1").arg(counter));
    // A new text block covers the middle of the page, from a quarter to three quarters in both
    // directions, in fractions of the page size.
    QCOMPARE(block->geometry().boundingRect(), QRectF(0.25, 0.25, 0.5, 0.5));
}

namespace {
// Gives null when the child in that row is not a page item.
CPageItem *itemAt(CBase *parent, int row)
{
    return qobject_cast<CPageItem *>(parent->childAt(row));
}
void setRect(CPageItem *item, const QRectF &rect)
{
    item->setGeometry(CItemGeometry(rect.x(), rect.y(), rect.width(), rect.height()));
}
QRectF rectOf(CPageItem *item)
{
    return QRectF(item->x(), item->y(), item->width(), item->height());
}
// Grouping divides by the group's size and undo multiplies again, so exact equality cannot be
// expected. The absolute tolerance also works at zero, where a relative comparison would fail.
bool fuzzyRect(const QRectF &a, const QRectF &b)
{
    return qAbs(a.x() - b.x()) < 1e-9 && qAbs(a.y() - b.y()) < 1e-9 && qAbs(a.width() - b.width()) < 1e-9
        && qAbs(a.height() - b.height()) < 1e-9;
}
}

void TestEditingStructure::groupAroundItems()
{
    Tree tree(0, 3);
    CPageItem *first = itemAt(tree.page, 0);
    // Row 2 is taken and row 1 left out, so the two items are not neighbours and undo has to put
    // them back around the one that stayed.
    CPageItem *second = itemAt(tree.page, 2);
    setRect(first, QRectF(0.1, 0.1, 0.2, 0.2));
    setRect(second, QRectF(0.5, 0.4, 0.3, 0.2));
    const QStringList paths{first->path(), second->path()};
    CCreateItemCommand *command = CCreateItemCommand::addGroupFromBlocks(tree.page, {first, second}, nullptr);
    QCOMPARE(command->text(), QStringLiteral("Create group"));
    tree.stack.push(command);
    auto *group = qobject_cast<CBlockGroup *>(tree.project.baseById(command->item()->id()));
    QVERIFY(group);
    // The group spans both items: x from 0.1 to 0.5 + 0.3 = 0.8 and y from 0.1 to 0.4 + 0.2 = 0.6,
    // hence 0.7 wide and 0.5 high.
    QVERIFY(fuzzyRect(rectOf(group), QRectF(0.1, 0.1, 0.7, 0.5)));
    QCOMPARE(group->childCount(), 2);
    // Inside the group the rectangle is relative to it: the first item touches its corner and
    // measures 0.2 / 0.7 by 0.2 / 0.5 = 0.4, so it keeps its place on the page.
    QVERIFY(fuzzyRect(rectOf(first), QRectF(0, 0, 0.2 / 0.7, 0.4)));
    tree.stack.undo();
    QVERIFY(fuzzyRect(rectOf(first), QRectF(0.1, 0.1, 0.2, 0.2)));
    QVERIFY(fuzzyRect(rectOf(second), QRectF(0.5, 0.4, 0.3, 0.2)));
    QCOMPARE((QStringList{first->path(), second->path()}), paths);
    QCOMPARE(tree.page->childCount(), 3);
    tree.stack.redo();
    // The group is looked up again by id, so the check does not depend on the object from before
    // the undo still being there.
    QCOMPARE(first->parentItem(), tree.project.baseById(command->item()->id()));
}

void TestEditingStructure::groupWithOwnChild()
{
    Tree tree(0, 1);
    auto *inner = qobject_cast<CBlockGroup *>(tree.page->createChild(CEnums::BlockGroup, QString()));
    CPageItem *child = Tree::block(inner, QStringLiteral("Article"));
    setRect(inner, QRectF(0.2, 0.2, 0.2, 0.2));
    // The child sticks out of its group on purpose: on the page it reaches 0.2 + (0.5 + 0.9) * 0.2
    // = 0.48, past the group's edge at 0.4. If it counted towards the new group, that group would
    // come out too large.
    setRect(child, QRectF(0.5, 0.5, 0.9, 0.9));
    setRect(itemAt(tree.page, 0), QRectF(0.2, 0.2, 0.2, 0.2));
    tree.model.reset();
    tree.stack.push(CCreateItemCommand::addGroupFromBlocks(tree.page, {inner, child}, nullptr));
    auto *group = qobject_cast<CBlockGroup *>(inner->parentItem());
    QVERIFY(group && group != static_cast<CBase *>(tree.page));
    // A child selected together with its own group moves along inside it and is not pulled out
    // into the new group.
    QCOMPARE(child->parentItem(), static_cast<CBase *>(inner));
    QVERIFY(fuzzyRect(rectOf(group), QRectF(0.2, 0.2, 0.2, 0.2)));
}

void TestEditingStructure::groupOfNestedItems()
{
    Tree tree(0, 2);
    auto *inner = qobject_cast<CBlockGroup *>(tree.page->createChild(CEnums::BlockGroup, QString()));
    CPageItem *child = Tree::block(inner, QStringLiteral("Article"));
    tree.model.reset();
    CCreateItemCommand *command = CCreateItemCommand::addGroupFromBlocks(tree.page, {child}, nullptr);
    // The child lies in another group, so its own row says nothing about the page. The new group
    // goes to the end, behind two blocks and the inner group, in row 3.
    QCOMPARE(command->index(), 3);
    tree.stack.push(command);
    QCOMPARE(tree.page->childAt(3)->id(), command->item()->id());
    QVERIFY(!CCreateItemCommand::addGroupFromBlocks(tree.page, {}, nullptr));
}

void TestEditingStructure::replacePage()
{
    Tree tree(0, 2);
    // The source is a page of the same project and is still there after the replacement, so its
    // children can serve as the expected content.
    CPage *source = tree.magazine->createPage();
    Tree::block(source, QStringLiteral("Gallery"));
    tree.model.reset();
    const uint id = tree.page->id();
    const QString path = tree.page->path();
    const QList<uint> before = Tree::childIds(tree.page);
    tree.stack.push(CCreateItemCommand::replacePage(tree.page, source, nullptr));
    QCOMPARE(tree.stack.text(0), QStringLiteral("Replace page"));
    // The same page object at the same path, with its own id, takes the source's content (the children's
    // ids included); undo gives the saved copy's content back, and every redo the source's again.
    QCOMPARE(tree.project.pageByPath(path), tree.page);
    // Held across undo and redo to check that the page object itself stays and that just its
    // content changes.
    CPage *page = tree.page;
    QCOMPARE(page->id(), id);
    QCOMPARE(Tree::childIds(page), Tree::childIds(source));
    tree.stack.undo();
    QCOMPARE(tree.project.pageByPath(path), page);
    QCOMPARE(page->id(), id);
    QCOMPARE(Tree::childIds(page), before);
    tree.stack.redo();
    QCOMPARE(page->id(), id);
    QVERIFY(page->id() != source->id());
    QCOMPARE(Tree::childIds(page), Tree::childIds(source));
}

void TestEditingStructure::addPage()
{
    Tree tree(1, 1);
    // The path names no object, so there is nothing to place the page by and the result is null.
    QVERIFY(!CCreateItemCommand::addPage(QStringLiteral("7"), nullptr));
    CCreateItemCommand *command = CCreateItemCommand::addPage(tree.page->childAt(1), nullptr);
    QVERIFY(command);
    // A page added from a block goes behind the sub-pages: row 1, which the block holds until the
    // push and then gives up. The path is known before the command runs.
    QCOMPARE(command->itemPath(), tree.page->childPath(1));
    QCOMPARE(command->text(), QStringLiteral("Add page"));
    tree.stack.push(command);
    QCOMPARE(tree.page->pageCount(), 2);
    // Just the beginning is compared, as the rest of the title is generated.
    QVERIFY(tree.page->pageAt(1)->title().startsWith(QStringLiteral("Page ")));
    tree.stack.undo();
    QCOMPARE(tree.page->pageCount(), 1);
}

void TestEditingStructure::chartDefaultData()
{
    Tree tree(0, 0);
    // A bare chart block gives the number of rows to beat, so the test does not depend on how many
    // rows the command's default data has.
    std::unique_ptr<CBlock> plain(new CBlock(CBlock::Charts, nullptr));
    const int plainRows = plain->processor()->chartModel()->rowCount();
    CCreateItemCommand *command = CCreateItemCommand::addBlock(tree.page, -1, CBlock::Charts, nullptr);
    tree.stack.push(command);
    auto *block = qobject_cast<CBlock *>(tree.page->childAt(0));
    QVERIFY(block->processor()->chartModel()->rowCount() > plainRows);
}

namespace {
// A rule raised by the source object acting on the target, with one constant argument.
CScriptEntry rule(CEnums::ObjectType sourceType, uint source, uint target, int argument)
{
    // The type of the source is a parameter because a rule may also be raised by the magazine; the
    // target is a block in all the tests here.
    CScriptEntry entry(CScriptEntry::Connection);
    entry.setSource(CScriptObject(sourceType, CEnums::BaseSubObject, source));
    entry.setTarget(CScriptObject(CEnums::Block, CEnums::BaseSubObject, target));
    // The list needs its one place before argument 0 can be set.
    entry.resizeArgumentsList(1);
    entry.setConstArgument(0, argument);
    return entry;
}
// Rules are compared by their text, which also makes a failed comparison readable.
QStringList rulesOf(const CBase *base)
{
    QStringList texts;
    for (const CScriptEntry &entry : base->scriptAdaptor()->entries())
        texts.append(entry.toString());
    return texts;
}
// Page P with blocks A and B, A holding one rule.
struct RuleTree : Tree
{
    // The base constructor has already set up the model and its tester. The titles are needed
    // because the command texts quote them, as in "item #1 (A)".
    RuleTree() : Tree(0, 2)
    {
        a = page->childAt(0);
        b = page->childAt(1);
        a->setTitle(QStringLiteral("A"));
        b->setTitle(QStringLiteral("B"));
        // Kept as a member because the commands find the entry to change or remove by its old
        // value, and undo is checked against it.
        old = rule(CEnums::Block, a->id(), b->id(), 1);
        a->scriptAdaptor()->setEntries({old});
    }
    CBase *a = nullptr;
    CBase *b = nullptr;
    CScriptEntry old;
};
}

void TestEditingStructure::ruleUpdate()
{
    RuleTree tree;
    // Source and target stay the same and just the argument changes from 1 to 2, so the rule
    // remains with A and the text speaks of an update.
    const CScriptEntry changed = rule(CEnums::Block, tree.a->id(), tree.b->id(), 2);
    QUndoCommand *command = CScriptUndoCommand::updateEntry(tree.old, changed, tree.a->path(), nullptr);
    QCOMPARE(command->text(), QStringLiteral("Update action of item #1 (A)"));
    tree.stack.push(command);
    QCOMPARE(rulesOf(tree.a), QStringList{changed.toString()});
    tree.stack.undo();
    QCOMPARE(rulesOf(tree.a), QStringList{tree.old.toString()});
}

void TestEditingStructure::ruleMove()
{
    RuleTree tree;
    // With B as its source the rule now belongs to B. The path passed is still that of A, the old
    // owner, and the command works out the new one from the entry.
    const CScriptEntry moved = rule(CEnums::Block, tree.b->id(), tree.b->id(), 1);
    QUndoCommand *command = CScriptUndoCommand::updateEntry(tree.old, moved, tree.a->path(), nullptr);
    QCOMPARE(command->text(), QStringLiteral("Move action from item #1 (A) to item #2 (B)"));
    tree.stack.push(command);
    QVERIFY(rulesOf(tree.a).isEmpty());
    QCOMPARE(rulesOf(tree.b), QStringList{moved.toString()});
    // One undo has to change both blocks: the rule leaves B and returns to A.
    tree.stack.undo();
    QCOMPARE(rulesOf(tree.a), QStringList{tree.old.toString()});
    QVERIFY(rulesOf(tree.b).isEmpty());
}

void TestEditingStructure::ruleAddRemove()
{
    RuleTree tree;
    const CScriptEntry added = rule(CEnums::Block, tree.b->id(), tree.a->id(), 3);
    tree.stack.push(CScriptUndoCommand::addEntry(added, tree.b->path(), nullptr));
    QCOMPARE(tree.stack.text(0), QStringLiteral("Add action to item #2 (B)"));
    QCOMPARE(rulesOf(tree.b), QStringList{added.toString()});
    tree.stack.push(CScriptUndoCommand::removeEntry(tree.old, tree.a->path(), nullptr));
    QCOMPARE(tree.stack.text(1), QStringLiteral("Remove action from item #1 (A)"));
    QVERIFY(rulesOf(tree.a).isEmpty());
    // Two undos, first for the removal and then for the addition, bring back the starting state.
    tree.stack.undo();
    tree.stack.undo();
    QCOMPARE(rulesOf(tree.a), QStringList{tree.old.toString()});
    QVERIFY(rulesOf(tree.b).isEmpty());

    // Neither the source id nor the path leads to an object. addEntry() still returns a command
    // with a fallback text, unlike updateEntry() in ruleWithoutOwner(); it is not pushed here.
    const CScriptEntry lost = rule(CEnums::Block, 999999, tree.a->id(), 1);
    std::unique_ptr<QUndoCommand> invalid(CScriptUndoCommand::addEntry(lost, QStringLiteral("9 9"), nullptr));
    QCOMPARE(invalid->text(), QStringLiteral("Add action to invalid object"));
}

void TestEditingStructure::ruleOfProject()
{
    RuleTree tree;
    const CScriptEntry before = rule(CEnums::Magazine, tree.magazine->id(), tree.a->id(), 1);
    const CScriptEntry after = rule(CEnums::Magazine, tree.magazine->id(), tree.b->id(), 1);
    // A rule raised by the magazine is kept by its target, whereas a rule raised by a block is
    // kept by that block.
    QCOMPARE(CScriptUndoCommand::ownerOf(before), tree.a);
    // Replaces the rule that RuleTree put there, so A holds this one alone.
    tree.a->scriptAdaptor()->setEntries({before});
    // The source is unchanged, but the owner follows the target, so changing it from A to B moves
    // the rule.
    tree.stack.push(CScriptUndoCommand::updateEntry(before, after, tree.a->path(), nullptr));
    QVERIFY(rulesOf(tree.a).isEmpty());
    QCOMPARE(rulesOf(tree.b), QStringList{after.toString()});
    tree.stack.undo();
    QCOMPARE(rulesOf(tree.a), QStringList{before.toString()});
}

void TestEditingStructure::ruleWithoutOwner()
{
    RuleTree tree;
    const CScriptEntry lost = rule(CEnums::Block, 999999, tree.b->id(), 1);
    // Announced before the call, since the test would fail if the warning did not appear.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^updateEntry: unable to resolve base")));
    // No object has the new source id, so there is no owner to move the rule to and no command is
    // made.
    QVERIFY(!CScriptUndoCommand::updateEntry(tree.old, lost, tree.a->path(), nullptr));
}

void TestEditingStructure::displayNames()
{
    Tree tree(0, 2);
    CBlock *block = Tree::block(tree.page, QStringLiteral("Gallery"));
    block->setTitle(QStringLiteral("Intro"));
    // The number is the row counted from one: the block is the third child, behind the two from
    // Tree. The second argument picks the form, and form 1 is the phrase the command texts use.
    QCOMPARE(CIntrospection::baseDisplayName(block, 0), QStringLiteral("3. Intro (Gallery)"));
    QCOMPARE(CIntrospection::baseDisplayName(block, 1), QStringLiteral("item #3 (Intro)"));
    QCOMPARE(CIntrospection::baseDisplayName(block, 2), QStringLiteral("Intro"));
    QCOMPARE(CIntrospection::baseDisplayName(block, 3), QStringLiteral("Unknown%1").arg(block->id()));
    QCOMPARE(CIntrospection::baseDisplayName(tree.magazine, 1), QStringLiteral("the project"));
    QCOMPARE(CIntrospection::baseDisplayName(tree.magazine, 2), QStringLiteral("Project"));
    tree.page->setTitle(QStringLiteral("T"));
    QCOMPARE(CIntrospection::baseDisplayName(tree.page, 0), QStringLiteral("Page (T)"));
    QCOMPARE(CIntrospection::baseDisplayName(tree.page, 1), QStringLiteral("page (T)"));
    // A null object gives an empty name and is not an error.
    QCOMPARE(CIntrospection::baseDisplayName(nullptr, 0), QString());
}

KESTROVA_TEST_MAIN(TestEditingStructure)
#include "tst_editing_structure.moc"
