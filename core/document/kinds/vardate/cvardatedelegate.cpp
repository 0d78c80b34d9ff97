#include "kinds/vardate/cvardatedelegate.h"

#include "tree/cblock.h"

CVarDateDelegate::CVarDateDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarDate, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
