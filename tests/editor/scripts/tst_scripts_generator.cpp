// The script code generator: the QML text of rules of the scripts table compared with golden texts
// (direct calls, repeat timers, conditions, animations, property assignments, script-code arguments),
// texts of the project written as JavaScript string literals, the default script code of an argument,
// and the failures that give no text.
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "adaptors/cscriptadaptor.h"
#include "cscriptsgenerator.h"
#include "cscriptsmodel.h"
#include "cscriptstestproject.h"
#include "testmain.h"

#include <QDataStream>
#include <QMimeData>
#include <QRegularExpression>
#include <QStandardItemModel>

namespace {
const QString changed = QStringLiteral("eventChanged");
const QString showControls = QStringLiteral("actionShowControls");
const QString setText = QStringLiteral("actionSetText");

// The rules put into the model's table only, in order.
void putRules(CScriptsModel &model, const QVector<CScriptEntry> &rules)
{
    // The payload is a qint16 count followed by each rule in its toString() form, so a rule
    // reaches the table as text read back and not as the object built by the test. That is why
    // details that text does not carry, such as argument names, are gone afterwards.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint16(rules.size());
    for (const CScriptEntry &rule : rules)
        stream << rule.toString();
    QMimeData data;
    data.setData(QStringLiteral("application/x-varnholmskade-script-entries"), bytes);
    // Row and column -1 with an invalid parent is Qt's way of saying that the drop hit no
    // particular row. projectTitles() relies on the rules landing after the rows already there.
    QVERIFY(model.dropMimeData(&data, Qt::CopyAction, -1, -1, QModelIndex()));
}

CScriptArgument constant(const QVariant &value)
{
    return CScriptArgument::createConstArg(value);
}

// The rule with its last three arguments (the condition) set.
CScriptEntry withCondition(CScriptEntry rule, const QVariant &left, const QString &op, const QVariant &right)
{
    // The condition takes the last three of argsCount() places: left side, operator, right side.
    // For an action with one argument of its own the count is 4, so the condition sits at 1, 2 and
    // 3 and argument 0 stays free. The rule came in by value, so the caller's copy keeps its old
    // condition.
    const int count = rule.argsCount();
    rule.setArgument(count - 3, constant(left));
    rule.setArgument(count - 2, constant(op));
    rule.setArgument(count - 1, constant(right));
    return rule;
}

// Adds a scripts model to the shared test project. The model is a member here and the project
// belongs to the base class, so the project is built first and destroyed last, and the model never
// outlives the objects it points to.
struct Generating : CScriptsTestProject
{
    Generating() : model(nullptr)
    {
        model.setMagazine(magazine);
        model.setBase(intro);
    }
    // The rule stored alone on its owner, as the editor stores it; the table's only row.
    void place(const CScriptEntry &rule)
    {
        // A rule started by the project is kept by its target, any other rule by its source. The
        // "project event" rule, from the project to the page, therefore goes to the page's
        // adaptor, while "direct call" goes to the intro block's.
        const bool fromProject = rule.source().type() == CEnums::Magazine;
        CBase *owner = project.baseById(fromProject ? rule.target().id() : rule.source().id());
        QVERIFY(owner);
        owner->scriptAdaptor()->setEntries({rule});
        // One row proves that the table took up the new entry at once and that no other object
        // contributes rules, so callers can ask for code(0) and get this rule.
        QCOMPARE(model.rowCount(), 1);
    }
    QString code(int row) const { return CScriptsGenerator::generateConnection(model.index(row, 0)); }

    // The rules of the golden texts, by name.
    QMap<QString, CScriptEntry> rules()
    {
        // The keys are repeated in golden_data(), and golden() looks rules up with value(), which
        // gives a default-constructed entry for an unknown key. Rename a key in both places.
        QMap<QString, CScriptEntry> rules;
        const CScriptEntry plain = connection(intro, changed, intro, showControls);
        rules.insert(QStringLiteral("direct call"), plain);
        // The operator is stored as its menu title, and the symbol in the parentheses is what ends
        // up in the code: 1, "equal to (==)", 2 becomes if (1 == 2).
        CScriptEntry repeated = withCondition(plain, 1, QStringLiteral("equal to (==)"), 2);
        repeated.setRepeats(3);
        repeated.setRepeatInterval(500);
        rules.insert(QStringLiteral("repeat timer and condition"), repeated);
        CScriptEntry endless = plain;
        // Zero repeats stands for no end. The timer is then written with count 0, and its "count >
        // 0" test keeps it from ever stopping itself.
        endless.setRepeats(0);
        endless.setRepeatInterval(100);
        rules.insert(QStringLiteral("endless timer"), endless);
        CScriptEntry animated = connection(intro, changed, intro, QStringLiteral("actionSetPosition"));
        animated.setArgument(0, constant(10));
        animated.setArgument(1, constant(20));
        // The animation is not part of the argument list: type 2 and duration 300 are appended
        // after the two coordinates, and the method name gains "WithAnimation".
        animated.setAnimationType(2);
        animated.setAnimationDuration(300);
        rules.insert(QStringLiteral("animated"), animated);
        CScriptEntry assignment = setProperty(group, CEnums::StyleSubObject, QStringLiteral("color"));
        assignment.setPropertyValue(constant(QStringLiteral("red")));
        rules.insert(QStringLiteral("property assignment"), assignment);
        // Here the parentheses hold a method name and not an operator, so the condition must come
        // out as a call on the left side, "a".startsWith("b"), instead of an infix expression.
        const QString startsWith = QStringLiteral("starts with (startsWith)");
        CScriptEntry property = withCondition(connection(intro, changed, inner, setText), QStringLiteral("a"),
                                              startsWith, QStringLiteral("b"));
        // Setting argument 0 after withCondition() leaves the condition alone, because that
        // occupies the last three places. A property argument is written as a path to the live
        // property, unquoted, so it is read when the handler runs.
        property.setArgument(0, CScriptArgument::createPropertyArg(group->id(), CEnums::StyleSubObject,
                                                                   QStringLiteral("color")));
        rules.insert(QStringLiteral("property argument, method condition"), property);
        const QString shrinkAll = QStringLiteral("actionShrinkAll");
        rules.insert(QStringLiteral("project event"),
                     connection(magazine, QStringLiteral("eventClicked"), page, shrinkAll));
        // These rules keep the argument names given by the catalogue, which is where the function
        // name "Text" in the expected code comes from.
        const auto code = [this](const QString &text) {
            CScriptEntry rule = connection(intro, changed, inner, setText);
            rule.setArgument(0, CScriptArgument::createJsCodeArg(text));
            return rule;
        };
        rules.insert(QStringLiteral("code, three lines"),
                     code(QStringLiteral("var a = 1\nvar b = 2\nvar c = a + b\n")));
        // No line feed after "y()": the last line must still reach the function body, not only
        // lines closed by a line feed.
        rules.insert(QStringLiteral("code, last line kept"), code(QStringLiteral("x()\ny()")));
        // A single line is taken as an expression and written straight into the call, with no
        // function around it.
        rules.insert(QStringLiteral("code, one line"), code(QStringLiteral("1 + 2")));
        rules.insert(QStringLiteral("code, function"),
                     code(QStringLiteral("function () {\n    return 5\n}\n")));
        rules.insert(QStringLiteral("code with return"), code(QStringLiteral("var a = 1\nreturn a")));
        // Constants as a document stores them (text), written by the type of their place.
        CScriptEntry storedNumbers = animated;
        // Text in a number's place is parsed and written as a number, so " 0.5" loses its leading
        // blank and both lose their quotes. The copy of the animated rule still carries type 2 and
        // duration 300.
        storedNumbers.setArgument(0, constant(QStringLiteral("10")));
        storedNumbers.setArgument(1, constant(QStringLiteral(" 0.5")));
        rules.insert(QStringLiteral("stored numbers"), storedNumbers);
        const auto onProject = [this](const QString &action, const QVariantList &values) {
            CScriptEntry rule = connection(intro, changed, magazine, action);
            for (int i = 0; i < values.size(); ++i)
                rule.setArgument(i, constant(values.at(i)));
            return rule;
        };
        const QString byNumber = QStringLiteral("actionShowObjectByNum");
        // Must come out as 10: copied literally, 010 would be an old-style octal literal in
        // JavaScript and mean 8.
        rules.insert(QStringLiteral("stored number with a leading zero"), onProject(byNumber, {"010"}));
        // Text that is no number cannot be written bare, since ten would be read as an identifier,
        // so it falls back to a quoted string.
        rules.insert(QStringLiteral("no number in a number's place"), onProject(byNumber, {"ten"}));
        // Three values in places of different types: "7" and "x" stay quoted, while "true" becomes
        // a bare truth value. The type of the place decides, not the look of the text.
        rules.insert(QStringLiteral("stored truth value"),
                     onProject(QStringLiteral("actionSaveToFile"), {"7", "x", "true"}));
        CScriptEntry digits = connection(intro, changed, inner, setText);
        digits.setArgument(0, constant(QStringLiteral("10")));
        rules.insert(QStringLiteral("digits in a text's place"), digits);
        CScriptEntry storedProperty =
            setProperty(group, CEnums::StyleSubObject, QStringLiteral("pageItemBorderWidth"));
        storedProperty.setPropertyValue(constant(QStringLiteral("3")));
        rules.insert(QStringLiteral("stored property number"), storedProperty);
        CScriptEntry spaced = connection(intro, changed, magazine, QStringLiteral("actionShowObjectByName"));
        // The argument's name has a blank in it, which a JavaScript identifier cannot have, so the
        // function is named Page_name.
        spaced.setArgument(0, CScriptArgument::createJsCodeArg(QStringLiteral("var a = 1\nreturn a")));
        rules.insert(QStringLiteral("code named after a name with a space"), spaced);
        rules.insert(QStringLiteral("string literal"), code(QString()));
        // Only the rule built by code() is reused; its script argument is replaced by a constant
        // holding a quote, a backslash, "%4" and a real line feed. The "%4" would be filled in if
        // the text were inserted before a later QString::arg() pass.
        rules[QStringLiteral("string literal")].setArgument(0, constant(QStringLiteral("a\"b\\ %4\n")));
        return rules;
    }

    CScriptsModel model;
};

const QString introAdaptor = QStringLiteral("document.childByName(\"Intro\").scriptAdaptor");

// The connection template filled by hand.
QString connections(const QString &source, const QString &handler, const QString &body)
{
    // Joined with + and not with QString::arg(), so a "%1" in a title or a "%4" in a text passes
    // through unchanged. The generated code is compared character by character, so blanks and line
    // feeds count.
    return QStringLiteral("Connections {\n    target: ") + source + QStringLiteral("\n    ") + handler
           + QStringLiteral(": {\n        ") + body + QStringLiteral("\n    }\n}\n");
}

QString timer(const QString &count, const QString &interval, const QString &body)
{
    // The text starts with a line feed and ends without one, as it follows the Connections block
    // directly. In the QML, num counts the calls since the timer started: with count 3 and
    // interval 500 the body runs at 0, 500 and 1000 ms, then num >= count stops it. Resetting num
    // when running turns true lets the next event start from zero.
    return QStringLiteral("\nTimer {\n    id: timer\n    property int count: ") + count
           + QStringLiteral("\n    property int num: 0\n    interval: ") + interval
           + QStringLiteral("\n    repeat: true\n    triggeredOnStart: true\n    onRunningChanged: {\n"
                            "        if (running)\n            num = 0\n    }\n    onTriggered: {\n        ")
           + body
           + QStringLiteral("\n        num++\n        if (num >= count && count > 0)\n"
                            "            timer.stop()\n    }\n}");
}
}

class TestScriptsGenerator : public QObject
{
    Q_OBJECT

private slots:
    void golden_data();
    void golden();
    void projectTitles();
    void defaultArgumentCode();
    void failures();
};

// The first column holds the name of a rule in Generating::rules(), not the rule itself; the
// second holds the complete generated text.
void TestScriptsGenerator::golden_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("expected");

    const QString showCall = introAdaptor + QStringLiteral(".actionShowControls()");
    // Ends with an open parenthesis: each row adds the argument and the closing one. The inner
    // block is reached through .content, unlike the intro block, the group and the page.
    const QString innerText =
        QStringLiteral("document.childByName(\"Inner\").content.scriptAdaptor.actionSetText(");
    // Written when a generated function has no return. It carries its own line feed, so the "\n}"
    // that follows in the expected texts leaves an empty line before the brace.
    const QString warning = QStringLiteral("//Warning: function above has no return statement!\n");
    QTest::newRow("direct call") << "direct call" << connections(introAdaptor, "onEventChanged", showCall);
    QTest::newRow("repeat timer and condition")
        << "repeat timer and condition"
        << connections(introAdaptor, "onEventChanged", "if (1 == 2)\n            timer.restart()")
               + timer("3", "500", showCall);
    QTest::newRow("endless timer") << "endless timer"
                                   << connections(introAdaptor, "onEventChanged", "timer.restart()")
                                          + timer("0", "100", showCall);
    QTest::newRow("animated") << "animated"
                              << connections(introAdaptor, "onEventChanged",
                                             introAdaptor + ".actionSetPositionWithAnimation(10,20,2,300)");
    QTest::newRow("property assignment")
        << "property assignment"
        << connections("document.childByName(\"Box\").scriptAdaptor", "onEventChanged",
                       "document.childByName(\"Box\").style.color = \"red\"");
    QTest::newRow("property argument, method condition")
        << "property argument, method condition"
        << connections(introAdaptor, "onEventChanged",
                       "if (\"a\".startsWith(\"b\") )\n            " + innerText
                           + "document.childByName(\"Box\").style.color)");
    QTest::newRow("project event") << "project event"
                                   << connections("document.scriptAdaptor", "onEventClicked",
                                                  "document.childByName(\"Home\").scriptAdaptor"
                                                  ".actionShrinkAll()");
    QTest::newRow("code, three lines")
        << "code, three lines"
        << "function Text(){\n    var a = 1\n    var b = 2\n    var c = a + b\n" + warning + "\n}\n\n"
               + connections(introAdaptor, "onEventChanged", innerText + "Text())");
    QTest::newRow("code, last line kept")
        << "code, last line kept"
        << "function Text(){\n    x()\n    y()\n" + warning + "\n}\n\n"
               + connections(introAdaptor, "onEventChanged", innerText + "Text())");
    QTest::newRow("code, one line") << "code, one line"
                                    << connections(introAdaptor, "onEventChanged", innerText + "1 + 2)");
    // Code that is already a function is bound to a property and not wrapped in a second function.
    // Its lines after the first move in by four blanks, including the empty one after the final
    // line feed.
    QTest::newRow("code, function")
        << "code, function"
        << "property var Text: function () {\n        return 5\n    }\n    \n\n\n"
               + connections(introAdaptor, "onEventChanged", innerText + "Text())");
    QTest::newRow("code with return")
        << "code with return"
        << "function Text(){\n    var a = 1\n    return a\n\n}\n\n"
               + connections(introAdaptor, "onEventChanged", innerText + "Text())");
    const QString project = QStringLiteral("document.scriptAdaptor.");
    QTest::newRow("stored numbers")
        << "stored numbers"
        << connections(introAdaptor, "onEventChanged",
                       introAdaptor + ".actionSetPositionWithAnimation(10,0.5,2,300)");
    QTest::newRow("stored number with a leading zero")
        << "stored number with a leading zero"
        << connections(introAdaptor, "onEventChanged", project + "actionShowObjectByNum(10)");
    QTest::newRow("no number in a number's place")
        << "no number in a number's place"
        << connections(introAdaptor, "onEventChanged", project + "actionShowObjectByNum(\"ten\")");
    QTest::newRow("stored truth value")
        << "stored truth value"
        << connections(introAdaptor, "onEventChanged", project + "actionSaveToFile(\"7\",\"x\",true)");
    QTest::newRow("digits in a text's place") << "digits in a text's place"
                                              << connections(introAdaptor, "onEventChanged",
                                                             innerText + "\"10\")");
    QTest::newRow("stored property number")
        << "stored property number"
        << connections("document.childByName(\"Box\").scriptAdaptor", "onEventChanged",
                       "document.childByName(\"Box\").style.pageItemBorderWidth = 3");
    QTest::newRow("code named after a name with a space")
        << "code named after a name with a space"
        << "function Page_name(){\n    var a = 1\n    return a\n\n}\n\n"
               + connections(introAdaptor, "onEventChanged", project + "actionShowObjectByName(Page_name())");
    // Quotes, backslashes and line feeds escaped; a placeholder in the text stays as it is.
    QTest::newRow("string literal") << "string literal"
                                    << connections(introAdaptor, "onEventChanged",
                                                   innerText + "\"a\\\"b\\\\ %4\\n\")");
}

// A script-code function is named after the action's argument ("Text"); a rule read back from its stored
// form has no argument names, and the name is made from the position.
void TestScriptsGenerator::golden()
{
    QFETCH(QString, rule);
    QFETCH(QString, expected);
    // Each data row builds its own project, so no rule of an earlier row can appear in the table.
    Generating f;
    f.place(f.rules().value(rule));
    QCOMPARE(f.code(0), expected);
}

// Object titles are string literals too, and a placeholder in them is not filled.
void TestScriptsGenerator::projectTitles()
{
    Generating f;
    // The rule refers to the block by id, so the title is taken from the block when code is
    // generated; both source and target show the new one, escaped.
    f.intro->setTitle(QStringLiteral("x%1 \"q\""));
    f.place(f.connection(f.intro, changed, f.intro, showControls));
    const QString adaptor = QStringLiteral("document.childByName(\"x%1 \\\"q\\\"\").scriptAdaptor");
    QCOMPARE(f.code(0), connections(adaptor, "onEventChanged", adaptor + ".actionShowControls()"));
    CScriptEntry stored = f.connection(f.intro, changed, f.inner, setText);
    stored.setArgument(0, CScriptArgument::createJsCodeArg(QStringLiteral("x()\nreturn 1")));
    // Row 0 is the rule placed above and the dropped one becomes row 1. Its argument 0 has lost
    // its name, hence arg0Function.
    putRules(f.model, {stored});
    QVERIFY(f.code(1).startsWith(QLatin1String("function arg0Function(){\n    x()\n    return 1\n\n}\n\n")));
}

// The script code an argument starts with when made a script-code argument: a function returning its value.
void TestScriptsGenerator::defaultArgumentCode()
{
    Generating f;
    CScriptEntry rule = f.connection(f.intro, changed, f.inner, setText);
    rule.setArgument(0, constant(QStringLiteral("hello")));
    // actionSetText has one argument of its own, so place 1 is the left side of the condition. The
    // number must come back without quotes.
    rule.setArgument(1, constant(5));
    QCOMPARE(CScriptsGenerator::argumentFunctionCode(&f.model, &rule, 0),
             QStringLiteral("function () {\n    return \"hello\"\n}\n"));
    QCOMPARE(f.model.createDefaultArgument(rule, 1, CScriptArgument::JsCode),
             CScriptArgument::createJsCodeArg(QStringLiteral("function () {\n    return 5\n}\n")));
    // An argument that is already script code has no constant to return, so the function is left
    // with an empty return, trailing blank included.
    rule.setArgument(0, CScriptArgument::createJsCodeArg(QStringLiteral("1 + 2")));
    QCOMPARE(CScriptsGenerator::argumentFunctionCode(&f.model, &rule, 0),
             QStringLiteral("function () {\n    return \n}\n"));
}

// A warning led by the signature of the generator's operation.
static void expectWarning(const char *operation, const QString &text)
{
    // The message may start with anything, such as a return type before the operation's name, but
    // must end with exactly the given text, escaped so that its punctuation is not read as a
    // pattern. QtTest fails a test whose announced message never arrives, so this call both allows
    // and demands the warning.
    const QString pattern = QString::fromLatin1(operation) + QStringLiteral(".* ")
                            + QRegularExpression::escape(text) + QLatin1Char('$');
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern));
}

void TestScriptsGenerator::failures()
{
    Generating f;
    // A valid index of a foreign model: the refusal has to come from the model's type, not from an
    // invalid index.
    QStandardItemModel other(1, 1);
    expectWarning("generateConnection", QStringLiteral("Invalid model"));
    QVERIFY(CScriptsGenerator::generateConnection(other.index(0, 0)).isEmpty());

    // The table is still empty, so row 3 has no entry; building the generator is allowed and only
    // the request for code warns.
    CScriptsGenerator outside(&f.model, 3);
    expectWarning("generateConnectionCode", QStringLiteral("Can't get entry!"));
    QVERIFY(outside.generateConnectionCode().isEmpty());

    // A rule whose target is gone still gives its code, with an empty object.
    CScriptEntry gone = f.connection(f.intro, changed, f.intro, showControls);
    // The target is copied, changed and written back. Only its id becomes unknown; event and
    // action stay valid, which is why code is still produced.
    CScriptObject target = gone.target();
    target.setId(9999);
    gone.setTarget(target);
    CScriptEntry noEvent = f.connection(f.intro, changed, f.intro, showControls);
    noEvent.setEvent(CScriptMethod());
    // Done before the drop, because new entries on an object rebuild the table and would take the
    // dropped rows with them. The three rules below are then rows 0, 1 and 2.
    f.intro->scriptAdaptor()->setEntries({});
    // Three degrees of damage: a target that cannot be found, a connection without an event, and
    // an entry with nothing set.
    putRules(f.model, {gone, noEvent, CScriptEntry(CScriptEntry::Connection)});
    expectWarning("objectGetter", QStringLiteral("Wrong base id: 9999 subObject: 1"));
    QCOMPARE(f.code(0), connections(introAdaptor, "onEventChanged", ".scriptAdaptor.actionShowControls()"));
    expectWarning("generateConnectionCode", QStringLiteral("Connection code generation failed"));
    QVERIFY(f.code(1).isEmpty());
    expectWarning("generateConnectionCode", QStringLiteral("Can't generate script for invalid entry!"));
    QVERIFY(f.code(2).isEmpty());
}

KESTROVA_TEST_MAIN(TestScriptsGenerator)
#include "tst_scripts_generator.moc"
