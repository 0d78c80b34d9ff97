/*
 * Keeps a camera block's settings and, once connected, passes each change of the captured
 * picture's address to the processor as the block's content path.
 */
#include "kinds/camera/ccameradelegate.h"

#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"

CCameraDelegate::CCameraDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Camera, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

void CCameraDelegate::connectContentFile(CBlockProcessor *processor)
{
    connect(this, &CCameraDelegate::capturedUrlChanged, processor, &CBlockProcessor::setContentFullPath);
}
