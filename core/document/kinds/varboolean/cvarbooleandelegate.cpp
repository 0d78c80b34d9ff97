#include "kinds/varboolean/cvarbooleandelegate.h"

#include "tree/cblock.h"

CVarBooleanDelegate::CVarBooleanDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarBoolean, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
