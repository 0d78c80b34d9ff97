#include "cvideodelegate.h"

#include "cblock.h"
#include "cmediatime.h"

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
