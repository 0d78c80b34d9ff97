#include "cwebdelegate.h"

#include "cblock.h"

CWebDelegate::CWebDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Web, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
