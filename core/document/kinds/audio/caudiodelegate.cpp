#include "kinds/audio/caudiodelegate.h"

#include "tree/cblock.h"
#include "kinds/cmediatime.h"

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
