// The arrangement tools and automatic page layouts without a window: the rectangles they compute and the
// commands they hand to a stub editor host, also through the form's alignment actions by name or key.
#include "arrangeedits.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "properties/cenums.h"
#include "clayoutrandom.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cpagearrangement.h"
#include "cpageitemgeometrycommand.h"
#include "cpagelayout.h"
#include "tree/cproject.h"
#include "stubeditorhost.h"
#include "testmain.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {
using Rects = QVector<QRectF>;

// A registered project with one page holding a block for each rectangle.
struct Fixture
{
    // Block i is made from rects.at(i), so a test can address a block by its place in the list,
    // whatever order the positions have. The geometry is set directly on the item instead of
    // through a command, so the host's command count covers just what the tested tool hands over.
    explicit Fixture(const QVector<QRectF> &rects)
    {
        page = project.magazine()->createPage();
        for (const QRectF &rect : rects) {
            auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
            static_cast<CPageItem *>(block)->setGeometry(rect);
            items.append(block);
        }
    }
    // Reads the block's present geometry, so the same call shows the state before a tool runs,
    // after it and after an undo.
    QRectF rect(int i) const { return items.at(i)->geometry().rect(); }

    // Declared before the host because members are destroyed in reverse order: the host's undo
    // stack goes first, while the project and the blocks its commands refer to still exist. The
    // page and the items are plain pointers to objects made inside this project.
    CProject project{nullptr, true};
    CPage *page = nullptr;
    QList<CPageItem *> items;
    StubEditorHost host;
};

// Blocks of the size at the positions along x (or y), the other coordinate 0.1.
QVector<QRectF> row(const QList<double> &positions, double size, Qt::Orientation orientation)
{
    QVector<QRectF> rects;
    for (double position : positions) {
        // The size across the axis is fixed at 0.2: positions 0.1 and 0.5 with size 0.2 along x
        // give (0.1, 0.1, 0.2, 0.2) and (0.5, 0.1, 0.2, 0.2).
        rects.append(orientation == Qt::Horizontal ? QRectF(position, 0.1, size, 0.2)
                                                   : QRectF(0.1, position, 0.2, size));
    }
    return rects;
}

// The tolerance is absolute and applies to each of the four numbers, so it also works where the
// expected coordinate is 0, which a tolerance relative to the value would not. Thirds and sums of
// tenths are not exact in a double, hence no plain equality.
bool near(const QRectF &a, const QRectF &b, double tolerance = 1e-9)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance
           && qAbs(a.width() - b.width()) <= tolerance && qAbs(a.height() - b.height()) <= tolerance;
}

// Writes the rectangles out for the failure message of QVERIFY2, which on its own would show no
// values.
QString text(const QVector<QRectF> &rects)
{
    QStringList parts;
    for (const QRectF &r : rects)
        parts.append(QStringLiteral("(%1 %2 %3 %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
    return parts.join(QLatin1Char(' '));
}

// Compares place by place, so the order of the rectangles counts as well as their number. Two
// empty lists are equal, which the layout rows that expect no rectangles rely on.
bool near(const QVector<QRectF> &a, const QVector<QRectF> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!near(a.at(i), b.at(i)))
            return false;
    }
    return true;
}

// Cells of a grid of columns x rows over the unit square, written "column row" and separated by commas.
QVector<QRectF> grid(int columns, int rows, const QString &cells)
{
    QVector<QRectF> rects;
    // Skipping empty parts lets an empty string stand for no cells instead of one unreadable one.
    for (const QString &cell : cells.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList at = cell.simplified().split(QLatin1Char(' '));
        // In a grid of 3 columns and 2 rows the cell "2 1" becomes x = 2/3, y = 1/2, width 1/3,
        // height 1/2. The cells come out in the order written, which is the order the layout has
        // to give them in.
        rects.append(QRectF(at.at(0).toDouble() / columns, at.at(1).toDouble() / rows, 1.0 / columns,
                            1.0 / rows));
    }
    return rects;
}

// Draws from a seeded generator.
class SeededRandom : public CLayoutRandom
{
public:
    explicit SeededRandom(quint32 seed) : m_generator(seed) {}
    // The mask keeps a draw within 0 to 32767. Both kinds of draw take the next number of one
    // generator, so a seed fixes the whole sequence as long as the layout draws in the same order.
    quint32 draw() override { return m_generator.generate() & 0x7fff; }
    quint32 drawSquare() override { return m_generator.generate() & 0x7fff; }

private:
    QRandomGenerator m_generator;
};

// Draws 0, except the square draw, which is given.
class ScriptedRandom : public CLayoutRandom
{
public:
    // With the other draws fixed at 0, the outcome of a split depends on the given square draw
    // alone.
    explicit ScriptedRandom(quint32 square) : m_square(square) {}
    quint32 draw() override { return 0; }
    quint32 drawSquare() override { return m_square; }

private:
    quint32 m_square;
};
}

// The class has no data members: each test builds its own fixture, host or random source, so
// neither commands nor moved blocks carry over from one test or data row to the next.
class TestGeometryTools : public QObject
{
    Q_OBJECT

private slots:
    void alignRotated();
    void alignToRotatedOutline_data();
    void alignToRotatedOutline();
    void align_data();
    void align();
    void distribute_data();
    void distribute();
    void fit_data();
    void fit();
    void sameSize_data();
    void sameSize();

    void layouts_data();
    void layouts();
    void portrait();
    void tableWithoutResize();
    void applyWithResize();
    void transposeBlocks();
    void alignByAction_data();
    void alignByAction();
    void resizeOfOneItemFits();
    void noItemsNoCommand();
    void randomTiles();
    void randomSquareSplit_data();
    void randomSquareSplit();
    void randomWithoutPage();
};

// The left edge of a rotated block's outline goes to the page's edge; its own rectangle stays inside.
void TestGeometryTools::alignRotated()
{
    Fixture f({QRectF(0.3, 0.3, 0.2, 0.2)});
    f.items.at(0)->setRotationZ(45);
    // The page is not forced here, yet the page's edge is the target: a single item has no other
    // items to line up with, as the one-block rows of align_data show as well.
    CPageArrangement::align(f.items, Qt::AlignLeft, false, &f.host);
    QCOMPARE(f.host.stack.count(), 1);
    QVERIFY(qAbs(f.items.at(0)->geometry().boundingRect().left()) < 1e-9);
    QVERIFY(f.items.at(0)->x() > 0);
    // Aligning along x must leave y alone.
    QCOMPARE(f.items.at(0)->y(), 0.3);
}

void TestGeometryTools::alignToRotatedOutline_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("left") << int(Qt::AlignLeft);
    QTest::newRow("top") << int(Qt::AlignTop);
}

// The extent of a selection reaches as far as a turned block's outline, not as its unrotated corner: the
// other block lines up with the outline, and the turned block, already there, keeps its place.
void TestGeometryTools::alignToRotatedOutline()
{
    QFETCH(int, alignment);
    // The second block begins further right and lower, so the turned block's outline sets the left
    // and the top end of the extent in both rows.
    Fixture f({QRectF(0.3, 0.2, 0.4, 0.1), QRectF(0.6, 0.6, 0.1, 0.1)});
    CPageItem *turned = f.items.at(0);
    turned->setRotationZ(90);
    const QRectF outline = turned->geometry().boundingRect();
    const QRectF own = f.rect(0);
    // Guards the test itself: if the outline and the unrotated rectangle shared an edge, the
    // checks below could not tell which of the two the alignment had used.
    QVERIFY(outline.left() != own.left() && outline.top() != own.top());
    CPageArrangement::align(f.items, Qt::Alignment(alignment), false, &f.host);
    QCOMPARE(f.host.commands, 1);
    const bool left = alignment == Qt::AlignLeft;
    const double moved = left ? f.rect(1).left() : f.rect(1).top();
    QVERIFY(qAbs(moved - (left ? outline.left() : outline.top())) < 1e-9);
    QVERIFY(near(f.rect(0), own));
}

void TestGeometryTools::align_data()
{
    QTest::addColumn<QVector<QRectF>>("rects");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("forcePage");
    QTest::addColumn<QVector<QRectF>>("expected");
    // The edges to reckon with: tops 0.3, 0.2, 0.5; right edges 0.3, 0.5, 0.8; bottoms 0.4, 0.5,
    // 0.7.
    const QVector<QRectF> three = {QRectF(0.1, 0.3, 0.2, 0.1), QRectF(0.4, 0.2, 0.1, 0.3),
                                   QRectF(0.6, 0.5, 0.2, 0.2)};
    QTest::newRow("top: the topmost")
        << three << int(Qt::AlignTop) << false
        << Rects{QRectF(0.1, 0.2, 0.2, 0.1), QRectF(0.4, 0.2, 0.1, 0.3), QRectF(0.6, 0.2, 0.2, 0.2)};
    // Forcing the page replaces the selection's top, 0.2, by the page's, 0.
    QTest::newRow("top of the page")
        << three << int(Qt::AlignTop) << true
        << Rects{QRectF(0.1, 0, 0.2, 0.1), QRectF(0.4, 0, 0.1, 0.3), QRectF(0.6, 0, 0.2, 0.2)};
    // The rightmost edge is 0.8, so each x is 0.8 less the block's own width: 0.6, 0.7 and 0.6.
    QTest::newRow("right: the rightmost")
        << three << int(Qt::AlignRight) << false
        << Rects{QRectF(0.6, 0.3, 0.2, 0.1), QRectF(0.7, 0.2, 0.1, 0.3), QRectF(0.6, 0.5, 0.2, 0.2)};
    QTest::newRow("bottom: the lowest")
        << three << int(Qt::AlignBottom) << false
        << Rects{QRectF(0.1, 0.6, 0.2, 0.1), QRectF(0.4, 0.4, 0.1, 0.3), QRectF(0.6, 0.5, 0.2, 0.2)};
    // The extent runs from 0.2 to 0.7 with its centre at 0.45; less half of each height, 0.05,
    // 0.15 and 0.1, that gives 0.4, 0.3 and 0.35.
    QTest::newRow("vertical centre of the extent")
        << three << int(Qt::AlignVCenter) << false
        << Rects{QRectF(0.1, 0.4, 0.2, 0.1), QRectF(0.4, 0.3, 0.1, 0.3),
                           QRectF(0.6, 0.35, 0.2, 0.2)};
    // A block 0.2 wide is centred on the page at (1 - 0.2) / 2 = 0.4.
    QTest::newRow("one block, horizontal centre of the page")
        << Rects{QRectF(0.1, 0.3, 0.2, 0.1)} << int(Qt::AlignHCenter) << false
        << Rects{QRectF(0.4, 0.3, 0.2, 0.1)};
    QTest::newRow("one block, right edge of the page")
        << Rects{QRectF(0.1, 0.3, 0.2, 0.1)} << int(Qt::AlignRight) << false
        << Rects{QRectF(0.8, 0.3, 0.2, 0.1)};
    // Two flags together equal none of the single alignments. The empty list of expected
    // rectangles means that no command may come.
    QTest::newRow("no alignment of the six: nothing") << three << int(Qt::AlignLeft | Qt::AlignTop) << false
                                                      << QVector<QRectF>();
}

void TestGeometryTools::align()
{
    QFETCH(QVector<QRectF>, rects);
    QFETCH(int, alignment);
    QFETCH(bool, forcePage);
    QFETCH(QVector<QRectF>, expected);
    Fixture f(rects);
    CPageArrangement::align(f.items, Qt::Alignment(alignment), forcePage, &f.host);
    QCOMPARE(f.host.commands, expected.isEmpty() ? 0 : 1);
    // An empty expectation lists no rectangles to compare with; the command count above has
    // already settled the row.
    if (expected.isEmpty())
        return;
    QVector<QRectF> now;
    for (int i = 0; i < rects.size(); ++i)
        now.append(f.rect(i));
    QVERIFY2(near(now, expected), qPrintable(text(now)));
}

void TestGeometryTools::distribute_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QList<double>>("positions");
    QTest::addColumn<double>("size");
    QTest::addColumn<QList<double>>("expected");
    const QList<double> four = {0, 0.8, 0.1, 0.5};
    // The blocks span 0 to 0.9 and take up 0.4 of it, which leaves 0.5 for three gaps of 1/6 each.
    // By position the order is items 0, 2, 3, 1, so item 2 goes to 0.1 + 1/6 and item 3 to 0.1 +
    // 1/6 + 0.1 + 1/6 = 0.2 + 1/3.
    const QList<double> even = {0, 0.8, 0.1 + 1.0 / 6, 0.2 + 1.0 / 3};
    QTest::newRow("four across") << int(Qt::Horizontal) << four << 0.1 << even;
    QTest::newRow("four down") << int(Qt::Vertical) << four << 0.1 << even;
    // Two blocks are both outer ones, so there is none in between to place.
    QTest::newRow("two: nothing") << int(Qt::Horizontal) << QList<double>{0, 0.5} << 0.1 << QList<double>();
    // Four blocks of 0.3 need 1.2 but span just 0.9; the gaps would be negative.
    QTest::newRow("four too wide: nothing") << int(Qt::Horizontal) << QList<double>{0, 0.2, 0.4, 0.6} << 0.3
                                            << QList<double>();
}

// The first and the last stay; one command places the middle ones with equal gaps.
void TestGeometryTools::distribute()
{
    QFETCH(int, orientation);
    QFETCH(QList<double>, positions);
    QFETCH(double, size);
    QFETCH(QList<double>, expected);
    const Qt::Orientation axis = Qt::Orientation(orientation);
    Fixture f(row(positions, size, axis));
    CPageArrangement::distribute(f.items, axis, &f.host);
    QCOMPARE(f.host.commands, expected.isEmpty() ? 0 : 1);
    if (expected.isEmpty())
        return;
    auto *command = static_cast<const CPageItemGeometryCommand *>(f.host.stack.command(0));
    // Items 2 and 3 lie between the outer two. The command must name these two alone, so that
    // undoing it has no say over the blocks that stay.
    QCOMPARE(command->paths(), QStringList({f.items.at(2)->path(), f.items.at(3)->path()}));
    for (int i = 0; i < positions.size(); ++i) {
        const double now = axis == Qt::Horizontal ? f.items.at(i)->x() : f.items.at(i)->y();
        QVERIFY2(qAbs(now - expected.at(i)) < 1e-9, qPrintable(QString::number(now)));
    }
}

void TestGeometryTools::fit_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QList<double>>("positions");
    QTest::addColumn<int>("entries");
    // The third column counts undo entries. Three blocks get one from distributing and one from
    // fitting, even though 0, 0.3 and 0.6 already have equal gaps of 0.2 up to rounding.
    QTest::newRow("three across: distributed, then fitted")
        << int(Qt::Horizontal) << QList<double>{0.6, 0, 0.3} << 2;
    QTest::newRow("three down") << int(Qt::Vertical) << QList<double>{0.6, 0, 0.3} << 2;
    // Distributing two blocks hands over no command, so the fitting is the single entry.
    QTest::newRow("two across: fitted only") << int(Qt::Horizontal) << QList<double>{0.5, 0.1} << 1;
}

// Equal shares of the page in the former order along the axis.
void TestGeometryTools::fit()
{
    QFETCH(int, orientation);
    QFETCH(QList<double>, positions);
    QFETCH(int, entries);
    const Qt::Orientation axis = Qt::Orientation(orientation);
    Fixture f(row(positions, 0.1, axis));
    CPageArrangement::fit(f.items, axis, &f.host);
    QCOMPARE(f.host.stack.count(), entries);
    const int n = positions.size();
    for (int i = 0; i < n; ++i) {
        // The rank is the number of positions smaller than this one, which needs the positions to
        // be distinct. For 0.6, 0, 0.3 the ranks are 2, 0, 1, and the blocks start at 2/3, 0 and
        // 1/3.
        const int rank = int(std::count_if(positions.begin(), positions.end(),
                                           [&](double p) { return p < positions.at(i); }));
        const QRectF share = axis == Qt::Horizontal ? QRectF(double(rank) / n, 0.1, 1.0 / n, 0.2)
                                                    : QRectF(0.1, double(rank) / n, 0.2, 1.0 / n);
        QVERIFY2(near(f.rect(i), share), qPrintable(text({f.rect(i)})));
    }
    // The number of entries differs between the rows, so this undoes until the stack is empty and
    // then expects the first block at its starting rectangle.
    while (f.host.stack.canUndo())
        f.host.stack.undo();
    QVERIFY(near(f.rect(0), row(positions, 0.1, axis).first()));
}

void TestGeometryTools::sameSize_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("forcePage");
    QTest::addColumn<QVector<QRectF>>("expected");
    // Just the size changes and x stays, so the second block may reach past the page: 0.7 + 0.6 =
    // 1.3. The result is not clamped.
    QTest::newRow("widths: the widest")
        << int(Qt::Horizontal) << false << Rects{QRectF(0, 0.1, 0.6, 0.2), QRectF(0.7, 0.2, 0.6, 0.5)};
    QTest::newRow("widths: the page")
        << int(Qt::Horizontal) << true << Rects{QRectF(0, 0.1, 1, 0.2), QRectF(0.7, 0.2, 1, 0.5)};
    QTest::newRow("heights: the highest")
        << int(Qt::Vertical) << false << Rects{QRectF(0, 0.1, 0.6, 0.5), QRectF(0.7, 0.2, 0.2, 0.5)};
}

void TestGeometryTools::sameSize()
{
    QFETCH(int, orientation);
    QFETCH(bool, forcePage);
    QFETCH(QVector<QRectF>, expected);
    Fixture f({QRectF(0, 0.1, 0.6, 0.2), QRectF(0.7, 0.2, 0.2, 0.5)});
    CPageArrangement::makeSameSize(f.items, Qt::Orientation(orientation), forcePage, &f.host);
    QCOMPARE(f.host.commands, 1);
    QVERIFY2(near(Rects{f.rect(0), f.rect(1)}, expected), qPrintable(text({f.rect(0), f.rect(1)})));
}

void TestGeometryTools::layouts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tableCount");
    QTest::addColumn<QVector<QRectF>>("expected");
    const int symmetric = CEnums::LayoutSymmetric;
    const int countToX = CEnums::LayoutTableCountToX;
    const int xToCount = CEnums::LayoutTableXToCount;
    // The three symmetric rows fit a column count of the square root rounded up, with as many rows
    // as then needed: 5 gives 3 by 2, 4 gives 2 by 2 and 7 gives 3 by 3.
    QTest::newRow("symmetric 5: the second row's two cells at the left")
        << 5 << symmetric << 0 << grid(3, 2, "0 0, 1 0, 2 0, 0 1, 1 1");
    QTest::newRow("symmetric 4") << 4 << symmetric << 0 << grid(2, 2, "0 0, 1 0, 0 1, 1 1");
    QTest::newRow("symmetric 7: one cell in the last row")
        << 7 << symmetric << 0 << grid(3, 3, "0 0, 1 0, 2 0, 0 1, 1 1, 2 1, 0 2");
    // Here the table count is the number of columns, filled row by row; seven items in three
    // columns need three rows.
    QTest::newRow("count to x, 7 by 3")
        << 7 << countToX << 3 << grid(3, 3, "0 0, 1 0, 2 0, 0 1, 1 1, 2 1, 0 2");
    // The columns are held to the number of items, so ten asked for become seven and no empty
    // cells narrow the others.
    QTest::newRow("count to x, 7 by 10: one row")
        << 7 << countToX << 10 << grid(7, 1, "0 0, 1 0, 2 0, 3 0, 4 0, 5 0, 6 0");
    // Here the table count is the number of rows, and the cells are filled downwards, column after
    // column.
    QTest::newRow("x to count, 7 by 3: column by column")
        << 7 << xToCount << 3 << grid(3, 3, "0 0, 0 1, 0 2, 1 0, 1 1, 1 2, 2 0");
    QTest::newRow("count to x, table count 0 counts 1") << 3 << countToX << 0 << grid(1, 3, "0 0, 0 1, 0 2");
    QTest::newRow("x to count, table count -2 counts 1") << 2 << xToCount << -2 << grid(2, 1, "0 0, 1 0");
    // A single item takes the whole area, whatever the table count.
    QTest::newRow("one item: the area") << 1 << countToX << 3 << Rects{QRectF(0, 0, 1, 1)};
    QTest::newRow("no items") << 0 << symmetric << 3 << QVector<QRectF>();
    QTest::newRow("free layout") << 4 << int(CEnums::LayoutFree) << 3 << QVector<QRectF>();
    QTest::newRow("unknown layout") << 4 << 9 << 3 << QVector<QRectF>();
}

void TestGeometryTools::layouts()
{
    QFETCH(int, count);
    QFETCH(int, layout);
    QFETCH(int, tableCount);
    QFETCH(QVector<QRectF>, expected);
    const QVector<QRectF> rects = CPageLayout::layoutRects(count, layout, QRectF(0, 0, 1, 1), tableCount);
    QVERIFY2(near(rects, expected), qPrintable(text(rects)));
}

// In portrait every rectangle comes out transposed.
void TestGeometryTools::portrait()
{
    StubEditorHost host;
    const QRectF area(0.1, 0.2, 0.6, 0.4);
    const QVector<QRectF> landscape =
        CPageLayout::pageLayoutRects(&host, 5, CEnums::LayoutSymmetric, area, 0);
    // In landscape the host changes nothing about the computed layout, which makes this list the
    // reference for the portrait one.
    QCOMPARE(landscape, CPageLayout::layoutRects(5, CEnums::LayoutSymmetric, area, 0));
    host.portrait = true;
    const QVector<QRectF> portrait =
        CPageLayout::pageLayoutRects(&host, 5, CEnums::LayoutSymmetric, area, 0);
    QCOMPARE(portrait.size(), 5);
    for (int i = 0; i < portrait.size(); ++i) {
        const QRectF &r = landscape.at(i);
        // The first cell, (0.1, 0.2, 0.2, 0.2), becomes (0.2, 0.1, 0.2, 0.2). The order of the
        // cells stays the same.
        QCOMPARE(portrait.at(i), QRectF(r.y(), r.x(), r.height(), r.width()));
    }
}

// Without resizing, a table leaves two items alone; of three it centres the middle one in its cell and
// leaves the outer two where they are.
void TestGeometryTools::tableWithoutResize()
{
    Fixture two({QRectF(0, 0.1, 0.1, 0.2), QRectF(0.5, 0.4, 0.1, 0.2)});
    CPageLayout::applyPageLayout(&two.host, two.items, CEnums::LayoutTableXToCount, false, 1);
    CPageLayout::applyPageLayout(&two.host, two.items, CEnums::LayoutTableCountToX, false, 1);
    QCOMPARE(two.host.commands, 0);

    Fixture f({QRectF(0.7, 0.1, 0.1, 0.2), QRectF(0, 0.1, 0.1, 0.2), QRectF(0.3, 0.3, 0.1, 0.2)});
    CPageLayout::applyPageLayout(&f.host, f.items, CEnums::LayoutTableXToCount, false, 1);
    QCOMPARE(f.host.commands, 1);
    // The extent is 0.8 wide: three columns of 0.8 / 3; the middle item is centred in the second.
    const double column = 0.8 / 3;
    // The middle one by x is item 2: its column starts at 0.267 and it is centred at 0.267 + 0.083
    // = 0.35. Its y stays 0.3, although centring it between 0.1 and 0.5 would give 0.2; this table
    // moves it along x alone.
    QVERIFY(near(f.rect(2), QRectF(column + (column - 0.1) / 2, 0.3, 0.1, 0.2)));
    QCOMPARE(f.rect(0), QRectF(0.7, 0.1, 0.1, 0.2));
    QCOMPARE(f.rect(1), QRectF(0, 0.1, 0.1, 0.2));
}

// With resizing the items, sorted by x, take the rectangles of the layout of their extent in one command.
void TestGeometryTools::applyWithResize()
{
    Fixture f({QRectF(0.5, 0.5, 0.1, 0.1), QRectF(0, 0, 0.1, 0.1), QRectF(0.9, 0.1, 0.1, 0.1),
               QRectF(0.2, 0.9, 0.1, 0.1)});
    // The blocks reach from 0 to 1 both ways, so the four cells are quarters of the page. Sorted
    // by x the items are 1, 3, 0, 2, and they take the cells row by row in that order.
    CPageLayout::applyContainerLayout(&f.host, f.page, CEnums::LayoutSymmetric, true, 0);
    QCOMPARE(f.host.commands, 1);
    QCOMPARE(f.rect(1), QRectF(0, 0, 0.5, 0.5));
    QCOMPARE(f.rect(3), QRectF(0.5, 0, 0.5, 0.5));
    QCOMPARE(f.rect(0), QRectF(0, 0.5, 0.5, 0.5));
    QCOMPARE(f.rect(2), QRectF(0.5, 0.5, 0.5, 0.5));
    f.host.stack.undo();
    QCOMPARE(f.rect(2), QRectF(0.9, 0.1, 0.1, 0.1));
    CPageLayout::applyContainerLayout(&f.host, nullptr, CEnums::LayoutSymmetric, true, 0);
    // The host's count tells how many commands were handed over and does not fall with the undo,
    // so it still stands at 1 if the missing container adds none.
    QCOMPARE(f.host.commands, 1);
}

void TestGeometryTools::transposeBlocks()
{
    Fixture f({QRectF(0.1, 0.2, 0.3, 0.4), QRectF(0.5, 0, 0.25, 1)});
    CPageLayout::transposePageBlocks(f.page);
    QCOMPARE(f.rect(0), QRectF(0.2, 0.1, 0.4, 0.3));
    QCOMPARE(f.rect(1), QRectF(0, 0.5, 1, 0.25));
    // Transposing writes the geometry directly, so there is no undo entry for it; calling it again
    // is what turns the blocks back.
    QCOMPARE(f.host.commands, 0);
    // The whole magazine: the blocks of a second page turn too, those of the first back again.
    CPage *second = f.project.magazine()->createPage();
    auto *block = static_cast<CPageItem *>(second->createChild(CEnums::Block, QStringLiteral("Article")));
    block->setGeometry(QRectF(0, 0.1, 0.2, 0.3));
    CPageLayout::transposeMagazineBlocks(f.project.magazine());
    QCOMPARE(f.rect(0), QRectF(0.1, 0.2, 0.3, 0.4));
    QCOMPARE(block->geometry().rect(), QRectF(0.1, 0, 0.3, 0.2));
}

void TestGeometryTools::alignByAction_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("x1");
    // The blocks, 0.2 wide, start at 0.1 and 0.5. Aligned left both go to 0.1; aligned right, to
    // the edge at 0.7, both go to 0.5.
    QTest::newRow("by name") << "actionLeft" << 0 << true << 0.1 << 0.1;
    QTest::newRow("by key") << "" << int(Qt::Key_R) << true << 0.5 << 0.5;
    QTest::newRow("the name before the key") << "actionRight" << int(Qt::Key_L) << true << 0.5 << 0.5;
    QTest::newRow("a name of no action, a key of none")
        << "actionNone" << int(Qt::Key_Q) << false << 0.1 << 0.5;
    // Key 0 means no key given. It must not match an action that has no shortcut.
    QTest::newRow("a fit action has no key") << "" << 0 << false << 0.1 << 0.5;
}

// The form's alignment actions are found by name, else by their shortcut's key; none found changes nothing.
void TestGeometryTools::alignByAction()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(bool, found);
    Fixture f(row({0.1, 0.5}, 0.2, Qt::Horizontal));
    // The leading colons are needed: inside this class the plain name finds the test slot, which
    // takes no arguments.
    QCOMPARE(::alignByAction(&f.host, f.items, name, key, false), found);
    QCOMPARE(f.host.commands, found ? 1 : 0);
    QTEST(f.rect(0).x(), "x0");
    QTEST(f.rect(1).x(), "x1");
}

// Making one item the same size as itself means nothing: it is fitted to the page instead.
void TestGeometryTools::resizeOfOneItemFits()
{
    Fixture f(row({0.3}, 0.2, Qt::Horizontal));
    // Taken before the action runs, because the rectangles are computed from the items' present
    // geometry.
    const QVector<QRectF> fitted = CPageArrangement::fittedRects(f.items, Qt::Horizontal);
    QVERIFY(::alignByAction(&f.host, f.items, QStringLiteral("actionResize_to_width"), 0, false));
    QCOMPARE(f.host.commands, 1);
    QVERIFY(near(f.rect(0), fitted.first()));
    // Makes sure the item did change; the check above would also hold if fitting gave back the
    // rectangle it started with.
    QVERIFY(!near(f.rect(0), QRectF(0.3, 0.1, 0.2, 0.2)));
}

void TestGeometryTools::noItemsNoCommand()
{
    StubEditorHost host;
    CPageArrangement::align({}, Qt::AlignLeft, true, &host);
    CPageArrangement::distribute({}, Qt::Vertical, &host);
    CPageArrangement::makeSameSize({}, Qt::Horizontal, true, &host);
    CPageArrangement::fit({}, Qt::Horizontal, &host);
    // The result tells whether an action was found, not whether it did anything, so it is true
    // even with no items.
    QVERIFY(::alignByAction(&host, {}, QStringLiteral("actionTop"), 0, true));
    QCOMPARE(host.commands, 0);
}

// Any seed and count: exactly that many rectangles inside the area, tiling it without overlaps.
void TestGeometryTools::randomTiles()
{
    const QRectF area(0.1, 0.2, 0.8, 0.7);
    for (quint32 seed = 1; seed <= 200; ++seed) {
        for (int n = 2; n <= 40; ++n) {
            // A new generator for each count lets a failing pair of seed and count, which the
            // message names, be repeated by itself.
            SeededRandom random(seed);
            const QVector<QRectF> rects = CPageLayout::randomRects(n, area, QSizeF(1920, 1080), random);
            const QString where = QStringLiteral("seed %1, n %2").arg(seed).arg(n);
            QVERIFY2(rects.size() == n, qPrintable(where));
            // Tiling is shown in three parts: each rectangle lies inside the area, no two overlap,
            // and the areas add up to that of the whole, 0.8 * 0.7 = 0.56. Together they leave no
            // room for a gap.
            double sum = 0;
            for (int i = 0; i < n; ++i) {
                const QRectF &r = rects.at(i);
                QVERIFY2(r.left() >= area.left() - 1e-9 && r.right() <= area.right() + 1e-9
                             && r.top() >= area.top() - 1e-9 && r.bottom() <= area.bottom() + 1e-9,
                         qPrintable(where));
                sum += r.width() * r.height();
                for (int j = i + 1; j < n; ++j) {
                    const QRectF common = r.intersected(rects.at(j));
                    // Neighbours share an edge, and rounding may make them overlap by a sliver, so
                    // the common area is held against a tiny bound instead of 0.
                    QVERIFY2(common.width() * common.height() < 1e-12, qPrintable(where));
                }
            }
            QVERIFY2(qAbs(sum - area.width() * area.height()) < 1e-9, qPrintable(where));
        }
    }
}

void TestGeometryTools::randomSquareSplit_data()
{
    QTest::addColumn<quint32>("square");
    QTest::addColumn<QVector<QRectF>>("expected");
    QTest::newRow("odd: side by side") << 7u << grid(2, 1, "0 0, 1 0");
    QTest::newRow("even: one above the other") << 4u << grid(1, 2, "0 0, 0 1");
}

// A square cell is split along x on an odd square draw, along y on an even one.
void TestGeometryTools::randomSquareSplit()
{
    QFETCH(quint32, square);
    QFETCH(QVector<QRectF>, expected);
    ScriptedRandom random(square);
    // Two rectangles take one split, and the unit area on an 800 by 800 page is square in pixels,
    // so it is the square draw that picks the direction.
    const QVector<QRectF> rects = CPageLayout::randomRects(2, QRectF(0, 0, 1, 1), QSizeF(800, 800), random);
    QVERIFY2(near(rects, expected), qPrintable(text(rects)));
}

// Without the engine's project page, or for an area without width, the random layout gives nothing.
void TestGeometryTools::randomWithoutPage()
{
    // A precondition of the next check: the random layout is called there without a page size, so
    // an engine project left loaded could change the answer.
    QVERIFY(!CContentController::magazine());
    QVERIFY(CPageLayout::layoutRects(3, CEnums::LayoutRandom, QRectF(0, 0, 1, 1), 0).isEmpty());
    SeededRandom random(1);
    QVERIFY(CPageLayout::randomRects(3, QRectF(0, 0, 0, 1), QSizeF(800, 600), random).isEmpty());
    // A page size without height gives nothing either.
    QVERIFY(CPageLayout::randomRects(3, QRectF(0, 0, 1, 1), QSizeF(800, 0), random).isEmpty());
}

KESTROVA_TEST_MAIN(TestGeometryTools)
#include "tst_geometry_tools.moc"
