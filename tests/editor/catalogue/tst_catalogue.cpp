// The script catalogues of the editor: the builders, the actions, events and properties tables as data and as
// built for each kind of object, the entry records, translation, and `kestrova-tool catalogue`.
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "ccataloguetable.h"
#include "cintrospection.h"
#include "cintrospectionmethod.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cpropertycatalogue.h"
#include "introspectionmethodinfobuilder.h"
#include "introspectionpropertyinfobuilder.h"
#include "testmain.h"

#include <QMap>
#include <QSet>

#include <QFile>
#include <QTranslator>

#include <algorithm>

using Spec = CScriptObjectSpec;
// Qt Test keeps a data column's values as QVariant, so the spec type must be known to the
// meta-type system before addColumn<Spec>() and QFETCH(Spec, ...) compile. Spec is an alias of the
// same type, so this one declaration serves both spellings.
Q_DECLARE_METATYPE(CScriptObjectSpec)

namespace {
// The values travel through the test data as plain int columns and also index catalogueNames, so
// the order here and the order of that array must stay the same: 0 is actions, 1 is events.
enum Catalogue { Actions, Events };

// Takes an int because the data columns hold one. A value other than Actions gives the events
// table, so a third catalogue would need its own branch here, in build() and in entries().
const CCatalogueTable &tableOf(int catalogue)
{
    return catalogue == Actions ? CCatalogueTable::actions() : CCatalogueTable::events();
}

// The counterpart of tableOf(): that one gives the stored table, this one the entries built from
// it for a request. Tests compare the two, so both must choose by the same value.
QVector<CScriptMethod> build(int catalogue, const Spec &spec)
{
    return catalogue == Actions ? CIntrospection::methodInfos(spec) : CIntrospection::eventInfos(spec);
}

// Plain casts without a range check, so the test data can write kinds as bare numbers, the invalid
// 7/-1/7 included. objectSpecs() shows the type numbers of real objects: 0 for a project, 1 for a
// page, 2 for a group and 3 for a block.
Spec spec(int type, int subType, int subObject)
{
    return Spec(CEnums::ObjectType(type), subType, CEnums::SubObject(subObject));
}

// Gives type/sub-type/sub-object, for example "3/-1/1". The tool prints an entry's object in the
// same form, so expected strings for the library and for the tool read alike.
QString specText(const Spec &spec)
{
    return QStringLiteral("%1/%2/%3").arg(int(spec.type())).arg(spec.subType()).arg(int(spec.subObject()));
}

// "(int 1, int 999)" per pair; an invalid bound reads "invalid".
QString rangesText(const CScriptMethod::MinMaxList &ranges)
{
    // The type name is part of the text because two bounds of equal value can differ in type: "int
    // 1" and "double 1" must not compare as equal.
    const auto bound = [](const QVariant &value) {
        return value.isValid() ? QString::fromLatin1(value.typeName()) + QLatin1Char(' ') + value.toString()
                               : QStringLiteral("invalid");
    };
    // An entry without ranges leaves this list empty and the result is an empty string, which is
    // different from "(invalid, invalid)", the text of a range that is present but has no bounds.
    QStringList pairs;
    for (const auto &pair : ranges)
        pairs.append(QLatin1Char('(') + bound(pair.first) + QStringLiteral(", ") + bound(pair.second) + QLatin1Char(')'));
    return pairs.join(QStringLiteral(", "));
}

// Every field of a method, range types included, on one line.
QString describe(const CScriptMethod &m)
{
    // Empty fields are kept, so the line has nine fields whatever the method holds. That is why
    // expected strings for an entry that is neither animated nor a text area end in " |  | ".
    return QStringList{specText(m.objectSpec()), m.name(), m.text(), m.tooltip(),
                       m.argumentTypes().join(QLatin1Char(',')), m.argumentTexts().join(QLatin1Char(',')),
                       rangesText(m.minMaxArgVals()), m.isAnimated() ? QStringLiteral("animated") : QString(),
                       m.isTextArea() ? QStringLiteral("text area") : QString()}
        .join(QStringLiteral(" | "));
}

// The section number of every entry of a table built for any object (which every section fits).
QVector<int> sectionOfEntries(int catalogue)
{
    // Gives one number per entry, in table order. With two sections, number 1 of two entries and
    // number 2 of three, the result is 1, 1, 2, 2, 2. A position in the any-object build can then
    // be looked up here directly, as long as that build keeps the order of the table.
    QVector<int> numbers;
    const CCatalogueTable &table = tableOf(catalogue);
    for (int s = 0; s < table.sectionCount(); ++s)
        numbers.insert(numbers.size(), table.section(s).entryCount, table.section(s).number);
    return numbers;
}

// The widest request: sub-type -1 and no sub-object leave both open. For actions and events it
// yields the whole table; for properties the identity section is left out, as propertyLookups()
// checks.
const Spec anyObject = Spec(CEnums::AnyObject, -1, CEnums::NoSubObject);

// A bound with its type: "int 10", "double 0.0001"; "invalid" when absent.
QString boundText(const QVariant &value)
{
    // Must give the same text as the lambda in rangesText(), so that bounds of methods and of
    // properties are written alike in expected strings.
    return value.isValid() ? QString::fromLatin1(value.typeName()) + QLatin1Char(' ') + value.toString()
                           : QStringLiteral("invalid");
}

// Every field of a property record on one line.
QString describe(const CIntrospectionProperty &p)
{
    // Ten fields, empty ones kept, so a record without the text-area flag ends in " | ". The
    // bounds are written with their types, unlike the tool's output: "double 0.0001 to int 10"
    // here is "0.0001 to 10" there.
    return QStringList{specText(p.spec), p.name, p.title, p.typeName,
                       boundText(p.minimum) + QStringLiteral(" to ") + boundText(p.maximum),
                       p.scriptable ? QStringLiteral("offered") : QStringLiteral("not offered"), p.description,
                       p.group, p.groupIcon, p.textArea ? QStringLiteral("text area") : QString()}
        .join(QStringLiteral(" | "));
}

// Keeps order and duplicates. propertyLookups() depends on that when it counts a name that occurs
// twice in one list.
QStringList names(const QVector<CIntrospectionProperty> &properties)
{
    QStringList result;
    for (const CIntrospectionProperty &p : properties)
        result.append(p.name);
    return result;
}

// Common start of the icon paths in the expected property records; the folder, such as
// "blockstree12/", is added where it is used.
const QString icons = QStringLiteral(":/resources/designer/");

// Translates every text of context "CIntrospection" to "<text>".
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded file reports itself as empty, and installTranslator() then
    // returns false and sends no LanguageChange event. Answering false here makes the installation
    // count like that of a real language.
    bool isEmpty() const override { return false; }
    // The disambiguation and the plural number are ignored, so the result depends on the context
    // and the source text alone.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string tells Qt that this translator has no answer, and the source text is used
        // in the end. An empty string that is not null would count as a translation and blank out
        // texts of other contexts.
        if (qstrcmp(context, "CIntrospection") != 0)
            return QString();
        // The angle brackets show in a result that the text went through translation. An
        // untranslated "script" stays as it is, a translated one reads "<script>".
        return QLatin1Char('<') + QString::fromUtf8(sourceText) + QLatin1Char('>');
    }
};

// A catalogue table as the build read it (catgen's --gathered output): the kinds' sections from their
// folders in their places, no comment.
QString gatheredTable(const QString &catalogue)
{
    // The build directory comes from the environment of the test run. If the variable is unset the
    // path starts at "/src/editor", so opening the file is where the trouble shows, not this
    // function.
    return qEnvironmentVariable("KESTROVA_BUILD_DIR") + "/src/editor/catalogue/" + catalogue
        + ".gathered.catalogue";
}

// Splits a table row at " | " outside double quotes.
QStringList splitRow(const QString &row)
{
    // A small scanner in place of QString::split(), because tooltips may contain the separator.
    // The row a | "b \" | c" | d gives three parts: a, then "b \" | c" with its quotes, then d.
    QStringList parts;
    QString current;
    bool quoted = false;
    for (int i = 0; i < row.size(); ++i) {
        const QChar c = row.at(i);
        // Within quotes a backslash and the character after it are copied as a pair, so an escaped
        // quote does not end the quoted text. The length check lets a backslash at the very end of
        // the row fall through and be copied like any other character.
        if (quoted && c == QLatin1Char('\\') && i + 1 < row.size()) {
            current += c + row.at(++i);
            continue;
        }
        // The state flips before the separator is looked for, and the quote itself is still
        // appended below. Fields therefore keep their surrounding quotes, which storedTooltip()
        // relies on.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        // Near the end of the row midRef() returns fewer than three characters, which cannot equal
        // the separator, so no bounds check is needed.
        if (!quoted && row.midRef(i, 3) == QLatin1String(" | ")) {
            parts.append(current);
            current.clear();
            // Two characters are skipped here and the loop's own increment skips the third.
            i += 2;
            continue;
        }
        current += c;
    }
    // The text after the last separator is a field too, even when it is empty. A row without a
    // separator gives exactly one part, and that is how callers tell a state line from an entry.
    parts.append(current);
    return parts;
}

// A quoted table text as the catalogue stores it: escapes read, character references decoded, backticks gone.
QString storedTooltip(const QString &quotedText)
{
    // Expects the text with its quotes, as splitRow() leaves it, and drops the first and the last
    // character.
    QString text = quotedText.mid(1, quotedText.size() - 2);
    text.replace(QLatin1String("\\\""), QLatin1String("\"")).replace(QLatin1String("\\\\"), QLatin1String("\\"));
    // The text takes a trip through a real CScriptMethod, so the decoding is done by the code
    // under test and not by a second copy of its rules that could drift away from it.
    CScriptMethod method;
    method.setTooltip(text);
    text = method.tooltip();
    // Backslashes are doubled before the quotes are escaped. The other way round, the backslash
    // added for a quote would be doubled as well: a"b has to become a\"b, not a\\"b.
    return QLatin1Char('"') + text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                                  .replace(QLatin1Char('"'), QLatin1String("\\\""))
        + QLatin1Char('"');
}

// A section of a gathered table: its line's fields and its entries, each split into its fields, with the
// group that is in force at each entry (the properties table's state lines).
struct GatheredSection
{
    // The number counts from 1, while the section's position in the list counts from 0; sections()
    // and propertyTable() check that the two differ by exactly one.
    int number = 0;
    int type = 0;
    int subType = 0;
    int subObject = 0;
    // Runs parallel to groups: entry i was read while groups.at(i) was in force. The two lists are
    // only appended to together.
    QVector<QStringList> entries;
    QStringList groups;
};

// The sections of a gathered table in order, read from the file the build made; the figures of the whole
// tables come from there, so that a new kind's sections need no change here.
QVector<GatheredSection> gatheredSections(const QString &catalogue)
{
    QVector<GatheredSection> sections;
    QFile file(gatheredTable(catalogue));
    // A file that cannot be read gives an empty list, not an error. Tests that loop over the
    // result check it for emptiness first; the counting helpers below simply return 0.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sections;
    // Declared outside the loop and not reset at a section line, so a group stays in force across
    // sections until the next group line. An entry at the head of a section can thus belong to a
    // group set in the section before.
    QString group;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Blank lines, comments and the heading line carry no entry. The blank check also swallows
        // the empty string that split() gives after the final newline.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1String("catalogue ")))
            continue;
        const QStringList fields = splitRow(line);
        if (line.startsWith(QLatin1String("section "))) {
            GatheredSection section;
            // "section " is eight characters long, so "section 9" leaves "9". The three fields
            // after it are type, sub-type and sub-object, so a section line needs at least four
            // fields.
            section.number = fields.at(0).mid(8).toInt();
            section.type = fields.at(1).toInt();
            section.subType = fields.at(2).toInt();
            section.subObject = fields.at(3).toInt();
            sections.append(section);
        } else if (fields.size() == 1 && line.startsWith(QLatin1String("group "))) {
            // Seven characters go at the front, "group " and the opening quote, and one at the
            // end. The line group "Property/Text" has 21 characters, so mid(7, 13) gives
            // Property/Text.
            group = line.mid(7, line.size() - 8);
        } else if (fields.size() > 1 && !sections.isEmpty()) {
            // Rows of two or more fields are entries. Other lines of one field, such as the icon
            // and textarea states, match no branch and are passed over. An entry ahead of the
            // first section line has nowhere to go and is dropped.
            sections.last().entries.append(fields);
            sections.last().groups.append(group);
        }
    }
    return sections;
}

// The entries of a gathered table: all of them, or those of the kinds' sections (a block's widget).
int gatheredEntries(const QString &catalogue, bool kindsOnly = false)
{
    // Reads and parses the file again at each call, so no test depends on what another one has
    // loaded.
    int entries = 0;
    for (const GatheredSection &section : gatheredSections(catalogue)) {
        // A kind's section is one for a block, with a definite sub-type and the delegate
        // sub-object. Sub-type -1 stands for any block and is not counted as a kind.
        const bool kind = section.type == CEnums::Block && section.subType >= 0
            && section.subObject == CEnums::DelegateSubObject;
        if (kind || !kindsOnly)
            entries += section.entries.size();
    }
    return entries;
}

// The entries of one kind's section of a gathered table; 0 for a kind without one.
int gatheredKindEntries(const QString &catalogue, int kind)
{
    // Stops at the first section that matches. The 0 at the end is a valid answer that
    // blockKinds_data() adds in: a kind without own actions then expects the 56 shared ones alone.
    for (const GatheredSection &section : gatheredSections(catalogue)) {
        if (section.type == CEnums::Block && section.subType == kind
            && section.subObject == CEnums::DelegateSubObject) {
            return section.entries.size();
        }
    }
    return 0;
}

// Indexed by the Catalogue values; the names are also the stems of the gathered files.
const QString catalogueNames[] = {QStringLiteral("actions"), QStringLiteral("events")};

// The index of the properties section for objects of type, sub-type and sub-object; -1 for none.
int propertySectionIndex(int type, int subType, int subObject)
{
    // Compares the three numbers exactly, without the compatibility rules of a request: -1 finds
    // just a section that is itself declared with -1. The result is an index for section(), one
    // less than the section's number.
    const CPropertyCatalogue &table = CPropertyCatalogue::properties();
    for (int s = 0; s < table.sectionCount(); ++s) {
        const CPropertySection &section = table.section(s);
        if (section.type == type && section.subType == subType && section.subObject == subObject)
            return s;
    }
    return -1;
}
}

// Qt Test runs the private slots in the order of declaration, and a slot whose name ends in _data
// fills the rows for its namesake beforehand. The class has no data members, so a test can be run
// alone by name.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void sections_data();
    void sections();
    void actionsTable();
    void eventsTable();
    void requests_data();
    void requests();
    void blockKinds_data();
    void blockKinds();
    void entries_data();
    void entries();
    void lookups();
    void buildsShareNames();
    void builderSections();
    void refusedEntryKeepsFlags();
    void translation();
    void entryRecords();
    void tool_data();
    void tool();
    void toolPrintsTheTables_data();
    void toolPrintsTheTables();

    void propertyTable();
    void propertyRequests_data();
    void propertyRequests();
    void propertyBlockKinds();
    void propertyReplayMatchesTable();
    void propertyEntries_data();
    void propertyEntries();
    void propertyLookups();
    void propertyTitles_data();
    void propertyTitles();
    void propertyBuilderState();
    void propertyRecords();
    void objectSpecs();
    void propertyTranslation();
    void toolPrintsThePropertyTable();
    void toolProperties();
};

// The column is an int and not the enum, because the enum is not declared as a meta-type.
void TestCatalogue::sections_data()
{
    QTest::addColumn<int>("catalogue");
    QTest::newRow("actions") << int(Actions);
    QTest::newRow("events") << int(Events);
}

// The table as data: the sections of the gathered table, numbered in order, of its objects and sizes, rows
// laid end to end, all of them built.
void TestCatalogue::sections()
{
    QFETCH(int, catalogue);
    const QVector<GatheredSection> gathered = gatheredSections(catalogueNames[catalogue]);
    // Without this check an unreadable file would surface below as a confusing difference in the
    // number of sections.
    QVERIFY(!gathered.isEmpty());
    const CCatalogueTable &table = tableOf(catalogue);
    QCOMPARE(table.sectionCount(), gathered.size());
    // Sum of the sizes of the sections passed so far. For sections of 4 and 3 entries the expected
    // firstEntry values are 0 and 4, and the sum ends at 7. This proves that the rows lie end to
    // end, without gap or overlap.
    int first = 0;
    for (int s = 0; s < table.sectionCount(); ++s) {
        const CCatalogueSection &section = table.section(s);
        QCOMPARE(section.number, s + 1);
        QCOMPARE(section.number, gathered.at(s).number);
        QCOMPARE(QVector<int>({section.type, section.subType, section.subObject}),
                 QVector<int>({gathered.at(s).type, gathered.at(s).subType, gathered.at(s).subObject}));
        QCOMPARE(section.entryCount, gathered.at(s).entries.size());
        QCOMPARE(section.firstEntry, first);
        first += section.entryCount;
    }
    QCOMPARE(table.entryCount(), first);
    // The build has to yield as many entries as the table holds, so the any-object request may
    // drop none.
    QCOMPARE(build(catalogue, anyObject).size(), first);
}

void TestCatalogue::actionsTable()
{
    const QVector<CScriptMethod> all = build(Actions, anyObject);
    // Position i in the build is taken as row i of the table; the section numbers reported below
    // are right only while the build keeps table order.
    const QVector<int> sectionOf = sectionOfEntries(Actions);
    QCOMPARE(all.size(), gatheredEntries(QStringLiteral("actions")));
    QMap<QString, int> ownTypes;
    QMap<int, int> animatedPerSection;
    QStringList textAreas;
    for (int i = 0; i < all.size(); ++i) {
        const CScriptMethod &m = all.at(i);
        const QStringList types = m.argumentTypes();
        const QStringList names = m.argumentTexts();
        // An action carries at least the three condition arguments at its end, and a text for each
        // argument type. The size check comes first because mid() below counts back from the end.
        QVERIFY2(types.size() >= 3 && types.size() == names.size(), qPrintable(m.name()));
        QCOMPARE(types.mid(types.size() - 3), QStringList({"QString", "QString", "QString"}));
        QCOMPARE(names.mid(names.size() - 3), QStringList({"_cond1", "_ifop", "_cond2"}));
        // Number of arguments that belong to the action itself. For types int, QString, QString,
        // QString this is 1.
        const int own = types.size() - 3;
        QVERIFY2(own <= 3, qPrintable(m.name()));
        // Ranges are given either for none of the action's own arguments or for all of them, one
        // pair each. The conditions have no pair.
        QVERIFY2(m.minMaxArgVals().isEmpty() || m.minMaxArgVals().size() == own, qPrintable(m.name()));
        QVERIFY(m.name().startsWith(QLatin1String("action")));
        // Counts the types of own arguments. The map creates an absent type with 0 before the
        // increment.
        for (const QString &type : types.mid(0, own))
            ++ownTypes[type];
        if (m.isAnimated())
            ++animatedPerSection[sectionOf.at(i)];
        if (m.isTextArea())
            textAreas.append(QStringLiteral("%1 %2").arg(m.name()).arg(sectionOf.at(i)));
    }
    // The argument types as the gathered table's rows write them: `type "name" range` parts split by "; ".
    QMap<QString, int> expectedTypes;
    for (const GatheredSection &section : gatheredSections(QStringLiteral("actions"))) {
        for (const QStringList &fields : section.entries) {
            // The word "none" stands in the argument column of an action without own arguments;
            // counted as a type it would spoil the comparison.
            if (fields.at(3) == QLatin1String("none"))
                continue;
            // The row part double "X" -1..2; double "Y" -1..2 splits in two, and the word before
            // the first space is the type, so double is counted twice.
            for (const QString &argument : fields.at(3).split(QStringLiteral("; ")))
                ++expectedTypes[argument.section(QLatin1Char(' '), 0, 0)];
        }
    }
    QCOMPARE(ownTypes, expectedTypes);
    // Keys are section numbers, values the animated actions in them: 21 in section 3 and 6 in
    // section 16. The outer parentheses keep the commas in the braces from splitting the macro's
    // arguments. A section inserted ahead of these shifts the keys.
    QCOMPARE(animatedPerSection, (QMap<int, int>{{3, 21}, {16, 6}}));
    // The section number follows the name because actionRunJavaScript exists for two widget kinds
    // and the name alone could not tell them apart. The order is that of the build.
    QCOMPARE(textAreas, QStringList({"actionRunJavaScript 9", "actionLoadHtml 9", "actionRunJavaScript 11"}));
}

void TestCatalogue::eventsTable()
{
    const QVector<CScriptMethod> all = build(Events, anyObject);
    QCOMPARE(all.size(), gatheredEntries(QStringLiteral("events")));
    int withoutTooltip = 0;
    for (const CScriptMethod &m : all) {
        QVERIFY(m.name().startsWith(QLatin1String("event")));
        QVERIFY(!m.text().isEmpty());
        // Events take no arguments at all, not even the three conditions that end an action's
        // list.
        QVERIFY(m.argumentTypes().isEmpty() && m.argumentTexts().isEmpty() && m.minMaxArgVals().isEmpty());
        QVERIFY(!m.isAnimated() && !m.isTextArea());
        // The bool adds 0 or 1.
        withoutTooltip += m.tooltip().isEmpty();
    }
    // A fixed figure, unlike the total above, which follows the gathered table. Adding an event
    // without a tooltip, or giving one to an event that had none, means changing it.
    QCOMPARE(withoutTooltip, 29);
}

void TestCatalogue::requests_data()
{
    QTest::addColumn<int>("catalogue");
    QTest::addColumn<Spec>("request");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // A block's, a page item's and any object's requests get every kind's widget section beside their own.
    const int actionKinds = gatheredEntries(QStringLiteral("actions"), true);
    // Counts widget sections alone, so a new kind changes the expected figures by itself. The
    // literal numbers beside it cover the shared sections and have to be changed by hand.
    const int eventKinds = gatheredEntries(QStringLiteral("events"), true);
    // The literal action counts fit together: 37 page-item entries and 13 for a group make 50, 37
    // and 19 for a block make 56, and a page-item request gets all of them, 37 + 13 + 19 = 69.
    QTest::newRow("actions project") << int(Actions) << spec(0, -1, 0) << 49 << "actionShowObjectByNum"
                                     << "actionExecCloudCode";
    QTest::newRow("actions page") << int(Actions) << spec(1, -1, 0) << 10 << "actionEntered" << "actionHideItemByName";
    QTest::newRow("actions group") << int(Actions) << spec(2, -1, 0) << 50 << "actionSetPosition"
                                   << "actionGroupPrev";
    QTest::newRow("actions block") << int(Actions) << spec(3, -1, 0) << 56 + actionKinds << "actionSetPosition"
                                   << "actionFitHeight";
    QTest::newRow("actions page item") << int(Actions) << spec(6, -1, 0) << 69 + actionKinds << "actionSetPosition"
                                       << "actionFitHeight";
    QTest::newRow("actions any") << int(Actions) << anyObject << gatheredEntries(QStringLiteral("actions"))
                                 << "actionShowObjectByNum"
                                 << "actionExecCloudCode";
    // The invalid object fits no section. The first and last names are left null because
    // requests() returns before it reads them when the count is 0.
    QTest::newRow("actions invalid") << int(Actions) << spec(7, -1, 7) << 0 << QString() << QString();
    // The same kind asked for in two parts: sub-object 4 gives the widget's own 3 actions,
    // sub-object 1 the 56 it shares with other blocks. The request without a sub-object gives
    // both.
    QTest::newRow("actions audio widget") << int(Actions) << spec(3, 2, 4) << 3 << "actionPlay" << "actionPause";
    QTest::newRow("actions audio base") << int(Actions) << spec(3, 2, 1) << 56 << "actionSetPosition"
                                        << "actionSetTableValue";

    // The 46 events of a project are the 44 of its base and the 2 of sub-object 6 in the next two
    // rows.
    QTest::newRow("events project") << int(Events) << spec(0, -1, 0) << 46 << "eventChanged" << "eventError";
    QTest::newRow("events project base") << int(Events) << spec(0, -1, 1) << 44 << "eventChanged"
                                         << "eventFirebaseStorageError";
    QTest::newRow("events project parse") << int(Events) << spec(0, -1, 6) << 2 << "eventLoggedInChanged"
                                          << "eventError";
    QTest::newRow("events page") << int(Events) << spec(1, -1, 0) << 15 << "eventChanged" << "eventSwipeDown";
    QTest::newRow("events group") << int(Events) << spec(2, -1, 0) << 28 << "eventChanged" << "eventCurrentIndex";
    QTest::newRow("events controls widget") << int(Events) << spec(3, 14, 4) << 13 << "eventTextChanged"
                                            << "eventFocusOut";
    // A widget kind may have no events. An empty list is the right answer then, not an error.
    QTest::newRow("events pdf widget") << int(Events) << spec(3, 9, 4) << 0 << QString() << QString();
    QTest::newRow("events block") << int(Events) << spec(3, -1, 0) << 27 + eventKinds << "eventChanged" << "eventPdfPage";
    QTest::newRow("events page item") << int(Events) << spec(6, -1, 0) << 35 + eventKinds << "eventChanged" << "eventPdfPage";
    QTest::newRow("events page item base") << int(Events) << spec(6, -1, 1) << 35 << "eventChanged"
                                           << "eventCurrentIndex";
    QTest::newRow("events any") << int(Events) << anyObject << gatheredEntries(QStringLiteral("events"))
                                << "eventChanged" << "eventError";
    QTest::newRow("events any base") << int(Events) << spec(5, -1, 1) << 92 << "eventChanged"
                                     << "eventCurrentIndex";
    QTest::newRow("events any widget") << int(Events) << spec(5, -1, 4) << eventKinds << "eventTextChanged"
                                       << "eventPdfPage";
    QTest::newRow("events invalid") << int(Events) << spec(7, -1, 7) << 0 << QString() << QString();
}

void TestCatalogue::requests()
{
    QFETCH(int, catalogue);
    QFETCH(Spec, request);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QVector<CScriptMethod> result = build(catalogue, request);
    QCOMPARE(result.size(), count);
    // first() and last() may not be called on an empty vector, so the expected empty results end
    // here.
    if (count == 0)
        return;
    QCOMPARE(result.first().name(), first);
    QCOMPARE(result.last().name(), last);
    // Every entry fits the request; the page-item entries carry a group's or block's type.
    for (const CScriptMethod &m : result) {
        // The object of each entry has to accept the request, which catches an entry from a
        // section that does not belong, even when the count happens to be right.
        QVERIFY2(m.objectSpec().isCompatible(request), qPrintable(describe(m)));
        // Stricter than compatibility: for a group or a block the type must be the requested one,
        // so page-item entries are re-labelled while they are built.
        if (catalogue == Actions && (request.type() == CEnums::BlockGroup || request.type() == CEnums::Block))
            QCOMPARE(m.objectSpec().type(), request.type());
    }
    // The any-page-item section leads a group's and a block's actions; for other requests it keeps type 6.
    const int pageItemType = request.type() == CEnums::PageItem || request.type() == CEnums::AnyObject
        ? CEnums::PageItem : request.type();
    // A request for the delegate sub-object leaves the shared section out, and project and page
    // requests do not have it, so there is nothing to look at in those cases.
    if (catalogue == Actions && request.subObject() != CEnums::DelegateSubObject
        && (pageItemType == CEnums::BlockGroup || pageItemType == CEnums::Block || pageItemType == CEnums::PageItem)) {
        // The any-object build starts with 55 entries of earlier sections, so the 37 page-item
        // entries are at positions 55 to 91. In the other requests tested here they are at 0 to
        // 36.
        const int offset = request.type() == CEnums::AnyObject ? 55 : 0;
        for (int i = offset; i < offset + 37; ++i)
            QCOMPARE(specText(result.at(i).objectSpec()), specText(spec(pageItemType, -1, 1)));
    }
}

void TestCatalogue::blockKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("actions");
    QTest::addColumn<int>("events");
    // Every widget kind: its block's actions and events, those of any block and the kind's section of the
    // gathered tables.
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind) {
        // The row is tagged with the kind's number. For a kind without a section in a table the
        // helper returns 0 and the row expects exactly the shared 56 or 27.
        QTest::addRow("%d", kind) << kind << 56 + gatheredKindEntries(QStringLiteral("actions"), kind)
                                  << 27 + gatheredKindEntries(QStringLiteral("events"), kind);
    }
}

// A block of one widget kind gets the sections of any page item and any block (56 actions, 27 events), then
// its kind's section where there is one.
void TestCatalogue::blockKinds()
{
    QFETCH(int, kind);
    QFETCH(int, actions);
    QFETCH(int, events);
    QCOMPARE(CIntrospection::methodInfos(spec(3, kind, 0)).size(), actions);
    QCOMPARE(CIntrospection::eventInfos(spec(3, kind, 0)).size(), events);
    // The widget's own entries carry its kind and the widget sub-object.
    const QVector<CScriptMethod> widget = CIntrospection::methodInfos(spec(3, kind, 0)).mid(56);
    // Skipping the 56 shared actions leaves those of the kind. For a kind without any, the list is
    // empty and the loop checks nothing.
    for (const CScriptMethod &m : widget)
        QCOMPARE(specText(m.objectSpec()), specText(spec(3, kind, 4)));
}

void TestCatalogue::entries_data()
{
    QTest::addColumn<int>("catalogue");
    QTest::addColumn<Spec>("request");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // The three condition arguments that end the argument list of an action, spelled once so that
    // the expected strings below show just what differs.
    const QString cond = QStringLiteral("QString,QString,QString");
    const QString condNames = QStringLiteral("_cond1,_ifop,_cond2");
    // One range pair for four arguments: the page number has limits, the conditions are not listed
    // in the ranges field.
    QTest::newRow("actionShowObjectByNum")
        << int(Actions) << spec(0, -1, 0) << "actionShowObjectByNum"
        << "0/-1/1 | actionShowObjectByNum | Go to page by number | Open page by number | int," + cond
               + " | Page number," + condNames + " | (int 1, int 999) |  | ";
    // As soon as one own argument has limits the others need a pair too, so the two strings read
    // (invalid, invalid). The conditions still have none.
    QTest::newRow("actionSetValueByName")
        << int(Actions) << spec(3, -1, 0) << "actionSetValueByName"
        << "3/-1/1 | actionSetValueByName | Set db value | Add or modify row by field name. Use row index -1 to "
           "add new row, 0 to change last added row | int,QString,QString," + cond + " | row id,field name,value,"
               + condNames + " | (int -1, int 99999), (invalid, invalid), (invalid, invalid) |  | ";
    // Asked for kind 6, yet the entry says 3/-1/1. An entry shared by all blocks keeps its own
    // open sub-type and does not take over the requested kind.
    QTest::newRow("actionCommitData")
        << int(Actions) << spec(3, 6, 0) << "actionCommitData"
        << "3/-1/1 | actionCommitData | Set db value from JSON | Add or modify row by field name from a json "
           "object. Empty row id will add new row. Example: {\"field1\":\"field1 value\",\"field2\":\"field2 "
           "value\"} | int,QString," + cond + " | row id,Json data," + condNames
               + " | (int -1, int 99999), (invalid, invalid) |  | ";
    // This row and the next ask for one name in two kinds, 3 and 5. The tooltips differ, so a
    // lookup that ignored the kind would fail one of them.
    QTest::newRow("web actionRunJavaScript")
        << int(Actions) << spec(3, 3, 0) << "actionRunJavaScript"
        << "3/3/4 | actionRunJavaScript | Run JavaScript | Run custom javascript code, i.e. alert(document.title "
           "+ document.location) | QString," + cond + " | script," + condNames + " |  |  | text area";
    QTest::newRow("map actionRunJavaScript")
        << int(Actions) << spec(3, 5, 4) << "actionRunJavaScript"
        << "3/5/4 | actionRunJavaScript | Run JavaScript | Run custom javascript code | QString," + cond
               + " | script," + condNames + " |  |  | text area";
    // A range may be open at one end: no lower bound, but an upper one.
    QTest::newRow("actionSetFullYear")
        << int(Actions) << spec(3, 23, 0) << "actionSetFullYear"
        << "3/23/4 | actionSetFullYear | setFullYear |  | int," + cond + " | fullYear," + condNames
               + " | (invalid, int 2147483647) |  | ";
    // The argument is a double while its bounds are of type int. The bounds keep the type they are
    // written with and are not converted to the argument's type.
    QTest::newRow("actionSetOpacity of a group")
        << int(Actions) << spec(2, -1, 0) << "actionSetOpacity"
        << "2/-1/1 | actionSetOpacity | Set opacity | Set item opacity from 0 to 1 | double," + cond + " | Opacity,"
               + condNames + " | (int 0, int 1) | animated | ";
    // Animated but without ranges, so the ranges field is empty and not a list of invalid pairs.
    QTest::newRow("actionSetXRotation")
        << int(Actions) << spec(3, 11, 0) << "actionSetXRotation"
        << "3/11/4 | actionSetXRotation | Set X rotation |  | double," + cond + " | newXAngle," + condNames
               + " |  | animated | ";
    QTest::newRow("eventCurrentIndex")
        << int(Events) << spec(2, -1, 0) << "eventCurrentIndex"
        << "2/-1/1 | eventCurrentIndex | Currrent index | Event when current index is changed |  |  |  |  | ";
    QTest::newRow("component eventStop")
        << int(Events) << spec(3, 17, 0) << "eventStop" << "3/17/4 | eventStop | Stop | Event Stop |  |  |  |  | ";
    // No tooltip and no arguments, which leaves five empty fields in a row before the last
    // separators.
    QTest::newRow("eventError")
        << int(Events) << spec(0, -1, 0) << "eventError"
        << "0/-1/6 | eventError | Parse error occurred |  |  |  |  |  | ";
}

// Exact entries, every field.
void TestCatalogue::entries()
{
    QFETCH(int, catalogue);
    QFETCH(Spec, request);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // Goes through the single-entry lookup by name and not through the lists, so the lookup is
    // checked against the same texts that the lists are built from.
    const CScriptMethod m = catalogue == Actions ? CIntrospection::methodInfo(request, name)
                                                 : CIntrospection::eventInfo(request, name);
    QCOMPARE(describe(m), expected);
}

void TestCatalogue::lookups()
{
    // The first entry of a name wins: the any-block entry before the component widget's.
    const CScriptMethod addRow = CIntrospection::methodInfo(spec(3, CBlock::Component, 0), "actionAddRow");
    QCOMPARE(addRow.text(), QStringLiteral("Add db row"));
    QCOMPARE(addRow.argumentTypes().size(), 3);
    // The list keeps both entries named actionAddRow although the lookup returns just one of them.
    const QVector<CScriptMethod> component = CIntrospection::methodInfos(spec(3, CBlock::Component, 0));
    const int addRows = int(std::count_if(component.cbegin(), component.cend(), [](const CScriptMethod &m) {
        return m.name() == QLatin1String("actionAddRow");
    }));
    QCOMPARE(addRows, 2);
    const CScriptMethod loaded = CIntrospection::eventInfo(spec(3, CBlock::Web, 0), "eventLoaded");
    QCOMPARE(loaded.text(), QStringLiteral("Loaded"));
    // The request names the web widget's block, and still the any-block entry answers, because the
    // shared sections come ahead of the widget's. Asking with sub-object 4 leaves them out and
    // reaches the widget's own entry.
    QCOMPARE(specText(loaded.objectSpec()), QStringLiteral("3/-1/1"));
    QCOMPARE(CIntrospection::eventInfo(spec(3, CBlock::Diorama, 0), "eventItemClicked").text(),
             QStringLiteral("Click"));
    // The widget's namesake is there, later.
    QCOMPARE(CIntrospection::eventInfo(spec(3, CBlock::Web, 4), "eventLoaded").text(), QStringLiteral("Page loaded"));

    // Four ways to find nothing: an unknown action, an action that exists for a project but not
    // for a page, an unknown event, and an invalid object. Each returns a default record with an
    // invalid object and an empty name, so callers have to test one of these.
    for (const CScriptMethod &missing : {CIntrospection::methodInfo(spec(0, -1, 0), "actionNoSuchThing"),
                                         CIntrospection::methodInfo(spec(1, -1, 0), "actionShowObjectByNum"),
                                         CIntrospection::eventInfo(spec(0, -1, 0), "eventNoSuchThing"),
                                         CIntrospection::eventInfo(spec(7, -1, 7), "eventChanged")}) {
        QVERIFY(!missing.objectSpec().isValid());
        QVERIFY(missing.name().isEmpty());
    }
}

// Two builds give equal entries, and every name of the second shares the text of the first.
void TestCatalogue::buildsShareNames()
{
    // The casts make the braces a list of int, which is what build() takes.
    for (int catalogue : {int(Actions), int(Events)}) {
        const QVector<CScriptMethod> a = build(catalogue, anyObject);
        const QVector<CScriptMethod> b = build(catalogue, anyObject);
        QCOMPARE(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i) {
            QCOMPARE(describe(a.at(i)), describe(b.at(i)));
            // Compares addresses, not characters: equal pointers mean that the two strings share
            // one buffer. Both vectors are still alive, so a freed and reused address cannot make
            // this pass by chance.
            QCOMPARE(a.at(i).name().constData(), b.at(i).name().constData());
        }
    }
}

// Sections a test makes by hand, against the builder's rules.
void TestCatalogue::builderSections()
{
    // The builder gets the address of this vector and appends to it, so the vector is declared
    // first and outlives it.
    QVector<CScriptMethod> out;
    IntrospectionMethodInfoBuilder builder(&out);
    // A builder starts with invalid objects on both sides, and two invalid ones do not count as a
    // match. Without a request it accepts nothing.
    QVERIFY(!builder.isCompatible());
    QCOMPARE(specText(builder.currentSpec()), QStringLiteral("7/-1/7"));
    QCOMPARE(specText(builder.requestedSpec()), QStringLiteral("7/-1/7"));

    // A block of kind 5: a page-item section takes the block's type; a section of kind 0 does not fit.
    builder.setRequestedSpec(spec(3, 5, 0));
    // Type 6 is any page item. The request is for a block, so the section is opened as type 3,
    // which the stored entry shows below as 3/-1/1.
    builder.setType(6, -1);
    builder.setSubObject(1);
    QVERIFY(builder.addMethod("a", "A", QString(), {}, {}, {}));
    builder.setType(3, 0);
    QCOMPARE(specText(builder.currentSpec()), QStringLiteral("3/0/1")); // the sub-object stays
    builder.setSubObject(4);
    // Kind 0 does not fit the requested kind 5. addMethod() answers false and appends nothing, and
    // the size checked next stays at 1.
    QVERIFY(!builder.addMethod("b", "B", QString(), {}, {}, {}));
    QCOMPARE(out.size(), 1);
    QCOMPARE(specText(out.first().objectSpec()), QStringLiteral("3/-1/1"));

    // Any object with sub-object 2: a section with sub-object 4 does not fit, one with 2 does.
    builder.setRequestedSpec(spec(5, -1, 2));
    QVERIFY(!builder.isCompatible());
    builder.setType(3, -1);
    builder.setSubObject(4);
    QVERIFY(!builder.isCompatible());
    // Changing the sub-object alone is enough to make the section fit; the type does not have to
    // be set again.
    builder.setSubObject(2);
    QVERIFY(builder.isCompatible());

    // Only a block section stores a widget kind; other types keep the one before. A sub-object the type
    // refuses keeps the one before too.
    builder.setType(3, 7);
    // The 5 is not taken over because type 0 is not a block: the 7 of the line before stays, and
    // so does sub-object 2, which gives 0/7/2.
    builder.setType(0, 5);
    QCOMPARE(specText(builder.currentSpec()), QStringLiteral("0/7/2"));
    // Unlike the 5 given for type 0 above, a sub-type of -1 does take effect here: the 7 left over
    // from before becomes -1. Sub-object 4 is then refused for a page and 2 stays.
    builder.setType(1, -1);
    builder.setSubObject(4);
    QCOMPARE(specText(builder.currentSpecRef()), QStringLiteral("1/-1/2"));
}

// A refused entry changes nothing; the next accepted one keeps the flags set before it.
void TestCatalogue::refusedEntryKeepsFlags()
{
    QVector<CScriptMethod> out;
    IntrospectionMethodInfoBuilder builder(&out);
    builder.setRequestedSpec(spec(1, -1, 0));
    builder.setType(1, -1);
    builder.setSubObject(1);
    // Set once, before the first entry. addMethod() does not clear the flags, so they hold for the
    // entries that follow until they are set again.
    builder.setAnimated(true);
    builder.setTextArea(true);
    // The tooltip has character references for the two brackets; the expected text further down
    // shows them decoded to "Tip (x)".
    QVERIFY(builder.addMethod("first", "First", "Tip &#40;x&#41;", {"int"}, {"n"}, {{1, 2}}));
    builder.setType(0, -1);
    // A project section against a page request. The refusal must neither append an entry nor use
    // up the two flags.
    QVERIFY(!builder.addMethod("refused", "Refused", QString(), {}, {}, {}));
    QCOMPARE(out.size(), 1);
    builder.setType(1, -1);
    QVERIFY(builder.addMethod("second", "Second", QString(), {}, {}, {}));
    QCOMPARE(out.size(), 2);
    QCOMPARE(describe(out.at(0)), QStringLiteral("1/-1/1 | first | First | Tip (x) | int | n | (int 1, int 2) | "
                                                 "animated | text area"));
    // The second entry is still animated and a text area although neither flag was set again and a
    // refused entry lay in between.
    QCOMPARE(describe(out.at(1)), QStringLiteral("1/-1/1 | second | Second |  |  |  |  | animated | text area"));
}

// Titles and argument names (conditions too) are translated at each build; tooltips, names and types not.
void TestCatalogue::translation()
{
    const Spec web = spec(3, CBlock::Web, 4);
    // Fetched before the translator is there, as the plain text to compare with.
    const CScriptMethod before = CIntrospection::methodInfo(web, "actionRunJavaScript");
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const CScriptMethod action = CIntrospection::methodInfo(web, "actionRunJavaScript");
    const CScriptMethod event = CIntrospection::eventInfo(web, "eventProgress");
    // Both results were built while the translator was installed and hold their marked texts as
    // strings, so they can be checked after its removal. The last check of the test then shows
    // that a new lookup gives the source text again.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(before.text(), QStringLiteral("Run JavaScript"));
    QCOMPARE(before.argumentTexts(), QStringList({"script", "_cond1", "_ifop", "_cond2"}));
    QCOMPARE(action.text(), QStringLiteral("<Run JavaScript>"));
    // The three condition names are translated like the action's own argument name, although they
    // are the same for all actions.
    QCOMPARE(action.argumentTexts(), QStringList({"<script>", "<_cond1>", "<_ifop>", "<_cond2>"}));
    QCOMPARE(action.name(), before.name());
    QCOMPARE(action.tooltip(), before.tooltip());
    QCOMPARE(action.argumentTypes(), before.argumentTypes());
    QCOMPARE(event.text(), QStringLiteral("<Load progress changed>"));
    QCOMPARE(event.tooltip(), QStringLiteral("Event when page loading progress is changed"));
    QCOMPARE(CIntrospection::eventInfo(web, "eventProgress").text(), QStringLiteral("Load progress changed"));
}

void TestCatalogue::entryRecords()
{
    const CScriptMethod method = CIntrospection::methodInfo(spec(3, CBlock::Web, 0), "actionLoadHtml");
    // The record is filled from a script method. Name, title and text-area flag are carried over,
    // while group, icon, description and path have no counterpart in a method and stay empty.
    const CIntrospectionMethod entry(method);
    QCOMPARE(entry.name, QStringLiteral("actionLoadHtml"));
    QCOMPARE(entry.title, QStringLiteral("Load html document"));
    QVERIFY(entry.textArea);
    QVERIFY(entry.group.isEmpty() && entry.groupIcon.isEmpty() && entry.description.isEmpty());
    QVERIFY(entry.path().isEmpty());
    // Called through the base type, toString() must still give the method's text, so the call has
    // to reach the override.
    const CIntrospectionEntry &base = entry;
    QCOMPARE(base.toString(), method.toString());
    // The way back: the method taken out of the record equals the one put in, field by field.
    QCOMPARE(describe(entry.method()), describe(method));
    QVERIFY(CIntrospectionEntry().toString().isEmpty());
}

void TestCatalogue::tool_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("lines"); // -1: the command fails with one line
    QTest::addColumn<QString>("firstLine");

    const int actionKinds = gatheredEntries(QStringLiteral("actions"), true);
    const int eventKinds = gatheredEntries(QStringLiteral("events"), true);
    // Kinds run from 0 to one less than this count, so the count itself is the first number the
    // tool has to reject. It moves along when a kind is added.
    const QString pastTheKinds = QString::number(CBlock::DelegateTypeCount);
    // The tool's form differs from describe(): titles and tooltips are quoted, a range reads
    // 1..999, a dash marks an entry that is not animated, and the three condition arguments are
    // not printed.
    QTest::newRow("actions project") << QStringList{"actions", "project"} << 49
                                     << "0/-1/1 | actionShowObjectByNum | \"Go to page by number\" | \"Open page by "
                                        "number\" | int \"Page number\" 1..999 | -";
    // An object can be given as type,sub-type,sub-object. An empty tooltip is printed as an empty
    // pair of quotes, and an action without own arguments says none.
    QTest::newRow("actions 3,2,4") << QStringList{"actions", "3,2,4"} << 3
                                   << "3/2/4 | actionPlay | \"Play\" | \"\" | none | -";
    QTest::newRow("actions group") << QStringList{"actions", "group"} << 50
                                   << "2/-1/1 | actionSetPosition | \"Set position\" | \"Set item x and y position, "
                                      "0 is top-left side of parent, 1 is bottom-right side of parent\" | double \"X\" "
                                      "-1..2; double \"Y\" -1..2 | animated";
    // A kind can be given by name or by number; this row and the next are one request. The 71
    // lines are the 56 shared actions and 15 of the widget.
    QTest::newRow("actions component") << QStringList{"actions", "component"} << 71 << QString();
    QTest::newRow("actions 17") << QStringList{"actions", "17"} << 71 << QString();
    QTest::newRow("actions pageitem") << QStringList{"actions", "pageitem"} << 69 + actionKinds << QString();
    // An invalid object in well-formed numbers is not an error: the tool succeeds and prints
    // nothing. The rows with -1 below are the ones it refuses.
    QTest::newRow("actions 7,-1,7") << QStringList{"actions", "7,-1,7"} << 0 << QString();
    // Entries made for any object keep type 5 even when a page is asked for; page-item entries, in
    // contrast, take the requested type.
    QTest::newRow("events page") << QStringList{"events", "page"} << 15
                                 << "5/-1/1 | eventChanged | \"Changed\" | \"Event when any item property is changed\"";
    QTest::newRow("events table") << QStringList{"events", "table"} << 32 << QString();
    QTest::newRow("events any") << QStringList{"events", "any"} << gatheredEntries(QStringLiteral("events")) << QString();
    QTest::newRow("events block") << QStringList{"events", "block"} << 27 + eventKinds << QString();
    QTest::newRow("actions tree") << QStringList{"actions", "tree"} << -1 << QString();
    QTest::newRow("props") << QStringList{"props"} << -1 << QString();
    // The 159 rows are the 9 of the text widget and the 150 that every block has. The widget's
    // rows come first, so its own text property is on the first line.
    QTest::newRow("properties article") << QStringList{"properties", "article"} << 159
                                     << "3/0/4 | text | \"text\" | QString | - | yes | \"Holds text\" | Property/Text | "
                                        ":/resources/designer/blockstree12/article.svg | text area";
    QTest::newRow("properties table") << QStringList{"properties", "13"} << 262 << QString();
    QTest::newRow("properties too many") << QStringList{"properties", "page", "group"} << -1 << QString();
    // Properties refuse a number past the last kind just as actions do further down.
    QTest::newRow("properties past the kinds") << QStringList{"properties", pastTheKinds} << -1 << QString();
    QTest::newRow("no catalogue") << QStringList{} << -1 << QString();
    QTest::newRow("too many") << QStringList{"actions", "page", "group"} << -1 << QString();
    QTest::newRow("past the kinds") << QStringList{"actions", pastTheKinds} << -1 << QString();
    // Type 4 is refused as an object although it lies between types that are accepted.
    QTest::newRow("type 4") << QStringList{"events", "4,-1"} << -1 << QString();
    QTest::newRow("four numbers") << QStringList{"events", "3,1,4,0"} << -1 << QString();
}

void TestCatalogue::tool()
{
    QFETCH(QStringList, args);
    QFETCH(int, lines);
    QFETCH(QString, firstLine);
    const KestrovaTest::ToolResult run = KestrovaTest::runTool(QStringList{"catalogue"} + args);
    // The contract for a refused command: a non-zero exit code, nothing on standard output and
    // exactly one line on standard error, so that a script can tell the two streams apart.
    if (lines < 0) {
        QVERIFY(run.exitCode != 0);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        return;
    }
    QCOMPARE(run.exitCode, 0);
    // Counts newlines and not pieces, so the last line has to end in one too, and empty output
    // counts as 0.
    QCOMPARE(run.out.count(QLatin1Char('\n')), lines);
    // An empty expected line means that the row is about the number of lines alone.
    if (!firstLine.isEmpty())
        QCOMPARE(run.out.section(QLatin1Char('\n'), 0, 0), firstLine);
}

void TestCatalogue::toolPrintsTheTables_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("actions") << "actions";
    QTest::newRow("events") << "events";
}

// Without a kind the tool prints the whole table, which reads like the table file it was generated from:
// each row led by its section's number and object kind, the tooltip in its stored form.
void TestCatalogue::toolPrintsTheTables()
{
    QFETCH(QString, catalogue);
    QFile file(gatheredTable(catalogue));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList expected;
    // Set at a section line and used for the entries after it, so it has to outlive one turn of
    // the loop.
    QString prefix;
    const QStringList tableLines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : tableLines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1String("catalogue ")))
            continue;
        // Not const, since the tooltip field is replaced below by its stored form.
        QStringList fields = splitRow(line);
        if (line.startsWith(QLatin1String("section "))) {
            // A line that opens section 9 for type 3, sub-type 3 and sub-object 4 gives the prefix
            // "9 | 3/3/4 | ".
            prefix = fields.at(0).mid(8) + " | " + fields.mid(1, 3).join(QLatin1Char('/')) + " | ";
            continue;
        }
        // The third field is the tooltip in both tables. The tool prints the text after decoding,
        // so the row as written in the table would differ wherever a character reference was used.
        fields[2] = storedTooltip(fields.at(2));
        expected.append(prefix + fields.join(QStringLiteral(" | ")));
    }
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({"catalogue", catalogue});
    QCOMPARE(run.exitCode, 0);
    // The output ends in a newline, which would otherwise leave an empty piece at the end and one
    // row too many.
    const QStringList printed = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Has to come before the loop, which reads both lists at the same index.
    QCOMPARE(printed.size(), expected.size());
    for (int i = 0; i < printed.size(); ++i)
        QCOMPARE(printed.at(i), expected.at(i));
}

// The property table as data: the gathered table's sections and their sizes, the counts of its columns, and
// the text-area rows.
void TestCatalogue::propertyTable()
{
    const QVector<GatheredSection> gathered = gatheredSections(QStringLiteral("properties"));
    QVERIFY(!gathered.isEmpty());
    const CPropertyCatalogue &table = CPropertyCatalogue::properties();
    const int identity = propertySectionIndex(CEnums::AnyObject, -1, CEnums::BaseSubObject);
    // Stops here if the section is gone. With an index of -1 the check on requests below would
    // expect 0 from every section and hide the real cause.
    QVERIFY(identity >= 0);
    QCOMPARE(table.sectionCount(), gathered.size());
    int first = 0;
    int expectedOffered = 0;
    int expectedWithoutDescription = 0;
    int expectedRanged = 0;
    QMap<QString, int> expectedTypes;
    QSet<QString> expectedGroups;
    for (int s = 0; s < table.sectionCount(); ++s) {
        const CPropertySection &section = table.section(s);
        QCOMPARE(section.number, s + 1);
        QCOMPARE(section.number, gathered.at(s).number);
        QCOMPARE(QVector<int>({section.type, section.subType, section.subObject}),
                 QVector<int>({gathered.at(s).type, gathered.at(s).subType, gathered.at(s).subObject}));
        QCOMPARE(section.rowCount, gathered.at(s).entries.size());
        QCOMPARE(section.firstRow, first);
        // A bit mask of object types: page is 1 and block is 3, so the identity section holds 2 +
        // 8 = 10. The other sections hold 0, which stands for no restriction of this sort.
        QCOMPARE(section.requests, s == identity ? (1 << CEnums::Page | 1 << CEnums::Block) : 0);
        first += section.rowCount;
        // The columns as the table's rows write them: name | "title" | type | range | yes/no | description.
        for (int r = 0; r < gathered.at(s).entries.size(); ++r) {
            const QStringList &fields = gathered.at(s).entries.at(r);
            // The counts are taken from the text of the rows and compared below with the same
            // counts from the records, so an error in reading a column of the table shows up as a
            // difference.
            expectedOffered += fields.at(4) == QLatin1String("yes");
            expectedWithoutDescription += fields.at(5) == QLatin1String("-");
            expectedRanged += fields.at(3) != QLatin1String("-");
            ++expectedTypes[fields.at(2)];
            // The group is not in the row itself; it is the one from the last group line, which
            // gatheredSections() noted for each entry.
            expectedGroups.insert(gathered.at(s).groups.at(r));
        }
    }
    QCOMPARE(table.rowCount(), gatheredEntries(QStringLiteral("properties")));
    QCOMPARE(first, table.rowCount());

    int offered = 0;
    int withoutDescription = 0;
    int ranged = 0;
    QMap<QString, int> types;
    QSet<QString> groups;
    QStringList textArea;
    for (int i = 0; i < table.rowCount(); ++i) {
        // record() gives the row with its group, icon and text-area state filled in, unlike the
        // bare row read in propertyBlockKinds().
        const CIntrospectionProperty p = table.record(i);
        offered += p.scriptable;
        withoutDescription += p.description.isEmpty();
        // Bounds are present in pairs or not at all, which allows the next line to count the rows
        // with a range by looking at the minimum alone.
        QCOMPARE(p.minimum.isValid(), p.maximum.isValid());
        ranged += p.minimum.isValid();
        ++types[p.typeName];
        groups.insert(p.group);
        // The slash is part of the second test so that a name that merely starts with the same
        // letters, such as "Properties", does not pass.
        QVERIFY2(p.group == "Property" || p.group.startsWith("Property/"), qPrintable(p.group));
        QVERIFY2(p.groupIcon.startsWith(icons + "blockstree12/")
                     || p.groupIcon.startsWith(icons + "inspector12/"),
                 qPrintable(p.groupIcon));
        if (p.textArea)
            textArea.append(QString::number(table.section(table.sectionOfRow(i)).number) + ' ' + p.name);
    }
    QCOMPARE(offered, expectedOffered);
    QCOMPARE(withoutDescription, expectedWithoutDescription);
    QCOMPARE(ranged, expectedRanged);
    QCOMPARE(groups, expectedGroups);
    QCOMPARE(types, expectedTypes);
    // The number before each name is that of the section, found from the row's index. Sections
    // added in front of these, or a changed text-area state in the table, change this list.
    QCOMPARE(textArea, QStringList({"1 text", "5 playerVars", "15 model", "15 modelData"}));
}

void TestCatalogue::propertyRequests_data()
{
    QTest::addColumn<Spec>("requested");
    QTest::addColumn<int>("count");
    // A block's, a page item's and any object's requests get every kind's widget section beside their own.
    const int kindRows = gatheredEntries(QStringLiteral("properties"), true);
    QTest::newRow("project") << spec(0, -1, 0) << 268;
    QTest::newRow("page") << spec(1, -1, 0) << 90;
    QTest::newRow("group") << spec(2, -1, 0) << 152;
    // A block's count is its kind's rows plus 150: 159 for 9 rows, 154 for 4 and 262 for 112. The
    // text widget asked for alone, further down, gives the same 9.
    QTest::newRow("text block") << spec(3, CBlock::Article, 0) << 159;
    QTest::newRow("pdf block") << spec(3, CBlock::Pdf, 0) << 154;
    QTest::newRow("table block") << spec(3, CBlock::Table, 0) << 262;
    // Without a kind the block request fits all widget sections, so their rows are added to the
    // 150.
    QTest::newRow("block") << spec(3, -1, 0) << 150 + kindRows;
    QTest::newRow("page item") << spec(6, -1, 0) << 173 + kindRows;
    QTest::newRow("any") << anyObject << 372 + kindRows;
    // A default spec is the invalid one and matches nothing.
    QTest::newRow("default") << Spec() << 0;
    QTest::newRow("text widget") << spec(3, CBlock::Article, 4) << 9;
    // Three of these 7 rows are the identity section, which propertyReplayMatchesTable() expects
    // at the head of this very request.
    QTest::newRow("page base") << spec(1, -1, 1) << 7;
    QTest::newRow("project style") << spec(0, -1, 5) << 39;
    QTest::newRow("project parse") << spec(0, -1, 6) << 6;
    QTest::newRow("any style") << spec(5, -1, 2) << 74;
}

void TestCatalogue::propertyRequests()
{
    QFETCH(Spec, requested);
    QFETCH(int, count);
    const QVector<CIntrospectionProperty> properties = CIntrospection::propertyInfos(requested);
    QCOMPARE(properties.size(), count);
    for (const CIntrospectionProperty &p : properties)
        QVERIFY2(p.spec.isCompatible(requested), qPrintable(describe(p)));
}

// A block of any widget kind: its kind's section, then the 150 entries every block has.
void TestCatalogue::propertyBlockKinds()
{
    const CPropertyCatalogue &table = CPropertyCatalogue::properties();
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind) {
        const int index = propertySectionIndex(CEnums::Block, kind, CEnums::DelegateSubObject);
        // Each kind needs a section of its own here, unlike in the actions and events tables,
        // where a kind may go without.
        QVERIFY2(index >= 0, qPrintable(QString::number(kind)));
        const CPropertySection &section = table.section(index);
        QCOMPARE(section.subType, kind);
        const QVector<CIntrospectionProperty> properties = CIntrospection::propertyInfos(spec(3, kind, 0));
        QCOMPARE(properties.size(), section.rowCount + 150);
        // In the properties the kind's section leads and the shared rows follow, the reverse of
        // the actions, where the shared section comes first.
        QCOMPARE(properties.first().name, table.row(section.firstRow).name());
        // The first row after the kind's section belongs to the any-object style, which proves
        // that the shared rows start exactly there.
        QCOMPARE(specText(properties.at(section.rowCount).spec), QStringLiteral("5/-1/2"));
    }
}

// Replaying the table's lines gives every row the state that the table puts in force at it: what an
// any-object request builds is the table without the identity section, and a page request gets that section
// as the table gives it.
void TestCatalogue::propertyReplayMatchesTable()
{
    const CPropertyCatalogue &table = CPropertyCatalogue::properties();
    const CPropertySection &identity =
        table.section(propertySectionIndex(CEnums::AnyObject, -1, CEnums::BaseSubObject));
    // The rows are sorted into two lists in table order. The order matters, since both are
    // compared as lists further down.
    QStringList expected;
    QStringList identityRows;
    for (int i = 0; i < table.rowCount(); ++i) {
        // The section covers firstRow up to but not including firstRow + rowCount.
        const bool inIdentity = i >= identity.firstRow && i < identity.firstRow + identity.rowCount;
        (inIdentity ? identityRows : expected).append(describe(table.record(i)));
    }
    QStringList built;
    for (const CIntrospectionProperty &p : CIntrospection::propertyInfos(anyObject))
        built.append(describe(p));
    QCOMPARE(built, expected);
    QStringList page;
    for (const CIntrospectionProperty &p : CIntrospection::propertyInfos(spec(1, -1, 1)))
        page.append(describe(p));
    // The identity section is expected at the head of a page's base properties. The 3 is its
    // number of rows and has to follow if one is added.
    QCOMPARE(page.mid(0, 3), identityRows);
}

void TestCatalogue::propertyEntries_data()
{
    QTest::addColumn<Spec>("requested");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const QString block = icons + "blockstree12/";
    const QString inspector = icons + "inspector12/";
    QTest::newRow("text") << spec(3, CBlock::Article, 0) << "text"
                          << "3/0/4 | text | text | QString | invalid to invalid | offered | Holds text | "
                             "Property/Text | " + block + "article.svg | text area";
    QTest::newRow("imagesList") << spec(3, CBlock::Pdf, 0) << "imagesList"
                                << "3/9/4 | imagesList | Images list | QString | invalid to invalid | offered |  | "
                                   "Property/Camera | " + block + "camera.svg | ";
    // The two bounds have different types, one double and one int, and both are kept as written. A
    // conversion to the property's type would show up here.
    QTest::newRow("minScale") << spec(3, CBlock::Diorama, 0) << "minScale"
                              << "3/10/4 | minScale | min scale | double | double 0.0001 to int 10 | offered | "
                                 "Minimum scale value | Property/Diorama | " + block + "diorama.svg | ";
    // Not offered to scripts, yet the lookup finds it, with its range and description.
    QTest::newRow("width") << spec(0, -1, 0) << "width"
                           << "0/-1/1 | width | width | int | int 0 to int 20000 | not offered | Screen width | "
                              "Property/Project/Settings | " + inspector + "settings.svg | ";
    // Asked for by a page, but the record keeps type 5, because the identity section is declared
    // for any object and its entries are not re-labelled.
    QTest::newRow("title") << spec(1, -1, 0) << "title"
                           << "5/-1/1 | title | title | QString | invalid to invalid | offered | "
                              "Item title | Property | " + inspector + "format-color-fill.svg | ";
    QTest::newRow("lastError") << spec(0, -1, 0) << "lastError"
                               << "0/-1/6 | lastError | Last parse errror | QString | invalid to invalid | offered | "
                                  "Contains Last Parse error | Property/Project/Parse | " + inspector
                                      + "speedometer.svg | ";
    // An entry shared by all blocks: the request names the gallery, the record says -1. Its group
    // and icon come from the state lines in force in the table.
    QTest::newRow("delegateType") << spec(3, CBlock::Gallery, 0) << "delegateType"
                                  << "3/-1/1 | delegateType | Delegate type | DelegateEnum | invalid to invalid | "
                                     "not offered |  | Property/Geometry/Scroll | " + inspector
                                         + "cursor-default-outline.svg | ";
    QTest::newRow("recordUrl") << spec(3, CBlock::Record, 4) << "recordUrl"
                               << "3/16/4 | recordUrl | record url | QString | invalid to invalid | offered | Gets "
                                  "saved file name with path and prefix, e.g. file:///home/user/Music/29.03.2019-"
                                  "13.20.17.wav | Property/Record | " + block + "record.svg | ";
    QTest::newRow("appUrl") << spec(0, -1, 6) << "appUrl"
                            << "0/-1/6 | appUrl | Application url | QString | invalid to invalid | not offered | "
                               "Parse server url. Example: https://parse.example.com/parse | Property/Project/Parse | "
                               + inspector + "speedometer.svg | ";
}

// Every field of chosen entries, bound types and carried-over groups and icons included.
void TestCatalogue::propertyEntries()
{
    QFETCH(Spec, requested);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // The lookup returns the first record of that name; the rows chosen above rest on this for
    // names that occur more than once.
    QCOMPARE(describe(CIntrospection::propertyInfo(requested, name)), expected);
}

void TestCatalogue::propertyLookups()
{
    // The project style starts with the body font's group and icon.
    const QVector<CIntrospectionProperty> style = CIntrospection::propertyInfos(spec(0, -1, 5));
    QCOMPARE(names(style.mid(0, 3)), QStringList({"splashScreen", "splashIcon", "blockResizeAnimation"}));
    // The first two style entries have no group line of their own and keep the font group and icon
    // left in force by the section before. The third has an icon of its own again.
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(style.at(i).group, QStringLiteral("Property/Font"));
        QCOMPARE(style.at(i).groupIcon, icons + "inspector12/format-text.svg");
    }
    QCOMPARE(style.at(2).groupIcon, icons + "inspector12/speedometer.svg");

    // The text widget's section alone: the text-area flag on its first entry only.
    const QVector<CIntrospectionProperty> text = CIntrospection::propertyInfos(spec(3, CBlock::Article, 4));
    QCOMPARE(text.size(), 9);
    // The flag has to be switched off after the first entry, since it would otherwise carry on
    // through the whole section and beyond.
    for (int i = 0; i < text.size(); ++i)
        QCOMPARE(text.at(i).textArea, i == 0);

    // The identity entries exist only for page and block requests.
    const struct {
        Spec requested;
        // Tells whether the three identity names are to be found for that request.
        bool found;
    } identity[] = {{spec(1, -1, 0), true}, {spec(3, CBlock::Web, 0), true}, {spec(3, -1, 0), true},
                    {anyObject, false}, {spec(2, -1, 0), false}, {spec(0, -1, 0), false}};
    for (const auto &row : identity) {
        // An empty name in the returned record is how a failed lookup is recognised.
        for (const char *name : {"id", "title", "userQml"})
            QCOMPARE(CIntrospection::propertyInfo(row.requested, name).name.isEmpty(), !row.found);
    }

    // Any-object lookups take the first entry of the catalogue.
    const CIntrospectionProperty width = CIntrospection::propertyInfo(anyObject, "width");
    // Several objects have a width; for any object the project's comes first in the table.
    QCOMPARE(specText(width.spec), QStringLiteral("0/-1/1"));
    QCOMPARE(width.description, QStringLiteral("Screen width"));
    const CIntrospectionProperty firstText = CIntrospection::propertyInfo(anyObject, "text");
    QCOMPARE(specText(firstText.spec), QStringLiteral("3/0/4"));
    QVERIFY(firstText.textArea);
    QCOMPARE(specText(CIntrospection::propertyInfo(anyObject, "fillMode").spec), QStringLiteral("3/1/4"));
    QCOMPARE(specText(CIntrospection::propertyInfo(anyObject, "scale").spec), QStringLiteral("0/-1/1"));

    // Names that occur twice in one catalogue: the lookup finds the first, the list holds both.
    const Spec gallery = spec(3, CBlock::Gallery, 0);
    // Both entries fit the request, and the title shows which of them won.
    QCOMPARE(CIntrospection::propertyInfo(gallery, "verticalAlignment").title, QStringLiteral("labels position"));
    QCOMPARE(names(CIntrospection::propertyInfos(gallery)).count("verticalAlignment"), 2);
    QCOMPARE(names(CIntrospection::propertyInfos(spec(2, -1, 0))).count("clip"), 2);

    // A page-item entry carries the requested type; for any object it keeps the page-item type.
    QCOMPARE(specText(CIntrospection::propertyInfo(spec(3, -1, 0), "x").spec), QStringLiteral("3/-1/1"));
    QCOMPARE(specText(CIntrospection::propertyInfo(spec(2, -1, 0), "x").spec), QStringLiteral("2/-1/1"));
    QCOMPARE(specText(CIntrospection::propertyInfo(anyObject, "x").spec), QStringLiteral("6/-1/1"));

    // Entries that are not offered are found by name; unknown names give the default record.
    QVERIFY(!CIntrospection::propertyInfo(spec(3, CBlock::Web, 0), "webArchive").scriptable);
    QCOMPARE(CIntrospection::propertyInfo(spec(3, CBlock::Web, 0), "webArchive").title,
             QStringLiteral("web archive"));
    QCOMPARE(describe(CIntrospection::propertyInfo(spec(1, -1, 0), "webArchive")),
             describe(CIntrospectionProperty()));
    // Spells out the default record that failed lookups return: an invalid object, no bounds, not
    // offered. The comparison above would pass for whatever the default happened to be; this one
    // fixes it.
    QCOMPARE(describe(CIntrospectionProperty()),
             QStringLiteral("7/-1/7 |  |  |  | invalid to invalid | not offered |  |  |  | "));
}

// The title-only look-ups answer as the whole record does: the first of two entries of one name, the
// style's colour rows the commands ask about, unknown and empty names.
void TestCatalogue::propertyTitles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("subObject");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("first of two") << 3 << int(CBlock::Gallery) << 0 << "verticalAlignment" << true;
    QTest::newRow("not offered") << 3 << int(CBlock::Web) << 0 << "webArchive" << true;
    // The name exists for the web block and not for a page, so the look-ups must respect the
    // object and not search the whole table.
    QTest::newRow("other kind") << 1 << -1 << 0 << "webArchive" << false;
    QTest::newRow("style colour") << int(CEnums::AnyObject) << -1 << int(CEnums::StyleSubObject)
                                  << "pageItemBorderColor" << true;
    QTest::newRow("font size") << int(CEnums::AnyObject) << -1 << int(CEnums::StyleFontSubObject) << "size"
                               << true;
    QTest::newRow("unknown") << int(CEnums::AnyObject) << -1 << int(CEnums::StyleSubObject) << "noSuchRow"
                             << false;
    // Default records have an empty name, so an empty query must not be taken for a match with one
    // of them.
    QTest::newRow("empty name") << 3 << int(CBlock::Article) << 0 << "" << false;
}

void TestCatalogue::propertyTitles()
{
    QFETCH(int, type);
    QFETCH(int, subType);
    QFETCH(int, subObject);
    QFETCH(QString, name);
    QFETCH(bool, found);
    const Spec requested = spec(type, subType, subObject);
    // The full record serves as the reference: hasProperty() and propertyTitle() have to agree
    // with it on the same request.
    const CIntrospectionProperty record = CIntrospection::propertyInfo(requested, name);
    QCOMPARE(!record.name.isEmpty(), found);
    QCOMPARE(CIntrospection::hasProperty(requested, name), found);
    QCOMPARE(CIntrospection::propertyTitle(requested, name), record.title);
    // A found property has a non-empty title in all these rows and an unknown one gives an empty
    // string, so emptiness tells the two apart.
    QCOMPARE(CIntrospection::propertyTitle(requested, name).isEmpty(), !found);
}

// Group, icon and text-area flag are template state: set in a refused section, kept across switches.
void TestCatalogue::propertyBuilderState()
{
    QVector<CIntrospectionProperty> out;
    IntrospectionPropertyInfoBuilder builder(&out);
    builder.setRequestedSpec(spec(1, -1, 0));
    // A project section against a page request, so the section is refused. The group, icon and
    // flag set next are to be remembered all the same.
    builder.setType(0, -1);
    builder.setSubObject(1);
    builder.setGroup("G");
    builder.setGroupIcon("I");
    builder.setTextArea(true);
    QVERIFY(!builder.isCompatible());
    // Refused although all its values are complete; what decides is the section's object alone.
    QVERIFY(!builder.addProperty("refused", "Refused", "int", "no", true, {1, 2}));
    QVERIFY(out.isEmpty());
    builder.setType(1, -1);
    // The group, icon and flag are not set again for this section. The entry receives those given
    // while the refused section was open.
    QVERIFY(builder.addProperty("first", "First", "double", "Described", true, {QVariant(0.5), QVariant(1)}));
    builder.setSubObject(2);
    // No description and an empty pair of bounds: they come out as an empty field and as "invalid
    // to invalid". The sub-object has changed, the group, icon and flag have not.
    QVERIFY(builder.addProperty("second", "Second", "bool", QString(), false, {}));
    QCOMPARE(out.size(), 2);
    QCOMPARE(describe(out.at(0)), QStringLiteral("1/-1/1 | first | First | double | double 0.5 to int 1 | offered | "
                                                 "Described | G | I | text area"));
    QCOMPARE(describe(out.at(1)), QStringLiteral("1/-1/2 | second | Second | bool | invalid to invalid | "
                                                 "not offered |  | G | I | text area"));
}

void TestCatalogue::propertyRecords()
{
    // The position in this list is the sub-object's number. Sub-object 2 puts .style. before the
    // name, 3 .style.bodyFont., and 6 gives the bare name without a dot. For 0 and 7 there is no
    // path at all.
    const QStringList paths{"", ".color", ".style.color", ".style.bodyFont.color", ".delegate.color",
                            ".magazineStyle.color", "color", ""};
    for (int subObject = 0; subObject < paths.size(); ++subObject) {
        CIntrospectionProperty p;
        p.name = QStringLiteral("color");
        p.spec = spec(5, -1, subObject);
        QCOMPARE(p.path(), paths.at(subObject));
    }
    const CIntrospectionProperty border = CIntrospection::propertyInfo(anyObject, "pageItemBorderColor");
    // The key holds the sub-object as four digits, so 2 becomes 0002, followed by "Const", a bar
    // and the property's name. propertyKeyPrefix() gives the part before "Const".
    QCOMPARE(border.toString(), QStringLiteral("setProperty0002Const|pageItemBorderColor"));
    // Through the base type the property's own path() must still answer, so the call has to be
    // virtual.
    const CIntrospectionEntry &entry = border;
    QCOMPARE(entry.path(), QStringLiteral(".style.pageItemBorderColor"));
    QCOMPARE(CIntrospection::propertyKeyPrefix(6), QStringLiteral("setProperty0006"));
    QCOMPARE(CIntrospection::setPropertyName(), QStringLiteral("setProperty"));

    const Spec gallery = spec(3, CBlock::Gallery, 0);
    const QStringList alignments{"Top", "Bottom", "Left", "Right"};
    // The value names follow from the property's type name, Qt::Alignment here. A property of
    // another type, like fillMode in the next line, gives an empty list.
    QCOMPARE(CIntrospection::propertyInfo(gallery, "verticalAlignment").valueNames(), alignments);
    QVERIFY(CIntrospection::propertyInfo(gallery, "fillMode").valueNames().isEmpty());
    QCOMPARE(CIntrospection::alignmentNames(), alignments);
    QCOMPARE(CIntrospection::enumValueNames("Qt::Alignment"), alignments);
    // The type name has to match exactly; the similar name of the flag enum gives nothing.
    QVERIFY(CIntrospection::enumValueNames("Qt::AlignmentFlag").isEmpty());
}

void TestCatalogue::objectSpecs()
{
    CMagazine project;
    CPage page(nullptr);
    CBlockGroup group(nullptr);
    // The kind given here comes back as the sub-type, 1 in "3/1/0". The other three objects have
    // no kind and report -1.
    CBlock block(CBlock::Gallery, nullptr);
    QCOMPARE(specText(CIntrospection::objectSpec(&project)), QStringLiteral("0/-1/0"));
    QCOMPARE(specText(CIntrospection::objectSpec(&page)), QStringLiteral("1/-1/0"));
    QCOMPARE(specText(CIntrospection::objectSpec(&group)), QStringLiteral("2/-1/0"));
    QCOMPARE(specText(CIntrospection::objectSpec(&block)), QStringLiteral("3/1/0"));
    // A null object is allowed and gives the invalid spec, which matches nothing; the empty list
    // at the end of the test follows the same rule.
    QCOMPARE(specText(CIntrospection::objectSpec(nullptr)), QStringLiteral("7/-1/7"));
    // The gallery's 22 rows and the 150 shared by all blocks. The project's 268 in the next line
    // equal the count that propertyRequests_data() expects.
    QCOMPARE(CIntrospection::baseProperties(&block).size(), 172);
    QCOMPARE(CIntrospection::baseProperties(&project).size(), 268);
    QVERIFY(CIntrospection::baseProperties(nullptr).isEmpty());
}

// Titles, descriptions and group paths are translated at each build; names, types, icons and empty
// descriptions not.
void TestCatalogue::propertyTranslation()
{
    const Spec gallery = spec(3, CBlock::Gallery, 0);
    // Lists built before a translator comes are built again in its language, and again when it goes.
    QCOMPARE(CIntrospection::propertyInfo(gallery, "verticalAlignment").title, QStringLiteral("labels position"));
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const CIntrospectionProperty marked = CIntrospection::propertyInfo(gallery, "verticalAlignment");
    const CIntrospectionProperty bare = CIntrospection::propertyInfo(gallery, "delegateType");
    // Fetched while the translator is installed, like the two records above; lists built earlier
    // in the plain language must not be handed out again.
    const QStringList alignments = CIntrospection::alignmentNames();
    QCoreApplication::removeTranslator(&translator);

    // The group path is translated as one text, so the brackets enclose the whole path and not its
    // parts. The icon path stays as it is.
    QCOMPARE(describe(marked), QStringLiteral("3/1/4 | verticalAlignment | <labels position> | Qt::Alignment | "
                                              "invalid to invalid | offered | <Label vertical alignment> | "
                                              "<Property/Gallery/Labels> | ")
                 + icons + "blockstree12/gallery.svg | ");
    // An empty description must stay empty. Had it been passed to the translator it would read
    // "<>".
    QCOMPARE(bare.description, QString());
    QCOMPARE(bare.group, QStringLiteral("<Property/Geometry/Scroll>"));
    QCOMPARE(bare.typeName, QStringLiteral("DelegateEnum"));
    QCOMPARE(alignments, QStringList({"<Top>", "<Bottom>", "<Left>", "<Right>"}));
    // A second change of language, back to the source texts: the marked lists must not outlive the
    // translator.
    QCOMPARE(CIntrospection::propertyInfo(gallery, "verticalAlignment").title, QStringLiteral("labels position"));
}

// Without a kind the tool prints every row of the table, the identity section included, each led by its
// section's number and object kind and carrying the group, icon and text-area state the table's lines put in
// force.
void TestCatalogue::toolPrintsThePropertyTable()
{
    QFile file(gatheredTable(QStringLiteral("properties")));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList expected;
    // This and the next three variables are the state at the current line. They carry over from
    // one section to the next, as the table's own rules have it.
    QString prefix;
    QString group;
    QString icon;
    QString textArea;
    // Drops the first and the last character, so it has to be given a quoted text.
    const auto unquoted = [](const QString &text) { return text.mid(1, text.size() - 2); };
    const QStringList tableLines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : tableLines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1String("catalogue ")))
            continue;
        const QStringList fields = splitRow(line);
        const bool state = fields.size() == 1; // a state line; an entry (named icon, say) has six fields
        // The order of the tests matters: section and state lines are taken out first, and what is
        // left is an entry, to which the state in force is added as the last three columns.
        if (line.startsWith(QLatin1String("section ")))
            prefix = fields.at(0).mid(8) + " | " + fields.mid(1, 3).join(QLatin1Char('/')) + " | ";
        else if (state && line.startsWith(QLatin1String("group ")))
            group = unquoted(line.mid(6));
        else if (state && line.startsWith(QLatin1String("icon ")))
            icon = unquoted(line.mid(5));
        else if (state && line.startsWith(QLatin1String("textarea ")))
            textArea = line.endsWith(QLatin1String("on")) ? QStringLiteral("text area") : QStringLiteral("-");
        else
            expected.append(prefix + (fields + QStringList{group, icon, textArea}).join(QStringLiteral(" | ")));
    }
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({"catalogue", "properties"});
    QCOMPARE(run.exitCode, 0);
    const QStringList printed = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Compared with the table itself as well as with the file, so that a row lost in both the
    // expected list and the output would still be noticed.
    QCOMPARE(printed.size(), CPropertyCatalogue::properties().rowCount());
    QCOMPARE(printed.size(), expected.size());
    for (int i = 0; i < printed.size(); ++i)
        QCOMPARE(printed.at(i), expected.at(i));
    // The first and the last line have to come from the first and the last section, identity
    // section and all kinds lying between them or being one of them.
    QVERIFY(printed.first().startsWith(QLatin1String("1 | ")));
    const int lastSection = CPropertyCatalogue::properties().sectionCount();
    QVERIFY(printed.last().startsWith(QString::number(lastSection) + QLatin1String(" | ")));
}

void TestCatalogue::toolProperties()
{
    // The tool's form of the record that propertyEntries_data() lists for width: the title and
    // description quoted, the bounds without their types, "no" for not offered and a dash for no
    // text area.
    const QString width = "0/-1/1 | width | \"width\" | int | 0 to 20000 | no | \"Screen width\" | "
                          "Property/Project/Settings | :/resources/designer/inspector12/settings.svg | -";
    const KestrovaTest::ToolResult project = KestrovaTest::runTool({"catalogue", "properties", "project"});
    QCOMPARE(project.exitCode, 0);
    const QStringList projectLines = project.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(projectLines.size(), 268);
    // Looks for the complete line anywhere in the output, so the test does not depend on the row's
    // position.
    QVERIFY(projectLines.contains(width));

    const KestrovaTest::ToolResult group = KestrovaTest::runTool({"catalogue", "properties", "group"});
    QCOMPARE(group.out.count(QLatin1Char('\n')), 152);
    // A group gets no identity rows. The bars around the bare word confine the search to the name
    // column, because titles are printed in quotes.
    QVERIFY(!group.out.contains(QLatin1String(" | title | ")));
    const KestrovaTest::ToolResult diorama = KestrovaTest::runTool({"catalogue", "properties", "3,10,4"});
    QVERIFY(diorama.out.contains(
        QLatin1String("3/10/4 | minScale | \"min scale\" | double | 0.0001 to 10 | yes | ")));
    // An object that matches nothing gives a successful run without output, as it does for
    // actions.
    const KestrovaTest::ToolResult none = KestrovaTest::runTool({"catalogue", "properties", "7,-1,7"});
    QCOMPARE(none.exitCode, 0);
    QVERIFY(none.out.isEmpty());
}

// The class has Q_OBJECT inside a .cpp file, so the code that moc generates for it is included at
// the end, after the class definition it refers to.
KESTROVA_TEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
