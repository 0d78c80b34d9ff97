/*
 * Applies script selections to a calendar's settings. A picked date is cut to its day, then either
 * cleared, stored as a single day or merged into the interval through doActionSelectInterval. The
 * date's parts and its formatted text follow, and eventDateChanged comes last. The show slots only
 * start the script action.
 */
#include "kinds/calendar/ccalendardelegatescriptadaptor.h"

#include "kinds/calendar/ccalendardelegate.h"
#include "rules/scriptaction.h"

#include <QDate>

Q_LOGGING_CATEGORY(lcCalendarAdaptor, "core.scripting.adaptor.delegate")

namespace {
const QString dayPattern = QStringLiteral("yyyy-MM-dd");
const QString endOfDay = QStringLiteral(" 23:59:59");

// The text of the day a date text names: the text itself when it reads as a date, else its first ten
// characters when it is longer (a date followed by a time, an interval's end), else the text.
QString dayText(const QString &text)
{
    // A stored end has 10 characters of date and 9 of time; these 19 do not read as a date, so the
    // first ten are kept.
    if (text.size() > 10 && !QDate::fromString(text, dayPattern).isValid())
        return text.left(10);
    return text;
}

QDate dateOf(const QString &text)
{
    return QDate::fromString(dayText(text), dayPattern);
}

QString twoDigits(int number)
{
    // Pads with a zero: 3 gives "03", while 12 stays "12".
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}
}

CCalendarDelegateScriptAdaptor::CCalendarDelegateScriptAdaptor(CCalendarDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
}

CCalendarDelegate *CCalendarDelegateScriptAdaptor::calendar() const
{
    return static_cast<CCalendarDelegate *>(delegate());
}

void CCalendarDelegateScriptAdaptor::clearSelection()
{
    calendar()->setIsDateSelected(false);
    calendar()->setSelectedDateStart(QString());
    calendar()->setSelectedDateEnd(QString());
    calendar()->setSelectedDate(QString());
}

void CCalendarDelegateScriptAdaptor::doActionSelectDate(QString date)
{
    beginScriptAction(lcCalendarAdaptor(), "doActionSelectDate", date);
    const QString text = dayText(date);
    const QDate day = QDate::fromString(text, dayPattern);
    // Picking the selected day again works as a toggle. The shortened text is compared, so a time
    // after the same date makes no difference.
    if (text == calendar()->selectedDate() || !day.isValid()) {
        clearSelection();
        return;
    }
    if (!calendar()->isAllowInterval()) {
        calendar()->setSelectedDateStart(text);
        calendar()->setSelectedDateEnd(day.toString(dayPattern) + endOfDay);
    } else if (!calendar()->isIsDateSelected()
               || (calendar()->selectedDateStart().isEmpty() && calendar()->selectedDateEnd().isEmpty())) {
        // The first pick makes an interval of one day, with the same text at both ends.
        doActionSelectInterval(text, text);
    } else if (day >= dateOf(calendar()->selectedDateStart())) {
        // With the 5th to the 9th selected, picking the 7th keeps the start and pulls the end back
        // to the 7th.
        doActionSelectInterval(calendar()->selectedDateStart(), text);
    } else {
        // With the same interval, picking the 1st moves the start there and keeps the end on the
        // 9th.
        doActionSelectInterval(text, calendar()->selectedDateEnd());
    }
    calendar()->setSelectedYear(QString::number(day.year()));
    calendar()->setSelectedMonth(twoDigits(day.month()));
    calendar()->setSelectedDay(twoDigits(day.day()));
    calendar()->setFormattedDate(day.toString(calendar()->formatDate()));
    // Written after the interval, so a directly connected handler of eventDateIntervalChanged
    // still reads the previous selected date, while one of eventDateChanged reads the new one.
    calendar()->setSelectedDate(text);
    calendar()->setIsDateSelected(true);
    emit eventDateChanged();
}

void CCalendarDelegateScriptAdaptor::doActionSelectInterval(QString start, QString end)
{
    beginScriptAction(lcCalendarAdaptor(), "doActionSelectInterval", start, end);
    const QDate first = dateOf(start);
    const QDate second = dateOf(end);
    // Days are compared, not texts, so the time in the stored end does not count as a change.
    if (first == dateOf(calendar()->selectedDateStart()) && second == dateOf(calendar()->selectedDateEnd()))
        return;
    calendar()->setSelectedDateStart(first < second ? start : end);
    // An end taken from the stored selection already carries its time; dayText removes it so that
    // the suffix is not added twice.
    calendar()->setSelectedDateEnd(dayText(second > first ? end : start) + endOfDay);
    emit eventDateIntervalChanged();
}

void CCalendarDelegateScriptAdaptor::doActionClearDate()
{
    beginScriptAction(lcCalendarAdaptor(), "doActionClearDate");
    clearSelection();
}

void CCalendarDelegateScriptAdaptor::doActionShowDate(QString date)
{
    beginScriptAction(lcCalendarAdaptor(), "doActionShowDate", date);
}

void CCalendarDelegateScriptAdaptor::doActionShowYear(QString year)
{
    beginScriptAction(lcCalendarAdaptor(), "doActionShowYear", year);
}

void CCalendarDelegateScriptAdaptor::doActionShowMonth(QString month)
{
    beginScriptAction(lcCalendarAdaptor(), "doActionShowMonth", month);
}
