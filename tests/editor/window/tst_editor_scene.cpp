// The editor's preview scene (editor.qml) on the engine, drawn offscreen, with a recording "editor" and a
// 1920 x 1080 project (the sample and an empty page after it): opening, the keys that move, resize and
// delete the selected item, the orientation of a project locked to one orientation, and the drop zones.
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "csampleproject.h"
#include "csceneharness.h"
#include "widgetstestmain.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

namespace {
// The editor as the scene sees it: the properties it reads and the operations it calls, each call
// recorded by name.
const QByteArray recordingEditor = R"qml(
import QtQuick 2.12
QtObject {
    id: recordingEditor
    property var calls: []
    property int previewWidth: 1920
    property int previewHeight: 1080
    property real scale: 0.5
    property bool playMode: false
    property bool enablePan: false
    property bool rotateMagazine: false
    property bool disableQmlContent: false
    property bool scriptingDisabled: false
    property string videoRenderer: ""
    property var cacheController: null
    property var selectedPageItemPaths: []
    property bool currentPageHaveSelectedItem: selectedPageItemPaths.length > 0
    property bool masterPageHaveSelectedItem: false
    property bool showBoundingBoxes: false
    property QtObject pageItemEditor: QtObject {
        property var itemPaths: recordingEditor.selectedPageItemPaths
        property real x: 0.5
        property real y: 0.5
        property real width: 0.2
        property real height: 0.2
        property real rotationZ: 0
    }
    property QtObject properties: QtObject {
        property int deviceOs: 0
        property int deviceStatusBar: 20
        property real deviceDensity: 1
        property string deviceMockup: ""
        property bool deviceImage: false
        property bool mobileOSCompatibilityMode: false
    }
    function record(name) { calls = calls.concat([name]) }
    function deleteSelectedItems() { record("deleteSelectedItems") }
    function selectCurrentPage() { record("selectCurrentPage") }
    function whenInitFinished() { record("whenInitFinished") }
    function addDragFiles(text) { record("addDragFiles(" + text + ")") }
    function setPlayMode(on) { record("setPlayMode") }
    function setSelectedPath(path) {}
    function isPathSelected(path) { return false }
    function addPathToSelection(path) {}
    function removePathFromSelection(path) {}
    function selectQmlPage() {}
    function selectQmlBlockProperties() {}
    function selectQmlPageItemGeometry(x, y, w, h, r) {}
    function setHaveFocusedTextControls(on) {}
}
)qml";
}

// The engine and the project controller are shared by all cases, while init() reloads the project
// and makes a new recording editor for each row and cleanup() takes the view and editor down
// again. A test first sets up the magazine or m_editor, then calls showEditor(), and afterwards
// reads the result from scene items, the magazine or calls().
class TestEditorScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opening();
    void keys_data();
    void keys();
    void deleteKey();
    void orientation_data();
    void orientation();
    void screenOrientation();
    void dropZones();
    void deviceFrame_data();
    void deviceFrame();

private:
    QQuickItem *showEditor();
    QObject *pageItemEditor() const;
    QStringList calls() const;

    CSceneHarness m_harness;
    // Owned here, while the engine's root context merely refers to it under the name editor;
    // cleanup() therefore withdraws the name before the object goes.
    std::unique_ptr<QObject> m_editor;
    // Number of the page without blocks that init() appends; dropZones() turns to it.
    int m_emptyPage = 0;
};

// Runs once, and in this order: the types are registered before the engine that needs them starts,
// and the renderer is chosen before the first view, since Qt Quick settles its scene graph
// back-end with the first window.
void TestEditorScene::initTestCase()
{
    CContentController::initTypes();
    CSceneHarness::useSoftwareRenderer();
    QVERIFY(CSceneHarness::startEngine(CContentController::Editor));
}

// Also runs before every data row, so changes a row makes to the size, the allowed orientation or
// the current page do not reach the next one. Each case begins on page 1 of the sample at 1920 x
// 1080.
void TestEditorScene::init()
{
    CMagazine source;
    source.resetMagazine();
    CSampleProject::build(&source);
    source.createPage()->setTitle(QStringLiteral("Empty"));
    QVERIFY(CSceneHarness::loadProject(&source));
    // From here on the tests work with the controller's magazine; source is a local that ends with
    // this function.
    CMagazine *magazine = CContentController::magazine();
    QCOMPARE(magazine->width(), 1920);
    QCOMPARE(magazine->height(), 1080);
    // Page numbers start at 0 and the empty page was created last, so its number is the count less
    // one.
    m_emptyPage = magazine->pageCountAbs() - 1;
    // The sample's own rules run in the editor's scene too: an arrow key of the case before may still
    // be turning a page, after which the page is set.
    QTRY_VERIFY(CContentController::instance()->setCurrentPageNumber(1, true));

    QQmlEngine *engine = CContentController::instance()->qmlEngine();
    QQmlComponent component(engine);
    component.setData(recordingEditor, QUrl());
    m_editor.reset(component.create());
    // create() returns null when the QML text above has an error; the component's message then
    // says where.
    QVERIFY2(m_editor, qPrintable(component.errorString()));
    // This has to happen before showEditor() loads the scene, whose bindings look up editor as
    // they are first evaluated.
    engine->rootContext()->setContextProperty(QStringLiteral("editor"), m_editor.get());
}

// The order matters: the view closes first, then the context drops the name, and the object is
// deleted last. Deleting it earlier would leave a live scene with bindings to an editor that is
// gone.
void TestEditorScene::cleanup()
{
    m_harness.close();
    CContentController::instance()->qmlEngine()->rootContext()->setContextProperty(QStringLiteral("editor"),
                                                                                 QVariant());
    m_editor.reset();
}

// Loads the scene into a 1200 x 800 view and waits until the window is active, because key events
// need a focused window. It returns null when loading fails, with the errors logged, or when the
// window does not become active; callers must check the result. The project may still be loading
// on return, so most tests go on to wait for magazineLoaded.
QQuickItem *TestEditorScene::showEditor()
{
    QQuickItem *root = m_harness.show(QUrl(QStringLiteral("qrc:/qml/editor.qml")), QSize(1200, 800));
    if (!root) {
        qWarning("%s", qPrintable(m_harness.errors()));
        return nullptr;
    }
    if (!QTest::qWaitForWindowActive(m_harness.view()))
        return nullptr;
    return root;
}

QObject *TestEditorScene::pageItemEditor() const
{
    return m_editor->property("pageItemEditor").value<QObject *>();
}

// The recorder replaces its array on each call rather than appending to it, so a list fetched
// earlier does not grow; ask again after each action.
QStringList TestEditorScene::calls() const
{
    return m_editor->property("calls").toStringList();
}

// The magazine opens at the editor's scale, announces the project and reports that it is ready.
void TestEditorScene::opening()
{
    CMagazineScriptAdaptor *adaptor = CContentController::magazine()->magazineScriptAdaptor();
    // The project is announced while the scene opens, so a spy attached after showEditor() could
    // miss it.
    QSignalSpy opened(adaptor, &CMagazineScriptAdaptor::eventOpenedProject);
    QQuickItem *root = showEditor();
    QVERIFY(root);
    QTRY_VERIFY(root->property("magazineLoaded").toBool());
    QCOMPARE(opened.count(), 1);
    QVERIFY(calls().contains(QStringLiteral("whenInitFinished")));
    auto *container = root->findChild<QQuickItem *>(QStringLiteral("magazineInEditorContainer"));
    QVERIFY(container);
    // The project's size times the recorder's scale: 1920 x 0.5 = 960 and 1080 x 0.5 = 540. Scale
    // 0.25 below gives 480 x 270, and is compared without waiting because a binding follows at
    // once.
    QCOMPARE(container->size(), QSizeF(960, 540));
    // This is the width of the view, not of the scaled magazine.
    QCOMPARE(CContentController::magazine()->editorWidth(), 1200);
    m_editor->setProperty("scale", 0.25);
    QCOMPARE(container->size(), QSizeF(480, 270));
}

// Positions and sizes are fractions of the project, so one design pixel is 1/1920 across and
// 1/1080 down. Shift makes the step ten pixels and Control changes the size instead of the
// position. Control with Shift and Up thus takes 10/1080, about 0.0093, off the height.
void TestEditorScene::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("property");
    QTest::addColumn<double>("change");
    QTest::newRow("right") << int(Qt::Key_Right) << int(Qt::NoModifier) << "x" << 1.0 / 1920;
    QTest::newRow("shift right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << "x" << 10.0 / 1920;
    QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier) << "x" << -1.0 / 1920;
    QTest::newRow("down") << int(Qt::Key_Down) << int(Qt::NoModifier) << "y" << 1.0 / 1080;
    QTest::newRow("control right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << "width" << 1.0 / 1920;
    QTest::newRow("control shift up") << int(Qt::Key_Up) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                      << "height" << -10.0 / 1080;
}

// The selected item moves or changes size by design pixels; with nothing selected nothing moves.
void TestEditorScene::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, property);
    QFETCH(double, change);
    QQuickItem *root = showEditor();
    QVERIFY(root);
    QTRY_VERIFY(root->property("magazineLoaded").toBool());
    QObject *item = pageItemEditor();
    const double before = item->property(qPrintable(property)).toDouble();
    QTest::keyClick(m_harness.view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Nothing is selected yet, so the value must be exactly the old one and no tolerance is
    // needed.
    QCOMPARE(item->property(qPrintable(property)).toDouble(), before);
    // Proves that the key did arrive; otherwise the unchanged value above could just mean a lost
    // event.
    QCOMPARE(CContentController::magazine()->pressedKey(), key);

    // Filling the list also turns currentPageHaveSelectedItem true, as the recorder binds it to
    // the list's length.
    m_editor->setProperty("selectedPageItemPaths", QStringList{QStringLiteral("1 1")});
    QTest::keyClick(m_harness.view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Adding a fraction such as 1/1920 to 0.5 is subject to rounding, so the result is compared
    // within a tolerance far below one pixel.
    QVERIFY(qAbs(item->property(qPrintable(property)).toDouble() - (before + change)) < 1e-9);
}

void TestEditorScene::deleteKey()
{
    QQuickItem *root = showEditor();
    QVERIFY(root);
    QTRY_VERIFY(root->property("magazineLoaded").toBool());
    QTest::keyClick(m_harness.view(), Qt::Key_Delete);
    // The scene passes the key on once even though the selection is empty here. The recorder only
    // notes the call and removes nothing.
    QCOMPARE(calls().count(QStringLiteral("deleteSelectedItems")), 1);
}

// The second row has the same design and the same turn request as the first, and differs only in
// allowing both orientations: that alone brings the rotation from -90 to 0.
void TestEditorScene::orientation_data()
{
    QTest::addColumn<int>("allow");
    QTest::addColumn<QSize>("design");
    QTest::addColumn<bool>("rotate");
    QTest::addColumn<double>("rotation");
    QTest::newRow("portrait only, turned") << int(CMagazine::Portrait) << QSize(1080, 1920) << true << -90.0;
    QTest::newRow("both orientations") << int(CMagazine::Both) << QSize(1080, 1920) << true << 0.0;
    QTest::newRow("landscape only, as designed") << int(CMagazine::Landscape) << QSize(1920, 1080) << false
                                                 << 0.0;
}

// A project locked to portrait shown in a landscape preview is drawn turned by -90 degrees.
void TestEditorScene::orientation()
{
    QFETCH(int, allow);
    QFETCH(QSize, design);
    QFETCH(bool, rotate);
    QFETCH(double, rotation);
    CMagazine *magazine = CContentController::magazine();
    // The size, the lock and the turn are all set before the scene is shown, so it loads with
    // them. The recorder's preview stays at 1920 x 1080, which is landscape.
    magazine->setWidth(design.width());
    magazine->setHeight(design.height());
    magazine->setAllowOrientation(CMagazine::ProjectOrientation(allow));
    m_editor->setProperty("rotateMagazine", rotate);
    QQuickItem *root = showEditor();
    QVERIFY(root);
    CSceneHarness::call(root, "changeOrientation");
    QCOMPARE(root->property("editorRotation").toDouble(), rotation);
    auto *scene = root->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
    QVERIFY(scene);
    // The root's editorRotation is right as soon as the call returns; the item's own rotation is
    // polled, as it may reach the value later.
    QTRY_COMPARE(scene->rotation(), rotation);
}

// The orientation flags follow the preview; their events are raised with scripts on for the moment.
void TestEditorScene::screenOrientation()
{
    QQuickItem *root = showEditor();
    QVERIFY(root);
    QTRY_VERIFY(root->property("magazineLoaded").toBool());
    CMagazine *magazine = CContentController::magazine();
    CProject *project = CContentController::instance()->project();
    CMagazineScriptAdaptor *adaptor = magazine->magazineScriptAdaptor();
    QSignalSpy screen(adaptor, &CMagazineScriptAdaptor::eventScreenOrientation);
    QSignalSpy turned(adaptor, &CMagazineScriptAdaptor::eventOrientation);
    // Scripts start switched off, so the checks below can tell that the update switches them on
    // for its events and off again afterwards.
    project->setScriptingEnabled(false);
    // The opposite of the present value is passed below, so the first call is a change whatever
    // the scene set while loading.
    const bool screenLandscape = magazine->isScreenLandscape();
    // The preview becomes upright before the call, since the project's landscape and portrait
    // flags are expected to follow these two sizes.
    m_editor->setProperty("previewWidth", 1080);
    m_editor->setProperty("previewHeight", 1920);
    CSceneHarness::call(root, "updateScreenLandscape", {!screenLandscape});
    QCOMPARE(magazine->isScreenLandscape(), !screenLandscape);
    QVERIFY(!magazine->isLandscape());
    QVERIFY(magazine->isPortrait());
    QCOMPARE(screen.count(), 1);
    QCOMPARE(turned.count(), 1);
    QVERIFY(project->scriptingEnabled());
    // Scripting is still on right after the call and goes off only later, once the event loop has
    // run, hence the wait.
    QTRY_VERIFY(!project->scriptingEnabled());
    // The same value a second time is no change, so both counts stay at 1.
    CSceneHarness::call(root, "updateScreenLandscape", {!screenLandscape});
    QCOMPARE(screen.count(), 1);
    QCOMPARE(turned.count(), 1);
}

// The whole area takes dropped files only while the page has no blocks; the edges take them otherwise.
void TestEditorScene::dropZones()
{
    QQuickItem *root = showEditor();
    QVERIFY(root);
    QTRY_VERIFY(root->property("magazineLoaded").toBool());
    auto *loader = root->findChild<QQuickItem *>(QStringLiteral("loaderDrag"));
    QVERIFY(loader);
    QQuickItem *container = nullptr;
    // The loader may fill its item later, so the assignment is part of the polled condition and is
    // repeated until it yields an item. The extra parentheses keep it a single expression.
    QTRY_VERIFY((container = loader->property("item").value<QQuickItem *>()));
    auto *all = container->findChild<QQuickItem *>(QStringLiteral("dropAreaAll"));
    auto *top = container->findChild<QQuickItem *>(QStringLiteral("dropAreaTop"));
    QVERIFY(all);
    QVERIFY(top);
    // The precondition for the first half: page 1 of the sample has blocks, so the edges are open
    // and the whole area is closed.
    QVERIFY(CContentController::currentPage()->blocksCount() > 0);
    QVERIFY(!all->isEnabled());
    QVERIFY(top->isEnabled());
    QVERIFY(CContentController::instance()->setCurrentPageNumber(m_emptyPage, true));
    // The zones follow the page change through the scene, so the first of them is polled; the
    // other is then checked directly.
    QTRY_VERIFY(all->isEnabled());
    QVERIFY(!top->isEnabled());

    const QVariantList urls = {QUrl(QStringLiteral("file:///tmp/a.png")), QUrl(QStringLiteral("file:///tmp/b.png"))};
    // The outer list holds the arguments of the call. Wrapping urls in a QVariant makes it one
    // argument, a list of two, instead of two separate arguments.
    CSceneHarness::call(container, "drop", QVariantList{QVariant(urls)});
    // The scene joins the addresses with a comma after each one, the last included, so the text
    // ends in a comma.
    QCOMPARE(calls().last(), QStringLiteral("addDragFiles(file:///tmp/a.png,file:///tmp/b.png,)"));
}

// System 0 shows no frame even though a picture is named. For systems 1 and 2 the name decides:
// empty gives the grey body, while 6plus gives mockup_6plus.png.
void TestEditorScene::deviceFrame_data()
{
    QTest::addColumn<int>("os");
    QTest::addColumn<QString>("mockup");
    QTest::addColumn<QString>("shown");
    QTest::newRow("desktop: none") << 0 << "x" << "";
    QTest::newRow("phone without a frame picture: grey") << 2 << "" << "#808080";
    for (const char *frame : {"x", "5", "6", "6plus", "xr", "xsplus"})
        QTest::newRow(frame) << 1 << QString::fromLatin1(frame) << QStringLiteral("mockup_%1.png").arg(frame);
}

// Phones are shown in a frame: the picture the device list names, or a grey body without one.
void TestEditorScene::deviceFrame()
{
    QFETCH(int, os);
    QFETCH(QString, mockup);
    QFETCH(QString, shown);
    auto *device = m_editor->property("properties").value<QObject *>();
    device->setProperty("deviceOs", os);
    device->setProperty("deviceMockup", mockup);
    // Switched on in every row, so only the system and the mockup name decide what appears.
    device->setProperty("deviceImage", true);
    QQuickItem *root = showEditor();
    QVERIFY(root);
    auto *loader = root->findChild<QQuickItem *>(QStringLiteral("deviceMockupLoader"));
    QVERIFY(loader);
    // A loader that shows nothing has a null item, which is what the desktop row expects.
    auto *frame = loader->property("item").value<QQuickItem *>();
    if (shown.isEmpty()) {
        QVERIFY(!frame);
        return;
    }
    QVERIFY(frame);
    // The shown column holds either a colour or a file name; the leading # tells which property of
    // the frame to compare.
    if (shown.startsWith(QLatin1Char('#'))) {
        QCOMPARE(frame->property("color").value<QColor>(), QColor(shown));
        return;
    }
    // Compares just the last part of the address, so the folder the pictures are kept in does not
    // matter here.
    QCOMPARE(frame->property("source").toUrl().fileName(), shown);
    QTRY_COMPARE(frame->property("status").toInt(), 1); // Image.Ready: the picture is there
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorScene)
#include "tst_editor_scene.moc"
