// The page script adaptor: entering and leaving, the item events it gathers and its actions.
#include "cblock.h"
#include "cblockgroup.h"
#include "cmagazine.h"
#include "cobjectpropertyselector.h"
#include "cpage.h"
#include "cpageitemscriptadaptor.h"
#include "cpagescriptadaptor.h"
#include "cproject.h"
#include "csignalrecorder.h"
#include "testmain.h"

#include <QMetaMethod>

#include <memory>

namespace {
// A project with one page, ready for items. The destructor also undoes what would carry over to
// the next test.
class Project : public CProject
{
public:
    Project()
        : CProject(nullptr, true)
    {
        // The root is reset before the page is made, so the page is added to a fresh root.
        magazine()->resetMagazine();
        page = magazine()->createPage();
    }
    ~Project() override
    {
        // Runs before the base class takes the project apart, so scripting is already off while
        // the items are destroyed.
        setScriptingEnabled(false);
        // The selector is one shared instance that outlives the project, so its type is set back
        // for the next test.
        CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    }
    // Makes an item, titles it and puts it under the given parent, or on the page when the parent
    // is null. The extra arguments come before the constructor's parent argument:
    // add<CBlock>("Box", nullptr, CBlock::Article) calls new CBlock(CBlock::Article, nullptr). The
    // item starts without a parent and joins the tree through insertChild().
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

// Starts at methodOffset() to leave out inherited methods and keeps the order of declaration, so
// comparing the list also checks that order. A signal with default arguments would appear once for
// each of its forms.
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
};

void TestPageProjectAdaptors::enterAndLeave()
{
    Project project;
    CPageScriptAdaptor *adaptor = project.page->pageScriptAdaptor();
    CSignalRecorder recorder;
    // Watching starts before anything is triggered, since only signals raised from here on are
    // recorded.
    recorder.watch(adaptor, {QStringLiteral("eventEntered"), QStringLiteral("eventLeaved")});

    // Never entered: leaving still raises the event.
    adaptor->signalEnterPage(false);
    // Taking the records also empties the recorder, so each check sees only what happened since
    // the one before.
    QCOMPARE(recorder.takeRecords(), QStringList{QStringLiteral("eventLeaved()")});
    // Not loaded: nothing happens.
    adaptor->signalEnterPage(true);
    QVERIFY(recorder.takeRecords().isEmpty());
    // The page "0" enters once loaded while no page is current, and only once.
    QCOMPARE(project.page->path(), QStringLiteral("0"));
    // Loading is what makes the page enter here; no separate call to signalEnterPage() is needed.
    project.page->setLoaded(true);
    QCOMPARE(recorder.takeRecords(), QStringList{QStringLiteral("eventEntered()")});
    QVERIFY(adaptor->isEntered());
    adaptor->signalEnterPage(true);
    QVERIFY(recorder.takeRecords().isEmpty());
    // A second page that is not current stays out when it loads.
    CPage *second = project.magazine()->createPage();
    // The prefix would tell this page's records from those of the first page, as both go to one
    // recorder.
    recorder.watch(second->pageScriptAdaptor(), {QStringLiteral("eventEntered")}, QStringLiteral("B."));
    second->setLoaded(true);
    QVERIFY(recorder.records().isEmpty());
}

void TestPageProjectAdaptors::hideByName()
{
    Project project;
    // Three items share the title: one block on the page, the group, and a block inside the group.
    // The lower-case "box" shows that the match is case-sensitive.
    auto *first = project.add<CBlock>(QStringLiteral("Box"), nullptr, CBlock::Article);
    auto *group = project.add<CBlockGroup>(QStringLiteral("Box"), nullptr);
    auto *inner = project.add<CBlock>(QStringLiteral("Box"), group, CBlock::Article);
    auto *other = project.add<CBlock>(QStringLiteral("box"), nullptr, CBlock::Article);
    // Emitting the action signal is how a script action is requested; the adaptor does the work in
    // answer to it.
    emit project.page->pageScriptAdaptor()->actionHideItemByName(QStringLiteral("Box"));
    QVERIFY(!first->isVisible());
    QVERIFY(!group->isVisible());
    // The search goes below the page's direct children, so an item nested in a group is found as
    // well.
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
    // Each toggle reverses the last one, so three of them give expand, shrink, expand and leave
    // the block expanded.
    for (int i = 0; i < 3; ++i)
        emit block->pageItemScriptAdaptor()->actionToggleExpand();
    QCOMPARE(recorder.records(), (QStringList{QStringLiteral("eventExpandItem()"),
                                              QStringLiteral("eventShrinkItem()"),
                                              QStringLiteral("eventExpandItem()")}));
    // The page must agree with the last event: an odd number of toggles ends with an expanded
    // item.
    QVERIFY(project.page->isHaveExpandedItem());
}

void TestPageProjectAdaptors::removedItemMouseOver()
{
    Project project;
    auto *block = project.add<CBlock>(QStringLiteral("A"), nullptr, CBlock::Article);
    CSignalRecorder recorder;
    recorder.watch(project.page->pageScriptAdaptor(), {QStringLiteral("eventMouseOver")});
    // Raised on the block's adaptor but recorded on the page's, which passes on the events of its
    // items.
    emit block->pageItemScriptAdaptor()->eventMouseOver();
    QCOMPARE(recorder.takeRecords().size(), 1);
    // Taking the child hands its ownership to the test, so the block is still alive and can raise
    // events after it has left the page.
    std::unique_ptr<CBase> taken(project.page->takeChildAt(block->indexInParent()));
    QVERIFY(taken);
    // The same signal as before must no longer reach the page, which shows that removal ends the
    // connection.
    emit block->pageItemScriptAdaptor()->eventMouseOver();
    QVERIFY(recorder.records().isEmpty());
}

void TestPageProjectAdaptors::itemClicked()
{
    Project project;
    CSignalRecorder recorder;
    recorder.watch(project.page->pageScriptAdaptor(), {QStringLiteral("eventItemClicked")});
    // The action is emitted on the page's own adaptor, and the matching event must come back once.
    emit project.page->pageScriptAdaptor()->actionItemClicked();
    QCOMPARE(recorder.records(), QStringList{QStringLiteral("eventItemClicked()")});
}

void TestPageProjectAdaptors::pageMetaObject()
{
    const QMetaObject &page = CPageScriptAdaptor::staticMetaObject;
    // The full list in order of declaration: adding, renaming or moving an event signal means
    // changing it here too.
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
        // Turns a slot name into the name of its action: "doActionEntered" loses its first three
        // characters, leaving "ctionEntered", and gets an "a" in front. The comparison below then
        // requires one slot for each action, in the same order.
        if (m.methodType() == QMetaMethod::Slot && m.name().startsWith("doAction"))
            slotNames << QLatin1Char('a') + QString::fromLatin1(m.name()).mid(3);
    }
    QCOMPARE(slotNames, actions);
}

KESTROVA_TEST_MAIN(TestPageProjectAdaptors)
#include "tst_page_project_adaptors.moc"
