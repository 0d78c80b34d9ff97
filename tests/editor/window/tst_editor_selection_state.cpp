// The editor's selection and the editing actions' enabled states without a main window: the lists by kind
// and the current objects a selection gives, the order of its notices, the content tree's selection kept in
// step both ways, the selection after a command and later, the marks and highlights of page items, and the
// states of the actions for a selection.
#include "stubeditorhost.h"
#include "ccontentcontroller.h"
#include "ceditoractionstate.h"
#include "ceditorclipboard.h"
#include "ceditorcontentmodel.h"
#include "ceditorselection.h"
#include "csignalrecorder.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "utilities/cenginecontext.h"
#include "testmain.h"

#include <QItemSelectionModel>

namespace {
// The master page, page A with a sub-page, two text blocks and a group of one text block, page B with a
// text block, and page C; the host hands out the project and its content model.
struct Host : StubEditorHost
{
    // Pages are numbered from 0 in the order they are created, so the master page has to be
    // created first. The whole tree is built before the content model is given the project and
    // reset, so that its rows cover every object the tests look up.
    Host()
    {
        magazinePtr = doc.magazine();
        master = magazinePtr->createPage();
        a = magazinePtr->createPage();
        sub = a->createPage();
        text0 = block(a);
        text1 = block(a);
        group = qobject_cast<CBlockGroup *>(a->createChild(CEnums::BlockGroup, QString()));
        inner = block(group);
        b = magazinePtr->createPage();
        textB = block(b);
        // Page C has no member, as no test names it. It makes three top-level pages besides the
        // master page, which leaves B free to be deleted.
        magazinePtr->createPage();
        contentModel.setProject(&doc);
        contentModel.reset();
    }
    // The kind given here is the one itemsAndBlocksOfKind asks for as CBlock::Article. The cast
    // gives null if the parent does not create a block.
    static CBlock *block(CBase *parent)
    {
        return qobject_cast<CBlock *>(parent->createChild(CEnums::Block, QStringLiteral("Article")));
    }
    // An unknown name gives a null pointer, which paths() would then dereference, so names in the
    // data rows have to be keys of this map.
    CBase *byName(const QString &name) const
    {
        const QMap<QString, CBase *> names{{QStringLiteral("magazine"), magazinePtr},
                                           {QStringLiteral("master"), master},
                                           {QStringLiteral("a"), a},
                                           {QStringLiteral("sub"), sub},
                                           {QStringLiteral("text0"), text0},
                                           {QStringLiteral("text1"), text1},
                                           {QStringLiteral("group"), group},
                                           {QStringLiteral("inner"), inner},
                                           {QStringLiteral("b"), b},
                                           {QStringLiteral("textB"), textB}};
        return names.value(name);
    }
    // The paths of the named objects ("none" names a path of no object).
    QStringList paths(const QString &names) const
    {
        QStringList result;
        // Skipping empty parts turns an empty string into an empty list instead of a lookup of an
        // empty name. "none,text0" gives "9 9" followed by the path of text0, in that order.
        for (const QString &name : names.split(QLatin1Char(','), Qt::SkipEmptyParts))
            result.append(name == QLatin1String("none") ? QStringLiteral("9 9") : byName(name)->path());
        return result;
    }
    // The way back from paths to names, used to keep expected values readable. A path without an
    // object, or of an object without a name such as page C, is left out silently, so an empty
    // result can also mean that the path was not known.
    QString names(const QStringList &paths) const
    {
        QStringList result;
        for (const QString &path : paths) {
            const CBase *base = doc.baseByPath(path);
            // Repeats the keys of byName(). An object added to Host has to be entered in both
            // places, or its path is dropped from the result.
            for (const QString &name : QStringList{"magazine", "master", "a", "sub", "text0", "text1", "group", "inner",
                                        "b", "textB"}) {
                if (base && byName(name) == base)
                    result.append(name);
            }
        }
        return result.join(QLatin1Char(','));
    }

    // The interface's getters are const but hand out pointers that can be written through, hence
    // the cast on this member and on the model below.
    CProject *project() const override { return const_cast<CProject *>(&doc); }
    CMagazine *magazine() const override { return magazinePtr; }
    CEditorContentModel *model() const override { return const_cast<CEditorContentModel *>(&contentModel); }

    // Declared before contentModel, which holds a pointer to it. Members are destroyed in reverse
    // order, so the model goes first. The raw pointers between them refer to objects in this
    // project's tree and are not deleted here.
    CProject doc{nullptr, true};
    CMagazine *magazinePtr = nullptr;
    CPage *master = nullptr;
    CPage *a = nullptr;
    CPage *sub = nullptr;
    CBlock *text0 = nullptr;
    CBlock *text1 = nullptr;
    CBlockGroup *group = nullptr;
    CBlock *inner = nullptr;
    CPage *b = nullptr;
    CBlock *textB = nullptr;
    CEditorContentModel contentModel{nullptr, true};
};

// A command that names objects to select.
class NamingCommand : public CUndoCommand
{
public:
    // The ids may include some that belong to no object, and their order is the order expected in
    // the selection.
    explicit NamingCommand(QList<uint> ids)
        : CUndoCommand(nullptr)
        , m_ids(std::move(ids))
    {
    }
    QList<uint> changedBaseIds() const override { return m_ids; }

private:
    QList<uint> m_ids;
};
}

// Each test builds its own Host and CEditorSelection on the stack, so no selection carries over.
// What the tests do share is static: the shown page in CEngineContext and, in shownPageAndOpening,
// the magazine of CContentController. Tests that depend on a shown page set it themselves.
class TestEditorSelectionState : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row, and cleanup() after it. Without them a page from
    // the Host of an earlier test could still count as the shown page.
    void init() { CEngineContext::setCurrentPage<CPage>(nullptr); }
    void cleanup() { CEngineContext::setCurrentPage<CPage>(nullptr); }

    void kindsAndCurrentObjects_data();
    void kindsAndCurrentObjects();
    void noticesInOrder();
    void pathOfNothingMakesMagazineCurrent();
    void addAndRemove();
    void treeKeptInStep();
    void pageFlagsFollowShownPage();
    void selectionAfterCommand();
    void selectLater();
    void marksOnlyWhatItMarked();
    void highlights();
    void protectionAndGrouping_data();
    void protectionAndGrouping();
    void itemsAndBlocksOfKind();
    void shownPageAndOpening();
    void actionStates_data();
    void actionStates();
};

void TestEditorSelectionState::kindsAndCurrentObjects_data()
{
    // "selected" is the input and the other columns are expected results, all as names that Host
    // translates to and from paths. An empty string stands for no page or an empty list.
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("pages");
    QTest::addColumn<QString>("pageItems");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("blocks");
    QTest::newRow("block") << "text0"
                           << "text0"
                           << "a"
                           << ""
                           << "text0"
                           << ""
                           << "text0";
    // The first selected path gives the current object, here the group, even though a block is
    // selected too.
    QTest::newRow("group then block") << "group,text1"
                                      << "group"
                                      << "a"
                                      << ""
                                      << "group,text1"
                                      << "group"
                                      << "text1";
    // The page goes only into the list of pages and its block only into those of page items and
    // blocks.
    QTest::newRow("page and block") << "b,textB"
                                    << "b"
                                    << "b"
                                    << "b"
                                    << "textB"
                                    << ""
                                    << "textB";
    // The block's direct parent is the group. Its page is still A, so the lookup goes further up
    // than one level.
    QTest::newRow("inner block") << "inner"
                                 << "inner"
                                 << "a"
                                 << ""
                                 << "inner"
                                 << ""
                                 << "inner";
    // The first path decides the current object even if it names nothing: the magazine becomes
    // current while text0 still appears in the lists.
    QTest::newRow("path of nothing skipped") << "none,text0"
                                             << "magazine"
                                             << ""
                                             << ""
                                             << "text0"
                                             << ""
                                             << "text0";
}

void TestEditorSelectionState::kindsAndCurrentObjects()
{
    QFETCH(QString, selected);
    Host host;
    CEditorSelection selection(&host);
    selection.setPaths(host.paths(selected));
    // names() gives an empty string when the magazine's path leads to no named object, so that
    // case is written as "magazine" to match the data.
    QTEST(host.names({selection.currentBase()->path()}).isEmpty() ? QStringLiteral("magazine")
                                                                  : host.names({selection.currentBase()->path()}),
          "current");
    QFETCH(QString, page);
    QCOMPARE(selection.currentPage() ? host.names({selection.currentPage()->path()}) : QString(), page);
    // The current block and group are the current object seen as that type. At most one of them is
    // set, and both are null for a page or the magazine.
    QCOMPARE(selection.currentBlock(), qobject_cast<CBlock *>(selection.currentBase()));
    QCOMPARE(selection.currentBlockGroup(), qobject_cast<CBlockGroup *>(selection.currentBase()));
    // Rows without a current page skip this check.
    if (selection.currentPage())
        QCOMPARE(selection.currentPagesContainer(), static_cast<CPagesContainer *>(selection.currentPage()));
    QTEST(host.names(selection.pagePaths()), "pages");
    QTEST(host.names(selection.pageItemPaths()), "pageItems");
    QTEST(host.names(selection.groupPaths()), "groups");
    QTEST(host.names(selection.blockPaths()), "blocks");
}

// The current objects are announced before the lists, the lists before the selection itself; a list or
// object that stays is not announced again (nor the highlights while no page is shown).
void TestEditorSelectionState::noticesInOrder()
{
    Host host;
    CEditorSelection selection(&host);
    CSignalRecorder recorder;
    recorder.watch(&selection);
    // The current object changes from the magazine to text0, so all its notices are due. The lists
    // of pages and groups were empty and stay so, which is why neither is announced.
    selection.setPaths(host.paths(QStringLiteral("text0,text1")));
    const QString first = host.text0->path();
    QCOMPARE(recorder.takeRecords(),
             QStringList({QStringLiteral("currentObjectsUpdating()"), QStringLiteral("currentBaseChanged(CBase*)"),
                          QStringLiteral("currentPagesContainerChanged(CPagesContainer*)"),
                          QStringLiteral("currentPageChanged(CPage*)"), QStringLiteral("currentObjectsChanged()"),
                          QStringLiteral("currentPathChanged(%1)").arg(first),
                          QStringLiteral("pageItemPathsChanged(QStringList)"),
                          QStringLiteral("blockPathsChanged(QStringList)"),
                          QStringLiteral("pathsChanged(QStringList)")}));
    // The same two blocks in reverse order. text0 stays current although text1 now comes first, so
    // there is no notice of a new object, path or page. The lists are announced because a change
    // of order counts as a change.
    selection.setPaths(host.paths(QStringLiteral("text1,text0")));
    QCOMPARE(host.names(selection.paths()), QStringLiteral("text1,text0"));
    QCOMPARE(recorder.takeRecords(),
             QStringList({QStringLiteral("currentObjectsUpdating()"),
                          QStringLiteral("pageItemPathsChanged(QStringList)"),
                          QStringLiteral("blockPathsChanged(QStringList)"),
                          QStringLiteral("pathsChanged(QStringList)")}));
}

void TestEditorSelectionState::pathOfNothingMakesMagazineCurrent()
{
    Host host;
    CEditorSelection selection(&host);
    // Before anything is selected the magazine is the current object, so currentBase() is not null
    // here.
    QCOMPARE(selection.currentBase(), host.magazinePtr);
    QVERIFY(selection.setCurrentPath(host.text0->path()));
    QCOMPARE(selection.paths(), QStringList{host.text0->path()});
    // The failed call does not leave text0 selected. The selection becomes the magazine, whose
    // path is the empty string, so the list holds one empty string and is not an empty list.
    QVERIFY(!selection.setCurrentPath(QStringLiteral("7 7")));
    QCOMPARE(selection.currentBase(), host.magazinePtr);
    QCOMPARE(selection.currentPath(), QString());
    QVERIFY(!selection.currentPage());
    QCOMPARE(selection.paths(), QStringList{QString()});
}

void TestEditorSelectionState::addAndRemove()
{
    Host host;
    CEditorSelection selection(&host);
    selection.setPaths(host.paths(QStringLiteral("text0")));
    // Created after the first setPaths, so it counts only what adding and removing cause.
    QSignalSpy changed(&selection, &CEditorSelection::pathsChanged);
    selection.addPath(host.text1->path());
    // Adding a path that is selected already does nothing and is not announced: two calls give one
    // signal. Removing a path that is no longer there behaves the same below, so the count goes
    // from 1 to 2 and not to 3.
    selection.addPath(host.text1->path());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(host.names(selection.paths()), QStringLiteral("text0,text1"));
    selection.removePath(host.text0->path());
    selection.removePath(host.text0->path());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(host.names(selection.paths()), QStringLiteral("text1"));
    // text0 was the current object. With it removed, the remaining text1 takes its place.
    QCOMPARE(host.names({selection.currentPath()}), QStringLiteral("text1"));
}

// The selection writes the tree's rows and current row; rows the user chooses become the selection.
void TestEditorSelectionState::treeKeptInStep()
{
    Host host;
    CEditorSelection selection(&host);
    // Built on the host's own content model, because the selection looks up its rows there and
    // indexes of another model would not fit.
    QItemSelectionModel tree(&host.contentModel);
    selection.setTreeSelectionModel(&tree);
    QSignalSpy taken(&selection, &CEditorSelection::treeSelectionTaken);
    selection.setPaths(host.paths(QStringLiteral("text0,group")));
    QCOMPARE(tree.selectedRows().size(), 2);
    // The tree's current row follows the first path, the one that also gives the current object.
    QCOMPARE(tree.currentIndex(), host.contentModel.indexByPath(host.text0->path()));
    // Writing the tree makes it emit its own change signal. That must not be taken for a choice by
    // the user, or the selection would be set again from its own update.
    QCOMPARE(taken.count(), 0);

    const QModelIndex row = host.contentModel.indexByPath(host.textB->path());
    // Stands in for a click of the user. Rows is needed because selectedRows() reports only rows
    // selected across all columns.
    tree.select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(taken.count(), 1);
    QCOMPARE(host.names(selection.paths()), QStringLiteral("textB"));
    // Taking over the tree's rows also updates the current objects, not just the list of paths.
    QCOMPARE(selection.currentPage(), host.b);
    // Clearing the tree leaves the selection.
    tree.clearSelection();
    QCOMPARE(host.names(selection.paths()), QStringLiteral("textB"));
}

void TestEditorSelectionState::pageFlagsFollowShownPage()
{
    Host host;
    CEditorSelection selection(&host);
    QSignalSpy shown(&selection, &CEditorSelection::currentPageHasSelectedItemChanged);
    selection.setPaths(host.paths(QStringLiteral("textB")));
    // textB is selected, but with no page shown there is no page for it to be on.
    QVERIFY(!selection.currentPageHasSelectedItem());
    // Changes only the static shown page. The flag and its signal are checked after the explicit
    // update that follows.
    CEngineContext::setCurrentPage(host.b);
    selection.updatePageSelectionFlags();
    QVERIFY(selection.currentPageHasSelectedItem());
    QCOMPARE(shown.count(), 1);
    QVERIFY(!selection.masterPageHasSelectedItem());
    // Updating the flags does not work out the highlights again; the list still dates from when no
    // page was shown.
    QCOMPARE(host.names(selection.highlightedPaths()), QString());
    // The same paths as before, yet the call is not without effect: it fills the highlights for
    // the page shown by now.
    selection.setPaths(host.paths(QStringLiteral("textB")));
    QCOMPARE(host.names(selection.highlightedPaths()), QStringLiteral("textB"));
}

void TestEditorSelectionState::selectionAfterCommand()
{
    Host host;
    CEditorSelection selection(&host);
    selection.setPaths(host.paths(QStringLiteral("text0")));
    // The id in the middle belongs to no object and is passed over. The other two are selected in
    // the order the command names them, textB before text1.
    NamingCommand command({host.textB->id(), 999999, host.text1->id()});
    selection.selectCommandObjects(&command);
    QCOMPARE(host.names(selection.paths()), QStringLiteral("textB,text1"));
    // When none of the ids leads to an object the selection stays as it was, so it is not emptied.
    NamingCommand none({999999});
    selection.selectCommandObjects(&none);
    QCOMPARE(host.names(selection.paths()), QStringLiteral("textB,text1"));
    // No command at all is a different case from a command without known objects: the selection
    // goes to the master page.
    selection.selectCommandObjects(nullptr);
    QCOMPARE(host.names(selection.paths()), QStringLiteral("master"));
}

void TestEditorSelectionState::selectLater()
{
    Host host;
    CEditorSelection selection(&host);
    // The request only takes effect once the event loop runs, so the list is still empty on the
    // next line. QTRY_COMPARE then runs the loop until text0 is selected.
    selection.selectLater(host.text0->path());
    QCOMPARE(selection.paths(), QStringList());
    QTRY_COMPARE(host.names(selection.paths()), QStringLiteral("text0"));
    selection.selectLater(host.text1->path());
    // Called before the event loop had a chance to run the request. The short wait would let it
    // through if it were still pending, and text0 has to remain selected.
    selection.abortSelectLater();
    QTest::qWait(20);
    QCOMPARE(host.names(selection.paths()), QStringLiteral("text0"));
}

// A group selected with its child drops the child's mark; items the selection did not mark keep theirs.
void TestEditorSelectionState::marksOnlyWhatItMarked()
{
    Host host;
    CEditorSelection selection(&host);
    // Marked directly, not through the selection, to check at the end that the selection leaves
    // this mark alone.
    host.textB->setIsSelected(true);
    selection.setPaths(host.paths(QStringLiteral("text0,group")));
    selection.markSelectedItems();
    QVERIFY(host.text0->isSelected());
    QVERIFY(host.group->isSelected());
    QVERIFY(!host.text1->isSelected());
    selection.setPaths(host.paths(QStringLiteral("text1")));
    // The second pass takes back the marks of the first, on text0 and the group, and sets the one
    // on text1. It has to remember which items it marked itself, as clearing every item outside
    // the selection would also clear textB.
    selection.markSelectedItems();
    QVERIFY(!host.text0->isSelected());
    QVERIFY(!host.group->isSelected());
    QVERIFY(host.text1->isSelected());
    QVERIFY(host.textB->isSelected());
}

void TestEditorSelectionState::highlights()
{
    Host host;
    CEditorSelection selection(&host);
    CEngineContext::setCurrentPage(host.a);
    // The paths are handed over directly and nothing is selected here, so the states come from the
    // argument and the shown page. With A shown, text0 is active, text1 beside it inactive, and
    // textB on page B stays normal.
    selection.showHighlights(host.paths(QStringLiteral("text0")));
    QCOMPARE(host.text0->highlightState(), CPageItem::ActiveState);
    QCOMPARE(host.text1->highlightState(), CPageItem::InactiveState);
    QCOMPARE(host.textB->highlightState(), CPageItem::NormalState);
    // Resets the inactive items as well as the active one.
    selection.showAllNormal();
    QCOMPARE(host.text0->highlightState(), CPageItem::NormalState);
    QCOMPARE(host.text1->highlightState(), CPageItem::NormalState);
}

void TestEditorSelectionState::protectionAndGrouping_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("protectedSelection");
    QTest::addColumn<bool>("onOnePage");
    QTest::addColumn<bool>("shareParent");
    // A page is not a page item. With no page item selected, both questions about page items are
    // answered with false, here and in the next two rows.
    QTest::newRow("master page") << "master" << true << false << false;
    // B may be deleted because A and C would remain beside the master page.
    QTest::newRow("top-level page of three") << "b" << false << false << false;
    QTest::newRow("sub-page") << "sub" << false << false << false;
    QTest::newRow("blocks of one page") << "text0,text1" << false << true << true;
    // Both blocks are on page A, but the parent of text0 is the page and that of inner is the
    // group. So they are on one page without sharing a parent.
    QTest::newRow("block and inner block") << "text0,inner" << false << true << false;
    QTest::newRow("blocks of two pages") << "text0,textB" << false << false << false;
    // Only page items are asked for their parent, and text0 is the only one, so the answer is
    // true. The selected page still keeps the whole selection from counting as items of one page.
    QTest::newRow("page with its block") << "a,text0" << false << false << true;
}

void TestEditorSelectionState::protectionAndGrouping()
{
    QFETCH(QString, selected);
    Host host;
    CEditorSelection selection(&host);
    selection.setPaths(host.paths(selected));
    QTEST(selection.isDeletionProtected(), "protectedSelection");
    QTEST(selection.isOnOnePage(), "onOnePage");
    QTEST(selection.pageItemsShareParent(), "shareParent");
}

// The arrangement works on the selected items of the shown page; the blocks of a kind keep their order.
void TestEditorSelectionState::itemsAndBlocksOfKind()
{
    Host host;
    CEditorSelection selection(&host);
    // Chosen out of tree order, with a block of another page and a page among them, so that both
    // the filtering and the order of the results can be seen.
    selection.setPaths(host.paths(QStringLiteral("textB,inner,text0,a")));
    CEngineContext::setCurrentPage(host.a);
    selection.updatePageSelectionFlags();
    QStringList onShown;
    for (const CPageItem *item : selection.itemsOnShownPage())
        onShown.append(item->path());
    // textB is left out because it is on page B, and A because it is no page item. The rest comes
    // in the order of the tree, not in the order of selection, in which inner came before text0.
    QCOMPARE(host.names(onShown), QStringLiteral("text0,inner"));
    CEngineContext::setCurrentPage<CPage>(nullptr);
    QVERIFY(selection.itemsOnShownPage().isEmpty());
    // Here the order of selection is kept, and the page shown does not matter: textB is included,
    // and the call works with no page shown.
    QCOMPARE(host.names(selection.blockPathsOfType(CBlock::Article)), QStringLiteral("textB,inner,text0"));
    QVERIFY(selection.blockPathsOfType(CBlock::Gallery).isEmpty());
}

// A newly shown page outside the current path is the one to select; a page seen already, or one holding
// the current object, is not. Opening the current page leaves the shown one (which hears of it).
void TestEditorSelectionState::shownPageAndOpening()
{
    Host host;
    CContentController controller(nullptr);
    // The magazine is static state of the controller. It is set here for openCurrentPage() to work
    // on, and taken away again at the end because it belongs to this test's Host.
    CContentController::setMagazine(host.magazinePtr);
    CEditorSelection selection(&host);
    selection.setCurrentPath(host.text0->path());
    CEngineContext::setCurrentPage(host.b);
    // B is newly shown and the current text0 is on A, so B's path is returned. The second call
    // finds the same page and returns an empty string, so a caller does not select the page again
    // and again.
    QCOMPARE(selection.followShownPage(), host.b->path());
    QCOMPARE(selection.followShownPage(), QString());
    // The page has changed again, but A holds the current text0, so there is nothing to select and
    // the finer selection stays.
    CEngineContext::setCurrentPage(host.a);
    QCOMPARE(selection.followShownPage(), QString());
    CEngineContext::setCurrentPage<CPage>(nullptr);
    QCOMPARE(selection.followShownPage(), QString());

    // A title of its own lets the signal below show which page was left.
    host.a->setTitle(QStringLiteral("Left"));
    CEngineContext::setCurrentPage(host.a);
    // Makes B the current page through its block, while A is still the one shown.
    selection.setCurrentPath(host.textB->path());
    QSignalSpy left(host.magazinePtr, &CMagazine::prevPageTitleChanged);
    selection.openCurrentPage();
    QCOMPARE(CContentController::currentPage(), host.b);
    QVERIFY(!left.isEmpty());
    // The first signal carries the title of A, the page left, and not that of B, the page opened.
    QCOMPARE(left.first().first().toString(), QStringLiteral("Left"));
    // The master page is not opened on its own, so B stays shown.
    selection.setCurrentPath(host.master->path());
    selection.openCurrentPage();
    QCOMPARE(CContentController::currentPage(), host.b);

    // Index 0 is the master page, so the second page is the first ordinary one, here A.
    selection.selectSecondPage();
    QCOMPARE(selection.currentPath(), host.magazinePtr->pageAt(1)->path());
    CContentController::setMagazine(nullptr);
}

void TestEditorSelectionState::actionStates_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("copied");
    // Lists just the flags a row is about, as name=0 or name=1 with one space between. The test
    // builds its result in the same form and order, so the spacing has to be exact.
    QTest::addColumn<QString>("enabled");
    QTest::newRow("nothing: the magazine")
        << "" << false << "deleteItem=0 openPage=0 addGroup=0 groupSelection=0 arrange=0 align=0 blockEntries=0";
    // Arranging needs more than one item, so it is off for a single block, while aligning is on.
    QTest::newRow("one block")
        << "text0" << false
        << "deleteItem=1 openPage=1 addGroup=1 groupSelection=1 arrange=0 align=1 blockEntries=1";
    QTest::newRow("two blocks")
        << "text0,text1" << false
        << "deleteItem=1 openPage=1 addGroup=1 groupSelection=1 arrange=1 align=1 blockEntries=1";
    // text0 lies in the page and inner in the group. Without a common parent there is no common
    // order to arrange them in, so only arrange differs from the row above.
    QTest::newRow("block and inner block: levels differ")
        << "text0,inner" << false
        << "deleteItem=1 openPage=1 addGroup=1 groupSelection=1 arrange=0 align=1 blockEntries=1";
    QTest::newRow("master page")
        << "master" << false
        << "deleteItem=0 openPage=0 addGroup=1 groupSelection=0 arrange=0 align=0 blockEntries=0";
    // A single page can be arranged because it stands for the items on it. Aligning stays off, as
    // no page item is selected.
    QTest::newRow("page of several items")
        << "a" << false << "deleteItem=1 openPage=1 addGroup=1 groupSelection=0 arrange=1 align=0 blockEntries=0";
    // Adding a page to a block turns off what works on page items alone, and arranging too, though
    // each of the two rows before it for a page or two blocks has it on.
    QTest::newRow("page and block mixed")
        << "a,text0" << false
        << "deleteItem=1 openPage=1 addGroup=1 groupSelection=0 arrange=0 align=0 blockEntries=0";
    // The copy is a block, so a page can take it. The magazine in the next row cannot, although
    // the same block was copied.
    QTest::newRow("paste into a page") << "b" << true << "pasteItem=1";
    QTest::newRow("paste into the magazine") << "" << true << "pasteItem=0";
    QTest::newRow("nothing copied") << "b" << false << "pasteItem=0 pasteStyle=0";
    QTest::newRow("copy and duplicate: nothing selected") << "" << false << "copyItem=0 duplicateItem=0";
    QTest::newRow("copy and duplicate a block") << "text0" << false << "copyItem=1 duplicateItem=1";
    QTest::newRow("copy and duplicate a page") << "a" << false << "copyItem=1 duplicateItem=1";
}

void TestEditorSelectionState::actionStates()
{
    QFETCH(QString, selected);
    QFETCH(bool, copied);
    QFETCH(QString, enabled);
    Host host;
    CEditorSelection selection(&host);
    // An empty entry leaves the selection as constructed, with the magazine current, instead of
    // setting an empty list.
    if (!selected.isEmpty())
        selection.setPaths(host.paths(selected));
    CEditorClipboard clipboard;
    if (copied)
        clipboard.setCopies({host.textB->clone()});
    const CEditorActionState state =
        CEditorActionState::of(selection, {&host.doc, host.magazinePtr, &clipboard, false});
    const QMap<QString, bool> values{{QStringLiteral("pasteStyle"), state.pasteStyle},
                                     {QStringLiteral("pasteItem"), state.pasteItem},
                                     {QStringLiteral("deleteItem"), state.deleteItem},
                                     {QStringLiteral("copyItem"), state.copyItem},
                                     {QStringLiteral("duplicateItem"), state.duplicateItem},
                                     {QStringLiteral("openPage"), state.openPage},
                                     {QStringLiteral("addGroup"), state.addGroup},
                                     {QStringLiteral("groupSelection"), state.groupSelection},
                                     {QStringLiteral("arrange"), state.arrange},
                                     {QStringLiteral("align"), state.align},
                                     {QStringLiteral("blockEntries"), state.blockEntries}};
    QStringList actual;
    for (const QString &entry : enabled.split(QLatin1Char(' '))) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        // Without this check a misspelt name would read as false from the map and pass in every
        // row that expects 0.
        QVERIFY2(values.contains(name), qPrintable(name));
        actual.append(QStringLiteral("%1=%2").arg(name).arg(int(values.value(name))));
    }
    // Compared as one string, so a failure shows all flags of the row at once.
    QCOMPARE(actual.join(QLatin1Char(' ')), enabled);
    // Without the one-parent rule during a reset, grouping stays off.
    const CEditorActionState resetting =
        CEditorActionState::of(selection, {&host.doc, host.magazinePtr, &clipboard, true});
    // The selection and clipboard are the same as above and only the last value differs. This
    // holds for every row, including the one with two blocks of the same parent.
    QVERIFY(!resetting.groupBlocks);
}

KESTROVA_TEST_MAIN(TestEditorSelectionState)
#include "tst_editor_selection_state.moc"
