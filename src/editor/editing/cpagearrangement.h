// Arranging page items on their page: align, distribute with even gaps, fit the page along one axis, make
// the same size. The rectangle functions compute the new rectangles (page-relative, one per item in the
// items' order; an empty list when nothing is to change) and change nothing; the operations hand the
// rectangles to the host as one geometry command (fit: distribution first, then its own).
#pragma once

#include <QList>
#include <QRectF>
#include <QVector>

class CPageItem;
class Distributer;
class IEditor;

namespace CPageArrangement {
// The extent of the items' rotated outlines on the page (smallest left and top, largest right and bottom);
// an empty rectangle for no items.
QRectF boundingExtent(const QList<CPageItem *> &items);

// To the page with forcePage or a single item, else to the extent of the items' outlines. Alignments
// other than left, right, top, bottom and the two centres give nothing.
QVector<QRectF> alignedRects(const QList<CPageItem *> &items, Qt::Alignment alignment, bool forcePage);
// The middle items of the sorted items, evenly spaced between the first and the last along the
// distributer's axis; nothing for fewer than three items or when their sizes exceed the span.
QVector<QRectF> distributedRects(const QList<CPageItem *> &sorted, const Distributer &distributer);
// Equal shares of the page along the axis, in the order of the items.
QVector<QRectF> fittedRects(const QList<CPageItem *> &sorted, Qt::Orientation orientation);
// The page's size (forcePage) or the largest item's along the axis.
QVector<QRectF> sameSizeRects(const QList<CPageItem *> &items, Qt::Orientation orientation, bool forcePage);

const Distributer &distributer(Qt::Orientation orientation);
// The items in ascending order of x (horizontal) or y, equal ones in their given order.
QList<CPageItem *> stableSorted(const QList<CPageItem *> &items, Qt::Orientation orientation);
// One geometry command on the items' paths with the rectangles, pushed through the host; nothing without a
// host, without items or with a rectangle list that does not match.
void pushRects(IEditor *host, const QList<CPageItem *> &items, const QVector<QRectF> &rects);

// Each does nothing for no items.
void align(const QList<CPageItem *> &items, Qt::Alignment alignment, bool forcePage, IEditor *host);
void distribute(const QList<CPageItem *> &items, Qt::Orientation orientation, IEditor *host);
void fit(const QList<CPageItem *> &items, Qt::Orientation orientation, IEditor *host);
void makeSameSize(const QList<CPageItem *> &items, Qt::Orientation orientation, bool forcePage,
                  IEditor *host);
}
