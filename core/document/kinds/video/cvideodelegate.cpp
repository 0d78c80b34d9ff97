#include "kinds/video/cvideodelegate.h"

#include "tree/cblock.h"
#include "kinds/cmediatime.h"

CVideoDelegate::CVideoDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Video, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

QString CVideoDelegate::timeText(int seconds, int duration)
{
    return CMediaTime::text(seconds, duration);
}
