/*
 * Implements a group that is both an item on a page and a container of items. Arrivals and
 * departures are passed to the page, which wires scripts and refreshes models, while the group
 * itself keeps the nesting level of its items in step with its own. recursiveUpdateModel() turns
 * the children into a JSON model and goes on into the groups among them.
 */
#include "cblockgroup.h"

#include "cblockgroupscriptadaptor.h"
#include "cmagazine.h"
#include "cpage.h"

CBlockGroup::CBlockGroup(CItemsContainer *container)
    : CPageItem(CEnums::BlockGroup, container)
    , CItemsContainer(this)
    , m_scriptAdaptor(new CBlockGroupScriptAdaptor(this))
{
    setTitle(QStringLiteral("BlocksGroup"));
    plugObject(m_scriptAdaptor, QStringLiteral("scriptAdaptor"));
    storeX(0.25);
    storeY(0.25);
    storeWidth(0.5);
    storeHeight(0.5);
}

CBlockGroup::~CBlockGroup()
{
    goDown();
    // Cleared here, while virtual calls still reach CBlockGroup's handlers; in the base destructor
    // they no longer would.
    CItemsContainer::clear();
    emit itemDestroyed(this);
    invalidate();
}

CBase *CBlockGroup::createChildOf(CBase *parent, CEnums::ObjectType type, const QString &)
{
    auto *container = dynamic_cast<CItemsContainer *>(parent);
    if (type != CEnums::BlockGroup || !container)
        return nullptr;
    auto *group = new CBlockGroup(container);
    parent->insertChild(group, -1);
    return group;
}

CScriptAdaptor *CBlockGroup::scriptAdaptor() const
{
    return m_scriptAdaptor;
}

CPageItemScriptAdaptor *CBlockGroup::pageItemScriptAdaptor() const
{
    return m_scriptAdaptor;
}

CItemGeometry CBlockGroup::geometry()
{
    CItemGeometry::Rotation rotation;
    rotation.first = rotationY();
    rotation.second = rotationX();
    rotation.third = rotationZ();
    rotation.origin = pivotPoint();
    return CItemGeometry(QRectF(x(), y(), width(), height()), rotation);
}

void CBlockGroup::setGeometry(double x, double y, double width, double height)
{
    setX(x);
    setY(y);
    setWidth(width);
    setHeight(height);
}

bool CBlockGroup::insertChild(CBase *child, int index)
{
    auto *item = qobject_cast<CPageItem *>(child);
    if (!item)
        return false;
    insertItem(item, index);
    insertionHelper(child, index);
    return true;
}

void CBlockGroup::recursiveUpdateModel()
{
    const QJsonArray model = getChilds();
    // An unchanged model sends no signal, but the nested groups below are still visited, since
    // each compares its own model.
    if (model != m_childrenModel) {
        m_childrenModel = model;
        emit childrenModelChanged(m_childrenModel);
    }
    for (int i = 0; i < itemsCount(); ++i) {
        if (auto *group = qobject_cast<CBlockGroup *>(itemAt(i)))
            group->recursiveUpdateModel();
    }
}

int CBlockGroup::getVisibleBlocksCount() const
{
    int count = 0;
    for (const CBase *object : allItems(false)) {
        auto *item = qobject_cast<const CPageItem *>(object);
        if (item && item->type() == CEnums::Block && item->isRuntime())
            ++count;
    }
    return count;
}

void CBlockGroup::insertItemEvent(CPageItem *item)
{
    // The page's handler sets the level to 0, so it has to run before the group assigns the real
    // one. An item put into a group at level 1 ends at level 2.
    if (CPage *p = page())
        p->insertItemEvent(item);
    item->setLevel(level() + 1);
    // The connection is unique, so an item inserted again does not get a second one.
    connect(this, &CPageItem::levelChanged, item, &CPageItem::setChildrenLevel, Qt::UniqueConnection);
}

void CBlockGroup::takeItemEvent(CPageItem *item)
{
    // Cut first, so that later level changes of this group no longer reach an item that has left.
    disconnect(this, &CPageItem::levelChanged, item, &CPageItem::setChildrenLevel);
    if (CPage *p = page())
        p->takeItemEvent(item);
}

void CBlockGroup::itemDestroyedEvent(CPageItem *item)
{
    takeItemEvent(item);
    // Needed when the group is on no page; otherwise CPage::takeItemEvent() already takes the item
    // off its container's list.
    removeItemFromList(item);
}

void CBlockGroup::setX(const double &newX)
{
    // Unlike CBlock's setters, these four announce only the property change and send no script
    // signal.
    if (storeX(newX))
        emit xChanged(x());
}

void CBlockGroup::setY(const double &newY)
{
    if (storeY(newY))
        emit yChanged(y());
}

void CBlockGroup::setWidth(const double &newWidth)
{
    if (storeWidth(newWidth))
        emit widthChanged(width());
}

void CBlockGroup::setHeight(const double &newHeight)
{
    if (storeHeight(newHeight))
        emit heightChanged(height());
}

CBase *CBlockGroup::standaloneCopy(bool keepIds) const
{
    auto *copy = new CBlockGroup(nullptr);
    copy->copyHelper(this);
    copy->copyStyle(this);
    copy->setGeometry(const_cast<CBlockGroup *>(this)->geometry());
    // Copies the contents too, handing keepIds on to them, so the result is a whole subtree.
    copy->copyHelperItemsContainer(this, keepIds);
    if (keepIds)
        copy->setId(id());
    return copy;
}
