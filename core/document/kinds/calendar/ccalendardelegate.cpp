/*
 * Holds a calendar's selection and picks the fill of its day cells. A new data value replaces the
 * whole selection with that single day.
 */
#include "kinds/calendar/ccalendardelegate.h"

#include "tree/cblock.h"

#include <QDate>

CCalendarDelegate::CCalendarDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Calendar, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

QString CCalendarDelegate::dayFillColor(bool selected, bool eventDay, bool otherMonth) const
{
    // The order sets the priority: selection wins over an event, and an event over the month. An
    // event day with a fill other than Solid is coloured like an ordinary day.
    if (selected)
        return selectedColor();
    if (eventDay && calendarEventFill() == CEnums::Solid)
        return eventColor();
    return otherMonth ? inactiveColor() : color();
}

void CCalendarDelegate::writeDataValue(CBlockProcessor *, const QString &value)
{
    if (selectedDate() == value)
        return;
    static const QString format = QStringLiteral("yyyy-MM-dd");
    setSelectedDate(value);
    setSelectedDateStart(value);
    setSelectedDateEnd(QDate::fromString(value, format).toString(format) + QStringLiteral(" 23:59:59"));
    setIsDateSelected(true);
    raiseAdaptorEvent("eventDateChanged");
}
