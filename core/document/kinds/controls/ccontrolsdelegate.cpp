#include "kinds/controls/ccontrolsdelegate.h"

#include "tree/cblock.h"

CControlsDelegate::CControlsDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Controls, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
