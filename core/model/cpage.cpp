/*
 * Runs a page, which holds two lists of children, sub-pages and items, and presents them as one
 * index range with the sub-pages first. Items that come or go, directly or inside a group, pass
 * through insertItemEvent() and takeItemEvent(), which connect or disconnect their script
 * adaptors, announce the change and refresh JSON models. updatePageItemModel() does the full
 * rebuild: the page's model, the groups' models and the stacking order.
 */
#include "cpage.h"

#include "cblock.h"
#include "cblockgroup.h"
#include "cmagazine.h"
#include "cpagescriptadaptor.h"
#include "cpageitemscriptadaptor.h"

CPage::CPage(CPagesContainer *container)
    : CPagesContainer(CEnums::Page, container)
    , CItemsContainer(this)
    , m_scriptAdaptor(new CPageScriptAdaptor(this))
{
    initPageDefaults();
    registerPageEnums();
    // Null for a standalone copy, which gets its parent later.
    if (container)
        setParentContainer(container);
    connect(m_scriptAdaptor, &CScriptAdaptor::entriesChanged, this, &CPage::aggregatedScriptContentChanged);
    connect(this, &CPage::blocksCountChanged, this, &CPage::aggregatedScriptContentChanged);
    connect(this, &CPagesContainer::pageInserted, this, &CPage::updatePageItemModel);
    connect(this, &CPagesContainer::pageRemoved, this, &CPage::updatePageItemModel);
    connect(this, &CPage::loadedChanged, this, &CPage::updateEventLoaded);
    plugObject(m_scriptAdaptor, QStringLiteral("scriptAdaptor"));
}

CPage::~CPage()
{
    goDown();
    CPagesContainer::clear();
    CItemsContainer::clear();
    emit pageDestroyed(this);
    invalidate();
    disconnect(this, &CPage::blocksCountChanged, this, &CPage::aggregatedScriptContentChanged);
}

CScriptAdaptor *CPage::scriptAdaptor() const
{
    return m_scriptAdaptor;
}

CPagesContainer *CPage::parentContainer() const
{
    // A parent that is no longer valid is reported as none, so callers need only a null check.
    return m_parentContainer && m_parentContainer->isValid() ? m_parentContainer : nullptr;
}

CPage *CPage::parentPage() const
{
    return m_parentPage && m_parentPage->isValid() ? m_parentPage : nullptr;
}

void CPage::setParentContainer(CPagesContainer *container)
{
    QObject::setParent(container);
    m_parentContainer = container;
    // Null when the container is not itself a page, as for a page directly under the magazine.
    m_parentPage = qobject_cast<CPage *>(container);
    setParentStyleHelper(container);
}

int CPage::indexInParent() const
{
    const CPagesContainer *container = parentContainer();
    return container ? qMax(0, container->indexOfPage(this)) : 0;
}

CBase *CPage::childAt(int index)
{
    // With 2 sub-pages and 3 items, index 1 is a sub-page and index 4 is itemAt(2).
    if (index < pageCount())
        return pageAt(index);
    return itemAt(index - pageCount());
}

const CBase *CPage::childAt(int index) const
{
    return const_cast<CPage *>(this)->childAt(index);
}

int CPage::childCount() const
{
    return pageCount() + itemsCount();
}

CBase *CPage::takeChildAt(int index)
{
    if (index < pageCount())
        return takePage(index);
    return takeItem(index - pageCount());
}

bool CPage::insertChild(CBase *child, int index)
{
    if (auto *item = qobject_cast<CPageItem *>(child)) {
        // Converts the shared index to one among the items. With 2 sub-pages, index 3 becomes 1,
        // while index 1 or -1 falls before the items and becomes -1, which appends.
        const int itemIndex = index - pageCount();
        insertItem(item, itemIndex < 0 ? -1 : itemIndex);
    } else if (auto *page = qobject_cast<CPage *>(child)) {
        insertPage(page, index);
    } else {
        return false;
    }
    insertionHelper(child, index);
    return true;
}

int CPage::indexOfChild(const CPageItem *item) const
{
    const int i = indexOfItem(item);
    return i < 0 ? -1 : pageCount() + i;
}

CBlock *CPage::blockAt(int n) const
{
    // The cast relies on itemAtAbs() counting only items of the type asked for.
    return static_cast<CBlock *>(itemAtAbs(CEnums::Block, n));
}

int CPage::indexOfBlock(const CBlock *block) const
{
    return block ? indexOfItemAbsTyped(block) : -1;
}

int CPage::indexAbs() const
{
    const CPagesContainer *container = parentContainer();
    if (!container)
        return 0;
    // Gives the page's place in a walk where each page comes before its sub-pages: earlier
    // siblings, all pages inside those, then the parent's own place plus one. For own index 2,
    // siblings holding 1 and 0 pages, and a parent at 4, that is 2 + 1 + 5 = 8. If the page is not
    // found, own is -1 and the loop does not run.
    const int own = container->indexOfPage(this);
    int result = qMax(0, own);
    for (int i = 0; i < own; ++i)
        result += container->pageAt(i)->pageCountAbs();
    if (const CPage *parent = parentPage())
        result += parent->indexAbs() + 1;
    return result;
}

void CPage::setPageItemModel(const QJsonArray &model)
{
    if (m_pageItemModel == model)
        return;
    m_pageItemModel = model;
    emit pageItemModelChanged(m_pageItemModel);
}

QStringList CPage::filesRecursive()
{
    QStringList result = CPagesContainer::filesRecursive();
    if (!icon().isEmpty())
        result.append(icon());
    for (int i = 0; i < itemsCount(); ++i)
        result += itemAt(i)->filesRecursive();
    return result;
}

void CPage::releaseMouseAllBlocks()
{
    for (CBase *object : allItemsVar(false)) {
        auto *item = qobject_cast<CPageItem *>(object);
        if (!item || !item->isPressed())
            continue;
        // Reset before the signals, so handlers that ask the item already see it released.
        item->setPressed(false);
        if (CPageItemScriptAdaptor *adaptor = item->pageItemScriptAdaptor()) {
            emit adaptor->eventItemReleased();
            emit adaptor->eventItemPressedChanged();
        }
    }
}

bool CPage::belongsToLoadedProject() const
{
    // A page outside a magazine, such as a standalone copy, has another root, so the cast gives
    // null and the answer is false.
    auto *magazine = qobject_cast<const CMagazine *>(getRootItem());
    return magazine && magazine->magazineLoaded();
}

void CPage::connectScriptContent(CPageItem *item, bool connectIt)
{
    auto apply = [this, connectIt](CBase *object) {
        CScriptAdaptor *adaptor = object->scriptAdaptor();
        if (!adaptor)
            return;
        // The connection is unique, so inserting an item again does not make one script change
        // count twice.
        if (connectIt)
            connect(adaptor, &CScriptAdaptor::entriesChanged, this, &CPage::aggregatedScriptContentChanged,
                    Qt::UniqueConnection);
        else
            disconnect(adaptor, &CScriptAdaptor::entriesChanged, this, &CPage::aggregatedScriptContentChanged);
    };
    apply(item);
    // A group arrives with its contents, so the adaptors of the items inside need the same
    // treatment.
    for (CBase *object : item->allItemsVar(true))
        apply(object);
}

void CPage::insertItemEvent(CPageItem *item)
{
    connectScriptContent(item, true);
    if (item->type() == CEnums::Block)
        emit blocksCountChanged(blocksCount());
    emit blocksPathChanged();
    // This is right for direct children; CBlockGroup::insertItemEvent() overwrites it with its own
    // level plus one after this handler returns.
    item->setLevel(0);
    m_scriptAdaptor->itemAddedEvent(item);
    // Models are not rebuilt for each item while a project loads; connectUpdateModels(true) builds
    // them in one go.
    if (!belongsToLoadedProject())
        return;
    if (item->parentItem() == this) {
        updatePageItemModel();
        return;
    }
    CBase *parent = item->parentItem();
    if (auto *group = qobject_cast<CBlockGroup *>(item))
        if (auto *parentGroup = qobject_cast<CBlockGroup *>(parent))
            parentGroup->recursiveUpdateModel();
    if (parent) {
        // Inserting shifts the siblings behind the item, so groups from its position on are
        // rebuilt. For an item at index 2 of 5 children, that looks at children 2, 3 and 4.
        for (int i = qMax(0, item->indexInParent()); i < parent->childCount(); ++i) {
            if (auto *group = qobject_cast<CBlockGroup *>(parent->childAt(i)))
                group->recursiveUpdateModel();
        }
    }
}

void CPage::takeItemEvent(CPageItem *item)
{
    const int ordinal = indexOfItemAbsTyped(item);
    // Called while the item is still in its list, so the adaptor can still find its place.
    m_scriptAdaptor->beforeItemRemovedEvent(item);
    connectScriptContent(item, false);
    const bool direct = item->parentContainer() == static_cast<CItemsContainer *>(this);
    // Has to come before the model updates below, or the item would still appear in them.
    if (CItemsContainer *own = item->parentContainer())
        own->removeItemFromList(item);
    if (direct) {
        updatePageItemModel();
        emit blocksPathChanged();
        return;
    }
    if (item->type() == CEnums::Block) {
        emit blocksCountChanged(blocksCount());
        rebuildGroupModelsFrom(qMax(0, ordinal));
    } else if (auto *group = qobject_cast<CBlockGroup *>(item)) {
        group->recursiveUpdateModel();
    }
    emit blocksPathChanged();
}

void CPage::itemDestroyedEvent(CPageItem *item)
{
    takeItemEvent(item);
}

void CPage::rebuildGroupModelsFrom(int childIndex)
{
    // Rebuilding every group of the page from the block's ordinal onwards covers the group that held
    // it and its enclosing groups.
    Q_UNUSED(childIndex)
    for (int i = 0; i < childCount(); ++i) {
        if (auto *group = qobject_cast<CBlockGroup *>(childAt(i)))
            group->recursiveUpdateModel();
    }
}

void CPage::updatePageItemModel()
{
    if (isEmpty()) {
        setPageItemModel(QJsonArray());
        return;
    }
    setPageItemModel(getChilds());
    for (int i = 0; i < childCount(); ++i) {
        // Sub-pages share this index range; the cast passes over them.
        if (auto *group = qobject_cast<CBlockGroup *>(childAt(i)))
            group->recursiveUpdateModel();
    }
    // Counted first because the order values run downwards: with 3 items, the first in the walk
    // gets 3 and the last gets 1.
    int n = 0;
    for (const CBase *object : allItems(false)) {
        Q_UNUSED(object)
        ++n;
    }
    for (CBase *object : allItemsVar(false)) {
        if (auto *item = qobject_cast<CPageItem *>(object))
            item->setZOrder(n--);
    }
}

void CPage::updateEventLoaded(bool loaded)
{
    // Only the change to loaded raises the script event; unloading passes silently.
    if (loaded)
        emit m_scriptAdaptor->eventLoaded();
}

void CPage::connectUpdateModels(bool magazineLoaded)
{
    if (magazineLoaded)
        updatePageItemModel();
}

void CPage::copy(const CPage *other, bool keepIds)
{
    if (!other)
        return;
    copyHelper(other);
    copyStyle(other);
    setIcon(other->icon());
    copyHelperPagesContainer(other, keepIds);
    copyHelperItemsContainer(other, keepIds);
    if (keepIds)
        setId(other->id());
    // Sent once the contents are in place. Through the constructor's connection it also announces
    // changed script content.
    emit blocksCountChanged(blocksCount());
}

CBase *CPage::standaloneCopy(bool keepIds) const
{
    auto *page = new CPage(nullptr);
    page->copy(this, keepIds);
    return page;
}

void CPage::whenPropertySelectorTypeChanged(CObjectPropertySelector::PropertyValueType type)
{
    // Script values leave the page's properties as they are. Any other type first puts them back
    // to their design values, then lets CBase handle the switch.
    if (type == CObjectPropertySelector::ScriptValue)
        return;
    revertOwnPropertiesToDesign();
    CBase::whenPropertySelectorTypeChanged(type);
}
