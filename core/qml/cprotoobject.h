// A plain keyed object: a kind and an id, written "kind:id".
#pragma once

#include "coreglobal.h"

#include <QObject>

class CORE_EXPORT CProtoObject : public QObject
{
    Q_OBJECT

public:
    enum ProtoType { Unknown = 0, Magazine = 1, Page = 2, Block = 3, Group = 4 };
    Q_ENUM(ProtoType)

    CProtoObject(ProtoType type, uint id, QObject *parent = nullptr);

    ProtoType type() const { return m_type; }
    uint id() const { return m_id; }
    QString toKey() const;

private:
    ProtoType m_type;
    uint m_id;
};
