#include "kinds/animation/canimationdelegate.h"

#include "tree/cblock.h"
#include "utilities/cappaths.h"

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

void CAnimationDelegate::startRuntime(CBlock *block)
{
    const QStringList images = imagesList().split(QLatin1Char('\n'));
    block->setContentFullPath(CAppPaths::urlForData(images.first()).toString());
}

void CAnimationDelegate::writeDataValue(CBlockProcessor *, const QString &value)
{
    setImagesList(value);
}

void CAnimationDelegate::writeTableValue(const QString &value)
{
    setImagesList(value);
}
