/*
 * Holds one rule argument as a kind plus a value, and turns it into text or JSON and back.
 * Property and animation values are packed into one '|'-separated text; the readers cut out a
 * field and the setters rebuild the whole text from the fields. Because stored values come back as
 * text, comparison also works on text.
 */
#include "rules/cscriptargument.h"

#include <QJsonObject>

namespace {
const QChar separator = QLatin1Char('|');
const QString argumentTypeKey = QStringLiteral("type");
const QString argumentValueKey = QStringLiteral("value");
}

CScriptArgument::CScriptArgument(Type type, const QVariant &value)
    : m_type(type)
    , m_value(value)
{
}

CScriptArgument::CScriptArgument(const QString &typeName, const QVariant &value)
    : m_type(typeFromStr(typeName))
{
    // An unknown kind name leaves the value null, so no stray data stays in an invalid argument.
    if (m_type != Invalid)
        m_value = value;
}

CScriptArgument CScriptArgument::createConstArg(const QVariant &value)
{
    return CScriptArgument(Const, value);
}

CScriptArgument CScriptArgument::createEventArg(uint index)
{
    return CScriptArgument(Event, QVariant(index));
}

CScriptArgument CScriptArgument::createJsCodeArg(const QString &code)
{
    return CScriptArgument(JsCode, code);
}

CScriptArgument CScriptArgument::createPropertyArg(uint id, int subObject, const QString &name)
{
    return CScriptArgument(Property, propertyText(id, subObject, name));
}

CScriptArgument CScriptArgument::createPropertyArg(uint id, const QString &name)
{
    return createPropertyArg(id, CEnums::BaseSubObject, name);
}

CScriptArgument CScriptArgument::createDelegatePropertyArg(uint id, const QString &name)
{
    return createPropertyArg(id, CEnums::DelegateSubObject, name);
}

CScriptArgument CScriptArgument::createAnimationArgument(int type, int duration)
{
    return CScriptArgument(Animation, animationText(type, duration));
}

const QStringList &CScriptArgument::typeNames()
{
    // The order must match the numbers of Type, since names and kinds are converted by position:
    // "Const" is at 2, as Const is 2.
    static const QStringList names = {QStringLiteral("Invalid"), QStringLiteral("Event"), QStringLiteral("Const"),
                                      QStringLiteral("Property"), QStringLiteral("JSCode")};
    return names;
}

QString CScriptArgument::typeToStr(Type type)
{
    const QStringList &names = typeNames();
    const int index = int(type);
    // Animation is 5 and the list has five names, 0 to 4, so it falls back to the first one.
    return index >= 0 && index < names.size() ? names.at(index) : names.first();
}

CScriptArgument::Type CScriptArgument::typeFromStr(const QString &name)
{
    const int index = typeNames().indexOf(name);
    return index < 0 ? Invalid : Type(index);
}

QString CScriptArgument::section(int index) const
{
    return m_value.toString().section(separator, index, index);
}

int CScriptArgument::intSection(int index) const
{
    bool ok = false;
    // An empty field, a text such as "abc" or a number too large for int fails to convert and
    // gives 0.
    const int number = section(index).toInt(&ok, 10);
    return ok ? number : 0;
}

QVariant CScriptArgument::getConstValue() const
{
    return m_type == Const ? m_value : QVariant();
}

QString CScriptArgument::jsCode() const
{
    return m_type == JsCode ? m_value.toString() : QString();
}

uint CScriptArgument::propertyObjId() const
{
    // Only this reader, getConstValue and jsCode check the kind; the other field readers split the
    // value of any kind.
    if (m_type != Property)
        return 0;
    bool ok = false;
    const uint id = section(0).toUInt(&ok, 10);
    return ok ? id : 0u;
}

CEnums::SubObject CScriptArgument::propertySubObject() const
{
    // Numbers outside the enumeration read as the invalid sub-object rather than an undefined value.
    const int number = intSection(1);
    if (number < CEnums::NoSubObject || number > CEnums::InvalidSubObject)
        return CEnums::InvalidSubObject;
    return CEnums::SubObject(number);
}

QString CScriptArgument::propertyName() const
{
    // The name ends at the next '|', so it must not hold one: a stored name "a|b" reads back as
    // "a".
    return section(2);
}

int CScriptArgument::animationType() const
{
    return intSection(0);
}

int CScriptArgument::animationDuration() const
{
    return intSection(1);
}

QString CScriptArgument::propertyText(uint id, int subObject, const QString &name)
{
    // One multi-argument call, so a '%' inside the name is never taken for a placeholder.
    return QStringLiteral("%1|%2|%3").arg(QString::number(id), QString::number(subObject), name);
}

QString CScriptArgument::animationText(int type, int duration)
{
    return QStringLiteral("%1|%2").arg(QString::number(type), QString::number(duration));
}

void CScriptArgument::setPropertyObjId(uint id)
{
    // The other fields pass through their readers on the way, so a sub-object number outside the
    // enumeration is written back as InvalidSubObject.
    m_value = propertyText(id, propertySubObject(), propertyName());
}

void CScriptArgument::setPropertyObjSubObject(CEnums::SubObject subObject)
{
    m_value = propertyText(propertyObjId(), subObject, propertyName());
}

void CScriptArgument::setPropertyName(const QString &name)
{
    m_value = propertyText(propertyObjId(), propertySubObject(), name);
}

void CScriptArgument::setAnimationType(int type)
{
    // With the value "2|300", setting type 3 gives "3|300".
    m_value = animationText(type, animationDuration());
}

void CScriptArgument::setAnimationDuration(int duration)
{
    m_value = animationText(animationType(), duration);
}

void CScriptArgument::setJsCode(const QString &code)
{
    // The kind stays as it is, so jsCode() returns this text only on a JsCode argument.
    m_value = code;
}

void CScriptArgument::clear()
{
    m_type = Invalid;
    m_value = QVariant();
}

bool CScriptArgument::operator==(const CScriptArgument &other) const
{
    return m_type == other.m_type && m_value.toString() == other.m_value.toString();
}

bool CScriptArgument::write(QJsonObject &json) const
{
    // An Animation argument is written under the name "Invalid" and does not keep its kind;
    // CScriptEntry therefore stores animations under a key of their own.
    json.insert(argumentTypeKey, typeStr());
    json.insert(argumentValueKey, m_value.toString());
    return true;
}

bool CScriptArgument::read(const QJsonObject &json)
{
    m_type = typeFromStr(json.value(argumentTypeKey).toString());
    // Only a JSON string is taken; a bare number under this key reads as the empty text. A
    // constant 5 written by write() comes back as "5" and still compares equal.
    m_value = json.value(argumentValueKey).toString();
    return true;
}

QString CScriptArgument::toString() const
{
    if (m_type == Invalid)
        return QString();
    return typeStr() + separator + m_value.toString();
}

CScriptArgument CScriptArgument::fromString(const QString &text)
{
    // Only the first '|' splits, so "Property|12|1|width" keeps "12|1|width" as its value. In
    // "a|b" the part "a" names no kind, and the whole text becomes a constant.
    const int split = text.indexOf(separator);
    if (split >= 0 && typeNames().contains(text.left(split)))
        return CScriptArgument(typeFromStr(text.left(split)), text.mid(split + 1));
    if (text.isEmpty())
        return CScriptArgument();
    return createConstArg(text);
}
