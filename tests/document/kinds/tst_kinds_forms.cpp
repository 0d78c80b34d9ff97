// The form-control and calendar kinds: their own rows and exceptions to the property pattern (the single
// exclusive helper, the line lists, the unwritten selection), their script actions on a block (the item
// lookup, the text and check actions, the date and interval rules), the exclusive group of a page, the
// calendar's day-colour rule, and what documents and kestrova-tool show of them. Rows in general are
// walked by tst_generated_tables.
#include "tree/cblock.h"
#include "kinds/calendar/ccalendardelegate.h"
#include "kinds/calendar/ccalendardelegatescriptadaptor.h"
#include "kinds/controls/ccontrolsdelegate.h"
#include "kinds/controls/ccontrolsdelegatescriptadaptor.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "csignalrecorder.h"
#include "cxmldata.h"
#include "kindtesthelpers.h"
#include "testmain.h"

#include <QRegularExpression>

using KindTest::adaptorOf;
using KindTest::delegateOf;
using KindTest::setMode;

#include <functional>

// Drives the form-control and calendar delegates much as a script would. Most behaviour tests
// build a block, take its delegate and script adaptor, emit an action signal on the adaptor, then
// compare the delegate's values and the event signals that came back. Behind them stands one
// shared selector that decides whether design or script values are in force; script actions move
// it to script values, so tests that write design values rely on it being back at ActualValue. The
// remaining tests inspect rows on a bare delegate, write documents through CXmlData, or run the
// command-line tool.
class TestKindsForms : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also after a failure. Script
    // actions leave the shared selector at ScriptValue; without the reset, the next test's
    // setText("old") would no longer write a design value, and controlsSetText, which expects
    // ActualValue after an action without effect, would fail.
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
    void controlsDocumentReadsBack();
    void calendarRows();
    void calendarDayColor_data();
    void calendarDayColor();
    void calendarSelectDate();
    void calendarIntervals();
    void calendarClearAndShow();
    void calendarDocument();
    void toolRows_data();
    void toolRows();
};

namespace {

// The signals watched on a control's adaptor. Comparing the recorded list checks the order as well
// as the presence of events, and watching all five makes an unexpected one fail the test.
const QStringList controlEvents = {"eventTextChanged", "eventChecked", "eventUnChecked", "eventToggled",
                                   "eventIndexChanged"};

// Both are watched even where intervals are off, so that an interval event fired by a plain date
// selection would show up in the records.
const QStringList calendarEvents = {"eventDateChanged", "eventDateIntervalChanged"};

// The XML of a document holding one block of the kind, changed before it is written.
QByteArray savedDocument(CBlock::DelegateEnum kind, const std::function<void(CAbstractDelegate *)> &change)
{
    CMagazine magazine;
    magazine.resetMagazine();
    magazine.createPage();
    // createChild takes the kind as text, so the enumerator's own name serves as the key, as in
    // "Controls" or "Calendar".
    const QString key = QLatin1String(QMetaEnum::fromType<CBlock::DelegateEnum>().valueToKey(kind));
    auto *block = qobject_cast<CBlock *>(magazine.createPage()->createChild(CEnums::Block, key));
    // An empty result stands for a block that could not be made. Callers must test for it first,
    // because a check that a row is absent would also succeed on an empty document.
    if (!block)
        return QByteArray();
    // The change has to run before the content is generated; it gets the delegate as its base
    // class, and the callers cast it to their kind.
    change(block->delegate());
    return CXmlData::generateXmlContentFromFileContent(CXmlData::generateFileContent(&magazine), nullptr);
}

// The names of the delegate rows a document holds as elements.
bool holdsRow(const QByteArray &document, const QString &name)
{
    // The closing bracket is part of the search, so selectedDate does not match the element
    // selectedDateStart. The second form catches a row whose empty value is written as a
    // self-closed element.
    return document.contains(QStringLiteral("<%1>").arg(name).toUtf8())
        || document.contains(QStringLiteral("<%1/>").arg(name).toUtf8());
}
}

void TestKindsForms::controlsRows()
{
    // A bare delegate without a block is enough here, since only default values and the row table
    // are read.
    CControlsDelegate control;
    QCOMPARE(control.propertiesCount(), 30);
    QCOMPARE(control.model(), QStringLiteral("Item 1\nItem 2\nItem 3"));
    QCOMPARE(control.getProperty(CControlsDelegate::RowModelData), QStringLiteral("data 1\ndata 2\ndata 3"));
    QCOMPARE(control.controlOrientation(), int(Qt::Vertical));
    QCOMPARE(control.label(), QStringLiteral("Button"));
    QCOMPARE(control.maxTextLength(), 32767);
    QVERIFY(control.isOkButton() && control.isCancelButton());
    // Rows 0 to 25 go into documents and rows 26 to 29 are held back. These are the four names
    // controlsDocument looks for and the tool prints as unwritten, so a row added or moved means
    // changing all three places.
    for (int i = 0; i < control.propertiesCount(); ++i)
        QCOMPARE(control.xmlFilterProperty(i), i >= 26);
    // With 30 rows the last index is 29; the first index past the end answers -1.
    QCOMPARE(control.propertyType(30), -1);
    QCOMPARE(control.propertyEnumKey(20, true), QStringLiteral("CEnums::Text"));
    // An enumeration row takes any number; a text that is no number reads as 0.
    QVERIFY(control.setProperty(CControlsDelegate::RowControlType, QStringLiteral("42")));
    QCOMPARE(int(control.controlType()), 42);
    QVERIFY(control.setProperty(CControlsDelegate::RowControlType, QStringLiteral("x")));
    QCOMPARE(control.controlType(), CEnums::Button);
    // The button images, the normal one first, each only when set.
    QCOMPARE(control.files(), QStringList());
    // The selected image is set first on purpose: the later list still starts with off.png, which
    // shows that the order comes from files() and not from the order of the setters.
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
    // The mode must change before the setters run, so that checked receives a script value beside
    // its design value of false.
    setMode(CObjectPropertySelector::ScriptValue);
    control->setExclusiveHelper(true);
    control->setChecked(true);
    CSignalRecorder rec;
    // Watching starts after the setters, so the records hold only what the return to design values
    // announces.
    rec.watch(control, {"exclusiveHelperChanged", "checkedChanged"});
    setMode(CObjectPropertySelector::ActualValue);
    // Checked falls back from its script value true to its design value false and says so. The
    // helper has no second value to fall back to, hence no signal for it.
    QCOMPARE(rec.takeRecords(), QStringList({"checkedChanged(false)"}));
    QVERIFY(control->isExclusiveHelper());
    QCOMPARE(control->getProperty(CControlsDelegate::RowExclusiveHelper), QStringLiteral("true"));
    // Writing the row in design mode reaches the same single value that the script set, and this
    // time the change from true to false is announced.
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
    // 1.7 is rounded down to item 1, counted from 0, which is "Item 2" with "data 2". The index
    // row itself keeps the fraction.
    emit adaptor->actionSetIndex(1.7);
    QCOMPARE(control->getProperty(CControlsDelegate::RowControlCurrentIndex), QStringLiteral("1.7"));
    QCOMPARE(control->listLabel(), QStringLiteral("Item 2"));
    QCOMPARE(control->listValue(), QStringLiteral("data 2"));
    QCOMPARE(control->text(), QStringLiteral("Item 2"));
    // The text event comes before the index event, so the new text is already announced when a
    // script hears of the new index.
    QCOMPARE(rec.takeRecords(), QStringList({"eventTextChanged()", "eventIndexChanged()"}));

    // The lists have items 0 to 2, so 5 finds none: label and text stay those of the previous
    // choice and only the index event fires.
    emit adaptor->actionSetIndex(5);
    QCOMPARE(control->controlCurrentIndex(), 5.0);
    QCOMPARE(control->listLabel(), QStringLiteral("Item 2"));
    QCOMPARE(control->text(), QStringLiteral("Item 2"));
    QCOMPARE(rec.takeRecords(), QStringList({"eventIndexChanged()"}));

    // Unlike an index that is too large, a negative one empties label, value and text, and
    // therefore fires the text event too.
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
    // Splits into three items: "a", an empty one, and " c\r". Empty lines count as items, and
    // neither the leading space nor the carriage return is trimmed. The values have just one line,
    // so only item 0 has a value of its own.
    control->setModel(QStringLiteral("a\n\n c\r"));
    control->setModelData(QStringLiteral("x"));
    auto *adaptor = adaptorOf<CControlsDelegateScriptAdaptor>(block);
    // 0.5 still means item 0 but differs from the starting index 0. A plain 0 would be the index
    // in force, so nothing would be chosen.
    emit adaptor->actionSetIndex(0.5);
    QCOMPARE(control->text(), QStringLiteral("a"));
    QCOMPARE(control->listValue(), QStringLiteral("x"));
    emit adaptor->actionSetIndex(2);
    QCOMPARE(control->listLabel(), QStringLiteral(" c\r"));
    QCOMPARE(control->text(), QStringLiteral(" c\r"));
    QCOMPARE(control->listValue(), QStringLiteral("x"));
    // The empty line is a real item: choosing it empties the text, while the value stays "x" from
    // item 0 because there is no second value line.
    emit adaptor->actionSetIndex(1);
    QCOMPARE(control->text(), QString());
    QCOMPARE(control->listValue(), QStringLiteral("x"));
}

void TestKindsForms::controlsIndexLookup_data()
{
    // Each row gives the list, the kind of search and the text looked for, then the state expected
    // afterwards. The values are not a column: they stay at the default "data 1" to "data 3"
    // throughout.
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
    // The match is item 0, and a new control already has index 0. Nothing is chosen, so text and
    // value stay empty even though the search succeeded.
    QTest::newRow("by value, index in force") << items << true << "data 1" << 0.0 << "" << "" << 0;
    // "A" stands at 0 and 2. The match at 0 is the index in force and changes nothing, the one at
    // 2 sets the index, so a single event fires and the value is "data 3".
    QTest::newRow("last match stays") << "A\nB\nA" << false << "A" << 2.0 << "A" << "data 3" << 1;
    // No item equals "a" exactly, so the index stays at 0 and no event fires.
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
    // Counts the index event alone; the text event is left to the tests that record all events.
    QSignalSpy indexChanged(adaptor, &CControlsDelegateScriptAdaptor::eventIndexChanged);
    if (byValue)
        emit adaptor->actionSetIndexByValue(search);
    else
        emit adaptor->actionSetIndexByText(search);
    QCOMPARE(control->controlCurrentIndex(), index);
    QCOMPARE(control->text(), text);
    QCOMPARE(control->listValue(), value);
    QCOMPARE(indexChanged.count(), indexEvents);
    // Holds for the rows without a match as well: a lookup switches to script values even when it
    // changes nothing, unlike setting a text that is already in force.
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
}

void TestKindsForms::controlsTextActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    // The joint is the second argument of the action and lands between the old and the new text:
    // append gives "old" + "p" + "x", prepend gives "x" + "s" + "old".
    QTest::addColumn<QString>("joint");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("textEvents");
    QTest::newRow("append") << "append" << "x" << "p" << "oldpx" << 1;
    QTest::newRow("prepend") << "prepend" << "x" << "s" << "xsold" << 1;
    // An empty text does not cancel the action as long as the joint has content: "old" becomes
    // "oldp" and counts as one change.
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
    // Written while design values are in force, so the action starts from a design text and adds
    // its result as a script value.
    control->setText(QStringLiteral("old"));
    auto *adaptor = adaptorOf<CControlsDelegateScriptAdaptor>(block);
    QSignalSpy textChanged(adaptor, &CControlsDelegateScriptAdaptor::eventTextChanged);
    if (action == QLatin1String("append"))
        emit adaptor->actionAppendText(text, joint);
    else
        emit adaptor->actionPrependText(text, joint);
    QCOMPARE(control->text(), result);
    // setText alone does not update the length; the action does when it changes the text. So
    // "oldpx" gives 5, while the rows that append or prepend nothing keep the length 0 although
    // the text "old" has three letters.
    QCOMPARE(control->textLength(), textEvents ? result.size() : 0);
    QCOMPARE(textChanged.count(), textEvents);
    // Appending or prepending nothing still ends in script mode, although neither text nor length
    // changed.
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
}

void TestKindsForms::controlsSetText()
{
    CBlock block(CBlock::Controls, nullptr);
    auto *control = delegateOf<CControlsDelegate>(block);
    control->setText(QStringLiteral("old"));
    auto *adaptor = adaptorOf<CControlsDelegateScriptAdaptor>(block);
    QSignalSpy textChanged(adaptor, &CControlsDelegateScriptAdaptor::eventTextChanged);
    // Setting the text already in force stops before the mode is switched, so design values stay
    // in force and no event fires.
    emit adaptor->actionSetText(QStringLiteral("old"));
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ActualValue);
    QCOMPARE(textChanged.count(), 0);

    // A null string counts as an empty text, which differs from "old": length and emptiness are
    // updated and one event fires.
    emit adaptor->actionSetText(QString());
    QCOMPARE(control->getProperty(CControlsDelegate::RowTextLength), QStringLiteral("0"));
    QCOMPARE(control->getProperty(CControlsDelegate::RowTextEmpty), QStringLiteral("true"));
    QCOMPARE(textChanged.count(), 1);
    emit adaptor->actionSetText(QStringLiteral("h\u00e9llo \U0001F600"));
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
    // A new control is unchecked, so the first toggle checks it. The event for the new state comes
    // before the one for the toggle.
    emit adaptor->actionToggle();
    QVERIFY(control->isChecked());
    QCOMPARE(rec.takeRecords(), QStringList({"eventChecked()", "eventToggled()"}));
    // Checking a checked control is no change and fires nothing; the toggle event belongs to
    // actionToggle and does not follow from a check.
    emit adaptor->actionCheck();
    QCOMPARE(rec.takeRecords(), QStringList());
    emit adaptor->actionToggle();
    QVERIFY(!control->isChecked());
    QCOMPARE(rec.takeRecords(), QStringList({"eventUnChecked()", "eventToggled()"}));
    // The control is already unchecked, and asking for focus fires none of the watched events, so
    // the records stay empty after both actions.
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
        page.insertChild(block, -1);
        controls << delegateOf<CControlsDelegate>(*block);
        // All four start checked, which leaves three checked members in one exclusive group.
        // Setting them up one by one does not uncheck the others; that happens only when
        // setControlsExlusive is called.
        controls.last()->setChecked(true);
        // Controls 0 to 2 form the group; control 3 is the one that must be left alone.
        controls.last()->setExclusive(i < 3);
    }
    QStringList seen;
    for (CControlsDelegate *control : controls) {
        // Connected after the set-up so its changes are not recorded. The helper is read inside
        // the slot because it is true only during the change: "0 1" means now unchecked, helper
        // true.
        connect(control, &CControlsDelegate::checkedChanged, this, [&seen, control](bool checked) {
            seen << QStringLiteral("%1 %2").arg(checked).arg(control->isExclusiveHelper());
        });
    }
    // Called on the block that is to stay checked. Two records follow, for controls 0 and 2;
    // control 1 keeps its state and does not signal.
    page.blockAt(1)->setControlsExlusive();
    QCOMPARE(seen, QStringList({"0 1", "0 1"}));
    QVERIFY(controls.at(1)->isChecked() && controls.at(3)->isChecked());
    QVERIFY(!controls.at(0)->isChecked() && !controls.at(2)->isChecked());
    // The helper must be back at false on every control afterwards, or later changes would still
    // look like part of the group's update.
    for (CControlsDelegate *control : controls)
        QVERIFY(!control->isExclusiveHelper());
}

// Documents hold the text's length and emptiness but none of the run-time rows of the control.
void TestKindsForms::controlsDocument()
{
    const QByteArray document = savedDocument(CBlock::Controls, [](CAbstractDelegate *delegate) {
        auto *control = qobject_cast<CControlsDelegate *>(delegate);
        // Label and acceptable input get values other than their defaults, so their absence from
        // the document cannot be put down to an empty or default value.
        control->setListLabel(QStringLiteral("label"));
        control->setAcceptableInput(true);
        control->setTextLength(3);
    });
    QVERIFY(!document.isEmpty());
    // The length is written as it was set, although the text itself is still empty; nothing
    // recalculates it on the way to the document.
    QVERIFY(document.contains("<textLength>3</textLength>"));
    QVERIFY(holdsRow(document, QStringLiteral("textEmpty")));
    // These are rows 26 to 29, the ones xmlFilterProperty marks in controlsRows.
    for (const char *name : {"acceptableInput", "activeFocus", "listLabel", "listValue"})
        QVERIFY2(!holdsRow(document, QLatin1String(name)), name);
}

// A new form control's empty text is empty from the start, so its document reads back as it was written.
void TestKindsForms::controlsDocumentReadsBack()
{
    CMagazine source;
    source.resetMagazine();
    source.createPage();
    QVERIFY(source.createPage()->createChild(CEnums::Block, QStringLiteral("Controls")));
    // The XML is taken before loading and compared as a whole, so a value that is recalculated or
    // defaulted differently on reading would show as a difference.
    const QByteArray written = CXmlData::generateXmlContent(&source);
    CProject project;
    QVERIFY2(project.loadFromData(CXmlData::generateFileContent(&source), false),
             qPrintable(project.errorText()));
    QCOMPARE(CXmlData::generateXmlContent(project.magazine()), written);
}

void TestKindsForms::calendarRows()
{
    CCalendarDelegate calendar;
    QCOMPARE(calendar.propertiesCount(), 33);
    // Here the rows held back come first: 0 to 4 stay out of documents and 5 to 32 are written,
    // which calendarDocument checks on real output.
    for (int i = 0; i < calendar.propertiesCount(); ++i)
        QCOMPARE(calendar.xmlFilterProperty(i), i <= 4);
    QCOMPARE(calendar.propertyName(3), QStringLiteral("isDateSelected"));
    // Looked up by its normalised signature, so the setter must stay known to the meta-object
    // system under exactly this name and with a bool argument.
    QVERIFY(calendar.metaObject()->indexOfMethod("setIsIntervalSelected(bool)") >= 0);
    QCOMPARE(calendar.formatDate(), QStringLiteral("dd MMM yyyy"));
    QCOMPARE(calendar.calendarOrientation(), int(Qt::Horizontal));
    QCOMPARE(calendar.propertyEnumKey(32, true), QStringLiteral("CEnums::Solid"));
    QCOMPARE(calendar.propertyType(33), -1);
    QCOMPARE(calendar.files(), QStringList());
}

void TestKindsForms::calendarDayColor_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("eventDay");
    QTest::addColumn<bool>("otherMonth");
    QTest::addColumn<int>("fill");
    QTest::addColumn<QString>("colour");
    // The rows set out an order of precedence: selected beats everything, an event day comes next
    // but only with the solid fill, then another month, then the plain day colour.
    QTest::newRow("selected event day") << true << true << false << int(CEnums::Solid) << "sel";
    QTest::newRow("event day, solid") << false << true << true << int(CEnums::Solid) << "event";
    // With border or dot the event colour does not fill the cell, so the choice falls through to
    // the month: "day" within the month here, "other" in the next row.
    QTest::newRow("event day, border") << false << true << false << int(CEnums::Border) << "day";
    QTest::newRow("event day of another month, dot") << false << true << true << int(CEnums::Dot) << "other";
    QTest::newRow("another month") << false << false << true << int(CEnums::Solid) << "other";
    QTest::newRow("plain day") << false << false << false << int(CEnums::Solid) << "day";
}

// The colour that fills a day cell of the view.
void TestKindsForms::calendarDayColor()
{
    QFETCH(bool, selected);
    QFETCH(bool, eventDay);
    QFETCH(bool, otherMonth);
    QFETCH(int, fill);
    QFETCH(QString, colour);
    CCalendarDelegate calendar;
    // The colours are plain marker words, so a failing comparison names the rule that was applied.
    calendar.setSelectedColor(QStringLiteral("sel"));
    calendar.setEventColor(QStringLiteral("event"));
    calendar.setInactiveColor(QStringLiteral("other"));
    calendar.setColor(QStringLiteral("day"));
    calendar.setCalendarEventFill(CEnums::CalendarEventStyle(fill));
    QCOMPARE(calendar.dayFillColor(selected, eventDay, otherMonth), colour);
}

// Without intervals: one date, its parts and its formatted text; the same date again clears the
// selection; a date followed by a time selects its date.
void TestKindsForms::calendarSelectDate()
{
    CBlock block(CBlock::Calendar, nullptr);
    auto *calendar = delegateOf<CCalendarDelegate>(block);
    auto *adaptor = adaptorOf<CCalendarDelegateScriptAdaptor>(block);
    CSignalRecorder rec;
    rec.watch(adaptor, calendarEvents);
    emit adaptor->actionSelectDate(QStringLiteral("2018-09-27"));
    QCOMPARE(calendar->selectedDate(), QStringLiteral("2018-09-27"));
    QCOMPARE(calendar->selectedDateStart(), QStringLiteral("2018-09-27"));
    // The start is stored as a bare date and the end as the last second of the day, so a single
    // date covers the whole day.
    QCOMPARE(calendar->selectedDateEnd(), QStringLiteral("2018-09-27 23:59:59"));
    QVERIFY(calendar->isIsDateSelected());
    // The parts are texts and keep their leading zero, as in "09". The formatted text follows the
    // default pattern "dd MMM yyyy".
    QCOMPARE(QStringList({calendar->selectedYear(), calendar->selectedMonth(), calendar->selectedDay(),
                          calendar->formattedDate()}),
             QStringList({"2018", "09", "27", "27 Sep 2018"}));
    QCOMPARE(rec.takeRecords(), QStringList({"eventDateChanged()"}));

    emit adaptor->actionSelectDate(QStringLiteral("2018-09-27"));
    QVERIFY(!calendar->isIsDateSelected());
    // The three texts are joined so that one comparison proves them all empty.
    QCOMPARE(calendar->selectedDate() + calendar->selectedDateStart() + calendar->selectedDateEnd(),
             QString());
    // Clearing by a repeated date keeps the formatted text of the last date, and it fires no
    // event.
    QCOMPARE(calendar->formattedDate(), QStringLiteral("27 Sep 2018"));
    QCOMPARE(rec.takeRecords(), QStringList());

    // The selection was just cleared, so this counts as a new choice; the time after the T is
    // dropped.
    emit adaptor->actionSelectDate(QStringLiteral("2018-09-27T10:00"));
    QCOMPARE(calendar->selectedDate(), QStringLiteral("2018-09-27"));
    QCOMPARE(rec.takeRecords(), QStringList({"eventDateChanged()"}));
    // 30 February is no date. The action then drops the current selection instead of keeping it,
    // again without an event.
    emit adaptor->actionSelectDate(QStringLiteral("2018-02-30"));
    QVERIFY(!calendar->isIsDateSelected());
    QCOMPARE(rec.takeRecords(), QStringList());

    // The selection is a script value: the design values come back.
    emit adaptor->actionSelectDate(QStringLiteral("2018-03-01"));
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(calendar->selectedDate(), QString());
    QCOMPARE(calendar->selectedYear(), QString());
}

// With intervals: a first date makes a one-day interval, a later one extends the end, an earlier one
// runs from it to the old end's day.
void TestKindsForms::calendarIntervals()
{
    CBlock block(CBlock::Calendar, nullptr);
    auto *calendar = delegateOf<CCalendarDelegate>(block);
    // Set before any action, while design values are in force; without it each date would replace
    // the last one, as in calendarSelectDate.
    calendar->setAllowInterval(true);
    auto *adaptor = adaptorOf<CCalendarDelegateScriptAdaptor>(block);
    CSignalRecorder rec;
    rec.watch(adaptor, calendarEvents);
    // With intervals allowed, each selected date fires both events, the interval event first.
    const QStringList both = {"eventDateIntervalChanged()", "eventDateChanged()"};
    emit adaptor->actionSelectDate(QStringLiteral("2018-09-27"));
    QCOMPARE(rec.takeRecords(), both);
    QCOMPARE(calendar->selectedDateStart(), QStringLiteral("2018-09-27"));
    QCOMPARE(calendar->selectedDateEnd(), QStringLiteral("2018-09-27 23:59:59"));
    emit adaptor->actionSelectDate(QStringLiteral("2018-09-30"));
    QCOMPARE(rec.takeRecords(), both);
    QCOMPARE(calendar->selectedDateStart(), QStringLiteral("2018-09-27"));
    QCOMPARE(calendar->selectedDateEnd(), QStringLiteral("2018-09-30 23:59:59"));
    // 25 September lies before the start, so it becomes the new start and the end stays at 30
    // September 23:59:59. The single selected date follows the date just given.
    emit adaptor->actionSelectDate(QStringLiteral("2018-09-25"));
    QCOMPARE(rec.takeRecords(), both);
    QCOMPARE(calendar->selectedDateStart(), QStringLiteral("2018-09-25"));
    QCOMPARE(calendar->selectedDateEnd(), QStringLiteral("2018-09-30 23:59:59"));
    QCOMPARE(calendar->selectedDate(), QStringLiteral("2018-09-25"));
    // Building an interval from single dates does not raise this flag, even though start and end
    // now lie days apart.
    QVERIFY(!calendar->isIsIntervalSelected());

    // The interval in force, also given by its stored texts, changes nothing.
    emit adaptor->actionSelectInterval(QStringLiteral("2018-09-25"), QStringLiteral("2018-09-30 23:59:59"));
    emit adaptor->actionSelectInterval(QStringLiteral("2018-09-25"), QStringLiteral("2018-09-30"));
    QCOMPARE(rec.takeRecords(), QStringList());
    // The ends arrive in reverse and are put in order: 1 October becomes the start, 5 October with
    // 23:59:59 the end. Only the interval event fires, not the date event.
    emit adaptor->actionSelectInterval(QStringLiteral("2018-10-05"), QStringLiteral("2018-10-01"));
    QCOMPARE(rec.takeRecords(), QStringList({"eventDateIntervalChanged()"}));
    QCOMPARE(calendar->selectedDateStart(), QStringLiteral("2018-10-01"));
    QCOMPARE(calendar->selectedDateEnd(), QStringLiteral("2018-10-05 23:59:59"));
}

// ClearDate empties the selection and keeps the parts of the last date; the show actions change nothing.
void TestKindsForms::calendarClearAndShow()
{
    CBlock block(CBlock::Calendar, nullptr);
    auto *calendar = delegateOf<CCalendarDelegate>(block);
    auto *adaptor = adaptorOf<CCalendarDelegateScriptAdaptor>(block);
    CSignalRecorder rec;
    rec.watch(adaptor, calendarEvents);
    // The delegate is watched beside the adaptor, so a show action that touched a property without
    // firing an event would be noticed too.
    rec.watch(calendar);
    emit adaptor->actionShowDate(QStringLiteral("2017-01-01"));
    emit adaptor->actionShowMonth(QStringLiteral("3"));
    emit adaptor->actionShowYear(QStringLiteral("2017"));
    // Showing a date, month or year still switches to script values, although no property changes.
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    QCOMPARE(rec.takeRecords(), QStringList());
    emit adaptor->actionSelectDate(QStringLiteral("2018-09-27"));
    // Drops the records of the selection so that the next list holds the clearing alone.
    rec.clear();
    emit adaptor->actionClearDate();
    // The flag falls first and the selected date last, so a listener on isDateSelectedChanged may
    // still find the old dates in place. No adaptor event is among the records.
    QCOMPARE(rec.takeRecords(), QStringList({"isDateSelectedChanged(false)", "selectedDateStartChanged()",
                                             "selectedDateEndChanged()", "selectedDateChanged()"}));
    QCOMPARE(QStringList({calendar->selectedYear(), calendar->selectedMonth(), calendar->selectedDay(),
                          calendar->formattedDate()}),
             QStringList({"2018", "09", "27", "27 Sep 2018"}));
}

void TestKindsForms::calendarDocument()
{
    const QByteArray document = savedDocument(CBlock::Calendar, [](CAbstractDelegate *delegate) {
        auto *calendar = qobject_cast<CCalendarDelegate *>(delegate);
        // Values are given to rows that must not be written; otherwise their absence might only
        // mean that they were empty.
        calendar->setSelectedDateStart(QStringLiteral("2018-09-27"));
        calendar->setSelectedDate(QStringLiteral("2018-09-27"));
        calendar->setIsDateSelected(true);
    });
    QVERIFY(!document.isEmpty());
    // A fresh delegate supplies the row names, so the check covers every row without a second list
    // to maintain.
    CCalendarDelegate calendar;
    for (int i = 0; i < calendar.propertiesCount(); ++i)
        QVERIFY2(holdsRow(document, calendar.propertyName(i)) == (i >= 5),
                 qPrintable(calendar.propertyName(i)));
}

void TestKindsForms::toolRows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("qmlType");
    // A printed row holds its number, name, type number and quoted value, followed by words such
    // as single, enum or unwritten. Line breaks in a value appear as a backslash and n, which
    // keeps each row on one line. Only rows with something special are listed; the count covers
    // the rest.
    QTest::newRow("controls") << "controls" << 30
                              << QStringList{"9 model 10 \"Item 1\\nItem 2\\nItem 3\"",
                                             "14 exclusiveHelper 1 \"false\" single",
                                             "25 modelData 10 \"data 1\\ndata 2\\ndata 3\"",
                                             "26 acceptableInput 1 \"false\" unwritten",
                                             "27 activeFocus 1 \"false\" unwritten",
                                             "28 listLabel 10 \"\" unwritten",
                                             "29 listValue 10 \"\" unwritten"}
                              << "CControlsDelegate";
    QTest::newRow("calendar") << "calendar" << 33
                              << QStringList{"0 selectedDate 10 \"\" unwritten",
                                             "3 isDateSelected 1 \"false\" unwritten",
                                             "9 formatDate 10 \"dd MMM yyyy\"",
                                             "13 calendarOrientation 2 \"1\" enum",
                                             "32 calendarEventFill 2 \"0\" enum"}
                              << "CCalendarDelegate";
}

// `kinds TYPE` prints a new delegate's rows; the class is offered to QML.
void TestKindsForms::toolRows()
{
    // Run outside CTest the variable is missing and there is no tool to start, so the test is
    // skipped and not failed.
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    QFETCH(QString, type);
    QFETCH(int, count);
    QFETCH(QStringList, lines);
    QFETCH(QString, qmlType);
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("kinds"), type});
    QCOMPARE(run.exitCode, 0);
    // Empty parts are dropped so that the line break at the end of the output does not count as a
    // row.
    const QStringList printed = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(printed.size(), count);
    for (const QString &line : lines)
        QVERIFY2(printed.contains(line), qPrintable(line));

    const QString types = KestrovaTest::runTool({QStringLiteral("qml"), QStringLiteral("types")}).out;
    // With the multiline option ^ and $ match at each line, so the capture is the single line
    // naming the type. The word boundaries keep CControlsDelegate from matching inside
    // CControlsDelegateScriptAdaptor.
    const QRegularExpression line(QStringLiteral("^.*\\b%1\\b.*$").arg(qmlType),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(types);
    QVERIFY2(match.hasMatch(), qPrintable(qmlType));
    // Being listed is not enough: the type's line must not carry the word "pending".
    QVERIFY2(!match.captured().contains(QLatin1String("pending")), qPrintable(match.captured()));
}

KESTROVA_TEST_MAIN(TestKindsForms)
#include "tst_kinds_forms.moc"
