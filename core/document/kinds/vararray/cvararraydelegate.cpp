#include "kinds/vararray/cvararraydelegate.h"

#include "tree/cblock.h"

CVarArrayDelegate::CVarArrayDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarArray, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
