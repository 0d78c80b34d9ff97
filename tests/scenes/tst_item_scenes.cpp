// Scenes of the page's items on the engine (offscreen): block and group frames, the choice of widget
// views, styles, the page-item list, the page's own touch events, and the sensor scenes fed with readings
// by calling their reading handlers.
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "adaptors/cblockgroupscriptadaptor.h"
#include "adaptors/cblockscriptadaptor.h"
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "properties/cobjectpropertyselector.h"
#include "adaptors/cpageitemscriptadaptor.h"
#include "tree/cpage.h"
#include "styles/cstyle.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "csceneharness.h"
#include "csignalrecorder.h"
#include "testmain.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QQuickItem>
#include <QScopeGuard>

#include <memory>

class TestItemScenes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scenesCompile_data();
    void scenesCompile();
    void viewChoice_data();
    void viewChoice();
    void blockViews();
    void frames();
    void anchorsReleased_data();
    void anchorsReleased();
    void designValuesStopAnimation();
    void animatedActions_data();
    void animatedActions();
    void sizeAndPosition_data();
    void sizeAndPosition();
    void shrinkReturnsToMovedPlace();
    void editorOpacityAndStacking();
    void scrollEdgeEvents();
    void flickableMargins_data();
    void flickableMargins();
    void scrollActions_data();
    void scrollActions();
    void cardScrollActions();
    void tableConnectedGroup();
    void styles();
    void styledContentUnderEffects();
    void inheritedBackgroundImage_data();
    void inheritedBackgroundImage();
    void containerEffectSnaps();
    void newModel();
    void pageEvents_data();
    void pageEvents();
    void sensorDuplicates();
    void orientationSensor();
    void sensorLoading();

private:
    // A scene made from the text as if it lay in /qml, so that its relative sources reach the set.
    static std::unique_ptr<QObject> create(QQmlEngine *engine, const QByteArray &text);
    // Loads a page with a block "B" at (0.25, 0.25, 0.5, 0.5), a group "G" at (0.5, 0, 0.5, 1) holding
    // a block "C" at (0.25, 0.25, 0.5, 0.5), and the blocks "Text" (article) and "Rows" (table).
    static void loadItems();
    // The engine's page item of that title.
    static CPageItem *itemTitled(const QString &title);
    // A 1000 x 500 scene showing the block or group scene of the path, as the page shows it.
    static std::unique_ptr<QObject> showItem(const QString &path, bool group = false);
    static QQuickItem *sceneOf(QObject *holder);
    // The group "G" shown with its child "C" placed at that rectangle (and hidden when not visible).
    static std::unique_ptr<QObject> showGroupWithChildAt(const QRectF &child, bool visible = true);
    // Raises a scroll action of the group's adaptor by its name ("actionScrollToTop", ...), with numbers
    // after the name as its arguments ("actionScrollToPos 0.5 1").
    static void raiseGroupAction(CPageItem *group, const QByteArray &action);
    // Sensors.qml on the engine, with every sensor off.
    static std::unique_ptr<QObject> createSensors();
    // The scene the sensors scene's loader of that name holds, once loaded (null when it does not load).
    static QObject *sensorScene(QObject *sensors, const QString &name);
};

void TestItemScenes::initTestCase()
{
    CContentController::initTypes();
    CSceneHarness::useSoftwareRenderer();
    QVERIFY(CSceneHarness::startEngine());
}

std::unique_ptr<QObject> TestItemScenes::create(QQmlEngine *engine, const QByteArray &text)
{
    QQmlComponent component(engine);
    component.setData(text, QUrl(QStringLiteral("qrc:/qml/ItemScenesTest.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root)
        qWarning() << component.errorString();
    return root;
}

void TestItemScenes::scenesCompile_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : {"PageItem.qml", "PageItemAnchors.qml", "PageItemAnimation.qml",
                             "PageItemDragHelper.qml", "PageItemEditorComponent.qml", "PageItemStyle.qml",
                             "PageItemTransform.qml", "BlockEditorComponent.qml",
                             "ui/PageEventItemClickArea.qml",
                             "ui/PageShader.qml", "ui/PageSelectQml.qml", "ui/PageSelectedItemBinding.qml",
                             "ui/PagePageItemContainerBorders.qml", "ui/GroupSelectionArea.qml",
                             "ui/GroupSelectedComponent.qml", "ui/GroupBorders.qml",
                             "ui/GroupBordersHelper.qml",
                             "ui/GroupVerticalScrollBar.qml", "ui/GroupHorizontalScrollBar.qml",
                             "ui/BoundingBox.qml", "ui/BlockBackgroundColorer.qml",
                             "ui/BlockFixDoubleClick.qml",
                             "ui/BlockMultitouhArea.qml", "ui/BlockToggleExpandArea.qml",
                             "ui/DragResizeButton.qml", "ui/DragRotateButton.qml"})
        QTest::newRow(path) << QString::fromLatin1(path);
    for (const char *name : {"BackgroundImage", "BlurMask", "Border", "ColorizeEffect", "ContainerEffect",
                             "ContainerMaskItem", "DirectionalBlur", "DirectionalBlurVertical", "DropShadow",
                             "DropShadowInner", "FastBlur", "OverlayImage", "ShaderSource",
                             "ShaderSourcePageItem", "ZoomBlur"})
        QTest::newRow(name) << QStringLiteral("style/%1.qml").arg(QLatin1String(name));
    for (const char *name : {"Accelerometer", "AmbientLightSensor", "AmbientTemperatureSensor", "Compass",
                             "Gyroscope", "LightSensor", "Magnetometer", "OrientationSensor",
                             "PressureSensor",
                             "ProximitySensor", "RotationSensor", "TiltSensor", "GpsSensor"})
        QTest::newRow(name) << QStringLiteral("sensors/%1.qml").arg(QLatin1String(name));
}

// Every scene of this area compiles from its unit on the engine.
void TestItemScenes::scenesCompile()
{
    QFETCH(QString, path);
    QQmlComponent component(CContentController::instance()->qmlEngine(),
                            QUrl(QStringLiteral("qrc:/qml/") + path));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
}

void TestItemScenes::viewChoice_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("view");
    const QString player = QStringLiteral("os: 'linux', appMode: 0");
    QTest::newRow("article without text") << "kind: 0" << player << "Blank.qml";
    QTest::newRow("article with a table value") << "kind: 0, hasTableValue: true" << player << "Own.qml";
    QTest::newRow("gallery without files") << "kind: 1" << player << "Blank.qml";
    QTest::newRow("gallery with a table value") << "kind: 1, hasTableValue: true" << player
                                                << "GalleryDelegateSingle.qml";
    QTest::newRow("gallery of one file") << "kind: 1, fileCount: 1" << player << "GalleryDelegateSingle.qml";
    QTest::newRow("gallery of two files") << "kind: 1, fileCount: 2, qmlFileName: 'GalleryDelegate.qml'"
                                          << player << "GalleryDelegate.qml";
    QTest::newRow("video without files") << "kind: 6" << player << "Blank.qml";
    QTest::newRow("video on Windows with D3D11") << "kind: 6, fileCount: 1"
                                                 << "os: 'windows', appMode: 0, projectVideoRenderer: 'D3D11'"
                                                 << "VideoDelegateAv.qml";
    QTest::newRow("video with D3D11 elsewhere") << "kind: 6, fileCount: 1, qmlFileName: 'VideoDelegate.qml'"
                                                << "os: 'linux', appMode: 0, projectVideoRenderer: 'D3D11'"
                                                << "VideoDelegate.qml";
    QTest::newRow("table without database") << "kind: 13, hasTableValue: true" << player << "Blank.qml";
    QTest::newRow("YouTube on a phone") << "kind: 4, hasUrl: true" << "os: 'android', appMode: 0"
                                        << "YouTubeDelegateMobile.qml";
    QTest::newRow("YouTube on a phone in the editor") << "kind: 4, hasUrl: true"
                                                      << "os: 'android', appMode: 1"
                                                      << "Own.qml";
}

// The widget view a block's facts choose.
void TestItemScenes::viewChoice()
{
    QFETCH(QString, block);
    QFETCH(QString, environment);
    QFETCH(QString, view);
    QQmlEngine engine;
    auto root = create(&engine, "import QtQuick 2.12\nimport \"ui/javascripts/getQmlFile.js\" as Choice\n"
                                "QtObject { function choose(block, environment) {\n"
                                "    return Choice.getQmlFile(block, environment) } }\n");
    QVERIFY(root);
    QQmlExpression expression(qmlContext(root.get()), root.get(),
                              QStringLiteral("choose({qmlFileName: 'Own.qml', %1}, {%2})")
                                  .arg(block, environment));
    QCOMPARE(expression.evaluate().toString(), view);
}

void TestItemScenes::loadItems()
{
    CMagazine source;
    source.resetMagazine();
    source.createPage()->setTitle(QStringLiteral("Master"));
    CPage *page = source.createPage();
    auto add = [](CBase *parent, CEnums::ObjectType type, const QString &arguments, const QString &title,
                  const QRectF &rect) {
        auto *item = qobject_cast<CPageItem *>(parent->createChild(type, arguments));
        item->setTitle(title);
        item->setGeometry(rect);
        return item;
    };
    add(page, CEnums::Block, QStringLiteral("Gallery"), QStringLiteral("B"), QRectF(0.25, 0.25, 0.5, 0.5));
    CPageItem *group = add(page, CEnums::BlockGroup, QString(), QStringLiteral("G"), QRectF(0.5, 0, 0.5, 1));
    add(group, CEnums::Block, QStringLiteral("Gallery"), QStringLiteral("C"), QRectF(0.25, 0.25, 0.5, 0.5));
    add(page, CEnums::Block, QStringLiteral("Article"), QStringLiteral("Text"), QRectF(0, 0, 0.1, 0.1));
    add(page, CEnums::Block, QStringLiteral("Table"), QStringLiteral("Rows"), QRectF(0, 0, 0.1, 0.1));
    add(page, CEnums::Block, QStringLiteral("Controls"), QStringLiteral("Next"), QRectF(0, 0, 0.1, 0.1));
    QVERIFY(CSceneHarness::loadProject(&source));
}

CPageItem *TestItemScenes::itemTitled(const QString &title)
{
    const auto items = CContentController::magazine()->findChildren<CPageItem *>();
    for (CPageItem *item : items) {
        if (item->title() == title)
            return item;
    }
    return nullptr;
}

std::unique_ptr<QObject> TestItemScenes::showItem(const QString &path, bool group)
{
    auto root = create(CContentController::instance()->qmlEngine(),
                       QByteArray("import QtQuick 2.12\n"
                                  "Item {\n"
                                  "    property string itemPath\n"
                                  "    property alias loader: loader\n"
                                  "    width: 1000; height: 500\n"
                                  "    Item { id: container; anchors.fill: parent }\n"
                                  "    Loader { id: loader\n"
                                  "        property Item pageItemAnchorItem: container\n"
                                  "        active: itemPath !== ''\n"
                                  "        source: '") + (group ? "BlockGroup.qml" : "Block.qml") + "'\n"
                                  "        onLoaded: item.path = Qt.binding(function () {\n"
                                  "            return itemPath }) }\n"
                                  "}\n");
    if (root)
        root->setProperty("itemPath", path);
    return root;
}

QQuickItem *TestItemScenes::sceneOf(QObject *holder)
{
    return holder->property("loader").value<QObject *>()->property("item").value<QQuickItem *>();
}

// The choice a block scene makes from its own block; a view the scene set lacks gives the blank view,
// and the block still counts as loaded.
void TestItemScenes::blockViews()
{
    loadItems();
    for (const char *title : {"Text", "Rows", "Next"}) {
        auto holder = showItem(itemTitled(QLatin1String(title))->path());
        QVERIFY(holder);
        QQuickItem *scene = sceneOf(holder.get());
        QVERIFY2(scene, title);
        if (qstrcmp(title, "Next") != 0)
            QCOMPARE(CSceneHarness::call(scene, "getQmlFile").toString(), QStringLiteral("Blank.qml"));
        QTRY_VERIFY2(scene->property("loaded").toBool(), title);
        QTRY_VERIFY(qobject_cast<CBlock *>(itemTitled(QLatin1String(title)))->isLoaded());
    }
}

// Geometry from the parent: the page, or the group's container unless the group is relative to the
// screen; the scene is registered with its adaptor 50 ms after it is made, and not once it is gone.
void TestItemScenes::frames()
{
    loadItems();
    CPageItem *b = itemTitled(QStringLiteral("B"));
    auto holder = showItem(b->path());
    QQuickItem *block = sceneOf(holder.get());
    QVERIFY(block);
    QCOMPARE(QRectF(block->position(), block->size()), QRectF(250, 125, 500, 250));
    QVERIFY(!b->scriptAdaptor()->haveQmlInstance());
    QTRY_VERIFY(b->scriptAdaptor()->haveQmlInstance());
    holder.reset();
    QVERIFY(!b->scriptAdaptor()->haveQmlInstance());

    auto groupHolder = showItem(itemTitled(QStringLiteral("G"))->path(), true);
    QQuickItem *group = sceneOf(groupHolder.get());
    QVERIFY(group);
    QCOMPARE(QRectF(group->position(), group->size()), QRectF(500, 0, 500, 500));
    QQuickItem *child = nullptr;
    QTRY_VERIFY((child = CSceneHarness::call(group, "childAt", {0}).value<QQuickItem *>()));
    QCOMPARE(QRectF(child->position(), child->size()), QRectF(125, 125, 250, 250));
    qobject_cast<CBlockGroup *>(itemTitled(QStringLiteral("G")))->setRelativeScreen(true);
    QCOMPARE(child->size(), QSizeF(500, 250));
}

void TestItemScenes::anchorsReleased_data()
{
    QTest::addColumn<bool>("otherObject");
    // A page's delegates are reused in place: the scene of an anchored block goes on with the next row's.
    QTest::newRow("scene shows an object without anchors") << true;
    QTest::newRow("block's anchor turned off") << false;
}

// Once a block scene holds no anchors item, the anchors its anchored object set are gone: the scene takes
// the box of the object it shows and follows that object's moves.
void TestItemScenes::anchorsReleased()
{
    QFETCH(bool, otherObject);
    loadItems();
    CPageItem *b = itemTitled(QStringLiteral("B"));
    b->setAnchorTop(true);
    b->setMarginTop(0.1);
    auto holder = showItem(b->path());
    QQuickItem *scene = sceneOf(holder.get());
    QVERIFY(scene);
    QVERIFY(scene->property("loadAnchors").toBool());
    CPageItem *shown = otherObject ? itemTitled(QStringLiteral("Text")) : b;
    if (otherObject)
        holder->setProperty("itemPath", shown->path());
    else
        b->setAnchorTop(false);
    QCOMPARE(sceneOf(holder.get()), scene);
    QVERIFY(!scene->property("loadAnchors").toBool());
    const auto box = [shown] {
        const QRectF geometry = shown->geometry().rect();
        return QRectF(geometry.x() * 1000, geometry.y() * 500, geometry.width() * 1000, geometry.height() * 500);
    };
    QTRY_COMPARE(QRectF(scene->position(), scene->size()), box());
    shown->setY(0.5);
    QTRY_COMPARE(QRectF(scene->position(), scene->size()), box());
    QCOMPARE(scene->y(), 250.0);
}

// Going back to design values stops a running animated move and puts the item at its design place.
void TestItemScenes::designValuesStopAnimation()
{
    loadItems();
    CPageItem *b = itemTitled(QStringLiteral("B"));
    b->setMaximizable(true);
    auto holder = showItem(b->path());
    QQuickItem *block = sceneOf(holder.get());
    QVERIFY(block);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    emit qobject_cast<CPageItemScriptAdaptor *>(b->scriptAdaptor())->actionSetXWithAnimation(0.5, 0, 2000);
    QTRY_VERIFY(block->x() > 260);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(block->x(), 250.0);
    QTest::qWait(100);
    QCOMPARE(block->x(), 250.0);
}

void TestItemScenes::animatedActions_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("onStyle");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("colour") << "actionSetColorWithAnimation('#ff0000', 0, 60)" << true
                            << QByteArray("pageItemBackgroundColor") << QVariant(QStringLiteral("#ff0000"));
    QTest::newRow("overlay colour") << "actionSetOverlayColorWithAnimation('#8000ff00', 0, 60)" << true
                                    << QByteArray("pageItemOverlayColor")
                                    << QVariant(QStringLiteral("#8000ff00"));
    QTest::newRow("blur") << "actionSetBlurWithAnimation(12, 0, 60)" << true
                          << QByteArray("pageItemEffectStrength") << QVariant(12);
    QTest::newRow("rotation x") << "actionRotateXWithAnimation(30, 0, 60)" << false << QByteArray("rotationX")
                                << QVariant(30.0);
    QTest::newRow("rotation y") << "actionRotateYWithAnimation(-45, 0, 60)" << false
                                << QByteArray("rotationY") << QVariant(-45.0);
    QTest::newRow("rotation z") << "actionRotateWithAnimation(90, 0, 60)" << false << QByteArray("rotationZ")
                                << QVariant(90.0);
}

// Each animated action ends with its value stored in the page item or its style; a colour shows on the
// frame while it runs and the frame follows the style once it is stored.
void TestItemScenes::animatedActions()
{
    QFETCH(QString, call);
    QFETCH(bool, onStyle);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);
    loadItems();
    CPageItem *b = itemTitled(QStringLiteral("B"));
    b->setMaximizable(true);
    auto holder = showItem(b->path());
    QQuickItem *block = sceneOf(holder.get());
    QVERIFY(block);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    const auto designValues = qScopeGuard(
        [] { CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue); });
    QQmlExpression expression(qmlContext(block), block, QStringLiteral("scriptAdaptor.") + call);
    expression.evaluate();
    QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    QObject *owner = onStyle ? static_cast<QObject *>(b->style()) : b;
    QTRY_COMPARE(owner->property(property.constData()), expected);
    if (property == "pageItemBackgroundColor") {
        QCOMPARE(block->property("backgroundColor").value<QColor>(), QColor(Qt::red));
        b->style()->setPageItemBackgroundColor(QStringLiteral("#0000ff"));
        QCOMPARE(block->property("backgroundColor").value<QColor>(), QColor(Qt::blue));
    }
}

void TestItemScenes::sizeAndPosition_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("group");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QRectF>("expected");
    QTest::addColumn<QRectF>("design");
    QTest::newRow("page, animated") << "B" << false << "actionSetSizeAndPositionWithAnimation(0.1, 0.2, 0, 60)"
                                    << "actionSetSizeAndPositionCancelWithAnimation(0, 60)"
                                    << QRectF(100, 50, 700, 350) << QRectF(250, 125, 500, 250);
    QTest::newRow("page, at once") << "B" << false << "actionSetSizeAndPosition(0, 0)"
                                   << "actionSetSizeAndPositionCancel()" << QRectF(0, 0, 1000, 500)
                                   << QRectF(250, 125, 500, 250);
    // The group lies at (500, 0) with size 500 x 500: the whole screen is (-500, 0, 1000, 500) in it.
    QTest::newRow("in a group") << "C" << true << "actionSetSizeAndPosition(0, 0)"
                                << "actionSetSizeAndPositionCancel()" << QRectF(-500, 0, 1000, 500)
                                << QRectF(125, 125, 250, 250);
}

// The size-and-position pair takes the item to a rectangle of the screen, with any fixed size let go,
// and its cancel puts back the design geometry and the fixed flags.
void TestItemScenes::sizeAndPosition()
{
    QFETCH(QString, title);
    QFETCH(bool, group);
    QFETCH(QString, call);
    QFETCH(QString, cancel);
    QFETCH(QRectF, expected);
    QFETCH(QRectF, design);
    loadItems();
    CPageItem *item = itemTitled(title);
    auto holder = showItem(group ? itemTitled(QStringLiteral("G"))->path() : item->path(), group);
    QQuickItem *scene = sceneOf(holder.get());
    QVERIFY(scene);
    if (group) {
        QQuickItem *groupScene = scene;
        QTRY_VERIFY((scene = CSceneHarness::call(groupScene, "childAt", {0}).value<QQuickItem *>()));
    }
    item->setMaximizable(true);
    QCOMPARE(QRectF(scene->position(), scene->size()), design);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    const auto designValues = qScopeGuard(
        [] { CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue); });
    item->setFixedWidth(true);
    const double fixedPixels = item->fixedWidthActual();
    const auto run = [scene](const QString &action) {
        QQmlExpression expression(qmlContext(scene), scene, QStringLiteral("scriptAdaptor.") + action);
        expression.evaluate();
        QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    };
    run(call);
    QTRY_COMPARE(QRectF(scene->position(), scene->size()), expected);
    QVERIFY(!item->isFixedWidth());
    run(cancel);
    QVERIFY(item->isFixedWidth());
    QCOMPARE(item->fixedWidthActual(), fixedPixels);
    item->setFixedWidth(false);
    QTRY_COMPARE(QRectF(scene->position(), scene->size()), design);
}

// An expand after a script moved the item, and its shrink: the item goes back to the place the script
// gave it, with its design size, not to its design place; a move after the shrink starts from there.
void TestItemScenes::shrinkReturnsToMovedPlace()
{
    loadItems();
    CPageItem *b = itemTitled(QStringLiteral("B"));
    b->setMaximizable(true);
    auto holder = showItem(b->path());
    QQuickItem *block = sceneOf(holder.get());
    QVERIFY(block);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    const auto designValues = qScopeGuard(
        [] { CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue); });
    auto *adaptor = qobject_cast<CPageItemScriptAdaptor *>(b->scriptAdaptor());
    emit adaptor->actionSetPositionWithAnimation(0.1, 0.2, 0, 60);
    QTRY_COMPARE(block->position(), QPointF(100, 100));
    emit adaptor->actionExpandWithAnimation(0, 60);
    QTRY_COMPARE(QRectF(block->position(), block->size()), QRectF(0, 0, 1000, 500));
    emit adaptor->actionShrinkWithAnimation(0, 60);
    QTRY_COMPARE(QRectF(block->position(), block->size()), QRectF(100, 100, 500, 250));
    QCOMPARE(b->x(), 0.1);
    emit adaptor->actionSetXWithAnimation(0.3, 0, 60);
    QTRY_COMPARE(block->x(), 300.0);
    QCOMPARE(block->y(), 100.0);
}

// In the editor an inactive item fades to a quarter, and a selected item, or a group holding the
// selection, lies over the others; the player shows the style's opacity and the item's own order.
void TestItemScenes::editorOpacityAndStacking()
{
    loadItems();
    CPageItem *b = itemTitled(QStringLiteral("B"));
    CPageItem *c = itemTitled(QStringLiteral("C"));
    auto *g = qobject_cast<CBlockGroup *>(itemTitled(QStringLiteral("G")));
    b->style()->setPageItemOpacity(0.8);
    b->setZOrder(3);
    g->setZOrder(2);
    const auto restore = qScopeGuard([b, c, g] {
        CContentController::setAppMode(CContentController::Viewer);
        b->setHighlightState(CPageItem::NormalState);
        c->setIsSelected(false);
        g->setChildIsSelected(false);
    });
    CContentController::setAppMode(CContentController::Editor);
    auto holder = showItem(b->path());
    QQuickItem *block = sceneOf(holder.get());
    auto groupHolder = showItem(g->path(), true);
    QQuickItem *group = sceneOf(groupHolder.get());
    QVERIFY(block && group);
    QCOMPARE(block->opacity(), 0.8);
    QCOMPARE(block->z(), 3.0);
    b->setHighlightState(CPageItem::InactiveState);
    QCOMPARE(block->opacity(), 0.25);
    b->setHighlightState(CPageItem::ActiveState);
    QCOMPARE(block->opacity(), 0.8);
    QCOMPARE(group->z(), 2.0);
    c->setIsSelected(true);
    g->setChildIsSelected(true);
    QCOMPARE(group->z(), 10000003.0);
    CContentController::setAppMode(CContentController::Viewer);
    b->setHighlightState(CPageItem::InactiveState);
    QCOMPARE(block->opacity(), 0.8);
    QCOMPARE(group->z(), 2.0);
}

// A movement of a group's content ends with eventScrollStop and then the event of the edge it reached
// (none for the edge it started from): a flick down to the bottom, then one back up to the top.
void TestItemScenes::scrollEdgeEvents()
{
    loadItems();
    CPageItem *g = itemTitled(QStringLiteral("G"));
    auto holder = showItem(g->path(), true);
    QQuickItem *group = sceneOf(holder.get());
    QVERIFY(group);
    QObject *flickable = nullptr;
    QTRY_VERIFY((flickable = group->property("groupFlickable").value<QObject *>()));
    // Content reaching 200 px below the group's 500 px.
    QQmlProperty::write(flickable, QStringLiteral("contentHeight"), 700.0);
    // Flicks along the vertical only, once the group has counted its content again.
    QTRY_COMPARE(flickable->property("flickableDirection").toInt(), 2);
    CSignalRecorder recorder;
    recorder.watch(g->scriptAdaptor(), {QStringLiteral("eventScroll"), QStringLiteral("eventScrollStop"),
                                        QStringLiteral("eventScrollUp"), QStringLiteral("eventScrollDown"),
                                        QStringLiteral("eventScrollLeft"), QStringLiteral("eventScrollRight")});
    // The records from the movement's start event and from its stop event on.
    const auto flick = [&](qreal yVelocity) {
        recorder.clear();
        QMetaObject::invokeMethod(flickable, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, yVelocity));
        const QString stop = QStringLiteral("eventScrollStop()");
        (void)QTest::qWaitFor([&] { return recorder.records().contains(stop); });
        const QStringList records = recorder.records();
        return records.mid(0, 1) + records.mid(records.indexOf(stop));
    };
    QCOMPARE(flick(-3000), QStringList({"eventScroll()", "eventScrollStop()", "eventScrollDown()"}));
    QCOMPARE(flickable->property("contentY").toReal(), 200.0);
    QCOMPARE(flick(3000), QStringList({"eventScroll()", "eventScrollStop()", "eventScrollUp()"}));
    QCOMPARE(flickable->property("contentY").toReal(), 0.0);
}

std::unique_ptr<QObject> TestItemScenes::showGroupWithChildAt(const QRectF &child, bool visible)
{
    loadItems();
    CPageItem *c = itemTitled(QStringLiteral("C"));
    c->setGeometry(child);
    c->setVisible(visible);
    return showItem(itemTitled(QStringLiteral("G"))->path(), true);
}

// The action switches the engine to script values; the next test starts with design values again.
void TestItemScenes::raiseGroupAction(CPageItem *group, const QByteArray &action)
{
    const QList<QByteArray> parts = action.split(' ');
    if (parts.size() == 3) {
        QVERIFY(QMetaObject::invokeMethod(group->scriptAdaptor(), parts.at(0).constData(),
                                          Q_ARG(double, parts.at(1).toDouble()),
                                          Q_ARG(double, parts.at(2).toDouble())));
        return;
    }
    QVERIFY(QMetaObject::invokeMethod(group->scriptAdaptor(), action.constData()));
}

// Children outside the group's 500 x 500 rectangle widen the scrollable area by margins on their sides; a
// hidden child counts for nothing. A change of the margins' sum raises the content-size event.
void TestItemScenes::flickableMargins_data()
{
    QTest::addColumn<QRectF>("child");
    QTest::addColumn<bool>("visible");
    // Left, top, right and bottom margins.
    QTest::addColumn<QList<qreal>>("margins");
    QTest::addColumn<int>("flickDirection");

    QTest::newRow("inside") << QRectF(0.25, 0.25, 0.5, 0.5) << true << QList<qreal>{0, 0, 0, 0} << 0;
    QTest::newRow("left and below") << QRectF(-0.2, 0.5, 0.5, 1) << true << QList<qreal>{100, 0, 0, 250} << 3;
    QTest::newRow("above and right") << QRectF(0.8, -0.4, 0.5, 0.2) << true << QList<qreal>{0, 200, 150, 0}
                                     << 3;
    QTest::newRow("below only") << QRectF(0, 0.5, 1, 1) << true << QList<qreal>{0, 0, 0, 250} << 2;
    QTest::newRow("hidden") << QRectF(-0.2, 0.5, 0.5, 1) << false << QList<qreal>{0, 0, 0, 0} << 0;
}

void TestItemScenes::flickableMargins()
{
    QFETCH(QRectF, child);
    QFETCH(bool, visible);
    QFETCH(QList<qreal>, margins);
    QFETCH(int, flickDirection);

    auto holder = showGroupWithChildAt(child, visible);
    CSignalRecorder recorder;
    recorder.watch(itemTitled(QStringLiteral("G"))->scriptAdaptor(),
                   {QStringLiteral("eventScrollContentSize")});
    QQuickItem *group = sceneOf(holder.get());
    QVERIFY(group);
    QObject *flickable = group->property("groupFlickable").value<QObject *>();
    QVERIFY(flickable);
    const QList<QByteArray> names = {"leftMargin", "topMargin", "rightMargin", "bottomMargin"};
    for (int i = 0; i < names.size(); ++i)
        QTRY_COMPARE(flickable->property(names.at(i).constData()).toReal(), margins.at(i));
    const bool moved = margins != QList<qreal>{0, 0, 0, 0};
    QTest::qWait(100);
    QCOMPARE(recorder.records().size(), moved ? 1 : 0);
    QCOMPARE(group->property("disableHFlick").toBool(), margins.at(0) + margins.at(2) == 0);
    QCOMPARE(group->property("disableVFlick").toBool(), margins.at(1) + margins.at(3) == 0);
    if (flickDirection != 0)
        QCOMPARE(flickable->property("flickableDirection").toInt(), flickDirection);
    else
        QVERIFY(!flickable->property("interactive").toBool());

    // Moving the child back inside the group takes the margins away again.
    itemTitled(QStringLiteral("C"))->setGeometry(QRectF(0.25, 0.25, 0.5, 0.5));
    QTRY_COMPARE(group->property("sumOfMargins").toReal(), 0.0);
}

// The script's scroll actions on a free layout whose child reaches 200 px left of and below the group: the
// ends of each axis, and a step of the group's height to the next or previous part; the group object keeps
// the position.
void TestItemScenes::scrollActions_data()
{
    QTest::addColumn<QByteArrayList>("actions");
    QTest::addColumn<QPointF>("position");

    QTest::newRow("bottom") << QByteArrayList{"actionScrollToBottom"} << QPointF(0, 200);
    QTest::newRow("top") << QByteArrayList{"actionScrollToBottom", "actionScrollToTop"} << QPointF(0, 0);
    QTest::newRow("left") << QByteArrayList{"actionScrollToLeft"} << QPointF(-200, 0);
    QTest::newRow("right") << QByteArrayList{"actionScrollToLeft", "actionScrollToRight"} << QPointF(0, 0);
    QTest::newRow("corner") << QByteArrayList{"actionScrollToLeft", "actionScrollToBottom"}
                            << QPointF(-200, 200);
    QTest::newRow("next") << QByteArrayList{"actionGroupNext"} << QPointF(0, 200);
    QTest::newRow("next then previous") << QByteArrayList{"actionGroupNext", "actionGroupPrev"}
                                        << QPointF(0, 0);
    QTest::newRow("previous at the top") << QByteArrayList{"actionGroupPrev"} << QPointF(0, 0);
    // A position is given as fractions of the scroll range, 0 for its start and 1 for its end.
    QTest::newRow("position: start and end") << QByteArrayList{"actionScrollToPos 0 1"} << QPointF(-200, 200);
    QTest::newRow("position: middle") << QByteArrayList{"actionScrollToPos 0.5 0.5"} << QPointF(-100, 100);
    QTest::newRow("position: beyond both ends") << QByteArrayList{"actionScrollToPos 2 -1"} << QPointF(0, 0);
}

void TestItemScenes::scrollActions()
{
    const auto designValues = qScopeGuard(
        [] { CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue); });
    QFETCH(QByteArrayList, actions);
    QFETCH(QPointF, position);

    auto holder = showGroupWithChildAt(QRectF(-0.4, 0.8, 0.5, 0.6));
    QQuickItem *group = sceneOf(holder.get());
    QVERIFY(group);
    QObject *flickable = group->property("groupFlickable").value<QObject *>();
    QTRY_COMPARE(flickable->property("bottomMargin").toReal(), 200.0);
    auto *g = qobject_cast<CBlockGroup *>(itemTitled(QStringLiteral("G")));
    for (const QByteArray &action : actions)
        raiseGroupAction(g, action);
    QCOMPARE(QPointF(flickable->property("contentX").toReal(), flickable->property("contentY").toReal()),
             position);
    QCOMPARE(QPointF(g->contentX(), g->contentY()), position);
}

// A card layout steps through its cards and goes to the first or last one; it stops at both ends.
void TestItemScenes::cardScrollActions()
{
    const auto designValues = qScopeGuard(
        [] { CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue); });
    loadItems();
    auto *g = qobject_cast<CBlockGroup *>(itemTitled(QStringLiteral("G")));
    g->setGroupLayout(CEnums::LayoutCard);
    auto *second = qobject_cast<CPageItem *>(g->createChild(CEnums::Block, QStringLiteral("Gallery")));
    second->setTitle(QStringLiteral("D"));
    auto holder = showItem(g->path(), true);
    QQuickItem *group = sceneOf(holder.get());
    QVERIFY(group);
    QObject *list = nullptr;
    QTRY_VERIFY((list = group->property("groupFlickable").value<QObject *>()));
    QTRY_COMPARE(list->property("count").toInt(), 2);
    const QList<QPair<QByteArray, int>> steps = {{"actionGroupNext", 1}, {"actionGroupNext", 1},
                                                 {"actionGroupPrev", 0}, {"actionGroupPrev", 0},
                                                 {"actionScrollToBottom", 1}, {"actionScrollToTop", 0},
                                                 {"actionScrollToRight", 1}, {"actionScrollToLeft", 0}};
    for (const auto &step : steps) {
        raiseGroupAction(g, step.first);
        QVERIFY2(list->property("currentIndex").toInt() == step.second, step.first.constData());
    }
}

// A group repeated for a table's rows shows the row of its index: its blocks with a data field read
// their value from the row (the first of their comma-separated fields) and read again when the index
// or the rows change; a block without a field and a group not in a table stay unconnected.
void TestItemScenes::tableConnectedGroup()
{
    loadItems();
    CPageItem *g = itemTitled(QStringLiteral("G"));
    auto *c = qobject_cast<CBlock *>(itemTitled(QStringLiteral("C")));
    c->setDbFieldName(QStringLiteral("name,age"));
    auto holder = showItem(g->path(), true);
    QQuickItem *group = sceneOf(holder.get());
    QVERIFY(group);
    QQuickItem *block = nullptr;
    QTRY_VERIFY((block = CSceneHarness::call(group, "childAt", {0}).value<QQuickItem *>()));
    // The table's model as the table layouts hand it over: rows read by number and field name.
    auto table = create(CContentController::instance()->qmlEngine(),
                        "import QtQuick 2.12\n"
                        "QtObject {\n"
                        "    signal modelReset()\n"
                        "    property var rows: [{name: ' Ann '}, {name: 'Bob'}]\n"
                        "    function get(row, field) { return rows[row] ? rows[row][field] : undefined }\n"
                        "    function modelRowToDataId(row) { return 'id' + row }\n"
                        "}\n");
    QVERIFY(table);
    group->setProperty("qmlModelGroup", QVariant::fromValue(table.get()));
    QVERIFY(!group->property("tableConnect").toBool());
    QCOMPARE(block->property("tableValue").toString(), QString());
    group->setProperty("groupInTable", true);
    QVERIFY(group->property("tableConnect").toBool());
    QVERIFY(block->property("tableConnect").toBool());
    QCOMPARE(block->property("tableValue").toString(), QStringLiteral("Ann"));
    group->setProperty("groupIndex", 1);
    QCOMPARE(block->property("tableValue").toString(), QStringLiteral("Bob"));
    QCOMPARE(CSceneHarness::call(group, "getRowIdByNum", {1}).toString(), QStringLiteral("id1"));
    table->setProperty("rows", QVariantList{QVariantMap{{"name", "Cy"}}, QVariantMap{{"name", "Dee"}}});
    QMetaObject::invokeMethod(table.get(), "modelReset");
    QCOMPARE(block->property("tableValue").toString(), QStringLiteral("Dee"));
    group->setProperty("groupIndex", 5);
    QCOMPARE(block->property("tableValue").toString(), QString());
    c->setDbFieldName(QString());
    QVERIFY(!block->property("tableConnect").toBool());
}

// A style that sets nothing loads no effect; an opaque border with a width loads the border.
void TestItemScenes::styles()
{
    loadItems();
    CPageItem *b = itemTitled(QStringLiteral("B"));
    auto holder = showItem(b->path());
    QQuickItem *block = sceneOf(holder.get());
    QVERIFY(block);
    QTest::qWait(50);
    const auto loaders = block->findChildren<QQuickItem *>();
    for (QQuickItem *loader : loaders) {
        if (loader->inherits("QQuickLoader") && loader->property("item").value<QObject *>())
            QVERIFY2(!loader->property("source").toUrl().path().contains(QLatin1String("/style/")),
                     qPrintable(loader->property("source").toString()));
    }
    QVERIFY(!block->findChild<QQuickItem *>(QStringLiteral("Border.qml")));
    b->style()->setPageItemBorderColorStr(QStringLiteral("#ff2080c0"));
    b->style()->setPageItemBorderWidthStr(QStringLiteral("4"));
    QTRY_VERIFY(block->findChild<QQuickItem *>(QStringLiteral("Border.qml")));
}

// A styled item's content lies inside its style, over the background and under the border and the other
// effects drawn over it; an unstyled item's content lies in the frame itself.
void TestItemScenes::styledContentUnderEffects()
{
    loadItems();
    CPageItem *b = itemTitled(QStringLiteral("B"));
    auto holder = showItem(b->path());
    QQuickItem *block = sceneOf(holder.get());
    QVERIFY(block);
    const auto contentLoader = [block] {
        auto *content = block->property("blockContent").value<QQuickItem *>();
        return content ? content->parentItem() : nullptr;
    };
    QTRY_VERIFY(contentLoader());
    QCOMPARE(contentLoader()->parentItem(), block);
    b->setMaximizable(true);
    b->style()->setPageItemBorderColorStr(QStringLiteral("#ff2080c0"));
    b->style()->setPageItemBorderWidthStr(QStringLiteral("4"));
    QQuickItem *border = nullptr;
    QTRY_VERIFY((border = block->findChild<QQuickItem *>(QStringLiteral("Border.qml"))));
    QTRY_VERIFY(contentLoader());
    QCOMPARE(contentLoader()->objectName(), QStringLiteral("styledContentLoader"));
    QQuickItem *style = contentLoader()->parentItem();
    QCOMPARE(block->property("p_styleLoader").value<QObject *>()->property("item").value<QQuickItem *>(),
             style);
    QCOMPARE(border->parentItem()->parentItem(), style);
    const QList<QQuickItem *> layers = style->childItems();
    QVERIFY(layers.indexOf(contentLoader()) < layers.indexOf(border->parentItem()));
    QTRY_VERIFY(block->property("loaded").toBool());
}

// A background image the block's style inherits reaches the image scene resolved: the page's image, or none
// where no style up the chain sets one (the style then reads back its "Inherited" mark).
void TestItemScenes::inheritedBackgroundImage_data()
{
    QTest::addColumn<QString>("pageMedia");
    QTest::addColumn<QString>("rootMedia");
    QTest::addColumn<QString>("shown");

    QTest::newRow("from the page") << "page.png" << "" << "page.png";
    QTest::newRow("from the project") << "Inherited" << "root.png" << "root.png";
    QTest::newRow("set nowhere") << "Inherited" << "Inherited" << "";
}

void TestItemScenes::inheritedBackgroundImage()
{
    QFETCH(QString, pageMedia);
    QFETCH(QString, rootMedia);
    QFETCH(QString, shown);

    loadItems();
    CPageItem *b = itemTitled(QStringLiteral("B"));
    b->setMaximizable(true);
    CContentController::magazine()->style()->setPageItemBackgroundMediaStr(rootMedia);
    b->page()->style()->setPageItemBackgroundMediaStr(pageMedia);
    QCOMPARE(b->style()->pageItemBackgroundMediaValue(), QStringLiteral("Inherited"));
    auto holder = showItem(b->path());
    QQuickItem *block = sceneOf(holder.get());
    QVERIFY(block);
    QObject *loader = nullptr;
    QTRY_VERIFY((loader = block->findChild<QObject *>(QStringLiteral("backgroundImageLoader"))));
    if (shown.isEmpty()) {
        QTest::qWait(50);
        QVERIFY(!loader->property("item").value<QObject *>());
        return;
    }
    QObject *image = nullptr;
    QTRY_VERIFY((image = loader->property("item").value<QObject *>()));
    QCOMPARE(image->property("source").toUrl().fileName(), shown);
}

// The container effect's scale and opacity snap back to 1 at their minimum.
void TestItemScenes::containerEffectSnaps()
{
    QQmlEngine engine;
    auto root = create(&engine, "import QtQuick 2.12\n"
                                "Item {\n"
                                "    id: pageItem\n"
                                "    property int resizeDuration: 100\n"
                                "    property int resizeAnimation: 0\n"
                                "    property string alphaMaskFS: ''\n"
                                "    property Item shaderSource: null\n"
                                "    property Item containerBlurMaskItem: null\n"
                                "    property alias effect: loader.item\n"
                                "    Loader { id: loader; source: 'style/ContainerEffect.qml' }\n"
                                "}\n");
    QVERIFY(root);
    auto *effect = root->property("effect").value<QQuickItem *>();
    QVERIFY(effect);
    effect->setScale(0.6);
    QCOMPARE(effect->scale(), 0.6);
    effect->setScale(0.5);
    QCOMPARE(effect->scale(), 1.0);
    effect->setOpacity(0.4);
    QCOMPARE(effect->opacity(), 1.0);
}

// The list keeps its object and reuses rows: a shorter source removes the rows at the end and
// overwrites the others; nothing is copied before the owner is ready.
void TestItemScenes::newModel()
{
    QQmlEngine engine;
    auto root = create(&engine, "import QtQuick 2.12\nimport \"ui\"\n"
                                "Item {\n"
                                "    property bool delayProperty: false\n"
                                "    property alias list: model\n"
                                "    NewModel { id: model }\n"
                                "}\n");
    QVERIFY(root);
    QObject *model = root->property("list").value<QObject *>();
    auto rows = [](int count, int first) {
        QVariantList result;
        for (int i = 0; i < count; ++i) {
            result.append(QVariantMap{{"path", QStringLiteral("/p/%1").arg(first + i)},
                                      {"type", i % 2 ? 2 : 3}, {"id", first + i}});
        }
        return result;
    };
    model->setProperty("modelPageItem", rows(5, 0));
    QTest::qWait(20);
    auto *list = model->property("itemListModel").value<QObject *>();
    QVERIFY(list);
    QCOMPARE(list->property("count").toInt(), 0);

    root->setProperty("delayProperty", true);
    QTRY_COMPARE(list->property("count").toInt(), 5);
    QCOMPARE(model->property("blockCount").toInt(), 3);
    QCOMPARE(model->property("groupCount").toInt(), 2);

    model->setProperty("modelPageItem", rows(3, 10));
    QTRY_COMPARE(list->property("count").toInt(), 3);
    QCOMPARE(model->property("itemListModel").value<QObject *>(), list);
    QQmlExpression paths(qmlContext(root.get()), root.get(),
                         QStringLiteral("[0, 1, 2].map(function (i) {\n"
                                        "    return list.itemListModel.get(i).path })"));
    QCOMPARE(paths.evaluate().toStringList(), QStringList({"/p/10", "/p/11", "/p/12"}));
    QCOMPARE(model->property("pageItemsCount").toInt(), 3);
    QCOMPARE(model->property("blockCount").toInt(), 2);
}

void TestItemScenes::pageEvents_data()
{
    QTest::addColumn<bool>("masterPage");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<QString>("events");
    const QString pressed = QStringLiteral("pagePressed,eventItemPressed,");
    QTest::newRow("still") << false << QPoint(0, 0) << pressed + "eventItemClicked";
    QTest::newRow("within both thresholds") << false << QPoint(100, -50) << pressed + "eventItemClicked";
    QTest::newRow("diagonal") << false << QPoint(200, 100) << pressed + "eventItemClicked,eventSwipeRight";
    QTest::newRow("left") << false << QPoint(-101, 0) << pressed + "eventItemClicked,eventSwipeLeft";
    QTest::newRow("down") << false << QPoint(0, 51) << pressed + "eventItemClicked,eventSwipeDown";
    QTest::newRow("up") << false << QPoint(50, -60) << pressed + "eventItemClicked,eventSwipeUp";
    QTest::newRow("master page") << true << QPoint(200, 100) << QString();
}

// A press stores the point relative to the page-item container in the project; a release raises the
// click and at most one swipe, the horizontal one first.
void TestItemScenes::pageEvents()
{
    QFETCH(bool, masterPage);
    QFETCH(QPoint, move);
    QFETCH(QString, events);
    QQmlEngine engine;
    auto root = create(&engine, "import QtQuick 2.12\n"
                                "Item {\n"
                                "    id: pageUi\n"
                                "    property var events: []\n"
                                "    property bool isMasterPage\n"
                                "    property real mouseX: -1\n"
                                "    property real mouseY: -1\n"
                                "    signal pagePressed()\n"
                                "    width: 1000; height: 600\n"
                                "    onPagePressed: events.push('pagePressed')\n"
                                "    QtObject { id: magazineData\n"
                                "        function setMouseX(x) { pageUi.mouseX = x }\n"
                                "        function setMouseY(y) { pageUi.mouseY = y } }\n"
                                "    QtObject { id: adaptor\n"
                                "        signal eventItemPressed(); signal eventItemClicked()\n"
                                "        signal eventItemDoublePressed(); signal eventMouseOver()\n"
                                "        signal eventSwipeLeft(); signal eventSwipeRight()\n"
                                "        signal eventSwipeUp(); signal eventSwipeDown()\n"
                                "        Component.onCompleted: {\n"
                                "            for (var name in adaptor)\n"
                                "                if (/^event[A-Za-z]*$/.test(name) && adaptor[name].connect)\n"
                                "                    adaptor[name].connect(\n"
                                "                        pageUi.events.push.bind(pageUi.events, name))\n"
                                "        } }\n"
                                "    QtObject { id: pageInfo\n"
                                "        property bool isPage: true\n"
                                "        property var page: ({\"scriptAdaptor\": adaptor}) }\n"
                                "    Item { id: pageItemContainer; y: 100; width: 1000; height: 500\n"
                                "        Loader { id: area; y: -100; width: 1000; height: 600\n"
                                "            source: \"ui/PageEventItemClickArea.qml\" } }\n"
                                "    property alias area: area\n"
                                "}\n");
    QVERIFY(root);
    root->setProperty("isMasterPage", masterPage);
    auto *area = root->property("area").value<QQuickItem *>();
    QVERIFY(area);
    QObject *scene = area->property("item").value<QObject *>();
    QVERIFY(scene);
    // (250, 100) of the container lies 100 lower in the area.
    CSceneHarness::call(scene, "pressAt", {250, 200});
    CSceneHarness::call(scene, "releaseAt", {250 + move.x(), 200 + move.y()});
    QCOMPARE(root->property("events").toStringList().join(QLatin1Char(',')), events);
    if (!masterPage) {
        QCOMPARE(root->property("mouseX").toReal(), 0.25);
        QCOMPARE(root->property("mouseY").toReal(), 0.2);
    } else {
        QCOMPARE(root->property("mouseX").toReal(), -1.0);
    }
}

std::unique_ptr<QObject> TestItemScenes::createSensors()
{
    CMagazine *magazine = CContentController::magazine();
    magazine->setAccelerometerEnabled(false);
    magazine->setOrientationSensorEnabled(false);
    magazine->setRotateMaximized(false);
    QQmlComponent component(CContentController::instance()->qmlEngine(),
                            QUrl(QStringLiteral("qrc:/qml/Sensors.qml")));
    std::unique_ptr<QObject> sensors(component.create());
    if (!sensors)
        qWarning() << component.errorString();
    return sensors;
}

QObject *TestItemScenes::sensorScene(QObject *sensors, const QString &name)
{
    // The loaders are the Repeater's items, children of the scene as items only.
    QQuickItem *loader = nullptr;
    for (QQuickItem *child : qobject_cast<QQuickItem *>(sensors)->childItems()) {
        if (child->objectName() == name)
            loader = child;
    }
    if (!loader)
        return nullptr;
    for (int i = 0; i < 100 && loader->property("status").toInt() == 2; ++i)
        QTest::qWait(10);
    return loader->property("item").value<QObject *>();
}

// Equal readings are stored once and raise eventSensor once.
void TestItemScenes::sensorDuplicates()
{
    CMagazine *magazine = CContentController::magazine();
    auto sensors = createSensors();
    QVERIFY(sensors);
    magazine->setAccelerometerEnabled(true);
    QObject *accelerometer = sensorScene(sensors.get(), QStringLiteral("Accelerometer"));
    QVERIFY(accelerometer);
    CSignalRecorder recorder;
    recorder.watch(magazine->magazineScriptAdaptor(), {QStringLiteral("eventSensor")});
    const QVariantMap reading{{"x", 1.5}, {"y", -2.0}, {"z", 9.75}};
    CSceneHarness::call(accelerometer, "handleReading", {reading});
    CSceneHarness::call(accelerometer, "handleReading", {reading});
    QCOMPARE(recorder.records(), QStringList({"eventSensor()"}));
    QCOMPARE(magazine->accelerometerX(), 1.5);
    QCOMPARE(magazine->accelerometerY(), -2.0);
    QCOMPARE(magazine->accelerometerZ(), 9.75);
}

// Only a reading that turns the screen between portrait and landscape is stored and raises events.
void TestItemScenes::orientationSensor()
{
    CMagazine *magazine = CContentController::magazine();
    magazine->setIsScreenLandscape(false);
    magazine->setOrientationSensorOrientation(1);
    auto sensors = createSensors();
    QVERIFY(sensors);
    magazine->setOrientationSensorEnabled(true);
    QObject *orientation = sensorScene(sensors.get(), QStringLiteral("OrientationSensor"));
    QVERIFY(orientation);
    CSignalRecorder recorder;
    recorder.watch(magazine, {QStringLiteral("orientationSensorOrientationChanged"),
                              QStringLiteral("isScreenLandscapeChanged"),
                              QStringLiteral("sensorOrientationChanged")});
    recorder.watch(magazine->magazineScriptAdaptor(),
                   {QStringLiteral("eventSensor"), QStringLiteral("eventScreenOrientation")});
    auto read = [&](int value) {
        CSceneHarness::call(orientation, "handleReading", {QVariantMap{{"orientation", value}}});
        return recorder.takeRecords();
    };
    QCOMPARE(read(5), QStringList());
    QCOMPARE(read(3), QStringList({"orientationSensorOrientationChanged(3)", "isScreenLandscapeChanged(true)",
                                   "sensorOrientationChanged(3)", "eventSensor()",
                                   "eventScreenOrientation()"}));
    QCOMPARE(read(4), QStringList());
    QCOMPARE(magazine->orientationSensorOrientation(), 3);
    QCOMPARE(read(6), QStringList());
    QCOMPARE(read(1).size(), 5);
    QCOMPARE(magazine->isScreenLandscape(), false);
}

// A sensor's scene is loaded only while the project enables it; the orientation scene also while the
// project rotates maximised items and allows an orientation.
void TestItemScenes::sensorLoading()
{
    CMagazine *magazine = CContentController::magazine();
    auto sensors = createSensors();
    QVERIFY(sensors);
    magazine->setAccelerometerEnabled(true);
    QVERIFY(sensorScene(sensors.get(), QStringLiteral("Accelerometer")));
    magazine->setAccelerometerEnabled(false);
    QVERIFY(!sensorScene(sensors.get(), QStringLiteral("Accelerometer")));
    magazine->setAccelerometerEnabled(true);
    QVERIFY(sensorScene(sensors.get(), QStringLiteral("Accelerometer")));

    QVERIFY(!sensorScene(sensors.get(), QStringLiteral("OrientationSensor")));
    magazine->setAllowOrientation(CMagazine::Landscape);
    magazine->setRotateMaximized(true);
    QVERIFY(sensorScene(sensors.get(), QStringLiteral("OrientationSensor")));
    magazine->setAllowOrientation(CMagazine::Both);
    QVERIFY(!sensorScene(sensors.get(), QStringLiteral("OrientationSensor")));
    QVERIFY(!sensorScene(sensors.get(), QStringLiteral("GpsSensor")));
}

KESTROVA_TEST_MAIN(TestItemScenes)
#include "tst_item_scenes.moc"
