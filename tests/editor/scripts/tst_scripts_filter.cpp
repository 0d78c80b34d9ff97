// The filter model over the scripts table: rules of the current object (or of anything inside it) with
// filtering on, all with it off, the order by source and event title, the blank source and event cells of
// a repeated trigger, and the source model it follows.
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "adaptors/cscriptadaptor.h"
#include "cscriptsfiltermodel.h"
#include "cscriptsmodel.h"
#include "cscriptstestproject.h"
#include "cundocommand.h"
#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QMimeData>

#include <memory>

namespace {
const QString changed = QStringLiteral("eventChanged");
const QString pressed = QStringLiteral("eventItemPressed");
const QString showControls = QStringLiteral("actionShowControls");

// A scripts model that tells whether anything listens to its current object.
class ObservedModel : public CScriptsModel
{
public:
    ObservedModel() : CScriptsModel(nullptr) {}
    int baseListeners() const { return receivers(SIGNAL(currentBaseChanged(CBase *))); }
};

struct Filtering : CScriptsTestProject
{
    // The model on the project (following the object, when given) and the proxy over it.
    void start(CBase *base)
    {
        model = std::make_unique<ObservedModel>();
        model->setMagazine(magazine);
        if (base)
            model->setBase(base);
        filter.setScriptsModel(model.get());
        tester = std::make_unique<QAbstractItemModelTester>(
            &filter, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    // The rules shown, in proxy order.
    QVector<CScriptEntry> shown() const
    {
        QVector<CScriptEntry> rules;
        for (int row = 0; row < filter.rowCount(); ++row)
            rules.append(*model->entryAt(filter.mapToSource(filter.index(row, 0)).row()));
        return rules;
    }

    std::unique_ptr<ObservedModel> model;
    CScriptsFilterModel filter;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Rules copied into the table only, in the given order.
void dropRules(CScriptsModel &model, const QVector<CScriptEntry> &rules)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint16(rules.size());
    for (const CScriptEntry &rule : rules)
        stream << rule.toString();
    QMimeData data;
    data.setData(QStringLiteral("application/x-varnholmskade-script-entries"), bytes);
    QVERIFY(model.dropMimeData(&data, Qt::CopyAction, -1, -1, QModelIndex()));
}
}

class TestScriptsFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void noCurrentObject();
    void currentGroup();
    void blankRepeatedTrigger();
    void order();
    void secondSourceModel();
};

void TestScriptsFilter::initTestCase()
{
    qRegisterMetaType<CBase *>();
    qRegisterMetaType<CUndoCommand *>("CUndoCommand*");
    CScriptsTestProject::collectModelFindings();
}

void TestScriptsFilter::cleanup()
{
    const QStringList findings = CScriptsTestProject::takeModelFindings();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
}

void TestScriptsFilter::noCurrentObject()
{
    Filtering f;
    const QString opened = QStringLiteral("eventOpenedProject");
    f.magazine->scriptAdaptor()->setEntries(
        {f.connection(f.magazine, opened, f.page, QStringLiteral("actionShrinkAll"))});
    f.start(nullptr);
    QCOMPARE(f.model->rowCount(), 1);
    QCOMPARE(f.filter.rowCount(), 0);
    f.filter.setBaseFilterEnabled(false);
    QCOMPARE(f.filter.rowCount(), 1);
}

// A group current: the rules of anything inside it show, those of other objects only with filtering off.
void TestScriptsFilter::currentGroup()
{
    Filtering f;
    const CScriptEntry toInner = f.connection(f.page, QStringLiteral("eventEntered"), f.inner, showControls);
    const CScriptEntry onIntro = f.connection(f.intro, changed, f.intro, showControls);
    const CScriptEntry fromGroup = f.connection(f.group, changed, f.intro, QStringLiteral("actionExpand"));
    const CScriptEntry elsewhere =
        f.connection(f.magazine, QStringLiteral("eventOpenedProject"), f.outside, showControls);
    f.magazine->scriptAdaptor()->setEntries({elsewhere});
    f.page->scriptAdaptor()->setEntries({toInner});
    f.intro->scriptAdaptor()->setEntries({onIntro});
    f.group->scriptAdaptor()->setEntries({fromGroup});
    f.start(f.group);
    QCOMPARE(f.model->rowCount(), 4);
    QCOMPARE(f.shown(), (QVector<CScriptEntry>{toInner, fromGroup}));

    f.filter.setBaseFilterEnabled(false);
    QCOMPARE(f.filter.rowCount(), 4);
    f.filter.setBaseFilterEnabled(true);
    QCOMPARE(f.filter.rowCount(), 2);

    // The current object followed through the model.
    f.model->setBase(f.intro);
    QCOMPARE(f.shown(), (QVector<CScriptEntry>{onIntro, fromGroup}));
    // The project has no page: its own rules are the table, all of them its.
    f.model->setBase(f.magazine);
    QCOMPARE(f.shown(), QVector<CScriptEntry>{elsewhere});
}

// Of two rows in a row with the same source and event, the second shows neither; the first visible row
// always shows them.
void TestScriptsFilter::blankRepeatedTrigger()
{
    Filtering f;
    const CScriptEntry first = f.connection(f.intro, changed, f.intro, showControls);
    const CScriptEntry second = f.connection(f.intro, changed, f.inner, showControls);
    const CScriptEntry other = f.connection(f.intro, pressed, f.inner, showControls);
    f.intro->scriptAdaptor()->setEntries({first, second, other});
    f.start(f.inner);
    f.filter.sort(0);
    QCOMPARE(f.shown(), (QVector<CScriptEntry>{second, other}));
    QCOMPARE(f.filter.index(0, 1).data().toString(), QStringLiteral("Intro"));
    QVERIFY(f.filter.index(0, 1).data(Qt::DecorationRole).isValid());
    QCOMPARE(f.filter.index(0, 2).data().toString(), QStringLiteral("Changed"));

    f.filter.setBaseFilterEnabled(false);
    QCOMPARE(f.filter.rowCount(), 3);
    for (int column : {1, 2}) {
        QVERIFY(f.filter.index(0, column).data().isValid());
        QVERIFY(!f.filter.index(1, column).data().isValid());
        QVERIFY(!f.filter.index(1, column).data(Qt::DecorationRole).isValid());
        QVERIFY(f.filter.index(2, column).data().isValid());
    }
    QCOMPARE(f.filter.index(1, 3).data().toString(), QStringLiteral("Inner"));
    QCOMPARE(f.filter.index(1, 1).data(CScriptsModel::ObjectIdRole).toUInt(), f.intro->id());
}

// The rules of one source together, at the first row of that source, ordered by event title; a sort
// that is a strict weak ordering, whatever the rows.
void TestScriptsFilter::order()
{
    Filtering f;
    f.start(f.intro);
    f.filter.setBaseFilterEnabled(false);
    f.filter.sort(0);
    const CScriptEntry a = f.connection(f.intro, pressed, f.intro, showControls);
    const CScriptEntry b = f.connection(f.inner, changed, f.inner, showControls);
    const CScriptEntry c = f.connection(f.intro, changed, f.intro, showControls);
    dropRules(*f.model, {a, b, c});
    QCOMPARE(f.model->index(0, 2).data().toString(), QStringLiteral("Press"));
    QCOMPARE(f.model->index(2, 2).data().toString(), QStringLiteral("Changed"));
    QCOMPARE(f.shown(), (QVector<CScriptEntry>{c, a, b}));

    // Rows added later join their source's rules.
    const CScriptEntry d = f.connection(f.inner, pressed, f.inner, showControls);
    const CScriptEntry e = f.connection(f.group, changed, f.group, showControls);
    dropRules(*f.model, {d, e, c});
    QCOMPARE(f.shown(), (QVector<CScriptEntry>{c, c, a, b, d, e}));
}

void TestScriptsFilter::secondSourceModel()
{
    Filtering f;
    f.start(f.intro);
    QCOMPARE(f.filter.property("capabilities"), f.model->property("capabilities"));
    QVERIFY(!f.filter.property("capabilities").toStringList().isEmpty());
    QCOMPARE(f.model->baseListeners(), 1);
    f.tester.reset();
    ObservedModel second;
    f.filter.setScriptsModel(&second);
    QCOMPARE(f.model->baseListeners(), 0);
    QCOMPARE(second.baseListeners(), 1);
    QCOMPARE(f.filter.sourceModel(), &second);
    f.filter.setScriptsModel(nullptr);
    QCOMPARE(second.baseListeners(), 0);
    QVERIFY(!f.filter.property("capabilities").isValid());
}

KESTROVA_TEST_MAIN(TestScriptsFilter)
#include "tst_scripts_filter.moc"
