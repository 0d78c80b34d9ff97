// Navigation of the engine controller and what follows it: the first page of a loaded project, the
// page-change protocol with the page-changer scene, the page history, the content wrapper, and the page
// items and lookups of a fixture scene shown through setView.
#include "canalytics.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "ccontentwrapper.h"
#include "cgrabscreen.h"
#include "chttptestserver.h"
#include "tree/cmagazine.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpage.h"
#include "tree/cpagenumbers.h"
#include "tree/cproject.h"
#include "cqmlfilewriter.h"
#include "cqmlmagazine.h"
#include "cqmlpage.h"
#include "cqmlwrapper.h"
#include "styles/cstylemagazine.h"
#include "cxmldata.h"
#include "utilities/cenginecontext.h"
#include "widgetstestmain.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

namespace {
// The page titles of the screen-view hits the server received, sorted: each hit is its own request, and
// requests may arrive over parallel connections in any order.
QStringList appviewTitles(const CHttpTestServer &server)
{
    QStringList titles;
    const QList<CHttpTestServer::Request> records = server.records();
    for (const CHttpTestServer::Request &request : records) {
        const QByteArray body = request.body;
        // The title is the text between "&cd=" and the next '&': "t=appview&cd=P1&x=1" gives "P1".
        // The 4 skips the key itself, and other kinds of hits are left out.
        if (body.contains("t=appview"))
            titles << QString::fromUtf8(body.mid(body.indexOf("&cd=") + 4).split('&').first());
    }
    titles.sort();
    return titles;
}
}

// The tests share one controller, whose project, current page and running transition outlive a
// test. So a test that depends on pages loads its own project first, and cleanup() brings the
// mode, the value selector and the transition back to rest.
class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this after each test and each data row, also when a check has failed and
    // returned early.
    void cleanup();
    void firstPage_data();
    void firstPage();
    void masterPageRequests();
    void transitions();
    void unreportedTurnEnds();
    void forcedChangesAndDeletion();
    void objectsById();
    void screenViews();
    void reloadOverBiggerProject();
    void pageHistory();
    void contentWrapperBinding();
    void contentWrapperFollowsStructure();
    void contentWrapperWithoutProject();
    void registeredRootDestroyed();
    void contextAnnouncesFirst();
    void pageItemLookups();
    void lastActive();
    void fileWriter_data();
    void fileWriter();

private:
    // Loads a project of that many top-level pages titled "P0", "P1", ..., each with blocks "B0", "B1".
    void load(int topLevelPages);
    // The magazine owns the result. Ask again after load() or after deleting a page instead of
    // keeping the pointer, since both replace or shift what a number stands for.
    CPage *page(int number) const { return m_controller->project()->magazine()->pageAtAbs(number); }
    // Shows the fixture scene through setView.
    bool showScene();

    // Set once in initTestCase() and not deleted here.
    CContentController *m_controller = nullptr;
    // Owns the view that setView() gets; showing the scene again destroys the previous view and
    // its items.
    std::unique_ptr<QQuickView> m_view;
};

void TestNavigation::initTestCase()
{
    QCOMPARE(CContentController::initTest(CContentController::Viewer), CContentController::InitOk);
    m_controller = CContentController::instance();
    QVERIFY(m_controller);
}

void TestNavigation::cleanup()
{
    // firstPage() switches to the editor and pageHistory() switches the selector. Both would
    // change how later tests load pages and record history.
    CContentController::setAppMode(CContentController::Viewer);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    // Transitions a test left running (and the requests they kept) end, so the next test starts idle.
    for (int i = 0; i < 5 && m_controller->pageChangingInProgress(); ++i) {
        // Ending a turn may replay a kept request 50 ms later, which starts another transition.
        // Waiting 80 ms lets that happen, so the next round can end it too; five rounds bound the
        // loop.
        m_controller->whenPageTurned();
        QTest::qWait(80);
    }
    QVERIFY(!m_controller->pageChangingInProgress());
}

// Builds the pages in a separate magazine, writes them out as XML and loads that into the
// controller's project. The tests thus work on objects made by the loader, not on those created
// here. A failed check returns from this helper, not from the test that called it.
void TestNavigation::load(int topLevelPages)
{
    CMagazine source;
    source.resetMagazine();
    for (int i = 0; i < topLevelPages; ++i) {
        CPage *page = source.createPage();
        // The title carries the absolute number, so page(2) is "P2" and page 0, the master page,
        // is "P0".
        page->setTitle(QStringLiteral("P%1").arg(i));
        for (int b = 0; b < 2; ++b) {
            auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
            QVERIFY(block);
            block->setTitle(QStringLiteral("B%1").arg(b));
        }
    }
    QVERIFY(m_controller->project()->loadFromData(CXmlData::generateFileContent(&source), false));
    QCOMPARE(m_controller->project()->magazine()->pageCountAbs(), topLevelPages);
}

void TestNavigation::firstPage_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("path");
    // The player skips the master page, number 0, and opens on page 1.
    QTest::newRow("player, three pages") << int(CContentController::Viewer) << 3 << 1 << "1";
    // The number is still 1 although the only page is number 0, so there is no path to give.
    QTest::newRow("player, master page only") << int(CContentController::Viewer) << 1 << 1 << "";
    QTest::newRow("editor, one page") << int(CContentController::Editor) << 1 << 0 << "0";
}

void TestNavigation::firstPage()
{
    QFETCH(int, mode);
    QFETCH(int, pages);
    QFETCH(int, number);
    QFETCH(QString, path);
    // The mode comes before the load, because the load picks the first page by it.
    CContentController::setAppMode(CContentController::AppMode(mode));
    load(pages);
    QCOMPARE(CContentController::currentPageNumber(), number);
    QCOMPARE(m_controller->currentPath(), path);
    QCOMPARE(CContentController::currentPage(), page(number));
    QCOMPARE(m_controller->pageNumberToPath(number), path);
    // The first page appears without a transition, so a test can start a turn right after load().
    QVERIFY(!m_controller->pageChangingInProgress());
}

void TestNavigation::masterPageRequests()
{
    load(3);
    // Counts the requests to the scene; none may come from a change that ends on the page already
    // shown.
    QSignalSpy turns(m_controller, &CContentController::rqTurnPage);
    // In the player a request for the master page is accepted but lands on page 1, which is
    // already current.
    QVERIFY(m_controller->setCurrentPageNumber(0));
    QCOMPARE(CContentController::currentPageNumber(), 1);
    // One step left of page 1 is page 0, so the same rule applies and the page stays.
    QVERIFY(m_controller->turnLeft());
    QCOMPARE(CContentController::currentPageNumber(), 1);
    QVERIFY(!m_controller->pageChangingInProgress());
    // Three pages have the numbers 0 to 2; a number on either side of that range is refused and
    // not moved to the nearest page.
    QVERIFY(!m_controller->setCurrentPageNumber(3));
    QVERIFY(!m_controller->setCurrentPageNumber(-1));
    // The turn signal is sent after the call has returned, so an unwanted one would show up only
    // after a wait.
    QTest::qWait(120);
    QCOMPARE(turns.count(), 0);
}

void TestNavigation::transitions()
{
    load(4);
    QSignalSpy turns(m_controller, &CContentController::rqTurnPage);
    QSignalSpy forward(m_controller, &CContentController::rqTurnPageForward);
    QSignalSpy backward(m_controller, &CContentController::rqTurnPageBackward);
    QSignalSpy changing(m_controller, &CContentController::pageChangingInProgressChanged);
    QVERIFY(m_controller->turnRight());
    // A request during a transition returns false, yet it is kept: this one later leads to page 3.
    QVERIFY(!m_controller->turnRight());
    // Number and path change at once, while the scene is asked to turn only later, from the event
    // loop.
    QCOMPARE(CContentController::currentPageNumber(), 2);
    QCOMPARE(m_controller->currentPath(), QStringLiteral("2"));
    QVERIFY(m_controller->pageChangingInProgress());
    QCOMPARE(turns.count(), 0);
    QTRY_COMPARE(turns.count(), 1);
    QCOMPARE(turns.first().first().toString(), QStringLiteral("2"));
    QCOMPARE(forward.count(), 1);
    QCOMPARE(forward.first().first().toString(), QStringLiteral("2"));
    // The scene reports the end: 50 ms later the kept request shows page 3 by a second transition.
    m_controller->whenPageTurned();
    // The report does not end the transition at once; the flag is still set until the delay has
    // passed.
    QVERIFY(m_controller->pageChangingInProgress());
    QTRY_COMPARE(turns.count(), 2);
    QCOMPARE(CContentController::currentPageNumber(), 3);
    QCOMPARE(turns.last().first().toString(), QStringLiteral("3"));
    // The flag went on for page 2, off after the report, and on again for the replayed turn to
    // page 3. The next report makes it four.
    QCOMPARE(changing.count(), 3);
    m_controller->whenPageTurned();
    QTRY_VERIFY(!m_controller->pageChangingInProgress());
    QCOMPARE(changing.count(), 4);
    // From page 3 to page 2 the number falls, so the backward signal is sent and the forward count
    // stays at the two earlier turns.
    QVERIFY(m_controller->setCurrentPath(QStringLiteral("2")));
    QTRY_COMPARE(backward.count(), 1);
    QCOMPARE(backward.first().first().toString(), QStringLiteral("2"));
    QCOMPARE(forward.count(), 2);
    // Without the scene's report the transition stays and refuses further changes.
    QVERIFY(!m_controller->setCurrentPageNumber(1));
    // Well past the 50 ms that follow a report, so a transition ending without one would be
    // noticed. The turn is left running for cleanup() to end.
    QTest::qWait(150);
    QVERIFY(m_controller->pageChangingInProgress());
    QCOMPARE(CContentController::currentPageNumber(), 2);
}

// A changer that never reports the end of a turn: the turn ends by itself once the changer's duration and
// a margin have passed, with a warning, and the kept request is replayed.
void TestNavigation::unreportedTurnEnds()
{
    load(4);
    CStyleMagazine *style = CContentController::magazine()->magazineStyle();
    const int duration = style->pageChangingDuration();
    // The limit in the expected warning is this duration plus a margin of 2000 ms: 100 + 2000 =
    // 2100.
    style->setPageChangingDuration(100);
    QVERIFY(m_controller->turnRight());
    // Refused but kept; the replay is what takes the page from 2 to 3 below.
    QVERIFY(!m_controller->turnRight());
    // Must be announced before the warning comes. Qt Test also fails the test if the expected
    // message does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
        "^The page changer did not report the end of the turn to page \"2\" within 2100 ms")));
    // 300 ms is beyond the changer's own 100 ms but far below the limit, so the turn must still be
    // running.
    QTest::qWait(300);
    QVERIFY(m_controller->pageChangingInProgress());
    // Page 3 can be reached only by the replay, so this proves both that the turn ended and that
    // the request was kept.
    QTRY_COMPARE_WITH_TIMEOUT(CContentController::currentPageNumber(), 3, 10000);
    // The replayed turn is a transition of its own. Reporting its end here keeps it from running
    // into the limit and warning again.
    m_controller->whenPageTurned();
    QTRY_VERIFY(!m_controller->pageChangingInProgress());
    // The style belongs to the shared magazine, so the old duration is put back for the tests that
    // follow.
    style->setPageChangingDuration(duration);
}

void TestNavigation::forcedChangesAndDeletion()
{
    load(4);
    QSignalSpy turns(m_controller, &CContentController::rqTurnPage);
    QSignalSpy changing(m_controller, &CContentController::pageChangingInProgressChanged);
    // A forced change takes effect within the call and starts no transition, so three in a row are
    // accepted where unforced ones would be refused.
    QVERIFY(m_controller->setCurrentPageNumber(3, true));
    QVERIFY(m_controller->setCurrentPageNumber(2, true));
    QVERIFY(m_controller->setCurrentPageNumber(3, true));
    QCOMPARE(CContentController::currentPageNumber(), 3);
    QTest::qWait(120);
    QCOMPARE(turns.count(), 0);
    QCOMPARE(changing.count(), 0);
    // Deleting the current page moves to the one before it, 3 to 2 and then 2 to 1. page() is
    // asked anew each time because the old pointer is gone.
    delete page(3);
    QCOMPARE(CContentController::currentPageNumber(), 2);
    delete page(2);
    QCOMPARE(CContentController::currentPageNumber(), 1);
    QCOMPARE(CContentController::currentPage(), page(1));
    QCOMPARE(m_controller->currentPath(), QStringLiteral("1"));
    // This is the number shown before the last change, kept as it was even though page 2 no longer
    // exists.
    QCOMPARE(CContentController::magazine()->prevPageNumber(), 2);
    QCOMPARE(changing.count(), 0);
}

void TestNavigation::objectsById()
{
    load(4);
    QTest::ignoreMessage(QtWarningMsg, "id 999 is not valid");
    QVERIFY(!m_controller->showObjectById(999));
    CMagazine *magazine = CContentController::magazine();
    // The magazine has a valid id, but it is neither a page nor inside one, so there is no page to
    // show.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^id \\d+ belongs to magazine$")));
    QVERIFY(!m_controller->showObjectById(magazine->id()));
    // A block's id leads to the page that holds it: block 1 of page 3 shows page 3.
    CBlock *block = page(3)->blockAt(1);
    QVERIFY(block);
    QVERIFY(m_controller->showObjectById(block->id(), true));
    QCOMPARE(CContentController::currentPageNumber(), 3);
    QVERIFY(!m_controller->pageChangingInProgress());
    // Without the force argument the same call goes through a normal transition, which has to be
    // reported as ended.
    QVERIFY(m_controller->showObjectById(page(2)->id()));
    QVERIFY(m_controller->pageChangingInProgress());
    QCOMPARE(CContentController::currentPageNumber(), 2);
    m_controller->whenPageTurned();
    QTRY_VERIFY(!m_controller->pageChangingInProgress());
    // The start page is shown directly, without a transition or the master-page rule.
    m_controller->initStartPage(page(0)->id());
    QCOMPARE(CContentController::currentPageNumber(), 0);
    QVERIFY(!m_controller->pageChangingInProgress());
}

void TestNavigation::screenViews()
{
    load(3);
    CHttpTestServer server;
    QVERIFY(server.start());
    // The host is stored before init(), so the hits go to the local server. The project is loaded
    // earlier still, which keeps its first page out of the count.
    QSettings().setValue(QStringLiteral("analyticsHost"), server.hostAndPort());
    CAnalytics::close();
    QVERIFY(CAnalytics::init(QStringLiteral("T")));
    // Screen views are sent in single mode. The changes from 1 to 2 and back to 1 give "P2" and
    // "P1"; asking for page 2 twice adds nothing, and the change made after the mode is off is not
    // reported.
    CContentController::setAppSingle(true);
    QVERIFY(m_controller->setCurrentPageNumber(2, true));
    QVERIFY(m_controller->setCurrentPageNumber(2, true));
    QVERIFY(m_controller->setCurrentPageNumber(1, true));
    CContentController::setAppSingle(false);
    QVERIFY(m_controller->setCurrentPageNumber(2, true));
    const auto appviews = [&server] { return appviewTitles(server); };
    // The order is that of the sorted list, not of the visits.
    QTRY_COMPARE(appviews(), QStringList({QStringLiteral("P1"), QStringLiteral("P2")}));
    // Gives a surplus hit time to arrive; the comparison above would already pass before it came.
    QTest::qWait(100);
    QCOMPARE(appviews().size(), 2);
    CAnalytics::close();
    QSettings().remove(QStringLiteral("analyticsHost"));
}

// Loading a smaller project over a bigger one reports the new page count once and shows its first page
// once: no count on the way down, no second screen view of the first page in single mode.
void TestNavigation::reloadOverBiggerProject()
{
    load(5);
    // Page 4 does not exist in the project loaded next, so the current page has to be replaced and
    // cannot simply stay.
    QVERIFY(m_controller->setCurrentPageNumber(4, true));
    CHttpTestServer server;
    QVERIFY(server.start());
    QSettings().setValue(QStringLiteral("analyticsHost"), server.hostAndPort());
    CAnalytics::close();
    QVERIFY(CAnalytics::init(QStringLiteral("T")));
    CContentController::setAppSingle(true);
    // The spy outlives the reload because load() refills the same magazine object.
    QSignalSpy counts(CContentController::magazine(), &CMagazine::pageCountAbsChanged);
    load(3);
    CContentController::setAppSingle(false);
    QList<int> reported;
    for (const QList<QVariant> &count : qAsConst(counts))
        reported << count.first().toInt();
    // Dropping the five old pages is reported as a single 0, and the three new ones as a single 3,
    // with no steps such as 4 or 1 between.
    QCOMPARE(reported, (QList<int>{0, 3}));
    QCOMPARE(CContentController::currentPageNumber(), 1);
    // A page that became current while the old ones were removed would show up here as a further
    // title.
    QTRY_COMPARE(appviewTitles(server), QStringList{QStringLiteral("P1")});
    QTest::qWait(100);
    QCOMPARE(appviewTitles(server).size(), 1);
    CAnalytics::close();
    QSettings().remove(QStringLiteral("analyticsHost"));
}

void TestNavigation::pageHistory()
{
    load(7);
    CPageNumbers *history = CContentController::magazine()->pageNumbers();
    // With the selector on actual values the history stays empty; switching to script values
    // starts it with the current page.
    QVERIFY(history->history().isEmpty());
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    QCOMPARE(history->history(), QList<int>({1}));
    QVERIFY(m_controller->setCurrentPageNumber(2, true));
    QVERIFY(m_controller->setCurrentPageNumber(3, true));
    // Each step moves only the index, from 2 to 1 to 0, and leaves the list alone. At the first
    // entry a further step is refused.
    QVERIFY(history->indexBackward());
    QVERIFY(history->indexBackward());
    QCOMPARE(history->currentIndex(), 0);
    QVERIFY(!history->indexBackward());
    QCOMPARE(history->currentIndex(), 0);
    QCOMPARE(history->history(), QList<int>({1, 2, 3}));
    // A new page cuts off what lies after the index: with {1, 2, 3} at index 0, page 5 gives {1,
    // 5} at index 1.
    QVERIFY(m_controller->setCurrentPageNumber(5, true));
    QCOMPARE(history->history(), QList<int>({1, 5}));
    QVERIFY(!history->indexForward());
    QCOMPARE(history->currentIndex(), 1);
    // A change the history itself makes is not recorded.
    history->setChangeForBackward(true);
    QVERIFY(m_controller->setCurrentPageNumber(4, true));
    history->setChangeForBackward(false);
    QCOMPARE(history->history(), QList<int>({1, 5}));
    // Leaving script values clears list and index, and later page changes are not recorded.
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    QVERIFY(history->history().isEmpty());
    QCOMPARE(history->currentIndex(), 0);
    QVERIFY(m_controller->setCurrentPageNumber(6, true));
    QVERIFY(history->history().isEmpty());
}

void TestNavigation::contentWrapperBinding()
{
    load(3);
    CMagazine *magazine = CContentController::magazine();
    // Without a path the wrapper stands for the magazine itself, the root of the structure.
    CContentWrapper wrapper;
    QCOMPARE(wrapper.base(), magazine);
    QCOMPARE(wrapper.pagesContainer(), magazine);
    QVERIFY(!wrapper.page() && !wrapper.block() && !wrapper.isPage() && !wrapper.isBlock());
    QCOMPARE(wrapper.parentPath(), QString());

    // Raised first so that the check below can see the wrapper clear it when it binds to the page.
    page(2)->setLoaded(true);
    wrapper.setPath(QStringLiteral("2"));
    QVERIFY(wrapper.isPage());
    QCOMPARE(wrapper.page(), page(2));
    QVERIFY(!page(2)->loaded());
    QCOMPARE(wrapper.indexInParent(), 2);
    QCOMPARE(wrapper.title(), QStringLiteral("P2"));

    // A path lists indexes from the top, separated by spaces: "2 1" is block 1 on page 2, and its
    // parent path is "2".
    wrapper.setPath(QStringLiteral("2 1"));
    CBlock *block = page(2)->blockAt(1);
    QCOMPARE(wrapper.block(), block);
    QCOMPARE(wrapper.pageItem(), block);
    QCOMPARE(wrapper.parentPath(), QStringLiteral("2"));
    QCOMPARE(wrapper.indexInParent(), 1);
    QSignalSpy titles(&wrapper, &CContentWrapper::titleChanged);
    block->setTitle(QStringLiteral("Renamed"));
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.first().first().toString(), QStringLiteral("Renamed"));

    // Created after the earlier changes, so they count only what setting the same path again would
    // send.
    QSignalSpy bases(&wrapper, &CContentWrapper::baseChanged);
    QSignalSpy paths(&wrapper, &CContentWrapper::pathChanged);
    wrapper.setPath(QStringLiteral("2 1"));
    QCOMPARE(bases.count() + paths.count(), 0);
    // A path that leads nowhere is accepted and empties the wrapper: no base, an empty title and
    // index 0.
    wrapper.setPath(QStringLiteral("7 7"));
    QVERIFY(!wrapper.base());
    QCOMPARE(wrapper.title(), QString());
    QCOMPARE(wrapper.indexInParent(), 0);
}

void TestNavigation::contentWrapperFollowsStructure()
{
    load(3);
    CProject *project = m_controller->project();
    CPage *onPage = page(1);
    CBlock *first = onPage->blockAt(0);
    CBlock *second = onPage->blockAt(1);
    CContentWrapper atFirst;
    atFirst.setPath(QStringLiteral("1 0"));
    CContentWrapper atSecond;
    atSecond.setPath(QStringLiteral("1 1"));
    QCOMPARE(atFirst.block(), first);
    // The wrapped block moves behind its sibling: the wrapper holds what now has its path.
    QCOMPARE(onPage->takeChildAt(0), first);
    // The block taken out is still alive and goes back in at index 1, so the order becomes second,
    // first.
    QVERIFY(onPage->insertChild(first, 1));
    // Sent by hand with the path of the page whose children moved; the wrappers look up their own
    // paths again on it.
    emit project->structureChanged(QStringLiteral("1"));
    QCOMPARE(atFirst.block(), second);
    QCOMPARE(atSecond.block(), first);
    QCOMPARE(atSecond.path(), QStringLiteral("1 1"));
    // The wrapper lets go of a deleted block at once, before any structure signal tells it to.
    delete first;
    QVERIFY(!atSecond.base());
    // An empty path means the whole structure. One block is left, at "1 0", so "1 1" still finds
    // nothing while the other wrapper keeps its block.
    emit project->structureChanged(QString());
    QVERIFY(!atSecond.base() && !atSecond.isBlock());
    QCOMPARE(atFirst.block(), second);
}

// A destroyed root leaves no dangling registration behind; a later one registers as before.
void TestNavigation::registeredRootDestroyed()
{
    CMagazine *own = m_controller->project()->magazine();
    // Runs on an early return too. It is declared before the local magazine below, so that one is
    // destroyed first and the project's own magazine is registered last.
    const auto restore = qScopeGuard([own] { CContentController::setMagazine(own); });
    auto *root = new CMagazine;
    CContentController::setMagazine(root);
    QCOMPARE(CContentController::magazine(), root);
    delete root;
    QCOMPARE(CContentController::magazine(), nullptr);
    CMagazine next;
    CContentController::setMagazine(&next);
    QCOMPARE(CContentController::magazine(), &next);
}

// Every navigation signal of the controller comes right after the same signal of its context, with the
// context already holding the new state: the readers below the controller follow the context only.
void TestNavigation::contextAnnouncesFirst()
{
    CEngineContext *context = CEngineContext::instance();
    QCOMPARE(context, m_controller->context());
    // Loaded before the connections are made, so the log starts with the turn below.
    load(4);
    QStringList log;
    // An entry reads like "context path 2"; the loop at the end relies on this form.
    const auto note = [&log](const char *who, const char *what, const QVariant &value) {
        log << QStringLiteral("%1 %2 %3").arg(QLatin1String(who), QLatin1String(what), value.toString());
    };
    const auto pageName = [](CPage *page) { return page ? page->path() : QStringLiteral("null"); };
    connect(context, &CEngineContext::currentPageNumberChanged, this,
            [&](int number) { note("context", "number", number); });
    connect(m_controller, &CContentController::currentPageNumberChanged, this,
            [&](int number) { note("controller", "number", number); });
    connect(context, &CEngineContext::currentPageChanged, this,
            [&](CPage *page) { note("context", "page", pageName(page)); });
    connect(m_controller, &CContentController::currentPageChanged, this,
            [&](CPage *page) { note("controller", "page", pageName(page)); });
    connect(context, &CEngineContext::currentPathChanged, this, [&](const QString &path) {
        // Reads the context while its signal is being delivered, which shows that the state was
        // stored before it was announced.
        QCOMPARE(context->currentPath(), path);
        note("context", "path", path);
    });
    connect(m_controller, &CContentController::currentPathChanged, this,
            [&](const QString &path) { note("controller", "path", path); });
    connect(context, &CEngineContext::pageChangingInProgressChanged, this, [&](bool changing) {
        QCOMPARE(context->pageChangingInProgress(), changing);
        note("context", "changing", changing);
    });
    connect(m_controller, &CContentController::pageChangingInProgressChanged, this,
            [&](bool changing) { note("controller", "changing", changing); });
    // The lambdas hold references to locals, but the connections last as long as the test object.
    // Without this, later tests would write to a log that no longer exists.
    const auto unhook = qScopeGuard([&] {
        disconnect(context, nullptr, this, nullptr);
        disconnect(m_controller, nullptr, this, nullptr);
    });

    // A turn with its transition, a forced change, a structure change that keeps the path, the
    // current page deleted, and a reset of the project.
    QVERIFY(m_controller->turnRight());
    m_controller->whenPageTurned();
    QTRY_VERIFY(!m_controller->pageChangingInProgress());
    QVERIFY(m_controller->setCurrentPageNumber(3, true));
    emit m_controller->project()->structureChanged(QStringLiteral("3"));
    delete page(3);
    QCOMPARE(CEngineContext::currentPage(), page(2));
    load(2);
    QCOMPARE(CEngineContext::currentPageNumber(), CContentController::currentPageNumber());

    // Keeps the loop below from passing on a log that is empty or nearly so.
    QVERIFY(log.size() >= 20);
    QCOMPARE(log.size() % 2, 0);
    for (int i = 0; i < log.size(); i += 2) {
        QVERIFY2(log.at(i).startsWith(QLatin1String("context ")), qPrintable(log.at(i)));
        // Cuts the leading "context" off and puts "controller" in its place: "context path 2" must
        // be followed by "controller path 2".
        QCOMPARE(log.at(i + 1), QStringLiteral("controller") + log.at(i).mid(int(strlen("context"))));
    }
    // Two entries are one context and controller pair, so each kind of signal has to have
    // occurred.
    for (const char *what : {" number ", " page ", " path ", " changing "})
        QVERIFY2(log.filter(QLatin1String(what)).size() >= 2, what);
    QCOMPARE(m_controller->currentPath(), context->currentPath());
    QCOMPARE(m_controller->pageChangingInProgress(), context->pageChangingInProgress());
}

void TestNavigation::contentWrapperWithoutProject()
{
    CProject *project = CProject::instance();
    // The inner block destroys the wrapper while there is still no project, before the real one is
    // put back.
    CProject::setInstance(nullptr);
    {
        CContentWrapper wrapper;
        wrapper.setPath(QStringLiteral("1"));
        QVERIFY(!wrapper.base() && !wrapper.pagesContainer() && !wrapper.page());
        // The path is remembered even though it cannot be resolved.
        QCOMPARE(wrapper.path(), QStringLiteral("1"));
        QCOMPARE(wrapper.title(), QString());
    }
    CProject::setInstance(project);
}

bool TestNavigation::showScene()
{
    // The new view is built before the assignment destroys the old one, so for a moment both exist
    // on the shared engine.
    m_view = std::make_unique<QQuickView>(m_controller->qmlEngine(), nullptr);
    const QString scene = QFINDTESTDATA("scenes/magazine.qml");
    m_view->setSource(QUrl::fromLocalFile(scene));
    // A local file is loaded within setSource(), so the status is already final here. A scene with
    // errors is not handed to the controller.
    if (m_view->status() != QQuickView::Ready) {
        qWarning() << m_view->errors();
        return false;
    }
    CContentController::setView(m_view.get());
    return true;
}

void TestNavigation::pageItemLookups()
{
    QVERIFY(showScene());
    QQmlContext *context = m_view->rootContext();
    QCOMPARE(context->contextProperty(QStringLiteral("grab")).value<QObject *>(), m_controller->grabScreen());
    QVERIFY(m_controller->grabScreen());
    QCOMPARE(context->contextProperty(QStringLiteral("grabEnabled")).toBool(), true);

    CQmlMagazine *magazineItem = CQmlWrapper::getMagazineItem();
    QVERIFY(magazineItem);
    QQuickItem *zone = CQmlWrapper::getPagesZone();
    QVERIFY(zone);
    // "3" names a page; a block path needs at least a second index.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid block path \"3\"$")));
    QVERIFY(!CQmlWrapper::getPageQmlForBlockPath(QStringLiteral("3")));
    // Only the page part counts for this lookup: "3 5" makes the pages zone be asked for "3",
    // which the fixture notes in askedPaths.
    CQmlPage *third = CQmlWrapper::getPageQmlForBlockPath(QStringLiteral("3 5"));
    QVERIFY(third);
    QCOMPARE(third->path(), QStringLiteral("3"));
    QCOMPARE(zone->property("askedPaths").toStringList().last(), QStringLiteral("3"));

    CQmlPage *second = CQmlWrapper::getPageQml(CQmlWrapper::CurrentPage);
    QVERIFY(second);
    QCOMPARE(second->path(), QStringLiteral("2"));
    QCOMPARE(CQmlWrapper::getPageQml(CQmlWrapper::PreviousPage)->path(), QStringLiteral("1"));
    QVERIFY(!CQmlWrapper::getPageQml(CQmlWrapper::MasterPage));
    QQuickItem *block = CQmlWrapper::getBlock(QStringLiteral("2 0"));
    QVERIFY(block);
    QCOMPARE(block->objectName(), QStringLiteral("block"));
    QCOMPARE(CQmlWrapper::getBlockDelegate(QStringLiteral("2 0"))->objectName(), QStringLiteral("view"));
    // No item has this exact path, but the page's group lookup answers with the item found for "2
    // 0".
    QVERIFY(!CQmlWrapper::getBlock(QStringLiteral("2 1")));
    QCOMPARE(second->getBlockGroupByPath(QStringLiteral("2 1")), block);
    // The scene's load progress runs after the current event.
    second->updateLoadProgress();
    // The call only schedules the work: progress is still 0 here and reaches 1 once the event loop
    // has run.
    QCOMPARE(second->loadProgress(), 0.0);
    QTRY_COMPARE(second->loadProgress(), 1.0);
    QVERIFY(second->pageItemContainer());
    QVERIFY(!third->pageItemContainer());

    // The scene stays as it is; the project now has objects at the same paths, so each can be
    // matched to its item.
    load(3);
    QCOMPARE(CQmlWrapper::getObjectForBase(CContentController::magazine()), magazineItem);
    QCOMPARE(CQmlWrapper::getObjectForBase(page(2)), second);
    QCOMPARE(CQmlWrapper::getObjectForBase(page(2)->blockAt(0)), block);
    QVERIFY(!CQmlWrapper::getObjectForBase(nullptr));

    // A root scene made again: the lookups give up the destroyed items and find the new ones.
    QVERIFY(showScene());
    // Read from the new root object directly, so the expected item does not come from the lookup
    // under test. The item pointers taken earlier belong to the destroyed view and must not be
    // used from here on.
    auto *newMagazineItem = m_view->rootObject()->property("magazineRoot").value<CQmlMagazine *>();
    QVERIFY(newMagazineItem);
    QCOMPARE(CQmlWrapper::getMagazineItem(), newMagazineItem);
    QCOMPARE(CQmlWrapper::getPagesZone(), newMagazineItem->property("pagesZone").value<QQuickItem *>());
}

void TestNavigation::lastActive()
{
    load(4);
    QVERIFY(showScene());
    QList<CQmlPage *> items = m_view->rootObject()->findChildren<CQmlPage *>();
    QCOMPARE(items.size(), 4);
    // Collects every page item that claims to be last active, so two at once would fail as well as
    // none.
    const auto activePaths = [&items] {
        QStringList paths;
        for (CQmlPage *item : qAsConst(items)) {
            if (item->isLastActive())
                paths << item->path();
        }
        return paths;
    };
    QCOMPARE(activePaths(), QStringList({QStringLiteral("1")}));
    QVERIFY(m_controller->setCurrentPageNumber(2));
    QVERIFY(m_controller->pageChangingInProgress());
    // During the turn the page being left keeps the mark, although the current number is already
    // 2. It passes on when the transition ends.
    QCOMPARE(activePaths(), QStringList({QStringLiteral("1")}));
    m_controller->whenPageTurned();
    QTRY_VERIFY(!m_controller->pageChangingInProgress());
    QCOMPARE(activePaths(), QStringList({QStringLiteral("2")}));
    QVERIFY(m_controller->setCurrentPageNumber(3));
    QCOMPARE(activePaths(), QStringList({QStringLiteral("2")}));
    m_controller->whenPageTurned();
    QTRY_VERIFY(!m_controller->pageChangingInProgress());
    QCOMPARE(activePaths(), QStringList({QStringLiteral("3")}));
}

void TestNavigation::fileWriter_data()
{
    QTest::addColumn<bool>("appendMode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("replace") << false << "second";
    QTest::newRow("append") << true << "firstsecond";
}

void TestNavigation::fileWriter()
{
    QFETCH(bool, appendMode);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.txt"));
    QQmlComponent component(m_controller->qmlEngine());
    // The component is given as text; the URL only names it and no such file is read.
    component.setData("import FileWriter 1.0\nFileWriter {}", QUrl(QStringLiteral("file:///writer.qml")));
    std::unique_ptr<QObject> writer(component.create());
    QVERIFY2(writer, qPrintable(component.errorString()));
    // Both writes go to the same path with the same mode, so the second one shows whether the text
    // is added or replaces the first. Calling by name goes through the meta-object, as QML does,
    // and fails if no method with these arguments exists.
    for (const char *text : {"first", "second"})
        QVERIFY(QMetaObject::invokeMethod(writer.get(), "write", Q_ARG(QString, path),
                                          Q_ARG(QString, QString::fromLatin1(text)), Q_ARG(bool, appendMode)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), expected);
}

// The class is declared in a source file, so its moc output has to be included after it.
KESTROVA_WIDGETS_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
