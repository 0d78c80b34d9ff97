// Carries out one Connection rule: receives the source adaptor's event signal, queues the rule's runs
// by its delay, repeats and repeat interval, and at each run evaluates the arguments and the condition
// and invokes the target adaptor's action. Immediate runs nest inside the event; the loop guard bounds
// the nesting.
#pragma once

#include "cbinder.h"
#include "properties/cobjectpropertyselector.h"
#include "rules/cscriptargument.h"

#include <QList>
#include <QVariantList>
#include <QVector>

#include <functional>

class BinderReceiverHelper;
class QTimer;

class CORE_EXPORT CScriptingBinder : public CBinder
{
    Q_OBJECT

public:
    // Receives the analytics events of the rules (category and action); the analytics service sets it
    // while it runs. Without one the events are dropped.
    using EventHook = std::function<void(const QString &category, const QString &action)>;
    static void setEventHook(EventHook hook);

    // Connects the source's signal at signalIndex through a receiver helper; no arguments yet.
    CScriptingBinder(QObject *source, int signalIndex, QObject *destination, int methodIndex, uint delay,
                     QObject *parent);
    ~CScriptingBinder() override;

    QVector<CScriptArgument> arguments() const { return m_arguments; }
    // For a Connection: the action's arguments, the three condition values, then the animation
    // argument for an animated action.
    void setArguments(const QVector<CScriptArgument> &arguments) { m_arguments = arguments; }
    uint delay() const { return m_delay; }
    uint repeats() const { return m_repeats; }
    // 0 runs without end until the next event, a shutdown or a switch to design values.
    void setRepeats(uint repeats) { m_repeats = repeats; }
    uint repeatInterval() const { return m_repeatInterval; }
    void setRepeatInterval(uint interval) { m_repeatInterval = interval; }
    int pendingRunCount() const { return m_pendingArgSets.size(); }

    // Readable text of the action, as the loop report lists it.
    virtual QString description() const;
    // True when the action may run: no operator, an operator with none of the nine markers, or a
    // comparison that holds after both operands were brought to one type.
    static bool checkCondition(const QVariant &left, const QString &op, const QVariant &right);
    // Stops the timer and forgets every pending run.
    void shutdown();

public slots:
    // One occurrence of the event with its values: switches to script values and queues the runs.
    void addReceivedSignal(const QVariantList &arguments);

protected slots:
    void onPropertyTypeChanged(CObjectPropertySelector::PropertyValueType type);
    // Runs what is due (nothing while the destination is gone, design values show, or the binder is
    // banned: due runs are then dropped).
    void fire();
    // One run with the values of one received signal.
    virtual void fireImplementation(const QVariantList &signalArgs);
    // Sends one analytics event naming the source's event and the action or property it caused.
    void fireToAnalytics(const QString &propertyName = QString()) const;
    void invokeMetaMethod(const QVariantList &arguments);

protected:
    bool isRunning() const override { return m_runDepth > 0; }
    // Forgets every pending run and ignores the events that still arrive.
    void whenReleased() override;
    const QVector<CScriptArgument> &argumentsRef() const { return m_arguments; }
    // The value of one argument for one run; an invalid value when there is none.
    QVariant processArgument(const CScriptArgument &argument, const QVariantList &signalArgs) const;
    // Class name, or class name "/" object name.
    static QString objectLabel(const QObject *object);

private:
    static EventHook &eventHook();
    QTimer *timer();
    // fire(), or with values given, one immediate run that was not queued.
    void runDue(const QVariantList *immediateValues);
    void queueRun(int time, const QVariantList &values);
    // Counts every pending time from the run due now; then takes off one run due now at a time.
    void rebaseOnFirstRun();
    bool takeDueRun(QVariantList *values);
    void restartForPendingRuns();
    void fireEndless();
    void abortLoop();

    QTimer *m_timer = nullptr;
    uint m_delay;
    uint m_repeats = 1;
    uint m_repeatInterval = 1000;
    QList<QVariantList> m_pendingArgSets;
    QList<int> m_relativeDelays;
    QVector<CScriptArgument> m_arguments;
    BinderReceiverHelper *m_receiver;
    // Runs in progress (immediate runs nest), and whether the binder was released during one.
    int m_runDepth = 0;
    bool m_released = false;
};
