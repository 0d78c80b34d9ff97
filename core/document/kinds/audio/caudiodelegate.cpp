/*
 * Keeps an audio block's file and passes it on as the block's content path. Data rows and table
 * values both end in setAudioFile, whose change signal reaches the processor once
 * connectContentFile has run.
 */
#include "kinds/audio/caudiodelegate.h"

#include "tree/cblock.h"
#include "kinds/cmediatime.h"
#include "blockdata/cblockprocessor.h"
#include "utilities/cappaths.h"

CAudioDelegate::CAudioDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Audio, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

QString CAudioDelegate::timeText(int seconds, int duration)
{
    return CMediaTime::text(seconds, duration);
}

void CAudioDelegate::startRuntime(CBlock *block)
{
    // Sets the path from the stored file at start, without waiting for a change signal.
    block->setContentFullPath(CAppPaths::urlForData(audioFile()).toString());
}

void CAudioDelegate::writeDataValue(CBlockProcessor *, const QString &value)
{
    setAudioFile(value);
}

void CAudioDelegate::writeTableValue(const QString &value)
{
    setAudioFile(value);
}

void CAudioDelegate::connectContentFile(CBlockProcessor *processor)
{
    connect(this, &CAudioDelegate::audioFileChanged, processor, &CBlockProcessor::setContentFullPath);
}
