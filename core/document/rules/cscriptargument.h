// One argument of a script rule: a kind and a value (an event value index, a constant, an object
// property, JavaScript code or animation parameters).
#pragma once

#include "properties/cenums.h"
#include "coreglobal.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

class QJsonObject;

class CORE_EXPORT CScriptArgument
{
    Q_GADGET

public:
    enum Type { Invalid = 0, Event = 1, Const = 2, Property = 3, JsCode = 4, Animation = 5 };
    Q_ENUM(Type)

    CScriptArgument() = default;
    CScriptArgument(Type type, const QVariant &value);
    // The kind by its name; the value is kept only when the name names a kind.
    CScriptArgument(const QString &typeName, const QVariant &value);

    static CScriptArgument createConstArg(const QVariant &value);
    static CScriptArgument createEventArg(uint index);
    static CScriptArgument createJsCodeArg(const QString &code);
    static CScriptArgument createPropertyArg(uint id, int subObject, const QString &name);
    static CScriptArgument createPropertyArg(uint id, const QString &name);
    static CScriptArgument createDelegatePropertyArg(uint id, const QString &name);
    static CScriptArgument createAnimationArgument(int type, int duration);

    // Kind names "Invalid", "Event", "Const", "Property", "JSCode"; Animation has none and gives "Invalid".
    static const QStringList &typeNames();
    static QString typeToStr(Type type);
    // Case-sensitive; an unknown name gives Invalid.
    static Type typeFromStr(const QString &name);
    QString typeStr() const { return typeToStr(m_type); }

    Type type() const { return m_type; }
    QVariant value() const { return m_value; }

    // Readers of the '|'-separated value fields; a missing or non-numeric field reads as 0.
    QVariant getConstValue() const;
    QString jsCode() const;
    uint propertyObjId() const;
    CEnums::SubObject propertySubObject() const;
    QString propertyName() const;
    int animationType() const;
    int animationDuration() const;
    bool isDelegate() const { return propertySubObject() == CEnums::DelegateSubObject; }

    // Writers rebuild the whole value from the other current fields; the kind never changes.
    void setPropertyObjId(uint id);
    void setPropertyObjSubObject(CEnums::SubObject subObject);
    void setPropertyName(const QString &name);
    void setAnimationType(int type);
    void setAnimationDuration(int duration);
    void setJsCode(const QString &code);
    void clear();

    // Same kind and same value text, so an integer 5 equals the text "5".
    bool operator==(const CScriptArgument &other) const;
    bool operator!=(const CScriptArgument &other) const { return !(*this == other); }

    // Keys "type" and "value"; both always succeed.
    bool write(QJsonObject &json) const;
    bool read(const QJsonObject &json);
    // "Kind|value"; the empty text for Invalid.
    QString toString() const;
    // "Kind|value" for a known kind name, else a constant holding the whole text; the empty text
    // gives an invalid argument.
    static CScriptArgument fromString(const QString &text);

private:
    QString section(int index) const;
    int intSection(int index) const;
    static QString propertyText(uint id, int subObject, const QString &name);
    static QString animationText(int type, int duration);

    Type m_type = Invalid;
    QVariant m_value;
};

Q_DECLARE_METATYPE(CScriptArgument)
