#include "tree/cblockgroup.h"

#include "tree/cblock.h"
#include "adaptors/cblockgroupscriptadaptor.h"
#include "utilities/cenginecontext.h"
#include "tree/cdetachedpages.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"

#include <QLoggingCategory>
#include <QScopedValueRollback>
#include <QVector>

Q_LOGGING_CATEGORY(lcGroup, "core.group", QtInfoMsg)

namespace {
// A pass that keeps finding values to change after this many repetitions is fed values that never
// compare equal (NaN sizes read from a document); it stops instead of running forever.
constexpr int maxLayoutRounds = 4;

QRectF rectOf(const CPageItem *item)
{
    return QRectF(item->x(), item->y(), item->width(), item->height());
}
}

// What the layout pass carries from one child to the next.
struct CBlockGroup::LayoutState
{
    CEnums::GroupLayout layout = CEnums::LayoutAbsolute;
    bool vertical = true;
    double spacing = 0; // the grid's gap
    double step = 0;    // the list's gap, fitted to the group when asked
    int grid = 1;       // children in one line of a grid, at least 1
    int placed = 0;
    QRectF previous;
    QVector<QRectF> lines;
};

CBlockGroup::CBlockGroup(CItemsContainer *container)
    : CPageItem(CEnums::BlockGroup, container)
    , CItemsContainer(this)
    , m_scriptAdaptor(new CBlockGroupScriptAdaptor(this))
{
    initBlockGroupDefaults();
    setTitle(QStringLiteral("BlocksGroup"));
    plugObject(m_scriptAdaptor, QStringLiteral("scriptAdaptor"));
    registerBlockGroupEnums();
    storeX(0.25);
    storeY(0.25);
    storeWidth(0.5);
    storeHeight(0.5);
    connect(this, &CBlockGroup::currentGroupIndexChanged, this, &CBlockGroup::findSelectedWidgetTitle);
}

CBlockGroup::~CBlockGroup()
{
    goDown();
    const bool wasBlocked = blockSignals(true);
    CItemsContainer::clear();
    blockSignals(wasBlocked);
    announceDestroyed();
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

CBlockGroupScriptAdaptor *CBlockGroup::blockGroupScriptAdaptor() const
{
    m_scriptAdaptor->ensureActionsConnected();
    return m_scriptAdaptor;
}

CPageItemScriptAdaptor *CBlockGroup::pageItemScriptAdaptor() const
{
    m_scriptAdaptor->ensureActionsConnected();
    return m_scriptAdaptor;
}

// ---- Children ----------------------------------------------------------------------------------

bool CBlockGroup::insertChild(CBase *child, int index)
{
    auto *item = qobject_cast<CPageItem *>(child);
    if (!item)
        return false;
    insertItem(item, index);
    insertionHelper(child, index);
    childrenGeometryChanged();
    return true;
}

CBase *CBlockGroup::takeChildAt(int index)
{
    if (!itemAt(index))
        return nullptr;
    childrenGeometryChanged();
    CPageItem *item = takeItem(index);
    childrenGeometryChanged();
    return item;
}

void CBlockGroup::linkChild(CPageItem *item, CSignalLink::Action action)
{
    CSignalLink::apply(action, item, &CPageItem::isSelectedChanged, this, &CBlockGroup::findSelectedChildren);
    if (auto *group = qobject_cast<CBlockGroup *>(item))
        CSignalLink::apply(action, group, &CBlockGroup::childIsSelectedChanged, this,
                           &CBlockGroup::findSelectedChildren);
    CSignalLink::apply(action, this, &CPageItem::levelChanged, item, &CPageItem::setChildrenLevel);
    // Made here rather than in insertChild, so that children arriving through a copy lay out too.
    CSignalLink::apply(action, item, &CPageItem::widthChanged, this, &CBlockGroup::childrenGeometryChanged);
    CSignalLink::apply(action, item, &CPageItem::heightChanged, this, &CBlockGroup::childrenGeometryChanged);
    CSignalLink::apply(action, item, &CPageItem::visibleChanged, this, &CBlockGroup::childrenGeometryChanged);
}

void CBlockGroup::insertItemEvent(CPageItem *item)
{
    // Items arriving at any depth are announced upwards, so the page hears of them all; only the
    // group that holds the item takes it on (level, connections, model); the insertion itself gives
    // the stacking order.
    if (CItemsContainer *up = parentContainer())
        up->insertItemEvent(item);
    if (item->parentContainer() != static_cast<CItemsContainer *>(this))
        return;
    item->setLevel(level() + 1);
    // While a document is read, the page rebuilds every group's model once the project is loaded.
    if (item->type() == CEnums::Block && !isBeingRead())
        updateChildrenModel();
    linkChild(item, CSignalLink::Connect);
}

void CBlockGroup::takeItemEvent(CPageItem *item)
{
    itemLeaves(item, ItemTaken);
}

void CBlockGroup::itemDestroyedEvent(CPageItem *item)
{
    itemLeaves(item, ItemDestroyed);
}

void CBlockGroup::itemLeaves(CPageItem *item, LeaveReason reason)
{
    const bool inList = indexOfChild(item) >= 0;
    if (inList)
        linkChild(item, CSignalLink::Disconnect);
    if (CItemsContainer *up = parentContainer())
        reason == ItemDestroyed ? up->itemDestroyedEvent(item) : up->takeItemEvent(item);
    if (!inList)
        return;
    removeItemFromList(item);
    if (item->type() == CEnums::Block)
        updateChildrenModel();
}

bool CBlockGroup::isBeingRead() const
{
    // Only the project's own pages rebuild their groups once it is loaded; groups on sub-pages build
    // their models as their items arrive. The reader builds a project's pages outside it and moves
    // them in before the project is loaded.
    const CPage *holder = page();
    const QObject *owner = holder ? holder->parent() : nullptr;
    if (qobject_cast<const CDetachedPages *>(owner))
        return true;
    auto *magazine = qobject_cast<const CMagazine *>(owner);
    return magazine && magazine->isReading();
}

QStringList CBlockGroup::getChildOfPageItemPathsRecursive() const
{
    QStringList paths;
    for (const CBase *object : allItems(WithPages)) {
        if (qobject_cast<const CPageItem *>(object))
            paths.append(object->path());
    }
    return paths;
}

QStringList CBlockGroup::filesRecursive()
{
    QStringList result = files();
    for (int i = 0; i < itemsCount(); ++i)
        result += itemAt(i)->filesRecursive();
    return result;
}

int CBlockGroup::getVisibleBlocksCount() const
{
    return visibleItemsBlocksCount();
}

// ---- Children model and selection ---------------------------------------------------------------

QJsonArray CBlockGroup::childrenModel() const
{
    if (CPage *owner = page())
        owner->ensureModelsCurrent();
    return m_childrenModel;
}

void CBlockGroup::setChildrenModel(const QJsonArray &model)
{
    if (m_childrenModel == model)
        return;
    m_childrenModel = model;
    emit childrenModelChanged(m_childrenModel);
}

void CBlockGroup::updateChildrenModel()
{
    if (itemsCount() == 0) {
        setChildrenModel(QJsonArray());
        return;
    }
    setChildrenModel(getChilds());
    findSelectedWidgetTitle();
}

void CBlockGroup::recursiveUpdateModel()
{
    for (int i = 0; i < itemsCount(); ++i) {
        if (auto *group = qobject_cast<CBlockGroup *>(itemAt(i)))
            group->recursiveUpdateModel();
    }
    updateChildrenModel();
}

void CBlockGroup::findSelectedWidgetTitle()
{
    if (CPageItem *item = itemAt(currentGroupIndex()))
        setCurrentWidgetTitle(item->title());
}

void CBlockGroup::setChildIndexFrom(const QObject *object)
{
    auto *base = qobject_cast<const CBase *>(object);
    setChildIndex(base ? base->indexInParent() : -1);
}

const CPageItem *CBlockGroup::findSelectedBelow() const
{
    for (const CBase *object : allItems(WithoutPages)) {
        auto *item = qobject_cast<const CPageItem *>(object);
        if (item && item->type() == CEnums::Block && item->isSelected())
            return item;
    }
    for (const CBase *object : allItems(WithoutPages)) {
        auto *group = qobject_cast<const CBlockGroup *>(object);
        if (group && (group->isChildIsSelected() || group->isSelected()))
            return group;
    }
    return nullptr;
}

void CBlockGroup::findSelectedChildren(bool selected)
{
    if (CEngineContext::appMode() != CEngineContext::Editor)
        return;
    if (selected) {
        setChildIsSelected(true);
    } else {
        // Another selected object below the group keeps the mark: blocks first, then groups.
        const CPageItem *found = findSelectedBelow();
        if (found) {
            setChildIndex(found->indexInParent());
            setChildIsSelected(true);
            return;
        }
        setChildIsSelected(false);
    }
    if (const QObject *origin = sender())
        setChildIndexFrom(origin);
}

// ---- Layout -------------------------------------------------------------------------------------

void CBlockGroup::childrenGeometryChanged()
{
    qCDebug(lcGroup) << "childrenGeometryChanged, sender" << sender();
    // A pass changes children's sizes, which asks for a pass again; instead of nesting, the request is
    // noted and served by repeating the pass once this one is done. The repetition finds every value
    // already in place.
    if (m_layoutRunning) {
        m_layoutAgain = true;
        return;
    }
    QScopedValueRollback<bool> running(m_layoutRunning, true);
    for (int round = 0; round < maxLayoutRounds; ++round) {
        m_layoutAgain = false;
        runLayoutPass();
        if (!m_layoutAgain)
            return;
    }
    qCWarning(lcGroup) << "Layout of" << title() << "does not settle; its children hold invalid sizes.";
}

void CBlockGroup::runLayoutPass()
{
    LayoutState state;
    state.layout = groupLayout();
    if (state.layout == CEnums::LayoutAbsolute)
        return;
    const int orientation = layoutOrientation();
    state.vertical = orientation == Qt::Vertical;
    state.spacing = qIsFinite(layoutSpacing()) ? layoutSpacing() : 0;
    state.step = state.spacing;
    // A grid of 0 or fewer children per line (possible in a document) is laid out one per line.
    state.grid = qMax(1, layoutGrid());
    const bool onlyVisible = isLayoutOnlyVisible();

    if (state.layout == CEnums::LayoutList && isFitContainer()) {
        int visibleCount = 0;
        double widths = 0;
        double heights = 0;
        for (int i = 0; i < itemsCount(); ++i) {
            const CPageItem *child = itemAt(i);
            if (!child->isVisible())
                continue;
            ++visibleCount;
            widths += child->width();
            heights += child->height();
        }
        if (visibleCount > 1 && orientation == Qt::Vertical)
            state.step = (1 - heights) / (visibleCount - 1);
        else if (visibleCount > 1 && orientation == Qt::Horizontal)
            state.step = (1 - widths) / (visibleCount - 1);
    }

    for (int i = 0; i < itemsCount(); ++i) {
        CPageItem *child = itemAt(i);
        qCDebug(lcGroup) << "layout child" << child << child->title() << i << i % state.grid;
        if (onlyVisible && !child->isVisible())
            continue;
        layoutChild(child, state);
    }
}

void CBlockGroup::layoutChild(CPageItem *child, LayoutState &state)
{
    const bool v = state.vertical;
    const int p = state.placed;
    const int g = state.grid;
    switch (state.layout) {
    case CEnums::LayoutCard:
        child->setY(0);
        child->setX(0);
        child->setWidth(1);
        child->setHeight(1);
        return; // cards neither count as placed nor become the previous rectangle
    case CEnums::LayoutList:
        if (p == 0)
            v ? child->setY(0) : child->setX(0);
        else if (v)
            child->setY(state.previous.y() + state.previous.height() + state.step);
        else
            child->setX(state.previous.x() + state.previous.width() + state.step);
        break;
    case CEnums::LayoutGrid: {
        const QVector<QRectF> &lines = state.lines;
        const double gap = state.spacing;
        if (p == 0) {
            child->setY(0);
            child->setX(0);
        } else if (p < g) {
            const QRectF &left = lines.at(p - 1); // the neighbour earlier in the first line
            if (v) {
                child->setY(left.y());
                child->setX(left.x() + left.width() + gap);
                child->setHeight(left.height());
            } else {
                child->setX(left.x());
                child->setY(left.y() + left.height() + gap);
                child->setWidth(left.width());
            }
        } else {
            const QRectF &above = lines.at(p - g); // the cell one line earlier
            if (v) {
                child->setY(above.y() + above.height() + gap);
                child->setX(above.x());
                child->setWidth(lines.at(p % g).width());
                child->setHeight(lines.at(0).height());
            } else {
                child->setX(above.x() + above.width() + gap);
                child->setY(above.y());
                child->setHeight(lines.at(p % g).height());
                child->setWidth(lines.at(0).width());
            }
        }
        state.lines.append(rectOf(child));
        break;
    }
    default:
        break; // an unknown layout moves nothing but still counts the child
    }
    state.previous = rectOf(child);
    ++state.placed;
}

// ---- Moving and resizing -----------------------------------------------------------------------

void CBlockGroup::setX(const double &newX)
{
    if (storeX(newX))
        notifyXChanged(newX);
}

void CBlockGroup::setY(const double &newY)
{
    if (storeY(newY))
        notifyYChanged(newY);
}

void CBlockGroup::setWidth(const double &newWidth)
{
    const double old = width();
    if (storeWidth(newWidth))
        notifyWidthChanged(newWidth);
    rescaleChildren(Qt::Horizontal, old, newWidth);
}

void CBlockGroup::setHeight(const double &newHeight)
{
    const double old = height();
    if (storeHeight(newHeight))
        notifyHeightChanged(newHeight);
    rescaleChildren(Qt::Vertical, old, newHeight);
}

void CBlockGroup::rescaleChildren(Qt::Orientation orientation, double oldSize, double newSize)
{
    if (oldSize == newSize)
        return;
    // Anchored margins and fixed sizes keep their extent in page terms. A size of 0 (or one that is no
    // number) on either side gives no usable factor; the children are then left as they are rather
    // than given infinite or zero values they could not come back from.
    const double factor = oldSize / newSize;
    if (!qIsFinite(factor) || factor <= 0) {
        qCDebug(lcGroup) << "no rescaling of children from" << oldSize << "to" << newSize;
        return;
    }
    for (int i = 0; i < itemsCount(); ++i) {
        CPageItem *child = itemAt(i);
        emitMarginForChilds(child, orientation, factor);
        if (orientation == Qt::Horizontal && child->isFixedWidth())
            child->setWidth(child->width() * factor);
        else if (orientation == Qt::Vertical && child->isFixedHeight())
            child->setHeight(child->height() * factor);
    }
}

void CBlockGroup::emitMarginForChilds(CPageItem *item, Qt::Orientation orientation, double factor)
{
    if (!magazine() || !item)
        return;
    if (orientation == Qt::Horizontal) {
        const double right = item->marginRight();
        if (item->isAnchorLeft())
            item->setMarginLeft(item->marginLeft() * factor);
        if (item->isAnchorRight())
            item->setMarginRight(right * factor);
    } else {
        const double bottom = item->marginBottom();
        if (item->isAnchorTop())
            item->setMarginTop(item->marginTop() * factor);
        if (item->isAnchorBottom())
            item->setMarginBottom(bottom * factor);
    }
    if (auto *group = qobject_cast<CBlockGroup *>(item)) {
        for (int i = 0; i < group->itemsCount(); ++i)
            emitMarginForChilds(group->itemAt(i), orientation, factor);
    }
}

void CBlockGroup::setGeometry(double x, double y, double width, double height)
{
    setX(x);
    setY(y);
    setWidth(width);
    setHeight(height);
    notifyXChanged(x);
    notifyYChanged(y);
    notifyWidthChanged(width);
    notifyHeightChanged(height);
}

CItemGeometry CBlockGroup::geometry()
{
    // Unlike a block's, a group's geometry keeps the default page size.
    return placementGeometry();
}

// ---- Copying and design values -----------------------------------------------------------------

void CBlockGroup::copy(const CBlockGroup *other, bool keepIds)
{
    if (!other)
        return;
    CPageItem::copyHelper(other);
    // The rectangle comes before the children: taking the other's size later would rescale the
    // copied children's anchored margins and fixed sizes, which are already the other's.
    CPageItem::setGeometry(rectOf(other));
    copyHelperItemsContainer(other, keepIds);
    copyOwnRows(other);
    setLoadOnScrollStop(other->isLoadOnScrollStop());
    setContentX(other->contentX());
    setContentY(other->contentY());
    copyStyle(other);
    if (keepIds)
        setId(other->id());
}

CBase *CBlockGroup::standaloneCopy(bool keepIds) const
{
    auto *group = new CBlockGroup(nullptr);
    group->copy(this, keepIds);
    return group;
}
