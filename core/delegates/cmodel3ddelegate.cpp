#include "cmodel3ddelegate.h"

#include "cblock.h"

CModel3DDelegate::CModel3DDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Model3D, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
