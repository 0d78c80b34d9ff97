#include "csetpropertybinder.h"

#include "utilities/cenginecontext.h"
#include "scriptutils.h"

#include <cmath>

CSetPropertyBinder::CSetPropertyBinder(QObject *source, int signalIndex, QObject *destination,
                                       int propertyIndex, uint delay, QObject *parent)
    : CScriptingBinder(source, signalIndex, destination, propertyIndex, delay, parent)
    , m_property(destination->metaObject()->property(propertyIndex))
{
}

QString CSetPropertyBinder::description() const
{
    const QVector<CScriptArgument> args = arguments();
    if (args.size() != 2)
        return tr("Invalid SetProperty script");
    return tr("Set property \"%1\" on object \"%2\" to value \"%3\"")
        .arg(args.at(0).toString(), objectLabel(destination()), args.at(1).toString());
}

namespace {
// The value as the text it reads as. Whole and fractional numbers pass as they are: their shortest text
// reads back as the same number, which is all the property write makes of it.
QVariant asText(const QVariant &value)
{
    const int type = value.userType();
    if (type == QMetaType::Int || (type == QMetaType::Double && std::isfinite(value.toDouble())))
        return value;
    return QVariant(value.toString());
}
}

void CSetPropertyBinder::fireImplementation(const QVariantList &args)
{
    QObject *target = destination();
    const QVector<CScriptArgument> &ruleArguments = argumentsRef();
    if (!target || ruleArguments.size() != 2)
        return;
    const CScriptArgument &nameArgument = ruleArguments.at(0);
    const QVariant value = asText(processArgument(ruleArguments.at(1), args));
    // A constant name (binding accepts no other) names the property found at binding.
    if (nameArgument.type() == CScriptArgument::Const) {
        ScriptUtils::setPropertyValue(target, m_property, value);
        if (CEngineContext::appSingle())
            fireToAnalytics(QString::fromLatin1(m_property.name()));
        return;
    }
    const QString name = processArgument(nameArgument, args).toString();
    ScriptUtils::setPropertyValue(target, name, value);
    if (CEngineContext::appSingle())
        fireToAnalytics(name);
}
