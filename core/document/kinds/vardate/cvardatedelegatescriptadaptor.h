// The script face of a date variable. The date is a JavaScript Date in an engine of the adaptor's own:
// every action runs one short statement on it (so JavaScript's roll-over, parsing and local time are the
// variable's), then the refresh writes every form of the date into the delegate and raises
// eventDateError for an invalid date or eventDateChanged when the date moved since the last refresh.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

#include <QJSEngine>

class CVarDateDelegate;

class CORE_EXPORT CVarDateDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CVarDateDelegateScriptAdaptor(CVarDateDelegate *delegate);

signals:
    void eventDateChanged();
    void eventDateError();

    void actionSetLocale(QString locale);
    void actionDate(QString dateString);
    void actionSetDate(int date);
    void actionSetFullYear(int fullYear);
    void actionSetHours(int hours);
    void actionSetMilliseconds(int milliseconds);
    void actionSetMinutes(int minutes);
    void actionSetMonth(int month);
    void actionSetSeconds(int seconds);
    void actionSetTime(QString number);
    void actionSetTimestamp(QString number);
    void actionSetDateUTC(int date);
    void actionSetFullYearUTC(int fullYear);
    void actionSetHoursUTC(int hours);
    void actionSetMillisecondsUTC(int milliseconds);
    void actionSetMinutesUTC(int minutes);
    void actionSetMonthUTC(int month);
    void actionSetSecondsUTC(int seconds);
    void actionAddDays(int ndays);
    void actionAddMSecs(QString msecs);
    void actionAddMonths(int nmonths);
    void actionAddSecs(QString secs);
    void actionAddYears(int nyears);

    // Creates the date from the start settings (the epoch, the fixed start date or now) and writes its
    // forms; raises eventDateError for an invalid start, no other event.
    void init();

protected slots:
    // Takes the locale (trimmed) and rewrites the locale texts when it differs from the one held.
    void doActionSetLocale(QString locale);
    // The date read from the text by JavaScript; the current moment for an empty text.
    void doActionDate(QString dateString);
    void doActionSetDate(int date);
    void doActionSetFullYear(int fullYear);
    void doActionSetHours(int hours);
    void doActionSetMilliseconds(int milliseconds);
    void doActionSetMinutes(int minutes);
    void doActionSetMonth(int month);
    void doActionSetSeconds(int seconds);
    // Milliseconds (or whole seconds) since 1970 UTC, read as a number by JavaScript.
    void doActionSetTime(QString number);
    void doActionSetTimestamp(QString number);
    void doActionSetDateUTC(int date);
    void doActionSetFullYearUTC(int fullYear);
    void doActionSetHoursUTC(int hours);
    void doActionSetMillisecondsUTC(int milliseconds);
    void doActionSetMinutesUTC(int minutes);
    void doActionSetMonthUTC(int month);
    void doActionSetSecondsUTC(int seconds);
    // The adding actions start from the local parts the delegate shows and leave the roll-over to
    // JavaScript; a text that is no integer adds 0.
    void doActionAddDays(int ndays);
    void doActionAddMSecs(QString msecs);
    void doActionAddMonths(int nmonths);
    void doActionAddSecs(QString secs);
    void doActionAddYears(int nyears);

    void onPropertySelector();

private slots:
    void doInit();

private:
    CVarDateDelegate *variable() const;
    // Runs one statement on the engine; a statement that throws changes nothing.
    QJSValue run(const QString &statement);
    // Sets "varDateNum" to the argument, runs the statement and refreshes.
    void runWithArgument(const QJSValue &argument, const QString &statement);
    // Writes every form of the date, then its validity, and raises the date's event.
    void setDateProperties();
    QString localeText(const QDateTime &dateTime) const;
    void setValidity();

    QJSEngine m_jsEngine;
};
