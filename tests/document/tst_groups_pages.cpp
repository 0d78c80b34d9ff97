// Block groups (layouts, resizing, selection, children model, property table) and pages (children,
// page-wide operations, turning maximised items).
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "adaptors/cpageitemscriptadaptor.h"
#include "tree/cpagemodelbatch.h"
#include "properties/cpropertyvalue.h"
#include "blockdata/cblockprocessor.h"
#include "csignalrecorder.h"
#include "ctestdelegate.h"
#include "testmain.h"

#include <QEasingCurve>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaProperty>
#include <QSignalSpy>

#include <memory>

using Rects = QList<QRectF>;
using Sizes = QList<QSizeF>;

class TestGroupsPages : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy keeps signal arguments as QVariant, so the enum must be registered before a spy
    // is attached to groupLayoutChanged; groupPropertyRows reads that argument back.
    void initTestCase() { qRegisterMetaType<CEnums::GroupLayout>(); }
    void cleanup();

    void layouts_data();
    void layouts();
    void layoutRunsOnTriggersOnly();
    void badLayoutValuesFromDocument_data();
    void badLayoutValuesFromDocument();
    void gridWithNaNSizeSettles();
    void widenGroupRescalesChildren();
    void setGeometrySignals();
    void clipRowsAreIndependent_data();
    void clipRowsAreIndependent();
    void groupPropertyRows();
    void metaObjectOrder_data();
    void metaObjectOrder();
    void selectionTracking_data();
    void selectionTracking();
    void childrenModels();
    void copyKeepsChildrenAsTheyAre();

    void pageChildren();
    void deletingPageSignals();
    void deletingPageRebuildsNoPageModel();
    void batchRebuildsModelsOnce();
    void batchOutlivesItsPages();
    void stackingOrderOneRule_data();
    void stackingOrderOneRule();
    void blocksCountAnnounced();
    void visibleBlocksCount();
    void webArchives();
    void rotateIncreasedBlock_data();
    void rotateIncreasedBlock();
    void rotateIncreasedGroup_data();
    void rotateIncreasedGroup();
    void rotateChoosesGroupFirst();
};

namespace {
// The size is set before the insertion, because inserting into a group with a layout places the
// children at once and works from their sizes. Row -1 appends.
CBlock *addBlock(CBase *parent, const QSizeF &size = QSizeF(0.5, 0.5), CBlock::DelegateEnum kind = CBlock::Article)
{
    auto *block = new CBlock(kind, nullptr);
    block->resize(size.width(), size.height());
    parent->insertChild(block, -1);
    return block;
}

// The group keeps its default rectangle (0.25, 0.25, 0.5, 0.5). Tests that widen it to 1 count on
// the old width being 0.5, which gives a scale of one half.
CBlockGroup *addGroup(CBase *parent)
{
    auto *group = new CBlockGroup(nullptr);
    parent->insertChild(group, -1);
    return group;
}

QRectF rectOf(const CPageItem *item)
{
    return QRectF(item->x(), item->y(), item->width(), item->height());
}

bool fuzzyEqual(double a, double b)
{
    return qAbs(a - b) < 1e-9;
}

bool fuzzyEqual(const QRectF &a, const QRectF &b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y()) && fuzzyEqual(a.width(), b.width())
           && fuzzyEqual(a.height(), b.height());
}

// The first two arguments of every recorded emission, as doubles.
QList<QPointF> pairs(const QSignalSpy &spy)
{
    QList<QPointF> result;
    for (const QList<QVariant> &args : spy)
        result.append(QPointF(args.at(0).toDouble(), args.at(1).toDouble()));
    return result;
}

bool fuzzyEqual(const QList<QPointF> &a, const QList<QPointF> &b)
{
    // Comparing the lengths first makes a missing or extra emission a failure and keeps the index
    // below inside both lists.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!fuzzyEqual(a[i].x(), b[i].x()) || !fuzzyEqual(a[i].y(), b[i].y()))
            return false;
    }
    return true;
}

// A project of the given page size with one page, registered as the open project.
struct Project
{
    explicit Project(int width = 1920, int height = 1080)
    {
        root.setWidth(width);
        root.setHeight(height);
        page = root.createPage();
        CContentController::setMagazine(&root);
    }
    // A destructor's body runs before the members are destroyed, so the controller lets go of the
    // project while root still exists.
    ~Project() { CContentController::setMagazine(nullptr); }
    CMagazine root;
    CPage *page = nullptr;
};
}

// QtTest calls this after every test function and every data row, also after a failed one. The
// value selector and the application mode are shared by the whole process, so without the reset a
// test that ends on script values or in editor mode would change what the next one sees.
void TestGroupsPages::cleanup()
{
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    CContentController::setAppMode(CContentController::Viewer);
}

void TestGroupsPages::layouts_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<bool>("onlyVisible");
    QTest::addColumn<int>("hidden"); // index of a hidden child, -1 for none
    QTest::addColumn<Sizes>("sizes");
    QTest::addColumn<Rects>("expected");

    // Every child starts at (0.7, 0.7); what a layout leaves alone keeps that.
    const Sizes column{{0.4, 0.2}, {0.4, 0.3}, {0.4, 0.1}};
    // Each child starts where the previous one ends plus the spacing: 0.2 + 0.01 = 0.21, then 0.21
    // + 0.3 + 0.01 = 0.52. The list sets y alone; x stays 0.7.
    QTest::newRow("vertical list") << int(CEnums::LayoutList) << int(Qt::Vertical) << 0.01 << false << false << -1
                                   << column
                                   << Rects{{0.7, 0, 0.4, 0.2}, {0.7, 0.21, 0.4, 0.3}, {0.7, 0.52, 0.4, 0.1}};
    // Fitting replaces the given spacing by the free room shared between the gaps. The heights add
    // up to 0.6, so 0.4 is left for two gaps of 0.2: the second child starts at 0.2 + 0.2 = 0.4
    // and the third at 0.4 + 0.3 + 0.2 = 0.9, ending exactly at 1.
    QTest::newRow("vertical list fitted") << int(CEnums::LayoutList) << int(Qt::Vertical) << 0.01 << true << false
                                          << -1 << column
                                          << Rects{{0.7, 0, 0.4, 0.2}, {0.7, 0.4, 0.4, 0.3}, {0.7, 0.9, 0.4, 0.1}};
    QTest::newRow("hidden child keeps its place") << int(CEnums::LayoutList) << int(Qt::Vertical) << 0.01 << false
                                                  << false << 1 << column
                                                  << Rects{{0.7, 0, 0.4, 0.2}, {0.7, 0.21, 0.4, 0.3},
                                                           {0.7, 0.52, 0.4, 0.1}};
    // With the hidden child skipped, the third follows the first directly at 0.2 + 0.01 = 0.21,
    // while the hidden one is not moved from 0.7.
    QTest::newRow("hidden child left out") << int(CEnums::LayoutList) << int(Qt::Vertical) << 0.01 << false << true
                                           << 1 << column
                                           << Rects{{0.7, 0, 0.4, 0.2}, {0.7, 0.7, 0.4, 0.3},
                                                    {0.7, 0.21, 0.4, 0.1}};
    QTest::newRow("horizontal list") << int(CEnums::LayoutList) << int(Qt::Horizontal) << 0.01 << false << false
                                     << -1 << Sizes{{0.2, 0.4}, {0.3, 0.4}, {0.1, 0.4}}
                                     << Rects{{0, 0.7, 0.2, 0.4}, {0.21, 0.7, 0.3, 0.4}, {0.52, 0.7, 0.1, 0.4}};
    // A vertical grid fills row by row with two cells across, so the third child opens the second
    // row at y 0.25.
    QTest::newRow("vertical grid of 2") << int(CEnums::LayoutGrid) << int(Qt::Vertical) << 0.0 << false << false
                                        << -1 << Sizes{{0.5, 0.25}, {0.5, 0.25}, {0.5, 0.25}, {0.5, 0.25}}
                                        << Rects{{0, 0, 0.5, 0.25}, {0.5, 0, 0.5, 0.25}, {0, 0.25, 0.5, 0.25},
                                                 {0.5, 0.25, 0.5, 0.25}};
    // Cells take the first child's height and the width of their column's first cell.
    QTest::newRow("vertical grid of unequal cells")
        << int(CEnums::LayoutGrid) << int(Qt::Vertical) << 0.1 << false << false << -1
        << Sizes{{0.3, 0.2}, {0.4, 0.5}, {0.9, 0.9}}
        << Rects{{0, 0, 0.3, 0.2}, {0.4, 0, 0.4, 0.2}, {0, 0.3, 0.3, 0.2}};
    // A horizontal grid fills column by column: the second child goes below the first, and the
    // third opens a new column at x 0.25.
    QTest::newRow("horizontal grid of 2") << int(CEnums::LayoutGrid) << int(Qt::Horizontal) << 0.0 << false << false
                                          << -1 << Sizes{{0.25, 0.5}, {0.25, 0.5}, {0.25, 0.5}}
                                          << Rects{{0, 0, 0.25, 0.5}, {0, 0.5, 0.25, 0.5}, {0.25, 0, 0.25, 0.5}};
    // Cards override position and size, so every child fills the group whatever size it came with.
    QTest::newRow("cards, hidden one too") << int(CEnums::LayoutCard) << int(Qt::Vertical) << 0.01 << false << false
                                           << 1 << column << Rects{{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
    QTest::newRow("absolute") << int(CEnums::LayoutAbsolute) << int(Qt::Vertical) << 0.01 << false << false << -1
                              << column
                              << Rects{{0.7, 0.7, 0.4, 0.2}, {0.7, 0.7, 0.4, 0.3}, {0.7, 0.7, 0.4, 0.1}};
}

void TestGroupsPages::layouts()
{
    QFETCH(int, layout);
    QFETCH(int, orientation);
    QFETCH(double, spacing);
    QFETCH(bool, fit);
    QFETCH(bool, onlyVisible);
    QFETCH(int, hidden);
    QFETCH(Sizes, sizes);
    QFETCH(Rects, expected);

    // The settings come before the children because changing one does not lay anything out; each
    // insertion then runs a pass with the final settings.
    CBlockGroup group(nullptr);
    group.setGroupLayout(CEnums::GroupLayout(layout));
    group.setLayoutOrientation(Qt::Orientation(orientation));
    group.setLayoutSpacing(spacing);
    group.setFitContainer(fit);
    group.setLayoutOnlyVisible(onlyVisible);
    // Two cells per line apply to the grid rows only. In the unequal grid with spacing 0.1 the
    // second cell starts at 0.3 + 0.1 = 0.4 and keeps its width of 0.4, but its height of 0.5
    // becomes 0.2. The third starts a row at 0.2 + 0.1 = 0.3 and takes 0.3 x 0.2 instead of its
    // own 0.9 x 0.9.
    group.setLayoutGrid(2);
    for (int i = 0; i < sizes.size(); ++i) {
        auto *block = new CBlock(CBlock::Article, nullptr);
        block->move(0.7, 0.7);
        block->resize(sizes[i].width(), sizes[i].height());
        // Visibility is set before the insertion, so no pass sees the hidden child as visible and
        // moves it from its starting place.
        block->setVisible(i != hidden);
        group.insertChild(block, -1);
    }
    for (int i = 0; i < expected.size(); ++i) {
        const QRectF actual = rectOf(group.itemAt(i));
        QVERIFY2(fuzzyEqual(actual, expected[i]),
                 qPrintable(QStringLiteral("child %1: %2 %3 %4 %5").arg(i).arg(actual.x()).arg(actual.y())
                                .arg(actual.width()).arg(actual.height())));
    }
}

void TestGroupsPages::layoutRunsOnTriggersOnly()
{
    CBlockGroup group(nullptr);
    group.setGroupLayout(CEnums::LayoutList);
    CBlock *first = addBlock(&group, {0.5, 0.2});
    CBlock *second = addBlock(&group, {0.5, 0.2});
    QVERIFY(fuzzyEqual(second->y(), 0.21)); // inserting lays out at once

    group.setLayoutSpacing(0.1);
    QVERIFY(fuzzyEqual(second->y(), 0.21)); // a setting alone moves nothing
    first->setX(0.3);
    QVERIFY(fuzzyEqual(second->y(), 0.21)); // neither does a child's move
    // The pass set off here also picks up the spacing changed earlier: 0.3 + 0.1 = 0.4. With the
    // old spacing the second child would be at 0.31.
    first->setHeight(0.3);
    QVERIFY(fuzzyEqual(second->y(), 0.4)); // a child's size does

    // Taking a child out closes the gap it leaves.
    delete group.takeChildAt(0);
    QCOMPARE(second->y(), 0.0);
    // A row outside the list gives null and takes nothing; one child is left at this point.
    QCOMPARE(group.takeChildAt(5), nullptr);
}

// The indexes are rows of the group's property table: 5 and 6 are its width and height, 55 the
// layout spacing and 56 the grid count. The values are text, as a document holds them.
void TestGroupsPages::badLayoutValuesFromDocument_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QTest::newRow("grid 0") << 56 << "0";
    QTest::newRow("grid -2") << 56 << "-2";
    QTest::newRow("width 0") << 5 << "0";
    QTest::newRow("height 0") << 6 << "0";
    QTest::newRow("spacing inf") << 55 << "inf";
}

void TestGroupsPages::badLayoutValuesFromDocument()
{
    QFETCH(int, index);
    QFETCH(QString, value);

    Project project;
    CBlockGroup *group = addGroup(project.page);
    group->setProperty(53, QStringLiteral("2")); // grid
    // Anchored margins and fixed sizes are rescaled by old group size over new group size, so a
    // size of 0 threatens them with a division by zero, and the infinity or NaN would then survive
    // every later rescale. The anchored child covers the margins, the fixed one the sizes.
    CBlock *anchored = addBlock(group, {0.4, 0.3});
    anchored->setAnchorLeft(true);
    anchored->setAnchorTop(true);
    anchored->setMarginLeft(0.2);
    anchored->setMarginTop(0.2);
    CBlock *fixed = addBlock(group, {0.4, 0.3});
    fixed->setFixedWidth(true);
    fixed->setFixedHeight(true);
    addBlock(group, {0.4, 0.3});

    // Even an unusable value is reported as accepted. What counts is that the layout passes and
    // the resize back to 1 x 1 that follow leave usable numbers in the children.
    QVERIFY(group->setProperty(index, value));
    group->childrenGeometryChanged();
    group->resize(1, 1);
    group->childrenGeometryChanged();

    for (int i = 0; i < group->itemsCount(); ++i) {
        const CPageItem *child = group->itemAt(i);
        const double values[] = {child->x(), child->y(), child->width(), child->height(),
                                 child->marginLeft(), child->marginTop()};
        for (double v : values)
            QVERIFY2(qIsFinite(v), qPrintable(QStringLiteral("child %1 holds %2").arg(i).arg(v)));
        // Zero would be finite yet just as harmful as infinity: no later scaling can bring a size
        // or margin back from 0.
        QVERIFY(child->width() > 0 && child->height() > 0);
        QVERIFY(child->marginLeft() > 0 && child->marginTop() > 0);
    }
}

void TestGroupsPages::gridWithNaNSizeSettles()
{
    CBlockGroup group(nullptr);
    group.setGroupLayout(CEnums::LayoutGrid);
    addBlock(&group, {0.5, 0.5});
    CBlock *second = addBlock(&group, {0.5, 0.5});
    // A size that never equals itself would re-trigger the pass for ever; the pass gives up instead.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not settle"));
    // Row 6 is the height. In a grid the other cells take the first child's height, so the NaN
    // spreads to the second child, and that shows the pass did run. The expected warning is a
    // check as well: QtTest fails a test whose ignored message does not arrive.
    group.itemAt(0)->setProperty(6, QStringLiteral("nan"));
    QVERIFY(qIsNaN(second->height()));
}

// Margins and sizes are fractions of the group, so keeping an anchored margin or a fixed size
// equally large on the page means multiplying it by old width over new width, here 0.5 / 1. What
// is neither anchored nor fixed keeps its fraction and grows with the group.
void TestGroupsPages::widenGroupRescalesChildren()
{
    Project project;
    CBlockGroup *group = addGroup(project.page);
    CBlock *anchored = addBlock(group);
    anchored->setAnchorLeft(true);
    anchored->setMarginLeft(0.2);
    anchored->setAnchorRight(true);
    anchored->setMarginRight(0.1);
    CBlock *fixed = addBlock(group, {0.4, 0.4});
    fixed->setFixedWidth(true);
    CBlock *loose = addBlock(group, {0.4, 0.4});
    // The margin is set without an anchor, so it must stay at 0.2 when the group is widened.
    loose->setMarginLeft(0.2);
    CBlockGroup *inner = addGroup(group);
    CBlock *nested = addBlock(inner, {0.4, 0.4});
    nested->setAnchorLeft(true);
    nested->setMarginLeft(0.3);
    nested->setFixedWidth(true);

    group->setWidth(1);
    // Halving gives 0.2 to 0.1 for the left margin, 0.1 to 0.05 for the right one, and 0.4 to 0.2
    // for the fixed width.
    QVERIFY(fuzzyEqual(anchored->marginLeft(), 0.1));
    QVERIFY(fuzzyEqual(anchored->marginRight(), 0.05));
    QVERIFY(fuzzyEqual(fixed->width(), 0.2));
    QCOMPARE(loose->marginLeft(), 0.2);
    QCOMPARE(loose->width(), 0.4);
    // Anchored margins are rescaled down through nested groups, 0.3 to 0.15, but a fixed width
    // follows only the group that holds the child directly.
    QVERIFY(fuzzyEqual(nested->marginLeft(), 0.15));
    QCOMPARE(nested->width(), 0.4); // its own group kept its width

    // Going from 0.5 to 0.25 would double a vertically anchored margin; this child is anchored
    // left and right only, so its top margin does not change.
    group->setHeight(0.25); // heights: nothing anchored or fixed vertically
    QCOMPARE(anchored->marginTop(), 0.25);

    // Outside a project only fixed sizes follow.
    CBlockGroup detached(nullptr);
    CBlock *detachedAnchored = addBlock(&detached);
    detachedAnchored->setAnchorLeft(true);
    detachedAnchored->setMarginLeft(0.2);
    detached.setWidth(1);
    // The same widening inside a project would have made this margin 0.1.
    QCOMPARE(detachedAnchored->marginLeft(), 0.2);
}

void TestGroupsPages::setGeometrySignals()
{
    CBlockGroup group(nullptr);
    CSignalRecorder rec;
    rec.watch(&group, {"xChanged", "yChanged", "widthChanged", "heightChanged"});
    group.setGeometry(0.25, 0.5, 0.5, 0.5);
    // The order and the repeated y are both pinned. A new group already has x 0.25 and size 0.5 x
    // 0.5, so setGeometry announces these values even though they do not change.
    QCOMPARE(rec.takeRecords(), QStringList({"yChanged(0.5)", "xChanged(0.25)", "yChanged(0.5)",
                                             "widthChanged(0.5)", "heightChanged(0.5)"}));
    QSignalSpy events(group.scriptAdaptor(), &CScriptAdaptor::eventChanged);
    group.setX(0.1);
    QCOMPARE(events.count(), 0); // moving and resizing a group raises no script event
}

// A group has two properties called "clip": row 41 comes from the page item and row 65 from the
// group itself. Each must hold its own value, signal its own change and survive a write and read
// in which the names alone cannot tell them apart.
void TestGroupsPages::clipRowsAreIndependent_data()
{
    QTest::addColumn<bool>("itemClip");
    QTest::addColumn<bool>("groupClip");
    QTest::newRow("item off") << false << true;
    QTest::newRow("group off") << true << false;
    QTest::newRow("both off") << false << false;
}

void TestGroupsPages::clipRowsAreIndependent()
{
    QFETCH(bool, itemClip);
    QFETCH(bool, groupClip);

    CBlockGroup group(nullptr);
    QCOMPARE(group.propertyName(41), QStringLiteral("clip"));
    QCOMPARE(group.propertyName(65), QStringLiteral("clip"));
    // Both classes declare clipChanged, so the class named in the pointer decides which of the two
    // signals is watched.
    QSignalSpy itemSpy(&group, &CPageItem::clipChanged);
    QSignalSpy groupSpy(&group, &CBlockGroup::clipChanged);
    group.setProperty(41, CPropertyValue::toText(itemClip));
    group.setProperty(65, CPropertyValue::toText(groupClip));
    // The group's isClip hides the inherited one; only the qualified call reaches the value of row
    // 41.
    QCOMPARE(group.CPageItem::isClip(), itemClip);
    QCOMPARE(group.isClip(), groupClip);
    // Both values start as true, and a write that changes nothing emits nothing. Writing true
    // therefore gives no signal and writing false gives one.
    QCOMPARE(itemSpy.count(), itemClip ? 0 : 1);
    QCOMPARE(groupSpy.count(), groupClip ? 0 : 1);

    // Written as name/value pairs and read back by taking the n-th element of a repeated name for the
    // n-th index of that name, as the document reader does.
    QList<QPair<QString, QString>> written;
    for (int i = 0; i < group.propertiesCount(); ++i) {
        if (!group.xmlFilterProperty(i))
            written.append({group.propertyName(i), group.getProperty(i)});
    }
    CBlockGroup read(nullptr);
    QHash<QString, int> seen;
    for (int i = 0; i < read.propertiesCount(); ++i) {
        const QString name = read.propertyName(i);
        // n is how many earlier rows had this name. For row 65 it is 1: the first "clip" element
        // fails the test and lowers n to 0, the second one matches. The name is compared first, so
        // elements with other names leave n alone.
        int n = seen[name]++;
        for (const auto &element : written) {
            if (element.first == name && n-- == 0) {
                read.setProperty(i, element.second);
                break;
            }
        }
    }
    QCOMPARE(read.getProperty(41), CPropertyValue::toText(itemClip));
    QCOMPARE(read.getProperty(65), CPropertyValue::toText(groupClip));
}

void TestGroupsPages::groupPropertyRows()
{
    CBlockGroup group(nullptr);
    // Rows run from 0 to 71. Tests here address them by number, so a row added in the middle would
    // shift what those numbers mean; row 72 is the first invalid one and has type -1.
    QCOMPARE(group.propertiesCount(), 72);
    QCOMPARE(group.getProperty(55), QStringLiteral("0.01"));
    // An enum row is read as its number in text form, and propertyEnumKey gives the name for the
    // same value: "2" is Qt::Vertical.
    QCOMPARE(group.getProperty(54), QStringLiteral("2"));
    QCOMPARE(group.getProperty(59), QStringLiteral("true"));
    QCOMPARE(group.propertyEnumType(53), CAbstractGeneratedClass::EnumType);
    QCOMPARE(group.propertyEnumKey(54, true), QStringLiteral("Qt::Vertical"));
    QCOMPARE(group.propertyEnumType(55), CAbstractGeneratedClass::NoEnumType);
    QCOMPARE(group.propertyType(72), -1);
    QVERIFY(!group.xmlFilterProperty(51) && !group.xmlFilterProperty(70));
    QCOMPARE(group.title(), QStringLiteral("BlocksGroup"));
    QCOMPARE(rectOf(&group), QRectF(0.25, 0.25, 0.5, 0.5));

    // Non-finite scroll positions are ignored.
    QSignalSpy contentX(&group, &CBlockGroup::contentXChanged);
    // The write still returns true for text that is turned down, so the result does not tell
    // whether the value was taken; the unchanged position and the silent signal do.
    QVERIFY(group.setProperty(69, QStringLiteral("inf")));
    QVERIFY(group.setProperty(69, QStringLiteral("nan")));
    QCOMPARE(group.contentX(), 0.0);
    QCOMPARE(contentX.count(), 0);

    // Script values return to design values.
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    group.setProperty(53, QStringLiteral("2"));
    QCOMPARE(group.groupLayout(), CEnums::LayoutGrid);
    // Attached after the script write, the spy counts only the switch back. That switch must
    // announce the design value, LayoutAbsolute, because the visible layout changes although
    // nobody called the setter.
    QSignalSpy layout(&group, &CBlockGroup::groupLayoutChanged);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(layout.count(), 1);
    QCOMPARE(layout.at(0).at(0).value<CEnums::GroupLayout>(), CEnums::LayoutAbsolute);

    // The current child's title follows the current index.
    addBlock(&group)->setTitle(QStringLiteral("first"));
    addBlock(&group)->setTitle(QStringLiteral("second"));
    group.setProperty(62, QStringLiteral("1"));
    QCOMPARE(group.currentWidgetTitle(), QStringLiteral("second"));
    // Index 7 has no child among the two, so the title stays on the last child that was found
    // instead of becoming empty.
    group.setProperty(62, QStringLiteral("7"));
    QCOMPARE(group.currentWidgetTitle(), QStringLiteral("second"));
}

// Meta-object indexes follow the declaration order in the class, so moving a declaration changes
// them. Signals are listed first, then slots, then invokable methods.
void TestGroupsPages::metaObjectOrder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("properties");
    QTest::addColumn<QStringList>("methods");

    QStringList rows, changed, setters;
    // The group's own rows 51 to 71 yield three names each by rule: "clip" gives the property
    // clip, the signal clipChanged and the setter setClip. The order of the property table and of
    // the class declarations is thereby checked together.
    for (int i = 51; i < 72; ++i) {
        const QString name = CBlockGroup::staticPropertyName(i);
        rows << name;
        changed << name + "Changed";
        setters << "set" + name.left(1).toUpper() + name.mid(1);
    }
    QTest::newRow("group") << "group" << QStringList{"scriptAdaptor", "script", "childrenModel"} + rows
                           << changed + QStringList{"childrenModelChanged"} + setters.mid(0, 2)
                                  + QStringList{"setX", "setY", "setWidth", "setHeight"} + setters.mid(2)
                                  + QStringList{"childrenGeometryChanged", "getChildOfPageItemPathsRecursive"};
    QTest::newRow("page") << "page"
                          << QStringList{"blocksCount", "scriptAdaptor", "script", "loaded", "isStatic",
                                         "haveExpandedItem", "icon", "pageItemModel"}
                          << QStringList{"loadedChanged", "isStaticChanged", "haveExpandedItemChanged",
                                         "iconChanged", "pageDestroyed", "moved", "blocksCountChanged",
                                         "blocksPathChanged", "aggregatedScriptContentChanged",
                                         "pageItemModelChanged", "pageItemInserted", "pageItemRemoved",
                                         "setLoaded", "setIsStatic", "setHaveExpandedItem", "setIcon",
                                         "updatePageItemModel", "updateEventLoaded", "connectUpdateModels",
                                         "parentPage", "indexAbs", "parent", "index", "visibleBlocksCount",
                                         "releaseMouseAllBlocks"};
}

void TestGroupsPages::metaObjectOrder()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, properties);
    QFETCH(QStringList, methods);

    const QMetaObject *mo = kind == "group" ? &CBlockGroup::staticMetaObject : &CPage::staticMetaObject;
    QStringList ownProperties, ownMethods;
    // Counting starts at the offset, which leaves out everything inherited; only the class's own
    // declarations are compared.
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        ownProperties << QString::fromLatin1(mo->property(i).name());
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i)
        ownMethods << QString::fromLatin1(mo->method(i).name());
    QCOMPARE(ownProperties, properties);
    QCOMPARE(ownMethods, methods);
}

void TestGroupsPages::selectionTracking_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("tracked");
    QTest::newRow("viewer") << int(CContentController::Viewer) << false;
    QTest::newRow("editor") << int(CContentController::Editor) << true;
    QTest::newRow("editor preview") << int(CContentController::EditorPreview) << false;
}

void TestGroupsPages::selectionTracking()
{
    QFETCH(int, mode);
    QFETCH(bool, tracked);
    // The mode is set before the tree is built, so it holds for every insertion as well as for the
    // selections; cleanup sets it back to Viewer.
    CContentController::setAppMode(CContentController::AppMode(mode));

    Project project;
    // outer: [first, block, inner: [block, deep]]
    CBlockGroup *outer = addGroup(project.page);
    CBlock *first = addBlock(outer);
    addBlock(outer);
    CBlockGroup *inner = addGroup(outer);
    addBlock(inner);
    CBlock *deep = addBlock(inner);

    // Selecting a block marks all groups above it. Each group stores the row of its own direct
    // child on the way down: inner gets 1 for the block, outer gets 2 for inner.
    deep->setIsSelected(true);
    QCOMPARE(inner->isChildIsSelected(), tracked);
    QCOMPARE(inner->childIndex(), tracked ? 1 : 0);
    QCOMPARE(outer->isChildIsSelected(), tracked);
    QCOMPARE(outer->childIndex(), tracked ? 2 : 0); // the nested group's index

    first->setIsSelected(true);
    QCOMPARE(outer->childIndex(), 0);
    first->setIsSelected(false); // the selection still below keeps the mark, with its own index
    QCOMPARE(outer->isChildIsSelected(), tracked);
    // After the fallback outer holds 1, the row of the deep block within inner, and no longer 2,
    // the row of inner within outer. Code that reads childIndex cannot assume that it names a
    // direct child.
    QCOMPARE(outer->childIndex(), tracked ? 1 : 0);

    // This was the last selected block, so the mark has to disappear from both levels.
    deep->setIsSelected(false);
    QCOMPARE(inner->isChildIsSelected(), false);
    QCOMPARE(outer->isChildIsSelected(), false);
}

void TestGroupsPages::childrenModels()
{
    Project project;
    // Every test here that reads pageItemModel marks the project as loaded before it adds items.
    project.root.setMagazineLoaded(true);
    CBlockGroup *outer = addGroup(project.page);
    CBlockGroup *inner = addGroup(outer);
    QCOMPARE(project.page->pageItemModel().size(), 1);
    QCOMPARE(outer->childrenModel().size(), 1);

    QSignalSpy pageModel(project.page, &CPage::pageItemModelChanged);
    QSignalSpy innerModel(inner, &CBlockGroup::childrenModelChanged);
    CBlock *block = addBlock(inner);
    // A page's model lists its direct items only, so a block added to a nested group changes that
    // group's model and leaves the page's alone.
    QCOMPARE(pageModel.count(), 0);
    QCOMPARE(inner->childrenModel().size(), 1);
    QCOMPARE(inner->childrenModel().at(0).toObject().value("path").toString(), block->path());

    delete block;
    QCOMPARE(inner->childrenModel(), QJsonArray());
    // One change for the insertion and one for the deletion; a deleted block takes itself out of
    // its parent's model.
    QCOMPARE(innerModel.count(), 2);

    // A nested group that leaves is no longer listed by the group that held it.
    delete outer->takeChildAt(0);
    QCOMPARE(outer->childrenModel(), QJsonArray());
}

// A copy must take over the children's numbers unchanged. If the copied width were applied with
// the usual rescaling, going from the default 0.5 to 1 would turn the child's 0.2 into 0.1 and its
// margin of 0.3 into 0.15.
void TestGroupsPages::copyKeepsChildrenAsTheyAre()
{
    Project project;
    CBlockGroup *group = addGroup(project.page);
    // Widening comes first, while the group is empty, so the rescaling has no child to alter.
    group->setWidth(1);
    CBlock *fixed = addBlock(group, {0.2, 0.2});
    fixed->setFixedWidth(true);
    fixed->setAnchorLeft(true);
    fixed->setMarginLeft(0.3);
    group->setScrollCacheSize(5);
    group->setClip(false);
    group->setContentX(0.5);
    // Set last, the layout moves nothing in the original. If the copy took it over, inserting the
    // child there would stretch it to fill the group.
    group->setGroupLayout(CEnums::LayoutCard);

    QScopedPointer<CBase> copyBase(group->clone());
    auto *copy = qobject_cast<CBlockGroup *>(copyBase.data());
    QVERIFY(copy);
    QCOMPARE(copy->id(), group->id());
    QCOMPARE(copy->width(), 1.0);
    auto *copiedChild = static_cast<CPageItem *>(copy->childAt(0));
    QCOMPARE(copiedChild->width(), 0.2);
    QCOMPARE(copiedChild->marginLeft(), 0.3);
    QCOMPARE(copy->scrollCacheSize(), 5);
    QCOMPARE(copy->isClip(), false);
    QCOMPARE(copy->contentX(), 0.5);
    QCOMPARE(copy->groupLayout(), CEnums::LayoutAbsolute); // not copied
}

// Sub-pages and blocks share one list of rows, with the sub-pages in front: two sub-pages put the
// first block at row 2, and its path is "0 2", the page's row followed by its own. The models and
// the block count leave the sub-pages out.
void TestGroupsPages::pageChildren()
{
    Project project;
    project.root.setMagazineLoaded(true);
    CPage *page = project.page;
    page->createPage();
    page->createPage();
    CBlock *first = addBlock(page);
    addBlock(page);
    addBlock(page);

    QCOMPARE(page->childCount(), 5);
    QCOMPARE(page->childAt(2), first);
    QCOMPARE(first->indexInParent(), 2);
    QCOMPARE(first->path(), QStringLiteral("0 2"));
    QCOMPARE(page->getChilds().size(), 3);
    QCOMPARE(page->pageItemModel().size(), 3);
    QCOMPARE(page->blocksCount(), 3);
    QCOMPARE(page->takeChildAt(-1), nullptr);
}

void TestGroupsPages::deletingPageSignals()
{
    Project project;
    project.root.setMagazineLoaded(true);
    project.root.createPage();
    project.root.createPage();
    CSignalRecorder rec;
    rec.watch(&project.root, {"pageCountChanged", "pageDeleted", "pageRemoved"});
    delete project.root.pageAt(1);
    // The count is announced first and is already reduced from 3 to 2. The row comes last and is
    // the one the page had before it left.
    QCOMPARE(rec.records(), QStringList({"pageCountChanged(2)", "pageDeleted(CPage*)", "pageRemoved(1)"}));
}

// Items leaving their page one by one rebuild the page's model; when the page itself goes, they
// leave without rebuilding it, and everything else its deletion announces stays.
void TestGroupsPages::deletingPageRebuildsNoPageModel()
{
    Project project;
    project.root.setMagazineLoaded(true);
    CPage *page = project.root.createPage();
    addBlock(page);
    CBlock *leaving = addBlock(page);
    CBlockGroup *group = addGroup(page);
    addBlock(group);
    addBlock(page);
    QCOMPARE(page->pageItemModel().size(), 4);

    // Both spies watch a page that is deleted further down. Qt drops the connections with the
    // sender, while the spies live on and keep their counts.
    QSignalSpy pageModel(page, &CPage::pageItemModelChanged);
    QSignalSpy paths(page, &CPage::blocksPathChanged);
    delete leaving;
    // Taking one item out of a page that stays costs one rebuild and one path announcement, which
    // is the baseline for the deletion of the whole page below.
    QCOMPARE(pageModel.count(), 1);
    QCOMPARE(page->pageItemModel().size(), 3);
    QCOMPARE(paths.count(), 1);

    pageModel.clear();
    paths.clear();
    CSignalRecorder rec;
    rec.watch(&project.root, {"pageCountChanged", "pageDeleted", "pageRemoved"});
    delete page;
    QCOMPARE(pageModel.count(), 0);
    // The four are the first block, the group, the block in the group and the last block.
    QCOMPARE(paths.count(), 4); // each item that left, the group's block included
    QCOMPARE(rec.records(), QStringList({"pageCountChanged(1)", "pageDeleted(CPage*)", "pageRemoved(1)"}));
    QCOMPARE(project.page->pageItemModel(), QJsonArray());
}

// Items leaving inside a batch rebuild the page's models once, when the outermost batch closes; a model
// read before that (the page's or a group's) is rebuilt first, and the result is what a rebuild gives.
void TestGroupsPages::batchRebuildsModelsOnce()
{
    Project project;
    project.root.setMagazineLoaded(true);
    CPage *page = project.page;
    QList<CBlock *> blocks;
    for (int i = 0; i < 4; ++i)
        blocks.append(addBlock(page));
    CBlockGroup *group = addGroup(page);
    addBlock(group);
    QSignalSpy pageModel(page, &CPage::pageItemModelChanged);
    // The group stands at row 4 behind four blocks. Removing blocks in front of it changes its
    // path and those of its children, so its model goes stale although its own children stay the
    // same.
    QSignalSpy groupModel(group, &CBlockGroup::childrenModelChanged);
    {
        const CPageModelBatch outer;
        {
            const CPageModelBatch inner;
            delete blocks.at(0);
            delete blocks.at(1);
        }
        // Closing the inner batch rebuilds nothing because the outer one is still open.
        QCOMPARE(pageModel.count(), 0);
        QCOMPARE(groupModel.count(), 0);
        // Read inside the batch: the group's paths follow its new row.
        const QJsonArray children = group->childrenModel();
        QCOMPARE(children.size(), 1);
        QCOMPARE(children.at(0).toObject().value("path").toString(), QStringLiteral("0 2 0"));
        // Reading the group's model brought the page up to date too, with a single signal. The
        // page's model can then be read without another rebuild.
        QCOMPARE(pageModel.count(), 1);
        QCOMPARE(page->pageItemModel().size(), 3);
        delete blocks.at(2);
        QCOMPARE(pageModel.count(), 1);
    }
    // One rebuild came from the read inside the batch and one from closing it, which covers the
    // third deleted block.
    QCOMPARE(pageModel.count(), 2);
    QCOMPARE(groupModel.count(), 2);
    QCOMPARE(page->pageItemModel(), page->getChilds());
    QList<int> zOrders;
    // The numbers are kept before an explicit rebuild, which must find nothing left to change: no
    // further signal and the same stacking order.
    for (CBase *object : page->allItemsVar(CBase::WithPages))
        zOrders.append(static_cast<CPageItem *>(object)->zOrder());
    page->updatePageItemModel();
    QCOMPARE(pageModel.count(), 2);
    for (CBase *object : page->allItemsVar(CBase::WithPages))
        QCOMPARE(static_cast<CPageItem *>(object)->zOrder(), zOrders.takeFirst());
}

void TestGroupsPages::stackingOrderOneRule_data()
{
    QTest::addColumn<QString>("container"); // where a block is added and taken away again
    QTest::addColumn<int>("row"); // among the container's child rows (a page's sub-pages first); -1: last
    QTest::addColumn<bool>("deleted"); // the block leaves by deletion rather than being taken
    QTest::addColumn<bool>("batched");
    // Row 1 is the first place for a block on this page, since row 0 belongs to the sub-page.
    QTest::newRow("first on the page, taken") << "page" << 1 << false << false;
    QTest::newRow("last on the page, deleted") << "page" << -1 << true << false;
    QTest::newRow("first in a group, taken") << "group" << 0 << false << false;
    QTest::newRow("in a nested group, deleted") << "inner" << 1 << true << false;
    QTest::newRow("on the sub-page, deleted in a batch") << "sub" << 0 << true << true;
}

// One rule gives the stacking order of a page's objects, whether they were built, inserted or read (a
// load ends with updatePageItemModel): the objects in walking order get n, n - 1, ..., the first on top.
// An insertion and the removal of what it added give back every number.
void TestGroupsPages::stackingOrderOneRule()
{
    QFETCH(QString, container);
    QFETCH(int, row);
    QFETCH(bool, deleted);
    QFETCH(bool, batched);
    // This root is neither registered as the open project nor marked as loaded, so the numbering
    // has to be right without either.
    CMagazine root;
    CPage *page = root.createPage();
    CPage *sub = page->createPage();
    addBlock(sub);
    addBlock(page);
    CBlockGroup *group = addGroup(page);
    addBlock(group);
    CBlockGroup *inner = addGroup(group);
    addBlock(inner);
    addBlock(inner);
    addBlock(page);
    const auto numbers = [page] {
        QList<int> result;
        for (CBase *object : page->allItemsVar(CBase::WithPages)) {
            if (auto *item = qobject_cast<CPageItem *>(object))
                result.append(item->zOrder());
        }
        return result;
    };
    const QList<int> built = numbers();
    // Eight page items hold 9 down to 2 without a gap; the cast in the collector leaves out
    // objects of other kinds.
    QCOMPARE(built, (QList<int>{9, 8, 7, 6, 5, 4, 3, 2}));
    page->updatePageItemModel();
    QCOMPARE(numbers(), built);

    const QMap<QString, CBase *> containers{{"page", page}, {"group", group}, {"inner", inner}, {"sub", sub}};
    CBase *parent = containers.value(container);
    auto *block = new CBlock(CBlock::Article, nullptr);
    QVERIFY(parent->insertChild(block, row));
    const QList<int> inserted = numbers();
    QCOMPARE(inserted.size(), built.size() + 1);
    // Each number is exactly one below the previous one, which rules out gaps and duplicates
    // wherever the block was inserted.
    for (int i = 1; i < inserted.size(); ++i)
        QCOMPARE(inserted.at(i), inserted.at(i - 1) - 1);
    {
        // The batch is optional, so it sits in a pointer, and it must close at the end of this
        // scope: the numbers are compared right after it, when a pending update has to be done.
        std::unique_ptr<CPageModelBatch> batch(batched ? new CPageModelBatch : nullptr);
        if (deleted)
            delete block;
        else
            delete parent->takeChildAt(block->indexInParent());
    }
    QCOMPARE(numbers(), built);
}

// A page deleted while a batch holds it stale is skipped when the batch closes; without a batch the
// rebuilds stay immediate.
void TestGroupsPages::batchOutlivesItsPages()
{
    Project project;
    project.root.setMagazineLoaded(true);
    CPage *kept = project.page;
    CPage *doomed = project.root.createPage();
    addBlock(doomed);
    CBlock *block = addBlock(kept);
    addBlock(kept);
    QSignalSpy pageModel(kept, &CPage::pageItemModelChanged);
    {
        const CPageModelBatch batch;
        // Losing its block makes the doomed page stale first, and only then is the page itself
        // deleted. The batch must forget it, or closing would reach for a destroyed object.
        delete doomed->childAt(0);
        delete block;
        delete doomed;
    }
    QCOMPARE(pageModel.count(), 1);
    QCOMPARE(kept->pageItemModel().size(), 1);
    QVERIFY(!CPageModelBatch::isOpen());
    delete kept->childAt(0);
    // With the batch closed, the deletion shows in the count at once. A batch that stayed open by
    // mistake would leave it at 1.
    QCOMPARE(pageModel.count(), 2);
}

void TestGroupsPages::blocksCountAnnounced()
{
    Project project;
    CPage *page = project.page;
    QSignalSpy aggregated(page, &CPage::aggregatedScriptContentChanged);
    CBlockGroup *group = addGroup(page); // a group is no block
    addBlock(page);
    // Inserting the group announces nothing, the block does, hence one signal for two insertions.
    QCOMPARE(aggregated.count(), 1);

    CSignalRecorder rec;
    rec.watch(page, {"aggregatedScriptContentChanged", "blocksCountChanged"});
    // A block inside a group counts for the page as well, so the count goes from 1 to 2. The
    // script content is announced before the count.
    addBlock(group);
    QCOMPARE(rec.takeRecords(), QStringList({"aggregatedScriptContentChanged()", "blocksCountChanged(2)"}));
    // Taking the block out is enough for both signals; it still exists, held by the pointer, when
    // they are checked.
    std::unique_ptr<CBase> taken(group->takeChildAt(0));
    QVERIFY(taken);
    QCOMPARE(rec.takeRecords(), QStringList({"aggregatedScriptContentChanged()", "blocksCountChanged(1)"}));
}

// A block counts if it is visible, of a kind that is shown, and inside groups that all run. On the
// page itself that is one block, in the running group one plus one in the nested group, so 1 + 2 =
// 3. The sub-page's block is not part of the sum.
void TestGroupsPages::visibleBlocksCount()
{
    Project project;
    CPage *page = project.page;
    addBlock(page);
    addBlock(page, {0.5, 0.5}, CBlock::VarString); // not shown by the runtime
    addBlock(page)->setVisible(false);
    CBlockGroup *running = addGroup(page);
    addBlock(running);
    addBlock(running)->setVisible(false);
    CBlockGroup *nested = addGroup(running);
    addBlock(nested);
    CBlockGroup *hidden = addGroup(page);
    addBlock(hidden);
    hidden->setVisible(false);
    page->createPage()->insertChild(new CBlock(CBlock::Article, nullptr), -1);

    QCOMPARE(running->getVisibleBlocksCount(), 2);
    QCOMPARE(page->visibleBlocksCount(), 3);
    // Being static lets the hidden group's one visible block count, 3 + 1 = 4, although the group
    // stays hidden.
    hidden->setStatic(true); // a static group runs while hidden
    QCOMPARE(page->visibleBlocksCount(), 4);
}

void TestGroupsPages::webArchives()
{
    // Only blocks placed directly on a page count; each page of a container adds its own.
    auto webBlock = [](CBase *parent, const QString &archive) {
        CBlock *block = addBlock(parent, {0.5, 0.5}, CBlock::Web);
        auto *settings = new CTestDelegate(nullptr, CBlock::Web);
        settings->plugObject(new CTestDelegateScriptAdaptor(settings), QStringLiteral("scriptAdaptor"));
        block->processor()->replaceDelegate(settings);
        block->changeDelegateType();
        // The qualified call selects QObject's setProperty, which takes a property name, where the
        // table properties in these tests are written by index.
        settings->QObject::setProperty("webArchive", archive);
        return block;
    };
    Project project;
    CPage *page = project.page;
    webBlock(page, "first");
    webBlock(page, QString());
    addBlock(page);
    webBlock(addGroup(page), "in a group");
    webBlock(page->createPage(), "on a sub-page");
    webBlock(page, "last");
    webBlock(project.root.createPage(), "second page");

    // The empty archive, the block without web content, the one in the group and the one on the
    // sub-page all drop out. The project joins the lists of its own pages in page order, and the
    // sub-page is missing there too.
    QCOMPARE(page->webArchives(), QStringList({"first", "last"}));
    QCOMPARE(project.root.webArchives(), QStringList({"first", "last", "second page"}));
}

void TestGroupsPages::rotateIncreasedBlock_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QList<QPointF>>("positions");
    QTest::addColumn<QList<QPointF>>("sizes");
    QTest::newRow("0") << 0 << QList<QPointF>{{0, 0}} << QList<QPointF>{{1, 1}};
    QTest::newRow("180") << 180 << QList<QPointF>{{0, 0}} << QList<QPointF>{{1, 1}};
    // To fill 1920 x 1080 after a quarter turn, the block needs the page's sides swapped: width
    // 1080 / 1920 = 0.5625 and height 1920 / 1080. It turns about its centre, so it is centred
    // first: x = (1 - 0.5625) / 2 = 0.21875 and y = (1080 - 1920) / 2 = -420 pixels, above the
    // page's top edge.
    QTest::newRow("90") << 90 << QList<QPointF>{{0.21875, -420.0 / 1080}}
                        << QList<QPointF>{{0.5625, 1920.0 / 1080}};
    QTest::newRow("-90") << -90 << QList<QPointF>{{0.21875, -420.0 / 1080}}
                         << QList<QPointF>{{0.5625, 1920.0 / 1080}};
    // An angle that is no multiple of 90 is still animated, but neither position nor size is sent.
    QTest::newRow("45") << 45 << QList<QPointF>() << QList<QPointF>();
}

void TestGroupsPages::rotateIncreasedBlock()
{
    QFETCH(int, angle);
    QFETCH(QList<QPointF>, positions);
    QFETCH(QList<QPointF>, sizes);

    Project project;
    CBlock *block = addBlock(project.page);
    CPageItemScriptAdaptor *adaptor = block->pageItemScriptAdaptor();
    QSignalSpy animated(adaptor, &CPageItemScriptAdaptor::actionRotateWithAnimation);
    QSignalSpy position(adaptor, &CPageItemScriptAdaptor::actionSetPosition);
    QSignalSpy size(adaptor, &CPageItemScriptAdaptor::actionSetSize);
    project.page->rotateIncreasedBlock(angle, block);

    QCOMPARE(animated.count(), 1);
    QCOMPARE(animated.at(0).at(0).toDouble(), double(angle));
    QCOMPARE(animated.at(0).at(1).toInt(), int(QEasingCurve::OutCirc));
    QCOMPARE(animated.at(0).at(2).toInt(), 300);
    QVERIFY(fuzzyEqual(pairs(position), positions));
    QVERIFY(fuzzyEqual(pairs(size), sizes));
}

void TestGroupsPages::rotateIncreasedGroup_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("snap");
    QTest::addColumn<QList<QPointF>>("positions");
    QTest::addColumn<QList<QPointF>>("sizes");
    // The block at (0.3, 0.4), 0.2 x 0.1, in a group at (0.2, 0.2), 0.5 x 0.5: u 0.2, v 0.4, r 0.4, t 0.2.
    const double wh = 1000.0 / 500.0;
    QTest::newRow("0") << 0 << 132 << QList<QPointF>{{0.2, 0.4}} << QList<QPointF>{{0.4, 0.2}};
    // Half a turn mirrors both axes and keeps the size: x = 1 - u - r = 0.4 and y = 1 - v - t =
    // 0.4.
    QTest::newRow("180") << 180 << 132 << QList<QPointF>{{0.4, 0.4}} << QList<QPointF>{{0.4, 0.2}};
    // On a quarter turn the axes change places: x = 1 - v = 0.6 and y = u = 0.2. The page is twice
    // as wide as high, so the width is divided by 2 and the height multiplied by 2 to keep the
    // block's shape in pixels.
    QTest::newRow("90") << 90 << 33 << QList<QPointF>{{0.6, 0.2}} << QList<QPointF>{{0.4 / wh, 0.2 * wh}};
    // Turning the other way gives x = v = 0.4 and y = 1 - u = 0.8, with the same size as for 90.
    QTest::newRow("-90") << -90 << 33 << QList<QPointF>{{0.4, 0.8}} << QList<QPointF>{{0.4 / wh, 0.2 * wh}};
    // The snap stays 1, the Qt::AlignLeft that the test sets beforehand; only the right angles
    // replace it.
    QTest::newRow("45") << 45 << 1 << QList<QPointF>() << QList<QPointF>();
}

void TestGroupsPages::rotateIncreasedGroup()
{
    QFETCH(int, angle);
    QFETCH(int, snap);
    QFETCH(QList<QPointF>, positions);
    QFETCH(QList<QPointF>, sizes);

    Project project(1000, 500);
    CBlockGroup *group = addGroup(project.page);
    group->setGeometry(0.2, 0.2, 0.5, 0.5);
    CBlock *block = addBlock(group, {0.2, 0.1});
    // A new group has the absolute layout, so the block stays where it is put after the insertion.
    block->move(0.3, 0.4);
    block->setRotationSnap(Qt::AlignLeft);
    CPageItemScriptAdaptor *adaptor = block->pageItemScriptAdaptor();
    QSignalSpy position(adaptor, &CPageItemScriptAdaptor::actionSetPosition);
    QSignalSpy size(adaptor, &CPageItemScriptAdaptor::actionSetSize);
    QSignalSpy rotate(adaptor, &CPageItemScriptAdaptor::actionRotate);
    project.page->rotateIncreasedGroup(angle, group);

    QCOMPARE(int(block->rotationSnap()), snap);
    QVERIFY(fuzzyEqual(pairs(position), positions));
    QVERIFY(fuzzyEqual(pairs(size), sizes));
    // The turn itself is sent for every angle, 45 included, where position and size are left out.
    QCOMPARE(rotate.count(), 1);
    QCOMPARE(rotate.at(0).at(0).toDouble(), double(angle));

    // A group without a size turns its blocks without placing them. (The actions above switched to
    // script values; the size is taken away from the design.)
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    group->setProperty(5, QStringLiteral("0"));
    // Only the position spy is emptied. The rotate spy keeps its first entry, so the second turn
    // brings it to 2.
    position.clear();
    project.page->rotateIncreasedGroup(angle, group);
    QCOMPARE(position.count(), 0);
    QCOMPARE(rotate.count(), 2);
}

// The two paths can be told apart by their signals: a single block turns through
// actionRotateWithAnimation, the blocks of a group through actionRotate.
void TestGroupsPages::rotateChoosesGroupFirst()
{
    Project project;
    CBlock *block = addBlock(project.page);
    block->setIncreased(true);
    CBlockGroup *group = addGroup(project.page);
    CBlock *inGroup = addBlock(group);
    QSignalSpy blockTurned(block->pageItemScriptAdaptor(), &CPageItemScriptAdaptor::actionRotateWithAnimation);
    QSignalSpy groupTurned(inGroup->pageItemScriptAdaptor(), &CPageItemScriptAdaptor::actionRotate);

    project.page->rotateIncreasedPageItems(90);
    QCOMPARE(blockTurned.count(), 1);
    QCOMPARE(groupTurned.count(), 0);

    group->setIncreased(true); // also makes its block increased
    project.page->rotateIncreasedPageItems(90);
    // The single block is still increased, yet its count stays at 1: once a group is increased, it
    // alone is turned.
    QCOMPARE(blockTurned.count(), 1);
    QCOMPARE(groupTurned.count(), 1);
}

KESTROVA_TEST_MAIN(TestGroupsPages)
#include "tst_groups_pages.moc"
