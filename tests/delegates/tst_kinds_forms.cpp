// The form-control kind: its own rows and exceptions to the property pattern (the single exclusive
// helper, the line lists), its script actions on a block (the item lookup, the text and check actions),
// the exclusive group of a page, and what documents and kestrova-tool show of it. Rows in general are
// walked by tst_generated_tables.
#include "cblock.h"
#include "ccontrolsdelegate.h"
#include "ccontrolsdelegatescriptadaptor.h"
#include "cmagazine.h"
#include "cpage.h"
#include "csignalrecorder.h"
#include "cxmldata.h"
#include "testmain.h"

#include <QRegularExpression>

#include <functional>

// Each test builds its own block or page, but all of them share the one CObjectPropertySelector,
// whose type decides whether a setter changes a design value or a script value. Qt Test pairs each
// function with the _data function of the same name and runs it once per row.
class TestKindsForms : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row. The script actions can leave
    // the selector at ScriptValue, and without the reset the next test would start there, so its
    // plain setters would no longer write design values.
    void cleanup() { setMode(CObjectPropertySelector::ActualValue); }

    void controlsRows();
    void controlsExclusiveHelper();
    void controlsSetIndex();
    void controlsShortValues();
    void controlsIndexLookup_data();
    void controlsIndexLookup();
    void controlsTextActions_data();
    void controlsTextActions();
    void controlsSetText();
    void controlsCheckActions();
    void controlsExclusiveGroup();
    void controlsDocument();
    void toolRows_data();
    void toolRows();

private:
    // The selector is a single shared instance, so a switch reaches the delegates that already
    // exist and can itself make them announce changed values, as controlsExclusiveHelper relies
    // on.
    static void setMode(CObjectPropertySelector::PropertyValueType type)
    {
        CObjectPropertySelector::instance()->setType(type);
    }
};

namespace {
// Gives null when the block's delegate is of another class. The callers use the result unchecked,
// so the block must have been made with the kind that matches D.
template<typename D>
D *delegateOf(CBlock &block)
{
    return qobject_cast<D *>(block.delegate());
}

// The script actions are signals of the adaptor: a test emits one to act as a script would, then
// reads the outcome from the delegate and from the adaptor's event signals. Null for a class that
// does not match, as with delegateOf.
template<typename A>
A *adaptorOf(CBlock &block)
{
    return qobject_cast<A *>(block.delegate()->scriptAdaptor());
}

// The recorder takes bare signal names and gives back records with the arguments, such as
// "eventChecked()". An event missing from this list would go unnoticed in the tests that expect no
// records.
const QStringList controlEvents = {"eventTextChanged", "eventChecked", "eventUnChecked", "eventToggled",
                                   "eventIndexChanged"};

// The XML of a document holding one block of the kind, changed before it is written.
QByteArray savedDocument(CBlock::DelegateEnum kind, const std::function<void(CAbstractDelegate *)> &change)
{
    CMagazine magazine;
    magazine.resetMagazine();
    magazine.createPage();
    // createChild takes the kind as text, so the enumerator is turned into its key:
    // CBlock::Controls becomes "Controls". If no block comes of it, the function returns an empty
    // array, which the caller has to test for before it looks for missing rows.
    const QString key = QLatin1String(QMetaEnum::fromType<CBlock::DelegateEnum>().valueToKey(kind));
    auto *block = qobject_cast<CBlock *>(magazine.createPage()->createChild(CEnums::Block, key));
    if (!block)
        return QByteArray();
    // The change has to come before the content is generated. It runs with the selector at
    // ActualValue as long as the calling test has not switched it, so the setters write design
    // values.
    change(block->delegate());
    return CXmlData::generateXmlContentFromFileContent(CXmlData::generateFileContent(&magazine), nullptr);
}

// The names of the delegate rows a document holds as elements.
bool holdsRow(const QByteArray &document, const QString &name)
{
    // An element with content opens as <name>, an empty one is written as <name/>, and both count
    // as present. The closing bracket is part of the search, so a row whose name merely starts
    // with the same letters does not match.
    return document.contains(QStringLiteral("<%1>").arg(name).toUtf8())
        || document.contains(QStringLiteral("<%1/>").arg(name).toUtf8());
}
}

void TestKindsForms::controlsRows()
{
    CControlsDelegate control;
    QCOMPARE(control.propertiesCount(), 30);
    QCOMPARE(control.model(), QStringLiteral("Item 1\nItem 2\nItem 3"));
    QCOMPARE(control.getProperty(CControlsDelegate::RowModelData), QStringLiteral("data 1\ndata 2\ndata 3"));
    QCOMPARE(control.controlOrientation(), int(Qt::Vertical));
    QCOMPARE(control.label(), QStringLiteral("Button"));
    QCOMPARE(control.maxTextLength(), 32767);
    QVERIFY(control.isOkButton() && control.isCancelButton());
    // True marks a row that is kept out of documents. With 30 rows these are 26 to 29, the four
    // that toolRows_data lists as unwritten.
    for (int i = 0; i < control.propertiesCount(); ++i)
        QCOMPARE(control.xmlFilterProperty(i), i >= 26);
    // Rows run from 0 to 29, so 30 is the first number past the end and has no type.
    QCOMPARE(control.propertyType(30), -1);
    QCOMPARE(control.propertyEnumKey(20, true), QStringLiteral("CEnums::Text"));
    // An enumeration row takes any number; a text that is no number reads as 0.
    QVERIFY(control.setProperty(CControlsDelegate::RowControlType, QStringLiteral("42")));
    QCOMPARE(int(control.controlType()), 42);
    QVERIFY(control.setProperty(CControlsDelegate::RowControlType, QStringLiteral("x")));
    QCOMPARE(control.controlType(), CEnums::Button);
    // The button images, the normal one first, each only when set.
    QCOMPARE(control.files(), QStringList());
    // The selected image is set first on purpose: the list still puts the normal image in front,
    // so its order does not come from the order of the setters.
    control.setButtonSelectedImage(QStringLiteral("on.png"));
    QCOMPARE(control.files(), QStringList({"on.png"}));
    control.setButtonImage(QStringLiteral("off.png"));
    QCOMPARE(control.files(), QStringList({"off.png", "on.png"}));
}

// The helper is one value in either mode: a script's value stays after the return to design values,
// which announces nothing for it.
void TestKindsForms::controlsExclusiveHelper()
{
    CBlock block(CBlock::Controls, nullptr);
    auto *control = delegateOf<CControlsDelegate>(block);
    setMode(CObjectPropertySelector::ScriptValue);
    control->setExclusiveHelper(true);
    control->setChecked(true);
    // The recorder starts after both script values are set, so it holds only what the mode switch
    // itself announces.
    CSignalRecorder rec;
    rec.watch(control, {"exclusiveHelperChanged", "checkedChanged"});
    // The checked state has a separate design value, false, so the switch turns true into false
    // and signals it. The helper has one value for both modes, so it stays true and is silent.
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(rec.takeRecords(), QStringList({"checkedChanged(false)"}));
    QVERIFY(control->isExclusiveHelper());
    QCOMPARE(control->getProperty(CControlsDelegate::RowExclusiveHelper), QStringLiteral("true"));
    QVERIFY(control->setProperty(CControlsDelegate::RowExclusiveHelper, QStringLiteral("false")));
    QCOMPARE(rec.takeRecords(), QStringList({"exclusiveHelperChanged(false)"}));
}

// SetIndex on the default lists: a fraction chooses the item below it, an index beyond the items
// changes only the index, a negative one clears the choice, the index in force changes nothing.
void TestKindsForms::controlsSetIndex()
{
    CBlock block(CBlock::Controls, nullptr);
    auto *control = delegateOf<CControlsDelegate>(block);
    auto *adaptor = adaptorOf<CControlsDelegateScriptAdaptor>(block);
    CSignalRecorder rec;
    rec.watch(adaptor, controlEvents);
    emit adaptor->actionSetIndex(1.7);
    // The index keeps its fraction although the lookup uses item 1, the second line of each list.
    QCOMPARE(control->getProperty(CControlsDelegate::RowControlCurrentIndex), QStringLiteral("1.7"));
    QCOMPARE(control->listLabel(), QStringLiteral("Item 2"));
    QCOMPARE(control->listValue(), QStringLiteral("data 2"));
    QCOMPARE(control->text(), QStringLiteral("Item 2"));
    // The text event comes before the index event. Taking the records also empties the recorder,
    // so each later comparison sees only the events of its own step.
    QCOMPARE(rec.takeRecords(), QStringList({"eventTextChanged()", "eventIndexChanged()"}));

    // The three items have the indexes 0 to 2. With 5 the label and text of the previous step
    // stay, so no text event is sent.
    emit adaptor->actionSetIndex(5);
    QCOMPARE(control->controlCurrentIndex(), 5.0);
    QCOMPARE(control->listLabel(), QStringLiteral("Item 2"));
    QCOMPARE(control->text(), QStringLiteral("Item 2"));
    QCOMPARE(rec.takeRecords(), QStringList({"eventIndexChanged()"}));

    emit adaptor->actionSetIndex(-1);
    QCOMPARE(control->listLabel(), QString());
    QCOMPARE(control->listValue(), QString());
    QCOMPARE(control->text(), QString());
    QVERIFY(control->isTextEmpty());
    QCOMPARE(rec.takeRecords(), QStringList({"eventTextChanged()", "eventIndexChanged()"}));

    emit adaptor->actionSetIndex(-1);
    QCOMPARE(rec.takeRecords(), QStringList());
}

// An item beyond the values keeps the previous value; lines are taken as they stand.
void TestKindsForms::controlsShortValues()
{
    CBlock block(CBlock::Controls, nullptr);
    auto *control = delegateOf<CControlsDelegate>(block);
    // Splitting at the line feeds gives three items: "a", an empty one, and " c\r" with its space
    // and carriage return kept. The value list set next has one line, so only item 0 has a value
    // of its own.
    control->setModel(QStringLiteral("a\n\n c\r"));
    control->setModelData(QStringLiteral("x"));
    auto *adaptor = adaptorOf<CControlsDelegateScriptAdaptor>(block);
    // A new control already has index 0, and setting the index in force does nothing. 0.5 differs
    // from it yet still chooses item 0.
    emit adaptor->actionSetIndex(0.5);
    QCOMPARE(control->text(), QStringLiteral("a"));
    QCOMPARE(control->listValue(), QStringLiteral("x"));
    emit adaptor->actionSetIndex(2);
    QCOMPARE(control->listLabel(), QStringLiteral(" c\r"));
    QCOMPARE(control->text(), QStringLiteral(" c\r"));
    QCOMPARE(control->listValue(), QStringLiteral("x"));
    // The blank line is an item like the others: choosing it empties the text, while the value "x"
    // from item 0 stays.
    emit adaptor->actionSetIndex(1);
    QCOMPARE(control->text(), QString());
    QCOMPARE(control->listValue(), QStringLiteral("x"));
}

void TestKindsForms::controlsIndexLookup_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("byValue");
    QTest::addColumn<QString>("search");
    QTest::addColumn<double>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("indexEvents");
    const QString items = QStringLiteral("Item 1\nItem 2\nItem 3");
    QTest::newRow("by text") << items << false << "Item 3" << 2.0 << "Item 3" << "data 3" << 1;
    QTest::newRow("by value") << items << true << "data 3" << 2.0 << "Item 3" << "data 3" << 1;
    // "data 1" belongs to index 0, which a new control already has, so the action changes nothing
    // and the text and value stay empty.
    QTest::newRow("by value, index in force") << items << true << "data 1" << 0.0 << "" << "" << 0;
    // "A" stands at 0 and 2 and the later one wins, with a single index event. The value is "data
    // 3" because the test replaces only the model and keeps the default value list.
    QTest::newRow("last match stays") << "A\nB\nA" << false << "A" << 2.0 << "A" << "data 3" << 1;
    QTest::newRow("letter case differs") << "A\nB\nA" << false << "a" << 0.0 << "" << "" << 0;
    QTest::newRow("empty list") << "" << false << "" << 0.0 << "" << "" << 0;
}

void TestKindsForms::controlsIndexLookup()
{
    QFETCH(QString, model);
    QFETCH(bool, byValue);
    QFETCH(QString, search);
    QFETCH(double, index);
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(int, indexEvents);
    CBlock block(CBlock::Controls, nullptr);
    auto *control = delegateOf<CControlsDelegate>(block);
    control->setModel(model);
    auto *adaptor = adaptorOf<CControlsDelegateScriptAdaptor>(block);
    QSignalSpy indexChanged(adaptor, &CControlsDelegateScriptAdaptor::eventIndexChanged);
    if (byValue)
        emit adaptor->actionSetIndexByValue(search);
    else
        emit adaptor->actionSetIndexByText(search);
    QCOMPARE(control->controlCurrentIndex(), index);
    QCOMPARE(control->text(), text);
    QCOMPARE(control->listValue(), value);
    QCOMPARE(indexChanged.count(), indexEvents);
    // The action leaves the selector at ScriptValue in every row, even where the search finds
    // nothing.
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
}

void TestKindsForms::controlsTextActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("joint");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("textEvents");
    // The joint goes between the old and the new text: "old" + "p" + "x" when appending, "x" + "s"
    // + "old" when prepending. An empty text still brings its joint along; only when both are
    // empty does the text stay as it was.
    QTest::newRow("append") << "append" << "x" << "p" << "oldpx" << 1;
    QTest::newRow("prepend") << "prepend" << "x" << "s" << "xsold" << 1;
    QTest::newRow("append the prefix alone") << "append" << "" << "p" << "oldp" << 1;
    QTest::newRow("append nothing") << "append" << "" << "" << "old" << 0;
    QTest::newRow("prepend nothing") << "prepend" << "" << "" << "old" << 0;
}

void TestKindsForms::controlsTextActions()
{
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(QString, joint);
    QFETCH(QString, result);
    QFETCH(int, textEvents);
    CBlock block(CBlock::Controls, nullptr);
    auto *control = delegateOf<CControlsDelegate>(block);
    control->setText(QStringLiteral("old"));
    auto *adaptor = adaptorOf<CControlsDelegateScriptAdaptor>(block);
    QSignalSpy textChanged(adaptor, &CControlsDelegateScriptAdaptor::eventTextChanged);
    if (action == QLatin1String("append"))
        emit adaptor->actionAppendText(text, joint);
    else
        emit adaptor->actionPrependText(text, joint);
    QCOMPARE(control->text(), result);
    // The stored length follows a text change made by the action, 5 for "oldpx". The plain setText
    // before it does not update the length, so where nothing is joined it is still 0 although
    // "old" has three letters.
    QCOMPARE(control->textLength(), textEvents ? result.size() : 0);
    QCOMPARE(textChanged.count(), textEvents);
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
}

void TestKindsForms::controlsSetText()
{
    CBlock block(CBlock::Controls, nullptr);
    auto *control = delegateOf<CControlsDelegate>(block);
    control->setText(QStringLiteral("old"));
    auto *adaptor = adaptorOf<CControlsDelegateScriptAdaptor>(block);
    QSignalSpy textChanged(adaptor, &CControlsDelegateScriptAdaptor::eventTextChanged);
    // Setting the text already in force leaves even the selector untouched, unlike appending
    // nothing, which still switches it to ScriptValue.
    emit adaptor->actionSetText(QStringLiteral("old"));
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ActualValue);
    QCOMPARE(textChanged.count(), 0);

    emit adaptor->actionSetText(QString());
    QCOMPARE(control->getProperty(CControlsDelegate::RowTextLength), QStringLiteral("0"));
    QCOMPARE(control->getProperty(CControlsDelegate::RowTextEmpty), QStringLiteral("true"));
    QCOMPARE(textChanged.count(), 1);
    emit adaptor->actionSetText(QStringLiteral("h\u00e9llo \U0001F600"));
    // QString counts UTF-16 units: five letters, a space and two units for the emoji make 8.
    QCOMPARE(control->textLength(), 8);
    QVERIFY(!control->isTextEmpty());
    // The script's text is a script value: the design text comes back.
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(control->text(), QStringLiteral("old"));
}

void TestKindsForms::controlsCheckActions()
{
    CBlock block(CBlock::Controls, nullptr);
    auto *control = delegateOf<CControlsDelegate>(block);
    auto *adaptor = adaptorOf<CControlsDelegateScriptAdaptor>(block);
    CSignalRecorder rec;
    rec.watch(adaptor, controlEvents);
    emit adaptor->actionToggle();
    QVERIFY(control->isChecked());
    // The event for the new state comes before the toggle event. Check and uncheck send no toggle
    // event, and nothing at all when the state is already the wanted one.
    QCOMPARE(rec.takeRecords(), QStringList({"eventChecked()", "eventToggled()"}));
    emit adaptor->actionCheck();
    QCOMPARE(rec.takeRecords(), QStringList());
    emit adaptor->actionToggle();
    QVERIFY(!control->isChecked());
    QCOMPARE(rec.takeRecords(), QStringList({"eventUnChecked()", "eventToggled()"}));
    emit adaptor->actionUnCheck();
    emit adaptor->actionForceActiveFocus();
    QCOMPARE(rec.takeRecords(), QStringList());
}

// The exclusive group of a page: the others are unchecked with the helper true while their checked
// state changes; a control that is not exclusive is left alone.
void TestKindsForms::controlsExclusiveGroup()
{
    CPage page(nullptr);
    QList<CControlsDelegate *> controls;
    for (int i = 0; i < 4; ++i) {
        auto *block = new CBlock(CBlock::Controls, nullptr);
        // Index -1 adds the block at the end, so blockAt(i) and controls.at(i) mean the same
        // control.
        page.insertChild(block, -1);
        controls << delegateOf<CControlsDelegate>(*block);
        controls.last()->setChecked(true);
        // Controls 0 to 2 are exclusive and 3 is not. All four start checked, so whatever gets
        // unchecked shows up.
        controls.last()->setExclusive(i < 3);
    }
    QStringList seen;
    // Connected only after the setup, so its checked signals are not collected. The lambda reads
    // the helper while the signal is being sent, the only moment at which it is expected to be
    // true.
    for (CControlsDelegate *control : controls) {
        connect(control, &CControlsDelegate::checkedChanged, this, [&seen, control](bool checked) {
            seen << QStringLiteral("%1 %2").arg(checked).arg(control->isExclusiveHelper());
        });
    }
    page.blockAt(1)->setControlsExlusive();
    // "0 1" means unchecked with the helper set. Two entries stand for controls 0 and 2; the
    // calling block and the one that is not exclusive send nothing.
    QCOMPARE(seen, QStringList({"0 1", "0 1"}));
    QVERIFY(controls.at(1)->isChecked() && controls.at(3)->isChecked());
    QVERIFY(!controls.at(0)->isChecked() && !controls.at(2)->isChecked());
    for (CControlsDelegate *control : controls)
        QVERIFY(!control->isExclusiveHelper());
}

// Documents hold the text's length and emptiness but none of the run-time rows of the control.
void TestKindsForms::controlsDocument()
{
    const QByteArray document = savedDocument(CBlock::Controls, [](CAbstractDelegate *delegate) {
        auto *control = qobject_cast<CControlsDelegate *>(delegate);
        control->setListLabel(QStringLiteral("label"));
        control->setAcceptableInput(true);
        // The text itself is empty here, so the 3 in the document shows that the stored length is
        // written, not one counted from the text.
        control->setTextLength(3);
    });
    QVERIFY(!document.isEmpty());
    QVERIFY(document.contains("<textLength>3</textLength>"));
    QVERIFY(holdsRow(document, QStringLiteral("textEmpty")));
    for (const char *name : {"acceptableInput", "activeFocus", "listLabel", "listValue"})
        QVERIFY2(!holdsRow(document, QLatin1String(name)), name);
}

void TestKindsForms::toolRows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("qmlType");
    // The tool prints line feeds inside a value as \n, which keeps each row on one line; the test
    // depends on that when it splits the output and counts the rows. The last word marks the
    // exceptions: "single" for the helper, "unwritten" for the rows left out of documents.
    QTest::newRow("controls") << "controls" << 30
                              << QStringList{"9 model 10 \"Item 1\\nItem 2\\nItem 3\"",
                                             "14 exclusiveHelper 1 \"false\" single",
                                             "25 modelData 10 \"data 1\\ndata 2\\ndata 3\"",
                                             "26 acceptableInput 1 \"false\" unwritten",
                                             "27 activeFocus 1 \"false\" unwritten",
                                             "28 listLabel 10 \"\" unwritten",
                                             "29 listValue 10 \"\" unwritten"}
                              << "CControlsDelegate";
}

// `kinds TYPE` prints a new delegate's rows; the class is offered to QML.
void TestKindsForms::toolRows()
{
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    QFETCH(QString, type);
    QFETCH(int, count);
    QFETCH(QStringList, lines);
    QFETCH(QString, qmlType);
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("kinds"), type});
    QCOMPARE(run.exitCode, 0);
    // Skipping empty parts drops the piece after the final line feed, which would otherwise make
    // the count one too high.
    const QStringList printed = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(printed.size(), count);
    // Whole lines are compared, so a changed row number, type, default or closing word fails here.
    for (const QString &line : lines)
        QVERIFY2(printed.contains(line), qPrintable(line));

    const QString types = KestrovaTest::runTool({QStringLiteral("qml"), QStringLiteral("types")}).out;
    // The multiline option lets ^ and $ match at each line, so the capture is the one full line
    // naming the class. The word boundaries keep CControlsDelegate from matching inside
    // CControlsDelegateScriptAdaptor.
    const QRegularExpression line(QStringLiteral("^.*\\b%1\\b.*$").arg(qmlType),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(types);
    QVERIFY2(match.hasMatch(), qPrintable(qmlType));
    // Being listed is not enough: the line of the class must not say "pending" either.
    QVERIFY2(!match.captured().contains(QLatin1String("pending")), qPrintable(match.captured()));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the definition, for the test to link.
KESTROVA_TEST_MAIN(TestKindsForms)
#include "tst_kinds_forms.moc"
