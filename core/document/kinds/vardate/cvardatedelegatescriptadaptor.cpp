/*
 * Keeps the date as a JavaScript Date, the global varDate of its own engine, and copies its forms
 * into the delegate. A typical action puts its argument into a global, runs one statement on
 * varDate and calls setDateProperties, which reads the forms back and lets setValidity choose the
 * event. varDatePrev holds the date of the last refresh and is moved on at the end. varDate must
 * have been created, by doInit or doActionDate, before the other setters have something to work
 * on. The add actions start from the parts stored by the last refresh.
 */
#include "kinds/vardate/cvardatedelegatescriptadaptor.h"

#include "properties/cenums.h"
#include "kinds/vardate/cvardatedelegate.h"
#include "rules/scriptaction.h"

#include <QDateTime>
#include <QLocale>

Q_LOGGING_CATEGORY(lcVarDateAdaptor, "core.scripting.adaptor.delegate")

namespace {
// These names are also spelled out inside the script statements below, so a rename has to change
// both.
const QString dateGlobal = QStringLiteral("varDate");
const QString previousGlobal = QStringLiteral("varDatePrev");
const QString argumentGlobal = QStringLiteral("varDateNum");
// The text JavaScript's toString gives for a Date without a valid time; setValidity looks for it.
const QString invalidDate = QStringLiteral("Invalid Date");

// The integer forms in the order the refresh writes them: the local parts, then (after the times) the
// parts in UTC and the zone offset.
struct IntForm
{
    // Name of a Date method that takes no argument; its result goes to the setter beside it.
    const char *name;
    void (CVarDateDelegate::*set)(int);
};

// The numbers keep JavaScript's counting, with months from 0 and weekdays from Sunday as 0:
// Friday, 15 March 2024 gives month 2 and day 5.
const IntForm localForms[] = {
    {"getDate", &CVarDateDelegate::setDate},
    {"getDay", &CVarDateDelegate::setDay},
    {"getFullYear", &CVarDateDelegate::setFullYear},
    {"getHours", &CVarDateDelegate::setHours},
    {"getMilliseconds", &CVarDateDelegate::setMilliseconds},
    {"getMinutes", &CVarDateDelegate::setMinutes},
    {"getMonth", &CVarDateDelegate::setMonth},
    {"getSeconds", &CVarDateDelegate::setSeconds},
};

// getTimezoneOffset is UTC minus local time in minutes, so a zone two hours ahead of UTC gives
// -120.
const IntForm utcForms[] = {
    {"getUTCDate", &CVarDateDelegate::setDateUTC},
    {"getUTCDay", &CVarDateDelegate::setDayUTC},
    {"getUTCFullYear", &CVarDateDelegate::setFullYearUTC},
    {"getUTCHours", &CVarDateDelegate::setHoursUTC},
    {"getUTCMilliseconds", &CVarDateDelegate::setMillisecondsUTC},
    {"getUTCMinutes", &CVarDateDelegate::setMinutesUTC},
    {"getUTCMonth", &CVarDateDelegate::setMonthUTC},
    {"getUTCSeconds", &CVarDateDelegate::setSecondsUTC},
    {"getTimezoneOffset", &CVarDateDelegate::setTimezoneOffset},
};

// The counterpart of IntForm for methods whose result is kept as text.
struct TextForm
{
    const char *name;
    void (CVarDateDelegate::*set)(const QString &);
};

// The toString entry fills dateFullString, which setValidity reads to tell an invalid date.
const TextForm textForms[] = {
    {"toString", &CVarDateDelegate::setDateFullString},
    {"toUTCString", &CVarDateDelegate::setDateFullStringUTC},
    {"toTimeString", &CVarDateDelegate::setTimeString},
    {"toDateString", &CVarDateDelegate::setDateString},
    {"toISOString", &CVarDateDelegate::setDateIsoString},
    {"toJSON", &CVarDateDelegate::setDateJsonString},
};

// "getDate" becomes "varDate.getDate()".
QString call(const char *method)
{
    return QStringLiteral("varDate.%1()").arg(QLatin1String(method));
}

// A number from the last refresh (a text that is no integer counts as 0), as JavaScript takes it.
double integerText(const QString &text)
{
    return double(text.toLongLong());
}
}

CVarDateDelegateScriptAdaptor::CVarDateDelegateScriptAdaptor(CVarDateDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
    connect(this, &CVarDateDelegateScriptAdaptor::init, this, &CVarDateDelegateScriptAdaptor::doInit);
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CVarDateDelegateScriptAdaptor::onPropertySelector);
}

CVarDateDelegate *CVarDateDelegateScriptAdaptor::variable() const
{
    return static_cast<CVarDateDelegate *>(delegate());
}

// A script exception comes back as an error value and not as a C++ exception, so a failing
// statement does not stop the caller.
QJSValue CVarDateDelegateScriptAdaptor::run(const QString &statement)
{
    return m_jsEngine.evaluate(statement, QString(), 1);
}

// The argument travels as a global value and is not pasted into the statement, so a text needs no
// quoting. The refresh follows at once, which keeps the delegate's parts in step with varDate.
void CVarDateDelegateScriptAdaptor::runWithArgument(const QJSValue &argument, const QString &statement)
{
    m_jsEngine.globalObject().setProperty(argumentGlobal, argument);
    run(statement);
    setDateProperties();
}

// An empty locale means the system's, and an empty format means that locale's long form of date
// and time.
QString CVarDateDelegateScriptAdaptor::localeText(const QDateTime &dateTime) const
{
    const QString name = variable()->locale().isEmpty() ? QLocale::system().name() : variable()->locale();
    const QString format = variable()->formattingOptions();
    return format.isEmpty() ? QLocale(name).toString(dateTime, QLocale::LongFormat)
                            : QLocale(name).toString(dateTime, format);
}

void CVarDateDelegateScriptAdaptor::setDateProperties()
{
    // Until varDate has been created there is nothing to read, and the delegate keeps its values.
    if (!m_jsEngine.globalObject().hasProperty(dateGlobal))
        return;
    const QJSValue date = run(dateGlobal);
    // This catches a varDate that still holds the text doInit puts there first. An invalid Date is
    // still a Date object, so it passes here and is handled in setValidity.
    if (!date.isDate()) {
        qCDebug(lcVarDateAdaptor) << Q_FUNC_INFO << "date error!" << date.toString();
        return;
    }
    const QDateTime dateTime = date.toDateTime();
    CVarDateDelegate *target = variable();
    const bool debug = lcVarDateAdaptor().isDebugEnabled();
    // Takes a range, so that both integer tables can share it with the times written in between.
    auto writeInts = [&](const IntForm *begin, const IntForm *end) {
        for (const IntForm *form = begin; form != end; ++form) {
            const int value = run(call(form->name)).toInt();
            (target->*form->set)(value);
            if (debug)
                qCDebug(lcVarDateAdaptor) << Q_FUNC_INFO << form->name << value;
        }
    };
    writeInts(std::begin(localForms), std::end(localForms));
    // An invalid date has no count of milliseconds.
    const bool valid = dateTime.isValid();
    // Kept as text because the count outgrows an int: 1700000000000 milliseconds against a limit
    // of 2147483647. The timestamp for the same moment is 1700000000.
    target->setTime(QString::number(valid ? dateTime.toMSecsSinceEpoch() : 0));
    target->setTimestamp(QString::number(valid ? dateTime.toSecsSinceEpoch() : 0));
    writeInts(std::begin(utcForms), std::end(utcForms));
    for (const TextForm &form : textForms) {
        const QString value = run(call(form.name)).toString();
        (target->*form.set)(value);
        if (debug)
            qCDebug(lcVarDateAdaptor) << Q_FUNC_INFO << form.name << value;
    }
    const QString locale = localeText(dateTime);
    target->setLocaleString(locale);
    target->setLocaleDateString(locale);
    target->setLocaleTimeString(locale);
    if (debug)
        qCDebug(lcVarDateAdaptor) << Q_FUNC_INFO << "time" << target->time() << "locale" << locale;
    // Has to run after the time and the texts are written, since it reads them, and before
    // varDatePrev is moved on, since the difference would otherwise be 0 and eventDateChanged
    // would not be raised.
    setValidity();
    run(QStringLiteral("varDatePrev.setTime(varDate.getTime())"));
}

// Clears the result of the last check first, so an error does not outlive the date that caused it.
// Time "0", which is midnight UTC on 1 January 1970, counts as an empty but valid date.
void CVarDateDelegateScriptAdaptor::setValidity()
{
    CVarDateDelegate *target = variable();
    target->setErrorText(QString());
    target->setValidDate(true);
    target->setEmptyDate(target->time() == QLatin1String("0"));
    // An invalid date is marked both empty and not valid, and it raises eventDateError alone, as
    // the comparison below is skipped.
    if (target->dateFullString() == invalidDate) {
        target->setEmptyDate(true);
        target->setValidDate(false);
        target->setErrorText(target->dateFullString());
        emit eventDateError();
        return;
    }
    // ToInt32 of the difference: a change from an invalid date (not a number) counts as none.
    const int difference = run(QStringLiteral("varDate - varDatePrev")).toInt();
    qCDebug(lcVarDateAdaptor) << Q_FUNC_INFO << "time diff" << difference;
    if (difference != 0)
        emit eventDateChanged();
}

// A new locale changes the texts but not varDate, so the refresh finds a difference of 0 and
// raises no eventDateChanged.
void CVarDateDelegateScriptAdaptor::doActionSetLocale(QString locale)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetLocale", locale);
    const QString trimmed = locale.trimmed();
    if (trimmed == variable()->locale())
        return;
    variable()->setLocale(trimmed);
    setDateProperties();
}

// An empty text means the current moment. A text JavaScript cannot parse makes an invalid date,
// which the refresh reports through eventDateError.
void CVarDateDelegateScriptAdaptor::doActionDate(QString dateString)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionDate", dateString);
    m_jsEngine.globalObject().setProperty(QStringLiteral("varDateString"), dateString);
    run(dateString.isEmpty() ? QStringLiteral("varDate = new Date()")
                             : QStringLiteral("varDate = new Date(varDateString)"));
    setDateProperties();
}

// JavaScript carries values outside the month: 32 in January becomes 1 February, and 0 becomes the
// last day of the month before.
void CVarDateDelegateScriptAdaptor::doActionSetDate(int date)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetDate", date);
    runWithArgument(date, QStringLiteral("varDate.setDate(varDateNum)"));
}

// The day carries over when the year lacks it: 29 February 2024 set to 2023 becomes 1 March 2023.
void CVarDateDelegateScriptAdaptor::doActionSetFullYear(int fullYear)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetFullYear", fullYear);
    runWithArgument(fullYear, QStringLiteral("varDate.setFullYear(varDateNum)"));
}

// Hour 25 becomes 1 o'clock on the next day; minutes, seconds and milliseconds carry in the same
// way.
void CVarDateDelegateScriptAdaptor::doActionSetHours(int hours)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetHours", hours);
    runWithArgument(hours, QStringLiteral("varDate.setHours(varDateNum)"));
}

void CVarDateDelegateScriptAdaptor::doActionSetMilliseconds(int milliseconds)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetMilliseconds", milliseconds);
    runWithArgument(milliseconds, QStringLiteral("varDate.setMilliseconds(varDateNum)"));
}

void CVarDateDelegateScriptAdaptor::doActionSetMinutes(int minutes)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetMinutes", minutes);
    runWithArgument(minutes, QStringLiteral("varDate.setMinutes(varDateNum)"));
}

// Months count from 0, so 11 is December and 12 is January of the next year.
void CVarDateDelegateScriptAdaptor::doActionSetMonth(int month)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetMonth", month);
    runWithArgument(month, QStringLiteral("varDate.setMonth(varDateNum)"));
}

void CVarDateDelegateScriptAdaptor::doActionSetSeconds(int seconds)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetSeconds", seconds);
    runWithArgument(seconds, QStringLiteral("varDate.setSeconds(varDateNum)"));
}

// The text reaches JavaScript as it is and setTime converts it; one that is no number makes the
// date invalid.
void CVarDateDelegateScriptAdaptor::doActionSetTime(QString number)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetTime", number);
    runWithArgument(number, QStringLiteral("varDate.setTime(varDateNum)"));
}

// The multiplication turns the text into a number and seconds into milliseconds: "1700000000"
// gives 1700000000000.
void CVarDateDelegateScriptAdaptor::doActionSetTimestamp(QString number)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetTimestamp", number);
    runWithArgument(number, QStringLiteral("varDate.setTime(varDateNum*1000)"));
}

// The UTC setters carry like the local ones but count in UTC, so the local day can differ from the
// number given.
void CVarDateDelegateScriptAdaptor::doActionSetDateUTC(int date)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetDateUTC", date);
    runWithArgument(date, QStringLiteral("varDate.setUTCDate(varDateNum)"));
}

void CVarDateDelegateScriptAdaptor::doActionSetFullYearUTC(int fullYear)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetFullYearUTC", fullYear);
    runWithArgument(fullYear, QStringLiteral("varDate.setUTCFullYear(varDateNum)"));
}

void CVarDateDelegateScriptAdaptor::doActionSetHoursUTC(int hours)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetHoursUTC", hours);
    runWithArgument(hours, QStringLiteral("varDate.setUTCHours(varDateNum)"));
}

void CVarDateDelegateScriptAdaptor::doActionSetMillisecondsUTC(int milliseconds)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetMillisecondsUTC", milliseconds);
    runWithArgument(milliseconds, QStringLiteral("varDate.setUTCMilliseconds(varDateNum)"));
}

void CVarDateDelegateScriptAdaptor::doActionSetMinutesUTC(int minutes)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetMinutesUTC", minutes);
    runWithArgument(minutes, QStringLiteral("varDate.setUTCMinutes(varDateNum)"));
}

void CVarDateDelegateScriptAdaptor::doActionSetMonthUTC(int month)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetMonthUTC", month);
    runWithArgument(month, QStringLiteral("varDate.setUTCMonth(varDateNum)"));
}

void CVarDateDelegateScriptAdaptor::doActionSetSecondsUTC(int seconds)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionSetSecondsUTC", seconds);
    runWithArgument(seconds, QStringLiteral("varDate.setUTCSeconds(varDateNum)"));
}

// Adds to the stored day of the month and lets setDate carry: 30 January plus 5 is day 35, which
// is 4 February. The sum is made in double, so large values do not overflow an int. The local
// clock time is kept where a daylight saving change lies between, unlike with a step of 24 hours
// for each day.
void CVarDateDelegateScriptAdaptor::doActionAddDays(int ndays)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionAddDays", ndays);
    runWithArgument(double(variable()->date()) + ndays, QStringLiteral("varDate.setDate(varDateNum)"));
}

// Works on the whole count since 1970 and so needs no carrying. A text that is no integer adds 0
// here, while doActionSetTime makes the date invalid.
void CVarDateDelegateScriptAdaptor::doActionAddMSecs(QString msecs)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionAddMSecs", msecs);
    runWithArgument(integerText(variable()->time()) + integerText(msecs),
                    QStringLiteral("varDate.setTime(varDateNum)"));
}

// November is 10, so adding 3 gives 13, which is February of the next year. A day the target month
// lacks carries on: 31 January 2024 plus 1 month is 2 March.
void CVarDateDelegateScriptAdaptor::doActionAddMonths(int nmonths)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionAddMonths", nmonths);
    runWithArgument(double(variable()->month()) + nmonths, QStringLiteral("varDate.setMonth(varDateNum)"));
}

// Second 50 plus 20 gives 70, which setSeconds turns into second 10 of the next minute. The
// milliseconds stay.
void CVarDateDelegateScriptAdaptor::doActionAddSecs(QString secs)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionAddSecs", secs);
    runWithArgument(double(variable()->seconds()) + integerText(secs),
                    QStringLiteral("varDate.setSeconds(varDateNum)"));
}

// 29 February 2024 plus 1 year is 1 March 2025, since 2025 has no such day.
void CVarDateDelegateScriptAdaptor::doActionAddYears(int nyears)
{
    beginScriptAction(lcVarDateAdaptor(), "doActionAddYears", nyears);
    runWithArgument(double(variable()->fullYear()) + nyears,
                    QStringLiteral("varDate.setFullYear(varDateNum)"));
}

// A switch to ScriptValue builds the date anew from its initial settings; other types leave it
// alone.
void CVarDateDelegateScriptAdaptor::onPropertySelector()
{
    if (CObjectPropertySelector::instance()->type() == CObjectPropertySelector::ScriptValue)
        doInit();
}

void CVarDateDelegateScriptAdaptor::doInit()
{
    const CVarDateDelegate *source = variable();
    qCDebug(lcVarDateAdaptor) << Q_FUNC_INFO << source->initDateType() << source->initialDate()
                              << source->locale() << source->formattingOptions();
    QJSValue global = m_jsEngine.globalObject();
    // Both globals start as a plain text, so they exist even if a statement below fails, and the
    // isDate check then turns that text away.
    global.setProperty(dateGlobal, QStringLiteral("null"));
    global.setProperty(previousGlobal, QStringLiteral("null"));
    switch (source->initDateType()) {
    case CEnums::EmptyDate:
        // Zero milliseconds is what setValidity recognises as the empty date.
        run(QStringLiteral("varDate = new Date(0)"));
        break;
    case CEnums::FixedDate:
        // The initial date goes in as a global, so its text needs no quoting in the statement.
        global.setProperty(QStringLiteral("varDateStarted"), source->initialDate());
        run(QStringLiteral("varDate = new Date(varDateStarted)"));
        break;
    default:
        run(QStringLiteral("varDate = new Date()"));
        break;
    }
    // varDatePrev must be an object of its own: were it the same Date as varDate, each setter
    // would change both and no difference would show. Setting it to the same time keeps init from
    // raising eventDateChanged, though an invalid initial date still raises eventDateError.
    run(QStringLiteral("varDatePrev = new Date()"));
    run(QStringLiteral("varDatePrev.setTime(varDate.getTime())"));
    setDateProperties();
}
