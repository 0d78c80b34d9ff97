/*
 * Builds the key from the enum's number, so Page with id 7 gives "2:7".
 */
#include "cprotoobject.h"

CProtoObject::CProtoObject(ProtoType type, uint id, QObject *parent)
    : QObject(parent)
    , m_type(type)
    , m_id(id)
{
}

QString CProtoObject::toKey() const
{
    return QStringLiteral("%1:%2").arg(int(m_type)).arg(m_id);
}
