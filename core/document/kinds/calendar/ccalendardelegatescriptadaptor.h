// The script face of a calendar: select a date or an interval, clear the selection, and the requests to
// show a date, a month or a year (which the view performs). The date rules live here: dates are read
// as "yyyy-MM-dd", a longer text that does not read as a date by its first ten characters, and the end
// of a selection is its day followed by " 23:59:59".
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CCalendarDelegate;
class QDate;

class CORE_EXPORT CCalendarDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CCalendarDelegateScriptAdaptor(CCalendarDelegate *delegate);

signals:
    void eventDateChanged();
    void eventDateIntervalChanged();

    void actionSelectDate(QString date);
    void actionSelectInterval(QString start, QString end);
    void actionClearDate();
    void actionShowDate(QString date);
    void actionShowYear(QString year);
    void actionShowMonth(QString month);

public slots:
    // Selects the date (with intervals allowed, extends the interval by it); the selected date again,
    // or a text that is no date, clears the selection without an event.
    void doActionSelectDate(QString date);
    // Stores the earlier date as the start and the later one's day with " 23:59:59" as the end;
    // eventDateIntervalChanged when the interval changed.
    void doActionSelectInterval(QString start, QString end);
    void doActionClearDate();
    void doActionShowDate(QString date);
    void doActionShowYear(QString year);
    void doActionShowMonth(QString month);

private:
    CCalendarDelegate *calendar() const;
    void clearSelection();
};
