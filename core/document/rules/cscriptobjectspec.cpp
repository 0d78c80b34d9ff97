/*
 * Holds the rules for which type, sub-type and sub-object go together and when two kinds match,
 * and carries a kind to and from JSON. The setters check against the type held at that moment, so
 * the type has to be set first. Constructors and read() store their values without these checks,
 * and the text functions build on write() and read().
 */
#include "rules/cscriptobjectspec.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString objectTypeKey = QStringLiteral("type");
const QString subTypeKey = QStringLiteral("subType");
const QString subObjectKey = QStringLiteral("subObject");

bool isPageItemType(CEnums::ObjectType type)
{
    return type == CEnums::Block || type == CEnums::BlockGroup;
}

bool typesMatch(CEnums::ObjectType a, CEnums::ObjectType b)
{
    // AnyObject matches whatever the other side holds, even InvalidObject.
    if (a == CEnums::AnyObject || b == CEnums::AnyObject || a == b)
        return true;
    // PageItem stands for both page item types, in either order: PageItem matches Block, but Block
    // does not match BlockGroup.
    return (a == CEnums::PageItem && isPageItemType(b)) || (b == CEnums::PageItem && isPageItemType(a));
}
}

CScriptObjectSpec::CScriptObjectSpec(CEnums::ObjectType type, CEnums::SubObject subObject)
    : m_type(type)
    , m_subObject(subObject)
{
}

CScriptObjectSpec::CScriptObjectSpec(CEnums::ObjectType type, int subType, CEnums::SubObject subObject)
    : m_type(type)
    , m_subType(subType)
    , m_subObject(subObject)
{
}

bool CScriptObjectSpec::setSubType(int subType)
{
    // On a page, 3 is refused while -1 passes and clears the restriction.
    if (subType >= 0 && m_type != CEnums::Block)
        return false;
    m_subType = subType;
    return true;
}

bool CScriptObjectSpec::isSubObjectAllowed(CEnums::ObjectType type, CEnums::SubObject subObject)
{
    switch (type) {
    case CEnums::Magazine:
        return subObject == CEnums::BaseSubObject || subObject == CEnums::StyleSubObject
            || subObject == CEnums::StyleFontSubObject || subObject == CEnums::MagazineStyleSubObject
            || subObject == CEnums::ParseSubObject;
    case CEnums::Page:
    case CEnums::BlockGroup:
    case CEnums::PageItem:
        return subObject == CEnums::BaseSubObject || subObject == CEnums::StyleSubObject
            || subObject == CEnums::StyleFontSubObject;
    case CEnums::Block:
        return subObject == CEnums::BaseSubObject || subObject == CEnums::StyleSubObject
            || subObject == CEnums::StyleFontSubObject || subObject == CEnums::DelegateSubObject;
    // An invalid kind refuses every sub-object, so setSubObject() fails until a type is set.
    case CEnums::ObjectTypeCount:
    case CEnums::InvalidObject:
        return false;
    case CEnums::AnyObject:
        break;
    }
    // AnyObject and values outside the enumeration accept every sub-object.
    return true;
}

bool CScriptObjectSpec::setSubObject(CEnums::SubObject subObject)
{
    if (!isSubObjectAllowed(m_type, subObject))
        return false;
    m_subObject = subObject;
    return true;
}

bool CScriptObjectSpec::isCompatible(const CScriptObjectSpec &other) const
{
    const bool subObjectsMatch = m_subObject == CEnums::NoSubObject || other.m_subObject == CEnums::NoSubObject
        || m_subObject == other.m_subObject;
    // Sub-type 2 matches 2 and -1, but not 3.
    const bool subTypesMatch = m_subType < 0 || other.m_subType < 0 || m_subType == other.m_subType;
    return typesMatch(m_type, other.m_type) && subObjectsMatch && subTypesMatch;
}

bool CScriptObjectSpec::write(QJsonObject &json) const
{
    json.insert(objectTypeKey, CEnums::objectTypeToStr(m_type));
    // insert() replaces only these keys, so other entries of the object survive.
    json.insert(subTypeKey, m_subType);
    json.insert(subObjectKey, CEnums::subObjectToStr(m_subObject));
    return true;
}

bool CScriptObjectSpec::read(const QJsonObject &json)
{
    m_type = CEnums::objectTypeFromStr(json.value(objectTypeKey).toString());
    // Only a whole number counts: a missing key, the text "2" or the number 2.5 gives -1, which
    // matches every sub-type.
    m_subType = json.value(subTypeKey).toInt(-1);
    m_subObject = CEnums::subObjectFromStr(json.value(subObjectKey).toString());
    return true;
}

QString CScriptObjectSpec::toString() const
{
    QJsonObject json;
    write(json);
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

CScriptObjectSpec CScriptObjectSpec::fromString(const QString &text)
{
    CScriptObjectSpec result;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    // A JSON array is not null either: object() is then empty, and read() treats every key as
    // missing.
    if (!doc.isNull())
        result.read(doc.object());
    return result;
}
