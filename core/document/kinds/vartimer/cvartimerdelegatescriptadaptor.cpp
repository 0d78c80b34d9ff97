/*
 * Runs a repeating QTimer for a timer delegate and turns its timeouts into script events. The
 * start resets the count, timerTriggered() advances it, and the first timeout after the last
 * repeat ends in doActionStopTimer(). Interval and repeats are read from the delegate when needed,
 * not cached.
 */
#include "kinds/vartimer/cvartimerdelegatescriptadaptor.h"

#include "kinds/vartimer/cvartimerdelegate.h"
#include "rules/scriptaction.h"

#include <QTimer>

#include <limits>

Q_LOGGING_CATEGORY(lcVarTimerAdaptor, "core.scripting.adaptor.delegate")

CVarTimerDelegateScriptAdaptor::CVarTimerDelegateScriptAdaptor(CVarTimerDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
    , m_timer(new QTimer(this))
{
    connectActions(staticMetaObject);
    connect(m_timer, &QTimer::timeout, this, &CVarTimerDelegateScriptAdaptor::timerTriggered);
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CVarTimerDelegateScriptAdaptor::onPropertySelector);
}

CVarTimerDelegate *CVarTimerDelegateScriptAdaptor::variable() const
{
    return static_cast<CVarTimerDelegate *>(delegate());
}

void CVarTimerDelegateScriptAdaptor::doActionStartTimer()
{
    beginScriptAction(lcVarTimerAdaptor(), "doActionStartTimer");
    m_triggerCount = 0;
    // Started before the events are raised, so a handler that stops the timer finds it running and
    // its stop holds.
    m_timer->start(variable()->timerInterval());
    emit eventTimerStarted();
    if (variable()->isTimerTriggerOnStart())
        emit eventTimerTrigger();
}

void CVarTimerDelegateScriptAdaptor::doActionRestartTimer()
{
    beginScriptAction(lcVarTimerAdaptor(), "doActionRestartTimer");
    m_timer->stop();
    doActionStartTimer();
}

void CVarTimerDelegateScriptAdaptor::doActionStopTimer()
{
    beginScriptAction(lcVarTimerAdaptor(), "doActionStopTimer");
    m_timer->stop();
    emit eventTimerStopped();
}

void CVarTimerDelegateScriptAdaptor::timerTriggered()
{
    const int repeats = variable()->timerRepeats();
    qCDebug(lcVarTimerAdaptor) << Q_FUNC_INFO << m_triggerCount << variable()->timerInterval();
    // With 3 repeats, timeouts one to three find counts 0, 1 and 2 and trigger; the fourth finds 3
    // and stops, one interval after the last trigger. The count moves before the event, so a
    // handler that restarts the timer keeps its fresh 0.
    if (repeats <= 0 || m_triggerCount < repeats) {
        // Without a limit the count only has to stay defined.
        if (m_triggerCount < std::numeric_limits<int>::max())
            ++m_triggerCount;
        emit eventTimerTrigger();
    } else {
        doActionStopTimer();
    }
}

void CVarTimerDelegateScriptAdaptor::onPropertySelector()
{
    if (CObjectPropertySelector::instance()->type() != CObjectPropertySelector::ScriptValue)
        m_timer->stop();
}
