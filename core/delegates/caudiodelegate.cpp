#include "caudiodelegate.h"

#include "cblock.h"
#include "cmediatime.h"

CAudioDelegate::CAudioDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Audio, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

QString CAudioDelegate::timeText(int seconds, int duration)
{
    return CMediaTime::text(seconds, duration);
}
