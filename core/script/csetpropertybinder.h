// Carries out one SetProperty rule: scheduled, cancelled and loop-guarded like a scripting binder, but
// each run writes the named property of the target object (not its adaptor), without a condition.
#pragma once

#include "cscriptingbinder.h"

#include <QMetaProperty>

class CORE_EXPORT CSetPropertyBinder : public CScriptingBinder
{
    Q_OBJECT

public:
    // The destination is the target object; propertyIndex names the property bound to.
    CSetPropertyBinder(QObject *source, int signalIndex, QObject *destination, int propertyIndex, uint delay,
                       QObject *parent);

    QString description() const override;

protected slots:
    // Writes the value argument, as text, to the property the name argument names.
    void fireImplementation(const QVariantList &args) override;

private:
    // The property the constant name argument names, found at binding.
    QMetaProperty m_property;
};
