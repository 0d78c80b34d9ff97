#include "ccameradelegate.h"

#include "cblock.h"

CCameraDelegate::CCameraDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Camera, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
