// The document object base: ids, paths, containers, walks and copies.
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "csignalrecorder.h"
#include "testmain.h"

#include <QJsonObject>

namespace {
// Lets the test set the id counter as the project root does after a load.
class IdCounter : public CMagazine
{
public:
    // Deriving from CMagazine is what opens the protected static call to the test. The value
    // counts as the last id already given out, so after set(500) the next object gets 501.
    static void set(uint value) { protectedSetIdCounter(value); }
};

// Turns a walk's result into plain titles in the same order, so that QCOMPARE can check content
// and order together and print the first difference.
QStringList titles(const QVector<const CBase *> &items)
{
    QStringList result;
    for (const CBase *item : items)
        result << item->title();
    return result;
}
}

class TestModelBase : public QObject
{
    Q_OBJECT

private slots:
    void consecutiveIds();
    void paths();
    void absolutePages();
    void createPageSignalOrder();
    void insertAndTake();
    void deleteSignalOrder();
    void walks();
    void copyWithMapping();
    void createChildByKind();
    void zOrderAndChildren();
    void childByName();
};

// Ids come from one counter shared by separate magazines, so no other object may be created
// between the constructions compared here.
void TestModelBase::consecutiveIds()
{
    CMagazine a;
    CMagazine b;
    QCOMPARE(b.id(), a.id() + 1);
    // Moves the counter itself, unlike setId below, which changes one object: c takes 501, and d
    // takes 502 although c has been renumbered to 7 by then.
    IdCounter::set(500);
    CMagazine c;
    QCOMPARE(c.id(), 501u);
    c.setId(7);
    CMagazine d;
    QCOMPARE(d.id(), 502u); // setId leaves the counter alone
}

// A path lists the child indexes from the root down, separated by blanks. The root adds nothing to
// it, so its own path is empty.
void TestModelBase::paths()
{
    CMagazine root;
    QCOMPARE(root.path(), QString());
    root.createPage();
    CPage *second = root.createPage();
    CPage *sub = second->createPage();
    // Three blocks put the last one at index 2. Its path then reads "1 0 2": second page of the
    // root, first child of that page, third block in it.
    for (int i = 0; i < 3; ++i)
        sub->insertChild(new CBlock(CBlock::Article, nullptr), -1);
    QCOMPARE(sub->path(), QStringLiteral("1 0"));
    QCOMPARE(sub->childAt(2)->path(), QStringLiteral("1 0 2"));
    // Items count after the page's sub-pages.
    auto *item = new CBlock(CBlock::Article, nullptr);
    // The sub-page already takes index 0 in this page, so a block appended with -1 lands at index
    // 1.
    second->insertChild(item, -1);
    QCOMPARE(item->path(), QStringLiteral("1 1"));

    CBlock detached(CBlock::Article, nullptr);
    QCOMPARE(detached.indexInParent(), -1);
    QCOMPARE(detached.path(), QString());
    // A page without a parent still reports path "0" and absolute index 0, whereas the detached
    // block above has index -1 and an empty path.
    CPage lonePage(nullptr);
    QCOMPARE(lonePage.path(), QStringLiteral("0"));
    QCOMPARE(lonePage.indexAbs(), 0);
}

// Absolute numbering goes depth first, a page before its sub-pages: A is 0, A1 is 1, A2 is 2 and B
// is 3. pageAtAbs and indexAbs must stay inverse to each other.
void TestModelBase::absolutePages()
{
    CMagazine root;
    CPage *a = root.createPage();
    a->setTitle(QStringLiteral("A"));
    CPage *a1 = a->createPage();
    a1->setTitle(QStringLiteral("A1"));
    CPage *a2 = a->createPage();
    a2->setTitle(QStringLiteral("A2"));
    CPage *b = root.createPage();
    b->setTitle(QStringLiteral("B"));
    QCOMPARE(root.pageCountAbs(), 4);
    const QList<CPage *> expected = {a, a1, a2, b};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(root.pageAtAbs(i), expected.at(i));
        QCOMPARE(expected.at(i)->indexAbs(), i);
    }
    // With four pages the valid indexes are 0 to 3. One past the end and a negative index both
    // give null.
    QCOMPARE(root.pageAtAbs(4), nullptr);
    QCOMPARE(root.pageAtAbs(-1), nullptr);
    // The run-time variable follows the count only through the engine controller's wiring.
    QCOMPARE(root.countPages(), 1);
}

void TestModelBase::createPageSignalOrder()
{
    CMagazine root;
    CPage *parent = root.createPage();
    // Watching starts after the first page exists, so the creation of that page isn't in the
    // records.
    CSignalRecorder rec;
    rec.watch(&root, {"pageInserted", "pageCountChanged", "pageCreated"}, QStringLiteral("root."));
    rec.watch(parent, {"pageInserted", "pageCountChanged", "pageCreated"}, QStringLiteral("page."));
    CPage *first = root.createPage();
    Q_UNUSED(first)
    QCOMPARE(rec.takeRecords().join(' '),
             QStringLiteral("root.pageInserted(1) root.pageCountChanged(2) root.pageCreated(CPage*)"));
    // The new page is the first child of its parent, hence index 0 and count 1 there. The root's
    // own count doesn't change, so from the root comes just the forwarded pageCreated.
    parent->createPage();
    // The root's forwarding was connected before the recorder, so it reports first.
    QCOMPARE(rec.takeRecords().join(' '), QStringLiteral("page.pageInserted(0) page.pageCountChanged(1) "
                                                         "root.pageCreated(CPage*) page.pageCreated(CPage*)"));
}

// Moves a ready-made subtree in and out of a magazine and checks the signals, the magazine
// pointers and who has to delete the page.
void TestModelBase::insertAndTake()
{
    CMagazine root;
    for (int i = 0; i < 3; ++i)
        root.createPage();
    auto *page = new CPage(nullptr);
    auto *block = new CBlock(CBlock::Article, nullptr);
    // The block goes in while the page is still detached, so the later insertion has to reach the
    // descendants as well as the page itself.
    page->insertChild(block, -1);
    QSignalSpy inserted(&root, &CPagesContainer::pageInserted);
    QSignalSpy count(&root, &CPagesContainer::pageCountChanged);
    QSignalSpy pageMoved(page, &CBase::moved);
    QSignalSpy blockMoved(block, &CBase::moved);
    // Three pages exist, so -1 appends at index 3 and the count becomes 4. The takeFirst calls
    // below also empty both spies, which the check after the failed take relies on.
    QVERIFY(root.insertChild(page, -1));
    QCOMPARE(inserted.takeFirst().first().toInt(), 3);
    QCOMPARE(count.takeFirst().first().toInt(), 4);
    QCOMPARE(page->magazine(), &root);
    QCOMPARE(block->magazine(), &root);
    // Everything moved learns its new path, the object below first.
    QCOMPARE(blockMoved.count(), 1);
    // The second argument of moved is the new path.
    QCOMPARE(blockMoved.first().at(1).toString(), QStringLiteral("3 0"));
    QCOMPARE(pageMoved.count(), 1);
    QCOMPARE(pageMoved.first().at(1).toString(), QStringLiteral("3"));
    // A magazine takes no block directly. The refused block stays with the caller, which is why it
    // can live on the stack.
    CBlock stray(CBlock::Article, nullptr);
    QVERIFY(!root.insertChild(&stray, 0));

    // Index 7 is past the four pages: the call gives null and emits neither of the two signals.
    QCOMPARE(root.takeChildAt(7), nullptr);
    QCOMPARE(inserted.count() + count.count(), 0);
    QCOMPARE(root.takeChildAt(3), page);
    QCOMPARE(root.pageCount(), 3);
    // A taken page belongs to the caller. Deleting it leaves the magazine's count at 3, because
    // the link was already cut by the take.
    delete page;
    QCOMPARE(root.pageCount(), 3);
}

// Deleting the middle of three pages announces the new count 2 first, then the object, and its
// former index 1 last. A listener to pageRemoved can thus rely on the count being up to date.
void TestModelBase::deleteSignalOrder()
{
    CMagazine root;
    root.setMagazineLoaded(true);
    for (int i = 0; i < 3; ++i)
        root.createPage();
    CSignalRecorder rec;
    rec.watch(&root, {"pageCountChanged", "pageDeleted", "pageRemoved"});
    delete root.pageAt(1);
    QCOMPARE(rec.records(), QStringList({"pageCountChanged(2)", "pageDeleted(CPage*)", "pageRemoved(1)"}));
}

// The tree is page P with sub-page Sub, group G holding B1, and block B2. Walks go depth first, a
// container before its content, and leave out the object they start from.
void TestModelBase::walks()
{
    CMagazine root;
    CPage *page = root.createPage();
    page->setTitle(QStringLiteral("P"));
    page->createPage()->setTitle(QStringLiteral("Sub"));
    auto *group = new CBlockGroup(nullptr);
    group->setTitle(QStringLiteral("G"));
    page->insertChild(group, -1);
    auto *inner = new CBlock(CBlock::Article, nullptr);
    inner->setTitle(QStringLiteral("B1"));
    group->insertChild(inner, -1);
    auto *outer = new CBlock(CBlock::Article, nullptr);
    outer->setTitle(QStringLiteral("B2"));
    page->insertChild(outer, -1);

    QVector<const CBase *> all, skipping, fromRoot;
    for (const CBase *item : page->allItems(CBase::WithPages))
        all << item;
    for (const CBase *item : page->allItems(CBase::WithoutPages))
        skipping << item;
    // The root's single child is a page, so a walk without pages finds nothing: a skipped page
    // hides its content too.
    for (const CBase *item : root.allItems(CBase::WithoutPages))
        fromRoot << item;
    QCOMPARE(titles(all), QStringList({"Sub", "G", "B1", "B2"}));
    QCOMPARE(titles(skipping), QStringList({"G", "B1", "B2"}));
    QVERIFY(fromRoot.isEmpty());
    QVERIFY(page->allItems(CBase::WithPages).contains(inner));
    QVERIFY(!page->allItems(CBase::WithPages).contains(page));
    // The typed count looks inside groups but doesn't count the group: B1 has index 0 and B2 index
    // 1.
    QCOMPARE(page->itemsCountAbs(CEnums::Block), 2);
    QCOMPARE(page->itemAtAbs(CEnums::Block, 1), outer);
    QCOMPARE(page->indexOfItemAbsTyped(outer), 1);
    // Three steps lead up from B1: group, page, magazine.
    QCOMPARE(inner->depth(), 3);
}

// copy gives new ids and records old to new in the map, while clone keeps the ids. Neither result
// is attached to a parent here, so scoped pointers free them.
void TestModelBase::copyWithMapping()
{
    CMagazine root;
    CPage *page = root.createPage();
    page->createPage();
    page->insertChild(new CBlock(CBlock::Article, nullptr), -1);
    auto *group = new CBlockGroup(nullptr);
    page->insertChild(group, -1);
    group->insertChild(new CBlock(CBlock::Video, nullptr), -1);

    QMap<uint, uint> map;
    QScopedPointer<CBase> copy(static_cast<CBase *>(page)->copy(&map));
    QVERIFY(copy);
    // Five objects are mapped: the page, its sub-page, the article block, the group and the video
    // block within it.
    QCOMPARE(map.size(), 5);
    QCOMPARE(map.value(page->id()), copy->id());
    QVERIFY(!map.values().contains(page->id()));
    QCOMPARE(copy->parentItem(), nullptr);

    QMap<uint, uint> untouched{{1, 2}};
    // The expected message has to be announced before the call that prints it. Qt Test also fails
    // the test if the message doesn't come.
    QTest::ignoreMessage(QtDebugMsg, "Mapping info is not supported for magazine.");
    QScopedPointer<CBase> rootCopy(root.copy(&untouched));
    QCOMPARE(untouched, (QMap<uint, uint>{{1, 2}}));

    QScopedPointer<CBase> clone(page->clone());
    QCOMPARE(clone->id(), page->id());
    // Index 2 is the group, after the sub-page at 0 and the article block at 1.
    QCOMPARE(clone->childAt(2)->childAt(0)->id(), group->childAt(0)->id());
}

// Creates children from a kind and a text argument. A parent that can't hold the kind returns null
// and adds nothing, which the final count of 1 confirms for the page.
void TestModelBase::createChildByKind()
{
    CMagazine root;
    CPage *page = qobject_cast<CPage *>(root.createChild(CEnums::Page, QString()));
    QVERIFY(page);
    QCOMPARE(root.createChild(CEnums::Block, QStringLiteral("Article")), nullptr);
    auto *group = qobject_cast<CBlockGroup *>(page->createChild(CEnums::BlockGroup, QString()));
    QVERIFY(group);
    QCOMPARE(group->createChild(CEnums::Page, QString()), nullptr);
    auto *block = qobject_cast<CBlock *>(group->createChild(CEnums::Block, QStringLiteral("Video")));
    QVERIFY(block);
    QCOMPARE(block->delegateType(), CBlock::Video);
    // The argument can be read back from the block, so the same kind and text could create a block
    // of this type again.
    QCOMPARE(block->creationArguments(), QStringLiteral("Video"));
    QCOMPARE(root.createChild(CEnums::PageItem, QString()), nullptr);
    QCOMPARE(page->childCount(), 1);
}

// The index given to insertChild counts sub-pages and items together, and the stacking order
// follows from the resulting sequence: sub-page, b3, b1, b2.
void TestModelBase::zOrderAndChildren()
{
    CMagazine root;
    CPage *page = root.createPage();
    page->createPage();
    auto *b1 = new CBlock(CBlock::Article, nullptr);
    auto *b2 = new CBlock(CBlock::Article, nullptr);
    auto *b3 = new CBlock(CBlock::Article, nullptr);
    page->insertChild(b1, -1);
    page->insertChild(b2, -1);
    QVERIFY(page->insertChild(b3, 1)); // index 1 counts the sub-page: first among the items
    QCOMPARE(page->childAt(1), b3);
    // The page's objects in walking order get n, n - 1, ...: n counts the sub-page too, which takes
    // no number itself.
    QCOMPARE(b3->zOrder(), 4);
    QCOMPARE(b1->zOrder(), 3);
    QCOMPARE(b2->zOrder(), 2);
    // getChilds leaves the sub-page out of the list, yet the paths still count it: the first entry
    // is b3 with "0 1". The id is written as text, the type as a number.
    const QJsonArray children = page->getChilds();
    QCOMPARE(children.size(), 3);
    QCOMPARE(children.at(0).toObject().value("path").toString(), QStringLiteral("0 1"));
    QCOMPARE(children.at(2).toObject().value("id").toString(), QString::number(b2->id()));
    QCOMPARE(children.at(2).toObject().value("type").toInt(), int(CEnums::Block));
}

// The search goes below the direct children, since the block lies inside a page, and it compares
// titles with case.
void TestModelBase::childByName()
{
    CMagazine root;
    CPage *page = root.createPage();
    auto *block = new CBlock(CBlock::Article, nullptr);
    block->setTitle(QStringLiteral("Hello"));
    page->insertChild(block, -1);
    QCOMPARE(root.childByName(QStringLiteral("Hello")), block);
    QCOMPARE(root.childByName(QStringLiteral("hello")), nullptr);
}

// The macro supplies the program's entry point. The moc file has to be included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
KESTROVA_TEST_MAIN(TestModelBase)
#include "tst_model_base.moc"
