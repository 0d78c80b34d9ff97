// The rule count of the editor's current object without a main window: counted again when a watched
// object's rules change (each object watched once), and put off while the project is being reset.
#include "crulecounter.h"
#include "stubeditorhost.h"
#include "adaptors/cscriptadaptor.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "testmain.h"

#include <QSignalSpy>

namespace {
// The project's reset flag, which only the project sets, set by the test.
struct ResettableProject : CProject
{
    using CProject::CProject;
    using CProject::setResetInProgress;
};

// A page with the blocks a and b; the current object is the test's.
struct Host : StubEditorHost
{
    Host()
    {
        page = doc.magazine()->createPage();
        a = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
        b = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
    }
    CProject *project() const override { return const_cast<ResettableProject *>(&doc); }
    CMagazine *magazine() const override { return const_cast<ResettableProject &>(doc).magazine(); }
    CBase *currentBase() const override { return current; }

    ResettableProject doc{nullptr, true};
    CPage *page = nullptr;
    CBlock *a = nullptr;
    CBlock *b = nullptr;
    CBase *current = nullptr;
};

// A rule of a acting on b, told apart by its argument.
CScriptEntry rule(const CBase *source, const CBase *target, int argument)
{
    CScriptEntry entry(CScriptEntry::Connection);
    entry.setSource(CScriptObject(CEnums::Block, CEnums::BaseSubObject, source->id()));
    entry.setTarget(CScriptObject(CEnums::Block, CEnums::BaseSubObject, target->id()));
    entry.resizeArgumentsList(1);
    entry.setConstArgument(0, argument);
    return entry;
}

int last(const QSignalSpy &spy)
{
    return spy.isEmpty() ? -1 : spy.last().first().toInt();
}
}

class TestEditorRuleCounter : public QObject
{
    Q_OBJECT

private slots:
    void countsWhatItWatches();
    void waitsForTheReset();
};

void TestEditorRuleCounter::countsWhatItWatches()
{
    Host host;
    CRuleCounter counter(&host);
    QSignalSpy counted(&counter, &CRuleCounter::counted);
    host.current = host.a;
    counter.count();
    QCOMPARE(last(counted), 0);
    host.a->scriptAdaptor()->setEntries({rule(host.a, host.b, 1)});
    QCOMPARE(counted.count(), 1);
    counter.watch(host.a);
    counter.watch(host.a);
    counter.watch(nullptr);
    host.a->scriptAdaptor()->addEntry(rule(host.a, host.b, 2));
    QCOMPARE(counted.count(), 2);
    QCOMPARE(last(counted), 2);
    // A page counts the rules below it; the rules of b concern the page too.
    counter.watch(host.page);
    host.current = host.page;
    host.b->scriptAdaptor()->addEntry(rule(host.b, host.a, 3));
    QVERIFY(counted.count() >= 3);
    QCOMPARE(last(counted), 3);
    host.current = nullptr;
    counter.count();
    QCOMPARE(last(counted), 0);
}

// During a reset the count waits for the event loop, once however often it is asked for.
void TestEditorRuleCounter::waitsForTheReset()
{
    Host host;
    host.a->scriptAdaptor()->setEntries({rule(host.a, host.b, 1)});
    host.current = host.a;
    CRuleCounter counter(&host);
    QSignalSpy counted(&counter, &CRuleCounter::counted);
    host.doc.setResetInProgress(true);
    counter.count();
    counter.count();
    QVERIFY(counted.isEmpty());
    host.doc.setResetInProgress(false);
    QCoreApplication::processEvents();
    QCOMPARE(counted.count(), 1);
    QCOMPARE(last(counted), 1);
}

KESTROVA_TEST_MAIN(TestEditorRuleCounter)
#include "tst_editor_rule_counter.moc"
