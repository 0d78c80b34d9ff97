#include "cvararraydelegate.h"

#include "cblock.h"

CVarArrayDelegate::CVarArrayDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarArray, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
