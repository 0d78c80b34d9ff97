// Shared rules of numbered properties: choosing the design or script value, the setter rule, and
// the text forms in which values travel (always the C locale).
#pragma once

#include "properties/cobjectpropertyselector.h"
#include "coreglobal.h"

#include <QString>

#include <type_traits>

class CORE_EXPORT CPropertyValue
{
public:
    static bool isScriptMode()
    {
        return CObjectPropertySelector::instance()->type() != CObjectPropertySelector::ActualValue;
    }

    template<typename T>
    static const T &select(const T &design, const T &script)
    {
        return isScriptMode() ? script : design;
    }

    // The setter rule of dual-valued properties; answers whether anything changed.
    template<typename T>
    static bool applyDual(T &design, T &script, const T &value)
    {
        switch (CObjectPropertySelector::instance()->type()) {
        case CObjectPropertySelector::ActualValue:
            if (same(design, value))
                return false;
            design = value;
            script = value;
            return true;
        case CObjectPropertySelector::ScriptValue:
            if (same(script, value))
                return false;
            script = value;
            return true;
        }
        return false;
    }

    template<typename T>
    static bool applySingle(T &field, const T &value)
    {
        if (same(field, value))
            return false;
        field = value;
        return true;
    }

    // Return to design values for one dual pair: answers whether the script value was reset.
    template<typename T>
    static bool revert(const T &design, T &script)
    {
        if (same(design, script))
            return false;
        script = design;
        return true;
    }

    // Exact equality; a NaN never equals anything, so it always counts as a change.
    template<typename T>
    static bool same(const T &a, const T &b) { return a == b; }

    static QString toText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString toText(int v) { return QString::number(v); }
    static QString toText(uint v) { return QString::number(v); }
    static QString toText(double v);
    static QString toText(const QString &v) { return v; }
    template<typename E, typename std::enable_if<std::is_enum<E>::value, int>::type = 0>
    static QString toText(E v) { return QString::number(int(v)); }
    template<typename E>
    static QString toText(QFlags<E> v) { return QString::number(int(v)); }

    static bool toBool(const QString &text) { return text == QLatin1String("true"); }
    // No number or a number outside the type's range reads as 0.
    static int toInt(const QString &text);
    static uint toUInt(const QString &text);
    static double toDouble(const QString &text);

    // A value of type T from its text form: the reverse of toText. Enumerations read their number.
    template<typename T>
    static T fromText(const QString &text)
    {
        if constexpr (std::is_same<T, QString>::value)
            return text;
        else if constexpr (std::is_same<T, bool>::value)
            return toBool(text);
        else if constexpr (std::is_same<T, uint>::value)
            return toUInt(text);
        else if constexpr (std::is_same<T, double>::value)
            return toDouble(text);
        else if constexpr (std::is_same<T, int>::value || std::is_enum<T>::value)
            return T(toInt(text));
        else
            return T(QFlag(toInt(text)));
    }
};
