// The variable kinds: their script adaptors' actions, the derived values they keep, the events they
// raise (and the block's eventChanged they cause), and what kestrova-tool shows of their rows. Rows in
// general are walked by tst_generated_tables.
#include "cblock.h"
#include "csignalrecorder.h"
#include "cvarbooleandelegate.h"
#include "cvarbooleandelegatescriptadaptor.h"
#include "cvarstringdelegate.h"
#include "cvarstringdelegatescriptadaptor.h"
#include "testmain.h"

// Drives the string and boolean variable blocks through the action signals of their script
// adaptors, then compares the stored value, the values derived from it and the recorded events. A
// case on a delegate builds its own block on the stack, reaches the delegate and its adaptor
// through that block, and emits an action as a script would. The value selector is a single
// instance shared by the cases, and an action leaves it at script values, so it has to be put back
// between cases. The tool case runs a separate process and reads the rows it prints.
class TestVariables : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, even when a check failed, so
    // a row that stopped halfway does not leave script values switched on for the next one.
    void cleanup() { setMode(CObjectPropertySelector::ActualValue); }

    void stringRule_data();
    void stringRule();
    void stringEvents();
    void stringActions_data();
    void stringActions();
    void stringInit();
    void booleanTexts_data();
    void booleanTexts();
    void booleanEvents();
    void toolRows_data();
    void toolRows();

private:
    // Switching can itself change values on live delegates: going to script values rebuilds the
    // derived ones, and going back restores the design values. Where it stands relative to the
    // start of a recording therefore matters.
    static void setMode(CObjectPropertySelector::PropertyValueType type)
    {
        CObjectPropertySelector::instance()->setType(type);
    }
};

namespace {
// The cast gives null when the block's delegate is of another class, so D has to match the kind
// passed to the CBlock constructor.
template<typename D>
D *delegateOf(CBlock &block)
{
    return qobject_cast<D *>(block.delegate());
}

// Takes the adaptor of the delegate, which carries the actions and the value events. The block has
// another adaptor of its own, the one that raises eventChanged.
template<typename A>
A *adaptorOf(CBlock &block)
{
    return qobject_cast<A *>(block.delegate()->scriptAdaptor());
}

// Records the adaptor's events and the block's eventChanged (as "block.eventChanged()").
void watchEvents(CSignalRecorder &rec, CBlock &block, const QStringList &events)
{
    // Both objects report into the same recorder, so the expected lists also fix the order between
    // the block's events and the adaptor's.
    rec.watch(block.delegate()->scriptAdaptor(), events);
    rec.watch(block.scriptAdaptor(), {QStringLiteral("eventChanged")}, QStringLiteral("block."));
}

// Naming the three events keeps the action signals, which the tests emit on the same adaptor, out
// of the records.
const QStringList stringEventNames = {"eventStringChanged", "eventStringEmpty", "eventStringNotEmpty"};
}

// Each row gives the two settings, the text handed to the action and the text that must be stored.
// A truncate of 0 or below means no limit.
void TestVariables::stringRule_data()
{
    QTest::addColumn<bool>("simplify");
    QTest::addColumn<int>("truncate");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    // Simplifying comes first: the text becomes "a bcdef", and its first 3 characters are "a b".
    // Cutting first would leave only "a".
    QTest::newRow("simplify and truncate") << true << 3 << "  a   bcdef" << "a b";
    // The literal holds backslash and letter pairs, 10 characters in all. The three pairs are
    // dropped with no blank in their place, which leaves 4 characters.
    QTest::newRow("typed escapes removed") << true << 0 << "a\\nb\\tc\\rd" << "abcd";
    QTest::newRow("real line break is a space") << true << 0 << "a\nb" << "a b";
    QTest::newRow("escapes kept without simplify") << false << 0 << " a\\nb " << " a\\nb ";
    // The property differs from actionTruncateString here: a negative number given to that action
    // empties the text.
    QTest::newRow("negative truncate keeps all") << false << -2 << "hello" << "hello";
    QTest::newRow("truncate beyond the text") << false << 9 << "hello" << "hello";
}

void TestVariables::stringRule()
{
    QFETCH(bool, simplify);
    QFETCH(int, truncate);
    QFETCH(QString, value);
    QFETCH(QString, stored);
    CBlock block(CBlock::VarString, nullptr);
    auto *variable = delegateOf<CVarStringDelegate>(block);
    // The settings are written as design values. The action switches to script values before it
    // stores the text, and the settings must still apply there.
    variable->setSimplify(simplify);
    variable->setTruncate(truncate);
    emit adaptorOf<CVarStringDelegateScriptAdaptor>(block)->actionSetString(value);
    QCOMPARE(variable->string(), stored);
    // The length is that of the stored text, not of the input: the first row passes in 11
    // characters and must report 3.
    QCOMPARE(variable->stringLength(), stored.size());
    QCOMPARE(variable->isStringEmpty(), stored.isEmpty());
}

void TestVariables::stringEvents()
{
    CBlock block(CBlock::VarString, nullptr);
    auto *variable = delegateOf<CVarStringDelegate>(block);
    auto *adaptor = adaptorOf<CVarStringDelegateScriptAdaptor>(block);
    // The switch to script values rebuilds the derived values: an empty text is empty.
    setMode(CObjectPropertySelector::ScriptValue);
    QCOMPARE(variable->isStringEmpty(), true);
    CSignalRecorder rec;
    // Recording starts after the switch, so the changes made by rebuilding the derived values do
    // not show up in the first list.
    watchEvents(rec, block, stringEventNames);

    emit adaptor->actionSetString(QStringLiteral("ab"));
    // Three rows change, and each raises one block event: the text, its length from 0 to 2, and
    // the empty flag from true to false. The adaptor's own events come last, so a handler of
    // eventStringChanged already finds the derived values up to date.
    QCOMPARE(rec.takeRecords(), QStringList({"block.eventChanged()", "block.eventChanged()",
                                             "block.eventChanged()", "eventStringChanged()",
                                             "eventStringNotEmpty()"}));
    // Neither action changes a row: the first sets the text already stored, the second appends
    // nothing to it.
    emit adaptor->actionSetString(QStringLiteral("ab"));
    emit adaptor->actionAppendString(QString());
    QCOMPARE(rec.takeRecords(), QStringList());
    emit adaptor->actionSetString(QString());
    QCOMPARE(rec.takeRecords(), QStringList({"block.eventChanged()", "block.eventChanged()",
                                             "block.eventChanged()", "eventStringChanged()",
                                             "eventStringEmpty()"}));
    // Silent: the delegate's changes reach the block, the adaptor stays quiet.
    emit adaptor->actionSetStringSilent(QStringLiteral("xyz"));
    // The same three rows change as with the normal action (the length goes from 0 to 3), which is
    // why the block still reports three times.
    QCOMPARE(rec.takeRecords(), QStringList({"block.eventChanged()", "block.eventChanged()",
                                             "block.eventChanged()"}));
    QCOMPARE(variable->stringLength(), 3);

    // A cut value that equals the stored one raises nothing.
    variable->setTruncate(5);
    emit adaptor->actionSetString(QStringLiteral("hello"));
    // Setting "hello" over "xyz" raised events of its own; they are dropped so that only the
    // append is judged.
    rec.clear();
    // The appended text would be "helloxyz", 8 characters; cut to 5 it is "hello" again. The
    // comparison with the old value is made on the cut text, not on the raw one.
    emit adaptor->actionAppendString(QStringLiteral("xyz"));
    QCOMPARE(variable->string(), QStringLiteral("hello"));
    QCOMPARE(rec.takeRecords(), QStringList());

    // Script values return to the design values.
    setMode(CObjectPropertySelector::ActualValue);
    // The actions wrote script values only, so the design text is still the empty one the block
    // started with.
    QCOMPARE(variable->string(), QString());
}

// Actions are named by text, and the type of each argument chooses the signal's parameter type: a
// number must be given as an int and a text as a string, or the call finds no matching signature.
void TestVariables::stringActions_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("result");
    const QString abc = QStringLiteral("a,b,c");
    QTest::newRow("append") << abc << "actionAppendString" << QVariantList{",d"} << "a,b,c,d";
    QTest::newRow("prepend") << abc << "actionPrependString" << QVariantList{"z,"} << "z,a,b,c";
    QTest::newRow("replace") << abc << "actionReplaceString" << QVariantList{",", ";"} << "a;b;c";
    // QString::replace() with an empty search text would insert the replacement around every
    // character; the action must leave the text alone instead.
    QTest::newRow("replace empty search") << abc << "actionReplaceString" << QVariantList{"", ";"} << abc;
    // Position 1 and count 2 take out ",b" from "a,b,c".
    QTest::newRow("remove") << abc << "actionRemoveString" << QVariantList{1, 2} << "a,c";
    // Only one character is left from position 4, so the count of 9 is cut down to 1.
    QTest::newRow("remove past the end") << abc << "actionRemoveString" << QVariantList{4, 9} << "a,b,";
    // The text has 5 characters, so 5 is the first position with nothing to remove; the next row
    // goes one further.
    QTest::newRow("remove at the length") << abc << "actionRemoveString" << QVariantList{5, 1} << abc;
    QTest::newRow("remove beyond the length") << abc << "actionRemoveString" << QVariantList{6, 1} << abc;
    QTest::newRow("remove none") << abc << "actionRemoveString" << QVariantList{0, 0} << abc;
    // Sections are numbered from 0 at the left, so 1 to 1 is "b"; negative numbers count from the
    // right, where -1 is the last section.
    QTest::newRow("section") << abc << "actionSectionString" << QVariantList{",", 1, 1} << "b";
    QTest::newRow("section from right") << abc << "actionSectionString" << QVariantList{",", -1, -1} << "c";
    QTest::newRow("simplified") << " a \t b " << "actionSimplifiedString" << QVariantList{} << "a b";
    QTest::newRow("left") << abc << "actionLeftString" << QVariantList{3} << "a,b";
    // A negative count keeps the whole text, as QString::left() does, while the truncate action
    // below empties it, as QString::truncate() does.
    QTest::newRow("left negative") << abc << "actionLeftString" << QVariantList{-1} << abc;
    QTest::newRow("right") << abc << "actionRightString" << QVariantList{3} << "b,c";
    QTest::newRow("upper") << abc << "actionUppercaseString" << QVariantList{} << "A,B,C";
    QTest::newRow("lower") << "A,B" << "actionLowercaseString" << QVariantList{} << "a,b";
    QTest::newRow("truncate") << abc << "actionTruncateString" << QVariantList{1} << "a";
    QTest::newRow("truncate negative") << abc << "actionTruncateString" << QVariantList{-1} << "";
    QTest::newRow("truncate beyond") << abc << "actionTruncateString" << QVariantList{9} << abc;
}

namespace {
// Invokes the adaptor's action signal by name with ints and texts.
void invokeAction(QObject *adaptor, const QString &action, const QVariantList &args)
{
    // QGenericArgument keeps only a pointer to its value. The values therefore live in these
    // vectors until the call is over, and the vectors get their full size at once so that no
    // element moves. Slots left unfilled are ignored by invokeMethod(), and an action may have at
    // most three arguments.
    QVector<QGenericArgument> generic(3);
    QVector<int> ints(3);
    QVector<QString> texts(3);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i].type() == QVariant::Int) {
            ints[i] = args[i].toInt();
            generic[i] = Q_ARG(int, ints[i]);
        } else {
            texts[i] = args[i].toString();
            generic[i] = Q_ARG(QString, texts[i]);
        }
    }
    // The direct connection runs the action before the call returns, so the caller can check the
    // result at once. The call returns false when no method has this name with these parameter
    // types.
    QVERIFY(QMetaObject::invokeMethod(adaptor, qPrintable(action), Qt::DirectConnection, generic[0],
                                      generic[1], generic[2]));
}
}

void TestVariables::stringActions()
{
    QFETCH(QString, start);
    QFETCH(QString, action);
    QFETCH(QVariantList, args);
    QFETCH(QString, result);
    CBlock block(CBlock::VarString, nullptr);
    auto *variable = delegateOf<CVarStringDelegate>(block);
    // The start text is a design value set past the adaptor, before recording starts; the action
    // has to carry it over into script values and work from there.
    variable->setString(start);
    CSignalRecorder rec;
    rec.watch(block.delegate()->scriptAdaptor(), stringEventNames);
    invokeAction(block.delegate()->scriptAdaptor(), action, args);
    QCOMPARE(variable->string(), result);
    QCOMPARE(variable->stringLength(), result.size());
    // Actions that change nothing, such as "remove none", must switch to script values too.
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    // The event is expected exactly when the text differs, so the rows with an unchanged result
    // also prove silence.
    QCOMPARE(rec.records().contains(QStringLiteral("eventStringChanged()")), result != start);
}

void TestVariables::stringInit()
{
    CBlock block(CBlock::VarString, nullptr);
    auto *variable = delegateOf<CVarStringDelegate>(block);
    // A fresh delegate shows the rows' plain defaults: the empty flag reads "false" although the
    // text is empty, because nothing has derived it yet.
    QCOMPARE(variable->getProperty(CVarStringDelegate::RowStringLength), QStringLiteral("0"));
    QCOMPARE(variable->getProperty(CVarStringDelegate::RowStringEmpty), QStringLiteral("false"));
    variable->setSimplify(true);
    variable->setString(QStringLiteral(" x  y "));
    CSignalRecorder rec;
    rec.watch(block.delegate()->scriptAdaptor(), stringEventNames);
    // init() applies the text rule to a value set past the adaptor: " x  y " has 6 characters and
    // becomes "x y" with 3, without raising an event.
    emit adaptorOf<CVarStringDelegateScriptAdaptor>(block)->init();
    QCOMPARE(variable->string(), QStringLiteral("x y"));
    QCOMPARE(variable->stringLength(), 3);
    QCOMPARE(rec.records(), QStringList());
    // A text set past the adaptor gets its derived values at the switch to script values.
    variable->setString(QString());
    setMode(CObjectPropertySelector::ScriptValue);
    QCOMPARE(variable->isStringEmpty(), true);
}

// False is the word "false" in any letter case, "0" or an empty text; other texts are true.
// Nothing is trimmed, so " false" with its leading blank is true, and so are "no" and "off".
void TestVariables::booleanTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("value");
    for (const char *text : {"no", "off", " false", "1", "true"})
        QTest::newRow(text) << text << true;
    // The quotes give the row with the empty text a name that can be seen in the output.
    for (const char *text : {"FALSE", "False", "0", ""})
        QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(QLatin1String(text)))) << text << false;
}

void TestVariables::booleanTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, value);
    CBlock block(CBlock::VarBoolean, nullptr);
    auto *variable = delegateOf<CVarBooleanDelegate>(block);
    // Starting from the opposite value means that an action which did nothing would fail the row.
    variable->setBooleanValue(!value);
    emit adaptorOf<CVarBooleanDelegateScriptAdaptor>(block)->init();
    emit adaptorOf<CVarBooleanDelegateScriptAdaptor>(block)->actionSetBoolean(text);
    QCOMPARE(variable->isBooleanValue(), value);
    QCOMPARE(variable->integerValue(), value ? 1 : 0);
}

void TestVariables::booleanEvents()
{
    CBlock block(CBlock::VarBoolean, nullptr);
    auto *variable = delegateOf<CVarBooleanDelegate>(block);
    auto *adaptor = adaptorOf<CVarBooleanDelegateScriptAdaptor>(block);
    CSignalRecorder rec;
    watchEvents(rec, block, {"eventBooleanChanged", "eventBooleanTrue", "eventBooleanFalse"});

    emit adaptor->actionInvert();
    // Two rows change here, the boolean and the number derived from it, hence two block events
    // before the adaptor's own.
    QCOMPARE(rec.takeRecords(), QStringList({"block.eventChanged()", "block.eventChanged()",
                                             "eventBooleanChanged()", "eventBooleanTrue()"}));
    // The value is already true, and "yes" also reads as true, so neither call has anything to
    // report.
    emit adaptor->actionSetTrue();
    emit adaptor->actionSetBoolean(QStringLiteral("yes"));
    QCOMPARE(rec.takeRecords(), QStringList());
    emit adaptor->actionInvert();
    QCOMPARE(rec.takeRecords(), QStringList({"block.eventChanged()", "block.eventChanged()",
                                             "eventBooleanChanged()", "eventBooleanFalse()"}));
    emit adaptor->actionSetFalse();
    QCOMPARE(rec.takeRecords(), QStringList());
    emit adaptor->actionSetBooleanSilent(QStringLiteral("1"));
    QCOMPARE(rec.takeRecords(), QStringList({"block.eventChanged()", "block.eventChanged()"}));
    QCOMPARE(variable->integerValue(), 1);

    // Set past the adaptor, the number follows at the switch to script values.
    setMode(CObjectPropertySelector::ActualValue);
    // The actions above wrote script values, so the design value is still false.
    QCOMPARE(variable->isBooleanValue(), false);
    variable->setBooleanValue(true);
    // A design value set directly does not update the number; it stays at 0 until the switch below
    // derives it again.
    QCOMPARE(variable->integerValue(), 0);
    setMode(CObjectPropertySelector::ScriptValue);
    QCOMPARE(variable->integerValue(), 1);
}

// The count covers all rows of the kind, while the listed lines are a selection: the string kind
// prints five rows and four are compared. The derived rows are the ones marked "unwritten".
void TestVariables::toolRows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("string") << "string" << 5
                            << QStringList{"0 string 10 \"\"", "1 stringLength 2 \"0\" unwritten",
                                           "2 stringEmpty 1 \"false\" unwritten", "4 truncate 2 \"0\""};
    QTest::newRow("boolean") << "boolean" << 2
                             << QStringList{"0 booleanValue 1 \"false\"", "1 integerValue 2 \"0\" unwritten"};
}

void TestVariables::toolRows()
{
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    QFETCH(QString, type);
    QFETCH(int, count);
    QFETCH(QStringList, lines);
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("kinds"), type});
    QCOMPARE(run.exitCode, 0);
    // The output ends its lines with a line break; skipping empty parts keeps the piece after the
    // last one out of the count.
    const QStringList printed = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(printed.size(), count);
    for (const QString &line : lines)
        QVERIFY2(printed.contains(line), qPrintable(line));
}

// The test class is declared in this source file and not in a header, so the moc output has to be
// included below for its meta-object to be linked.
KESTROVA_TEST_MAIN(TestVariables)
#include "tst_variables.moc"
