// Page items: anchors, fixed sizes, accumulated rotation, the property table and its filter.
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "adaptors/cpageitemscriptadaptor.h"
#include "adaptors/cscriptadaptor.h"
#include "testmain.h"

// Checks page items through their setters, their numbered text properties and the signals of their
// adaptors. Items stand alone on the stack where their own geometry is enough, and join a
// CMagazine tree of pages and groups where a width, a rotation or the visibility depends on
// ancestors. Positions and sizes are fractions of the parent, so 1.0 is its full extent. Tests
// that switch the shared CObjectPropertySelector to script values change state that outlives the
// item, so cleanup() puts it back after each run.
class TestPageItems : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and data row, even when a failed check has
    // returned early. Without it a test stopped in script mode would leave the following ones
    // writing script values.
    void cleanup() { CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue); }

    void defaults();
    void edgeAnchors();
    void centreAnchor();
    void fixedWidth();
    void fixedWidthInGroup();
    void accumulatedRotation();
    void writtenProperties_data();
    void writtenProperties();
    void textInterface();
    void runtimeFollowsVisibleAndStatic();
    void scriptValuesReturn();
    void handlersLeaveDesignValuesOnReturn();
    void parentVisibility();
    void pivotAndTouch();
};

namespace {
// The block is built without a parent and joins the tree through insertChild, with -1 as the
// position. Pages and groups can both be passed, as both are item containers.
CBlock *addBlock(CItemsContainer *container)
{
    auto *block = new CBlock(CBlock::Article, nullptr);
    container->base()->insertChild(block, -1);
    return block;
}
}

void TestPageItems::defaults()
{
    CBlock item(CBlock::Article, nullptr);
    QCOMPARE(item.marginLeft(), 0.25);
    QCOMPARE(item.scale(), 1.0);
    // 132 is Qt::AlignHCenter (4) plus Qt::AlignVCenter (128), the same value the key text of
    // property 31 spells out below.
    QCOMPARE(int(item.rotationSnap()), 132);
    QVERIFY(item.isInteractive() && item.isAction() && item.isFixed() && item.isClip() && item.isVisible());
    QVERIFY(item.isRuntime());
    QVERIFY(!item.isStatic() && !item.isPressed() && !item.isIncreased());
    QCOMPARE(item.level(), 0);
    QVERIFY(item.parentVisible());
    QCOMPARE(item.page(), nullptr);
    QCOMPARE(item.propertyEnumType(31), CAbstractGeneratedClass::FlagsType);
    QCOMPARE(item.propertyEnumKey(31, true), QStringLiteral("Qt::AlignHCenter|Qt::AlignVCenter"));
}

void TestPageItems::edgeAnchors()
{
    CBlock item(CBlock::Article, nullptr);
    item.setY(0.1);
    item.setAnchorTop(true);
    QCOMPARE(item.marginTop(), 0.1);

    item.setHeight(0.3);
    item.setAnchorBottom(true);
    // Anchoring the bottom derives the margin from the current geometry: 1 - (0.1 + 0.3) = 0.6.
    QVERIFY(qFuzzyCompare(item.marginBottom(), 0.6));
    // Releasing one edge while the other stays anchored must leave the item where it was, with its
    // height unchanged.
    item.setAnchorTop(false);
    QVERIFY(qFuzzyCompare(item.height(), 0.3));
    QVERIFY(qFuzzyCompare(item.y(), 0.1));

    CBlock other(CBlock::Article, nullptr);
    other.setAnchorBottom(true);
    other.setMarginBottom(0.2);
    other.setHeight(0.3);
    other.setAnchorBottom(false);
    // Here y was not set but follows from the margin on release: 1 - 0.2 - 0.3 = 0.5.
    QVERIFY(qFuzzyCompare(other.y(), 0.5));
}

void TestPageItems::centreAnchor()
{
    CBlock item(CBlock::Article, nullptr);
    item.setX(0.9);
    item.setWidth(0.4);
    item.setAnchorHorizontalCenter(true);
    // While the centre anchor holds, x keeps its stored 0.9. Releasing it writes the centred
    // position, (1 - 0.4) / 2 = 0.3.
    QCOMPARE(item.x(), 0.9);
    item.setAnchorHorizontalCenter(false);
    QVERIFY(qFuzzyCompare(item.x(), 0.3));
}

void TestPageItems::fixedWidth()
{
    CMagazine root;
    root.setWidth(1024);
    CPage *page = root.createPage();
    CBlock *item = addBlock(page);
    item->setWidth(0.25);
    item->setFixedWidth(true);
    // The pixel width is taken when the flag is set: 0.25 of 1024 is 256. It survives the change
    // of the root's width, so releasing it at 512 gives 256 / 512 = 0.5.
    QCOMPARE(item->fixedWidthActual(), 256.0);
    root.setWidth(512);
    item->setFixedWidth(false);
    QCOMPARE(item->width(), 0.5);

    CBlock detached(CBlock::Article, nullptr);
    detached.setFixedWidth(true); // no project root: nothing happens
    QCOMPARE(detached.fixedWidthActual(), 0.0);
}

void TestPageItems::fixedWidthInGroup()
{
    CMagazine root;
    root.setWidth(1000);
    CPage *page = root.createPage();
    auto *group = new CBlockGroup(nullptr);
    page->insertChild(group, -1);
    group->setWidth(0.5);
    CBlock *item = addBlock(group);
    QCOMPARE(item->level(), 1);
    item->setWidth(0.5);
    item->setFixedWidth(true);
    // Each level scales the width of the one above: 1000 * 0.5 for the group, then * 0.5 for the
    // block, gives 250.
    QCOMPARE(item->fixedWidthActual(), 250.0);
}

void TestPageItems::accumulatedRotation()
{
    CMagazine root;
    CPage *page = root.createPage();
    auto *outer = new CBlockGroup(nullptr);
    page->insertChild(outer, -1);
    auto *middle = new CBlockGroup(nullptr);
    outer->insertChild(middle, -1);
    CBlock *item = addBlock(middle);
    outer->setRotationZ(30);
    middle->setRotationZ(20);
    item->setRotationZ(10);
    // The sum takes in the item's own angle: 30 + 20 + 10 = 60. Turning the outermost group to 40
    // reaches the item two levels down, giving 70, while zActual() stays at its own 10.
    QCOMPARE(item->actualParentsZ(), 60.0);
    outer->setRotationZ(40);
    QCOMPARE(item->actualParentsZ(), 70.0);
    QCOMPARE(item->zActual(), 10.0);
}

void TestPageItems::writtenProperties_data()
{
    // A row with an empty value tests the untouched default. leftOut is the expected result of
    // xmlFilterProperty(), where true means the property is filtered out.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("leftOut");
    QTest::newRow("new scale") << "scale" << "" << true;
    // The difference from 1 is 1e-13 and counts as none, while the 1e-3 of the next row is enough
    // to be kept.
    QTest::newRow("almost one") << "scale" << "1.0000000000001" << true;
    QTest::newRow("scale 1.001") << "scale" << "1.001" << false;
    for (const char *name : {"rotationX", "rotationY", "rotationZ", "rotationXOriginX", "rotationYOriginX",
                             "rotationXOriginY"}) {
        QTest::newRow(name) << name << "" << true;
        QTest::newRow(qPrintable(QString::fromLatin1(name) + " set")) << name << "5" << false;
    }
    // Negative zero compares equal to zero, so it counts as the default.
    QTest::newRow("minus zero") << "rotationZ" << "-0" << true;
    QTest::newRow("visible") << "visible" << "" << true;
    QTest::newRow("hidden") << "visible" << "false" << false;
    // Properties such as increased, level and pressed are left out even when set to something
    // else, unlike visible and runtime, which are kept once changed.
    QTest::newRow("increased") << "increased" << "true" << true;
    QTest::newRow("sizeChanging") << "sizeChanging" << "true" << true;
    QTest::newRow("level") << "level" << "3" << true;
    QTest::newRow("runtime") << "runtime" << "" << true;
    QTest::newRow("runtime off") << "runtime" << "false" << false;
    QTest::newRow("pressed") << "pressed" << "true" << true;
    // The opposite case: x and rotationSnap are kept even with their default values.
    QTest::newRow("x") << "x" << "" << false;
    QTest::newRow("rotationSnap") << "rotationSnap" << "" << false;
}

void TestPageItems::writtenProperties()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, leftOut);
    CBlock item(CBlock::Article, nullptr);
    const int index = item.propertyIndexByName(name);
    // The names in the table must resolve to indices 3 to 50. Lower ones such as title at 1 are
    // unknown to CPageItem::staticPropertyName().
    QVERIFY(index >= 3 && index <= 50);
    if (!value.isEmpty())
        QVERIFY(item.setProperty(index, value));
    QCOMPARE(item.xmlFilterProperty(index), leftOut);
}

void TestPageItems::textInterface()
{
    CBlock item(CBlock::Article, nullptr);
    QCOMPARE(item.getProperty(13), QStringLiteral("0.25"));
    QCOMPARE(item.getProperty(31), QStringLiteral("132"));
    QCOMPARE(item.getProperty(47), QStringLiteral("true"));
    QCOMPARE(item.propertyName(31), QStringLiteral("rotationSnap"));
    QCOMPARE(CPageItem::staticPropertyName(1), QString());
    QCOMPARE(item.propertyName(1), QStringLiteral("title"));
    QCOMPARE(item.propertyType(22), 2);
    QCOMPARE(item.propertyType(40), 1);
    // Text other than lower-case "true" reads as false, so "True" hides the item, and
    // setProperty() still returns true.
    QVERIFY(item.setProperty(43, QStringLiteral("True")));
    QVERIFY(!item.isVisible());
    // Text that is no number is accepted as well and yields 0.
    QVERIFY(item.setProperty(22, QStringLiteral("x")));
    QCOMPARE(item.zOrder(), 0);
    QVERIFY(item.setProperty(3, QStringLiteral("0.75")));
    QCOMPARE(item.x(), 0.75);
}

void TestPageItems::runtimeFollowsVisibleAndStatic()
{
    CBlock item(CBlock::Article, nullptr);
    item.setVisible(false);
    // Hidden and not static is the one combination here that is not runtime; either flag alone is
    // enough to restore it.
    QVERIFY(!item.isRuntime());
    item.setStatic(true);
    QVERIFY(item.isRuntime());
    item.setVisible(true);
    QVERIFY(item.isRuntime());
}

void TestPageItems::scriptValuesReturn()
{
    CBlock item(CBlock::Article, nullptr);
    auto *selector = CObjectPropertySelector::instance();
    selector->setType(CObjectPropertySelector::ScriptValue);
    QVERIFY(item.setProperty(33, QStringLiteral("false")));
    item.setMarginLeft(0.5);
    QCOMPARE(item.getProperty(33), QStringLiteral("false"));
    // The spies start after the script writes, so they count just what the switch back causes: one
    // marginLeftChanged carrying the design value 0.25, and no eventChanged.
    QSignalSpy margin(&item, &CPageItem::marginLeftChanged);
    QSignalSpy events(item.scriptAdaptor(), &CScriptAdaptor::eventChanged);
    selector->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(item.getProperty(33), QStringLiteral("true"));
    QCOMPARE(margin.count(), 1);
    QCOMPARE(margin.first().first().toDouble(), 0.25);
    QCOMPARE(events.count(), 0);
}

void TestPageItems::handlersLeaveDesignValuesOnReturn()
{
    CBlock item(CBlock::Article, nullptr);
    item.setX(0.1);
    item.setWidth(0.4);
    auto *selector = CObjectPropertySelector::instance();
    selector->setType(CObjectPropertySelector::ScriptValue);
    item.setAnchorHorizontalCenter(true);
    item.setAnchorTop(true);
    QSignalSpy events(item.scriptAdaptor(), &CScriptAdaptor::eventChanged);
    selector->setType(CObjectPropertySelector::ActualValue);
    // Run as an ordinary release, dropping the centre anchor would move x to (1 - 0.4) / 2 = 0.3.
    // Restoring the design values must bypass that side effect, and likewise the margin that
    // anchoring the top derives from y.
    QCOMPARE(item.x(), 0.1);
    QCOMPARE(item.marginTop(), 0.25);
    QVERIFY(!item.isAnchorHorizontalCenter());
    QCOMPARE(events.count(), 0);
}

void TestPageItems::parentVisibility()
{
    CMagazine root;
    CPage *page = root.createPage();
    auto *group = new CBlockGroup(nullptr);
    page->insertChild(group, -1);
    auto *inner = new CBlockGroup(nullptr);
    group->insertChild(inner, -1);
    CBlock *item = addBlock(inner);
    QSignalSpy spy(item, &CPageItem::parentVisibleChanged);
    group->setVisible(false);
    // Hiding a group two levels up reaches the block once. The block's own visible flag stays
    // true, as parent visibility is tracked apart from it.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toBool(), false);
    QVERIFY(item->isVisible());
    QCOMPARE(item->page(), page);
}

void TestPageItems::pivotAndTouch()
{
    CBlock item(CBlock::Article, nullptr);
    item.setGeometry(0.1, 0.2, 0.4, 0.6);
    // With both centre flags the pivot is the middle: 0.1 + 0.4 / 2 = 0.3 and 0.2 + 0.6 / 2 = 0.5.
    // Left and top flags move it to the item's origin.
    QCOMPARE(item.pivotPoint(), QPointF(0.3, 0.5));
    item.setRotationSnap(Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(item.pivotPoint(), QPointF(0.1, 0.2));

    QSignalSpy height(item.pageItemScriptAdaptor(), &CPageItemScriptAdaptor::actionSetHeight);
    QSignalSpy y(item.pageItemScriptAdaptor(), &CPageItemScriptAdaptor::actionSetY);
    item.pageItemTouchResizeHeight(0, 400, 1000); // height would be exactly 1
    QCOMPARE(height.count(), 0);
    item.setLockY(true);
    // 100 of 1000 adds 0.1 to the height of 0.6, which stays below 1, so the height action is
    // raised. The lock on y holds back the matching move.
    item.pageItemTouchResizeHeight(0, 100, 1000);
    QCOMPARE(height.count(), 1);
    QCOMPARE(y.count(), 0);

    QSignalSpy rotate(item.pageItemScriptAdaptor(), &CPageItemScriptAdaptor::actionRotate);
    item.setRotationZ(350);
    item.pageItemTouchAngle(15);
    // The angle is added without wrapping: 350 + 15 gives 365, not 5.
    QCOMPARE(rotate.first().first().toDouble(), 365.0);
}

KESTROVA_TEST_MAIN(TestPageItems)
#include "tst_page_items.moc"
