/*
 * Turns script actions into changes of one boolean and the number that mirrors it. The loud
 * actions meet in doActionSetBoolean, which compares the value before and after the silent setter
 * and raises events on a difference. Init and a switch to script values rebuild the number alone.
 */
#include "kinds/varboolean/cvarbooleandelegatescriptadaptor.h"

#include "kinds/varboolean/cvarbooleandelegate.h"
#include "rules/scriptaction.h"

#include <QVariant>

Q_LOGGING_CATEGORY(lcVarBooleanAdaptor, "core.scripting.adaptor.delegate")

CVarBooleanDelegateScriptAdaptor::CVarBooleanDelegateScriptAdaptor(CVarBooleanDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
    connect(this, &CVarBooleanDelegateScriptAdaptor::init, this, &CVarBooleanDelegateScriptAdaptor::doInit);
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CVarBooleanDelegateScriptAdaptor::onPropertySelector);
}

CVarBooleanDelegate *CVarBooleanDelegateScriptAdaptor::variable() const
{
    return static_cast<CVarBooleanDelegate *>(delegate());
}

// With the value true, "FALSE" stores false and raises eventBooleanChanged, then
// eventBooleanFalse; "yes" keeps true and raises nothing.
void CVarBooleanDelegateScriptAdaptor::doActionSetBoolean(QString newValue)
{
    beginScriptAction(lcVarBooleanAdaptor(), "doActionSetBoolean", newValue);
    const bool before = variable()->isBooleanValue();
    doActionSetBooleanSilent(newValue);
    const bool after = variable()->isBooleanValue();
    if (after == before)
        return;
    emit eventBooleanChanged();
    if (after)
        emit eventBooleanTrue();
    else
        emit eventBooleanFalse();
}

void CVarBooleanDelegateScriptAdaptor::doActionSetBooleanSilent(QString newValue)
{
    beginScriptAction(lcVarBooleanAdaptor(), "doActionSetBooleanSilent", newValue);
    const bool value = QVariant(newValue).toBool();
    // An unchanged value leaves the number alone too, which relies on doInit having matched the
    // two.
    if (value == variable()->isBooleanValue())
        return;
    variable()->setBooleanValue(value);
    variable()->setIntegerValue(value ? 1 : 0);
}

void CVarBooleanDelegateScriptAdaptor::doActionSetTrue()
{
    beginScriptAction(lcVarBooleanAdaptor(), "doActionSetTrue");
    if (!variable()->isBooleanValue())
        doActionSetBoolean(QStringLiteral("1"));
}

void CVarBooleanDelegateScriptAdaptor::doActionSetFalse()
{
    beginScriptAction(lcVarBooleanAdaptor(), "doActionSetFalse");
    if (variable()->isBooleanValue())
        doActionSetBoolean(QStringLiteral("0"));
}

// The text is the opposite of the current value, so it gets past the silent setter's check: true
// sends "0", which is stored as false.
void CVarBooleanDelegateScriptAdaptor::doActionInvert()
{
    beginScriptAction(lcVarBooleanAdaptor(), "doActionInvert");
    doActionSetBoolean(variable()->isBooleanValue() ? QStringLiteral("0") : QStringLiteral("1"));
}

void CVarBooleanDelegateScriptAdaptor::onPropertySelector()
{
    if (CObjectPropertySelector::instance()->type() == CObjectPropertySelector::ScriptValue)
        doInit();
}

void CVarBooleanDelegateScriptAdaptor::doInit()
{
    variable()->setIntegerValue(variable()->isBooleanValue() ? 1 : 0);
}
