#include "kinds/camera/ccameradelegate.h"

#include "tree/cblock.h"

CCameraDelegate::CCameraDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Camera, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
