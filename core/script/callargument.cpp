/*
 * Holds one value of a meta-call in the form its type needs and gives out its address.
 * prepareReturn() readies room for a result, while fromValue() converts a given value to the
 * parameter type. Both set m_storage, which data() reads to pick the member to point at, so one of
 * them must run first.
 */
#include "callargument.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcBinder)

namespace {
int objectListType()
{
    // The id is given at run time, so it cannot be a case label; the static registers the type
    // once.
    static const int type = qRegisterMetaType<QList<QObject *>>("QList<QObject*>");
    return type;
}
}

void CallArgument::prepareReturn(int type)
{
    m_type = type;
    switch (type) {
    case QMetaType::Void:
    case QMetaType::UnknownType: m_storage = None; break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QObjectStar: m_storage = Plain; break;
    case QMetaType::QString: m_storage = String; break;
    case QMetaType::QVariant: m_storage = Variant; break;
    default:
        if (type == objectListType()) {
            m_storage = Objects;
        } else {
            // A null copy source makes a default-constructed value of the type; if the variant
            // stays invalid, data() returns null.
            m_variant = QVariant(type, nullptr);
            m_storage = m_variant.isValid() ? VariantData : None;
        }
        break;
    }
}

void CallArgument::fromValue(int type, const QVariant &value)
{
    m_type = type;
    // Holds for the number cases below; the text "12" for an Int gives 12, and text that is no
    // number gives 0.
    m_storage = Plain;
    switch (type) {
    case QMetaType::Bool: m_plain.b = value.toBool(); break;
    case QMetaType::Int: m_plain.i = value.toInt(); break;
    case QMetaType::UInt: m_plain.u = value.toUInt(); break;
    case QMetaType::Double: m_plain.d = value.toDouble(); break;
    case QMetaType::Float: m_plain.f = value.toFloat(); break;
    case QMetaType::QString:
        // A null value gives an empty (not a null) string.
        m_string = value.isNull() ? QStringLiteral("") : value.toString();
        m_storage = String;
        break;
    case QMetaType::QVariant:
        m_variant = value;
        m_storage = Variant;
        break;
    default:
        qCDebug(lcBinder) << "CallArgument::fromValue(): "
                          << "Can not convert argument" << value << "to" << QMetaType::typeName(type);
        // The slot reads a value of its own type: that type's default, never the caller's value.
        m_variant = type == QMetaType::UnknownType ? QVariant() : QVariant(type, nullptr);
        m_storage = m_variant.isValid() ? VariantData : None;
        break;
    }
}

void *CallArgument::data()
{
    switch (m_storage) {
    case None: return nullptr;
    case Plain: return &m_plain;
    case String: return &m_string;
    case Variant: return &m_variant;
    // The callee expects the value inside, not the QVariant around it as in the case above. The
    // pointer goes stale once m_variant is set again.
    case VariantData: return m_variant.data();
    case Objects: return &m_objects;
    }
    return nullptr;
}
