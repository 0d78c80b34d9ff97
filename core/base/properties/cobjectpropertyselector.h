// The process-wide switch between design values and script values of every dual-valued property.
#pragma once

#include "coreglobal.h"

#include <QObject>

class CORE_EXPORT CObjectPropertySelector : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PropertyValueType type READ type WRITE setType NOTIFY typeChanged)

public:
    enum PropertyValueType { ActualValue = 0, ScriptValue = 1 };
    Q_ENUM(PropertyValueType)

    static CObjectPropertySelector *instance();

    PropertyValueType type() const { return m_type; }

signals:
    void typeChanged(PropertyValueType newType);

public slots:
    // Emits typeChanged only when the mode really changes; every object has switched when this returns.
    void setType(PropertyValueType newType);

private:
    CObjectPropertySelector() = default;

    PropertyValueType m_type = ActualValue;
};
