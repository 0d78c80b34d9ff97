#include "cvartimerdelegate.h"

#include "cblock.h"

CVarTimerDelegate::CVarTimerDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::VarTimer, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
