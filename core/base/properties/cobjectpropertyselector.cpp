#include "properties/cobjectpropertyselector.h"

CObjectPropertySelector *CObjectPropertySelector::instance()
{
    // Thread-safe first creation; lives until the process ends.
    static CObjectPropertySelector *selector = new CObjectPropertySelector;
    return selector;
}

void CObjectPropertySelector::setType(PropertyValueType newType)
{
    if (m_type == newType)
        return;
    m_type = newType;
    emit typeChanged(newType);
}
