// The variable kinds: their script adaptors' actions, the derived values they keep, the events they
// raise (and the block's eventChanged they cause), and what kestrova-tool shows of their rows. Rows in
// general are walked by tst_generated_tables.
#include "tree/cblock.h"
#include "kinds/vararray/cvararraydelegate.h"
#include "kinds/vararray/cvararraydelegatescriptadaptor.h"
#include "csignalrecorder.h"
#include "kinds/varboolean/cvarbooleandelegate.h"
#include "kinds/varboolean/cvarbooleandelegatescriptadaptor.h"
#include "kinds/vardate/cvardatedelegate.h"
#include "kinds/vardate/cvardatedelegatescriptadaptor.h"
#include "kinds/varnumber/cvarnumberdelegate.h"
#include "kinds/varnumber/cvarnumberdelegatescriptadaptor.h"
#include "kinds/varstring/cvarstringdelegate.h"
#include "kinds/varstring/cvarstringdelegatescriptadaptor.h"
#include "kinds/vartimer/cvartimerdelegate.h"
#include "kinds/vartimer/cvartimerdelegatescriptadaptor.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "csampleproject.h"
#include "cxmldata.h"
#include "kindtesthelpers.h"
#include "testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

using KindTest::adaptorOf;
using KindTest::delegateOf;
using KindTest::setMode;

// A test makes a block of the kind in question, acts on it through the adaptor's signals as a
// script would, and reads the outcome from the delegate. A row can hold a design value, shown
// under ActualValue, and a script value, shown under ScriptValue. The first action switches the
// selector to script values and the variables start afresh; the way back shows the design values
// again. The mode belongs to the process and not to a block, so an action on one variable also
// affects the others.
class TestVariables : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row. Without it a test would begin in the script mode its
    // predecessor left behind, and the values it sets on a delegate would no longer be design
    // values.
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
    void numberStore_data();
    void numberStore();
    void numberEvents();
    void numberActions_data();
    void numberActions();
    void numberRandom();
    void numberNotFinite();
    void dateStart();
    void dateActions_data();
    void dateActions();
    void dateInvalid();
    void dateLocale();
    void dateSingleRows();
    void arraySet();
    void arrayActions_data();
    void arrayActions();
    void arraySortNumericAnyLocale();
    void arrayInit();
    void arrayIndex();
    void timerRepeats_data();
    void timerRepeats();
    void timerRestartAndDesign();
    void documentRows_data();
    void documentRows();
    void sampleVariables();
    void toolRows_data();
    void toolRows();
};

namespace {

// Records the adaptor's events and the block's eventChanged (as "block.eventChanged()").
void watchEvents(CSignalRecorder &rec, CBlock &block, const QStringList &events)
{
    // Both sources write into one list, so their relative order can be checked too: for a changed
    // value the block's reports come ahead of the adaptor's events. The prefix keeps the block's
    // signal apart from the adaptor's.
    rec.watch(block.delegate()->scriptAdaptor(), events);
    rec.watch(block.scriptAdaptor(), {QStringLiteral("eventChanged")}, QStringLiteral("block."));
}

const QStringList stringEventNames = {"eventStringChanged", "eventStringEmpty", "eventStringNotEmpty"};
}

// The rule works in two steps, simplify and then truncate. For "  a   bcdef" with a limit of 3
// that gives "a bcdef" and then "a b"; cutting first would leave just "a". A limit of 0 or below
// cuts nothing.
void TestVariables::stringRule_data()
{
    QTest::addColumn<bool>("simplify");
    QTest::addColumn<int>("truncate");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    QTest::newRow("simplify and truncate") << true << 3 << "  a   bcdef" << "a b";
    // These are a backslash followed by a letter, not control characters. They vanish without a
    // space in their place, whereas the real line break in the next row turns into one.
    QTest::newRow("typed escapes removed") << true << 0 << "a\\nb\\tc\\rd" << "abcd";
    QTest::newRow("real line break is a space") << true << 0 << "a\nb" << "a b";
    QTest::newRow("escapes kept without simplify") << false << 0 << " a\\nb " << " a\\nb ";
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
    variable->setSimplify(simplify);
    variable->setTruncate(truncate);
    // The rule has to be set before the action, which applies it while storing the text. Length
    // and empty flag then follow the stored text and not the one passed in: the first row passes
    // 11 characters and ends with a length of 3.
    emit adaptorOf<CVarStringDelegateScriptAdaptor>(block)->actionSetString(value);
    QCOMPARE(variable->string(), stored);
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
    // Making the switch here, ahead of the recorder, also keeps whatever it raises out of the
    // records below.
    QCOMPARE(variable->isStringEmpty(), true);
    CSignalRecorder rec;
    watchEvents(rec, block, stringEventNames);

    emit adaptor->actionSetString(QStringLiteral("ab"));
    // One block report for each value that moves: the text from "" to "ab", the length from 0 to
    // 2, the empty flag from true to false. The adaptor's events follow, so a script that handles
    // eventStringChanged reads a length and a flag that are already up to date.
    QCOMPARE(rec.takeRecords(), QStringList({"block.eventChanged()", "block.eventChanged()",
                                             "block.eventChanged()", "eventStringChanged()",
                                             "eventStringNotEmpty()"}));
    // Both actions leave "ab" as it is, and an unchanged text is quiet at the block as well as at
    // the adaptor.
    emit adaptor->actionSetString(QStringLiteral("ab"));
    emit adaptor->actionAppendString(QString());
    QCOMPARE(rec.takeRecords(), QStringList());
    emit adaptor->actionSetString(QString());
    QCOMPARE(rec.takeRecords(), QStringList({"block.eventChanged()", "block.eventChanged()",
                                             "block.eventChanged()", "eventStringChanged()",
                                             "eventStringEmpty()"}));
    // Silent: the delegate's changes reach the block, the adaptor stays quiet.
    emit adaptor->actionSetStringSilent(QStringLiteral("xyz"));
    QCOMPARE(rec.takeRecords(), QStringList({"block.eventChanged()", "block.eventChanged()",
                                             "block.eventChanged()"}));
    QCOMPARE(variable->stringLength(), 3);

    // A cut value that equals the stored one raises nothing.
    variable->setTruncate(5);
    emit adaptor->actionSetString(QStringLiteral("hello"));
    rec.clear();
    // Appending makes "helloxyz", which the limit of 5 cuts back to "hello". The comparison with
    // the held value is made after the cut, so nothing counts as changed.
    emit adaptor->actionAppendString(QStringLiteral("xyz"));
    QCOMPARE(variable->string(), QStringLiteral("hello"));
    QCOMPARE(rec.takeRecords(), QStringList());

    // Script values return to the design values.
    setMode(CObjectPropertySelector::ActualValue);
    // This test set its texts through actions, which left the design text empty.
    QCOMPARE(variable->string(), QString());
}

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
    // QString::replace with an empty search text would insert the new text around the characters.
    // The action leaves the text alone instead.
    QTest::newRow("replace empty search") << abc << "actionReplaceString" << QVariantList{"", ";"} << abc;
    // The arguments are a position and a length in "a,b,c", whose five characters have the
    // positions 0 to 4. Taking 2 from position 1 removes ",b". Taking 9 from position 4 removes
    // just the final c. Positions 5 and 6 lie past the text, so nothing is removed.
    QTest::newRow("remove") << abc << "actionRemoveString" << QVariantList{1, 2} << "a,c";
    QTest::newRow("remove past the end") << abc << "actionRemoveString" << QVariantList{4, 9} << "a,b,";
    QTest::newRow("remove at the length") << abc << "actionRemoveString" << QVariantList{5, 1} << abc;
    QTest::newRow("remove beyond the length") << abc << "actionRemoveString" << QVariantList{6, 1} << abc;
    QTest::newRow("remove none") << abc << "actionRemoveString" << QVariantList{0, 0} << abc;
    // Sections count from 0 at the left, so 1 to 1 is "b". Negative numbers count from the right,
    // with -1 as the last section.
    QTest::newRow("section") << abc << "actionSectionString" << QVariantList{",", 1, 1} << "b";
    QTest::newRow("section from right") << abc << "actionSectionString" << QVariantList{",", -1, -1} << "c";
    QTest::newRow("simplified") << " a \t b " << "actionSimplifiedString" << QVariantList{} << "a b";
    QTest::newRow("left") << abc << "actionLeftString" << QVariantList{3} << "a,b";
    // A negative count means different things here: actionLeftString keeps the whole text,
    // actionTruncateString empties it, and the delegate's truncate setting, as stringRule shows,
    // cuts nothing.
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
    // Three is the most arguments a row may pass. Entries that stay default-constructed tell
    // invokeMethod that no argument follows.
    QVector<QGenericArgument> generic(3);
    // Q_ARG keeps a pointer to the value, not a copy. The values therefore live in vectors that
    // get their full size at once; growing them inside the loop could move the values and leave
    // the pointers dangling until the call.
    QVector<int> ints(3);
    QVector<QString> texts(3);
    for (int i = 0; i < args.size(); ++i) {
        // The type of the row's literal picks the parameter type: an int literal goes as int,
        // anything else as QString. A row has to write "5" for a text parameter and 5 for an int
        // one, or no signature matches.
        if (args[i].type() == QVariant::Int) {
            ints[i] = args[i].toInt();
            generic[i] = Q_ARG(int, ints[i]);
        } else {
            texts[i] = args[i].toString();
            generic[i] = Q_ARG(QString, texts[i]);
        }
    }
    // A direct connection runs the action before the call returns, so the caller can check the
    // results at once. invokeMethod returns false for an unknown name or signature, so a misspelt
    // row fails here. QVERIFY leaves just this helper, and the calling test goes on.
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
    // The start text goes in as a design value. The action switches to script values, starts from
    // this text and then changes it.
    variable->setString(start);
    CSignalRecorder rec;
    rec.watch(block.delegate()->scriptAdaptor(), stringEventNames);
    invokeAction(block.delegate()->scriptAdaptor(), action, args);
    QCOMPARE(variable->string(), result);
    QCOMPARE(variable->stringLength(), result.size());
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    // The event must be there exactly when the text differs. Rows whose result equals the start,
    // such as "remove none", thus also prove that an action without effect raises no change.
    QCOMPARE(rec.records().contains(QStringLiteral("eventStringChanged()")), result != start);
}

void TestVariables::stringInit()
{
    CBlock block(CBlock::VarString, nullptr);
    auto *variable = delegateOf<CVarStringDelegate>(block);
    // Derived rows hold their defaults until something computes them: before init the empty flag
    // is false although the text is empty.
    QCOMPARE(variable->getProperty(CVarStringDelegate::RowStringLength), QStringLiteral("0"));
    QCOMPARE(variable->getProperty(CVarStringDelegate::RowStringEmpty), QStringLiteral("false"));
    variable->setSimplify(true);
    variable->setString(QStringLiteral(" x  y "));
    CSignalRecorder rec;
    rec.watch(block.delegate()->scriptAdaptor(), stringEventNames);
    // Here init applies the rule to the design text itself: " x  y " becomes "x y" with length 3.
    // It raises no event, since starting a variable is not a change.
    emit adaptorOf<CVarStringDelegateScriptAdaptor>(block)->init();
    QCOMPARE(variable->string(), QStringLiteral("x y"));
    QCOMPARE(variable->stringLength(), 3);
    QCOMPARE(rec.records(), QStringList());
    // A text set past the adaptor gets its derived values at the switch to script values.
    variable->setString(QString());
    setMode(CObjectPropertySelector::ScriptValue);
    QCOMPARE(variable->isStringEmpty(), true);
}

void TestVariables::booleanTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("value");
    // Just an empty text, "0" and "false" in whatever case mean false in these rows. Words such as
    // "no" and "off" are true, and so is " false", because its leading space is not trimmed.
    for (const char *text : {"no", "off", " false", "1", "true"})
        QTest::newRow(text) << text << true;
    // The quotes in the row name make the empty text visible in the test's output.
    for (const char *text : {"FALSE", "False", "0", ""})
        QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(QLatin1String(text)))) << text << false;
}

void TestVariables::booleanTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, value);
    CBlock block(CBlock::VarBoolean, nullptr);
    auto *variable = delegateOf<CVarBooleanDelegate>(block);
    // Starting from the opposite value means the action has to change something: a text that was
    // merely ignored would leave the wrong value and fail.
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

    // A new variable is false, so inverting makes it true. The two block reports belong to the two
    // values that move, the boolean and its number from 0 to 1.
    emit adaptor->actionInvert();
    QCOMPARE(rec.takeRecords(), QStringList({"block.eventChanged()", "block.eventChanged()",
                                             "eventBooleanChanged()", "eventBooleanTrue()"}));
    // The variable is already true, and "yes" reads as true as well, so neither action changes or
    // raises anything.
    emit adaptor->actionSetTrue();
    emit adaptor->actionSetBoolean(QStringLiteral("yes"));
    QCOMPARE(rec.takeRecords(), QStringList());
    emit adaptor->actionInvert();
    QCOMPARE(rec.takeRecords(), QStringList({"block.eventChanged()", "block.eventChanged()",
                                             "eventBooleanChanged()", "eventBooleanFalse()"}));
    emit adaptor->actionSetFalse();
    QCOMPARE(rec.takeRecords(), QStringList());
    // The silent form still updates the number along with the boolean, hence two block reports,
    // but none of the three adaptor events.
    emit adaptor->actionSetBooleanSilent(QStringLiteral("1"));
    QCOMPARE(rec.takeRecords(), QStringList({"block.eventChanged()", "block.eventChanged()"}));
    QCOMPARE(variable->integerValue(), 1);

    // Set past the adaptor, the number follows at the switch to script values.
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(variable->isBooleanValue(), false);
    variable->setBooleanValue(true);
    // Setting the design value on the delegate does not touch the derived number, which stays 0
    // until the variable is started again.
    QCOMPARE(variable->integerValue(), 0);
    setMode(CObjectPropertySelector::ScriptValue);
    QCOMPARE(variable->integerValue(), 1);
}

void TestVariables::numberStore_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("integerOnly");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("isInteger");
    QTest::addColumn<bool>("positive");
    // The columns after the input are what the delegate must hold: the stored number and the
    // values derived from it. With one decimal 2.54 is stored as 2.5, and its integer form is 3.
    QTest::newRow("one decimal") << 1 << false << "2.54" << 2.5 << 3 << false << true;
    QTest::newRow("whole numbers only") << 1 << true << "2.54" << 3.0 << 3 << true << true;
    // Halves go towards the larger number and not away from zero: -2.5 gives -2, -0.5 gives 0 and
    // 2.5 gives 3. Below the half, -2.6 gives -3.
    QTest::newRow("half rounds upward") << 6 << false << "-2.5" << -2.5 << -2 << false << false;
    QTest::newRow("below the half") << 6 << false << "-2.6" << -2.6 << -3 << false << false;
    QTest::newRow("zero is positive") << 6 << false << "0" << 0.0 << 0 << true << true;
    QTest::newRow("two decimals") << 2 << false << "3.14159" << 3.14 << 3 << false << true;
    QTest::newRow("whole half") << 2 << true << "2.5" << 3.0 << 3 << true << true;
    QTest::newRow("small negative") << 2 << false << "-0.5" << -0.5 << 0 << false << false;
    // Text that is no number counts as 0, so it gets the same derived values as the "zero is
    // positive" row.
    QTest::newRow("no number") << 6 << false << "abc" << 0.0 << 0 << true << true;
}

void TestVariables::numberStore()
{
    QFETCH(int, decimals);
    QFETCH(bool, integerOnly);
    QFETCH(QString, value);
    QFETCH(double, stored);
    QFETCH(int, integer);
    QFETCH(bool, isInteger);
    QFETCH(bool, positive);
    CBlock block(CBlock::VarNumber, nullptr);
    auto *variable = delegateOf<CVarNumberDelegate>(block);
    auto *adaptor = adaptorOf<CVarNumberDelegateScriptAdaptor>(block);
    variable->setDecimals(decimals);
    variable->setIntegerOnly(integerOnly);
    // Through init on the design values and through the setter on script values alike.
    variable->setDoubleNumber(value.toDouble());
    // The same expectations hold on both ways in. The first pass lets init round and derive from
    // the design value; the second sends the text through the action.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0) {
            emit adaptor->init();
        } else {
            // After the first pass the variable may already hold the expected number, and setting
            // it again would count as no change. Going by 77, a value no row expects, forces the
            // second action to compute the derived values anew.
            emit adaptor->actionSetNumber(QStringLiteral("77"));
            emit adaptor->actionSetNumber(value);
        }
        QCOMPARE(variable->doubleNumber(), stored);
        QCOMPARE(variable->integerNumber(), integer);
        QCOMPARE(variable->isIsInteger(), isInteger);
        QCOMPARE(variable->isIsDouble(), isInteger);
        QCOMPARE(variable->isIsPositive(), positive);
        QCOMPARE(variable->isIsNegative(), !positive);
    }
}

namespace {
const QStringList numberEventNames = {"eventNumberChanged"};
}

void TestVariables::numberEvents()
{
    CBlock block(CBlock::VarNumber, nullptr);
    auto *variable = delegateOf<CVarNumberDelegate>(block);
    auto *adaptor = adaptorOf<CVarNumberDelegateScriptAdaptor>(block);
    variable->setIntegerOnly(true);
    CSignalRecorder rec;
    watchEvents(rec, block, numberEventNames);
    emit adaptor->actionSetNumber(QStringLiteral("3"));
    // Picks out the adaptor's event, because the number of block reports depends on how many
    // derived values move along with the number.
    QCOMPARE(rec.takeRecords().filter(QStringLiteral("eventNumberChanged")).size(), 1);
    // Rounds to the value held: no change.
    emit adaptor->actionSetNumber(QStringLiteral("3.4"));
    emit adaptor->actionSetNumber(QStringLiteral(" 3 "));
    QCOMPARE(rec.takeRecords(), QStringList());

    // Silent: the delegate's changes reach the block, the adaptor stays quiet.
    emit adaptor->actionSetNumberSilent(QStringLiteral("-4"));
    QCOMPARE(variable->doubleNumber(), -4.0);
    const QStringList records = rec.takeRecords();
    QVERIFY(!records.isEmpty());
    // If the count of block reports equals the size of the list, nothing else is in it, so no
    // adaptor event was raised.
    QCOMPARE(records.count(QStringLiteral("block.eventChanged()")), records.size());
}

void TestVariables::numberActions_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<double>("result");
    const QString arithmetic = QStringLiteral("actionArithmetic");
    // Results are kept to six significant digits. The operands 1000000 and 1 give 1000000, which
    // equals the start value and therefore also means no event. In the next row 1234567 and 1 give
    // 1234570.
    QTest::newRow("six digits keep a million") << "1000000" << arithmetic << QVariantList{"1000000", 0, "1"}
                                               << 1000000.0;
    QTest::newRow("six digits round") << "0" << arithmetic << QVariantList{"1234567", 0, "1"} << 1234570.0;
    QTest::newRow("subtraction") << "0" << arithmetic << QVariantList{"2", 1, "5.5"} << -3.5;
    QTest::newRow("multiplication") << "0" << arithmetic << QVariantList{"2", 2, "1.5"} << 3.0;
    QTest::newRow("division") << "0" << arithmetic << QVariantList{"1", 3, "4"} << 0.25;
    // A division by zero is dropped: the variable keeps 42 and raises nothing. An operation number
    // the action doesn't know ends the same way.
    QTest::newRow("division by zero") << "42" << arithmetic << QVariantList{"1", 3, "0"} << 42.0;
    // The modulus works on whole numbers and takes the sign of the left operand: 7 by -3 gives 1,
    // and -7 by 3 gives -1.
    QTest::newRow("modulus by negative") << "0" << arithmetic << QVariantList{"7", 4, "-3"} << 1.0;
    QTest::newRow("modulus of negative") << "0" << arithmetic << QVariantList{"-7", 4, "3"} << -1.0;
    // The divisor is rounded before it is used. 0.4 becomes 0, so this counts as a division by
    // zero and 42 stays.
    QTest::newRow("modulus by rounded zero") << "42" << arithmetic << QVariantList{"7", 4, "0.4"} << 42.0;
    // -3e9 lies below the int range and is held at the int minimum. In C++ the int minimum modulo
    // -1 overflows, so this pair needs care of its own. The start of 42 shows that a result of 0
    // was really stored and the action not just skipped.
    QTest::newRow("modulus of the int minimum") << "42" << arithmetic << QVariantList{"-3e9", 4, "-1"}
                                                << 0.0;
    QTest::newRow("unknown operation") << "42" << arithmetic << QVariantList{"1", 9, "1"} << 42.0;
    QTest::newRow("abs") << "-2.5" << "actionAbs" << QVariantList{} << 2.5;
    QTest::newRow("ceil") << "-2.5" << "actionCeil" << QVariantList{} << -2.0;
    QTest::newRow("floor") << "-2.5" << "actionFloor" << QVariantList{} << -3.0;
    QTest::newRow("round") << "2.5" << "actionRound" << QVariantList{} << 3.0;
    // Compares the two arguments with each other and leaves the held value out: 100 is larger than
    // both, yet the result is 9. The next row does the same for the minimum with -100.
    QTest::newRow("max ignores the value") << "100" << "actionMax" << QVariantList{"2", "9"} << 9.0;
    QTest::newRow("min") << "-100" << "actionMin" << QVariantList{"2", "9"} << 2.0;
    // Six significant digits again, not the six decimals that are the default setting: those would
    // give 1.414214.
    QTest::newRow("sqrt") << "2" << "actionSqrt" << QVariantList{} << 1.41421;
    QTest::newRow("cos") << "0" << "actionCos" << QVariantList{} << 1.0;
    // Both bounds belong to the range, so 5 to 5 can give nothing but 5. A range whose end lies
    // before its start is empty and leaves the 7 in place.
    QTest::newRow("random single value") << "0" << "actionRandom" << QVariantList{5, 5} << 5.0;
    QTest::newRow("random empty range") << "7" << "actionRandom" << QVariantList{5, 4} << 7.0;
}

void TestVariables::numberActions()
{
    QFETCH(QString, start);
    QFETCH(QString, action);
    QFETCH(QVariantList, args);
    QFETCH(double, result);
    CBlock block(CBlock::VarNumber, nullptr);
    auto *variable = delegateOf<CVarNumberDelegate>(block);
    auto *adaptor = adaptorOf<CVarNumberDelegateScriptAdaptor>(block);
    // Sets the start before the recorder is attached, so neither this change nor the switch to
    // script values shows up in the records.
    emit adaptor->actionSetNumber(start);
    CSignalRecorder rec;
    watchEvents(rec, block, numberEventNames);
    invokeAction(adaptor, action, args);
    QCOMPARE(variable->doubleNumber(), result);
    QCOMPARE(rec.records().contains(QStringLiteral("eventNumberChanged()")), result != start.toDouble());
    // Stricter than the line before: if the number stays the same, the block must not report a
    // change either.
    QCOMPARE(rec.records().isEmpty(), result == start.toDouble());
}

void TestVariables::numberRandom()
{
    CBlock block(CBlock::VarNumber, nullptr);
    auto *variable = delegateOf<CVarNumberDelegate>(block);
    auto *adaptor = adaptorOf<CVarNumberDelegateScriptAdaptor>(block);
    QSet<int> seen;
    // The two actions take turns on one variable. The integer has to be read before the float
    // draw, which overwrites it.
    for (int draw = 0; draw < 1000; ++draw) {
        emit adaptor->actionRandom(0, 9);
        QVERIFY(variable->doubleNumber() >= 0 && variable->doubleNumber() <= 9);
        seen.insert(variable->integerNumber());
        emit adaptor->actionRandomFloat(0, 1);
        QVERIFY(variable->doubleNumber() >= 0 && variable->doubleNumber() <= 1);
    }
    // Ten different values prove that both 0 and 9 can be drawn. With 1000 even draws the chance
    // of missing one of the ten is about 10 times 0.9 to the power of 1000, far too small to make
    // the test unsteady.
    QCOMPARE(seen.size(), 10);
}

// Results that are not finite or beyond the int range give the integer row a defined value.
void TestVariables::numberNotFinite()
{
    CBlock block(CBlock::VarNumber, nullptr);
    auto *variable = delegateOf<CVarNumberDelegate>(block);
    auto *adaptor = adaptorOf<CVarNumberDelegateScriptAdaptor>(block);
    emit adaptor->actionSetNumber(QStringLiteral("-1"));
    // The square root of -1 is not a number. It has no integer form, so the integer row falls back
    // to 0 and the value doesn't count as whole.
    emit adaptor->actionSqrt();
    QCOMPARE(variable->integerNumber(), 0);
    QCOMPARE(variable->isIsInteger(), false);
    emit adaptor->actionSetNumber(QStringLiteral("0"));
    // The logarithm of 0 is minus infinity, which still has a sign and so counts as negative.
    emit adaptor->actionLog();
    QCOMPARE(variable->isIsNegative(), true);
    // 1e12 is whole but far beyond the int range. Converting such a double to int is undefined in
    // C++, so the integer row stops at the largest int, and at the smallest one for -1e12 below.
    emit adaptor->actionSetNumber(QStringLiteral("1e12"));
    emit adaptor->actionCeil();
    QCOMPARE(variable->integerNumber(), std::numeric_limits<int>::max());
    emit adaptor->actionSetNumber(QStringLiteral("-1e12"));
    emit adaptor->actionFloor();
    QCOMPARE(variable->integerNumber(), std::numeric_limits<int>::min());
}

namespace {
const QStringList dateEventNames = {"eventDateChanged", "eventDateError"};

// A date variable started at the fixed date.
CVarDateDelegateScriptAdaptor *startDate(CBlock &block, const QString &start)
{
    auto *variable = delegateOf<CVarDateDelegate>(block);
    // The type and the text have to be in place before init, which reads them to build the date.
    // The start date is ignored unless the type is FixedDate.
    variable->setInitDateType(CEnums::FixedDate);
    variable->setInitialDate(start);
    auto *adaptor = adaptorOf<CVarDateDelegateScriptAdaptor>(block);
    emit adaptor->init();
    return adaptor;
}
}

void TestVariables::dateStart()
{
    CBlock block(CBlock::VarDate, nullptr);
    auto *variable = delegateOf<CVarDateDelegate>(block);
    QCOMPARE(variable->initDateType(), CEnums::EmptyDate);
    QCOMPARE(variable->isValidDate(), false);
    CSignalRecorder rec;
    rec.watch(block.delegate()->scriptAdaptor(), dateEventNames);
    // An empty date is not an invalid one. After init it stands at the epoch, with time 0 and the
    // first of January 1970, and is both empty and valid; before init it was not valid.
    emit adaptorOf<CVarDateDelegateScriptAdaptor>(block)->init();
    QCOMPARE(variable->time(), QStringLiteral("0"));
    QCOMPARE(variable->isEmptyDate(), true);
    QCOMPARE(variable->isValidDate(), true);
    QCOMPARE(variable->dateIsoString(), QStringLiteral("1970-01-01T00:00:00.000Z"));
    QCOMPARE(variable->fullYear(), 1970);
    QCOMPARE(variable->date(), 1);
    QCOMPARE(rec.records(), QStringList());

    // The first action while design values are shown starts every variable afresh: the current date
    // is taken anew.
    variable->setInitDateType(CEnums::CurrentDate);
    // A variable of another kind on purpose: its action touches the date variable through nothing
    // but the switch of the shared selector.
    CBlock other(CBlock::VarString, nullptr);
    // Read ahead of the action, so the date taken during the switch can't be earlier than this.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    emit adaptorOf<CVarStringDelegateScriptAdaptor>(other)->actionSetString(QStringLiteral("x"));
    QVERIFY(variable->time().toLongLong() >= before);
    QCOMPARE(variable->isEmptyDate(), false);
    QCOMPARE(rec.records(), QStringList());
}

void TestVariables::dateActions_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("iso");
    const QString epoch = QStringLiteral("1970-01-01T00:00:00Z");
    // Timestamps are in seconds and times in milliseconds: 86400 is one full day, while 1500 in
    // the next row is a second and a half.
    QTest::newRow("timestamp") << epoch << "actionSetTimestamp" << QVariantList{"86400"}
                               << "1970-01-02T00:00:00.000Z";
    QTest::newRow("time") << epoch << "actionSetTime" << QVariantList{"1500"} << "1970-01-01T00:00:01.500Z";
    // The day is kept and its surplus flows into the next month. 31 January plus a month is 31
    // February; February 2023 has 28 days, so 3 days are left over and the date becomes 3 March.
    // In 2024, with 29 days, it becomes 2 March.
    QTest::newRow("month rolls over") << "2023-01-31T10:00:00Z" << "actionAddMonths" << QVariantList{1}
                                      << "2023-03-03T10:00:00.000Z";
    QTest::newRow("leap year") << "2024-01-31T10:00:00Z" << "actionAddMonths" << QVariantList{1}
                               << "2024-03-02T10:00:00.000Z";
    // Counting works backwards as well: one day before 1 March is day 0 of March, the last day of
    // February.
    QTest::newRow("day before the first") << "2023-03-01T00:00:00Z" << "actionAddDays" << QVariantList{-1}
                                          << "2023-02-28T00:00:00.000Z";
    // Months count from 0, so 0 is January, while days of the month count from 1.
    QTest::newRow("january") << "2023-05-10T00:00:00Z" << "actionSetMonth" << QVariantList{0}
                             << "2023-01-10T00:00:00.000Z";
    QTest::newRow("add milliseconds") << epoch << "actionAddMSecs" << QVariantList{"-1"}
                                      << "1969-12-31T23:59:59.999Z";
    // A text that is not a whole number is refused and not rounded, so the date stays as it was
    // and no event follows.
    QTest::newRow("add no integer") << epoch << "actionAddMSecs" << QVariantList{"1.5"}
                                    << "1970-01-01T00:00:00.000Z";
    QTest::newRow("add seconds") << epoch << "actionAddSecs" << QVariantList{"61"}
                                 << "1970-01-01T00:01:01.000Z";
    // 29 February doesn't exist in 2021 and rolls over to 1 March, by the same rule as for months.
    QTest::newRow("add years") << "2020-02-29T00:00:00Z" << "actionAddYears" << QVariantList{1}
                               << "2021-03-01T00:00:00.000Z";
    QTest::newRow("hours in UTC") << epoch << "actionSetHoursUTC" << QVariantList{5}
                                  << "1970-01-01T05:00:00.000Z";
    QTest::newRow("same part") << "2023-05-10T00:00:00Z" << "actionSetDate" << QVariantList{10}
                               << "2023-05-10T00:00:00.000Z";
    QTest::newRow("new date") << epoch << "actionDate" << QVariantList{"2000-01-02T03:04:05Z"}
                              << "2000-01-02T03:04:05.000Z";
}

void TestVariables::dateActions()
{
    QFETCH(QString, start);
    QFETCH(QString, action);
    QFETCH(QVariantList, args);
    QFETCH(QString, iso);
    CBlock block(CBlock::VarDate, nullptr);
    auto *variable = delegateOf<CVarDateDelegate>(block);
    CVarDateDelegateScriptAdaptor *adaptor = startDate(block, start);
    const QString before = variable->dateIsoString();
    CSignalRecorder rec;
    rec.watch(adaptor, dateEventNames);
    invokeAction(adaptor, action, args);
    QCOMPARE(variable->dateIsoString(), iso);
    // A change is expected just where the date moved. "same part" sets the 10th on a date that is
    // already the 10th, so it must stay quiet.
    QCOMPARE(rec.records(), iso == before ? QStringList() : QStringList({"eventDateChanged()"}));
    // The other rows are checked against values that Qt derives from the expected text, so a data
    // row needs no more than the ISO form.
    const QDateTime utc = QDateTime::fromString(iso, Qt::ISODateWithMs);
    QCOMPARE(variable->time(), QString::number(utc.toMSecsSinceEpoch()));
    QCOMPARE(variable->timestamp(), QString::number(utc.toSecsSinceEpoch()));
    QCOMPARE(variable->date(), utc.date().day());
    // QDate counts months from 1 and the variable from 0, so January is 0.
    QCOMPARE(variable->month(), utc.date().month() - 1);
    // QDate numbers the days from 1 for Monday to 7 for Sunday. The remainder by 7 turns Sunday
    // into 0 and leaves the others: Thursday, 1 January 1970, stays 4.
    QCOMPARE(variable->dayUTC(), utc.date().dayOfWeek() % 7);
    QCOMPARE(variable->isValidDate(), true);
}

void TestVariables::dateInvalid()
{
    // Before init there is no date: actions change nothing. (The switch to script values would
    // start the date, so the variable is made in script mode.)
    setMode(CObjectPropertySelector::ScriptValue);
    CBlock block(CBlock::VarDate, nullptr);
    auto *variable = delegateOf<CVarDateDelegate>(block);
    auto *adaptor = adaptorOf<CVarDateDelegateScriptAdaptor>(block);
    CSignalRecorder rec;
    rec.watch(adaptor, dateEventNames);
    emit adaptor->actionSetDate(5);
    QCOMPARE(variable->date(), 0);
    QCOMPARE(rec.takeRecords(), QStringList());

    // Unlike the quiet start in dateStart, an unreadable start date does raise an event, the error
    // one. The date then counts as empty and invalid, and its parts read 0.
    startDate(block, QStringLiteral("xyz"));
    QCOMPARE(variable->errorText(), QStringLiteral("Invalid Date"));
    QCOMPARE(variable->isValidDate(), false);
    QCOMPARE(variable->isEmptyDate(), true);
    QCOMPARE(variable->date(), 0);
    QCOMPARE(rec.takeRecords(), QStringList({"eventDateError()"}));
    // From an invalid date, a valid one raises no change.
    emit adaptor->actionDate(QStringLiteral("2020-05-05T00:00:00Z"));
    QCOMPARE(variable->date(), 5);
    QCOMPARE(variable->isValidDate(), true);
    QCOMPARE(variable->errorText(), QString());
    QCOMPARE(rec.takeRecords(), QStringList());
    // An unreadable time doesn't leave the old date standing: it makes the valid date of the step
    // before invalid again.
    emit adaptor->actionSetTime(QStringLiteral("abc"));
    QCOMPARE(variable->isValidDate(), false);
    QCOMPARE(rec.takeRecords(), QStringList({"eventDateError()"}));
}

void TestVariables::dateLocale()
{
    CBlock block(CBlock::VarDate, nullptr);
    auto *variable = delegateOf<CVarDateDelegate>(block);
    variable->setLocale(QStringLiteral("en_US"));
    variable->setFormattingOptions(QStringLiteral("d MMMM yyyy"));
    CVarDateDelegateScriptAdaptor *adaptor = startDate(block, QStringLiteral("2023-05-10T00:00:00Z"));
    // The formatting options decide all three texts, so the date and the time form don't differ
    // from the full one here.
    QCOMPARE(variable->localeString(), QStringLiteral("10 May 2023"));
    QCOMPARE(variable->localeDateString(), variable->localeString());
    QCOMPARE(variable->localeTimeString(), variable->localeString());
    CSignalRecorder rec;
    watchEvents(rec, block, dateEventNames);
    // The name is trimmed before it is compared, so this is the locale already held and not even
    // the block hears of it.
    emit adaptor->actionSetLocale(QStringLiteral("  en_US "));
    QCOMPARE(rec.takeRecords(), QStringList());
    // The month name changes from May to Mai, but the moment in time is the same, so
    // eventDateChanged must not follow.
    emit adaptor->actionSetLocale(QStringLiteral("de_DE"));
    QCOMPARE(variable->locale(), QStringLiteral("de_DE"));
    QCOMPARE(variable->localeString(), QStringLiteral("10 Mai 2023"));
    QVERIFY(!rec.records().contains(QStringLiteral("eventDateChanged()")));
}

// The start settings hold one value, which scripts change for good.
void TestVariables::dateSingleRows()
{
    CBlock block(CBlock::VarDate, nullptr);
    auto *variable = delegateOf<CVarDateDelegate>(block);
    QCOMPARE(variable->getProperty(0), QStringLiteral("1"));
    QVERIFY(variable->setProperty(0, QStringLiteral("FixedDate")));
    QCOMPARE(variable->initDateType(), CEnums::CurrentDate);
    CSignalRecorder rec;
    rec.watch(variable, {QStringLiteral("initialDateChanged")});
    setMode(CObjectPropertySelector::ScriptValue);
    // Written while script values are shown, and still there after the return. A row with a
    // separate script value would show its design value again.
    variable->setInitialDate(QStringLiteral("2000-01-01"));
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(variable->getProperty(CVarDateDelegate::RowInitialDate), QStringLiteral("2000-01-01"));
    // One signal for the write itself and none for the two switches, since the single value
    // doesn't change with the mode.
    QCOMPARE(rec.records().size(), 1);
}

namespace {
const QStringList arrayEventNames = {"eventArrayChanged", "eventArrayLengthChanged", "eventArrayEmpty",
                                     "eventArrayNotEmpty",  "eventArrayIndex",         "eventArrayAdded",
                                     "eventArrayRemoved"};
}

void TestVariables::arraySet()
{
    CBlock block(CBlock::VarArray, nullptr);
    auto *variable = delegateOf<CVarArrayDelegate>(block);
    auto *adaptor = adaptorOf<CVarArrayDelegateScriptAdaptor>(block);
    CSignalRecorder rec;
    rec.watch(adaptor, arrayEventNames);
    // The separator serves just to take the text apart. Whatever it was, the items are then kept
    // joined by commas, by line breaks in the model form, and as JSON.
    emit adaptor->actionSetArraySep(QStringLiteral("a;b;c"), QStringLiteral(";"));
    QCOMPARE(variable->arrayString(), QStringLiteral("a,b,c"));
    QCOMPARE(variable->arrayModel(), QStringLiteral("a\nb\nc"));
    QCOMPARE(variable->arrayJson(), QStringLiteral("[\"a\",\"b\",\"c\"]"));
    QCOMPARE(variable->arrayLength(), 3);
    QCOMPARE(variable->arrayFisrtValue(), QStringLiteral("a"));
    QCOMPARE(variable->arrayLastValue(), QStringLiteral("c"));
    QCOMPARE(variable->isArrayEmpty(), false);
    // The length event is raised last, and only when the length differs. A change that keeps the
    // length raises the first two events alone, as the rows of arrayActions show.
    QCOMPARE(rec.takeRecords(), QStringList({"eventArrayChanged()", "eventArrayNotEmpty()",
                                             "eventArrayLengthChanged()"}));
    // The same three items by another separator: the lists are compared, not the texts passed in,
    // so nothing changes.
    emit adaptor->actionSetArray(QStringLiteral("a,b,c"));
    QCOMPARE(rec.takeRecords(), QStringList());
    // The JSON form encodes its items: quotes, backslashes and control characters escaped, other text kept.
    emit adaptor->actionSetArray(QStringLiteral("say \"hi\",a\\b,\u00e9\n"));
    QCOMPARE(variable->arrayJson(), QStringLiteral("[\"say \\\"hi\\\"\",\"a\\\\b\",\"\u00e9\\n\"]"));
    // Reading the text back with Qt's own parser proves more than the comparison above: the form
    // is valid JSON and yields the very same three items.
    QCOMPARE(QJsonDocument::fromJson(variable->arrayJson().toUtf8()).array().toVariantList(),
             QVariantList({"say \"hi\"", "a\\b", QStringLiteral("\u00e9\n")}));
    rec.clear();

    // Silent: the delegate's changes reach the block, the adaptor stays quiet.
    CSignalRecorder blockRec;
    // A second recorder is used because the first one doesn't listen to the block.
    watchEvents(blockRec, block, arrayEventNames);
    emit adaptor->actionSetArraySilent(QStringLiteral("x|y"), QStringLiteral("|"));
    QCOMPARE(variable->arrayString(), QStringLiteral("x,y"));
    const QStringList records = blockRec.takeRecords();
    QVERIFY(!records.isEmpty());
    QCOMPARE(records.count(QStringLiteral("block.eventChanged()")), records.size());
}

void TestVariables::arrayActions_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("events");
    // The lists build on each other in the order in which the events are raised: change and fill
    // state, then the length, then what was added.
    const QStringList changed = {"eventArrayChanged()", "eventArrayNotEmpty()"};
    const QStringList longer = changed + QStringList{"eventArrayLengthChanged()"};
    const QStringList added = longer + QStringList{"eventArrayAdded()"};
    // Removing the last item leaves an empty text, which still counts as a list of one empty item.
    // The length goes from 1 to 1, so eventArrayRemoved comes without a length event.
    QTest::newRow("remove the only item") << "a" << "actionRemove" << QVariantList{0} << ""
                                          << changed + QStringList{"eventArrayRemoved()"};
    QTest::newRow("remove out of range") << "a,b" << "actionRemove" << QVariantList{2} << "a,b"
                                         << QStringList();
    // The argument is split at its comma, so one append can add two items, and it still raises
    // eventArrayAdded once.
    QTest::newRow("append two by a comma") << "a" << "actionAppend" << QVariantList{"x,y"} << "a,x,y"
                                           << added;
    QTest::newRow("append nothing") << "a" << "actionAppend" << QVariantList{""} << "a" << QStringList();
    QTest::newRow("prepend") << "a,b" << "actionPrepend" << QVariantList{"z"} << "z,a,b" << added;
    // Positions outside the list are pulled to its nearest end: -5 inserts at the front and 9 at
    // the back. Removing and moving differ from this and ignore a position outside the list.
    QTest::newRow("insert before the front") << "a,b" << "actionInsert" << QVariantList{-5, "z"} << "z,a,b"
                                             << added;
    QTest::newRow("insert past the end") << "a,b" << "actionInsert" << QVariantList{9, "z"} << "a,b,z"
                                         << added;
    QTest::newRow("insert inside") << "a,b" << "actionInsert" << QVariantList{1, "z"} << "a,z,b" << added;
    // The item is taken out first and then put in at the target position of the shortened list: a
    // leaves b,c and goes in at 2, which is the end.
    QTest::newRow("move") << "a,b,c" << "actionMove" << QVariantList{0, 2} << "b,c,a" << changed;
    QTest::newRow("move out of range") << "a,b,c" << "actionMove" << QVariantList{0, 3} << "a,b,c"
                                       << QStringList();
    QTest::newRow("move onto itself") << "a,b,c" << "actionMove" << QVariantList{1, 1} << "a,b,c"
                                      << QStringList();
    // Plain text order: "10" comes before "9" because 1 precedes 9, and capital B comes before
    // small a.
    QTest::newRow("sort by code units") << "b,B,a,10,9" << "actionSort" << QVariantList{} << "10,9,B,a,b"
                                        << changed;
    QTest::newRow("sort by numbers") << "10,9,2" << "actionSortNumeric" << QVariantList{} << "2,9,10"
                                     << changed;
    // Runs of digits compare by value and the rest as text, so x9 comes before x10 and the empty
    // item leads. x09 and x9 have the same value; x09 goes first although it stands later in the
    // input, so the order of equal values doesn't depend on where they stood.
    QTest::newRow("sort numbers inside texts") << "x10,x9,y2,x2,,x09" << "actionSortNumeric" << QVariantList{}
                                               << ",x2,x09,x9,x10,y2" << changed;
    // A negative size is taken as 0, and a size of 0 again reads as one empty item. From "a,b" the
    // length falls from 2 to 1 and is reported; from "a" in the next row it stays 1 and is not.
    QTest::newRow("resize negative") << "a,b" << "actionResize" << QVariantList{-1} << "" << longer;
    QTest::newRow("resize to none") << "a" << "actionResize" << QVariantList{0} << "" << changed;
    QTest::newRow("resize longer") << "a" << "actionResize" << QVariantList{3} << "a,," << longer;
}

void TestVariables::arraySortNumericAnyLocale()
{
    // Numbers compare by value whatever the default locale, the C locale (no numeric collation) too.
    const QLocale saved;
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        // This sets the default for the whole process, which is why the locale found at the start
        // is put back after the loop.
        QLocale::setDefault(locale);
        CBlock block(CBlock::VarArray, nullptr);
        auto *variable = delegateOf<CVarArrayDelegate>(block);
        auto *adaptor = adaptorOf<CVarArrayDelegateScriptAdaptor>(block);
        emit adaptor->actionSetArray(QStringLiteral("10,9,2,100,1.5,1.10"));
        // The items are no decimal numbers to the sort: 1.5 comes before 1.10 because after the
        // equal first part 5 is less than 10.
        emit adaptor->actionSortNumeric();
        QCOMPARE(variable->arrayString(), QStringLiteral("1.5,1.10,2,9,10,100"));
    }
    QLocale::setDefault(saved);
}

void TestVariables::arrayActions()
{
    QFETCH(QString, start);
    QFETCH(QString, action);
    QFETCH(QVariantList, args);
    QFETCH(QString, result);
    QFETCH(QStringList, events);
    CBlock block(CBlock::VarArray, nullptr);
    auto *variable = delegateOf<CVarArrayDelegate>(block);
    auto *adaptor = adaptorOf<CVarArrayDelegateScriptAdaptor>(block);
    // The start list goes in before the recorder is attached, so the records hold the events of
    // the tested action alone.
    emit adaptor->actionSetArray(start);
    CSignalRecorder rec;
    rec.watch(adaptor, arrayEventNames);
    invokeAction(adaptor, action, args);
    QCOMPARE(variable->arrayString(), result);
    // The length is the number of commas plus one, which gives 1 for an empty text as well. That
    // is also why the empty flag stays false in all rows, even where the result is "".
    QCOMPARE(variable->arrayLength(), int(result.count(QLatin1Char(',')) + 1));
    QCOMPARE(variable->isArrayEmpty(), false);
    QCOMPARE(rec.records(), events);
}

void TestVariables::arrayInit()
{
    CBlock block(CBlock::VarArray, nullptr);
    auto *variable = delegateOf<CVarArrayDelegate>(block);
    auto *adaptor = adaptorOf<CVarArrayDelegateScriptAdaptor>(block);
    // Before anything is computed the length is 0. After init an empty text gives 1, as the end of
    // this test shows.
    QCOMPARE(variable->arrayLength(), 0);
    variable->setArrayString(QStringLiteral("a,b,c"));
    // Deliberately past the three items: init can't keep an index without an item and goes back to
    // 0, so the current value is "a".
    variable->setArrayCurrentIndex(5);
    CSignalRecorder rec;
    rec.watch(adaptor, arrayEventNames);
    emit adaptor->init();
    QCOMPARE(variable->arrayModel(), QStringLiteral("a\nb\nc"));
    QCOMPARE(variable->arrayLength(), 3);
    QCOMPARE(variable->arrayCurrentIndex(), 0);
    QCOMPARE(variable->arrayCurrentValue(), QStringLiteral("a"));
    QCOMPARE(rec.records(), QStringList());

    variable->setArrayString(QString());
    // A second init computes the derived values again from the new text, replacing those of the
    // former list.
    emit adaptor->init();
    QCOMPARE(variable->arrayLength(), 1);
    QCOMPARE(variable->isArrayEmpty(), false);
    QCOMPARE(variable->arrayFisrtValue(), QString());
    QCOMPARE(variable->arrayLastValue(), QString());
    QCOMPARE(variable->arrayCurrentValue(), QString());
}

void TestVariables::arrayIndex()
{
    CBlock block(CBlock::VarArray, nullptr);
    auto *variable = delegateOf<CVarArrayDelegate>(block);
    auto *adaptor = adaptorOf<CVarArrayDelegateScriptAdaptor>(block);
    emit adaptor->actionSetArray(QStringLiteral("a,b,c"));
    CSignalRecorder rec;
    rec.watch(adaptor, arrayEventNames);
    emit adaptor->actionSetIndex(2);
    QCOMPARE(variable->arrayCurrentIndex(), 2);
    QCOMPARE(variable->arrayCurrentValue(), QStringLiteral("c"));
    QCOMPARE(rec.takeRecords(), QStringList({"eventArrayIndex()"}));
    emit adaptor->actionSetIndex(2);
    // The index 3 equals the length and is already outside, since positions run from 0 to 2.
    // Neither it nor -1 is accepted, and setting the held index again is no change.
    emit adaptor->actionSetIndex(3);
    emit adaptor->actionSetIndex(-1);
    QCOMPARE(rec.takeRecords(), QStringList());
    // A shorter list takes the index back to the first item.
    emit adaptor->actionSetArray(QStringLiteral("x,y"));
    QCOMPARE(variable->arrayCurrentIndex(), 0);
    QCOMPARE(variable->arrayCurrentValue(), QStringLiteral("x"));
    // The delegate itself stores any index.
    variable->setArrayCurrentIndex(-3);
    QCOMPARE(variable->arrayCurrentIndex(), -3);
}

namespace {
const QStringList timerEventNames = {"eventTimerTrigger", "eventTimerStarted", "eventTimerStopped"};
}

void TestVariables::timerRepeats_data()
{
    QTest::addColumn<bool>("onStart");
    QTest::addColumn<int>("triggers");
    QTest::newRow("timeouts only") << false << 3;
    QTest::newRow("and one at the start") << true << 4;
}

void TestVariables::timerRepeats()
{
    QFETCH(bool, onStart);
    QFETCH(int, triggers);
    CBlock block(CBlock::VarTimer, nullptr);
    auto *variable = delegateOf<CVarTimerDelegate>(block);
    auto *adaptor = adaptorOf<CVarTimerDelegateScriptAdaptor>(block);
    // Short enough to keep the test quick. The repeats count the timeouts; a trigger at the start
    // comes on top, so 3 repeats give 4 triggers with it and 3 without.
    variable->setTimerInterval(5);
    variable->setTimerRepeats(3);
    variable->setTimerTriggerOnStart(onStart);
    CSignalRecorder rec;
    rec.watch(adaptor, timerEventNames);
    emit adaptor->actionStartTimer();
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    QStringList expected = {"eventTimerStarted()"};
    if (onStart)
        expected << "eventTimerTrigger()";
    // Checked directly after the action, before the event loop can run a timeout: the started
    // event and the trigger at the start are raised by the action itself, in this order.
    QCOMPARE(rec.records(), expected);
    QTRY_VERIFY(rec.records().contains(QStringLiteral("eventTimerStopped()")));
    // Six more intervals, in which a timer that had not really stopped would add further triggers
    // and fail the comparison below.
    QTest::qWait(30);
    // With a trigger at the start, one is already in the expected list, so the count begins at 1.
    for (int i = onStart ? 1 : 0; i < triggers; ++i)
        expected << "eventTimerTrigger()";
    QCOMPARE(rec.records(), expected << "eventTimerStopped()");
    // The stop action raises its event also on a stopped timer.
    rec.clear();
    emit adaptor->actionStopTimer();
    QCOMPARE(rec.records(), QStringList({"eventTimerStopped()"}));
}

void TestVariables::timerRestartAndDesign()
{
    CBlock block(CBlock::VarTimer, nullptr);
    auto *variable = delegateOf<CVarTimerDelegate>(block);
    auto *adaptor = adaptorOf<CVarTimerDelegateScriptAdaptor>(block);
    variable->setTimerInterval(5);
    // Zero repeats mean no limit. Waiting for four triggers shows that the timer neither stops at
    // once nor after a single timeout.
    variable->setTimerRepeats(0);
    CSignalRecorder rec;
    rec.watch(adaptor, timerEventNames);
    emit adaptor->actionStartTimer();
    QTRY_VERIFY(rec.records().count(QStringLiteral("eventTimerTrigger()")) >= 4);
    rec.clear();
    emit adaptor->actionRestartTimer();
    // A restart of a running timer reports a start but no stop in between. The later check makes
    // sure that no stop follows with the next triggers either.
    QCOMPARE(rec.takeRecords(), QStringList({"eventTimerStarted()"}));
    QTRY_VERIFY(!rec.records().isEmpty());
    QVERIFY(!rec.records().contains(QStringLiteral("eventTimerStopped()")));
    // The return to design values stops it without an event.
    setMode(CObjectPropertySelector::ActualValue);
    rec.clear();
    QTest::qWait(30);
    QCOMPARE(rec.records(), QStringList());
}

void TestVariables::documentRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("written");
    // The names stand in the order of the rows, since documentRows collects them by ascending
    // index and compares the lists as a whole.
    QTest::newRow("date") << int(CBlock::VarDate)
                          << QStringList{"initDateType", "initialDate", "locale", "formattingOptions"};
    QTest::newRow("array") << int(CBlock::VarArray) << QStringList{"arrayString", "arrayCurrentIndex"};
}

// A saved variable's document holds its written rows and none of its derived ones.
void TestVariables::documentRows()
{
    QFETCH(int, kind);
    QFETCH(QStringList, written);
    CMagazine magazine;
    magazine.resetMagazine();
    magazine.createPage();
    // createChild takes the kind by its name, so the number from the data row is turned into its
    // enum key.
    const QString key = QLatin1String(QMetaEnum::fromType<CBlock::DelegateEnum>().valueToKey(kind));
    auto *block = qobject_cast<CBlock *>(magazine.createPage()->createChild(CEnums::Block, key));
    QVERIFY(block);
    CAbstractDelegate *variable = block->delegate();
    // Called by name because the adaptor's class depends on the kind. After init the derived rows
    // hold computed values, so their absence from the document shows that they are left out on
    // purpose and not just because they are empty.
    QVERIFY(QMetaObject::invokeMethod(variable->scriptAdaptor(), "init"));
    const QString document = QString::fromUtf8(CXmlData::generateXmlContent(&magazine));
    // The page holds a single block, so the first delegate element is the variable's. Searching in
    // this part alone keeps equal names elsewhere in the document from matching.
    const int start = document.indexOf(QLatin1String("<delegate>"));
    QVERIFY(start >= 0);
    const int end = document.indexOf(QLatin1String("</delegate>"), start);
    const QString content = document.mid(start, end - start);
    QStringList found;
    for (int index = 0; index < variable->propertiesCount(); ++index) {
        const QString name = variable->propertyName(index);
        // The character after the name has to end it: a space, a slash or the closing bracket.
        // Without this check the name "locale" would also be found in an element called
        // "localeString".
        if (content.contains(QRegularExpression(QStringLiteral("<%1[\\s/>]").arg(name))))
            found << name;
    }
    QCOMPARE(found, written);
    // Enum values are saved under their qualified names and not as numbers.
    if (kind == CBlock::VarDate)
        QVERIFY(content.contains(QLatin1String("<initDateType>CEnums::EmptyDate</initDateType>")));
}

// The sample holds a variable of each kind; after a load each starts from its stored form.
void TestVariables::sampleVariables()
{
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);
    CProject project;
    // The sample goes through the file form and back, so the checks below see variables that were
    // read from data and not the ones that were built.
    QVERIFY2(project.loadFromData(CXmlData::generateFileContent(&sample), false),
             qPrintable(project.errorText()));
    QMap<int, CBlock *> variables;
    for (CBlock *block : project.magazine()->findChildren<CBlock *>()) {
        // Relies on the variable kinds standing next to each other in the enum, with VarString
        // first and VarTimer last.
        if (block->delegateType() >= CBlock::VarString && block->delegateType() <= CBlock::VarTimer)
            variables.insert(block->delegateType(), block);
    }
    // The map has one entry for each kind, and a further block of a kind replaces the former, so
    // the size tells whether any kind is missing. A new kind added between the two ends raises the
    // expected number by itself.
    QCOMPARE(variables.size(), CBlock::VarTimer - CBlock::VarString + 1);
    auto *colours = delegateOf<CVarArrayDelegate>(*variables.value(CBlock::VarArray));
    QCOMPARE(colours->arrayLength(), 3);
    QCOMPARE(colours->arrayLastValue(), QStringLiteral("blue"));
    auto *today = delegateOf<CVarDateDelegate>(*variables.value(CBlock::VarDate));
    QCOMPARE(today->initDateType(), CEnums::CurrentDate);
    // A date is not valid before its init, so this also shows that loading has started the
    // variables without an action.
    QCOMPARE(today->isValidDate(), true);
    QCOMPARE(today->localeString(), QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(delegateOf<CVarNumberDelegate>(*variables.value(CBlock::VarNumber))->isIsPositive(), true);
}

void TestVariables::toolRows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("lines");
    // A printed line has the row's index, its name, a number, the default in quotes and then
    // marks. The mark "unwritten" stands on derived rows such as stringLength, which a saved
    // document leaves out. The count covers all rows of the kind, while the lines are a selection.
    QTest::newRow("string") << "string" << 5
                            << QStringList{"0 string 10 \"\"", "1 stringLength 2 \"0\" unwritten",
                                           "2 stringEmpty 1 \"false\" unwritten", "4 truncate 2 \"0\""};
    QTest::newRow("boolean") << "boolean" << 2
                             << QStringList{"0 booleanValue 1 \"false\"", "1 integerValue 2 \"0\" unwritten"};
    QTest::newRow("number") << "number" << 9
                            << QStringList{"0 doubleNumber 6 \"0\"", "2 unsingnedOnly 1 \"false\"",
                                           "3 decimals 2 \"6\"", "5 isInteger 1 \"false\" unwritten"};
    QTest::newRow("date") << "date" << 35
                          << QStringList{"0 initDateType 2 \"1\" enum single",
                                         "1 initialDate 10 \"2019-08-02\" single",
                                         "10 time 10 \"0\" unwritten",
                                         "34 validDate 1 \"false\" unwritten", "31 locale 10 \"\""};
    QTest::newRow("array") << "array" << 9
                           << QStringList{"0 arrayString 10 \"\"", "4 arrayCurrentIndex 2 \"0\"",
                                          "5 arrayFisrtValue 10 \"\" unwritten",
                                          "7 arrayEmpty 1 \"false\" unwritten"};
    QTest::newRow("timer") << "timer" << 3
                           << QStringList{"0 timerInterval 2 \"1000\"", "1 timerRepeats 2 \"1\"",
                                          "2 timerTriggerOnStart 1 \"false\""};
}

void TestVariables::toolRows()
{
    // Outside CTest the variable is not set and there is no tool to run, so the rows are skipped
    // and not failed.
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    QFETCH(QString, type);
    QFETCH(int, count);
    QFETCH(QStringList, lines);
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("kinds"), type});
    QCOMPARE(run.exitCode, 0);
    // Dropping empty parts keeps the line break at the end of the output from counting as one more
    // row.
    const QStringList printed = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(printed.size(), count);
    // Looks for whole lines wherever they stand, so a changed default or mark fails, and the
    // message names the line that was expected.
    for (const QString &line : lines)
        QVERIFY2(printed.contains(line), qPrintable(line));
}

KESTROVA_TEST_MAIN(TestVariables)
#include "tst_variables.moc"
