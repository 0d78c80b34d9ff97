/*
 * Sets a property on the destination when the rule fires, its first argument giving the name and
 * its second the value, both run through processArgument() with the signal's arguments.
 */
#include "csetpropertybinder.h"

#include "ccontentcontroller.h"
#include "scriptutils.h"

CSetPropertyBinder::CSetPropertyBinder(QObject *source, int signalIndex, QObject *destination, int propertyIndex,
                                       uint delay, QObject *parent)
    : CScriptingBinder(source, signalIndex, destination, propertyIndex, delay, parent)
{
}

QString CSetPropertyBinder::description() const
{
    const QVector<CScriptArgument> args = arguments();
    if (args.size() != 2)
        return tr("Invalid SetProperty script");
    // The three-argument arg() fills the markers in one pass, so a "%2" inside the property name
    // stays plain text.
    return tr("Set property \"%1\" on object \"%2\" to value \"%3\"")
        .arg(args.at(0).toString(), objectLabel(destination()), args.at(1).toString());
}

void CSetPropertyBinder::fireImplementation(const QVariantList &args)
{
    QObject *target = destination();
    const QVector<CScriptArgument> ruleArguments = arguments();
    if (!target || ruleArguments.size() != 2)
        return;
    const QString name = processArgument(ruleArguments.at(0), args).toString();
    // The value travels as text; setPropertyValue() turns numeric text such as "12" back into a
    // number.
    const QVariant value(processArgument(ruleArguments.at(1), args).toString());
    ScriptUtils::setPropertyValue(target, name, value);
    if (CContentController::appSingle())
        fireToAnalytics(name);
}
