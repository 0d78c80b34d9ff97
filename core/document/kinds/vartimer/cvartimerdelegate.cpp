/*
 * Sets up a timer block's delegate with its property defaults and enums.
 */
#include "kinds/vartimer/cvartimerdelegate.h"

#include "tree/cblock.h"

CVarTimerDelegate::CVarTimerDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarTimer, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
