// The kind of object a script rule or a catalogue entry applies to: object type, widget sub-kind and
// sub-object, with the compatibility test the catalogue uses.
#pragma once

#include "properties/cenums.h"
#include "coreglobal.h"

#include <QString>

class QJsonObject;

class CORE_EXPORT CScriptObjectSpec
{
public:
    CScriptObjectSpec() = default;
    CScriptObjectSpec(CEnums::ObjectType type, CEnums::SubObject subObject);
    CScriptObjectSpec(CEnums::ObjectType type, int subType, CEnums::SubObject subObject);

    CEnums::ObjectType type() const { return m_type; }
    int subType() const { return m_subType; }
    CEnums::SubObject subObject() const { return m_subObject; }

    void setType(CEnums::ObjectType type) { m_type = type; }
    // A widget kind (>= 0) only on a block; a negative value (every kind) is always accepted.
    // Returns false and changes nothing when refused.
    bool setSubType(int subType);
    // Accepted only when the sub-object exists for the current type; returns false and changes
    // nothing when refused.
    bool setSubObject(CEnums::SubObject subObject);
    // Marks the object kind invalid; sub-type and sub-object stay.
    void invalidate() { m_type = CEnums::InvalidObject; }
    bool isValid() const { return m_type != CEnums::InvalidObject; }
    // Symmetric: types, sub-objects and sub-types each match or one side is a wildcard.
    bool isCompatible(const CScriptObjectSpec &other) const;

    // Writes / reads the keys "type", "subType" and "subObject" of the given object; both always
    // succeed, missing or mistyped keys read as the invalid values.
    bool write(QJsonObject &json) const;
    bool read(const QJsonObject &json);
    // Compact JSON text; text that is empty or no JSON document reads as the default kind.
    QString toString() const;
    static CScriptObjectSpec fromString(const QString &text);

    static bool isSubObjectAllowed(CEnums::ObjectType type, CEnums::SubObject subObject);

private:
    CEnums::ObjectType m_type = CEnums::InvalidObject;
    int m_subType = -1;
    CEnums::SubObject m_subObject = CEnums::InvalidSubObject;
};
