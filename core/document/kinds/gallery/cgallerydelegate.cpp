#include "kinds/gallery/cgallerydelegate.h"

#include "tree/cblock.h"

CGalleryDelegate::CGalleryDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Gallery, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
