#include "ccomponentdelegate.h"

#include "cblock.h"

CComponentDelegate::CComponentDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Component, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
