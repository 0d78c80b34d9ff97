// A script rule's reference to a document object: the object's id plus its kind.
#pragma once

#include "rules/cscriptobjectspec.h"

class CORE_EXPORT CScriptObject : public CScriptObjectSpec
{
public:
    explicit CScriptObject(CEnums::ObjectType type = CEnums::InvalidObject,
                           CEnums::SubObject subObject = CEnums::BaseSubObject, uint id = 0);
    CScriptObject(const CScriptObjectSpec &spec, uint id);
    CScriptObject(CEnums::ObjectType type, int subType, CEnums::SubObject subObject, uint id);

    // Replaces the kind and keeps the id.
    CScriptObject &operator=(const CScriptObjectSpec &spec);
    CScriptObject &operator=(const CScriptObject &other) = default;
    CScriptObject(const CScriptObject &other) = default;

    uint id() const { return m_id; }
    void setId(uint id) { m_id = id; }

    // Same id and type; sub-type and sub-object are not compared.
    bool operator==(const CScriptObject &other) const;
    bool operator!=(const CScriptObject &other) const { return !(*this == other); }

    // The key "id" plus the keys of the kind; both always succeed.
    bool write(QJsonObject &json) const;
    bool read(const QJsonObject &json);
    // Compact JSON text; text that is empty or no JSON document reads as the default reference.
    QString toString() const;
    static CScriptObject fromString(const QString &text);

private:
    uint m_id = 0;
};
