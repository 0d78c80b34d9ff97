// The views of the form-control and calendar kinds, each shown on a block through the project, page and
// block scenes under a display: the control view chosen by the control type, typing into a text field,
// the password echo, the message box's buttons and answer, the item events of touches, and the calendar's
// day cells and month moves.
#include "cblocksceneharness.h"
#include "kinds/calendar/ccalendardelegate.h"
#include "kinds/calendar/ccalendardelegatescriptadaptor.h"
#include "ccontentcontroller.h"
#include "kinds/controls/ccontrolsdelegate.h"
#include "kinds/controls/ccontrolsdelegatescriptadaptor.h"
#include "csignalrecorder.h"

#include <QDate>
#include <QQuickItem>
#include <QQuickView>

#include <functional>

class TestViewsForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void controlViews_data();
    void controlViews();
    void textFieldTyping();
    void passwordEcho();
    void messageBoxCancel();
    void touchEvents_data();
    void touchEvents();
    void calendarDayClick();
    void calendarEventDay();
    void calendarShowWhileBuilding();
    void calendarDaysOnlyInSight();

private:
    static CBlockSceneHarness::Prepare control(CEnums::ControlType type,
                                               const std::function<void(CControlsDelegate *)> &more = {});
    // The control view the form view loaded.
    QQuickItem *controlItem() const;

    CBlockSceneHarness m_harness;
};

void TestViewsForms::initTestCase()
{
    QVERIFY(CBlockSceneHarness::startEngine());
}

void TestViewsForms::cleanup()
{
    m_harness.close();
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
}

CBlockSceneHarness::Prepare TestViewsForms::control(CEnums::ControlType type,
                                                    const std::function<void(CControlsDelegate *)> &more)
{
    return [type, more](CBlock *block) {
        auto *settings = qobject_cast<CControlsDelegate *>(block->delegate());
        settings->setControlType(type);
        if (more)
            more(settings);
    };
}

QQuickItem *TestViewsForms::controlItem() const
{
    return m_harness.view() ? m_harness.view()->property("control").value<QQuickItem *>() : nullptr;
}

void TestViewsForms::controlViews_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("file");
    QTest::newRow("button") << int(CEnums::Button) << "Button.qml";
    QTest::newRow("dial") << int(CEnums::Dial) << "Dial.qml";
    QTest::newRow("slider") << int(CEnums::Slider) << "Slider.qml";
    QTest::newRow("text area") << int(CEnums::TextArea) << "TextArea.qml";
    QTest::newRow("text field") << int(CEnums::TextField) << "TextField.qml";
    QTest::newRow("tumbler") << int(CEnums::Tumbler) << "Tumbler.qml";
    QTest::newRow("list") << int(CEnums::ListView) << "List.qml";
    QTest::newRow("image button") << int(CEnums::ImageButton) << "ImageButton.qml";
    QTest::newRow("switch") << int(CEnums::Switch) << "Switch.qml";
    QTest::newRow("message box") << int(CEnums::MsgBox) << "MessageBox.qml";
    QTest::newRow("check box") << int(CEnums::CheckBox) << "";
    QTest::newRow("spin box") << int(CEnums::SpinBox) << "";
}

// Each control type loads its view (four types load none) without a warning.
void TestViewsForms::controlViews()
{
    QFETCH(int, type);
    QFETCH(QString, file);
    QVERIFY2(m_harness.show(CBlock::Controls, control(CEnums::ControlType(type))),
             qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("ControlsDelegate.qml"));
    QCOMPARE(m_harness.view()->property("controlFile").toString(), file);
    if (file.isEmpty())
        QVERIFY(!controlItem());
    else
        QTRY_VERIFY(controlItem());
}

// Typed text is the control's text as a script value, with its length.
void TestViewsForms::textFieldTyping()
{
    QVERIFY2(m_harness.show(CBlock::Controls, control(CEnums::TextField)), qPrintable(m_harness.errors()));
    QTRY_VERIFY(controlItem());
    auto *settings = qobject_cast<CControlsDelegate *>(m_harness.delegate());
    QSignalSpy focusIn(m_harness.adaptor(), SIGNAL(eventFocusIn()));
    controlItem()->forceActiveFocus();
    QTRY_VERIFY(controlItem()->hasActiveFocus());
    QCOMPARE(focusIn.count(), 1);
    for (char key : {'a', 'b', 'c'})
        QTest::keyClick(m_harness.scenes().view(), key);
    QTRY_COMPARE(settings->text(), QStringLiteral("abc"));
    QCOMPARE(settings->getProperty(CControlsDelegate::RowTextLength), QStringLiteral("3"));
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(settings->text(), QString());
}

void TestViewsForms::passwordEcho()
{
    QVERIFY2(m_harness.show(CBlock::Controls, control(CEnums::TextField, [](CControlsDelegate *settings) {
        settings->setInputMask(CEnums::Password);
        settings->setText(QStringLiteral("secret"));
    })), qPrintable(m_harness.errors()));
    QTRY_VERIFY(controlItem());
    QCOMPARE(controlItem()->property("echoMode").toInt(), 2); // TextInput.Password
    QVERIFY(controlItem()->property("displayText").toString() != QLatin1String("secret"));
    QCOMPARE(controlItem()->property("text").toString(), QStringLiteral("secret"));
}

// Cancel alone when only Cancel is on; the answer is reported and hides the block.
void TestViewsForms::messageBoxCancel()
{
    QVERIFY2(m_harness.show(CBlock::Controls, control(CEnums::MsgBox, [](CControlsDelegate *settings) {
        settings->setOkButton(false);
    })), qPrintable(m_harness.errors()));
    QTRY_VERIFY(controlItem());
    QCOMPARE(controlItem()->property("buttons").toInt(), 0x00400000); // Dialog.Cancel
    QObject *dialog = controlItem()->property("dialog").value<QObject *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("visible").toBool());
    QSignalSpy rejected(m_harness.adaptor(), SIGNAL(eventRejected()));
    QVERIFY(m_harness.block()->isVisible());
    QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
    QCOMPARE(rejected.count(), 1);
    QTRY_VERIFY(!m_harness.block()->isVisible());
}

void TestViewsForms::touchEvents_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<QStringList>("events");
    const QString pressed = QStringLiteral("eventItemPressed()");
    const QString released = QStringLiteral("eventItemReleased()");
    const QStringList click = {pressed, QStringLiteral("eventItemClicked()"), released};
    const QStringList hold = {pressed, QStringLiteral("eventItemHold()"), released};
    QTest::newRow("button click") << int(CEnums::Button) << 0 << click;
    QTest::newRow("button hold") << int(CEnums::Button) << 1500 << hold;
    QTest::newRow("switch click") << int(CEnums::Switch) << 0 << click;
    QTest::newRow("text field press") << int(CEnums::TextField) << 0 << QStringList({pressed, released});
    // The text controls send no release after a hold of their own: the view still reports the release.
    QTest::newRow("text field hold") << int(CEnums::TextField) << 1500 << hold;
    QTest::newRow("text area hold") << int(CEnums::TextArea) << 1500 << hold;
    QTest::newRow("slider press") << int(CEnums::Slider) << 0 << QStringList({pressed, released});
}

// A control's press, hold, click and release raise the block's item events; a held button reports no
// click.
void TestViewsForms::touchEvents()
{
    QFETCH(int, type);
    QFETCH(int, holdMs);
    QFETCH(QStringList, events);
    QVERIFY2(m_harness.show(CBlock::Controls, control(CEnums::ControlType(type))),
             qPrintable(m_harness.errors()));
    QTRY_VERIFY(controlItem() && controlItem()->width() > 0);
    CSignalRecorder rec;
    rec.watch(m_harness.block()->scriptAdaptor(),
              {QStringLiteral("eventItemPressed"), QStringLiteral("eventItemClicked"),
               QStringLiteral("eventItemHold"), QStringLiteral("eventItemReleased")});
    QQuickItem *item = controlItem();
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QWindow *window = m_harness.scenes().view();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
    if (holdMs > 0)
        QTest::qWait(holdMs);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre, 10);
    QTRY_COMPARE(rec.records(), events);
    QTest::qWait(100);
    QCOMPARE(rec.records(), events);
}

namespace {
// The day cell of the calendar view for a date of the shown month.
QQuickItem *dayCell(QQuickItem *view, const QString &date)
{
    QVariant cell;
    QMetaObject::invokeMethod(view, "dayCell", Q_RETURN_ARG(QVariant, cell), Q_ARG(QVariant, date));
    return cell.value<QQuickItem *>();
}
}

// A click on a day asks the adaptor to select it as "yyyy-MM-dd".
void TestViewsForms::calendarDayClick()
{
    QVERIFY2(m_harness.show(CBlock::Calendar), qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("CalendarDelegate.qml"));
    const QString day = QDate::currentDate().addDays(QDate::currentDate().day() > 15 ? -3 : 3)
                            .toString(QStringLiteral("yyyy-MM-dd"));
    QQuickItem *cell = nullptr;
    QTRY_VERIFY((cell = dayCell(m_harness.view(), day)));
    QSignalSpy select(m_harness.adaptor(), SIGNAL(actionSelectDate(QString)));
    // The month list may still be settling on the month (its move is animated): click only once the
    // cell has come to rest inside the window.
    QWindow *window = m_harness.scenes().view();
    const auto centreOf = [cell] { return cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)); };
    QPointF centre(-1, -1);
    const auto settled = [&] {
        const QPointF before = centre;
        centre = centreOf();
        return cell->isVisible() && cell->width() > 0 && centre == before
               && QRectF(0, 0, window->width(), window->height()).contains(centre);
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QTRY_COMPARE(select.count(), 1);
    QCOMPARE(select.first().first().toString(), day);
    auto *calendar = qobject_cast<CCalendarDelegate *>(m_harness.delegate());
    QCOMPARE(calendar->selectedDate(), day);
    QTRY_COMPARE(cell->property("selected").toBool(), true);
}

// A day of the event list is filled with the event colour under the Solid style, with the border
// style it keeps the day colour.
void TestViewsForms::calendarEventDay()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QVERIFY2(m_harness.show(CBlock::Calendar, [today](CBlock *block) {
        auto *calendar = qobject_cast<CCalendarDelegate *>(block->delegate());
        calendar->setActiveDateList(QStringLiteral("1999-01-01\n") + today);
        calendar->setEventColor(QStringLiteral("#ff0000"));
        calendar->setColor(QStringLiteral("#00ff00"));
    }), qPrintable(m_harness.errors()));
    QQuickItem *cell = nullptr;
    QTRY_VERIFY((cell = dayCell(m_harness.view(), today)));
    QVERIFY(cell->property("eventDay").toBool());
    auto *fill = cell->property("fill").value<QQuickItem *>();
    QVERIFY(fill);
    QCOMPARE(fill->property("color").value<QColor>(), QColor(Qt::red));
    qobject_cast<CCalendarDelegate *>(m_harness.delegate())->setCalendarEventFill(CEnums::Border);
    QTRY_COMPARE(fill->property("color").value<QColor>(), QColor(Qt::green));
    QCOMPARE(fill->property("border").value<QObject *>()->property("color").value<QColor>(), QColor(Qt::red));
    // Under the dot style only the event day carries a dot.
    QVERIFY(!cell->findChild<QQuickItem *>(QStringLiteral("calendarEventDot")));
    qobject_cast<CCalendarDelegate *>(m_harness.delegate())->setCalendarEventFill(CEnums::Dot);
    QQuickItem *dot = nullptr;
    QTRY_VERIFY((dot = cell->findChild<QQuickItem *>(QStringLiteral("calendarEventDot"))));
    // A tenth of the cell's height, centred at the foot of the day's fill.
    QCOMPARE(dot->width(), cell->height() * 0.1);
    const QPointF dotCentre = dot->mapToItem(fill, QPointF(dot->width() / 2, dot->height() / 2));
    QCOMPARE(dotCentre.x(), fill->width() / 2);
    QCOMPARE(dotCentre.y(), fill->height() - cell->height() * 0.1 - dot->height() / 2);
    const QString otherDay = QDate::currentDate().addDays(QDate::currentDate().day() > 15 ? -1 : 1)
                                 .toString(QStringLiteral("yyyy-MM-dd"));
    QQuickItem *other = dayCell(m_harness.view(), otherDay);
    QVERIFY(other);
    QVERIFY(!other->findChild<QQuickItem *>(QStringLiteral("calendarEventDot")));
}

// A month asked for while the list is built again after a change of its end is shown once it is built; a
// month outside the list is ignored.
void TestViewsForms::calendarShowWhileBuilding()
{
    QVERIFY2(m_harness.show(CBlock::Calendar, [](CBlock *block) {
        auto *calendar = qobject_cast<CCalendarDelegate *>(block->delegate());
        calendar->setCalendarFixedInterval(true);
        calendar->setStartedDate(QStringLiteral("2018-01-01"));
        calendar->setEndedDate(QStringLiteral("2018-06-30"));
    }), qPrintable(m_harness.errors()));
    QQuickItem *view = m_harness.view();
    const auto shown = [view] {
        return view->property("shownMonth").toDateTime().toString(QStringLiteral("yyyy-MM"));
    };
    QTRY_VERIFY(view->property("monthsBuilt").toBool());
    QCOMPARE(shown(), QStringLiteral("2018-01"));
    auto *calendar = qobject_cast<CCalendarDelegate *>(m_harness.delegate());
    auto *adaptor = qobject_cast<CCalendarDelegateScriptAdaptor *>(m_harness.adaptor());
    calendar->setEndedDate(QStringLiteral("2018-12-31"));
    emit adaptor->actionShowDate(QStringLiteral("2018-11-15"));
    QTRY_COMPARE(shown(), QStringLiteral("2018-11"));
    QCOMPARE(view->property("monthList").value<QObject *>()->property("count").toInt(), 12);
    emit adaptor->actionShowDate(QStringLiteral("2019-03-01"));
    emit adaptor->actionShowMonth(QStringLiteral("3"));
    QTRY_COMPARE(shown(), QStringLiteral("2018-03"));
}

namespace {
// The months of the calendar view that have made their day cells, by the date of their first cell.
QStringList monthsWithDays(QQuickItem *item)
{
    QStringList months;
    if (item->objectName() == QLatin1String("calendarMonthDays"))
        months << item->parentItem()->parentItem()->property("month").toDateTime().toString(
            QStringLiteral("yyyy-MM"));
    for (QQuickItem *child : item->childItems())
        months << monthsWithDays(child);
    return months;
}
}

// Of a year of months, only the month in sight has its day cells, not the first month the list stands
// on before it moves to the shown one; a move to another month makes that month's days and lets go of
// the first month's once the move has ended.
void TestViewsForms::calendarDaysOnlyInSight()
{
    QVERIFY2(m_harness.show(CBlock::Calendar, [](CBlock *block) {
        auto *calendar = qobject_cast<CCalendarDelegate *>(block->delegate());
        calendar->setCalendarFixedInterval(true);
        calendar->setStartedDate(QStringLiteral("2018-01-01"));
        calendar->setEndedDate(QStringLiteral("2018-12-31"));
        calendar->setSelectedDate(QStringLiteral("2018-06-12"));
    }), qPrintable(m_harness.errors()));
    QQuickItem *view = m_harness.view();
    QTRY_VERIFY(dayCell(view, QStringLiteral("2018-06-12")));
    QCOMPARE(monthsWithDays(view), QStringList{QStringLiteral("2018-06")});
    auto *adaptor = qobject_cast<CCalendarDelegateScriptAdaptor *>(m_harness.adaptor());
    emit adaptor->actionShowDate(QStringLiteral("2018-07-03"));
    QTRY_VERIFY(dayCell(view, QStringLiteral("2018-07-03")));
    QTRY_COMPARE(monthsWithDays(view), QStringList{QStringLiteral("2018-07")});
}

KESTROVA_SCENE_TEST_MAIN(TestViewsForms, KestrovaTest::KeepDisplay)
#include "tst_views_forms.moc"
