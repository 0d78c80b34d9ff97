#include "ccalendardelegate.h"

#include "cblock.h"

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
