/*
 * Computes new rectangles for aligning, distributing, fitting and equalising page items, and sends
 * them to the editor as one geometry command per call of pushRects. The functions that return
 * rectangles change nothing themselves, so an empty result means that nothing is to be done.
 * Coordinates are fractions of the page, with the whole page as the rectangle from 0, 0 to 1, 1.
 * Items and rectangles are paired by index throughout, so both lists must keep the same order.
 */
#include "cpagearrangement.h"

#include "tree/cpageitem.h"
#include "cpageitemgeometrycommand.h"
#include "distributer.h"
#include "ieditor.h"

#include <algorithm>

namespace CPageArrangement {

QRectF boundingExtent(const QList<CPageItem *> &items)
{
    if (items.isEmpty())
        return QRectF();
    // Starting from the first box rather than from zeros keeps the page's corner out of the
    // result. Comparing edges also counts a box without any size, which QRectF::united would
    // ignore.
    QRectF first = items.first()->geometry().boundingRectOnPage();
    double left = first.left(), top = first.top(), right = first.right(), bottom = first.bottom();
    for (CPageItem *item : items) {
        const QRectF box = item->geometry().boundingRectOnPage();
        left = qMin(left, box.left());
        top = qMin(top, box.top());
        right = qMax(right, box.right());
        bottom = qMax(bottom, box.bottom());
    }
    return QRectF(left, top, right - left, bottom - top);
}

QVector<QRectF> alignedRects(const QList<CPageItem *> &items, Qt::Alignment alignment, bool forcePage)
{
    QVector<QRectF> rects;
    if (items.isEmpty())
        return rects;
    // A single item would only be aligned to itself, so it is aligned to the page, as with
    // forcePage.
    const QRectF reference = forcePage || items.size() == 1 ? QRectF(0, 0, 1, 1) : boundingExtent(items);
    for (CPageItem *item : items) {
        const CItemGeometry geometry = item->geometry();
        QRectF rect = geometry.rect();
        // The value must be exactly one flag. A combination such as left with top matches no case
        // and gives an empty list, which pushRects then turns away.
        switch (int(alignment)) {
        case Qt::AlignLeft:
            rect = geometry.alignedToLeft(reference.left());
            break;
        case Qt::AlignRight:
            rect = geometry.alignedToRight(reference.right());
            break;
        case Qt::AlignHCenter:
            // On the page, an item 0.2 wide gets its left edge at 0.5 - 0.1 = 0.4.
            rect.moveLeft(reference.center().x() - rect.width() / 2);
            break;
        case Qt::AlignTop:
            rect = geometry.alignedToTop(reference.top());
            break;
        case Qt::AlignBottom:
            rect = geometry.alignedToBottom(reference.bottom());
            break;
        case Qt::AlignVCenter:
            rect.moveTop(reference.center().y() - rect.height() / 2);
            break;
        default:
            return {};
        }
        rects.append(rect);
    }
    return rects;
}

QVector<QRectF> distributedRects(const QList<CPageItem *> &sorted, const Distributer &distributer)
{
    QVector<QRectF> rects;
    // The outer two items stay in place, so there must be at least one between them.
    if (sorted.size() < 3)
        return rects;
    const double start = distributer.start(sorted);
    const double span = distributer.end(sorted) - start;
    double total = 0;
    for (CPageItem *item : sorted)
        total += distributer.size(item);
    // The items are longer together than the space they span, so no gap of zero or more exists and
    // nothing is moved.
    if (total > span)
        return rects;
    // With start 0, span 1 and sizes 0.2, 0.1 and 0.3, the gap is (1 - 0.6) / 2 = 0.2. The middle
    // item goes to 0 + 0.2 + 0.2 = 0.4 and ends at 0.5, which leaves 0.2 before the last one at
    // 0.7.
    const double gap = (span - total) / (sorted.size() - 1);
    double position = start + distributer.size(sorted.first()) + gap;
    for (int i = 1; i < sorted.size() - 1; ++i) {
        rects.append(distributer.rectAt(sorted.at(i), position));
        position += distributer.size(sorted.at(i)) + gap;
    }
    return rects;
}

QVector<QRectF> fittedRects(const QList<CPageItem *> &sorted, Qt::Orientation orientation)
{
    QVector<QRectF> rects;
    // Each item gets an equal slice of the page in list order: with four items the share is 0.25
    // and the third starts at 0.5. The other axis keeps its position and size.
    const double share = 1.0 / sorted.size();
    for (int i = 0; i < sorted.size(); ++i) {
        const QRectF rect = sorted.at(i)->geometry().rect();
        if (orientation == Qt::Horizontal)
            rects.append(QRectF(i * share, rect.y(), share, rect.height()));
        else
            rects.append(QRectF(rect.x(), i * share, rect.width(), share));
    }
    return rects;
}

QVector<QRectF> sameSizeRects(const QList<CPageItem *> &items, Qt::Orientation orientation, bool forcePage)
{
    const bool horizontal = orientation == Qt::Horizontal;
    double size = 0;
    // The largest item sets the size: widths of 0.2 and 0.5 both become 0.5. Only the right or
    // bottom edge moves, so each item keeps its top left corner.
    for (CPageItem *item : items)
        size = qMax(size, horizontal ? item->width() : item->height());
    if (forcePage)
        size = 1;
    QVector<QRectF> rects;
    for (CPageItem *item : items) {
        QRectF rect = item->geometry().rect();
        if (horizontal)
            rect.setWidth(size);
        else
            rect.setHeight(size);
        rects.append(rect);
    }
    return rects;
}

const Distributer &distributer(Qt::Orientation orientation)
{
    if (orientation == Qt::Horizontal)
        return HorizontalDistributer::instance();
    return VerticalDistributer::instance();
}

QList<CPageItem *> stableSorted(const QList<CPageItem *> &items, Qt::Orientation orientation)
{
    QList<CPageItem *> sorted = items;
    // Items at the same position keep the order they were passed in, so the slots they get in fit
    // are predictable.
    std::stable_sort(sorted.begin(), sorted.end(), [orientation](CPageItem *a, CPageItem *b) {
        return orientation == Qt::Horizontal ? a->x() < b->x() : a->y() < b->y();
    });
    return sorted;
}

void pushRects(IEditor *host, const QList<CPageItem *> &items, const QVector<QRectF> &rects)
{
    // The size check also catches the empty lists by which the calculations report that there is
    // nothing to do. It comes before the command is allocated, so a refused call leaves no command
    // behind.
    if (!host || items.isEmpty() || rects.size() != items.size())
        return;
    QStringList paths;
    for (CPageItem *item : items)
        paths.append(item->path());
    auto *command = new CPageItemGeometryCommand(paths);
    command->setGeometries(rects);
    host->execCommand(command);
}

void align(const QList<CPageItem *> &items, Qt::Alignment alignment, bool forcePage, IEditor *host)
{
    if (items.isEmpty())
        return;
    pushRects(host, items, alignedRects(items, alignment, forcePage));
}

void distribute(const QList<CPageItem *> &items, Qt::Orientation orientation, IEditor *host)
{
    if (items.isEmpty())
        return;
    const Distributer &axis = distributer(orientation);
    QList<CPageItem *> sorted = items;
    axis.sort(sorted);
    const QVector<QRectF> rects = distributedRects(sorted, axis);
    // The rectangles cover only the items between the first and the last, so the same ones are cut
    // out here: of five sorted items, the three from index 1.
    if (!rects.isEmpty())
        pushRects(host, sorted.mid(1, sorted.size() - 2), rects);
}

void fit(const QList<CPageItem *> &items, Qt::Orientation orientation, IEditor *host)
{
    if (items.isEmpty())
        return;
    const QList<CPageItem *> sorted = stableSorted(items, orientation);
    distribute(sorted, orientation, host);
    pushRects(host, sorted, fittedRects(sorted, orientation));
}

void makeSameSize(const QList<CPageItem *> &items, Qt::Orientation orientation, bool forcePage, IEditor *host)
{
    if (items.isEmpty())
        return;
    pushRects(host, items, sameSizeRects(items, orientation, forcePage));
}
}
