// The scripts table model without a window: which rules become rows, the cells of every column in their
// roles, flags and headers, the object followed and the highlight, the argument cells, and the choices and
// menu trees of the source, target, event and action cells, on a small project built in code.
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "ceditorcontentmodel.h"
#include "cintrospection.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "csampleproject.h"
#include "adaptors/cscriptadaptor.h"
#include "cscriptsmodel.h"
#include "cscriptstestproject.h"
#include "testmain.h"
#include "treemenubuilder.h"

#include <QAbstractItemModelTester>
#include <QEasingCurve>
#include <QPixmap>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>

namespace {
// Translates every text of the given context to "<text>".
class MarkingTranslator : public QTranslator
{
public:
    // Only the pointer is kept, so the context must outlive the translator; a string literal does.
    explicit MarkingTranslator(const char *context) : m_context(context) {}
    // A QTranslator with no file loaded reports itself as empty. This one makes its texts in
    // translate(), so it has to say otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string means "no translation here", so texts of other contexts keep their source
        // form.
        if (qstrcmp(context, m_context) != 0)
            return QString();
        return QLatin1Char('<') + QString::fromUtf8(sourceText) + QLatin1Char('>');
    }

private:
    const char *m_context;
};

CScriptObject side(const CBase *object, CEnums::SubObject subObject = CEnums::BaseSubObject)
{
    // Only blocks have a delegate type; the project, pages and groups get -1 in its place.
    const auto *block = qobject_cast<const CBlock *>(object);
    return CScriptObject(object->type(), block ? int(block->delegateType()) : -1, subObject, object->id());
}

// A connection rule from the source's event to the target's action, both looked up in the catalogues.
CScriptEntry connection(const CBase *source, const QString &event, const CBase *target, const QString &action,
                        uint targetId)
{
    CScriptEntry entry(CScriptEntry::Connection);
    entry.setSource(side(source));
    CScriptObject to = side(target);
    // Type and catalogue come from the real target while the id may differ, which lets rows()
    // build rules whose target id is 0 or unknown but whose action is still a proper one.
    to.setId(targetId);
    entry.setTarget(to);
    entry.setEvent(CIntrospection::eventInfo(CIntrospection::objectSpec(source), event));
    CScriptMethod method = CIntrospection::methodInfo(CIntrospection::objectSpec(target), action);
    // The type is set explicitly so that the action is tied to the target's type whatever the
    // catalogue entry carries.
    method.objectSpecRef().setType(target->type());
    entry.setAction(method);
    return entry;
}

CScriptEntry connection(const CBase *source, const QString &event, const CBase *target, const QString &action)
{
    return connection(source, event, target, action, target->id());
}

// The project with a master page, a page holding the gallery "Intro" and a group with the text "Inner",
// and a third page (or only the page, or only the master); the editor's main content tree model over it.
struct Fixture
{
    // HomeOnly drops the master and the third page, MasterOnly everything but the master. Pointers
    // to objects not created stay null, so a test may use only those its choice provides.
    enum Pages { AllPages, HomeOnly, MasterOnly };
    explicit Fixture(Pages pages = AllPages)
    {
        magazine = project.magazine();
        if (pages != HomeOnly) {
            // The master must be created first: page numbers count from it, which makes Home
            // number 2 in pageChoices().
            master = magazine->createPage();
            master->setTitle(QStringLiteral("Master"));
        }
        if (pages == MasterOnly) {
            // The early return skips the end of the constructor, so the content model is set up
            // here as well.
            contentModel.setProject(&project);
            contentModel.reset();
            return;
        }
        page = magazine->createPage();
        page->setTitle(QStringLiteral("Home"));
        intro = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Gallery")));
        intro->setTitle(QStringLiteral("Intro"));
        group = qobject_cast<CBlockGroup *>(page->createChild(CEnums::BlockGroup, QString()));
        group->setTitle(QStringLiteral("Box"));
        // A child of the group and not of the page, which gives the trees a second level below the
        // page.
        inner = qobject_cast<CBlock *>(group->createChild(CEnums::Block, QStringLiteral("Article")));
        inner->setTitle(QStringLiteral("Inner"));
        if (pages == AllPages) {
            last = magazine->createPage();
            last->setTitle(QStringLiteral("Last"));
        }
        contentModel.setProject(&project);
        contentModel.reset();
    }
    // The model on the project, following the intro block; a tester watches it from the start.
    CScriptsModel &start()
    {
        model = std::make_unique<CScriptsModel>(nullptr);
        // The tester is attached while the model is still empty, so it also watches the resets
        // caused by setMagazine() and setBase(). In Warning mode it reports a broken model rule as
        // a message instead of aborting, and cleanup() turns collected messages into a failure.
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::Warning);
        model->setMagazine(magazine);
        // MasterOnly has no intro block and follows the master page. The cast gives both branches
        // of the conditional a common type, as CBlock and CPage pointers have none by themselves.
        model->setBase(intro ? static_cast<CBase *>(intro) : master);
        return *model;
    }
    QStringList column(int column, int role = Qt::DisplayRole) const
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, column).data(role).toString());
        return texts;
    }

    // Declaration order matters: members are destroyed in reverse, so the tester goes before the
    // model it watches, and the model before the content model and the project.
    CProject project{nullptr, true};
    CMagazine *magazine = nullptr;
    CPage *master = nullptr;
    CPage *page = nullptr;
    CPage *last = nullptr;
    CBlock *intro = nullptr;
    CBlockGroup *group = nullptr;
    CBlock *inner = nullptr;
    CEditorContentModel contentModel{nullptr, true};
    std::unique_ptr<CScriptsModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

const QString opened = QStringLiteral("eventOpenedProject");
// Despite its name this is the action shown as "Go to page". It has one int argument, the page's
// id, so with the condition such a rule has four arguments, in columns 8 to 11.
const QString goToPage = QStringLiteral("actionShowObjectById");

// The SetProperty rule of the intro block's style setting its border colour.
CScriptEntry styleRule(const Fixture &f)
{
    CScriptEntry entry(CScriptEntry::SetProperty);
    entry.setSource(side(f.intro));
    entry.setEvent(CIntrospection::eventInfo(CIntrospection::objectSpec(f.intro), QStringLiteral("eventChanged")));
    // Source and target are the same block; only the sub-object differs and makes the rule act on
    // the style. The property's name is argument 0 and the value to set is argument 1, left unset
    // here.
    entry.setTarget(side(f.intro, CEnums::StyleSubObject));
    entry.setPropertyName(CScriptArgument::createConstArg(QStringLiteral("pageItemBorderColor")));
    return entry;
}

// Small catalogues: one property with a range and one without, one action with ranged arguments.
class InjectedModel : public CScriptsModel
{
public:
    InjectedModel() : CScriptsModel(nullptr) {}
    // The specification is ignored, so each object appears to have these same two properties.
    // Texts the model takes straight from CIntrospection still follow the real catalogue.
    QVector<CIntrospectionProperty> propertyInfos(const CScriptObjectSpec &) const override
    {
        CIntrospectionProperty ranged;
        ranged.name = QStringLiteral("opacity");
        ranged.title = QStringLiteral("Opacity");
        ranged.typeName = QStringLiteral("double");
        ranged.minimum = 0;
        ranged.maximum = 1;
        ranged.scriptable = true;
        ranged.group = QStringLiteral("Look");
        // A copy, so it stays scriptable; name, title, type, range and group are replaced.
        CIntrospectionProperty free = ranged;
        free.name = QStringLiteral("count");
        free.title = QStringLiteral("Count");
        free.typeName = QStringLiteral("int");
        // An invalid QVariant stands for no declared limit, unlike 0, which would be one.
        free.minimum = QVariant();
        free.maximum = QVariant();
        // A slash nests the group: this property goes into a "More" menu inside "Look".
        free.group = QStringLiteral("Look/More");
        return {ranged, free};
    }
};
}

// QtTest runs the private slots in the order declared, pairs each X_data() with X(), and calls
// cleanup() after each function and each data row. Nearly every test builds its own project, so
// none depends on what another left behind.
class TestScriptsModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void kindNames();
    void rows();
    void followsBase();
    void cells_data();
    void cells();
    void flagsAndHeaders();
    void highlight();
    void arguments();
    void argumentHints();
    void pageChoices();
    void actionChoices();
    void objectTree();
    void actionTrees();
    void treeBuilder();
    void rename();
    void sampleRules_data();
    void sampleRules();
};

void TestScriptsModel::initTestCase()
{
    // QSignalSpy can only record an argument whose type is known to the meta-type system;
    // followsBase() reads a CBase pointer back from currentBaseChanged.
    qRegisterMetaType<CBase *>();
    CScriptsTestProject::collectModelFindings();
}

void TestScriptsModel::cleanup()
{
    // Checked after each data row, so a model finding is reported next to the row that was
    // running.
    const QStringList warnings = CScriptsTestProject::takeModelFindings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TestScriptsModel::kindNames()
{
    const QStringList names{"Invalid", "Event", "Const", "Property", "Script code", "Animation"};
    QCOMPARE(CIntrospection::argumentTypeNames(), names);
    // The names were already asked for once without a translator. They must come out marked now,
    // so the list has to be translated on each call and not kept from the first one.
    MarkingTranslator translator("CIntrospection");
    QCoreApplication::installTranslator(&translator);
    const QStringList translated = CIntrospection::argumentTypeNames();
    // Removed before the comparisons, so that nothing after the one call under test is translated.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(translated.size(), 6);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(translated.at(i), QLatin1Char('<') + names.at(i) + QLatin1Char('>'));
}

void TestScriptsModel::rows()
{
    Fixture f;
    // Three project rules: one whose target exists, one with target id 0 and one with an id no
    // object has. Only the first may become a row.
    const CScriptEntry project = connection(f.magazine, opened, f.magazine, goToPage);
    const CScriptEntry zero = connection(f.magazine, opened, f.page, QStringLiteral("actionEntered"), 0);
    const CScriptEntry gone = connection(f.magazine, opened, f.page, QStringLiteral("actionEntered"), 9999);
    // The order matters for the messages below: they name positions in this list, 0 for the zero
    // id and 2 for the unknown one.
    f.magazine->scriptAdaptor()->setEntries({zero, project, gone});
    const CScriptEntry pageRule =
        connection(f.page, QStringLiteral("eventEntered"), f.page, QStringLiteral("actionShrinkAll"));
    f.page->scriptAdaptor()->setEntries({pageRule});
    const CScriptEntry itemRule =
        connection(f.inner, QStringLiteral("eventChanged"), f.intro, QStringLiteral("actionShowControls"));
    const CScriptEntry fromRoot = connection(f.magazine, opened, f.intro, QStringLiteral("actionShowControls"));
    // The source is the project but the rule is kept by the intro block. It must be listed among
    // the project's rules, at row 1, before the page's own rule.
    f.intro->scriptAdaptor()->setEntries({fromRoot});
    f.inner->scriptAdaptor()->setEntries({itemRule});
    // The same rule on another page must not show while Home is the current page.
    f.last->scriptAdaptor()->setEntries({pageRule});

    // Once for the project, once for the page.
    for (int i = 0; i < 2; ++i) {
        QTest::ignoreMessage(QtWarningMsg, "reload(): zero destination in magazine entry 0");
        QTest::ignoreMessage(QtWarningMsg, "reload(): invalid base for magazine entry 2");
    }
    CScriptsModel &model = f.start();
    // Seven entries are stored. Two have no usable target and one belongs to the last page, which
    // leaves four: the project's, the one from the project kept by the intro block, the page's and
    // the inner block's.
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(*model.entryAt(0), project);
    QCOMPARE(*model.entryAt(1), fromRoot);
    QCOMPARE(*model.entryAt(2), pageRule);
    QCOMPARE(*model.entryAt(3), itemRule);
    // Rows outside the table give a null pointer on both sides, so callers can test the result
    // instead of the range.
    QVERIFY(!model.entryAt(4));
    QVERIFY(!model.entryAt(-1));
    QCOMPARE(model.columnCount(), 17);
    // A row of the table answers with the same number of columns as the root.
    QCOMPARE(model.columnCount(model.index(0, 0)), 17);

    // The gallery's title in column 1 and its small icon as the decoration.
    QCOMPARE(model.index(3, 3).data().toString(), QStringLiteral("Intro"));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Project"));
    const QPixmap icon = model.index(3, 3).data(Qt::DecorationRole).value<QPixmap>();
    QVERIFY(!icon.isNull());
    // Pixmaps cannot be compared directly, so their images are.
    QCOMPARE(icon.toImage(), CIntrospection::baseSmallIcon(f.intro).toImage());
    QCOMPARE(model.index(3, 1).data(CScriptsModel::ObjectIdRole).toUInt(), f.inner->id());

    // A rule added on the page resets the table with it.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // The rebuild goes over the project's rules again, so both warnings come once more and have to
    // be announced before the change.
    QTest::ignoreMessage(QtWarningMsg, "reload(): zero destination in magazine entry 0");
    QTest::ignoreMessage(QtWarningMsg, "reload(): invalid base for magazine entry 2");
    f.page->scriptAdaptor()->setEntries({pageRule, pageRule});
    // At least one reset: the test leaves open how many a change may cause, but the row count must
    // be right afterwards.
    QVERIFY(resets.count() >= 1);
    QCOMPARE(model.rowCount(), 5);
}

void TestScriptsModel::followsBase()
{
    Fixture f;
    CScriptsModel &model = f.start();
    QCOMPARE(model.base(), f.intro);
    QCOMPARE(model.page(), f.page);
    QSignalSpy changed(&model, &CScriptsModel::currentBaseChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    // A null object is announced to listeners, yet the model keeps the last object and its page,
    // so the table stays filled while nothing is selected.
    model.setBase(nullptr);
    QCOMPARE(changed.count(), 1);
    // takeFirst() empties the spy, so the next count starts from zero again.
    QCOMPARE(changed.takeFirst().first().value<CBase *>(), nullptr);
    QCOMPARE(model.base(), f.intro);
    QCOMPARE(model.page(), f.page);

    model.setBase(f.inner);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.base(), f.inner);
    // The inner block is on the same page, so the same rules apply and the rows stay as they are,
    // with no reset to disturb views.
    QCOMPARE(resets.count(), 0);

    // Setting the current object again is silent: the count stays at 1.
    model.setBase(f.inner);
    QCOMPARE(changed.count(), 1);

    model.setBase(f.last);
    QCOMPARE(model.page(), f.last);
    // Only the change to another page rebuilds the table, and it does so exactly once.
    QCOMPARE(resets.count(), 1);
}

void TestScriptsModel::cells_data()
{
    // An index into the rules built by cells(): 0 the project's page turn, 1 the intro block's
    // style rule, 2 a rule without event or action, 3 one with unknown names, 4 an animated one.
    // It is not the table row; cells() translates it.
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");

    const int display = Qt::DisplayRole;
    const int edit = Qt::EditRole;
    QTest::newRow("type connection") << 0 << 0 << display << QVariant("Connection");
    QTest::newRow("type set property") << 1 << 0 << display << QVariant("Unknown");
    QTest::newRow("set property title") << 1 << 4 << display << QVariant("Set border color");
    // Role 257 gives the value an editor works with, the same text actionValues() lists for "Set
    // style option", so the current choice can be found in the list.
    QTest::newRow("set property key") << 1 << 4 << 257 << QVariant("setProperty0002");
    QTest::newRow("event") << 0 << 2 << display << QVariant("Open project");
    // A missing event or action invites a choice, while a name the catalogue does not have is
    // reported as unknown in the rows below. The two states must stay apart.
    QTest::newRow("no event") << 2 << 2 << display << QVariant("<Select event>");
    QTest::newRow("no action") << 2 << 4 << display << QVariant("<Select action>");
    QTest::newRow("unknown event") << 3 << 2 << display << QVariant("Unknown event");
    QTest::newRow("unknown action") << 3 << 4 << display << QVariant("Unknown action");
    QTest::newRow("action") << 0 << 4 << display << QVariant("Go to page");
    QTest::newRow("details") << 0 << 4 << 270 << QVariant("Open page by id");
    QTest::newRow("action tooltip") << 0 << 4 << int(Qt::ToolTipRole) << QVariant("Open page by id");
    QTest::newRow("delay") << 0 << 5 << display << QVariant("500 ms");
    // Display adds the unit, edit gives the bare number: 500 against "500 ms". The same holds for
    // repeats, where 0 is shown as "Infinity" but edited as 0.
    QTest::newRow("delay edit") << 0 << 5 << edit << QVariant(500u);
    QTest::newRow("infinite") << 0 << 6 << display << QVariant("Infinity");
    QTest::newRow("infinite edit") << 0 << 6 << edit << QVariant(0u);
    // cells() sets no interval for this rule, so 1000 ms is the default of a new rule.
    QTest::newRow("interval") << 0 << 7 << display << QVariant("1000 ms");
    // Roles 263, 264 and 265 are the minimum, maximum and step for the spin box, and 266 its
    // suffix. The interval starts at 100 where delay and repeats may be 0.
    QTest::newRow("delay minimum") << 0 << 5 << 263 << QVariant(0);
    QTest::newRow("delay maximum") << 0 << 5 << 264 << QVariant(600000);
    QTest::newRow("delay step") << 0 << 5 << 265 << QVariant(100);
    QTest::newRow("repeats minimum") << 0 << 6 << 263 << QVariant(0);
    QTest::newRow("repeats maximum") << 0 << 6 << 264 << QVariant(10000);
    QTest::newRow("repeats step") << 0 << 6 << 265 << QVariant(1);
    QTest::newRow("interval minimum") << 0 << 7 << 263 << QVariant(100);
    QTest::newRow("interval maximum") << 0 << 7 << 264 << QVariant(600000);
    QTest::newRow("interval step") << 0 << 7 << 265 << QVariant(100);
    QTest::newRow("delay suffix") << 0 << 5 << 266 << QVariant(" ms");
    // Repeats are a plain count, so there is no unit and the role gives an invalid value, not an
    // empty text.
    QTest::newRow("repeats suffix") << 0 << 6 << 266 << QVariant();
    QTest::newRow("decimals") << 0 << 5 << 262 << QVariant();
    QTest::newRow("not animated") << 0 << 14 << display << QVariant("None");
    QTest::newRow("animated type") << 4 << 14 << display << QVariant("OutBounce");
    QTest::newRow("animated duration") << 4 << 15 << display << QVariant(250);
    QTest::newRow("spare") << 0 << 16 << display << QVariant();
    QTest::newRow("argument display") << 0 << 8 << display << QVariant(7);
    // The editor's value is the argument in its stored form, kind and value joined by a bar, while
    // the display role gives just the 7.
    QTest::newRow("argument value") << 0 << 8 << 257 << QVariant("Const|7");
    // Rule 2 has no action and so no argument for column 8; the cell gives nothing instead of a
    // default.
    QTest::newRow("argument past count") << 2 << 8 << 257 << QVariant();
}

void TestScriptsModel::cells()
{
    QFETCH(int, rule);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, value);

    Fixture f;
    CScriptEntry project = connection(f.magazine, opened, f.magazine, goToPage);
    project.setDelay(500);
    project.setRepeats(0);
    project.setArgument(0, CScriptArgument::createConstArg(7));
    // Source and target only; event and action are left unset for the "no event" and "no action"
    // rows.
    CScriptEntry empty(CScriptEntry::Connection);
    empty.setSource(side(f.magazine));
    empty.setTarget(side(f.page));
    CScriptEntry unknown = connection(f.magazine, opened, f.page, QStringLiteral("actionEntered"));
    CScriptMethod noEvent = unknown.event();
    // The event is a real one with just its name changed, so only the lookup by name can fail. The
    // action below is treated the same way.
    noEvent.setName(QStringLiteral("eventNoSuchThing"));
    unknown.setEvent(noEvent);
    CScriptMethod noAction = unknown.action();
    noAction.setName(QStringLiteral("actionNoSuchThing"));
    unknown.setAction(noAction);
    CScriptEntry animated = connection(f.magazine, opened, f.intro, QStringLiteral("actionSetPosition"));
    animated.setAnimationType(QEasingCurve::OutBounce);
    animated.setAnimationDuration(250);
    f.magazine->scriptAdaptor()->setEntries({project, empty, unknown, animated});
    f.intro->scriptAdaptor()->setEntries({styleRule(f)});
    CScriptsModel &model = f.start();
    QCOMPARE(model.rowCount(), 5);
    // The item rule follows the project's.
    const QVector<int> order{0, 4, 1, 2, 3};
    // Rule 1 is the intro block's and is listed last, so it maps to row 4, while rules 2, 3 and 4
    // move up to rows 1, 2 and 3.
    QCOMPARE(model.data(model.index(order.at(rule), column), role), value);
}

void TestScriptsModel::flagsAndHeaders()
{
    Fixture f;
    CScriptEntry rule = connection(f.magazine, opened, f.magazine, goToPage);
    rule.setArgument(0, CScriptArgument::createConstArg(3));
    f.magazine->scriptAdaptor()->setEntries({rule});
    CScriptsModel &model = f.start();
    // 0x28 is ItemIsDropEnabled (8) plus ItemIsEnabled (32): rules can be dropped on the empty
    // area of the table.
    QCOMPARE(int(model.flags(QModelIndex())), 0x28);
    // 173 is selectable (1), drag (4), drop (8), enabled (32) and never having children (128). 175
    // adds editable (2), so the type column can be picked and dragged but not edited.
    QCOMPARE(int(model.flags(model.index(0, 0))), 173);
    QCOMPARE(int(model.flags(model.index(0, 1))), 175);
    QCOMPARE(int(model.flags(model.index(0, 8))), 175);  // a constant argument
    QCOMPARE(int(model.flags(model.index(0, 9))), 173);  // a condition argument, still Invalid
    QCOMPARE(int(model.flags(model.index(0, 12))), 128); // past argsCount (1 + 3)
    // The action is not animated, so the animation type cell is disabled like an argument that
    // does not exist: 128 leaves only the flag for having no children.
    QCOMPARE(int(model.flags(model.index(0, 14))), 128);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Type"));
    QCOMPARE(model.headerData(11, Qt::Horizontal).toString(), QStringLiteral("4Third argument"));
    QCOMPARE(model.headerData(15, Qt::Horizontal).toString(), QStringLiteral("Animation duration"));
    // Column 16 exists but has no header text, just as it has no cell text.
    QVERIFY(!model.headerData(16, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(1, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());
    QCOMPARE(model.property("capabilities").toStringList(),
             QStringList({"edit-text-list", "edit-data-list", "edit-data-tree", "edit-extended-spinbox",
                          "edit-extended-double-spinbox"}));
}

void TestScriptsModel::highlight()
{
    Fixture f;
    const CScriptEntry toIntro = connection(f.magazine, opened, f.intro, QStringLiteral("actionShowControls"));
    const CScriptEntry toPage = connection(f.magazine, opened, f.page, QStringLiteral("actionEntered"));
    // The rule for the intro block is put second, so a highlight on row 0 could not pass by
    // accident.
    f.magazine->scriptAdaptor()->setEntries({toPage, toIntro});
    CScriptsModel &model = f.start();
    QVERIFY(!model.index(1, 0).data(Qt::BackgroundRole).isValid());
    const QBrush brush(Qt::yellow);
    // The brush is set before the spy is made, so the one change counted below comes from
    // setHighlightBase() alone.
    model.setHighlightBrush(brush);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setHighlightBase(f.intro);
    QCOMPARE(model.highlightedRows(), QVector<int>{1});
    QCOMPARE(changed.count(), 1);
    // The change reaches to the last column and names only the background role, so a view repaints
    // the whole row without asking for its texts again.
    QCOMPARE(changed.first().at(1).toModelIndex().column(), 16);
    QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>{Qt::BackgroundRole});
    QCOMPARE(model.index(1, 7).data(Qt::BackgroundRole).value<QBrush>(), brush);
    QVERIFY(!model.index(0, 7).data(Qt::BackgroundRole).isValid());

    // A rule placed before it: the highlight stays with the intro's rule.
    f.magazine->scriptAdaptor()->setEntries({toPage, toPage, toIntro});
    // The added rule moves the intro block's rule from row 1 to row 2. The highlight belongs to
    // the object, so the rows are worked out afresh after the rebuild and not kept as numbers.
    QCOMPARE(model.highlightedRows(), QVector<int>{2});
    QVERIFY(!model.index(1, 0).data(Qt::BackgroundRole).isValid());
    model.setHighlightBase(nullptr);
    QVERIFY(model.highlightedRows().isEmpty());
}

void TestScriptsModel::arguments()
{
    Fixture f;
    CScriptsModel &model = f.start();
    const CScriptEntry setProperty = styleRule(f);
    // Argument 0 of such a rule is the property's name, which can only be a constant. Asking for
    // another of these kinds therefore still gives an empty constant.
    for (CScriptArgument::Type kind : {CScriptArgument::Event, CScriptArgument::Property, CScriptArgument::Const})
        QCOMPARE(model.createDefaultArgument(setProperty, 0, kind), CScriptArgument::createConstArg(QString()));

    const CScriptEntry byName =
        connection(f.magazine, opened, f.magazine, QStringLiteral("actionShowObjectByName"));
    const CScriptEntry byId = connection(f.magazine, opened, f.magazine, goToPage);
    // The default constant follows the argument's type: empty text for the name, 0 for the int id.
    QCOMPARE(model.createDefaultArgument(byName, 0, CScriptArgument::Const),
             CScriptArgument::createConstArg(QString()));
    QCOMPARE(model.createDefaultArgument(byId, 0, CScriptArgument::Const), CScriptArgument::createConstArg(0));
    QCOMPARE(model.createDefaultArgument(byId, 0, CScriptArgument::Event), CScriptArgument::createEventArg(0));
    // An action's argument cannot be an animation, so a default-constructed argument comes back,
    // which is the Invalid kind.
    QCOMPARE(model.createDefaultArgument(byId, 0, CScriptArgument::Animation), CScriptArgument());
    QCOMPARE(model.createDefaultArgument(byId, 0, CScriptArgument::JsCode).type(), CScriptArgument::JsCode);

    // A Property default takes the source's first property; a source that is gone gives Invalid.
    const CScriptArgument first = model.createDefaultArgument(byId, 0, CScriptArgument::Property);
    QCOMPARE(first.type(), CScriptArgument::Property);
    QCOMPARE(first.propertyObjId(), f.magazine->id());
    QCOMPARE(first.propertyName(), CIntrospection::baseProperties(f.magazine).first().name);
    CScriptEntry orphan = byId;
    CScriptObject goneSource = orphan.source();
    // The source keeps its type and loses only its id, so the lookup of the object itself fails,
    // not that of its catalogue.
    goneSource.setId(9999);
    orphan.setSource(goneSource);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not resolve a base for id 9999"));
    QCOMPARE(model.createDefaultArgument(orphan, 0, CScriptArgument::Property), CScriptArgument());

    // A Property argument reads "<title> of <object in a sentence>", with the object's properties as choices.
    CScriptEntry shown = byId;
    const CIntrospectionProperty property = CIntrospection::baseProperties(f.intro).first();
    shown.setArgument(0, CScriptArgument::createPropertyArg(f.intro->id(), property.name));
    // The second parameter of baseDisplayName() picks the form used inside a sentence; the trees
    // and lists use 0.
    QCOMPARE(model.getArgumentDisplayValue(shown, 0).toString(),
             property.title + QStringLiteral(" of ") + CIntrospection::baseDisplayName(f.intro, 1));
    // Values and texts are parallel lists: entry 0 of both is the same property, once in stored
    // form and once as its title. An editor picks a value by the position of its text.
    const QStringList values = model.argumentValueList(shown, 0).toStringList();
    QCOMPARE(values.size(), CIntrospection::baseProperties(f.intro).size());
    QCOMPARE(values.first(), CScriptArgument::createPropertyArg(f.intro->id(), property.name).toString());
    QCOMPARE(model.argumentTextList(shown, 0).toStringList().first(), property.title);
    // An id that no object has still gives a text, with the id in it.
    QCOMPARE(model.objectDisplayName(77, 0), QStringLiteral("Invalid77"));

    // Type names and edit values.
    QCOMPARE(model.getArgumentType(byId, 0), QStringLiteral("int"));
    // For a property rule, argument 1 is the value and takes the property's type; there is no
    // argument 2, so its type is empty.
    QCOMPARE(model.getArgumentType(setProperty, 1), QStringLiteral("QString"));
    QCOMPARE(model.getArgumentType(setProperty, 2), QString());
    QCOMPARE(model.argumentTypeName(byId, 0), QStringLiteral("int"));
    QCOMPARE(model.argumentTypeName(byId, 9), QString());
    CScriptEntry valued = byId;
    valued.setArgument(0, CScriptArgument::createConstArg(QStringLiteral("12")));
    // The stored text "12" is turned into the number 12 because the argument is an int, so a spin
    // box gets a number to work with.
    QCOMPARE(model.argumentEditValue(valued, 0), QVariant(12));
    QCOMPARE(model.getArgumentDisplayValue(setProperty, 0).toString(), QStringLiteral("border color"));
    CScriptEntry unnamed = setProperty;
    // A property name missing from the catalogue must not show as raw text.
    unnamed.setPropertyName(CScriptArgument::createConstArg(QStringLiteral("noSuchProperty")));
    QCOMPARE(model.getArgumentDisplayValue(unnamed, 0).toString(), QStringLiteral("Invalid"));
    QCOMPARE(convertArgumentValue(QStringLiteral("2.5"), QStringLiteral("float")), QVariant(2.5f));
    QCOMPARE(convertArgumentValue(1, QStringLiteral("bool")), QVariant(true));
    // A type name without a conversion leaves the value as it was, still the int 1.
    QCOMPARE(convertArgumentValue(1, QStringLiteral("color")), QVariant(1));
}

void TestScriptsModel::argumentHints()
{
    Fixture f;
    // Built by hand instead of through start(), because that makes a plain CScriptsModel without
    // the injected properties.
    InjectedModel model;
    model.setMagazine(f.magazine);
    CScriptEntry ranged = styleRule(f);
    // Points the rule at the injected "opacity", with 0.5 as the value in argument 1, which is
    // column 9.
    ranged.setPropertyName(CScriptArgument::createConstArg(QStringLiteral("opacity")));
    ranged.setArgument(1, CScriptArgument::createConstArg(0.5));
    f.magazine->scriptAdaptor()->setEntries(
        {connection(f.magazine, opened, f.magazine, goToPage),
         connection(f.magazine, opened, f.intro, QStringLiteral("actionSetPosition"))});
    f.intro->scriptAdaptor()->setEntries({ranged});
    model.setBase(f.intro);
    // The two project rules come first, so the style rule is row 2.
    QCOMPARE(model.rowCount(), 3);
    // Collects the minimum, maximum and step of a cell. Column 8 is argument 0 and column 9
    // argument 1.
    auto hints = [&model](int row, int column) {
        const QModelIndex cell = model.index(row, column);
        return QVariantList{cell.data(263), cell.data(264), cell.data(265)};
    };
    // Without a declared range: -999 to 999, step 1 for "int".
    QCOMPARE(hints(0, 8), QVariantList({-999, 999, 1}));
    // The catalogue's range of "X" (-1..2), step 0.01 for "double".
    QCOMPARE(hints(1, 8), QVariantList({-1, 2, 0.01}));
    // The step follows the type the injected catalogue gives the property.
    QCOMPARE(hints(2, 9).at(2), QVariant(0.01));
    QCOMPARE(model.argumentTypeName(ranged, 1), QStringLiteral("double"));
    QCOMPARE(model.index(2, 8).data().toString(), QStringLiteral("Opacity"));
    // The action's title is looked up in the real catalogue for the target, unlike the argument
    // cell in column 8, which uses the injected title.
    QCOMPARE(model.index(2, 4).data().toString(), QStringLiteral("Set ") +
             CIntrospection::propertyInfo(ranged.target(), QStringLiteral("opacity")).title);
    QCOMPARE(model.index(2, 8).data(259).toStringList(), QStringList({"Opacity", "Count"}));

    // The property tree: each leaf carries its record.
    const QVector<TreeMenuItem> tree = model.propertyTree(f.intro);
    // The items are Look at depth 0, Opacity and the menu More at depth 1, and Count at depth 2:
    // menus count as items of their own.
    QCOMPARE(tree.size(), 4);
    QCOMPARE(tree.at(1).depth, 1);
    QCOMPARE(tree.at(1).data.value<CIntrospectionProperty>().name, QStringLiteral("opacity"));
    QCOMPARE(tree.at(2).title, QStringLiteral("More"));
    QCOMPARE(tree.at(3).depth, 2);
}

void TestScriptsModel::pageChoices()
{
    Fixture f;
    CScriptEntry rule = connection(f.magazine, opened, f.magazine, goToPage);
    rule.setArgument(0, CScriptArgument::createConstArg(0));
    f.magazine->scriptAdaptor()->setEntries({rule});
    CScriptsModel &model = f.start();
    const QModelIndex cell = model.index(0, 8);
    // The master page is left out of the choices, yet it is counted in the numbering, so the first
    // one offered is 2.
    QCOMPARE(cell.data(259).toStringList(), QStringList({"2 - Home", "3 - Last"}));
    // In the same order as the texts, each value is the page's id as a stored constant. The id and
    // not the number is kept in the rule, so moving pages does not change its target.
    QCOMPARE(cell.data(260).toStringList(),
             QStringList({CScriptArgument::createConstArg(f.page->id()).toString(),
                          CScriptArgument::createConstArg(f.last->id()).toString()}));

    Fixture single(Fixture::MasterOnly);
    single.magazine->scriptAdaptor()->setEntries({connection(single.magazine, opened, single.magazine, goToPage)});
    CScriptsModel &alone = single.start();
    // With only a master page there is nothing to go to, and both roles give an invalid value
    // instead of an empty list.
    QVERIFY(!alone.index(0, 8).data(259).isValid());
    QVERIFY(!alone.index(0, 8).data(260).isValid());
}

void TestScriptsModel::actionChoices()
{
    Fixture f;
    CScriptsModel &model = f.start();
    const QStringList block = model.actionTitles(f.intro);
    QCOMPARE(block.mid(0, 4),
             QStringList({"Set property", "Set style option", "Set content property", "Set font option"}));
    // The order matches the titles above one by one, which is why 0004 comes before 0003: the
    // content property entry stands before the font one.
    QCOMPARE(model.actionValues(f.intro).mid(0, 4),
             QStringList({"setProperty0001", "setProperty0002", "setProperty0004", "setProperty0003"}));
    QCOMPARE(model.actionTitles(f.magazine).mid(0, 4),
             QStringList({"Set project property", "Set project style option", "Set project font option",
                          "Set project style option"}));
    // The four property entries come in front of the catalogue's actions, so the first real action
    // is at position 4.
    QCOMPARE(block.size(), 4 + CIntrospection::methodInfos(CIntrospection::objectSpec(f.intro)).size());
    // Values from position 4 on are whole methods in stored form; reading one back must give a
    // method that knows it belongs to a block.
    const CScriptMethod firstAction = CScriptMethod::fromString(model.actionValues(f.intro).at(4));
    QCOMPARE(firstAction.objectSpec().type(), CEnums::Block);
    QCOMPARE(model.eventTitles(f.magazine).size(),
             CIntrospection::eventInfos(CIntrospection::objectSpec(f.magazine)).size());
    QCOMPARE(setPropertyActionText(CScriptObjectSpec(CEnums::Page, CEnums::DelegateSubObject)),
             QStringLiteral("Invalid"));
    QCOMPARE(subObjectsOfType(CEnums::AnyObject), QVector<int>());
}

void TestScriptsModel::objectTree()
{
    Fixture f(Fixture::HomeOnly);
    CScriptsModel &model = f.start();
    const QVector<TreeMenuItem> tree = model.objectTree();
    QVector<int> depths;
    for (const TreeMenuItem &item : tree)
        depths.append(item.depth);
    // A page or group appears twice: as a menu, and as the first item inside it so that it can be
    // chosen itself. The seven items are project, page menu, page, Intro, group menu, group and
    // Inner.
    QCOMPARE(depths, QVector<int>({0, 0, 1, 1, 1, 2, 2}));
    QCOMPARE(tree.at(0).data, QVariant(f.magazine->id()));
    // A menu carries a marker text with the id in it, while an item that can be chosen carries the
    // bare id. This keeps a menu from being taken for a choice.
    QCOMPARE(tree.at(1).data.toString(), QStringLiteral("treeMenuEntry%1").arg(f.page->id()));
    QCOMPARE(tree.at(2).data, QVariant(f.page->id()));
    QCOMPARE(tree.at(3).title, QStringLiteral("Intro"));
    QCOMPARE(tree.at(4).data.toString(), QStringLiteral("treeMenuEntry%1").arg(f.group->id()));
    QCOMPARE(tree.at(6).data, QVariant(f.inner->id()));
    QCOMPARE(tree.at(6).icon, CIntrospection::baseIconPath(f.inner));
    // One parent for each item, which fails if a depth jumps by more than the tree can hold.
    QCOMPARE(treeDataParents(tree, Q_FUNC_INFO).size(), tree.size());

    const QStringList names = model.objectNames();
    QCOMPARE(names.size(), 5);
    // The flat list has each object once and shows depth by two blanks per level: Intro gets two,
    // Inner inside the group four, the page none.
    QCOMPARE(names.at(2), QStringLiteral("  ") + CIntrospection::baseDisplayName(f.intro, 0));
    QCOMPARE(names.at(4), QStringLiteral("    ") + CIntrospection::baseDisplayName(f.inner, 0));
    QCOMPARE(names.at(1), CIntrospection::baseDisplayName(f.page, 0));
    // Must stay parallel to objectNames(), since a name is turned into an object by its position.
    QCOMPARE(model.objectIds(), QVector<uint>({f.magazine->id(), f.page->id(), f.intro->id(), f.group->id(),
                                               f.inner->id()}));
}

void TestScriptsModel::actionTrees()
{
    Fixture f;
    CScriptsModel &model = f.start();
    // Counts the items that can be chosen directly in the menu given by its path; those in menus
    // further down are counted under their own paths.
    auto leavesUnder = [](const QVector<TreeMenuItem> &tree, const QString &path) {
        QStringList open;
        QMap<QString, int> counts;
        for (const TreeMenuItem &item : tree) {
            // Keeps the titles of the menus still open. At depth 1 only the first title stays, so
            // leaving "Actions/Animation" for "Actions/Common" drops "Animation" before "Common"
            // is added.
            open = open.mid(0, item.depth);
            if (isTreeMenuEntry(item))
                open.append(item.title);
            else
                ++counts[open.join(QLatin1Char('/'))];
        }
        return counts.value(path);
    };
    const QVector<TreeMenuItem> group = model.actionTree(f.group);
    QCOMPARE(leavesUnder(group, QStringLiteral("Actions/Animation")), 21);
    QCOMPARE(leavesUnder(group, QStringLiteral("Actions/Common")), 29);
    const QVector<TreeMenuItem> page = model.actionTree(f.page);
    QCOMPARE(leavesUnder(page, QStringLiteral("Actions")), 10);
    QCOMPARE(treeDataParents(page, Q_FUNC_INFO).size(), page.size());
    // A property leaf holds the value applied to the action column.
    bool found = false;
    // The leaf's value is the entry for setting a property followed by the property's name as a
    // constant, so a single choice fills both the action and its first argument.
    for (const TreeMenuItem &item : page)
        found = found || item.data.toString().startsWith(QStringLiteral("setProperty0001Const|"));
    QVERIFY(found);
}

void TestScriptsModel::treeBuilder()
{
    TreeMenuBuilder builder;
    QVERIFY(builder.add(QStringLiteral("A"), QString(), QStringLiteral("a1"), 1));
    QVERIFY(builder.add(QStringLiteral("B/C"), QStringLiteral(":/c.svg"), QStringLiteral("c1"), 2));
    QVERIFY(builder.add(QStringLiteral("A/D"), QStringLiteral(":/c.svg"), QStringLiteral("d1"), 3));
    // Added after "A/D" on purpose: items placed directly in a menu are listed before its
    // submenus, so a2 follows a1 and D comes after both, while the menus themselves keep the order
    // in which they were first named.
    QVERIFY(builder.add(QStringLiteral("A"), QString(), QStringLiteral("a2"), 4));
    QStringList shape;
    for (const TreeMenuItem &item : builder.result(10))
        shape.append(QStringLiteral("%1:%2:%3").arg(item.depth).arg(item.title, item.icon));
    QCOMPARE(shape, QStringList({"0:A:", "1:a1:", "1:a2:", "1:D:", "2:d1:", "0:B:", "1:C::/c.svg", "2:c1:"}));
}

void TestScriptsModel::rename()
{
    Fixture f;
    f.magazine->scriptAdaptor()->setEntries(
        {connection(f.magazine, opened, f.intro, QStringLiteral("actionShowControls")),
         connection(f.magazine, opened, f.page, QStringLiteral("actionEntered"))});
    CScriptsModel &model = f.start();
    // Taken before the rename, as only the increase by one is compared and not the number itself.
    const int revision = model.objectTreeRevision();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    f.intro->setTitle(QStringLiteral("Opening"));
    // A new title changes no rule, so the rows must stay and only texts be refreshed; a reset
    // would cost a view its selection.
    QCOMPARE(resets.count(), 0);
    QCOMPARE(model.objectNames().at(model.objectIds().indexOf(f.intro->id())),
             QStringLiteral("  ") + CIntrospection::baseDisplayName(f.intro, 0));
    QCOMPARE(model.objectTreeRevision(), revision + 1);
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("Opening"));
    QVERIFY(!changed.isEmpty());
    // The first change reported starts at row 0, column 3, the target cell of the rule that points
    // at the renamed block.
    const QModelIndex first = changed.first().first().toModelIndex();
    QCOMPARE(first.row(), 0);
    QCOMPARE(first.column(), 3);
    const QVector<TreeMenuItem> patched = model.objectTree();
    // Setting the project again builds the tree from scratch. It must equal the one updated in
    // place, so a rename may not leave stale titles or depths behind.
    model.setMagazine(f.magazine);
    QCOMPARE(model.objectTree(), patched);
}

void TestScriptsModel::sampleRules_data()
{
    // The object whose rules are listed ("" for the project; a block's list starts with the project's
    // rules), the number of rows, the row, and what the row shows.
    QTest::addColumn<QString>("owner");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");
    // Four project rules come first, so the button's own rule is row 4 of 5.
    QTest::newRow("Next button") << "Next" << 5 << 4 << "Next" << "Click" << "Next page" << "";
    // The key is compared as text, so the expected code is the decimal form of the Qt key value;
    // rows without a key condition expect an empty text.
    QTest::newRow("right arrow") << "" << 4 << 0 << "Project" << "Key pressed" << "Next page"
                                 << QString::number(Qt::Key_Right);
    QTest::newRow("left arrow") << "" << 4 << 1 << "Project" << "Key pressed" << "Prev page"
                                << QString::number(Qt::Key_Left);
    QTest::newRow("swipe left") << "" << 4 << 2 << "Project" << "Swipe left" << "Next page" << "";
    QTest::newRow("swipe right") << "" << 4 << 3 << "Project" << "Swipe right" << "Prev page" << "";
}

// The sample's rules read as a user wrote them: from the "Next" button's click, the arrow keys (the
// pressed key compared with the arrow's) and the swipes across a page to the project's page turns.
void TestScriptsModel::sampleRules()
{
    QFETCH(QString, owner);
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(QString, source);
    QFETCH(QString, event);
    QFETCH(QString, action);
    QFETCH(QString, key);
    CProject project(nullptr, true);
    CMagazine *magazine = project.magazine();
    magazine->resetMagazine();
    CSampleProject::build(magazine);
    // For the project the search is already over before the loop starts. Otherwise the first
    // object with the title wins, because the loop takes an object only while base is null.
    CBase *base = owner.isEmpty() ? magazine : nullptr;
    for (CBase *object : magazine->allItemsVar(CBase::WithPages))
        base = !base && object->title() == owner ? object : base;
    QVERIFY(base);
    CScriptsModel model(nullptr);
    model.setMagazine(magazine);
    model.setBase(base);
    QCOMPARE(model.rowCount(), rows);
    const auto cell = [&model, row](int column) { return model.index(row, column).data().toString(); };
    QCOMPARE(cell(CScriptsModel::SourceColumn), source);
    QCOMPARE(cell(CScriptsModel::EventColumn), event);
    QCOMPARE(cell(CScriptsModel::TargetColumn), QStringLiteral("Project"));
    QCOMPARE(cell(CScriptsModel::ActionColumn), action);
    const CScriptEntry *rule = model.entryAt(row);
    QVERIFY(rule);
    // The page-turning actions have no arguments of their own, so the condition fills places 0 to
    // 2 and place 2 is its right side, the key to compare with.
    QCOMPARE(rule->argument(2).getConstValue().toString(), key);
}

KESTROVA_TEST_MAIN(TestScriptsModel)
#include "tst_scripts_model.moc"
