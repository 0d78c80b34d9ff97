#include "kinds/animation/canimationdelegate.h"

#include "tree/cblock.h"

CAnimationDelegate::CAnimationDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Animation, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

QStringList CAnimationDelegate::files()
{
    return imagesList().split(QLatin1Char('\n'));
}
