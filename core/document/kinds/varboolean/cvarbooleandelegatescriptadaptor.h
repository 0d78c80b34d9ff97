// The script face of a boolean variable: set it from a text (loud or silent), set it true or false,
// invert it. The value as 1 or 0 follows it; the events come only when the value really changes.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CVarBooleanDelegate;

class CORE_EXPORT CVarBooleanDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CVarBooleanDelegateScriptAdaptor(CVarBooleanDelegate *delegate);

signals:
    void eventBooleanChanged();
    void eventBooleanTrue();
    void eventBooleanFalse();

    void actionSetBoolean(QString newValue);
    void actionSetBooleanSilent(QString newValue);
    void actionSetTrue();
    void actionSetFalse();
    void actionInvert();

    // Rebuilds the value as a number from the value (after loading); raises no event.
    void init();

protected slots:
    // A text is false when empty, "0" or "false" in any letter case, true otherwise. Raises
    // eventBooleanChanged, then eventBooleanTrue or eventBooleanFalse, when the value changed.
    void doActionSetBoolean(QString newValue);
    // Stores the value without events of this adaptor.
    void doActionSetBooleanSilent(QString newValue);
    // These end in doActionSetBoolean when they change the value.
    void doActionSetTrue();
    void doActionSetFalse();
    void doActionInvert();

    void onPropertySelector();

private slots:
    void doInit();

private:
    CVarBooleanDelegate *variable() const;
};
