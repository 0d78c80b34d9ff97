// The script face of a timer variable: start, restart and stop a repeating timer that raises
// eventTimerTrigger on each counted timeout and stops itself after the variable's number of repeats.
// It runs only while scripts run: the start actions switch to script values, and the return to design
// values stops it without an event.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CVarTimerDelegate;
class QTimer;

class CORE_EXPORT CVarTimerDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CVarTimerDelegateScriptAdaptor(CVarTimerDelegate *delegate);

signals:
    void eventTimerTrigger();
    void eventTimerStarted();
    void eventTimerStopped();

    void actionStartTimer();
    void actionRestartTimer();
    void actionStopTimer();

protected slots:
    // Starts the timer anew with the variable's interval and a count of 0, raises eventTimerStarted and,
    // when the variable asks for it, one uncounted eventTimerTrigger at once.
    void doActionStartTimer();
    // As the start; raises no eventTimerStopped.
    void doActionRestartTimer();
    // Stops the timer and raises eventTimerStopped, also when it was not running.
    void doActionStopTimer();
    // A timeout: a counted trigger while repeats remain (or without a limit), otherwise the stop.
    void timerTriggered();

    void onPropertySelector();

private:
    CVarTimerDelegate *variable() const;

    QTimer *m_timer;
    int m_triggerCount = 0;
};
