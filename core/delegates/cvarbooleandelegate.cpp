#include "cvarbooleandelegate.h"

#include "cblock.h"

CVarBooleanDelegate::CVarBooleanDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarBoolean, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
