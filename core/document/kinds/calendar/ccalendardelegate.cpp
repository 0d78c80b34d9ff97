#include "kinds/calendar/ccalendardelegate.h"

#include "tree/cblock.h"

CCalendarDelegate::CCalendarDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Calendar, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

QString CCalendarDelegate::dayFillColor(bool selected, bool eventDay, bool otherMonth) const
{
    if (selected)
        return selectedColor();
    if (eventDay && calendarEventFill() == CEnums::Solid)
        return eventColor();
    return otherMonth ? inactiveColor() : color();
}
