#include "cgallerydelegate.h"

#include "cblock.h"

CGalleryDelegate::CGalleryDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Gallery, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
