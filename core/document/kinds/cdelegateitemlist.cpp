/*
 * Reads and changes a block's item list through its data processor. The model is looked up again
 * on each call, so no pointer to it is kept, and without a processor reads give empty results and
 * changes do nothing.
 */
#include "kinds/cdelegateitemlist.h"

#include "kinds/cabstractdelegate.h"
#include "blockdata/cblockprocessor.h"
#include "blockdata/cgenericmapmodel.h"

namespace {
// The column getData reads the file from; addData takes the file as its fifth argument.
constexpr int fileColumn = 4;
}

CDelegateItemList::CDelegateItemList(const CAbstractDelegate *delegate)
    : m_delegate(delegate)
{
}

CGenericMapModel *CDelegateItemList::model() const
{
    auto *processor = qobject_cast<CBlockProcessor *>(m_delegate->parent());
    return processor ? processor->mapModel() : nullptr;
}

QString CDelegateItemList::fileAt(int row) const
{
    CGenericMapModel *list = model();
    return list ? list->getData(row, fileColumn).toString() : QString();
}

int CDelegateItemList::count() const
{
    CGenericMapModel *list = model();
    return list ? list->count() : 0;
}

bool CDelegateItemList::replaceWith(const QString &file) const
{
    CGenericMapModel *list = model();
    // Only row 0 is compared: with files a and b listed, a leaves both in place, while b becomes
    // the single item.
    if (file.isEmpty() || file == fileAt(0) || !list)
        return false;
    list->clearModel();
    list->addData(0, 0, QString(), QString(), file);
    return true;
}

void CDelegateItemList::append(const QString &file) const
{
    CGenericMapModel *list = model();
    if (!file.isEmpty() && list)
        list->addData(0, 0, QString(), QString(), file);
}

void CDelegateItemList::clear() const
{
    if (CGenericMapModel *list = model())
        list->clearModel();
}
