#include "cstyle.h"

const QLatin1String CStyle::inheritedValue("Inherited");

CStyle::CStyle(CEnums::ObjectType type, QObject *parent)
    : CGeneratedClass(parent)
    , m_itemType(type)
{
}

void CStyle::setBaseType(CEnums::ObjectType type)
{
    m_itemType = type;
}

void CStyle::setParentStyle(CStyle *parentStyle)
{
    m_parentStyle = parentStyle;
}

void CStyle::copy(const CStyle *sourceStyle, bool keepInherited)
{
    Q_UNUSED(sourceStyle)
    Q_UNUSED(keepInherited)
}
