// The page and project script adaptors: entering and leaving with the controller, the item events they
// gather, navigation and history, files, links and downloads, and the order of their meta-objects.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "ccontentcontroller.h"
#include "chttptestserver.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "cmessagelog.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpage.h"
#include "adaptors/cpageitemscriptadaptor.h"
#include "tree/cpagenumbers.h"
#include "adaptors/cpagescriptadaptor.h"
#include "tree/cproject.h"
#include "csignalrecorder.h"
#include "utilities/curlopener.h"
#include "testmain.h"

#include <QDir>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {
// Drives the page and project script adaptors by emitting their action signals and compares the
// events, item states, files and URLs that result. Project supplies a project with one page, and
// Running adds further pages and a controller with page 1 current, for the tests that navigate. A
// CSignalRecorder keeps signals in order across several adaptors, and taking its records empties
// it for the next step. The current project, the property selector, the URL hook, TMPDIR and the
// message handler are process-wide, so whatever a test or helper sets there has to be put back.
class Project : public CProject
{
public:
    Project()
        : CProject(nullptr, true)
    {
        magazine()->resetMagazine();
        page = magazine()->createPage();
    }
    // The selector is shared by the whole process and outlives the project, so it goes back to
    // actual values here for the next test. The body runs before the base destructor, while the
    // project is still complete.
    ~Project() override
    {
        setScriptingEnabled(false);
        CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    }
    // A null parent means page "0". The extra arguments go before the constructor's parent
    // argument, so a block passes its type and a group passes nothing. The title is set before the
    // insertion, so the tree receives an item that already has its name.
    template<typename T, typename... Args>
    T *add(const QString &title, CBase *parent, Args... args)
    {
        auto *item = new T(args..., nullptr);
        item->setTitle(title);
        (parent ? parent : page)->insertChild(item, -1);
        return item;
    }

    CPage *page = nullptr;
};

// A running project of that many pages under a state-only controller, page 1 current. The controller
// comes first, as in the programs, so the adaptors follow its page changes.
class Running
{
public:
    explicit Running(int pages)
    {
        // Counting starts at 1 because Project has already made page 0. Running(3) therefore holds
        // the pages 0, 1 and 2, the last two titled P1 and P2.
        for (int i = 1; i < pages; ++i)
            project.magazine()->createPage()->setTitle(QStringLiteral("P%1").arg(i));
        // The controller has to know the project before a page can be made current.
        CContentController::setMagazine(project.magazine());
        controller.setCurrentPageNumber(1, true);
    }
    // This body runs before the members are destroyed, so the controller's static pointer is
    // cleared while the project still exists. The project then goes before the controller, as
    // members are destroyed in reverse order.
    ~Running() { CContentController::setMagazine(nullptr); }
    CPage *page(int number) const { return project.magazine()->pageAtAbs(number); }
    CMagazineScriptAdaptor *adaptor() const { return project.magazine()->magazineScriptAdaptor(); }
    // Requests a page change and lets the transition end as the page-changer scene would report it.
    template<typename Request>
    void change(Request request)
    {
        // The request only starts the transition. No scene runs here to report its end, so it is
        // finished by hand, and checks after change() see the settled state. Requests expected to
        // start nothing are emitted directly instead, so that pageChangingInProgress() can still
        // tell.
        request();
        controller.delayedFinishPageChanging();
    }

    CContentController controller;
    Project project;
};

// Everything the opener is handed while it lives.
class OpenedUrls
{
public:
    OpenedUrls()
    {
        // The hook captures this, so it must be removed before the object goes; otherwise the next
        // opened URL would write into a destroyed list.
        CUrlOpener::setHook([this](const QUrl &url) {
            urls << url.toString();
            return true;
        });
    }
    ~OpenedUrls() { CUrlOpener::setHook({}); }
    QStringList urls;
};

// Starting at methodOffset() skips inherited methods. The meta-object lists signals in the order
// of their declaration, so comparing with a fixed list checks the order as well as the names.
QStringList ownSignals(const QMetaObject &metaObject, const char *prefix)
{
    QStringList names;
    for (int i = metaObject.methodOffset(); i < metaObject.methodCount(); ++i) {
        const QMetaMethod m = metaObject.method(i);
        if (m.methodType() == QMetaMethod::Signal && m.name().startsWith(prefix))
            names << QString::fromLatin1(m.name());
    }
    return names;
}
}

class TestPageProjectAdaptors : public QObject
{
    Q_OBJECT

private slots:
    void enterAndLeave();
    void hideByName();
    void expandToggles();
    void removedItemMouseOver();
    void itemClicked();
    void pageMetaObject();
    void pageWiring();
    void pageChangeOrder();
    void navigation();
    void history();
    void expandShrinksOthers();
    void saveToFile();
    void shareFile_data();
    void shareFile();
    void openUrlScheme_data();
    void openUrlScheme();
    void downloads();
    void projectMetaObject();
    void maskedSecrets();
};

void TestPageProjectAdaptors::enterAndLeave()
{
    Project project;
    CPageScriptAdaptor *adaptor = project.page->pageScriptAdaptor();
    CSignalRecorder recorder;
    recorder.watch(adaptor, {QStringLiteral("eventEntered"), QStringLiteral("eventLeaved")});

    // Never entered: leaving still raises the event.
    adaptor->signalEnterPage(false);
    QCOMPARE(recorder.takeRecords(), QStringList{QStringLiteral("eventLeaved()")});
    // Not loaded: nothing happens.
    adaptor->signalEnterPage(true);
    QVERIFY(recorder.takeRecords().isEmpty());
    // The page "0" enters once loaded while no page is current, and only once.
    QCOMPARE(project.page->path(), QStringLiteral("0"));
    project.page->setLoaded(true);
    QCOMPARE(recorder.takeRecords(), QStringList{QStringLiteral("eventEntered()")});
    QVERIFY(adaptor->isEntered());
    adaptor->signalEnterPage(true);
    QVERIFY(recorder.takeRecords().isEmpty());
    // A second page that is not current stays out when it loads.
    CPage *second = project.magazine()->createPage();
    // The prefix tells the two pages apart in the shared recorder, which is still watching the
    // first one.
    recorder.watch(second->pageScriptAdaptor(), {QStringLiteral("eventEntered")}, QStringLiteral("B."));
    second->setLoaded(true);
    QVERIFY(recorder.records().isEmpty());
}

void TestPageProjectAdaptors::hideByName()
{
    Project project;
    auto *first = project.add<CBlock>(QStringLiteral("Box"), nullptr, CBlock::Article);
    auto *group = project.add<CBlockGroup>(QStringLiteral("Box"), nullptr);
    auto *inner = project.add<CBlock>(QStringLiteral("Box"), group, CBlock::Article);
    auto *other = project.add<CBlock>(QStringLiteral("box"), nullptr, CBlock::Article);
    // The name is compared with its case, so "box" stays visible. Every "Box" is reached, not just
    // the first, and the block inside the group gets its own flag cleared rather than merely being
    // covered by its hidden parent.
    emit project.page->pageScriptAdaptor()->actionHideItemByName(QStringLiteral("Box"));
    QVERIFY(!first->isVisible());
    QVERIFY(!group->isVisible());
    QVERIFY(!inner->isVisible());
    QVERIFY(other->isVisible());
    emit project.page->pageScriptAdaptor()->actionShowItemByName(QStringLiteral("Box"));
    QVERIFY(first->isVisible());
    QVERIFY(inner->isVisible());
}

void TestPageProjectAdaptors::expandToggles()
{
    Project project;
    auto *block = project.add<CBlock>(QStringLiteral("A"), nullptr, CBlock::Article);
    CSignalRecorder recorder;
    recorder.watch(project.page->pageScriptAdaptor(),
                   {QStringLiteral("eventExpandItem"), QStringLiteral("eventShrinkItem")});
    // The number of toggles is odd on purpose of the last check: expand, shrink, expand leaves the
    // item expanded.
    for (int i = 0; i < 3; ++i)
        emit block->pageItemScriptAdaptor()->actionToggleExpand();
    QCOMPARE(recorder.records(), (QStringList{QStringLiteral("eventExpandItem()"),
                                              QStringLiteral("eventShrinkItem()"),
                                              QStringLiteral("eventExpandItem()")}));
    QVERIFY(project.page->isHaveExpandedItem());
}

void TestPageProjectAdaptors::removedItemMouseOver()
{
    Project project;
    auto *block = project.add<CBlock>(QStringLiteral("A"), nullptr, CBlock::Article);
    CSignalRecorder recorder;
    recorder.watch(project.page->pageScriptAdaptor(), {QStringLiteral("eventMouseOver")});
    emit block->pageItemScriptAdaptor()->eventMouseOver();
    QCOMPARE(recorder.takeRecords().size(), 1);
    // takeChildAt() hands the block over instead of deleting it, so it is still alive to emit the
    // second signal. The page must have dropped its connection on removal, or the event would be
    // passed on again.
    std::unique_ptr<CBase> taken(project.page->takeChildAt(block->indexInParent()));
    QVERIFY(taken);
    emit block->pageItemScriptAdaptor()->eventMouseOver();
    QVERIFY(recorder.records().isEmpty());
}

void TestPageProjectAdaptors::itemClicked()
{
    Project project;
    CSignalRecorder recorder;
    recorder.watch(project.page->pageScriptAdaptor(), {QStringLiteral("eventItemClicked")});
    // The action signal is emitted on the page's adaptor, whose handler answers with the event of
    // the same name; no item takes part.
    emit project.page->pageScriptAdaptor()->actionItemClicked();
    QCOMPARE(recorder.records(), QStringList{QStringLiteral("eventItemClicked()")});
}

void TestPageProjectAdaptors::pageMetaObject()
{
    const QMetaObject &page = CPageScriptAdaptor::staticMetaObject;
    const QStringList events = {"eventEntered", "eventLeaved", "eventBeforeEnter", "eventItemPressed",
                                "eventItemClicked", "eventItemDoublePressed", "eventExpandItem",
                                "eventShrinkItem", "eventMouseOver", "eventLoaded", "eventSwipeLeft",
                                "eventSwipeRight", "eventSwipeUp", "eventSwipeDown"};
    QCOMPARE(ownSignals(page, "event"), events);
    const QStringList actions = {"actionEntered", "actionItemPressed", "actionItemClicked",
                                 "actionItemDoublePressed", "actionExecute", "actionShrinkAll",
                                 "actionSaveAsImage", "actionUnloadPage", "actionShowItemByName",
                                 "actionHideItemByName"};
    QCOMPARE(ownSignals(page, "action"), actions);
    QStringList slotNames;
    for (int i = page.methodOffset(); i < page.methodCount(); ++i) {
        const QMetaMethod m = page.method(i);
        // Each action signal needs a doAction slot in the same position. The name is rebuilt by
        // cutting three characters and putting an "a" in front: doActionEntered becomes
        // ctionEntered, then actionEntered.
        if (m.methodType() == QMetaMethod::Slot && m.name().startsWith("doAction"))
            slotNames << QLatin1Char('a') + QString::fromLatin1(m.name()).mid(3);
    }
    QCOMPARE(slotNames, actions);
}

void TestPageProjectAdaptors::pageWiring()
{
    Project project;
    project.add<CBlock>(QStringLiteral("A"), nullptr, CBlock::Article);
    CPageScriptAdaptor *page = project.page->pageScriptAdaptor();
    CMagazineScriptAdaptor *adaptor = project.magazine()->magazineScriptAdaptor();
    CSignalRecorder recorder;
    recorder.watch(adaptor,
                   {"eventPressed", "eventClicked", "eventMouseOver", "eventSwipeUp", "eventSwipeLeft"});
    // Raises five page events and returns what reached the project adaptor. eventItemPressed and
    // eventItemClicked arrive there as eventPressed and eventClicked; the other three keep their
    // names. Taking the records leaves the recorder empty for the next call.
    auto raise = [&] {
        emit page->eventItemPressed();
        emit page->eventItemClicked();
        emit page->eventMouseOver();
        emit page->eventSwipeUp();
        emit page->eventSwipeLeft();
        return recorder.takeRecords();
    };
    QCOMPARE(raise(), QStringList({"eventPressed()", "eventClicked()", "eventMouseOver()", "eventSwipeUp()",
                                   "eventSwipeLeft()"}));
    // The walk visits sub-pages only: the page's block is no fault and is not logged.
    CMessageLog log;
    // The handlers are called directly and the page stays in the tree, so this tests the
    // connections alone. After the removal call nothing gets through.
    adaptor->beforePageRemovedEvent(project.page);
    QCOMPARE(raise(), QStringList());
    adaptor->pageAddedEvent(project.page);
    // Exactly five records show that the page was connected again once; a second set of
    // connections would give ten.
    QCOMPARE(raise().size(), 5);
    QVERIFY(!CMessageLog::contains(QStringLiteral("is not a Page")));
}

void TestPageProjectAdaptors::pageChangeOrder()
{
    Running run(3);
    CPage *a = run.page(1);
    CPage *b = run.page(2);
    // Page 1 is loaded before anything is recorded, so its own entering does not appear in the
    // lists below.
    a->setLoaded(true);
    CSignalRecorder recorder;
    const QStringList pageEvents{"eventLeaved", "eventBeforeEnter", "eventEntered"};
    recorder.watch(run.adaptor(), {"eventLeavedPage", "eventEnteredPage"}, QStringLiteral("P."));
    recorder.watch(a->pageScriptAdaptor(), pageEvents, QStringLiteral("A."));
    recorder.watch(b->pageScriptAdaptor(), pageEvents, QStringLiteral("B."));

    // B is not loaded yet: it enters when it is, and only once.
    run.change([&] { emit run.adaptor()->actionShowObjectByNum(2); });
    QCOMPARE(recorder.takeRecords(), QStringList({"P.eventLeavedPage()", "A.eventLeaved()",
                                                  "B.eventBeforeEnter()", "P.eventEnteredPage()"}));
    b->setLoaded(true);
    QCOMPARE(recorder.takeRecords(), QStringList{"B.eventEntered()"});
    // Unloading and loading the current page again is no new visit, so it must not raise
    // eventEntered a second time.
    b->setLoaded(false);
    b->setLoaded(true);
    QVERIFY(recorder.records().isEmpty());

    // Back to the loaded A: the whole order in one change.
    run.change([&] { emit run.adaptor()->actionShowObjectByNum(1); });
    QCOMPARE(recorder.takeRecords(),
             QStringList({"P.eventLeavedPage()", "B.eventLeaved()", "A.eventBeforeEnter()",
                          "P.eventEnteredPage()", "A.eventEntered()"}));

    // The page "0", once loaded, enters on request while another page is current.
    CPageScriptAdaptor *master = run.page(0)->pageScriptAdaptor();
    run.page(0)->setLoaded(true);
    // Put into the left state before the recorder watches it, so the eventLeaved this raises is
    // not recorded and the following request is a real entry.
    master->signalEnterPage(false);
    recorder.watch(master, pageEvents, QStringLiteral("0."));
    master->signalEnterPage(true);
    QCOMPARE(recorder.takeRecords(), QStringList{"0.eventEntered()"});
}

void TestPageProjectAdaptors::navigation()
{
    Running run(4);
    run.page(2)->setTitle(QStringLiteral("Twin"));
    run.page(3)->setTitle(QStringLiteral("Twin"));
    // A block of that title on the current page, and an expanded item to watch the shrinking.
    run.project.add<CBlock>(QStringLiteral("Twin"), run.page(1), CBlock::Article);
    auto *expanded = run.project.add<CBlock>(QStringLiteral("E"), run.page(1), CBlock::Article);
    auto expand = [&] { emit expanded->pageItemScriptAdaptor()->actionExpand(); };
    expand();
    QVERIFY(expanded->isIncreased());
    CMagazineScriptAdaptor *adaptor = run.adaptor();

    // Page 0, a negative number and the page already current are all ignored. The item staying
    // expanded proves that nothing was prepared for a change either, since a real change shrinks
    // it, as seen further down.
    for (int number : {0, -1, 1}) {
        emit adaptor->actionShowObjectByNum(number);
        QCOMPARE(CContentController::currentPageNumber(), 1);
        QVERIFY(!run.controller.pageChangingInProgress());
        QVERIFY(expanded->isIncreased());
    }
    emit adaptor->actionShowObjectById(int(run.page(1)->id()));
    QVERIFY(!run.controller.pageChangingInProgress());
    QVERIFY(expanded->isIncreased());
    // Turning back from page 1 does not lead to page 0.
    emit adaptor->actionTurnBackward();
    QCOMPARE(CContentController::currentPageNumber(), 1);

    run.change([&] { emit adaptor->actionShowObjectById(int(run.page(3)->id())); });
    QCOMPARE(CContentController::currentPageNumber(), 3);
    // Leaving the page has shrunk its expanded item, in contrast to the ignored requests above.
    QVERIFY(!expanded->isIncreased());

    // The first page of the name, not the block.
    run.change([&] { emit adaptor->actionShowObjectByName(QStringLiteral("Twin")); });
    // The current page 3 bears the name too, yet the search goes to page 2, the first match in
    // page order.
    QCOMPARE(CContentController::currentPage(), run.page(2));
    run.change([&] { emit adaptor->actionTurnBackward(); });
    QCOMPARE(CContentController::currentPageNumber(), 1);
    run.change([&] { emit adaptor->actionTurnForward(); });
    QCOMPARE(CContentController::currentPageNumber(), 2);
    // Past the last page the controller refuses.
    run.change([&] { emit adaptor->actionShowObjectByNum(3); });
    // Page 3 is the last of four counted from 0, so turning forward stays there.
    run.change([&] { emit adaptor->actionTurnForward(); });
    QCOMPARE(CContentController::currentPageNumber(), 3);
}

void TestPageProjectAdaptors::history()
{
    Running run(4);
    CMagazineScriptAdaptor *adaptor = run.adaptor();
    // Right after the start the history holds only the first page.
    emit adaptor->actionBackward();
    QCOMPARE(CContentController::currentPageNumber(), 1);
    QVERIFY(!run.controller.pageChangingInProgress());
    // The history grows to 1, 3 and then 1, 3, 2. Going back visits 3 and 1, and going forward
    // visits 3 again. This follows the visits, whereas actionTurnBackward and actionTurnForward go
    // by page number.
    run.change([&] { emit adaptor->actionShowObjectByNum(3); });
    run.change([&] { emit adaptor->actionShowObjectByNum(2); });
    run.change([&] { emit adaptor->actionBackward(); });
    QCOMPARE(CContentController::currentPageNumber(), 3);
    run.change([&] { emit adaptor->actionBackward(); });
    QCOMPARE(CContentController::currentPageNumber(), 1);
    run.change([&] { emit adaptor->actionForward(); });
    QCOMPARE(CContentController::currentPageNumber(), 3);
    // Moves through the history added nothing to it.
    QCOMPARE(run.project.magazine()->pageNumbers()->history(), QList<int>({1, 3, 2}));
}

void TestPageProjectAdaptors::expandShrinksOthers()
{
    Running run(3);
    CMagazine *root = run.project.magazine();
    auto *first = run.project.add<CBlock>(QStringLiteral("First"), run.page(1), CBlock::Article);
    auto *second = run.project.add<CBlock>(QStringLiteral("Second"), run.page(1), CBlock::Article);
    CSignalRecorder recorder;
    recorder.watch(first->pageItemScriptAdaptor(), {"eventShrink", "eventExpand"}, QStringLiteral("1."));
    recorder.watch(second->pageItemScriptAdaptor(), {"eventShrink", "eventExpand"}, QStringLiteral("2."));
    recorder.watch(run.adaptor(), {"eventExpandItem", "eventShrinkItem"}, QStringLiteral("P."));

    emit first->pageItemScriptAdaptor()->actionExpand();
    QCOMPARE(root->maximizedTitle(), QStringLiteral("First"));
    // Drops the records of the first expansion, so that the next list holds just the exchange
    // between the two blocks.
    recorder.clear();
    emit second->pageItemScriptAdaptor()->actionExpand();
    // The old item is fully shrunk, with the project told of it, before the new one expands.
    // Listeners therefore do not see both expanded at once.
    QCOMPARE(recorder.records(), QStringList({"1.eventShrink()", "P.eventShrinkItem()", "2.eventExpand()",
                                              "P.eventExpandItem()"}));
    QVERIFY(!first->isIncreased());
    // The newly expanded block must lie above the one it replaced, or it could be covered by it.
    QVERIFY(second->zOrder() > first->zOrder());
    QVERIFY(root->isHaveExpandedItem());
    QCOMPARE(root->maximizedTitle(), QStringLiteral("Second"));
    emit second->pageItemScriptAdaptor()->actionShrink();
    // Shrinking the second block does not bring the first one back, so no title is left.
    QVERIFY(!root->isHaveExpandedItem());
    QCOMPARE(root->maximizedTitle(), QString());

    // A group expanded on one page wins over a block expanded later on another.
    auto *group = run.project.add<CBlockGroup>(QStringLiteral("Group"), run.page(1));
    auto *other = run.project.add<CBlock>(QStringLiteral("Other"), run.page(2), CBlock::Article);
    // Both blocks from before are shrunk by now, so the title can come just from the group or from
    // the block on page 2. As each is toggled for the first time, the toggle expands it.
    emit group->pageItemScriptAdaptor()->actionToggleExpand();
    emit other->pageItemScriptAdaptor()->actionToggleExpand();
    QCOMPARE(root->maximizedTitle(), QStringLiteral("Group"));
}

void TestPageProjectAdaptors::saveToFile()
{
    Project project;
    CMagazineScriptAdaptor *adaptor = project.magazine()->magazineScriptAdaptor();
    QDir documents(QDir::homePath() + QStringLiteral("/Documents"));
    QVERIFY(documents.mkpath(QStringLiteral(".")));
    const QString path = documents.filePath(QStringLiteral("notes.txt"));
    // Opens the file anew on each call, so every comparison sees what is on disk. A file that
    // cannot be opened reads as an empty string and fails the comparison.
    auto lines = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                                : QString();
    };
    // The text holds a backslash and an n, which saving turns into a line break, and each save
    // ends with another one. With false the text is appended, so two saves give "a\nb\n" twice;
    // this needs a folder without an earlier notes.txt.
    emit adaptor->actionSaveToFile(QStringLiteral("notes.txt"), QStringLiteral("a\\nb"), false);
    emit adaptor->actionSaveToFile(QStringLiteral("notes.txt"), QStringLiteral("a\\nb"), false);
    QCOMPARE(lines(), QStringLiteral("a\nb\na\nb\n"));
    // With true the previous content is replaced, and a written-out \t becomes a tab.
    emit adaptor->actionSaveToFile(QStringLiteral("notes.txt"), QStringLiteral("c\\td\\ne"), true);
    QCOMPARE(lines(), QStringLiteral("c\td\ne\n"));

    // The expected warning has to be announced before the action. Qt Test also fails the test if
    // it does not come, so the refusal is checked by its message as well as by the missing file.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Not saved to")));
    emit adaptor->actionSaveToFile(QStringLiteral("../notes.txt"), QStringLiteral("x"), true);
    QVERIFY(!QFile::exists(QDir::homePath() + QStringLiteral("/notes.txt")));
}

void TestPageProjectAdaptors::shareFile_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shared"); // empty: refused
    // The source file is data.tar.gz. Its whole suffix tar.gz is added to a title that lacks it,
    // not just gz, and is not doubled where the title already ends with it. Titles that lead to
    // another folder are refused.
    QTest::newRow("title without suffix") << "Report" << "Report.tar.gz";
    QTest::newRow("title with suffix") << "Report.tar.gz" << "Report.tar.gz";
    QTest::newRow("no title") << "" << "data.tar.gz";
    QTest::newRow("climbs out") << "../x" << "";
    QTest::newRow("sub-folder") << "sub/x" << "";
}

void TestPageProjectAdaptors::shareFile()
{
    QFETCH(QString, title);
    QFETCH(QString, shared);
    QTemporaryDir source;
    QTemporaryDir temp;
    QVERIFY(source.isValid() && temp.isValid());
    const QByteArray savedTmp = qgetenv("TMPDIR");
    // On Unix Qt takes its temporary folder from TMPDIR, so shared copies land in a folder of the
    // test's own. Both temporary folders are made before the change, and the old value is put back
    // at the end.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    QVERIFY(QDir(source.path()).mkpath(QStringLiteral("a")));
    QVERIFY(QDir(temp.path()).mkpath(QStringLiteral("sub")));
    const QString file = source.filePath(QStringLiteral("a/data.tar.gz"));
    // The length is given explicitly: two escaped bytes, a space and six letters make nine. The
    // bytes are not plain text, so the comparison below would notice a copy made through a text
    // conversion.
    const QByteArray bytes("\x1f\x8b packed", 9);
    auto write = [](const QString &path, const QByteArray &content) {
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(content) == content.size();
    };
    QVERIFY(write(file, bytes));
    // A file a refused name would have replaced.
    QVERIFY(write(temp.filePath(QStringLiteral("sub/x.tar.gz")), "keep"));

    Project project;
    CMagazineScriptAdaptor *adaptor = project.magazine()->magazineScriptAdaptor();
    OpenedUrls opened;
    if (shared.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Not shared as")));
    emit adaptor->actionShareFile(QUrl::fromLocalFile(file).toString(), title);
    if (shared.isEmpty()) {
        QVERIFY(opened.urls.isEmpty());
        // The listing covers files directly in the folder and leaves out sub-folders, so the
        // prepared file in sub does not count here and is checked on its own.
        QCOMPARE(QDir(temp.path()).entryList(QDir::Files), QStringList());
        QVERIFY(QFile::exists(temp.filePath(QStringLiteral("sub/x.tar.gz"))));
    } else {
        const QString target = temp.filePath(shared);
        QFile copy(target);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), bytes);
        QCOMPARE(opened.urls, QStringList{QUrl::fromLocalFile(target).toString()});
        // Shared again from the shared copy: opened as it is, not deleted.
        emit adaptor->actionShareFile(QUrl::fromLocalFile(target).toString(), title);
        QVERIFY(QFile::exists(target));
        // The second request has been opened too, although source and target are now the same
        // file.
        QCOMPARE(opened.urls.size(), 2);
    }
    qputenv("TMPDIR", savedTmp);
}

void TestPageProjectAdaptors::openUrlScheme_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened");
    // A bare scheme is joined with "://", a scheme that already ends in a colon is put in front as
    // it is, and without a scheme the URL passes unchanged.
    QTest::newRow("bare scheme") << "myapp" << "x" << "myapp://x";
    QTest::newRow("scheme with colon") << "mailto:" << "a@b.c" << "mailto:a@b.c";
    QTest::newRow("no scheme") << "" << "http://127.0.0.1/" << "http://127.0.0.1/";
}

void TestPageProjectAdaptors::openUrlScheme()
{
    QFETCH(QString, scheme);
    QFETCH(QString, url);
    QFETCH(QString, opened);
    Project project;
    OpenedUrls urls;
    emit project.magazine()->magazineScriptAdaptor()->actionOpenUrlScheme(scheme, url);
    QCOMPARE(urls.urls, QStringList{opened});
}

void TestPageProjectAdaptors::downloads()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setReply(200, "downloaded", "text/plain");
    Project project;
    CMagazine *root = project.magazine();
    CMagazineScriptAdaptor *adaptor = root->magazineScriptAdaptor();
    // The spy is made before the first request, so the signal cannot be missed. wait() runs the
    // event loop and returns at the next emission, or fails after ten seconds.
    QSignalSpy finished(adaptor, &CMagazineScriptAdaptor::eventDownloadFinished);
    emit adaptor->actionDownload(server.url(QStringLiteral("/one.txt")));
    QVERIFY(finished.wait(10000));
    // Requested after the first has finished, which fixes the order in the list: one.txt at index
    // 0 and two.txt at index 1.
    emit adaptor->actionDownload(server.url(QStringLiteral("/two.txt")));
    QVERIFY(finished.wait(10000));
    const QUrl downloaded(root->downloadedFile());
    QVERIFY(downloaded.isLocalFile());
    // downloadedFile() holds the latest download as a file URL, hence the conversion. The name is
    // appended directly, so downloadsPath() must end with a slash.
    QCOMPARE(downloaded.toLocalFile(), CAppPaths::downloadsPath() + QStringLiteral("two.txt"));
    QCOMPARE(root->downloadsCount(), 2);

    // Two downloads make 0 and 1 the valid indices, so -1 and 2 lie just outside. The "x" set
    // first shows that the action clears the old value instead of leaving it.
    for (int index : {-1, 2}) {
        root->setDownloadedFile(QStringLiteral("x"));
        emit adaptor->actionGetDownloadedFileByIndex(index);
        QCOMPARE(root->downloadedFile(), QString());
    }
    emit adaptor->actionGetDownloadedFileByIndex(1);
    QVERIFY(QUrl(root->downloadedFile()).toLocalFile().startsWith(CAppPaths::downloadsPath()));
    // Part of a name is enough: "on" occurs in one.txt and not in two.txt.
    emit adaptor->actionGetDownloadedFileByName(QStringLiteral("on"));
    QCOMPARE(QUrl(root->downloadedFile()).toLocalFile(),
             CAppPaths::downloadsPath() + QStringLiteral("one.txt"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Not a file name")));
    // A name with a path in it is refused with a warning, and both files remain.
    emit adaptor->actionRemoveDownloads(QStringLiteral("../"));
    QCOMPARE(QDir(CAppPaths::downloadsPath()).entryList(QDir::Files).size(), 2);
    // Removal goes by part of the name as well and takes one.txt. The empty name after it matches
    // whatever is left.
    emit adaptor->actionRemoveDownloads(QStringLiteral("one"));
    QCOMPARE(root->downloadsCount(), 1);
    emit adaptor->actionRemoveDownloads(QString());
    QCOMPARE(root->downloadsCount(), 0);
    // Hidden files are listed too, so a leftover under a dotted name would also fail the check.
    QCOMPARE(QDir(CAppPaths::downloadsPath()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestPageProjectAdaptors::projectMetaObject()
{
    const QMetaObject &project = CMagazineScriptAdaptor::staticMetaObject;
    const QStringList events = {
        "eventEnteredPage", "eventLeavedPage", "eventOpenedProject", "eventOrientation",
        "eventScreenOrientation", "eventSensor", "eventExpandItem", "eventShrinkItem", "eventStopAll",
        "eventKeyPressed", "eventKeyReleased", "eventKeyHold", "eventAndroidBackPressed", "eventPressed",
        "eventClicked", "eventMouseMoved", "eventMouseOver", "eventOnlineStatus", "eventShrinkItemEnd",
        "eventExpandItemEnd", "eventSwipeLeft", "eventSwipeRight", "eventSwipeUp", "eventSwipeDown",
        "eventIncoming", "eventIncomingContact", "eventShareFileFinished", "eventPickerClosed",
        "eventPushNotification", "eventDarkMode", "eventDownloadFinished", "eventDownloadError",
        "eventDownloadProgress", "eventFirebaseAuthSignedChanged", "eventFirebaseAuthSignedIn",
        "eventFirebaseAuthSignedOut", "eventFirebaseAuthPhoneCode", "eventFirebaseAuthEmailSent",
        "eventFirebaseAuthEmailReset", "eventFirebaseAuthProfileUpdated", "eventFirebaseAuthError",
        "eventFirebaseStorageUploaded", "eventFirebaseStorageError"};
    // Checks the length of the expected list itself, so an entry lost while editing the list is
    // noticed apart from the adaptor.
    QCOMPARE(events.size(), 43);
    QCOMPARE(ownSignals(project, "event"), events);
    const QStringList actions = {
        "actionShowObjectByNum(int)", "actionShowObjectByName(QString)", "actionShowObjectById(int)",
        "actionTurnForward()", "actionTurnBackward()", "actionExecute(QString)", "actionQuit()",
        "actionRotate()", "actionPrint()", "actionShrinkAll()", "actionStopAll()",
        "actionSaveAsImage(QString)", "actionSaveToFile(QString,QString,bool)", "actionBackward()",
        "actionForward()", "actionOpenUrl(QString)", "actionOpenUrlScheme(QString,QString)",
        "actionShareFile(QString,QString)", "actionUnloadUnusedPages()", "actionOpenCameraPicker()",
        "actionOpenPhotoPicker()", "actionOpenContactPicker()", "actionSetDarkMode(bool)",
        "actionDownload(QString)", "actionRemoveDownloads(QString)", "actionAbortDownloads()",
        "actionGetDownloadedFileByIndex(int)", "actionGetDownloadedFileByName(QString)",
        "actionClearProjectCache()", "actionFirebaseAuthGoogle()", "actionFirebaseAuthFacebook()",
        "actionFirebaseAuthEmailRegister(QString,QString)", "actionFirebaseAuthEmailSignin(QString,QString)",
        "actionFirebaseAuthEmailReset(QString)", "actionFirebaseAuthPhoneRegister(QString)",
        "actionFirebaseAuthPhoneCode(QString)", "actionFirebaseAuthSignOut()",
        "actionFirebaseAuthDeleteUser()", "actionFirebaseAuthSetEmail(QString)",
        "actionFirebaseAuthSetUserName(QString)", "actionFirebaseAuthSetUserPhoto(QString)",
        "actionFirebaseSubscribeTopic(QString)", "actionFirebaseUnsubscribeTopic(QString)",
        "actionFirebaseStorageUpload(QString,QString)", "actionFirebaseStorageRemove(QString)"};
    QCOMPARE(actions.size(), 45);
    QStringList signatures;
    QStringList slotSignatures;
    for (int i = project.methodOffset(); i < project.methodCount(); ++i) {
        const QMetaMethod m = project.method(i);
        // Full signatures are compared here, so a changed parameter type shows up too. Qt
        // normalises them, which is why a const reference to a string appears as plain QString.
        const QString signature = QString::fromLatin1(m.methodSignature());
        if (m.methodType() == QMetaMethod::Signal && signature.startsWith(QLatin1String("action")))
            signatures << signature;
        // The same rebuilding as for the page adaptor, now with parameters: doActionQuit() becomes
        // actionQuit(). One list serves for signals and slots, so both must keep the same order
        // and the same parameters.
        if (m.methodType() == QMetaMethod::Slot && signature.startsWith(QLatin1String("doAction")))
            slotSignatures << QLatin1Char('a') + signature.mid(3);
    }
    QCOMPARE(signatures, actions);
    QCOMPARE(slotSignatures, actions);
}

namespace {
// A message handler is a plain function and cannot capture anything, so the lines are gathered at
// namespace scope and the test has to clear them first.
QStringList capturedMessages;
void captureMessage(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    // Keeps the project adaptor's category alone, so messages from other code cannot upset the
    // count. Nothing is printed or passed on while this handler is installed.
    if (qstrcmp(context.category, "core.scripting.adaptor.magazine") == 0)
        capturedMessages << text;
}
}

void TestPageProjectAdaptors::maskedSecrets()
{
    Project project;
    CMagazineScriptAdaptor *adaptor = project.magazine()->magazineScriptAdaptor();
    // The last action below opens a URL, which the hook takes in.
    OpenedUrls opened;
    capturedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    emit adaptor->actionFirebaseAuthEmailSignin(QStringLiteral("a@b.c"), QStringLiteral("s3cret"));
    emit adaptor->actionFirebaseAuthEmailRegister(QStringLiteral("a@b.c"), QStringLiteral("s3cret"));
    emit adaptor->actionFirebaseAuthPhoneCode(QStringLiteral("s3cret"));
    emit adaptor->actionOpenUrl(QStringLiteral("http://127.0.0.1/x?token=s3cret"));
    // The old handler returns before the first check. A failing check leaves the function at once
    // and would otherwise keep this handler in place for the rest of the run.
    qInstallMessageHandler(previous);
    // One line for each of the four actions. An empty list would pass the search below without
    // testing anything, so the count has to come first.
    QCOMPARE(capturedMessages.size(), 4);
    // Masking covers the password and not the whole line: the action and the address stay
    // readable. The quotes come from QDebug, which puts them around strings.
    QVERIFY(capturedMessages.at(0).startsWith(QLatin1String("doActionFirebaseAuthEmailSignin \"a@b.c\"")));
    for (const QString &line : qAsConst(capturedMessages))
        QVERIFY2(!line.contains(QLatin1String("s3cret")), qPrintable(line));
}

KESTROVA_TEST_MAIN(TestPageProjectAdaptors)
#include "tst_page_project_adaptors.moc"
