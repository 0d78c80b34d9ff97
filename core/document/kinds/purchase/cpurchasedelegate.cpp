#include "kinds/purchase/cpurchasedelegate.h"

#include "tree/cblock.h"
#include "kinds/purchase/cpurchasedelegatescriptadaptor.h"

CPurchaseDelegate::CPurchaseDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Purchase, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

void CPurchaseDelegate::whenProjectOpened()
{
    if (auto *adaptor = qobject_cast<CPurchaseDelegateScriptAdaptor *>(scriptAdaptor()))
        emit adaptor->init();
}
