#include "rules/cscriptobject.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace {
const QString idKey = QStringLiteral("id");

// Ids are written as signed 32-bit numbers; both that form and the plain unsigned one are read
// back. Anything else (no number, a fraction, out of range) reads as 0.
uint readId(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (number < double(std::numeric_limits<qint32>::min()) || number > double(std::numeric_limits<quint32>::max()))
        return 0;
    const qint64 whole = qint64(number);
    return double(whole) == number ? uint(whole) : 0u;
}
}

CScriptObject::CScriptObject(CEnums::ObjectType type, CEnums::SubObject subObject, uint id)
    : CScriptObjectSpec(type, subObject)
    , m_id(id)
{
}

CScriptObject::CScriptObject(const CScriptObjectSpec &spec, uint id)
    : CScriptObjectSpec(spec)
    , m_id(id)
{
}

CScriptObject::CScriptObject(CEnums::ObjectType type, int subType, CEnums::SubObject subObject, uint id)
    : CScriptObjectSpec(type, subType, subObject)
    , m_id(id)
{
}

CScriptObject &CScriptObject::operator=(const CScriptObjectSpec &spec)
{
    CScriptObjectSpec::operator=(spec);
    return *this;
}

bool CScriptObject::operator==(const CScriptObject &other) const
{
    return m_id == other.m_id && type() == other.type();
}

bool CScriptObject::write(QJsonObject &json) const
{
    json.insert(idKey, qint32(m_id));
    return CScriptObjectSpec::write(json);
}

bool CScriptObject::read(const QJsonObject &json)
{
    m_id = readId(json.value(idKey));
    return CScriptObjectSpec::read(json);
}

QString CScriptObject::toString() const
{
    QJsonObject json;
    write(json);
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

CScriptObject CScriptObject::fromString(const QString &text)
{
    CScriptObject object;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isNull())
        object.read(doc.object());
    return object;
}
