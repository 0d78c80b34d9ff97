#include "cvarnumberdelegate.h"

#include "cblock.h"

CVarNumberDelegate::CVarNumberDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarNumber, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
