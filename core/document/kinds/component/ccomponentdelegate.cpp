/*
 * Sets up the delegate of a component block and names the item list as its extra table.
 */
#include "kinds/component/ccomponentdelegate.h"

#include "tree/cblock.h"

CComponentDelegate::CComponentDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Component, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

CAbstractDelegate::ExtraTable CComponentDelegate::extraTable() const
{
    return ExtraTable::Items;
}
