/*
 * Sets up a 3-D model block's delegate with property defaults and enums.
 */
#include "kinds/model3d/cmodel3ddelegate.h"

#include "tree/cblock.h"

CModel3DDelegate::CModel3DDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Model3D, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}
