/*
 * Keeps the current video of a video block in step with its item list. At start and after a change
 * of the list, the file at itemIndex is read from the item model into currentVideo, and the
 * processor takes each new currentVideo as its content path. A data value replaces the list
 * itself, whereas a table value sets only currentVideo.
 */
#include "kinds/video/cvideodelegate.h"

#include "tree/cblock.h"
#include "kinds/cmediatime.h"
#include "blockdata/cblockprocessor.h"
#include "blockdata/cgenericmapmodel.h"

CVideoDelegate::CVideoDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Video, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

QString CVideoDelegate::timeText(int seconds, int duration)
{
    return CMediaTime::text(seconds, duration);
}

CAbstractDelegate::ExtraTable CVideoDelegate::extraTable() const
{
    return ExtraTable::ItemsUnlessSourced;
}

void CVideoDelegate::startRuntime(CBlock *block)
{
    CGenericMapModel *items = block->processor()->mapModel();
    setCurrentVideo(items->getData(itemIndex(), CGenericMapModel::FileField).toString());
}

void CVideoDelegate::writeDataValue(CBlockProcessor *processor, const QString &value)
{
    processor->mapModel()->replaceWithFileItem(value);
}

void CVideoDelegate::writeTableValue(const QString &value)
{
    setCurrentVideo(value);
}

void CVideoDelegate::connectContentFile(CBlockProcessor *processor)
{
    connect(this, &CVideoDelegate::currentVideoChanged, processor, &CBlockProcessor::setContentFullPath);
}

void CVideoDelegate::whenItemsChanged(CGenericMapModel *items)
{
    // The index returns to 0 before the read, because the old one may point past the end of the
    // changed list.
    setItemIndex(0);
    setCurrentVideo(items->getData(itemIndex(), CGenericMapModel::FileField).toString());
}

int CVideoDelegate::sharedItem() const
{
    return itemIndex();
}
