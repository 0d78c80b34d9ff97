#include "kinds/varstring/cvarstringdelegate.h"

#include "tree/cblock.h"

CVarStringDelegate::CVarStringDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarString, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
