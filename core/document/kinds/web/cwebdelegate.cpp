#include "kinds/web/cwebdelegate.h"

#include "tree/cblock.h"

CWebDelegate::CWebDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Web, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
