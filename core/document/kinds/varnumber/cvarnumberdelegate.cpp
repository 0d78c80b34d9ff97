#include "kinds/varnumber/cvarnumberdelegate.h"

#include "tree/cblock.h"

CVarNumberDelegate::CVarNumberDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarNumber, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
