#include "cchartsdelegate.h"

#include "cblock.h"

CChartsDelegate::CChartsDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Charts, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
