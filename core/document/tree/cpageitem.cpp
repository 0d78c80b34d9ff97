/*
 * Implements what page items such as blocks and groups share: geometry in fractions of the holder,
 * anchors, fixed pixel sizes, touch input and state taken over from enclosing groups.
 * setParentContainer() connects an item to the signals of its group, so changes travel down nested
 * groups one level at a time. The anchor and fixed-size handlers rewrite position, size or margins
 * when a property is switched, and m_handlersSuspended holds them off during a copy. Touch input
 * does not set the geometry here; it is sent as actions through the script adaptor.
 */
#include "tree/cpageitem.h"

#include "tree/citemscontainer.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "adaptors/cpageitemscriptadaptor.h"
#include "utilities/cenginecontext.h"

#include <QMetaMethod>
#include <QScopedValueRollback>

#include <utility>

namespace {
// Accepts null, so loops can climb the parents without a check of their own. The casts to
// CPageItem that follow this test depend on it.
bool isGroup(const CBase *object)
{
    return object && object->type() == CEnums::BlockGroup;
}
}

CPageItem::CPageItem(CEnums::ObjectType type, CItemsContainer *container)
    : CBase(type, container ? container->base() : nullptr)
{
    initPageItemDefaults();
    registerPageItemEnums();
}

void CPageItem::announceDestroyed()
{
    // The link is cleared before the container is called, so a repeated or nested call cannot
    // report the same item to it twice.
    if (CItemsContainer *container = std::exchange(m_listedIn, nullptr)) {
        container->itemDestroyedEvent(this);
        container->itemLeft();
    }
    emit itemDestroyed(this);
}

bool CPageItem::isCompatible(CEnums::ObjectType type) const
{
    // PageItem works as a wildcard that matches an item of any type.
    return type == this->type() || type == CEnums::PageItem;
}

CBase *CPageItem::parentItem() const
{
    return m_parentContainer ? m_parentContainer->base() : nullptr;
}

int CPageItem::indexInParent() const
{
    // The index counts in the joint child list of the holder: on a page with 2 child pages, its
    // first item gives 2.
    return m_parentContainer ? m_parentContainer->indexOfChild(this) : -1;
}

void CPageItem::setGeometry(const CItemGeometry &geometry)
{
    setGeometry(geometry.x(), geometry.y(), geometry.width(), geometry.height());
}

void CPageItem::setGeometry(const QRectF &rect)
{
    setGeometry(rect.x(), rect.y(), rect.width(), rect.height());
}

void CPageItem::setParentContainer(CItemsContainer *container)
{
    // The links to the old group go first; otherwise a moved item would keep following the group
    // it left as well as the new one.
    if (m_parentContainer && isGroup(m_parentContainer->base())) {
        auto *group = static_cast<CPageItem *>(m_parentContainer->base());
        disconnect(group, &CPageItem::visibleChanged, this, &CPageItem::onParentVisibleChanged);
        disconnect(group, &CPageItem::parentVisibleChanged, this, &CPageItem::onParentVisibleChanged);
        disconnect(group, &CPageItem::increasedChanged, this, &CPageItem::setIncreased);
        disconnect(group, &CPageItem::actualParentsZChanged, this, &CPageItem::setActualParentsZ);
    }
    m_parentContainer = container;
    if (!container) {
        // Without a QObject parent the item is no longer deleted along with its former holder, so
        // whoever detached it has to take care of it.
        QObject::setParent(nullptr);
        return;
    }
    CBase *owner = container->base();
    QObject::setParent(owner);

    // Climbs out of nested groups to the page, or to the highest container reached when the groups
    // are not on a page yet. For a block in an inner group, in an outer group, on a page, top goes
    // from inner to outer to page.
    CItemsContainer *top = container;
    for (;;) {
        CBase *topOwner = top->base();
        if (topOwner->type() == CEnums::Page || !topOwner->parentItem())
            break;
        auto *ownerItem = qobject_cast<CPageItem *>(topOwner);
        if (!ownerItem || !ownerItem->parentContainer())
            break;
        top = ownerItem->parentContainer();
    }

    const CBase *styleParent = top->base();
    if (isGroup(owner)) {
        auto *group = static_cast<CPageItem *>(owner);
        // Two signals lead to one slot: the first reports the group itself, the second the groups
        // above it. Without the second, hiding an outer group would not reach items two levels
        // down.
        connect(group, &CPageItem::visibleChanged, this, &CPageItem::onParentVisibleChanged);
        connect(group, &CPageItem::parentVisibleChanged, this, &CPageItem::onParentVisibleChanged);
        connect(group, &CPageItem::increasedChanged, this, &CPageItem::setIncreased);
        connect(group, &CPageItem::actualParentsZChanged, this, &CPageItem::setActualParentsZ);
        // Items in groups inherit from the first page of the open project; without one, from the
        // page that holds them.
        if (CMagazine *root = CEngineContext::magazine()) {
            if (CPage *first = root->pageAt(0))
                styleParent = first;
        }
    }
    setParentStyleHelper(styleParent);
}

CPage *CPageItem::page() const
{
    for (CBase *p = parentItem(); p; p = p->parentItem()) {
        if (p->type() == CEnums::Page)
            return static_cast<CPage *>(p);
    }
    return nullptr;
}

// The pivot is in the same fractions as x and y. With x 0.2, y 0.1 and a size of 0.4 by 0.2, the
// centre is 0.4, 0.2, while a top left snap gives 0.2, 0.1. An axis without a snap flag uses its
// centre, and left or top wins if both ends are set.
QPointF CPageItem::pivotPoint() const
{
    const Qt::Alignment snap = rotationSnap();
    double px = x() + width() * 0.5;
    if (snap & Qt::AlignLeft)
        px = x();
    else if (snap & Qt::AlignRight)
        px = x() + width();
    double py = y() + height() * 0.5;
    if (snap & Qt::AlignTop)
        py = y();
    else if (snap & Qt::AlignBottom)
        py = y() + height();
    return QPointF(px, py);
}

// Each enclosing group must be visible for the result to be true. Items directly on a page, or
// without a container, get true; the page itself is not asked.
bool CPageItem::parentVisible() const
{
    if (!m_parentContainer)
        return true;
    CBase *owner = m_parentContainer->base();
    if (!isGroup(owner))
        return true;
    auto *group = static_cast<CPageItem *>(owner);
    return group->isVisible() && group->parentVisible();
}

void CPageItem::move(double x, double y)
{
    setX(x);
    setY(y);
}

void CPageItem::relativeMove(double rx, double ry)
{
    setX(x() + rx);
    setY(y() + ry);
}

void CPageItem::resize(double w, double h)
{
    setWidth(w);
    setHeight(h);
}

// The argument is ignored: a signal from the group is just the cue to add up the sum again from
// the item and all enclosing groups. With zActual() at 10 and groups turned by 20 and 5, the
// result is 35. Members of a group receive the new signal and do the same.
void CPageItem::setActualParentsZ(double)
{
    double sum = zActual();
    for (CBase *p = parentItem(); isGroup(p); p = p->parentItem())
        sum += static_cast<CPageItem *>(p)->rotationZ();
    m_actualParentsZ = sum;
    emit actualParentsZChanged(sum);
}

void CPageItem::setIsSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    emit isSelectedChanged(selected);
}

void CPageItem::setHighlightState(HighlightStateEnum state)
{
    if (m_highlightState == state)
        return;
    m_highlightState = state;
    emit highlightStateChanged(state);
}

void CPageItem::setChildrenLevel(int level)
{
    // The argument is the level of the holder, so the item lands one deeper. ancestorsFactor()
    // uses the level as its limit when climbing.
    setLevel(level + 1);
}

// Switching off centres the item, so a width of 0.4 gives an x of 0.3; switching on changes
// nothing here. setVerticalAnchorY() does the same for y.
void CPageItem::setHorizontalAnchorX(bool on)
{
    if (!on && !m_handlersSuspended)
        setX((1 - width()) * 0.5);
}

void CPageItem::setVerticalAnchorY(bool on)
{
    if (!on && !m_handlersSuspended)
        setY((1 - height()) * 0.5);
}

// Switching an anchor on stores the present distance to that edge as a margin, so the item stays
// put. Switching it off goes the other way and works out position or size from the margins.
void CPageItem::applyEdgeAnchor(Qt::Orientation orientation, AnchorEdge edge, bool on)
{
    if (m_handlersSuspended)
        return;
    const bool horizontal = orientation == Qt::Horizontal;
    const bool startEdge = edge == StartEdge;
    // Names below are for the vertical case; the horizontal one swaps top/left, bottom/right, y/x,
    // height/width.
    const bool opposite = horizontal ? (startEdge ? isAnchorRight() : isAnchorLeft())
                                     : (startEdge ? isAnchorBottom() : isAnchorTop());
    // The lambdas read the item at every call instead of keeping a value, so a step sees what an
    // earlier setter changed.
    auto pos = [&] { return horizontal ? x() : y(); };
    auto size = [&] { return horizontal ? width() : height(); };
    auto marginStart = [&] { return horizontal ? marginLeft() : marginTop(); };
    auto marginEnd = [&] { return horizontal ? marginRight() : marginBottom(); };
    auto setPos = [&](double v) { horizontal ? setX(v) : setY(v); };
    auto setSize = [&](double v) { horizontal ? setWidth(v) : setHeight(v); };
    auto setMarginStart = [&](double v) { horizontal ? setMarginLeft(v) : setMarginTop(v); };
    auto setMarginEnd = [&](double v) { horizontal ? setMarginRight(v) : setMarginBottom(v); };

    if (startEdge) {
        // A y of 0.2 becomes a top margin of 0.2. If the bottom is anchored too, the margin
        // follows from the other side: a bottom margin of 0.1 and a height of 0.5 give 0.4.
        if (on && !opposite)
            setMarginStart(pos());
        else if (on)
            setMarginStart(1 - marginEnd() - size());
        else if (opposite) {
            // With the opposite edge still anchored, the item is stretched between both margins:
            // 0.4 above and 0.1 below give a height of 0.5 and a y of 0.4.
            setSize(1 - marginEnd() - marginStart());
            setPos(marginStart());
        } else {
            setPos(marginStart());
        }
    } else {
        // At the end edge, a position of 0.2 and a size of 0.5 give a margin of 0.3. When switched
        // off with the start edge anchored, only the size is set, since the position belongs to
        // the other margin.
        if (on && !opposite)
            setMarginEnd(1 - pos() - size());
        else if (on)
            setMarginEnd(1 - marginStart() - size());
        else if (opposite)
            setSize(1 - marginStart() - marginEnd());
        else
            setPos(1 - marginEnd() - size());
    }
}

void CPageItem::setAnchorTopCoords(bool on)
{
    applyEdgeAnchor(Qt::Vertical, StartEdge, on);
}

void CPageItem::setAnchorBottomCoords(bool on)
{
    applyEdgeAnchor(Qt::Vertical, EndEdge, on);
}

void CPageItem::setAnchorLeftCoords(bool on)
{
    applyEdgeAnchor(Qt::Horizontal, StartEdge, on);
}

void CPageItem::setAnchorRightCoords(bool on)
{
    applyEdgeAnchor(Qt::Horizontal, EndEdge, on);
}

// The product turns a fraction of the direct holder into a fraction of the page: inside a group
// 0.5 wide, in a group 0.4 wide, it is 0.2. The climb ends after level() steps or at the first
// ancestor that is not an item, such as the page.
double CPageItem::ancestorsFactor(Qt::Orientation orientation) const
{
    const bool horizontal = orientation == Qt::Horizontal;
    double factor = 1;
    const CBase *p = parentItem();
    for (int i = 0; i < level() && p; ++i, p = p->parentItem()) {
        auto *item = qobject_cast<const CPageItem *>(p);
        if (!item)
            break;
        factor *= horizontal ? item->width() : item->height();
    }
    return factor;
}

void CPageItem::applyFixedSize(Qt::Orientation orientation, bool fixed)
{
    CMagazine *root = magazine();
    if (!root || m_handlersSuspended)
        return;
    const bool horizontal = orientation == Qt::Horizontal;
    const double factor = ancestorsFactor(orientation);
    const double pagePixels = horizontal ? root->width() : root->height();
    // With a page 1000 pixels wide and a factor of 0.4, a width of 0.5 is stored as 200 pixels.
    // Switching off converts back by the page size of that moment: if the page is 800 wide by
    // then, the width becomes 0.625.
    if (fixed) {
        const double pixels = (horizontal ? width() : height()) * factor * pagePixels;
        horizontal ? setFixedWidthActual(pixels) : setFixedHeightActual(pixels);
    } else {
        const double pixels = horizontal ? fixedWidthActual() : fixedHeightActual();
        const double value = pixels / (pagePixels * factor);
        horizontal ? setWidth(value) : setHeight(value);
    }
}

void CPageItem::whenFixedWidthChanged(bool fixed)
{
    applyFixedSize(Qt::Horizontal, fixed);
}

void CPageItem::whenFixedHeightChanged(bool fixed)
{
    applyFixedSize(Qt::Vertical, fixed);
}

void CPageItem::disableAction()
{
    setAction(false);
    for (int i = 0; i < childCount(); ++i) {
        CBase *child = childAt(i);
        // The type is tested before the cast, and nested groups are reached through the recursion.
        if (child && (child->type() == CEnums::Block || child->type() == CEnums::BlockGroup))
            static_cast<CPageItem *>(child)->disableAction();
    }
}

void CPageItem::pageItemTouch(QPointF point1, QPointF containerProperties)
{
    CPageItemScriptAdaptor *adaptor = pageItemScriptAdaptor();
    if (!adaptor)
        return;
    // point1 is a shift in pixels and containerProperties holds the container size: 50 pixels in a
    // container 500 wide move x from 0.2 to 0.3. Each axis is tested by itself, so a drag blocked
    // on one still moves the item along the other.
    const double nx = point1.x() / containerProperties.x() + x();
    if (!isLockX() && width() + nx >= 0 && nx <= 1)
        emit adaptor->actionSetX(nx);
    const double ny = point1.y() / containerProperties.y() + y();
    if (!isLockY() && height() + ny >= 0 && ny <= 1)
        emit adaptor->actionSetY(ny);
}

void CPageItem::touchResize(Qt::Orientation orientation, double start, double end, double containerSize)
{
    const bool horizontal = orientation == Qt::Horizontal;
    CPageItemScriptAdaptor *adaptor = pageItemScriptAdaptor();
    if (!adaptor || isLockSize())
        return;
    // start and end are the pixel shifts of the two edges. In a container of 500, a start of -50
    // and an end of 0 take a width of 0.4 to 0.5 and move x by -0.1, so the right edge stays where
    // it was.
    const double newSize = (end - start) / containerSize + (horizontal ? width() : height());
    // Written as a negated range so that a NaN, which 0 divided by 0 gives, is refused too.
    if (!(newSize > 0 && newSize < 1))
        return;
    if (horizontal) {
        if (!isLockX())
            emit adaptor->actionSetX(start / containerSize + x());
        emit adaptor->actionSetWidth(newSize);
    } else {
        if (!isLockY())
            emit adaptor->actionSetY(start / containerSize + y());
        emit adaptor->actionSetHeight(newSize);
    }
}

void CPageItem::pageItemTouchResizeWidth(double xLeft, double xRight, double cointainerWidth)
{
    touchResize(Qt::Horizontal, xLeft, xRight, cointainerWidth);
}

void CPageItem::pageItemTouchResizeHeight(double yTop, double yBottom, double containerHeight)
{
    touchResize(Qt::Vertical, yTop, yBottom, containerHeight);
}

void CPageItem::pageItemTouchAngle(double newAngle)
{
    CPageItemScriptAdaptor *adaptor = pageItemScriptAdaptor();
    // newAngle is a step added to the present rotation, not a target angle.
    if (adaptor && !isLockRotation())
        emit adaptor->actionRotate(rotationZ() + newAngle);
}

void CPageItem::copyHelper(const CPageItem *other)
{
    CBase::copyHelper(other);
    // The copied values already agree with each other; the anchor and fixed-size handlers must not
    // rewrite them from the half-copied state.
    QScopedValueRollback<bool> suspend(m_handlersSuspended, true);
    // The rollback restores the earlier value on return rather than false, so an outer suspension
    // stays in force.
    copyOwnRows(other);
}

// The values are relative to the direct holder and are not multiplied by the enclosing groups. The
// origin follows rotationSnap() through pivotPoint().
CItemGeometry CPageItem::placementGeometry() const
{
    CItemGeometry::Rotation rotation;
    rotation.first = rotationX();
    rotation.second = rotationY();
    rotation.third = rotationZ();
    rotation.origin = pivotPoint();
    return CItemGeometry(QRectF(x(), y(), width(), height()), rotation);
}

void CPageItem::emitGeometryChanged()
{
    // Each of x, y, width and height announces the whole geometry; working it out is left out when
    // nobody listens (a document read sets all four of every item).
    static const QMetaMethod changed = QMetaMethod::fromSignal(&CPageItem::geometryChanged);
    if (isSignalConnected(changed))
        emit geometryChanged(geometry());
}

// An item is at runtime when it is visible or static. This handler takes the new visibility from
// its argument and reads the other value from the item; updatePageItemRuntime() does the reverse,
// so both must keep the same rule.
void CPageItem::updateRuntime(bool visible)
{
    setRuntime(visible || isStatic());
}

void CPageItem::updatePageItemRuntime(bool isStatic)
{
    setRuntime(isVisible() || isStatic);
}

void CPageItem::onParentVisibleChanged()
{
    // The value is worked out afresh because the signal that led here may carry just the group's
    // own visibility. Emitting it passes the change on to the members if this item is a group.
    emit parentVisibleChanged(parentVisible());
}
