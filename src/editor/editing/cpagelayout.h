// Automatic page layouts (CEnums::PageLayout): the rectangles of each mode for a number of items in an
// area (page-relative), the random layout's recursive split of the area into cells of varied size, and
// the steps that place page items into the rectangles as one undoable geometry command.
#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QVector>

class CItemsContainer;
class CLayoutRandom;
class CMagazine;
class CPage;
class CPageItem;
class IEditor;

namespace CPageLayout {
// The rectangles for count items in the area: none for no items, the free layout or an unknown mode; the
// area itself for one item. A table count below 1 counts as 1. The random layout works in pixels of the
// engine's project page and gives nothing without one; random draws come from random, or the system's.
QVector<QRectF> layoutRects(int count, int layout, const QRectF &area, int tableCount,
                            CLayoutRandom *random = nullptr);
// The random layout of count (at least 2) cells in the area on a page of pageSize pixels: exactly count
// rectangles tiling the area; none when the page or the area has no width or height.
QVector<QRectF> randomRects(int count, const QRectF &area, const QSizeF &pageSize, CLayoutRandom &random);
// layoutRects, each rectangle transposed when the host's project is in portrait.
QVector<QRectF> pageLayoutRects(IEditor *host, int count, int layout, const QRectF &area, int tableCount,
                                CLayoutRandom *random = nullptr);
// Places the items (sorted by y for count-to-x tables, else by x) into the layout of the extent of their
// outlines, with or without resizing them, as one command through the host. Table layouts without
// resizing leave two items alone.
void applyPageLayout(IEditor *host, const QList<CPageItem *> &items, int layout, bool resize, int tableCount,
                     CLayoutRandom *random = nullptr);
// applyPageLayout on the container's items in their order; nothing for a null container.
void applyContainerLayout(IEditor *host, CItemsContainer *container, int layout, bool resize, int tableCount,
                          CLayoutRandom *random = nullptr);
// Transposes the rectangle of every block of the page directly (no undo entry), for a change between
// portrait and landscape.
void transposePageBlocks(CPage *page);
// transposePageBlocks on each page the magazine counts by absolute index.
void transposeMagazineBlocks(CMagazine *magazine);
}
