#include "cvarstringdelegate.h"

#include "cblock.h"

CVarStringDelegate::CVarStringDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarString, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
