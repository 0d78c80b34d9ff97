#include "kinds/purchase/cpurchasedelegate.h"

#include "tree/cblock.h"

CPurchaseDelegate::CPurchaseDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Purchase, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
