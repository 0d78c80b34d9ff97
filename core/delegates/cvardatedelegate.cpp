#include "cvardatedelegate.h"

#include "cblock.h"

CVarDateDelegate::CVarDateDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarDate, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
