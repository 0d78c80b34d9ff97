/*
 * Measures, sorts and places page items along one axis, x or y, behind a common interface. Start
 * and end come from the items' joint bounding extent, while sorting, size and placement use the
 * item's own x, y, width and height, so the two can differ for a rotated item. No item is moved
 * here: sort reorders the caller's list, and rectAt just returns a rectangle.
 */
#include "distributer.h"

#include "cpagearrangement.h"
#include "tree/cpageitem.h"

#include <algorithm>

const HorizontalDistributer &HorizontalDistributer::instance()
{
    static const HorizontalDistributer distributer;
    return distributer;
}

void HorizontalDistributer::sort(QList<CPageItem *> &items) const
{
    // Both pointers are read without a check, so the list must hold no null.
    std::sort(items.begin(), items.end(), [](CPageItem *a, CPageItem *b) { return a->x() < b->x(); });
}

double HorizontalDistributer::start(const QList<CPageItem *> &items) const
{
    return CPageArrangement::boundingExtent(items).left();
}

double HorizontalDistributer::end(const QList<CPageItem *> &items) const
{
    return CPageArrangement::boundingExtent(items).right();
}

double HorizontalDistributer::size(CPageItem *item) const
{
    return item->width();
}

QRectF HorizontalDistributer::rectAt(CPageItem *item, double position) const
{
    // An item at (0.1, 0.3) sized 0.2 by 0.4 and placed at 0.5 gives (0.5, 0.3, 0.2, 0.4).
    return QRectF(position, item->y(), item->width(), item->height());
}

const VerticalDistributer &VerticalDistributer::instance()
{
    static const VerticalDistributer distributer;
    return distributer;
}

void VerticalDistributer::sort(QList<CPageItem *> &items) const
{
    std::sort(items.begin(), items.end(), [](CPageItem *a, CPageItem *b) { return a->y() < b->y(); });
}

double VerticalDistributer::start(const QList<CPageItem *> &items) const
{
    return CPageArrangement::boundingExtent(items).top();
}

double VerticalDistributer::end(const QList<CPageItem *> &items) const
{
    return CPageArrangement::boundingExtent(items).bottom();
}

double VerticalDistributer::size(CPageItem *item) const
{
    return item->height();
}

QRectF VerticalDistributer::rectAt(CPageItem *item, double position) const
{
    return QRectF(item->x(), position, item->width(), item->height());
}
