#include "cpagelayout.h"

#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "properties/cenums.h"
#include "tree/citemscontainer.h"
#include "clayoutrandom.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cpagearrangement.h"
#include "tree/cpageitem.h"
#include "distributer.h"
#include "ieditor.h"

#include <QtMath>

#include <set>

namespace {
QRectF transposed(const QRectF &r)
{
    return QRectF(r.y(), r.x(), r.height(), r.width());
}

QVector<QRectF> symmetricRects(int count, const QRectF &area)
{
    const int columns = qCeil(qSqrt(count));
    const int rows = (count + columns - 1) / columns;
    const double cellWidth = area.width() / columns;
    const double cellHeight = area.height() / rows;
    QVector<QRectF> rects;
    for (int i = 0; i < count; ++i)
        rects.append(QRectF(area.x() + (i % columns) * cellWidth, area.y() + (i / columns) * cellHeight,
                            cellWidth, cellHeight));
    return rects;
}

// Rows of tableCount cells, filled row by row.
QVector<QRectF> countToXRects(int count, const QRectF &area, int tableCount)
{
    const int columns = qMin(count, tableCount);
    const int rows = (count + columns - 1) / columns;
    const double rowHeight = area.height() / rows;
    QVector<QRectF> rects;
    for (int i = 0; i < count; ++i)
        rects.append(QRectF(area.x() + area.width() * (i % columns) / columns,
                            area.y() + (i / columns) * rowHeight, area.width() / columns, rowHeight));
    return rects;
}

// Columns of tableCount cells, filled column by column.
QVector<QRectF> xToCountRects(int count, const QRectF &area, int tableCount)
{
    const int rows = qMin(count, tableCount);
    const int columns = (count + rows - 1) / rows;
    const double columnWidth = area.width() / columns;
    QVector<QRectF> rects;
    for (int i = 0; i < count; ++i)
        rects.append(QRectF(area.x() + (i / rows) * columnWidth, area.y() + area.height() * (i % rows) / rows,
                            columnWidth, area.height() / rows));
    return rects;
}

// A cell of the random layout, in pixels.
struct Cell
{
    quint32 level = 0;
    QRectF rect;

    double ratio() const { return rect.width() / rect.height(); }
    double area() const { return rect.width() * rect.height(); }
};

// Lower level first; then the smaller width-to-height ratio; then the larger area.
struct CellOrder
{
    bool operator()(const Cell &a, const Cell &b) const
    {
        if (a.level != b.level)
            return a.level < b.level;
        if (a.ratio() != b.ratio())
            return a.ratio() < b.ratio();
        return a.area() > b.area();
    }
};

// Equal cells keep the order they were put in.
using Cells = std::multiset<Cell, CellOrder>;

// How many parts a cell of that many units is split into, before the limit.
int partsFor(int units, CLayoutRandom &random)
{
    static const int three[] = {2, 2, 3};
    static const int four[] = {2, 2, 2, 3, 3, 3, 4};
    static const int five[] = {2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5};
    switch (units) {
    case 3:
        return three[random.draw() % 3];
    case 4:
        return four[random.draw() % 7];
    case 5:
        return five[random.draw() % 23];
    default:
        return 2;
    }
}

// Splits the cell into at most maxParts parts of whole units, side by side along its longer side (a
// square one as the square draw says), each part at least one unit.
QVector<Cell> split(const Cell &cell, int units, int maxParts, CLayoutRandom &random)
{
    const int parts = qMin(maxParts, partsFor(units, random));
    const QRectF &r = cell.rect;
    const bool alongX = r.width() > r.height() || (r.width() == r.height() && random.drawSquare() % 2 == 1);
    const double unit = (alongX ? r.width() : r.height()) / units;
    QVector<Cell> result;
    int remaining = units;
    int used = 0;
    for (int i = 0; i < parts; ++i) {
        // The last part takes what is left; each other leaves at least one unit for every later part.
        const int length =
            i == parts - 1 ? remaining : int(random.draw() % quint32(remaining - parts + i + 1)) + 1;
        Cell part;
        part.level = cell.level + 1;
        if (alongX)
            part.rect = QRectF(r.x() + used * unit, r.y(), length * unit, r.height());
        else
            part.rect = QRectF(r.x(), r.y() + used * unit, r.width(), length * unit);
        result.append(part);
        used += length;
        remaining -= length;
    }
    return result;
}

// The first cell in the order, or one picked at random among the cells equal to it.
Cells::iterator pick(Cells &cells, CLayoutRandom &random)
{
    const CellOrder less;
    auto first = cells.begin();
    int equal = 0;
    for (auto it = first; it != cells.end() && !less(*first, *it); ++it)
        ++equal;
    if (equal > 1)
        std::advance(first, int(random.draw() % quint32(equal)));
    return first;
}

// The position an item keeps on one axis without resizing: centred in the cell when it fits, else at the
// cell's start.
double centredIn(double cellStart, double cellSize, double itemSize)
{
    const double room = cellSize - itemSize;
    return room >= 0 ? cellStart + room / 2 : cellStart;
}

// The rectangles the items take without resizing: their own size, placed by the layout's rules.
QVector<QRectF> placedRects(const QList<CPageItem *> &sorted, const QVector<QRectF> &cells, int layout)
{
    QVector<QRectF> rects;
    for (int i = 0; i < sorted.size(); ++i) {
        const QRectF own = sorted.at(i)->geometry().rect();
        const QRectF &cell = cells.at(i);
        const bool outer = i == 0 || i == sorted.size() - 1;
        QRectF rect = own;
        if (layout == CEnums::LayoutTableXToCount)
            rect.moveLeft(outer ? own.x() : centredIn(cell.x(), cell.width(), own.width()));
        else if (layout == CEnums::LayoutTableCountToX)
            rect.moveTop(outer ? own.y() : centredIn(cell.y(), cell.height(), own.height()));
        else
            rect.moveTopLeft(cell.topLeft());
        rects.append(rect);
    }
    return rects;
}

bool isTable(int layout)
{
    return layout == CEnums::LayoutTableCountToX || layout == CEnums::LayoutTableXToCount;
}
}

namespace CPageLayout {

QVector<QRectF> layoutRects(int count, int layout, const QRectF &area, int tableCount, CLayoutRandom *random)
{
    if (count < 1 || layout == CEnums::LayoutFree)
        return {};
    if (count == 1)
        return {area};
    // The tables divide by their count: below 1 it counts as 1.
    tableCount = qMax(1, tableCount);
    switch (layout) {
    case CEnums::LayoutRandom: {
        CMagazine *magazine = CContentController::magazine();
        if (!magazine)
            return {};
        return randomRects(count, area, QSizeF(magazine->width(), magazine->height()),
                           random ? *random : CLayoutRandom::system());
    }
    case CEnums::LayoutSymmetric:
        return symmetricRects(count, area);
    case CEnums::LayoutTableCountToX:
        return countToXRects(count, area, tableCount);
    case CEnums::LayoutTableXToCount:
        return xToCountRects(count, area, tableCount);
    default:
        return {};
    }
}

QVector<QRectF> randomRects(int count, const QRectF &area, const QSizeF &pageSize, CLayoutRandom &random)
{
    const QRectF start(area.x() * pageSize.width(), area.y() * pageSize.height(),
                       area.width() * pageSize.width(), area.height() * pageSize.height());
    // Ratios of cells without width or height are no numbers, and the cells' order would be undefined.
    if (count < 2 || !(start.width() > 0) || !(start.height() > 0))
        return {};
    Cells cells;
    cells.insert(Cell{0, start});
    int needed = count - 1;
    while (needed > 0) {
        const int units = int(random.draw() % 4) + 2;
        const auto picked = pick(cells, random);
        const Cell cell = *picked;
        cells.erase(picked);
        const QVector<Cell> parts = split(cell, units, needed + 1, random);
        for (const Cell &part : parts)
            cells.insert(part);
        needed -= parts.size() - 1;
    }
    QVector<QRectF> rects;
    for (const Cell &cell : cells)
        rects.append(QRectF(cell.rect.x() / pageSize.width(), cell.rect.y() / pageSize.height(),
                            cell.rect.width() / pageSize.width(), cell.rect.height() / pageSize.height()));
    return rects;
}

QVector<QRectF> pageLayoutRects(IEditor *host, int count, int layout, const QRectF &area, int tableCount,
                                CLayoutRandom *random)
{
    QVector<QRectF> rects = layoutRects(count, layout, area, tableCount, random);
    if (host && host->isPortrait()) {
        for (QRectF &rect : rects)
            rect = transposed(rect);
    }
    return rects;
}

void applyPageLayout(IEditor *host, const QList<CPageItem *> &items, int layout, bool resize, int tableCount,
                     CLayoutRandom *random)
{
    if (isTable(layout) && !resize && items.size() <= 2)
        return;
    const QRectF area = CPageArrangement::boundingExtent(items);
    QList<CPageItem *> sorted = items;
    CPageArrangement::distributer(layout == CEnums::LayoutTableCountToX ? Qt::Vertical : Qt::Horizontal)
        .sort(sorted);
    const QVector<QRectF> cells = pageLayoutRects(host, sorted.size(), layout, area, tableCount, random);
    if (cells.size() != sorted.size())
        return;
    CPageArrangement::pushRects(host, sorted, resize ? cells : placedRects(sorted, cells, layout));
}

void applyContainerLayout(IEditor *host, CItemsContainer *container, int layout, bool resize, int tableCount,
                          CLayoutRandom *random)
{
    if (!container)
        return;
    QList<CPageItem *> items;
    for (int i = 0; i < container->itemsCount(); ++i)
        items.append(container->itemAt(i));
    applyPageLayout(host, items, layout, resize, tableCount, random);
}

void transposePageBlocks(CPage *page)
{
    if (!page)
        return;
    for (int i = 0; i < page->blocksCount(); ++i) {
        if (CPageItem *block = page->blockAt(i))
            block->setGeometry(transposed(block->geometry().rect()));
    }
}

void transposeMagazineBlocks(CMagazine *magazine)
{
    for (int n = 0; n < magazine->pageCountAbs(); ++n)
        transposePageBlocks(magazine->pageAtAbs(n));
}
}
