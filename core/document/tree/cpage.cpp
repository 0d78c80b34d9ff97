/*
 * Implements a page of the document tree: it holds child pages through CPagesContainer and items
 * through CItemsContainer, and presents both as one child list with the pages first. Adding or
 * taking an item rewires its script signals and then asks for the page model, the group models or
 * the stacking order to be refreshed. While a CPageModelBatch is open, those requests are just
 * noted in m_staleModels and m_staleStacking, and ensureModelsCurrent() carries them out later.
 * Stacking covers a whole tree of nested pages, so any page hands that work to its topmost page.
 */
#include "tree/cpage.h"

#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "utilities/cenginecontext.h"
#include "tree/cdetachedpages.h"
#include "tree/cmagazine.h"
#include "tree/cpagemodelbatch.h"
#include "adaptors/cpagescriptadaptor.h"
#include "adaptors/cpageitemscriptadaptor.h"
#include "styles/cstylemagazine.h"

#include <QMetaMethod>

#include <utility>

CPage::CPage(CPagesContainer *container)
    : CPagesContainer(CEnums::Page, container)
    , CItemsContainer(this)
    , m_scriptAdaptor(new CPageScriptAdaptor(this))
{
    initPageDefaults();
    registerPageEnums();
    if (container)
        setParentContainer(container);
    connect(m_scriptAdaptor, &CScriptAdaptor::entriesChanged, this, &CPage::aggregatedScriptContentChanged);
    // These two signals cover child pages; items ask for their refresh in insertItemEvent() and
    // takeItemEvent().
    connect(this, &CPagesContainer::pageInserted, this, &CPage::requestPageModelUpdate);
    connect(this, &CPagesContainer::pageRemoved, this, &CPage::requestPageModelUpdate);
    connect(this, &CPage::loadedChanged, this, &CPage::updateEventLoaded);
    plugObject(m_scriptAdaptor, QStringLiteral("scriptAdaptor"));
}

CPage::~CPage()
{
    goDown();
    // Nothing reads the models of a page that goes: rebuilding them as each item leaves made
    // closing a page quadratic in its items.
    m_tearingDown = true;
    // The flag has to be set before these calls, because takeItemEvent() and restack() read it.
    // Both bases have their own clear(), hence the qualified names.
    CPagesContainer::clear();
    CItemsContainer::clear();
    // Receivers get the pointer while the destructor is still running and after both containers
    // were cleared: they can use it to forget the page but must not keep it.
    emit pageDestroyed(this);
    invalidate();
}

// Has the adaptor connect its actions before handing it out; scriptAdaptor() returns the same
// object without that step.
CPageScriptAdaptor *CPage::pageScriptAdaptor() const
{
    m_scriptAdaptor->ensureActionsConnected();
    return m_scriptAdaptor;
}

CScriptAdaptor *CPage::scriptAdaptor() const
{
    return m_scriptAdaptor;
}

CPagesContainer *CPage::parentContainer() const
{
    // A container that is no longer valid is reported as null although the pointer is still
    // stored, so callers treat the page as detached.
    return m_parentContainer && m_parentContainer->isValid() ? m_parentContainer : nullptr;
}

CPage *CPage::parentPage() const
{
    return m_parentPage && m_parentPage->isValid() ? m_parentPage : nullptr;
}

// The QObject parent, the container and the cached m_parentPage change together. m_parentPage
// becomes null when the container is not itself a page, and that is where topPage() stops
// climbing.
void CPage::setParentContainer(CPagesContainer *container)
{
    QObject::setParent(container);
    m_parentContainer = container;
    m_parentPage = qobject_cast<CPage *>(container);
    // Pages read outside a project inherit no style until they join one: the stand-in's style holds
    // only inherited values, so they resolve the same, and moving the pages in disconnects nothing
    // (each disconnect from a style that every page follows walked all the pages).
    setParentStyleHelper(qobject_cast<CDetachedPages *>(container) ? nullptr : container);
}

int CPage::indexInParent() const
{
    const CPagesContainer *container = parentContainer();
    // A page without a valid container, or one its container does not list, also gives 0, so 0
    // does not prove that the page comes first.
    return container ? qMax(0, container->indexOfPage(this)) : 0;
}

// With 2 pages and 3 items, index 1 is the second page and index 4 is itemAt(2). takeChildAt(),
// insertChild() and indexOfChild() rely on the same numbering and must change along with it.
CBase *CPage::childAt(int index)
{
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

// The index counts in the joint child list. With 2 pages, an item inserted at 3 goes to item
// position 1, while an index that falls among the pages becomes -1. Any other kind of object is
// refused with false and is not inserted.
bool CPage::insertChild(CBase *child, int index)
{
    if (auto *item = qobject_cast<CPageItem *>(child)) {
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
    // A missing item must be caught before the shift: with 2 pages, -1 would otherwise come out as
    // 1, a valid page index.
    return i < 0 ? -1 : pageCount() + i;
}

CBlock *CPage::blockAt(int n) const
{
    // The cast relies on itemAtAbs() returning objects of the type asked for. A null passes
    // through it, and the loop in rotateIncreasedPageItems() needs that null to end.
    return static_cast<CBlock *>(itemAtAbs(CEnums::Block, n));
}

int CPage::indexOfBlock(const CBlock *block) const
{
    return block ? indexOfItemAbsTyped(block) : -1;
}

// Gives the place of the page in a walk where each page comes before its subpages. For a page at
// index 2 whose earlier siblings hold 4 and 0 nested pages, under a parent at 3, the result is 2 +
// 4 + 0 + 3 + 1 = 10.
int CPage::indexAbs() const
{
    const CPagesContainer *container = parentContainer();
    if (!container)
        return 0;
    const int own = container->indexOfPage(this);
    int result = qMax(0, own);
    for (int i = 0; i < own; ++i)
        result += container->pageAt(i)->pageCountAbs();
    if (const CPage *parent = parentPage())
        result += parent->indexAbs() + 1;
    return result;
}

// Reading settles stale work first, so even a reader inside an open batch gets current content.
// This getter can therefore emit pageItemModelChanged.
QJsonArray CPage::pageItemModel() const
{
    // The page is never a const object: only its reader is.
    const_cast<CPage *>(this)->ensureModelsCurrent();
    return m_pageItemModel;
}

void CPage::setPageItemModel(const QJsonArray &model)
{
    // The arrays are compared by content, so a rebuild that changes nothing stays silent.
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
    // Files are appended without looking for duplicates, so one used by two items is listed twice.
    for (int i = 0; i < itemsCount(); ++i)
        result += itemAt(i)->filesRecursive();
    return result;
}

// Looks at the items held directly by the page; blocks inside groups and on child pages are not
// searched.
QStringList CPage::webArchives() const
{
    QStringList result;
    for (int i = 0; i < itemsCount(); ++i) {
        auto *block = qobject_cast<const CBlock *>(itemAt(i));
        if (!block)
            continue;
        const QString archive = block->getWebArchive();
        if (!archive.isEmpty())
            result.append(archive);
    }
    return result;
}

int CPage::visibleBlocksCount() const
{
    return visibleItemsBlocksCount();
}

void CPage::releaseMouseAllBlocks()
{
    for (CBase *object : allItemsVar(WithPages)) {
        auto *item = qobject_cast<CPageItem *>(object);
        if (!item || !item->isPressed())
            continue;
        // The state is cleared before the two events go out, so a handler that reads it finds the
        // item released.
        item->setPressed(false);
        if (CPageItemScriptAdaptor *adaptor = item->pageItemScriptAdaptor()) {
            emit adaptor->eventItemReleased();
            emit adaptor->eventItemPressedChanged();
        }
    }
}

// A page outside any project, such as a standalone copy, falls back to the project of the engine
// context. The result can still be null, which the rotate methods check.
CMagazine *CPage::projectRoot() const
{
    CMagazine *root = magazine();
    return root ? root : CEngineContext::magazine();
}

// Turns one object at most. Groups are searched first because a group passes its increased state
// on to its members: a search starting with blocks would find a member and turn it without the
// rest of its group.
void CPage::rotateIncreasedPageItems(int angle)
{
    for (CBase *object : allItemsVar(WithPages)) {
        auto *group = qobject_cast<CBlockGroup *>(object);
        if (group && group->isIncreased()) {
            rotateIncreasedGroup(angle, group);
            return;
        }
    }
    for (int i = 0; CBlock *block = blockAt(i); ++i) {
        if (block->isIncreased()) {
            rotateIncreasedBlock(angle, block);
            return;
        }
    }
}

void CPage::rotateIncreasedBlock(int angle, CBlock *block)
{
    if (!block)
        return;
    CPageItemScriptAdaptor *adaptor = block->pageItemScriptAdaptor();
    CMagazine *root = projectRoot();
    const CStyleMagazine *style = root ? root->magazineStyle() : nullptr;
    emit adaptor->actionRotateWithAnimation(angle, style ? int(style->blockResizeAnimation()) : 0,
                                            style ? style->blockResizeDuration() : 0);
    // Upright or upside down, the block fills the page again: positions and sizes are fractions,
    // so 1 by 1 is the whole page.
    if (angle == 0 || angle == 180) {
        emit adaptor->actionSetPosition(0, 0);
        emit adaptor->actionSetSize(1, 1);
        return;
    }
    if (angle != 90 && angle != -90)
        return;
    // A page without a size (none read from the document) gives no position to turn to.
    const double w = root ? root->width() : 0;
    const double h = root ? root->height() : 0;
    if (w <= 0 || h <= 0)
        return;
    // Swaps the sides of the block and keeps it centred. On a page of 1000 by 600 the gap is 200,
    // so the position is 0.2, -0.333 and the size 0.6 by 1.667: a box of 600 by 1000 pixels around
    // the page centre, which covers the page once turned.
    const double gap = (w - h) / 2;
    emit adaptor->actionSetPosition(gap / w, -(gap / h));
    emit adaptor->actionSetSize(h / w, w / h);
}

void CPage::rotateIncreasedGroup(int angle, CBlockGroup *group)
{
    if (!group)
        return;
    CMagazine *root = projectRoot();
    const double w = root ? root->width() : 0;
    const double h = root ? root->height() : 0;
    const double gx = group->xActual();
    const double gy = group->yActual();
    const double gw = group->widthActual();
    const double gh = group->heightActual();
    const bool quarter = angle == 90 || angle == -90;
    // A group (or, for a quarter turn, a page) without a size gives no fractions to place the blocks
    // by: they are only turned.
    const bool measurable = gw > 0 && gh > 0 && (!quarter || (w > 0 && h > 0));
    for (CBase *object : group->allItemsVar(WithPages)) {
        auto *block = qobject_cast<CBlock *>(object);
        if (!block)
            continue;
        CPageItemScriptAdaptor *adaptor = block->pageItemScriptAdaptor();
        if (measurable && (quarter || angle == 0 || angle == 180)) {
            // The place and size of the block become fractions of the group, so that the group as
            // a whole is spread over the page.
            const double u = (block->xActual() - gx) / gw;
            const double v = (block->yActual() - gy) / gh;
            const double r = block->widthActual() / gw;
            const double t = block->heightActual() / gh;
            if (quarter) {
                // pivotPoint() reads the snap: a quarter turn goes around the top left corner, so
                // the position sent is where that corner has to land. At 90 degrees, a block with
                // u 0 and v 0.25 goes to 0.75, 0.
                block->setRotationSnap(Qt::AlignLeft | Qt::AlignTop);
                if (angle == 90)
                    emit adaptor->actionSetPosition(1 - v, u);
                else
                    emit adaptor->actionSetPosition(v, 1 - u);
                // After a quarter turn the width runs along the page height, so each fraction is
                // rescaled. On a page of 1000 by 500, r and t of 0.5 give 0.25 and 1, that is 250
                // by 500 pixels, half of each page side once turned.
                emit adaptor->actionSetSize(r * h / w, t * w / h);
            } else {
                // A half turn around the centre keeps the box in place, so 180 degrees mirrors the
                // position instead: u 0.1 with r 0.3 becomes 0.6.
                block->setRotationSnap(Qt::AlignHCenter | Qt::AlignVCenter);
                if (angle == 0)
                    emit adaptor->actionSetPosition(u, v);
                else
                    emit adaptor->actionSetPosition(1 - u - r, 1 - v - t);
                emit adaptor->actionSetSize(r, t);
            }
        }
        emit adaptor->actionRotate(angle);
    }
}

bool CPage::belongsToLoadedProject() const
{
    auto *magazine = qobject_cast<const CMagazine *>(getRootItem());
    return magazine && magazine->magazineLoaded();
}

// Connect and Disconnect share one walk over the item and what it holds. An item must still have
// its children when it leaves, or their links to this page would remain.
void CPage::linkScriptContent(CPageItem *item, CSignalLink::Action action)
{
    auto apply = [this, action](CBase *object) {
        if (CScriptAdaptor *adaptor = object->scriptAdaptor())
            CSignalLink::apply(action, adaptor, &CScriptAdaptor::entriesChanged, this,
                               &CPage::aggregatedScriptContentChanged);
    };
    apply(item);
    for (CBase *object : item->allItemsVar(WithoutPages))
        apply(object);
}

void CPage::announceBlocksCount()
{
    // Counting walks the whole page: done only for receivers, or adding each block to a page would
    // cost as much as the blocks already on it.
    emit aggregatedScriptContentChanged();
    static const QMetaMethod countChanged = QMetaMethod::fromSignal(&CPage::blocksCountChanged);
    if (isSignalConnected(countChanged))
        emit blocksCountChanged(blocksCount());
}

void CPage::insertItemEvent(CPageItem *item)
{
    linkScriptContent(item, CSignalLink::Connect);
    if (item->type() == CEnums::Block)
        announceBlocksCount();
    emit blocksPathChanged();
    item->setLevel(0);
    m_scriptAdaptor->itemAddedEvent(item);
    // Before the project is loaded, insertions skip the model work; connectUpdateModels() builds
    // everything in one go when it is told that loading is done.
    if (!belongsToLoadedProject())
        return;
    if (item->parentItem() == this) {
        requestPageModelUpdate();
        return;
    }
    CBase *parent = item->parentItem();
    auto *parentGroup = qobject_cast<CBlockGroup *>(parent);
    if (parentGroup && item->type() == CEnums::BlockGroup)
        parentGroup->recursiveUpdateModel();
    if (parent) {
        // Insertion moves later siblings by one place, so groups from the position of the item
        // onward are rebuilt. An item that is not listed gives -1, which qMax turns into a start
        // at 0.
        for (int i = qMax(0, item->indexInParent()); i < parent->childCount(); ++i) {
            if (auto *group = qobject_cast<CBlockGroup *>(parent->childAt(i)))
                group->recursiveUpdateModel();
        }
    }
}

void CPage::takeItemEvent(CPageItem *item)
{
    // Scripts hear of the removal while the item is still listed and its signals are still linked.
    m_scriptAdaptor->beforeItemRemovedEvent(item);
    linkScriptContent(item, CSignalLink::Disconnect);
    // Worked out before the item leaves its list, so the answer cannot depend on what the removal
    // does to its container.
    const bool direct = item->parentContainer() == static_cast<CItemsContainer *>(this);
    if (CItemsContainer *own = item->parentContainer())
        own->removeItemFromList(item);
    if (direct) {
        if (!m_tearingDown)
            requestPageModelUpdate();
        emit blocksPathChanged();
        return;
    }
    if (item->type() == CEnums::Block) {
        announceBlocksCount();
        if (!m_tearingDown)
            requestModelsUpdate(StaleModels::GroupModels);
    } else if (auto *group = qobject_cast<CBlockGroup *>(item); group && !m_tearingDown) {
        group->recursiveUpdateModel();
        // The group that held it must stop listing it too.
        requestModelsUpdate(StaleModels::GroupModels);
    }
    emit blocksPathChanged();
}

void CPage::itemDestroyedEvent(CPageItem *item)
{
    // A destroyed item leaves by the same path as a taken one. That path asks for its type and its
    // children, so the call must come while the item is still whole.
    takeItemEvent(item);
}

void CPage::rebuildGroupModels()
{
    // Rebuilding every group of the page covers the group that held a departed item and the groups
    // around it.
    for (int i = 0; i < childCount(); ++i) {
        if (auto *group = qobject_cast<CBlockGroup *>(childAt(i)))
            group->recursiveUpdateModel();
    }
}

void CPage::requestModelsUpdate(StaleModels models)
{
    if (CPageModelBatch::isOpen()) {
        // The first model request in a batch enrols the page; later ones can just raise the level.
        // The qMax relies on the enumerators being ordered by the work they cover, so a group
        // request cannot lower a pending page rebuild.
        if (m_staleModels == StaleModels::None)
            CPageModelBatch::defer(this);
        m_staleModels = qMax(m_staleModels, models);
    } else if (models == StaleModels::PageModel) {
        updatePageItemModel();
    } else {
        rebuildGroupModels();
    }
}

void CPage::ensureModelsCurrent()
{
    // The mark is cleared before the work starts: a listener of pageItemModelChanged that reads
    // the model again finds nothing stale and does not start a second rebuild.
    const StaleModels stale = std::exchange(m_staleModels, StaleModels::None);
    if (stale == StaleModels::PageModel) {
        updatePageItemModel(); // restacks too
        return;
    }
    if (stale == StaleModels::GroupModels)
        rebuildGroupModels();
    // The group path does not restack, so a pending stacking request is settled separately.
    if (m_staleStacking)
        restack();
}

void CPage::updatePageItemModel()
{
    // A full rebuild covers whatever a batch left stale (the groups' models too).
    m_staleModels = StaleModels::None;
    if (isEmpty()) {
        setPageItemModel(QJsonArray());
        return;
    }
    setPageItemModel(getChilds());
    rebuildGroupModels();
    restack();
}

CPage *CPage::topPage()
{
    CPage *top = this;
    while (CPage *up = top->parentPage())
        top = up;
    return top;
}

const CPage *CPage::topPage() const
{
    return const_cast<CPage *>(this)->topPage();
}

// The owner of the topmost page decides, so nested pages answer alike. A topmost page without any
// container does not count as being read, so a standalone copy can be stacked.
bool CPage::isBeingRead() const
{
    const CPagesContainer *owner = topPage()->parentContainer();
    if (qobject_cast<const CDetachedPages *>(owner))
        return true;
    auto *magazine = qobject_cast<const CMagazine *>(owner);
    return magazine && magazine->isReading();
}

void CPage::restack()
{
    CPage *top = topPage();
    // Z orders are numbered across the whole tree; numbering one nested page by itself would
    // repeat values used elsewhere in it. That is why the state and the deferral belong to the top
    // page.
    if (top->isBeingRead() || top->m_tearingDown)
        return;
    if (CPageModelBatch::isOpen()) {
        if (!top->m_staleStacking && top->m_staleModels == StaleModels::None)
            CPageModelBatch::defer(top);
        top->m_staleStacking = true;
        return;
    }
    top->applyStacking();
}

// The first pass counts the objects and the second hands out falling numbers, so earlier items get
// higher values. Pages are counted but take no number: with two items and one page, the items get
// 3 and 2.
void CPage::applyStacking()
{
    m_staleStacking = false;
    int n = 0;
    for (const CBase *object : allItems(WithPages)) {
        Q_UNUSED(object)
        ++n;
    }
    for (CBase *object : allItemsVar(WithPages)) {
        if (auto *item = qobject_cast<CPageItem *>(object))
            item->setZOrder(n--);
    }
}

void CPage::updateEventLoaded(bool loaded)
{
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
    copyOwnRows(other);
    copyHelperPagesContainer(other, keepIds);
    copyHelperItemsContainer(other, keepIds);
    if (keepIds)
        setId(other->id());
    announceBlocksCount();
}

// The copy has neither a container nor a QObject parent, so the caller owns it until it is given
// one.
CBase *CPage::standaloneCopy(bool keepIds) const
{
    auto *page = new CPage(nullptr);
    page->copy(this, keepIds);
    return page;
}
