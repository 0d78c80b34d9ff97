// The script catalogues against the engine: every entry found on the object a rule reaches, the adaptor
// classes and property tables equal to their sections, faults reported once each, rules made from every
// entry bound by the engine's binder, and `kestrova-tool catalogue check`.
#include "kinds/article/carticledelegate.h"
#include "tree/cblock.h"
#include "ccataloguecheck.h"
#include "ccatalogueprobeproject.h"
#include "ccataloguetable.h"
#include "kinds/cdelegatescriptadaptor.h"
#include "cintrospection.h"
#include "cmessagelog.h"
#include "properties/cobjectpropertyselector.h"
#include "adaptors/cpageitemscriptadaptor.h"
#include "tree/cproject.h"
#include "cpropertycatalogue.h"
#include "properties/cpropertydescriptor.h"
#include "adaptors/cscriptadaptor.h"
#include "testmain.h"

#include <QMetaMethod>

#include <algorithm>
#include <memory>

namespace {
// Indexes into the probe project's list of objects. From 3 on there is one block per widget kind
// in kind order, so the block of kind k is probe firstBlockProbe + k. The data functions, faults()
// and rulesBind() all rely on this layout.
const int rootProbe = 0;
const int pageProbe = 1;
const int groupProbe = 2;
const int firstBlockProbe = 3;

// Picks the catalogue in the lookups below. Actions and Events share CCatalogueTable, while
// Properties has a table class and row type of its own, which is why those functions branch on it
// first.
enum Catalogue { Actions, Events, Properties };

// The entry names of section number of a catalogue, in order.
QStringList sectionNames(int catalogue, int number)
{
    // The section number is an identifier, not a position, so the sections are searched for it. A
    // number that no section carries gives an empty list, and the class comparisons use that: a
    // kind without a section gets 0 from sectionFor() and is then expected to have no names at
    // all.
    QStringList names;
    if (catalogue == Properties) {
        const CPropertyCatalogue &table = CPropertyCatalogue::properties();
        for (int s = 0; s < table.sectionCount(); ++s) {
            const CPropertySection &section = table.section(s);
            if (section.number != number)
                continue;
            // A section is a run of consecutive rows in one flat table: firstRow 10 with rowCount
            // 3 covers rows 10, 11 and 12. Table order is kept, since propertyTables() compares it
            // with the order of the descriptors.
            for (int r = section.firstRow; r < section.firstRow + section.rowCount; ++r)
                names << table.row(r).name();
        }
        return names;
    }
    const CCatalogueTable &table =
        catalogue == Actions ? CCatalogueTable::actions() : CCatalogueTable::events();
    for (int s = 0; s < table.sectionCount(); ++s) {
        const CCatalogueSection &section = table.section(s);
        if (section.number != number)
            continue;
        for (int e = section.firstEntry; e < section.firstEntry + section.entryCount; ++e)
            names << table.entry(e).name();
    }
    return names;
}

// The number of the section of a catalogue for objects of type, sub-type (-1: any) and sub-object; 0 for
// none. Sections are found by what they are for, so that a new kind's sections, which move the numbers of
// those after the kinds, change nothing here.
int sectionFor(int catalogue, int type, int subType, int subObject)
{
    // Generic because the two tables use different section types with the same three fields. The
    // match is exact: a subType of -1 finds only the section that holds -1 itself, not the section
    // of some kind.
    const auto matches = [&](const auto &section) {
        return section.type == type && section.subType == subType && section.subObject == subObject;
    };
    if (catalogue == Properties) {
        const CPropertyCatalogue &table = CPropertyCatalogue::properties();
        // The first match is taken, so the result is unique only as long as no two sections share
        // type, sub-type and sub-object.
        for (int s = 0; s < table.sectionCount(); ++s) {
            if (matches(table.section(s)))
                return table.section(s).number;
        }
        return 0;
    }
    const CCatalogueTable &table =
        catalogue == Actions ? CCatalogueTable::actions() : CCatalogueTable::events();
    for (int s = 0; s < table.sectionCount(); ++s) {
        if (matches(table.section(s)))
            return table.section(s).number;
    }
    return 0;
}

// The number of the section of a catalogue for a widget kind (sub-object "delegate"); 0 for none.
int kindSection(int catalogue, int kind)
{
    return sectionFor(catalogue, CEnums::Block, kind, CEnums::DelegateSubObject);
}

// The sum of the entries of the kinds' sections of the properties catalogue.
int kindPropertyRows()
{
    const CPropertyCatalogue &table = CPropertyCatalogue::properties();
    int rows = 0;
    for (int s = 0; s < table.sectionCount(); ++s) {
        const CPropertySection &section = table.section(s);
        // The subType >= 0 test leaves out sections that hold for any kind (-1), so that the sum
        // covers just the rows that belong to one kind. propertyTypes() compares it with the rows
        // counted on the delegates.
        if (section.type == CEnums::Block && section.subType >= 0
            && section.subObject == CEnums::DelegateSubObject) {
            rows += section.rowCount;
        }
    }
    return rows;
}

// "345 actions, 201 events, 857 properties": the whole catalogues' sizes as the check prints them.
QString cataloguesSummary()
{
    // Computed from the tables rather than written out, so catalogue entries can be added without
    // touching the expected output in faults() and tool().
    return QStringLiteral("%1 actions, %2 events, %3 properties")
        .arg(CCatalogueTable::actions().entryCount())
        .arg(CCatalogueTable::events().entryCount())
        .arg(CPropertyCatalogue::properties().rowCount());
}

// The names of the signals a class declares itself that start with prefix; animated: only those ending
// with "WithAnimation", else only the others.
QStringList ownSignals(const QMetaObject *metaObject, const char *prefix, bool animated = false)
{
    QStringList names;
    // Starting at methodOffset() skips the inherited methods. Without it the page-item signals
    // would be counted again for each class derived from CPageItemScriptAdaptor and no class would
    // equal its own section.
    for (int i = metaObject->methodOffset(); i < metaObject->methodCount(); ++i) {
        const QMetaMethod method = metaObject->method(i);
        const QString name = QString::fromLatin1(method.name());
        // Comparing endsWith() with the flag splits the signals into two disjoint sets. A plain
        // signal and its "WithAnimation" partner are therefore never returned by the same call,
        // and the catalogue sections are compared with the plain names only.
        if (method.methodType() == QMetaMethod::Signal && name.startsWith(QLatin1String(prefix))
            && name.endsWith(CScriptMethod::animatedSuffix()) == animated) {
            names << name;
        }
    }
    return names;
}

// Both ends are inclusive. With last below first the list is empty, which is the case for a
// delegate without properties, where propertyTables() passes 0 and -1.
QStringList rowNames(const CAbstractGeneratedClass *object, int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names << QString::fromLatin1(object->propertyDescriptor(i)->name);
    return names;
}

// The text widget's adaptor as it should not be: no actionScrollTop, actionSetText with an int, and an
// event no section lists.
class FakeTextAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    using CDelegateScriptAdaptor::CDelegateScriptAdaptor;

signals:
    void eventTextChanged();
    void eventLinkClicked();
    void eventScroll();
    void eventScrollStop();
    // Makes the check look in the other direction as well: here the class declares something that
    // the catalogue lacks, while the action faults are catalogue entries that the class cannot
    // satisfy.
    void eventFoo();

    void actionClearText();
    void actionAppendText(QString newText);
    // The name matches the catalogue entry but the argument type does not, so faults() can tell
    // whether the check compares full signatures. The expected report asks for
    // actionSetText(QString).
    void actionSetText(int newText);
    void actionScrollBottom();

protected slots:
    void doActionClearText() {}
    void doActionAppendText(QString) {}
    void doActionSetText(int) {}
    void doActionScrollBottom() {}
};

// The text widget's settings with row 3 renamed.
class RenamedRowDelegate : public CArticleDelegate
{
public:
    using CArticleDelegate::CArticleDelegate;

    const CPropertyDescriptor *propertyDescriptor(int index) const override
    {
        // A function-local static, built once from a copy of the real row, so the returned pointer
        // stays valid after the call. Only the name is changed; the other fields stay as they
        // were, so that the check has one difference to report.
        static const CPropertyDescriptor renamed = [] {
            CPropertyDescriptor row = CArticleDelegate::propertyDescriptors().at(3);
            row.name = "marginWidth";
            return row;
        }();
        return index == 3 ? &renamed : CArticleDelegate::propertyDescriptor(index);
    }
};

// The probe project with one probe's delegate and adaptor replaced.
class ReplacingProbes : public CCatalogueProbes
{
public:
    // Keeps a reference to the real project and plain pointers in the replacement, and owns none
    // of them. All of them must outlive this object, so faults() declares the project, the fake
    // adaptor and the fake delegate before the object that uses them.
    ReplacingProbes(const CCatalogueProbeProject &real, int probe, const Target &replacement)
        : m_real(real)
        , m_probe(probe)
        , m_replacement(replacement)
    {
    }

    QVector<CScriptObjectSpec> kinds() const override { return m_real.kinds(); }
    Target resolve(int probe, CEnums::SubObject subObject) const override
    {
        // Only the delegate sub-object of the one probe is swapped. The block's base object and
        // all other probes still resolve to the real project, so any finding that is new comes
        // from the replacement.
        if (probe == m_probe && subObject == CEnums::DelegateSubObject)
            return m_replacement;
        return m_real.resolve(probe, subObject);
    }

private:
    const CCatalogueProbeProject &m_real;
    int m_probe;
    Target m_replacement;
};

// The report lines of the findings that count against the check: those with no known reason, and
// those from exception rows that no longer apply. Findings explained by the exceptions table are
// left out, so a clean run gives an empty list.
QStringList unexplainedLines(const CCatalogueCheckResult &result)
{
    QStringList lines;
    for (const CCatalogueFinding &finding : result.findings) {
        if (finding.known.isEmpty() || finding.stale)
            lines << finding.line();
    }
    return lines;
}

// A constant of the catalogue type's kind.
CScriptArgument constantFor(const QString &type)
{
    if (type == QLatin1String("int"))
        return CScriptArgument::createConstArg(1);
    if (type == QLatin1String("double"))
        return CScriptArgument::createConstArg(0.5);
    if (type == QLatin1String("bool"))
        return CScriptArgument::createConstArg(false);
    // QString and every type not named above get an empty string constant, so the caller may also
    // pass an empty type name.
    return CScriptArgument::createConstArg(QString());
}
}

// Holds the catalogues against the engine in three ways. entries(), faults() and tool() run the
// check itself, on the real project, on replaced parts and as a command. The class and table tests
// do not use the check: they compare meta-objects and property descriptors with the sections
// directly, so a mistake in the check cannot hide one in the catalogues. rulesBind() then lets the
// engine bind a rule for each entry. Qt Test calls initTestCase() before the others and fills each
// data-driven test from the function with the _data suffix.
class TestCatalogueEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void entries();
    void actionClasses_data();
    void actionClasses();
    void eventClasses_data();
    void eventClasses();
    void propertyTables_data();
    void propertyTables();
    void propertyTypes();
    void faults();
    void rulesBind();
    void tool();

private:
    // One probe project for the class and table comparisons.
    std::unique_ptr<CCatalogueProbeProject> m_probes;
};

// Builds the probe project that the class, table and type comparisons share. They only read from
// it; faults() and rulesBind() build their own, since they replace parts of it or switch scripting
// on.
void TestCatalogueEngine::initTestCase()
{
    m_probes = std::make_unique<CCatalogueProbeProject>();
}

void TestCatalogueEngine::cleanupTestCase()
{
    m_probes.reset();
}

void TestCatalogueEngine::entries()
{
    // The check registers its probe project while it runs and the former project again after.
    CProject *shared = CProject::instance();
    // A project that is neither the shared one nor the check's own, so the comparison after the
    // run proves that the check puts back what it found and not some default.
    CProject former;
    CProject::setInstance(&former);
    const CCatalogueCheckResult result = CCatalogueCheck::run();
    QCOMPARE(CProject::instance(), &former);
    // former is a local of this function, so the shared project is put back before it goes out of
    // scope.
    CProject::setInstance(shared);

    // The check goes through every entry of the three catalogues.
    QCOMPARE(result.actions, CCatalogueTable::actions().entryCount());
    QCOMPARE(result.events, CCatalogueTable::events().entryCount());
    QCOMPARE(result.properties, CPropertyCatalogue::properties().rowCount());
    // Compared before the count of disagreements, because a failure here shows the text of the
    // offending line where the count would show only a number.
    QCOMPARE(unexplainedLines(result), QStringList());
    QCOMPARE(result.disagreements(), 0);
    // Equality works both ways: each known finding is backed by an exception row, and a row that
    // explained nothing would leave the count short. The loop below then ties each row to a
    // finding by name and reason.
    QCOMPARE(result.knownCount(), CCatalogueCheck::exceptions().size());
    for (const CCatalogueCheck::Exception &row : CCatalogueCheck::exceptions()) {
        const auto explains = [&row](const CCatalogueFinding &f) {
            return f.name == QLatin1String(row.name) && f.known == QString::fromUtf8(row.why) && !f.stale;
        };
        const bool found = std::any_of(result.findings.cbegin(), result.findings.cend(), explains);
        QVERIFY2(found, row.name);
    }
    // The animated pairs: the page-item actions through the group's and a block's adaptor, and the 3-D
    // model's.
    const auto pairsOf = [&result](const char *className) {
        // filter() matches substrings. The "::" closes the class name, so a class whose name
        // merely begins with the one asked for is not counted.
        return result.animatedPairs.filter(QLatin1String(className) + QLatin1String("::")).size();
    };
    QCOMPARE(pairsOf("CBlockGroupScriptAdaptor"), 21);
    QCOMPARE(pairsOf("CBlockScriptAdaptor"), 21);
    QCOMPARE(pairsOf("CModel3DDelegateScriptAdaptor"), 6);
    // 21 + 21 + 6 = 48, so no other class contributes an animated pair.
    QCOMPARE(result.animatedPairs.size(), 48);
}

void TestCatalogueEngine::actionClasses_data()
{
    QTest::addColumn<int>("probe");
    QTest::addColumn<int>("subObject");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("count");    // -1: the section's count
    QTest::addColumn<int>("animated");

    const int base = CEnums::BaseSubObject;
    // Sub-type -1, as these adaptors are not bound to one widget kind; the kinds are added in the
    // loop below through kindSection().
    const auto section = [](int type, int subObject) { return sectionFor(Actions, type, -1, subObject); };
    QTest::newRow("CMagazineScriptAdaptor") << rootProbe << base << section(CEnums::Magazine, base) << 45 << 0;
    QTest::newRow("CPageScriptAdaptor") << pageProbe << base << section(CEnums::Page, base) << 10 << 0;
    QTest::newRow("CBlockGroupScriptAdaptor")
        << groupProbe << base << section(CEnums::BlockGroup, base) << 13 << 0;
    QTest::newRow("CBlockScriptAdaptor") << firstBlockProbe << base << section(CEnums::Block, base) << 19 << 0;
    QTest::newRow("CParseScriptAdaptor") << rootProbe << int(CEnums::ParseSubObject)
                                         << section(CEnums::Magazine, CEnums::ParseSubObject) << 4 << 0;
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind) {
        const int section = kindSection(Actions, kind);
        // Fixed counts for the 3-D model (6) and the table (18). Any other kind with a section
        // gets -1, which leaves only the comparison of names, and a kind without a section gets 0,
        // so its adaptor must declare no action signal.
        const int count = kind == CBlock::Model3D ? 6 : kind == CBlock::Table ? 18 : section ? -1 : 0;
        QTest::addRow("delegate adaptor of kind %d", kind)
            << firstBlockProbe + kind << int(CEnums::DelegateSubObject) << section << count
            << (kind == CBlock::Model3D ? 6 : 0);
    }
}

void TestCatalogueEngine::actionClasses()
{
    QFETCH(int, probe);
    QFETCH(int, subObject);
    QFETCH(int, section);
    QFETCH(int, count);
    QFETCH(int, animated);

    const QObject *adaptor = m_probes->resolve(probe, CEnums::SubObject(subObject)).adaptor;
    QVERIFY(adaptor);
    // Plain actions only, in the order of declaration. The comparison below is not sorted, so
    // moving a signal in a class or an entry in its section fails this test even when both hold
    // the same names.
    const QStringList own = ownSignals(adaptor->metaObject(), "action");
    const QStringList expected = sectionNames(Actions, section);
    QCOMPARE(own, expected);
    if (count >= 0)
        QCOMPARE(own.size(), count);
    // The animated partners are not entries of a section, so they are checked by number alone: 6
    // for the 3-D model's adaptor and 0 for the other rows.
    QCOMPARE(ownSignals(adaptor->metaObject(), "action", true).size(), animated);
    // The group's own signals leave out those it inherits, so the page-item base class is checked
    // separately through its static meta-object. One probe is enough for that, because the static
    // meta-object is the same for all of them.
    if (probe == groupProbe) {
        const QMetaObject *pageItem = &CPageItemScriptAdaptor::staticMetaObject;
        const int pageItemSection = sectionFor(Actions, CEnums::PageItem, -1, CEnums::BaseSubObject);
        QCOMPARE(ownSignals(pageItem, "action"), sectionNames(Actions, pageItemSection));
        // 37 plain actions, 21 of which have an animated partner. The same 21 appear in entries()
        // once for the group's adaptor and once for the block's.
        QCOMPARE(ownSignals(pageItem, "action").size(), 37);
        QCOMPARE(ownSignals(pageItem, "action", true).size(), 21);
    }
    if (subObject == CEnums::ParseSubObject) {
        QCOMPARE(own, QStringList({"actionLogin", "actionLogout", "actionSignUp", "actionExecCloudCode"}));
    }
}

void TestCatalogueEngine::eventClasses_data()
{
    QTest::addColumn<int>("probe");
    QTest::addColumn<int>("subObject");
    QTest::addColumn<int>("section");
    QTest::addColumn<QStringList>("beyond"); // own event signals no section lists

    const int base = CEnums::BaseSubObject;
    const auto section = [](int type, int subObject) { return sectionFor(Events, type, -1, subObject); };
    QTest::newRow("CMagazineScriptAdaptor") << rootProbe << base << section(CEnums::Magazine, base)
                                            << QStringList();
    QTest::newRow("CPageScriptAdaptor") << pageProbe << base << section(CEnums::Page, base) << QStringList();
    QTest::newRow("CBlockGroupScriptAdaptor") << groupProbe << base << section(CEnums::BlockGroup, base)
                                              << QStringList();
    QTest::newRow("CBlockScriptAdaptor") << firstBlockProbe << base << section(CEnums::Block, base)
                                         << QStringList();
    QTest::newRow("CParseScriptAdaptor") << rootProbe << int(CEnums::ParseSubObject)
                                         << section(CEnums::Magazine, CEnums::ParseSubObject) << QStringList();
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind) {
        QTest::addRow("delegate adaptor of kind %d", kind)
            << firstBlockProbe + kind << int(CEnums::DelegateSubObject) << kindSection(Events, kind)
            << (kind == CBlock::Table ? QStringList{"eventApplyPath"} : QStringList());
    }
}

void TestCatalogueEngine::eventClasses()
{
    QFETCH(int, probe);
    QFETCH(int, subObject);
    QFETCH(int, section);
    QFETCH(QStringList, beyond);

    const QObject *adaptor = m_probes->resolve(probe, CEnums::SubObject(subObject)).adaptor;
    QVERIFY(adaptor);
    QStringList own = ownSignals(adaptor->metaObject(), "event");
    // The section's names plus the permitted extras. Both lists are sorted before they are
    // compared, so unlike the actions the events may be declared in another order than the section
    // lists them.
    QStringList expected = sectionNames(Events, section) + beyond;
    own.sort();
    expected.sort();
    QCOMPARE(own, expected);
    // Negative for the root, page and group probes (-3, -2 and -1), so the checks by kind below do
    // not apply to those rows.
    const int kind = probe - firstBlockProbe;
    if (kind == CBlock::Pdf || kind == CBlock::Charts || kind == CBlock::Model3D)
        QVERIFY(own.isEmpty());
    // Five events from the section and eventApplyPath from the beyond column.
    if (kind == CBlock::Table)
        QCOMPARE(own.size(), 6);
    if (probe == groupProbe) {
        QStringList pageItem = ownSignals(&CPageItemScriptAdaptor::staticMetaObject, "event");
        QStringList pageItemSection =
            sectionNames(Events, sectionFor(Events, CEnums::PageItem, -1, CEnums::BaseSubObject));
        pageItem.sort();
        pageItemSection.sort();
        QCOMPARE(pageItem, pageItemSection);
    }
    // The events that all adaptors share sit in the common base class and in the section for any
    // object. They are compared without sorting, and again on each data row, since nothing here
    // depends on the probe.
    QCOMPARE(ownSignals(&CScriptAdaptor::staticMetaObject, "event"),
             sectionNames(Events, sectionFor(Events, CEnums::AnyObject, -1, CEnums::BaseSubObject)));
}

void TestCatalogueEngine::propertyTables_data()
{
    QTest::addColumn<int>("probe");
    QTest::addColumn<int>("subObject");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");      // -1: the object's last row
    QTest::addColumn<QList<int>>("sections");

    const int base = CEnums::BaseSubObject;
    const int style = CEnums::StyleSubObject;
    const auto section = [](int type, int subObject) {
        return QList<int>{sectionFor(Properties, type, -1, subObject)};
    };
    // An object's descriptors run from the base class to the derived one: CBase has rows 0 to 2,
    // so the magazine's own rows begin at 3 and end at 147, which makes 145. Adding a property to
    // a base class moves all the ranges behind it.
    QTest::newRow("CMagazine") << rootProbe << base << 3 << 147 << section(CEnums::Magazine, base);
    // One style object holds three sections in a row: 0 to 63 for any object, 64 to 68 for pages
    // and 69 to 73 for groups. All three are read from the page's style, although the last set is
    // catalogued for groups.
    QTest::newRow("CStyle object") << pageProbe << style << 0 << 63 << section(CEnums::AnyObject, style);
    QTest::newRow("CStyle page") << pageProbe << style << 64 << 68 << section(CEnums::Page, style);
    QTest::newRow("CStyle group") << pageProbe << style << 69 << 73 << section(CEnums::BlockGroup, style);
    QTest::newRow("CStyleFont") << pageProbe << int(CEnums::StyleFontSubObject) << 0 << 13
                                << section(CEnums::AnyObject, CEnums::StyleFontSubObject);
    QTest::newRow("CStyleMagazine") << rootProbe << int(CEnums::MagazineStyleSubObject) << 0 << 38
                                    << section(CEnums::Magazine, CEnums::MagazineStyleSubObject);
    QTest::newRow("CParse") << rootProbe << int(CEnums::ParseSubObject) << 0 << 5
                            << section(CEnums::Magazine, CEnums::ParseSubObject);
    QTest::newRow("CBase") << pageProbe << base << 0 << 2 << section(CEnums::AnyObject, base);
    QTest::newRow("CPage") << pageProbe << base << 3 << 6 << section(CEnums::Page, base);
    QTest::newRow("CPageItem") << groupProbe << base << 3 << 50 << section(CEnums::PageItem, base);
    // The group and the block both start at 51, straight after the page-item rows 3 to 50, and
    // both end at 71. They are separate tables with a section each.
    QTest::newRow("CBlockGroup") << groupProbe << base << 51 << 71 << section(CEnums::BlockGroup, base);
    QTest::newRow("CBlock") << firstBlockProbe << base << 51 << 71 << section(CEnums::Block, base);
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind) {
        // 0 to -1 takes the delegate's whole table, so the row count is not written down for each
        // kind.
        QTest::addRow("delegate of kind %d", kind) << firstBlockProbe + kind << int(CEnums::DelegateSubObject)
                                                   << 0 << -1 << QList<int>{kindSection(Properties, kind)};
    }
}

void TestCatalogueEngine::propertyTables()
{
    QFETCH(int, probe);
    QFETCH(int, subObject);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QList<int>, sections);

    const CAbstractGeneratedClass *object = m_probes->resolve(probe, CEnums::SubObject(subObject)).object;
    QVERIFY(object);
    // A delegate with 5 properties gives last = 4; one with none gives -1 and an empty range,
    // which matches the empty list that a missing section yields.
    if (last < 0)
        last = object->propertiesCount() - 1;
    else
        QVERIFY(object->propertiesCount() > last);
    QStringList expected;
    for (int section : qAsConst(sections))
        expected += sectionNames(Properties, section);
    QCOMPARE(rowNames(object, first, last), expected);
}

void TestCatalogueEngine::propertyTypes()
{
    // Over every probe object: the catalogue types of the rows equal the descriptors'.
    const CCatalogueProbeProject &probes = *m_probes;
    const CPropertyCatalogue &table = CPropertyCatalogue::properties();
    int colours = 0;
    int delegateRows = 0;
    for (int r = 0; r < table.rowCount(); ++r)
        colours += table.row(r).typeName() == QLatin1String("color");
    QCOMPARE(colours, 48);
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind) {
        const CAbstractGeneratedClass *delegate =
            probes.resolve(firstBlockProbe + kind, CEnums::DelegateSubObject).object;
        delegateRows += delegate->propertiesCount();
        const QStringList names = sectionNames(Properties, kindSection(Properties, kind));
        // Entry i of the section is taken to be row i of the delegate, which holds because
        // propertyTables() requires the same names in the same order. The type is then looked up
        // by name through CIntrospection, so the path that rules use is tested and not just the
        // table.
        for (int i = 0; i < names.size(); ++i) {
            const CIntrospectionProperty entry = CIntrospection::propertyInfo(
                CScriptObjectSpec(CEnums::Block, kind, CEnums::DelegateSubObject), names.at(i));
            QCOMPARE(QString::fromLatin1(delegate->propertyDescriptor(i)->catalogueType), entry.typeName);
        }
    }
    // Closes the gap of the loop above, which walks the section's names only: a delegate with more
    // rows than its section would pass there but makes the totals differ.
    QCOMPARE(delegateRows, kindPropertyRows());
    const CAbstractGeneratedClass *page = probes.resolve(pageProbe, CEnums::BaseSubObject).object;
    QCOMPARE(page->propertyDescriptor(0)->catalogueType, "quint32");
    const CAbstractGeneratedClass *root = probes.resolve(rootProbe, CEnums::BaseSubObject).object;
    const int startPage = root->propertyIndexByName(QStringLiteral("startPageId"));
    // The magazine's own rows start at 3, so neither a failed lookup nor row 0 is accepted.
    QVERIFY(startPage > 0);
    QCOMPARE(root->propertyDescriptor(startPage)->catalogueType, "quint32");
    QCOMPARE(CIntrospection::propertyInfo(CScriptObjectSpec(CEnums::Magazine, CEnums::NoSubObject),
                                          QStringLiteral("startPageId"))
                 .typeName,
             QStringLiteral("quint32"));
}

void TestCatalogueEngine::faults()
{
    const CCatalogueProbeProject probes;
    const int textProbe = firstBlockProbe + CBlock::Article;
    // The real pair is kept so that each half can be replaced alone: first the adaptor with the
    // real delegate, then the delegate with the real adaptor. Findings from one half then cannot
    // be mixed up with those of the other.
    const CCatalogueProbes::Target real = probes.resolve(textProbe, CEnums::DelegateSubObject);
    auto *realDelegate = dynamic_cast<CAbstractDelegate *>(real.object);
    QVERIFY(realDelegate);

    FakeTextAdaptor adaptor(realDelegate);
    const ReplacingProbes withAdaptor(probes, textProbe, {real.object, &adaptor});
    const CCatalogueCheckResult adaptorResult =
        CCatalogueCheck::run(withAdaptor, CCatalogueCheck::exceptions());
    // One line per fault: a signature that differs, a signal that is missing and an event that is
    // not listed. The full list is compared, so a fault reported twice or a side effect on another
    // entry would fail as well.
    QCOMPARE(unexplainedLines(adaptorResult),
             QStringList({"actions | 6 | 3/0/4 | actionSetText | FakeTextAdaptor has no "
                          "actionSetText(QString)",
                          "actions | 6 | 3/0/4 | actionScrollTop | FakeTextAdaptor has no actionScrollTop()",
                          "events | 7 | 3/0/4 | eventFoo | FakeTextAdaptor declares eventFoo(), which no "
                          "entry of the section lists"}));
    // The replaced adaptor must not disturb the known findings; each exception row still has to
    // explain one.
    QCOMPARE(adaptorResult.knownCount(), CCatalogueCheck::exceptions().size());

    RenamedRowDelegate delegate(nullptr);
    const ReplacingProbes withDelegate(probes, textProbe, {&delegate, real.adaptor});
    QCOMPARE(unexplainedLines(CCatalogueCheck::run(withDelegate, CCatalogueCheck::exceptions())),
             QStringList({"properties | 1 | 3/0/4 | margins | CArticleDelegate row 3 is marginWidth, the "
                          "catalogue names margins"}));

    QVector<CCatalogueCheck::Exception> table = CCatalogueCheck::exceptions();
    // The real adaptor does have actionScrollTop, so this row has nothing to explain. The check
    // must report it as stale, which keeps the exceptions table from gathering rows that could
    // later hide a new fault.
    table.append({"actions", 6, "actionScrollTop", "CArticleDelegateScriptAdaptor has no actionScrollTop()",
                  "a fault fixed long ago"});
    const CCatalogueCheckResult staleResult = CCatalogueCheck::run(probes, table);
    QCOMPARE(unexplainedLines(staleResult),
             QStringList({"actions | 6 | 3/0/4 | actionScrollTop | CArticleDelegateScriptAdaptor has no "
                          "actionScrollTop() | stale"}));
    // A stale row counts as a disagreement although the catalogue and the engine agree, so it
    // makes the check fail until the row is removed.
    QCOMPARE(staleResult.disagreements(), 1);

    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QCOMPARE(CCatalogueCheck::print(adaptorResult, false, outStream, errStream), 1);
    outStream.flush();
    errStream.flush();
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The three faults and the summary. The known findings appear only as a number in the summary,
    // because print() was called with false; tool() covers the full listing.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.last(),
             cataloguesSummary()
                 + QStringLiteral(": 3 disagreements, %1 known").arg(CCatalogueCheck::exceptions().size()));
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    QVERIFY(err.contains(QLatin1String("3 disagreements")));
}

void TestCatalogueEngine::rulesBind()
{
    // Declared before the probe project and the rules, so it exists for as long as they do. It is
    // read at the end through the static contains().
    CMessageLog log;
    const CCatalogueProbeProject probes;
    const QVector<CBase *> &objects = probes.probes();
    CBase *root = objects.at(rootProbe);
    // Rules made for every entry of each probe's catalogue; the source event never fires in this test,
    // and the long delay keeps any run from happening.
    const CScriptObject rootObject(CScriptObjectSpec(CEnums::Magazine, CEnums::BaseSubObject), root->id());
    const CScriptObjectSpec rootSpec = CIntrospection::objectSpec(root);
    const CScriptMethod quietEvent = CIntrospection::eventInfo(rootSpec, QStringLiteral("eventKeyHold"));
    const CBase *varString = objects.at(firstBlockProbe + CBlock::VarString);
    // The one action that all event rules share as their target. What varies in those rules is the
    // event, so a binding that fails points to the event and not to the action.
    const CScriptMethod quietAction = CIntrospection::methodInfo(CIntrospection::objectSpec(varString),
                                                                 QStringLiteral("actionUppercaseString"));
    QVERIFY(quietEvent.isValid());
    QVERIFY(quietAction.isValid());
    QVector<CScriptEntry> rules;
    // Builds one event-to-action rule and appends it. QVERIFY returns from the lambda only, so an
    // action that is refused marks the test as failed and its rule is left out, while the loops go
    // on to the remaining entries.
    const auto connection = [&](const CScriptObject &source, const CScriptMethod &event,
                                const CScriptObject &target, const CScriptMethod &action) {
        CScriptEntry rule(CScriptEntry::Connection);
        rule.setSource(source);
        rule.setEvent(event);
        rule.setTarget(target);
        QVERIFY(rule.setAction(action));
        const QStringList types = action.argumentTypes();
        for (int i = 0; i < types.size(); ++i)
            rule.setArgument(i, constantFor(i < types.size() - 3 ? types.at(i) : QString()));
        if (action.isAnimated()) {
            rule.setAnimationType(-1);
            rule.setAnimationDuration(250);
        }
        rule.setDelay(3600000);
        rules.append(rule);
    };
    for (const CBase *object : objects) {
        const CScriptObjectSpec spec = CIntrospection::objectSpec(object);
        // The target combines the object's id with the spec that the method itself carries, not
        // the spec of the object. An entry of a sub-object, such as the delegate, is thus
        // addressed there and not on the block.
        for (const CScriptMethod &action : CIntrospection::methodInfos(spec))
            connection(rootObject, quietEvent, CScriptObject(action.objectSpec(), object->id()), action);
        for (const CScriptMethod &event : CIntrospection::eventInfos(spec)) {
            connection(CScriptObject(event.objectSpec(), object->id()), event,
                       CScriptObject(quietAction.objectSpec(), varString->id()), quietAction);
        }
        for (const CIntrospectionProperty &property : CIntrospection::propertyInfos(spec)) {
            CScriptEntry rule(CScriptEntry::SetProperty);
            rule.setSource(rootObject);
            rule.setEvent(quietEvent);
            rule.setTarget(CScriptObject(property.spec, object->id()));
            rule.setPropertyName(CScriptArgument::createConstArg(property.name));
            // The same string for all properties, whatever their type. The rules are bound but do
            // not run, so the value is not applied to the object.
            rule.setPropertyValue(CScriptArgument::createConstArg(QStringLiteral("1")));
            rule.setDelay(3600000);
            rules.append(rule);
        }
    }
    CScriptAdaptor *holder = qobject_cast<CScriptAdaptor *>(
        probes.resolve(rootProbe, CEnums::BaseSubObject).adaptor);
    QVERIFY(holder);
    // The rules are handed over while scripting is still off, and switching it on afterwards
    // activates them together. They all sit on the root's adaptor, whichever object they take as
    // source or target.
    holder->setEntries(rules);
    probes.project()->setScriptingEnabled(true);
    QVERIFY(holder->isActive());
    // Equality is what proves the binding: a single rule that the engine could not activate would
    // leave the count below the number of rules.
    QCOMPARE(holder->getNumberOfActiveEntries(), rules.size());
    probes.project()->setScriptingEnabled(false);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    // Parts of messages that stand for a failed or partial binding. They are searched for in
    // addition to the count, so a rule that counts as active but was bound with a complaint is
    // still caught; the failing text is given as the message of the test.
    const char *const warnings[] = {"Could not find", "Incompatible method call",
                                    "not found in the target object", "Incomplete activation"};
    for (const char *warning : warnings) {
        QVERIFY2(!CMessageLog::contains(QLatin1String(warning)), warning);
    }
}

void TestCatalogueEngine::tool()
{
    const KestrovaTest::ToolResult check = KestrovaTest::runTool({"catalogue", "check"});
    QCOMPARE(check.exitCode, 0);
    const QStringList lines = check.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString summary = cataloguesSummary()
        + QStringLiteral(": 0 disagreements, %1 known").arg(CCatalogueCheck::exceptions().size());
    // Without options the tool prints the summary and nothing else, so the whole output is
    // compared and any extra line fails.
    QCOMPARE(lines, QStringList{summary});

    const KestrovaTest::ToolResult all = KestrovaTest::runTool({"catalogue", "check", "--all"});
    QCOMPARE(all.exitCode, 0);
    const QStringList allLines = all.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With --all there is one line for each exception, in the order of the exceptions table, and
    // then the summary. The loop depends on that order when it pairs line i with row i.
    QCOMPARE(allLines.size(), CCatalogueCheck::exceptions().size() + 1);
    for (int i = 0; i < CCatalogueCheck::exceptions().size(); ++i) {
        const CCatalogueCheck::Exception &row = CCatalogueCheck::exceptions().at(i);
        // The separator after the number matters: a row of section 6 in actions must start with
        // "actions | 6 | ", which a line of section 61 does not.
        QVERIFY2(allLines.at(i).startsWith(QStringLiteral("%1 | %2 | ").arg(QLatin1String(row.catalogue))
                                              .arg(row.section)),
                 qPrintable(allLines.at(i)));
        QVERIFY(allLines.at(i).endsWith(QLatin1String("| known: ") + QString::fromUtf8(row.why)));
    }
    QCOMPARE(allLines.last(), summary);

    // An unknown option must fail with exit code 1 and a single line on the error output.
    const KestrovaTest::ToolResult wrong = KestrovaTest::runTool({"catalogue", "check", "--some"});
    QCOMPARE(wrong.exitCode, 1);
    QCOMPARE(wrong.err.count(QLatin1Char('\n')), 1);
}

// The .moc include must follow, because two classes with Q_OBJECT are defined in this source file
// and not in a header; without it their meta-objects would be missing when linking.
KESTROVA_TEST_MAIN(TestCatalogueEngine)
#include "tst_catalogue_engine.moc"
