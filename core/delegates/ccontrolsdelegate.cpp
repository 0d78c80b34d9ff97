#include "ccontrolsdelegate.h"

#include "cblock.h"

CControlsDelegate::CControlsDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Controls, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
