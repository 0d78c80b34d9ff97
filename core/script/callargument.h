// Holder of one argument (or the return value) of a meta-call that a scripting binder makes: a
// meta-type id and storage for a value of that type.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QObject;

class CallArgument
{
public:
    // Storage for a return value of the type: nothing for void and unknown types.
    void prepareReturn(int type);
    // Converts the value to the parameter type. A type outside the conversion table holds that type's
    // default value, after a debug line; an invalid value converts to the type's default.
    void fromValue(int type, const QVariant &value);

    // The pointer the meta-call takes; null for a void or unknown return type, and for a parameter of
    // a type Qt cannot construct (the call must not be made then).
    void *data();

private:
    // Where the value lives: nowhere, in m_plain, m_string, m_variant (a QVariant parameter), inside
    // m_variant (a value of another type) or in m_objects.
    enum Storage { None, Plain, String, Variant, VariantData, Objects };

    int m_type = QMetaType::Void;
    Storage m_storage = None;
    union {
        bool b;
        int i;
        uint u;
        double d;
        float f;
        QObject *object;
    } m_plain = {};
    QString m_string;
    QVariant m_variant;
    QList<QObject *> m_objects;
};
