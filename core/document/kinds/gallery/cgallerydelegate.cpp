/*
 * Keeps a gallery's current image in step with its item list. The image is read at itemIndex when
 * the block starts and when the items change. A data value replaces the list, while a table value
 * sets just the current image.
 */
#include "kinds/gallery/cgallerydelegate.h"

#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "blockdata/cgenericmapmodel.h"

CGalleryDelegate::CGalleryDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Gallery, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

CAbstractDelegate::ExtraTable CGalleryDelegate::extraTable() const
{
    return ExtraTable::ItemsUnlessSourced;
}

void CGalleryDelegate::startRuntime(CBlock *block)
{
    CGenericMapModel *items = block->processor()->mapModel();
    setCurrentImage(items->getData(itemIndex(), CGenericMapModel::FileField).toString());
    setCurrentLabel(items->getData(itemIndex(), CGenericMapModel::TextField).toString());
}

void CGalleryDelegate::writeDataValue(CBlockProcessor *processor, const QString &value)
{
    processor->mapModel()->replaceWithFileItem(value);
}

void CGalleryDelegate::writeTableValue(const QString &value)
{
    setCurrentImage(value);
}

void CGalleryDelegate::connectContentFile(CBlockProcessor *processor)
{
    // Later changes of the image reach the processor as its content path through this connection.
    connect(this, &CGalleryDelegate::currentImageChanged, processor, &CBlockProcessor::setContentFullPath);
}

void CGalleryDelegate::whenItemsChanged(CGenericMapModel *items)
{
    // The index is reset first because the next line reads by it, and the old one may lie past the
    // end of the new list.
    setItemIndex(0);
    setCurrentImage(items->getData(itemIndex(), CGenericMapModel::FileField).toString());
}

int CGalleryDelegate::sharedItem() const
{
    return itemIndex();
}
