#include "cpurchasedelegate.h"

#include "cblock.h"

CPurchaseDelegate::CPurchaseDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Purchase, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
