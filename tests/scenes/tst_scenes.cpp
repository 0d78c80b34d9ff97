// The scene set compiled into core: units found by their resource URL, the player's root, magazine and
// page scenes on the engine (offscreen, software renderer), and the script libraries' functions evaluated
// as a plain script engine sees them.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "tree/cpage.h"
#include "adaptors/cpagescriptadaptor.h"
#include "tree/cproject.h"
#include "cqmlwrapper.h"
#include "csampleproject.h"
#include "cpropertylog.h"
#include "csceneharness.h"
#include "cxmldata.h"
#include "styles/cstyle.h"
#include "styles/cstylemagazine.h"
#include "widgetstestmain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QFontDatabase>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQmlFile>
#include <QRect>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>

#include <memory>

// The engine is started once and shared. Tests of the root scenes use the engine, project and
// style of CContentController, which init() and cleanup() bring back to a known state. Tests of
// single parts make a QQmlEngine of their own and define small objects under the ids those parts
// look up, so they depend on no project.
class TestScenes : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase() runs once, init() and cleanup() run around each data row, and a slot ending
    // in _data supplies the rows of the slot it is named after. The names are what links them, so
    // rename both slots of a pair together.
    void initTestCase();
    void init();
    void cleanup();
    void scenesCompile_data();
    void scenesCompile();
    void viewerUrls_data();
    void viewerUrls();
    void viewerOrientation_data();
    void viewerOrientation();
    void incomingUrl_data();
    void incomingUrl();
    void calculatePaddings_data();
    void calculatePaddings();
    void pageChangerChoice_data();
    void pageChangerChoice();
    void pageChangingProgress_data();
    void pageChangingProgress();
    void rotateTwice();
    void saveAsImage_data();
    void saveAsImage();
    void keysAndOpening();
    void openDocument_data();
    void openDocument();
    void currentPageAndItems();
    void pagesStayLoaded();
    void editorBars_data();
    void editorBars();
    void masterPageDuringChange_data();
    void masterPageDuringChange();
    void turningAreasWired();
    void pageBackgroundImage();
    void folderImport();
    void localModules_data();
    void localModules();
    void splashScreen_data();
    void splashScreen();
    void turningArea_data();
    void turningArea();
    void particles_data();
    void particles();
    void pageTuningArea_data();
    void pageTuningArea();
    void scrollBar_data();
    void scrollBar();
    void iconFont();
    void particleImage();
    void maskClips_data();
    void maskClips();
    void libraryUrls_data();
    void libraryUrls();
    void functions_data();
    void functions();
    void playerScript_data();
    void playerScript();
    void pageChangers_data();
    void pageChangers();
    void turnerHalves();
    void smartImage_data();
    void smartImage();
    void xmlListModelItem_data();
    void xmlListModelItem();
    void cloudList();

private:
    // A script engine with the libraries of ui/javascripts evaluated in its global object.
    static void loadLibrary(QJSEngine &engine, const QString &name);
    // A scene of tests/scenes/data made as if it lay in /qml, so its relative sources reach the set.
    static std::unique_ptr<QObject> createFixture(QQmlEngine &engine, const QString &name);
    // Runs the script lines of a test row in the scope of the fixture's ids.
    static void runScript(QObject *root, const QString &script);
    // A project of the given number of top-level pages (the first one the master page), loaded.
    static void loadPages(int topLevelPages);
    // The magazine scene alone, made on the engine without a view.
    static std::unique_ptr<QObject> createMagazine();
    // The item and every item below it in the item tree.
    static QList<QQuickItem *> itemTree(QQuickItem *root);
    // Shows the magazine of a project of the given number of top-level pages with its pages zone; the
    // magazine and its current page.
    void showPages(int topLevelPages, const QSize &size, QQuickItem **magazine, QQuickItem **page);

    // Owns the window of the scene being shown. A scene shown by a test stays alive after the test
    // function returns, until cleanup() closes it, so whatever the scene refers to must last until
    // then.
    CSceneHarness m_harness;
    // The editor a test of the editor's preview publishes; it outlives the test's scene.
    std::unique_ptr<QObject> m_editor;
};

// The order is fixed: the types are registered and the renderer chosen before the engine starts,
// because scenes need both. Tests that reach the engine through
// CContentController::instance()->qmlEngine() depend on this having succeeded.
void TestScenes::initTestCase()
{
    // The engine's QML types; this also loads core, whose start registers the compiled scene set.
    CContentController::initTypes();
    // Windows of these tests are drawn offscreen by Qt Quick's software renderer.
    CSceneHarness::useSoftwareRenderer();
    QVERIFY(CSceneHarness::startEngine());
}

// The style belongs to the controller's project and so outlives a test. Tests such as
// pageChangerChoice() change it, and without these values their rows would leak into later tests.
// The duration is the 300 ms that rotateTwice() waits out, and 0.01 of a magazine 1000 px wide is
// the 10 px that turningAreasWired() expects.
void TestScenes::init()
{
    CStyleMagazine *style = CContentController::magazine()->magazineStyle();
    style->setPageChangerType(CStyleMagazine::SimplePageChanger);
    style->setPageChangingDuration(300);
    style->setNavigationAnimated(true);
    style->setTurningAreaSize(0.01);
}

// Page titles follow the absolute index: loadPages(3) gives P0, P1 and P2, where P0 is the master
// page, so the first page shown is number 1 and the last is number 2. The source project ends with
// this function; tests work on the one the controller holds.
void TestScenes::loadPages(int topLevelPages)
{
    CMagazine source;
    source.resetMagazine();
    for (int i = 0; i < topLevelPages; ++i)
        source.createPage()->setTitle(QStringLiteral("P%1").arg(i));
    QVERIFY(CSceneHarness::loadProject(&source));
    // The exact count shows that resetMagazine() left no page of its own and that loading lost
    // none, which the page numbers in the tests rely on.
    QCOMPARE(CContentController::magazine()->pageCountAbs(), topLevelPages);
}

void TestScenes::cleanup()
{
    // The scene is closed first, while the mode and the editor it may refer to are still in place.
    m_harness.close();
    // Tests of the editor's preview leave the player's mode and no editor behind.
    CContentController::setAppMode(CContentController::Viewer);
    // The context name is emptied before the editor is destroyed, so nothing on the shared engine
    // finds the old object under it.
    CContentController::instance()->qmlEngine()->rootContext()->setContextProperty(QStringLiteral("editor"),
                                                                                 QVariant());
    m_editor.reset();
}

// Follows childItems() and not QObject children, because items made by loaders and repeaters may
// have only a visual parent. The order is level by level: the root, its children, then theirs.
// editorBars() compares pictures in this order.
QList<QQuickItem *> TestScenes::itemTree(QQuickItem *root)
{
    QList<QQuickItem *> items{root};
    // The list grows while it is walked, so the loop uses an index and asks for the size at each
    // step. Iterators would become invalid when the list is reallocated.
    for (int i = 0; i < items.size(); ++i)
        items += items.at(i)->childItems();
    return items;
}

// Returns its two results through pointers, because the QVERIFY macros can only leave a function
// that returns void. A failure here ends this function alone, so callers check
// QTest::currentTestFailed() before they use the pointers.
void TestScenes::showPages(int topLevelPages, const QSize &size, QQuickItem **magazine, QQuickItem **page)
{
    loadPages(topLevelPages);
    *magazine = m_harness.show(QUrl(QStringLiteral("qrc:/qml/Magazine.qml")), size);
    QVERIFY2(*magazine, qPrintable(m_harness.errors()));
    (*magazine)->setProperty("pagesZoneResetFlag", false);
    // The pages zone is not there as soon as the flag is cleared, and its current page comes later
    // still, so each is waited for before the next is read.
    QTRY_VERIFY((*magazine)->property("pagesZone").value<QQuickItem *>());
    auto *zone = (*magazine)->property("pagesZone").value<QQuickItem *>();
    // The assignment is inside the condition on purpose: QTRY_VERIFY evaluates it again at each
    // try, so the pointer holds the value of the try that succeeded.
    QTRY_VERIFY((*page = zone->property("currentPage").value<QQuickItem *>()));
}

// Enough for tests that call the magazine's functions or read its properties: no window is needed,
// and a test that depends on the size sets it itself. The caller owns the result. It is null when
// the scene cannot be made, with the reason in the log.
std::unique_ptr<QObject> TestScenes::createMagazine()
{
    QQmlComponent component(CContentController::instance()->qmlEngine(),
                            QUrl(QStringLiteral("qrc:/qml/Magazine.qml")));
    std::unique_ptr<QObject> magazine(component.create());
    if (!magazine)
        qWarning() << component.errorString();
    return magazine;
}

// Evaluates the file in the global object, so its functions can be called by plain name in later
// expressions on the same engine. The file name is passed along so that a script error says where
// it arose.
void TestScenes::loadLibrary(QJSEngine &engine, const QString &name)
{
    QFile file(QStringLiteral(":/qml/ui/javascripts/") + name);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
    // ".pragma library" is a directive of the QML engine, not of plain scripts.
    QString source = QString::fromUtf8(file.readAll());
    // Left in place, the directive would be a syntax error in a plain script engine and the whole
    // library would fail to evaluate.
    source.replace(QStringLiteral(".pragma library"), QString());
    const QJSValue result = engine.evaluate(source, name);
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
}

// Needs KESTROVA_SOURCE_DIR, since the fixtures are read from the source tree and not from the
// compiled set. Gives null both when the file cannot be opened and when the scene cannot be made;
// only the second case is logged.
std::unique_ptr<QObject> TestScenes::createFixture(QQmlEngine &engine, const QString &name)
{
    QFile file(qEnvironmentVariable("KESTROVA_SOURCE_DIR") + QStringLiteral("/tests/scenes/data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QQmlComponent component(&engine);
    // The address need not exist. It serves as the base for relative names, so an import such as
    // "ui" in the fixture leads to qrc:/qml/ui.
    component.setData(file.readAll(), QUrl(QStringLiteral("qrc:/qml/") + name));
    std::unique_ptr<QObject> root(component.create());
    if (!root)
        qWarning() << component.errorString();
    return root;
}

// Each part between semicolons is evaluated as an expression of its own, in order, and the first
// error ends the run. "a = 1;b = 2" is therefore two expressions, and a statement that contains a
// semicolon itself cannot be used in a row.
void TestScenes::runScript(QObject *root, const QString &script)
{
    for (const QString &line : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QQmlExpression expression(qmlContext(root), root, line);
        expression.evaluate();
        QVERIFY2(!expression.hasError(),
                 qPrintable(line + QLatin1String(": ") + expression.error().toString()));
    }
}

// The path is also the row's name, so a failing row names its scene. A scene added to the set is
// covered only once it is listed here.
void TestScenes::scenesCompile_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : {"delegates/Blank.qml", "ui/ControlsBg.qml", "ui/ErrorLoadingText.qml",
                             "ui/ScrollBar.qml", "ui/SplashScreen.qml",
                             "ui/TurningArea.qml"})
        QTest::newRow(path) << QString::fromLatin1(path);
    for (const char *path : {"pageChanger/BasePageChanger.qml", "pageChanger/SimplePageChanger.qml",
                             "pageChanger/SwipePageChanger.qml", "pageChanger/TurnerPageChanger.qml",
                             "pageChanger/VideoMaskPageChanger.qml", "style/SwipeDirectionalBlur.qml",
                             "style/SwipeLinearGradientLeft.qml", "style/SwipeLinearGradientNext.qml",
                             "style/SwipeLinearGradientRight.qml", "ui/Blink.qml",
                             "ui/BlockVideoOpacityMask.qml", "ui/CloudXmlListModel.qml", "ui/ControlsBgBlur.qml",
                             "ui/ExitFullscreen.qml", "ui/PageTuningArea.qml", "ui/Particles.qml",
                             "ui/SmartImage.qml", "ui/XmlListModelItem.qml"})
        QTest::newRow(path) << QString::fromLatin1(path);
    for (const char *path : {"viewer.qml", "Magazine.qml", "PagesZone.qml", "Page.qml", "ParentRulers.qml",
                             "NetworkImporterComponent.qml", "Block.qml", "BlockGroup.qml",
                             "Sensors.qml", "ui/NewModel.qml"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

// Every scene of the set compiles from its unit on the engine's QML engine (the names it uses from the
// context resolve when it is made).
void TestScenes::scenesCompile()
{
    QFETCH(QString, path);
    // Compilation is finished when the constructor returns, because the address is a resource. No
    // object is created, so names that come from the context may be missing here.
    QQmlComponent component(CContentController::instance()->qmlEngine(),
                            QUrl(QStringLiteral("qrc:/qml/") + path));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
}

void TestScenes::viewerUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("loads");
    QTest::newRow("one slash") << "qrc:/qml/viewer.qml" << true;
    QTest::newRow("three slashes") << "qrc:///qml/viewer.qml" << true;
    QTest::newRow("no slash") << "qrc:qml/viewer.qml" << true;
    // The dots are resolved before the lookup: /qml/ui/../viewer.qml becomes /qml/viewer.qml, the
    // path the compiled unit is found by.
    QTest::newRow("climbs out of ui") << "qrc:/qml/ui/../viewer.qml" << true;
    // The same path under another scheme must not be answered from the compiled set.
    QTest::newRow("file scheme") << "file:/qml/viewer.qml" << false;
    QTest::newRow("not in the set") << "qrc:/qml/nothing.qml" << false;
}

// Each form of the player scene's URL gives the player's root scene, or nothing.
void TestScenes::viewerUrls()
{
    QFETCH(QString, url);
    QFETCH(bool, loads);
    QQmlComponent component(CContentController::instance()->qmlEngine(), QUrl(url));
    // An address that finds nothing has to be reported by the component itself, with no empty
    // scene in its place.
    if (!loads) {
        QVERIFY(component.isError());
        return;
    }
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY(root);
    QCOMPARE(root->property("viewerState").toInt(), 0);
    // The type is checked by its class name, through the meta-object, so this test needs no header
    // for it.
    QVERIFY(root->property("magazineRoot").value<QObject *>()->inherits("CQmlMagazine"));
}

void TestScenes::viewerOrientation_data()
{
    QTest::addColumn<int>("allow");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<qreal>("rotation");
    QTest::addColumn<QSizeF>("magazine");
    // The design is 1920 x 1080 (landscape).
    QTest::newRow("both, portrait window") << int(CMagazine::Both) << QSize(300, 600) << 0.0
                                           << QSizeF(300, 600);
    QTest::newRow("landscape, landscape window") << int(CMagazine::Landscape) << QSize(600, 300) << 0.0
                                                 << QSizeF(600, 300);
    // The magazine is laid out before it is turned: a window of 300 x 600 needs an item of 600 x
    // 300, which fills the window exactly after the 90 degrees.
    QTest::newRow("landscape, portrait window") << int(CMagazine::Landscape) << QSize(300, 600) << 90.0
                                                << QSizeF(600, 300);
}

// A project of a fixed orientation in a window of the other one is shown turned by 90 degrees, its width
// and height swapped.
void TestScenes::viewerOrientation()
{
    QFETCH(int, allow);
    QFETCH(QSize, window);
    QFETCH(qreal, rotation);
    QFETCH(QSizeF, magazine);
    loadPages(2);
    // Set on the loaded project and before the scene is made, so the viewer finds the orientation
    // when its bindings are first evaluated.
    CContentController::magazine()->setAllowOrientation(CMagazine::ProjectOrientation(allow));
    QQuickItem *viewer = m_harness.show(QUrl(QStringLiteral("qrc:/qml/viewer.qml")), window);
    QVERIFY2(viewer, qPrintable(m_harness.errors()));
    // No package is opened in this test, so the state in which a project is shown is set by hand.
    viewer->setProperty("viewerState", 5);
    auto *magazineItem = viewer->property("magazineRoot").value<QQuickItem *>();
    QVERIFY(magazineItem);
    // The turn for the orientation is on the magazine's parent item. The magazine's own rotation
    // is left to the project's rotate action, which rotateTwice() covers, so the two can be
    // combined.
    QCOMPARE(magazineItem->parentItem()->rotation(), rotation);
    QTRY_COMPARE(magazineItem->size(), magazine);
}

void TestScenes::incomingUrl_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("urlName");
    QTest::newRow("no listing address") << QString() << "kestrova://Demo" << "";
    // Traced: the scheme is taken off, "Demo Project" is percent-encoded to "Demo%20Project", and
    // the result is placed between "media/xml/" and ".xml" behind the listing address.
    QTest::newRow("name") << "http://127.0.0.1:9/" << "kestrova://Demo Project"
                          << "http://127.0.0.1:9/media/xml/Demo%20Project.xml";
    // A listing address without a final slash gets one, and a name that comes without the scheme
    // is taken as it is.
    QTest::newRow("base without slash") << "http://127.0.0.1:9/cloud" << "Demo"
                                        << "http://127.0.0.1:9/cloud/media/xml/Demo.xml";
    // Slash, question mark, equals sign and hash are all encoded, so "/../" turns into "%2F..%2F"
    // and remains part of one file name. The incoming URL can choose neither another host nor
    // another folder nor a query.
    QTest::newRow("host, folder and query stay in the name")
        << "http://127.0.0.1:9/" << "kestrova://other.example/../x?y=1#z"
        << "http://127.0.0.1:9/media/xml/other.example%2F..%2Fx%3Fy%3D1%23z.xml";
}

// An incoming URL becomes the listing address of the name in it, only when a listing address is set.
void TestScenes::incomingUrl()
{
    QFETCH(QString, listing);
    QFETCH(QString, path);
    QFETCH(QString, urlName);
    // The settings outlast a row. Each row therefore either writes the key or removes it, and none
    // depends on the row before.
    QSettings settings;
    if (listing.isEmpty())
        settings.remove(QStringLiteral("network/cloudListingUrl"));
    else
        settings.setValue(QStringLiteral("network/cloudListingUrl"), listing);
    // The player's input filter, as the scene sees it: its URL signal.
    QQmlEngine *engine = CContentController::instance()->qmlEngine();
    // The scene listens to the filter by signal name, so a small QML object with the same two
    // signals can take its place.
    QQmlComponent filterComponent(engine);
    filterComponent.setData("import QtQml 2.12\nQtObject { signal incomingURL(string path)\n"
                            "    signal backButtonPressed() }\n",
                            QUrl());
    std::unique_ptr<QObject> filter(filterComponent.create());
    QVERIFY(filter);
    // Published before the viewer is made, because the viewer looks for the filter when it
    // connects to its signals.
    engine->rootContext()->setContextProperty(QStringLiteral("viewerFilter"), filter.get());
    QQuickItem *viewer = m_harness.show(QUrl(QStringLiteral("qrc:/qml/viewer.qml")));
    QVERIFY2(viewer, qPrintable(m_harness.errors()));
    QVERIFY(QMetaObject::invokeMethod(filter.get(), "incomingURL", Q_ARG(QString, path)));
    QCOMPARE(viewer->property("urlName").toString(), urlName);
    // The viewer and the engine outlive the filter, which goes at the end of this function, so the
    // name is cleared first.
    engine->rootContext()->setContextProperty(QStringLiteral("viewerFilter"), nullptr);
}

// In these rows the two paddings of a direction and the ratio size add up to the item's size.
// Sizes are cut to whole pixels, not rounded.
void TestScenes::calculatePaddings_data()
{
    QTest::addColumn<int>("fillMode");
    QTest::addColumn<QSize>("item");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QSize>("ratio");
    QTest::addColumn<QList<int>>("paddings"); // left, right, top, bottom
    const int centreH = Qt::AlignHCenter;
    const int centreV = Qt::AlignVCenter;
    QTest::newRow("stretch") << 0 << QSize(1000, 500) << centreH << centreV << QSize(1000, 500)
                             << QList<int>{0, 0, 0, 0};
    // Traced: at a height of 500 the design is 500 x 1920 / 1080 = 888.9 wide, cut to 888. The 112
    // pixels left over are halved into 56 on each side.
    QTest::newRow("fit wide, centred") << 1 << QSize(1000, 500) << centreH << centreV << QSize(888, 500)
                                       << QList<int>{56, 56, 0, 0};
    // With an anchor at one side the whole rest of 112 goes to the opposite side.
    QTest::newRow("fit wide, right") << 1 << QSize(1000, 500) << int(Qt::AlignRight) << centreV
                                     << QSize(888, 500) << QList<int>{112, 0, 0, 0};
    QTest::newRow("fit wide, left") << 1 << QSize(1000, 500) << int(Qt::AlignLeft) << centreV
                                    << QSize(888, 500) << QList<int>{0, 112, 0, 0};
    // Here the width limits: 1000 x 1080 / 1920 = 562.5, cut to 562, which leaves 438 pixels, or
    // 219 above and 219 below.
    QTest::newRow("fit tall, centred") << 1 << QSize(1000, 1000) << centreH << centreV << QSize(1000, 562)
                                       << QList<int>{0, 0, 219, 219};
    QTest::newRow("fit tall, bottom") << 1 << QSize(1000, 1000) << centreH << int(Qt::AlignBottom)
                                      << QSize(1000, 562) << QList<int>{0, 0, 438, 0};
    QTest::newRow("fit tall, top") << 1 << QSize(1000, 1000) << centreH << int(Qt::AlignTop)
                                   << QSize(1000, 562) << QList<int>{0, 0, 0, 438};
    // The design keeps its own size, so the paddings turn negative where it is larger than the
    // item: (1000 - 1920) / 2 = -460 and (500 - 1080) / 2 = -290. The picture hangs over the edge
    // by that much.
    QTest::newRow("design size, centred") << 2 << QSize(1000, 500) << centreH << centreV << QSize(1920, 1080)
                                          << QList<int>{-460, -460, -290, -290};
    // An anchor puts the whole overhang on the other side: 1000 - 1920 = -920 at the left and 500
    // - 1080 = -580 at the top.
    QTest::newRow("design size, right and bottom") << 2 << QSize(1000, 500) << int(Qt::AlignRight)
                                                   << int(Qt::AlignBottom) << QSize(1920, 1080)
                                                   << QList<int>{-920, 0, -580, 0};
    QTest::newRow("design size, left and top") << 2 << QSize(1000, 500) << int(Qt::AlignLeft)
                                               << int(Qt::AlignTop) << QSize(1920, 1080)
                                               << QList<int>{0, -920, 0, -580};
}

// The player fits the design (1920 x 1080) into the magazine item by the project's fill mode and anchors.
void TestScenes::calculatePaddings()
{
    QFETCH(int, fillMode);
    QFETCH(QSize, item);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(QSize, ratio);
    QFETCH(QList<int>, paddings);
    loadPages(2);
    CMagazine *project = CContentController::magazine();
    // The expected numbers of all rows are worked out from this design size, so a different
    // default would make them meaningless.
    QCOMPARE(QSize(project->width(), project->height()), QSize(1920, 1080));
    project->setRatioFillMode(CMagazine::ExportRatio(fillMode));
    project->setRatioAnchorsHorizontal(Qt::Alignment(horizontal));
    project->setRatioAnchorsVertical(Qt::Alignment(vertical));
    std::unique_ptr<QObject> magazine = createMagazine();
    QVERIFY(magazine);
    auto *magazineItem = qobject_cast<QQuickItem *>(magazine.get());
    magazineItem->setSize(item);
    // Called directly once size, fill mode and anchors are all set, so the result does not depend
    // on when the scene recalculates by itself.
    CSceneHarness::call(magazine.get(), "calculatePaddings");
    QCOMPARE(QSizeF(magazine->property("ratioWidth").toReal(), magazine->property("ratioHeight").toReal()),
             QSizeF(ratio));
    const QList<int> actual{magazine->property("ratioLeftPadding").toInt(),
                            magazine->property("ratioRightPadding").toInt(),
                            magazine->property("ratioTopPadding").toInt(),
                            magazine->property("ratioBottomPadding").toInt()};
    QCOMPARE(actual, paddings);
}

void TestScenes::pageChangerChoice_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("scene");
    QTest::newRow("turner") << int(CStyleMagazine::TurnerPageChanger) << 300
                            << "pageChanger/TurnerPageChanger.qml";
    const QString swipe = QStringLiteral("pageChanger/SwipePageChanger.qml");
    // Swipe, scale and card share one scene, so the scene name alone does not tell these three
    // types apart.
    QTest::newRow("swipe") << int(CStyleMagazine::SwipePageChanger) << 300 << swipe;
    QTest::newRow("scale") << int(CStyleMagazine::ScalePageChanger) << 300 << swipe;
    QTest::newRow("card") << int(CStyleMagazine::CardPageChanger) << 300 << swipe;
    QTest::newRow("video mask") << int(CStyleMagazine::VideoMaskPageChanger) << 300
                                << "pageChanger/VideoMaskPageChanger.qml";
    QTest::newRow("simple") << int(CStyleMagazine::SimplePageChanger) << 300
                            << "pageChanger/SimplePageChanger.qml";
    // A number that no listed type has falls back to the simple changer, so the magazine always
    // gets a scene it can load.
    QTest::newRow("unknown type") << 17 << 300 << "pageChanger/SimplePageChanger.qml";
    // The duration takes precedence over the type: with no time to animate in, even a valid type
    // gives the simple changer.
    QTest::newRow("turner, duration 0") << int(CStyleMagazine::TurnerPageChanger) << 0
                                        << "pageChanger/SimplePageChanger.qml";
    QTest::newRow("video mask, negative duration") << int(CStyleMagazine::VideoMaskPageChanger) << -5
                                                   << "pageChanger/SimplePageChanger.qml";
}

// The transition scene follows the project's page changer type; a duration below 1 always gives the
// simple one.
void TestScenes::pageChangerChoice()
{
    QFETCH(int, type);
    QFETCH(int, duration);
    QFETCH(QString, scene);
    CStyleMagazine *style = CContentController::magazine()->magazineStyle();
    style->setPageChangerType(CStyleMagazine::PageChangerTypes(type));
    style->setPageChangingDuration(duration);
    std::unique_ptr<QObject> magazine = createMagazine();
    QVERIFY(magazine);
    QCOMPARE(CSceneHarness::call(magazine.get(), "pageChangerQml").toString(), scene);
}

void TestScenes::pageChangingProgress_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("progress");
    QTest::addColumn<double>("stored");
    // A project of three pages: 1 is the first page shown, 2 the last one.
    QTest::newRow("towards the next page") << 1 << 30.0 << 30.0;
    // The sign gives the direction: positive is towards the next page, negative towards the
    // previous one.
    QTest::newRow("towards the previous page") << 2 << -45.0 << -45.0;
    QTest::newRow("at the limit") << 1 << 180.0 << 180.0;
    // A value outside the range is dropped to 0 and not limited to 180, so a drag that overshoots
    // does not count as a finished turn. The two ends themselves are allowed, as the row above
    // shows.
    QTest::newRow("beyond the limit") << 1 << 200.0 << 0.0;
    QTest::newRow("beyond the negative limit") << 2 << -180.5 << 0.0;
    QTest::newRow("next on the last page") << 2 << 30.0 << 0.0;
    // Page 0 is the master page and not a target for turning, so page 1 has nothing before it.
    QTest::newRow("previous on the first page") << 1 << -30.0 << 0.0;
}

// An interactive turn's progress is kept only within -180..180 and towards a page that exists.
void TestScenes::pageChangingProgress()
{
    QFETCH(int, page);
    QFETCH(double, progress);
    QFETCH(double, stored);
    loadPages(3);
    CContentController *controller = CContentController::instance();
    // The page is chosen before the magazine exists, so no transition runs and the progress starts
    // from a settled state.
    QVERIFY(controller->setCurrentPageNumber(page, true));
    std::unique_ptr<QObject> magazine = createMagazine();
    QVERIFY(magazine);
    CSceneHarness::call(magazine.get(), "setPageChangingProgress", {progress});
    QCOMPARE(magazine->property("pageChangingProgress").toDouble(), stored);
}

// The project's rotate action turns the magazine by 180 degrees; a second one turns it back, also when
// it comes before the first turn has ended.
void TestScenes::rotateTwice()
{
    // Four actions in all: the first is allowed to finish at 180, two follow at once, and the last
    // comes 100 ms later, in the middle of a turn. An even number has to end at 0, so each action
    // must work from the target of the turn before it and not from the angle just reached.
    loadPages(2);
    std::unique_ptr<QObject> magazine = createMagazine();
    QVERIFY(magazine);
    CMagazineScriptAdaptor *adaptor = CContentController::magazine()->magazineScriptAdaptor();
    emit adaptor->actionRotate();
    QTRY_COMPARE(magazine->property("rotation").toReal(), 180.0);
    emit adaptor->actionRotate();
    emit adaptor->actionRotate();
    QTest::qWait(100);
    emit adaptor->actionRotate();
    // Longer than the 300 ms turn.
    QTest::qWait(600);
    // Compared exactly, so a magazine that had gone on turning to 360 would fail although it looks
    // the same.
    QCOMPARE(magazine->property("rotation").toReal(), 0.0);
}

// Only a name without any folder part is accepted, and ".png" is added to it. The other rows try
// the ways a name could lead out of the documents folder or into a folder below it.
void TestScenes::saveAsImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written"); // relative to the documents folder; empty: nothing
    QTest::newRow("bare name") << "shot" << "shot.png";
    QTest::newRow("climbs out") << "../shot" << "";
    QTest::newRow("sub-folder") << "sub/shot" << "";
    QTest::newRow("absolute") << QDir::tempPath() + "/shot" << "";
}

// The project's save-as-image action writes a picture of the magazine into the documents folder, and
// nothing for a name that is not a bare name.
void TestScenes::saveAsImage()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    loadPages(2);
    QDir documents(CAppPaths::documentsPath());
    // The sub-folder is created so that "sub/shot" could be written. Otherwise the row would pass
    // merely because the folder is missing.
    QVERIFY(documents.mkpath(QStringLiteral("sub")));
    // The places where the file would land if each name were used as given. All of them are
    // checked for a refused name, whichever row is running.
    const QStringList candidates{documents.filePath(QStringLiteral("shot.png")),
                                 documents.filePath(QStringLiteral("../shot.png")),
                                 documents.filePath(QStringLiteral("sub/shot.png")),
                                 QDir::temp().filePath(QStringLiteral("shot.png"))};
    // A picture left by an earlier row or run would satisfy the wait below or fail a row that must
    // write nothing.
    for (const QString &file : candidates)
        QFile::remove(file);
    QQuickItem *magazine = m_harness.show(QUrl(QStringLiteral("qrc:/qml/Magazine.qml")), QSize(200, 100));
    QVERIFY2(magazine, qPrintable(m_harness.errors()));
    // The picture is taken from what the window renders, so the window has to be exposed before
    // the action is sent.
    QVERIFY(QTest::qWaitForWindowExposed(m_harness.view()));
    emit CContentController::magazine()->magazineScriptAdaptor()->actionSaveAsImage(name);
    if (!written.isEmpty()) {
        const QString file = documents.filePath(written);
        QTRY_VERIFY(QFile::exists(file));
        // The file can exist before it is written to the end, and an unfinished picture has no
        // valid size, so the size is waited for as well.
        QTRY_COMPARE(QImage(file).size(), QSize(200, 100));
        return;
    }
    // Saving happens after the signal returns, so the absence of a file means something only after
    // a pause.
    QTest::qWait(200);
    for (const QString &file : candidates)
        QVERIFY2(!QFile::exists(file), qPrintable(file));
}

// Once its pages zone is ready the magazine announces the opened project and takes the keyboard: keys
// reach the project's values and events, an auto-repeated press counts as held.
void TestScenes::keysAndOpening()
{
    loadPages(2);
    CMagazine *project = CContentController::magazine();
    CMagazineScriptAdaptor *adaptor = project->magazineScriptAdaptor();
    // The spies are connected before the scene is shown, because the opening is announced without
    // any further action once the pages zone is ready.
    QSignalSpy opened(adaptor, &CMagazineScriptAdaptor::eventOpenedProject);
    QSignalSpy pressed(adaptor, &CMagazineScriptAdaptor::eventKeyPressed);
    QSignalSpy held(adaptor, &CMagazineScriptAdaptor::eventKeyHold);
    QSignalSpy released(adaptor, &CMagazineScriptAdaptor::eventKeyReleased);
    QQuickItem *magazine = m_harness.show(QUrl(QStringLiteral("qrc:/qml/Magazine.qml")), QSize(400, 300));
    QVERIFY2(magazine, qPrintable(m_harness.errors()));
    // Key events go to the focus item of an active window, so this has to hold before the focus is
    // checked and the keys are sent.
    QVERIFY(QTest::qWaitForWindowActive(m_harness.view()));
    magazine->setProperty("pagesZoneResetFlag", false);
    QTRY_COMPARE(opened.count(), 1);
    QTRY_VERIFY(magazine->hasActiveFocus());
    // The project takes its current orientation from the window the magazine is shown in, here 400
    // x 300.
    QVERIFY(project->isLandscape());
    QVERIFY(!project->isPortrait());

    QTest::keyPress(m_harness.view(), Qt::Key_A);
    // The key held: an auto-repeated press.
    QTest::simulateEvent(m_harness.view(), true, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
    QTest::keyRelease(m_harness.view(), Qt::Key_A);
    QCOMPARE(project->pressedKey(), int(Qt::Key_A));
    QCOMPARE(project->pressedKeyText(), QStringLiteral("a"));
    QCOMPARE(project->holdKey(), int(Qt::Key_A));
    QCOMPARE(project->releasedKey(), int(Qt::Key_A));
    // Three events were sent and each is counted once: the repeated press is added to the held
    // keys and not to the pressed ones.
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(held.count(), 1);
    QCOMPARE(released.count(), 1);
}

// The lists hold the successive values of viewerState: 2 while opening, 5 when shown, 3 when
// opening failed and 0 when idle. Order and number both count, so a state entered twice fails a
// row.
void TestScenes::openDocument_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("states");
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);
    QTest::newRow("document") << CXmlData::generateFileContent(&sample) << QList<int>{2, 5};
    // The failure is reported, and the state goes back to idle on the next cycle.
    QTest::newRow("broken document") << QByteArray("not a document") << QList<int>{2, 3, 0};
}

// A name ending in ".mgp" opens as a document beside its media: shown, or reported as failed.
void TestScenes::openDocument()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, states);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("magazine.mgp")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QQuickItem *viewer = m_harness.show(QUrl(QStringLiteral("qrc:/qml/viewer.qml")));
    QVERIFY2(viewer, qPrintable(m_harness.errors()));
    // Started before the file is set, so the change to 2 is not missed.
    CPropertyLog log(viewer, "viewerState");
    viewer->setProperty("packageFile", file.fileName());
    QTRY_COMPARE(log.ints(), states);
    // The list already matches here; the pause lets a late extra change appear, which the second
    // comparison would catch.
    QTest::qWait(100);
    QCOMPARE(log.ints(), states);
}

// The sample shown by the magazine: the pages zone makes page 1 current once the master page is loaded,
// its blocks stand where their geometry puts them, the lookups find them, and the page counts as loaded.
void TestScenes::currentPageAndItems()
{
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);
    QVERIFY(CSceneHarness::loadProject(&sample));
    // The number is checked before any scene exists: loading alone makes page 1 current, because
    // page 0 is the master page.
    QCOMPARE(CContentController::currentPageNumber(), 1);
    QQuickItem *magazine = m_harness.show(QUrl(QStringLiteral("qrc:/qml/Magazine.qml")), QSize(960, 540));
    QVERIFY2(magazine, qPrintable(m_harness.errors()));
    magazine->setProperty("pagesZoneResetFlag", false);
    QTRY_VERIFY(magazine->property("pagesZone").value<QQuickItem *>());
    auto *zone = magazine->property("pagesZone").value<QQuickItem *>();
    QTRY_VERIFY(zone->property("currentPage").value<QQuickItem *>());
    auto *page = zone->property("currentPage").value<QQuickItem *>();
    QCOMPARE(page->property("path").toString(), QStringLiteral("1"));
    QVERIFY(page->isVisible());
    // The lookup by path must give the very item the zone calls current, not a second copy of the
    // page.
    QCOMPARE(CSceneHarness::call(zone, "getPageByPath", {QStringLiteral("1")}).value<QQuickItem *>(), page);
    QVERIFY(zone->property("masterPage").value<QQuickItem *>()->property("pageLoaded").toBool());

    CPage *cover = CContentController::magazine()->pageAtAbs(1);
    CBase *pictures = cover->childByName(QStringLiteral("Pictures"));
    QVERIFY(pictures);
    // Blocks are made after their page, so the block's scene is waited for. It is found through
    // the path of the model object, which links the project tree to the item tree.
    QTRY_VERIFY(CQmlWrapper::getBlock(pictures->path()));
    QQuickItem *block = CQmlWrapper::getBlock(pictures->path());
    // Geometry 0.1, 0.35, 0.8 x 0.5 of a 960 x 540 page.
    QCOMPARE(QRectF(block->position(), block->size()), QRectF(96, 189, 768, 270));
    const QVariant named = CSceneHarness::call(page, "getPageItemByName", {QStringLiteral("Pictures")});
    QCOMPARE(named.value<QQuickItem *>(), block);
    // An unknown name gives an undefined value, which arrives here as an invalid variant; a null
    // item would be a valid one.
    QVERIFY(!CSceneHarness::call(page, "getPageItemByName", {QStringLiteral("Nothing")}).isValid());
    QTRY_VERIFY(cover->loaded());
    QCOMPARE(page->property("loadProgress").toDouble(), 1.0);
}

// A scene in /qml reaches the parts of /qml/ui through a folder import, as the root scenes do.
void TestScenes::folderImport()
{
    // A bare engine without the controller's context shows that the import works from the compiled
    // set alone.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.12\nimport \"ui\"\nItem { ControlsBg { objectName: \"bg\" } }\n",
                      QUrl(QStringLiteral("qrc:/qml/FolderImport.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(object);
    // Finding the object by name shows that ControlsBg was really made and the folder import did
    // more than compile.
    QVERIFY(object->findChild<QObject *>(QStringLiteral("bg")));
}

// Each entry is a module name with its version, placed behind "import" as it stands, so a changed
// version in the scenes has to be changed here as well.
void TestScenes::localModules_data()
{
    QTest::addColumn<QString>("import");
    for (const char *import : {"AndroidNative 1.0", "FieldStyle 1.0", "MobileHandler 1.0", "QtFirebase 1.0",
                               "QuickIOS 0.1"})
        QTest::newRow(import) << QString::fromLatin1(import);
}

// The modules Debian lacks are found by any QML engine, at the versions the scenes import.
void TestScenes::localModules()
{
    QFETCH(QString, import);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // An empty object is enough: an import that cannot be resolved, or is not offered in that
    // version, already makes the component fail.
    component.setData(QStringLiteral("import QtQml 2.12\nimport %1\nQtObject {}\n").arg(import).toUtf8(),
                      QUrl(QStringLiteral("qrc:/qml/ModuleTest.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
}

void TestScenes::splashScreen_data()
{
    QTest::addColumn<QString>("splashImage");
    QTest::addColumn<bool>("textShown");
    QTest::newRow("no image") << QString() << true;
    // Any text that is not empty does for this row, since only the visibility and the source
    // address are compared.
    QTest::newRow("image") << QStringLiteral("iVBORw0KGgo=") << false;
}

// The splash shows the project's image as a data address, or the word "Loading" when there is none.
void TestScenes::splashScreen()
{
    QFETCH(QString, splashImage);
    QFETCH(bool, textShown);
    QQmlEngine engine;
    // Only the controller's splash image is read: a QML object with that property stands in for it.
    QQmlComponent stub(&engine);
    stub.setData("import QtQml 2.12\nQtObject { property string splashImage }\n", QUrl());
    std::unique_ptr<QObject> controller(stub.create());
    QVERIFY(controller);
    controller->setProperty("splashImage", splashImage);
    // Set before the splash is made, since the splash reads the name as soon as its bindings are
    // evaluated.
    engine.rootContext()->setContextProperty(QStringLiteral("controller"), controller.get());
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qml/ui/SplashScreen.qml")));
    std::unique_ptr<QObject> splash(component.create());
    QVERIFY2(splash, qPrintable(component.errorString()));
    QObject *text = nullptr;
    QObject *image = nullptr;
    // The two elements are told apart by what they have: the text by its wording, the picture by a
    // fillMode property. A second element with that property would replace the first, because the
    // last match is kept.
    for (QObject *child : splash->findChildren<QObject *>()) {
        if (child->property("text").toString() == QLatin1String("Loading"))
            text = child;
        if (child->metaObject()->indexOfProperty("fillMode") >= 0)
            image = child;
    }
    QVERIFY(text && image);
    QCOMPARE(text->property("visible").toBool(), textShown);
    QCOMPARE(image->property("visible").toBool(), !textShown);
    // The image string is put behind the prefix unchanged. Without an image the source must be
    // empty, so no incomplete data address is ever loaded.
    const QString source = textShown ? QString() : QStringLiteral("data:image/png;base64,") + splashImage;
    QCOMPARE(image->property("source").toUrl().toString(), source);
}

void TestScenes::turningArea_data()
{
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<int>("pressX");
    QTest::addColumn<int>("dragX");
    QTest::addColumn<QString>("calls");
    // The threshold is 50 pixels and has to be exceeded: a drag of exactly 50 does nothing, one of
    // 51 counts.
    QTest::newRow("interactive 50 px") << true << 900 << -50 << "";
    // Traced: the pointer ends at 900 - 51 = 849, which is 151 from the right edge, and 1000
    // pixels stand for 180 degrees, so the progress is 151 x 0.18 = 27.18. The pointer's place on
    // the page decides and not the 51 pixels dragged.
    QTest::newRow("interactive 51 px towards next") << true << 900 << -51 << "progress 27.18;release";
    // Measured from the left edge and negative: 100 + 100 = 200, and 200 x 0.18 = 36.
    QTest::newRow("interactive left half towards previous") << true << 100 << 100 << "progress -36;release";
    // The drag is far beyond the threshold, but it ends at 100 - 120 = -20, outside the page, so
    // neither progress nor a release is reported.
    QTest::newRow("interactive beyond the page") << true << 100 << -120 << "";
    QTest::newRow("release 50 px left") << false << 900 << -50 << "";
    // Dragging to the left leads to the next page, as it does when a paper page is turned.
    QTest::newRow("release 51 px left") << false << 900 << -51 << "turnRight";
    QTest::newRow("release 51 px right") << false << 100 << 51 << "turnLeft";
}

// A drag on the turning area (page 1000 px wide): within the threshold it changes nothing; beyond it,
// it sets the turn's progress and releases it, or turns the page on release without interactive turning.
void TestScenes::turningArea()
{
    QFETCH(bool, interactive);
    QFETCH(int, pressX);
    QFETCH(int, dragX);
    QFETCH(QString, calls);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The area looks up the ids controller and magazine in the scene around it, so both are
    // defined here and write what they are asked to do into one list, which also fixes the order.
    // The progress is cut to two decimals without trailing zeros, so -36.00 is recorded as "-36".
    component.setData("import QtQuick 2.12\nimport \"ui\"\n"
                      "Item {\n"
                      "    property var calls: []\n"
                      "    property alias interactive: magazine.interactiveTurningEnabled\n"
                      "    width: 1000; height: 500\n"
                      "    QtObject { id: controller\n"
                      "        function turnLeft() { calls.push('turnLeft') }\n"
                      "        function turnRight() { calls.push('turnRight') } }\n"
                      "    Item { id: magazine; anchors.fill: parent\n"
                      "        property bool interactiveTurningEnabled\n"
                      "        function setPageChangingProgress(p) { calls.push('progress ' + p.toFixed(2)"
                      "            .replace(/\\.?0+$/, '')) }\n"
                      "        function releasePageChanging() { calls.push('release') } }\n"
                      "    TurningArea { anchors.fill: parent; magazineRef: magazine; bigAreaWidth: 1000 }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/qml/TurningAreaTest.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    root->setProperty("interactive", interactive);
    QQuickWindow window;
    window.resize(1000, 500);
    // A scene made by a component belongs to no window. Without this parent it would receive no
    // mouse events.
    qobject_cast<QQuickItem *>(root.get())->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint press(pressX, 250);
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(&window, press + QPoint(dragX, 0));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, press + QPoint(dragX, 0));
    QCOMPARE(root->property("calls").toStringList().join(QLatin1Char(';')), calls);
}

// The colours are listed in sorted order and not in the order of the pointers, because the test
// sorts what it finds.
void TestScenes::particles_data()
{
    QTest::addColumn<bool>("randomColor");
    QTest::addColumn<QStringList>("colors");
    QTest::newRow("project colour") << false << QStringList{"#44111111", "#44111111"};
    QTest::newRow("colour per pointer") << true << QStringList{"#0000ff", "#ff0000"};
}

// A trail follows each visible pointer (here pointers 0 and 2 of three), in the project's colour or in the
// colour of the pointer's place in the list.
void TestScenes::particles()
{
    QFETCH(bool, randomColor);
    QFETCH(QStringList, colors);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Three pointers, of which the middle one is invisible, show that a trail keeps the index of
    // its pointer: the groups must be 0 and 2, not 0 and 1. The ids match the names Particles
    // looks up around it.
    component.setData("import QtQuick 2.12\nimport \"ui\"\n"
                      "Item {\n"
                      "    property alias dataStub: magazineData\n"
                      "    width: 400; height: 300\n"
                      "    ListModel { id: pointersModel\n"
                      "        signal countRealPointsChanged(int newCount, real mouseX, real mouseY)\n"
                      "        ListElement { mX: 10; mY: 20; mVisible: true }\n"
                      "        ListElement { mX: 0; mY: 0; mVisible: false }\n"
                      "        ListElement { mX: 30; mY: 40; mVisible: true } }\n"
                      "    QtObject { id: magazineData; property int particlesSize: 10\n"
                      "        property string particlesColor: '#44111111'\n"
                      "        property bool particlesRandomColor }\n"
                      "    QtObject { id: appPaths; function urlForResource(name) { return '' } }\n"
                      "    Particles {}\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/qml/ParticlesTest.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    // Changed after the trails are made, so their colours have to follow the setting.
    root->property("dataStub").value<QObject *>()->setProperty("particlesRandomColor", randomColor);
    // Repeaters and loaders make their items children in the item tree only.
    QList<QQuickItem *> items{qobject_cast<QQuickItem *>(root.get())};
    for (int i = 0; i < items.size(); ++i)
        items += items.at(i)->childItems();
    QStringList found;
    QStringList groups;
    for (QQuickItem *object : qAsConst(items)) {
        // The parts of the particle system have no object names and are recognised by a property
        // only they have: emitters by emitRate, painters by colorVariation.
        if (object->metaObject()->indexOfProperty("emitRate") >= 0) {
            QCOMPARE(object->property("emitRate").toInt(), 2500);
            groups << object->property("group").toString();
        }
        // HexArgb puts the alpha first, so opaque red is "#ffff0000" and becomes "#ff0000" here,
        // while "#44111111" does not begin with "#ff" and keeps its alpha.
        if (object->metaObject()->indexOfProperty("colorVariation") >= 0)
            found << object->property("color").value<QColor>().name(QColor::HexArgb).replace("#ff", "#");
    }
    groups.sort();
    QCOMPARE(groups, (QStringList{"pointer0", "pointer2"}));
    found.sort();
    QCOMPARE(found, colors);
}

// A row lists the two areas as "x,y widthxheight" and whether they are enabled, the one towards
// the previous page first. The second begins at 1000 - 40 = 960, or at 500 - 40 = 460 when the
// areas lie at top and bottom.
void TestScenes::pageTuningArea_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QString>("areas");
    // Pages 1 and 2 after the master page (page count 3); areas 40 px wide on a page of 1000 x 500.
    QTest::newRow("first page") << 1 << 0 << "0,0 40x500 off;960,0 40x500 on";
    // Of three pages, number 2 is the last, so only the area towards the previous page remains
    // enabled.
    QTest::newRow("last page") << 2 << 0 << "0,0 40x500 on;960,0 40x500 off";
    QTest::newRow("turned by 90") << 1 << 90 << "0,0 1000x40 off;0,460 1000x40 on";
}

// The page's turning areas lie along its sides (top and bottom when turned) and turn only where a page
// lies beyond them.
void TestScenes::pageTuningArea()
{
    QFETCH(int, page);
    QFETCH(int, rotation);
    QFETCH(QString, areas);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The stub project always has three pages, while the current page and the rotation are set by
    // the row after the scene is made, so the areas have to follow both.
    component.setData("import QtQuick 2.12\nimport \"ui\"\n"
                      "Item {\n"
                      "    property alias tuning: tuning\n"
                      "    property alias controllerStub: controller\n"
                      "    width: 1000; height: 500\n"
                      "    QtObject { id: controller; property int currentPageNumber }\n"
                      "    QtObject { id: magazineData; property int pageCountAbs: 3 }\n"
                      "    Item { id: magazine; property bool interactiveTurningEnabled }\n"
                      "    PageTuningArea { id: tuning; turningAreaWidthLoader: 40 }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/qml/PageTuningAreaTest.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    root->property("controllerStub").value<QObject *>()->setProperty("currentPageNumber", page);
    auto *tuning = root->property("tuning").value<QQuickItem *>();
    tuning->setProperty("rotationLoader", rotation);
    QStringList found;
    // Compared in the order of the child items, so the areas must stay declared with the previous
    // one before the next one.
    for (QQuickItem *area : tuning->childItems()) {
        found << QStringLiteral("%1,%2 %3x%4 %5")
                     .arg(area->x()).arg(area->y()).arg(area->width()).arg(area->height())
                     .arg(area->property("enabled").toBool() ? QStringLiteral("on") : QStringLiteral("off"));
    }
    QCOMPARE(found.join(QLatin1Char(';')), areas);
}

// The track is the bar less 1 pixel of padding at each end, 100 of 102. The thumb starts at 1 +
// 0.25 x 100 = 26 and is 0.5 x 100 = 50 long. A click at 51 lies at (51 - 1) / 100 = 0.5 of the
// content, that is at 500, and half the view is taken off to centre it: 500 - 50 = 450.
void TestScenes::scrollBar_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRect>("thumb");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QPointF>("content");
    // A bar of 12 x 102 (or 102 x 12) over a view of 100 x 100 showing content of 1000 x 1000.
    QTest::newRow("vertical") << int(Qt::Vertical) << QRect(1, 26, 10, 50) << QPoint(6, 51)
                              << QPointF(0, 450);
    // The same sum along the other axis: (81 - 1) / 100 = 0.8 of 1000 is 800, less 50 gives 750.
    QTest::newRow("horizontal") << int(Qt::Horizontal) << QRect(26, 1, 50, 10) << QPoint(81, 6)
                                << QPointF(750, 0);
}

// The thumb follows position and page size inside the padding; a click on the track centres the view
// on the clicked point.
void TestScenes::scrollBar()
{
    QFETCH(int, orientation);
    QFETCH(QRect, thumb);
    QFETCH(QPoint, click);
    QFETCH(QPointF, content);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The view starts at 50, 50 and the bar is 12 thick along the edge of the scene, so a click on
    // the bar cannot fall on the view.
    component.setData("import QtQuick 2.12\nimport \"ui\"\n"
                      "Item {\n"
                      "    property alias bar: bar\n"
                      "    property alias view: view\n"
                      "    width: 200; height: 200\n"
                      "    Flickable { id: view; x: 50; y: 50; width: 100; height: 100\n"
                      "        contentWidth: 1000; contentHeight: 1000 }\n"
                      "    ScrollBar { id: bar; position: 0.25; pageSize: 0.5; flickableRef: view\n"
                      "        width: orientation === Qt.Vertical ? 12 : 102\n"
                      "        height: orientation === Qt.Vertical ? 102 : 12 }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/qml/ScrollBarTest.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *bar = root->property("bar").value<QQuickItem *>();
    auto *view = root->property("view").value<QQuickItem *>();
    QVERIFY(bar && view);
    // Also changes the size of the bar, which is bound to the orientation, so the thumb is only
    // measured afterwards.
    bar->setProperty("orientation", orientation);
    auto *thumbItem = bar->property("thumb").value<QQuickItem *>();
    QVERIFY(thumbItem);
    // The geometry comes from bindings alone and is right before any window is shown. The window
    // below is needed for the click.
    QCOMPARE(QRectF(thumbItem->position(), thumbItem->size()), QRectF(thumb));

    QQuickWindow window;
    window.resize(200, 200);
    qobject_cast<QQuickItem *>(root.get())->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, click);
    QCOMPARE(QPointF(view->property("contentX").toReal(), view->property("contentY").toReal()), content);
}

// The icon font start-up loads from the resources folder is a font the font database accepts.
void TestScenes::iconFont()
{
    // The path comes from the environment of the test run. When the variable is not set the path
    // is empty, loading gives -1 and the test fails instead of passing unnoticed.
    const QString path = qEnvironmentVariable("KESTROVA_ICON_FONT");
    const int id = QFontDatabase::addApplicationFont(path);
    QVERIFY2(id >= 0, qPrintable(path));
    QVERIFY(!QFontDatabase::applicationFontFamilies(id).isEmpty());
}

void TestScenes::maskClips_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Arrows", "Burn", "Cards", "Circles", "Drip", "Dynamic", "Shatter", "Spiral",
                             "Stripes"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The particle image of the touch trail: a white dot that fades out towards its edge.
void TestScenes::particleImage()
{
    const QUrl url = CAppPaths::urlForResource(QStringLiteral("viewer/blur-circle.png"));
    // QImage does not read qrc: addresses, so the URL is turned into the ":/" form or a local path
    // first.
    const QImage dot(QQmlFile::urlToLocalFileOrQrc(url));
    QVERIFY(!dot.isNull());
    QVERIFY(dot.hasAlphaChannel());
    const QPoint centre(dot.width() / 2, dot.height() / 2);
    // A QColor made from a pixel value ignores the alpha, so this compares the colour only. The
    // opacity is checked on the next line, with some room below fully opaque.
    QCOMPARE(QColor(dot.pixel(centre)).rgb(), QColor(Qt::white).rgb());
    QVERIFY(qAlpha(dot.pixel(centre)) > 200);
    // The corner has to be fully transparent, otherwise the square outline of the picture would
    // show around the dot.
    QCOMPARE(qAlpha(dot.pixel(0, 0)), 0);
}

// Each clip of the video-mask changer is a run of grey frames that start mostly black (the left page still
// shown) and end white (the left page gone).
void TestScenes::maskClips()
{
    QFETCH(QString, name);
    // The changer finds the clip as the engine finds its resources.
    QCOMPARE(CAppPaths::urlForResource(QStringLiteral("transitions/") + name),
             QUrl(QStringLiteral("qrc:/resources/transitions/") + name));
    const QDir folder(QStringLiteral(":/resources/transitions/") + name);
    // Sorted by name, and the first and last of them are taken as the beginning and end of the
    // clip. The frames' names must therefore sort in playing order.
    const QStringList frames = folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    QVERIFY(frames.size() >= 8);
    // The share of pixels lighter than middle grey, from 0 to 1. The limit of 127 absorbs the
    // small errors that JPEG compression leaves in black and white areas.
    auto whiteShare = [&folder](const QString &frame) {
        const QImage image(folder.filePath(frame));
        int white = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                white += qGray(image.pixel(x, y)) > 127 ? 1 : 0;
        }
        // An unreadable frame gives -1, which neither check below accepts, and avoids a division
        // by zero, since a null image has no pixels.
        return image.isNull() ? -1.0 : double(white) / (image.width() * image.height());
    };
    const double first = whiteShare(frames.first());
    QVERIFY2(first >= 0 && first < 0.5, qPrintable(QString::number(first)));
    // The share is exactly 1 only if every pixel counts as white. A single dark one would leave a
    // speck of the old page when the clip ends.
    QCOMPARE(whiteShare(frames.last()), 1.0);
}

void TestScenes::libraryUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("loads");
    const QString path = QStringLiteral("qml/ui/javascripts/functions.js");
    QTest::newRow("one slash") << QStringLiteral("qrc:/") + path << true;
    QTest::newRow("three slashes") << QStringLiteral("qrc:///") + path << true;
    QTest::newRow("no slash") << QStringLiteral("qrc:") + path << true;
    // The dots lead out of the folder and back into it, so the address has to be brought into its
    // shortest form before the library is found.
    QTest::newRow("climbs back") << QStringLiteral("qrc:/qml/ui/../ui/javascripts/functions.js") << true;
    QTest::newRow("file scheme") << QStringLiteral("file:/") + path << false;
    QTest::newRow("not in the set") << QStringLiteral("qrc:/qml/ui/javascripts/nothing.js") << false;
}

// A scene importing the library by each form of its URL: the library's function answers, or the
// scene does not compile.
void TestScenes::libraryUrls()
{
    QFETCH(QString, url);
    QFETCH(bool, loads);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The function is called while the object is made, so the result shows that the library was
    // found and run. In "#80ff0000" the alpha comes first: 0x80 = 128 moves to the end of the
    // result.
    const QString scene = QStringLiteral("import QtQml 2.12\nimport \"%1\" as F\n"
                                         "QtObject { property var rgba: F.hex2rgb(\"#80ff0000\") }\n")
                              .arg(url);
    component.setData(scene.toUtf8(), QUrl(QStringLiteral("qrc:/qml/test.qml")));
    if (!loads) {
        // A missing library has to stop the scene from compiling, so the mistake does not surface
        // only when a function is called.
        QVERIFY(component.isError());
        return;
    }
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(object);
    QCOMPARE(object->property("rgba").toList(), (QVariantList{255, 0, 0, 128}));
}

// An expression is evaluated with the named library loaded, and "expected" is its value as JSON
// text, so strings carry their own quotation marks and decimals appear with all their digits.
void TestScenes::functions_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    const QString functions = QStringLiteral("functions.js");
    const QString slider = QStringLiteral("circularSlider.js");
    const QString touch = QStringLiteral("touchOptions.js");
    const QString tz = QStringLiteral("tz.js");
    const QString view = QStringLiteral("getQmlFile.js");
    QTest::newRow("hex2hsl inherited") << functions << "hex2hsl('Inherited')" << "[0,0,0,0]";
    QTest::newRow("hex2hsl six digits opaque") << functions << "hex2hsl('#336699')[3]" << "1";
    // Hue 0, full saturation and half lightness are red; the last value is the alpha as a share,
    // 0x80 / 255 = 128 / 255 = 0.50196.
    QTest::newRow("hex2hsl red") << functions << "hex2hsl('#80ff0000')" << "[0,1,0.5,0.5019607843137255]";
    // Hues are given as a share of the circle and not in degrees: green is 120 / 360.
    QTest::newRow("hex2hsl green hue") << functions << "hex2hsl('#00ff00')[0]" << "0.3333333333333333";
    QTest::newRow("hex2rgb alpha first") << functions << "hex2rgb('#80ff0000')" << "[255,0,0,128]";
    // With four digits each one is doubled: f becomes 255 for the alpha, 0 stays 0, a becomes 0xaa
    // = 170 and 8 becomes 0x88 = 136. The alpha in the text wins over the 0.5 that is passed.
    QTest::newRow("hex2rgb short groups") << functions << "hex2rgb('#f0a8', 0.5)" << "[0,170,136,255]";
    QTest::newRow("rgbToHsl grey") << functions << "rgbToHsl(128, 128, 128)" << "[0,0,0.5019607843137255]";
    QTest::newRow("rgbToHsl blue light") << functions << "rgbToHsl(0, 0, 255)"
                                         << "[0.6666666666666666,1,0.5]";
    QTest::newRow("validUrl web") << functions << "validUrl('https://www.example.org:8080/a/b.html?x=1#top')"
                                  << "true";
    QTest::newRow("validUrl address") << functions << "validUrl('10.0.0.1/path')" << "true";
    QTest::newRow("validUrl words") << functions << "validUrl('not a url')" << "false";
    // A top-level name of a single letter is refused.
    QTest::newRow("validUrl short top level") << functions << "validUrl('host.x')" << "false";
    // With no slices there is no index to give, so callers have to expect -1.
    QTest::newRow("nearest of none") << slider << "findNearestSlice(1, 1, [])" << "-1";
    // Slices start at the top and go round towards the left. With four on a radius of 10 the
    // points are (10, 0), (0, 10), (10, 20) and (20, 10) in a square of 20 x 20, so the last is
    // the one on the right.
    QTest::newRow("first slice top") << slider << "getSlices(4, 10)[0]" << "{\"x\":10,\"y\":0}";
    QTest::newRow("second slice left") << slider << "getSlices(4, 10)[1]" << "{\"x\":0,\"y\":10}";
    // Both points are at distance 1. A later slice wins only when it is really nearer, so the
    // result does not jump between equals.
    QTest::newRow("equal distance first wins") << slider
        << "findNearestSlice(0, 0, [{x: 1, y: 0}, {x: 0, y: 1}])" << "0";
    // The point (19, 11) is about 1.4 from (20, 10), the slice with index 3, and much further from
    // the others.
    QTest::newRow("nearest slice") << slider << "findNearestSlice(19, 11, getSlices(4, 10))" << "3";
    QTest::newRow("distance") << slider << "distance(0, 0, 3, 4)" << "5";
    // The first two numbers are an offset from the centre and not a point: (0, -2) leads straight
    // up, so on a circle of radius 5 around (5, 5) the nearest point is (5, 0).
    QTest::newRow("point on circle") << slider << "nearestPointOnCircle(0, -2, 5, 5, 5)"
                                     << "{\"x\":5,\"y\":0}";
    QTest::newRow("touch width") << touch << "widthTouchArea" << "150";
    QTest::newRow("touch name") << touch << "[leftTop, rightBoth, nothing]"
                                << "[\"leftTop\",\"rightBoth\",\"nothing\"]";
    QTest::newRow("tz Berlin") << tz << "tzlookup(52.5, 13.4)" << "\"Europe/Berlin\"";
    // Coordinates given as text are accepted when they are numbers.
    QTest::newRow("tz New York") << tz << "tzlookup('40.7', '-74')" << "\"America/New_York\"";
    QTest::newRow("tz Sydney") << tz << "tzlookup(-33.9, 151.2)" << "\"Australia/Sydney\"";
    QTest::newRow("tz north pole") << tz << "tzlookup(90, 0)" << "\"Etc/GMT\"";
    // The widget view of a block described to getQmlFile(block, environment).
    const auto choice = [](const QString &block, const QString &environment) {
        // Builds the text of a call. Each block gets 'Own.qml' as its own view, so a row that
        // expects that name shows that the choice left the block's view alone.
        return QStringLiteral("getQmlFile({%1, qmlFileName: 'Own.qml'}, %2)").arg(block, environment);
    };
    const QString desktop = QStringLiteral("{os: 'linux', appMode: 0}");
    // The two renderers differ on purpose, so a row shows which one was consulted: the project's
    // for the player (appMode 0) or the editor's own (appMode 1).
    const QString windows = QStringLiteral("{os: 'windows', appMode: %1, projectVideoRenderer: 'D3D11', "
                                           "editorVideoRenderer: 'EVR'}");
    const QString own = QStringLiteral("\"Own.qml\"");
    const QString blank = QStringLiteral("\"Blank.qml\"");
    // A block with nothing to show gets the blank view, so its own view is not loaded for nothing.
    QTest::newRow("view of an empty article") << view << choice("kind: 0", desktop) << blank;
    QTest::newRow("view of an article") << view << choice("kind: 0, hasText: true", desktop) << own;
    QTest::newRow("view of a one-image gallery") << view << choice("kind: 1, fileCount: 1", desktop)
                                                 << "\"GalleryDelegateSingle.qml\"";
    QTest::newRow("view of an empty gallery") << view << choice("kind: 1", desktop) << blank;
    QTest::newRow("view of a gallery") << view << choice("kind: 1, fileCount: 2", desktop) << own;
    QTest::newRow("player video on Windows D3D11") << view << choice("kind: 6, fileCount: 1", windows.arg(0))
                                                   << "\"VideoDelegateAv.qml\"";
    QTest::newRow("editor video on Windows EVR") << view << choice("kind: 6, fileCount: 1", windows.arg(1))
                                                 << own;
    QTest::newRow("video on Linux") << view << choice("kind: 6, fileCount: 1", desktop) << own;
    QTest::newRow("video without file") << view << choice("kind: 6", desktop) << blank;
    QTest::newRow("table without database") << view << choice("kind: 13", desktop) << blank;
    // Unlike the table above, a chart keeps its own view when it has no database.
    QTest::newRow("chart without database") << view << choice("kind: 12", desktop) << own;
    QTest::newRow("video service on a phone")
        << view << choice("kind: 4, hasUrl: true", "{os: 'android', appMode: 0}")
        << "\"YouTubeDelegateMobile.qml\"";
    // The exception is caught inside the script and turned into text, because an uncaught one
    // would fail the test before anything could be compared.
    const QString thrown = QStringLiteral("(function () { try { return tzlookup(%1); }"
                                          " catch (e) { return e.name + ': ' + e.message; } })()");
    const QString invalid = QStringLiteral("\"RangeError: invalid coordinates\"");
    // Latitude ends at 90 and longitude at -180 and 180. The limit itself is still valid, as the
    // row for the north pole shows.
    QTest::newRow("tz latitude out") << tz << thrown.arg("91, 0") << invalid;
    QTest::newRow("tz longitude out") << tz << thrown.arg("0, -180.5") << invalid;
    QTest::newRow("tz not a number") << tz << thrown.arg("'north', 0") << invalid;
}

// Each library's results, written as JSON so arrays and points compare as a whole.
void TestScenes::functions()
{
    QFETCH(QString, library);
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    // A new engine for each row, because the libraries leave their names in the global object and
    // could otherwise hide a missing one.
    QJSEngine engine;
    loadLibrary(engine, library);
    const QJSValue result =
        engine.evaluate(QStringLiteral("JSON.stringify(") + expression + QLatin1Char(')'));
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QCOMPARE(result.toString(), expected);
}

// "calls" is the full record of what the changer caused, in order; it is empty where no page may
// be turned. "shown" is the page left visible, and a minimumMs of 0 sets no lower limit. The
// scripts are cut at the semicolons by runScript().
void TestScenes::pageChangers_data()
{
    QTest::addColumn<QString>("changer");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("calls");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("minimumMs");
    // Turns last 200 ms; the controller asks for a turn 50 ms after the page number changes.
    const QString drag = QStringLiteral("magazineItem.setPageChangingProgress(%1)");
    const QString release = QStringLiteral("magazineItem.releasePageChanging()");
    const QString toPage2 = QStringLiteral("controllerStub.currentPageNumber = 2");
    QTest::newRow("simple") << "Simple" << toPage2 << "page 2;animations off;turned P2" << "P2" << 400;
    // A jump over several pages must end directly on page 4, without calls for the pages between.
    QTest::newRow("simple to page 4")
        << "Simple" << "controllerStub.currentPageNumber = 4"
        << "page 4;animations off;turned P4" << "P4" << 400;
    QTest::newRow("turner") << "Turner" << toPage2 << "page 2;animations off;turned P2" << "P2" << 200;
    // Half of a turn of 180 degrees decides: released at 91 the page goes over, released at 89 in
    // the next row it falls back and nothing is recorded.
    QTest::newRow("turner released at 91")
        << "Turner" << QStringList{drag.arg(30), drag.arg(91), release}.join(QLatin1Char(';'))
        << "page 2;animations off;turned P2" << "P2" << 0;
    QTest::newRow("turner released at 89")
        << "Turner" << QStringList{drag.arg(30), drag.arg(89), release}.join(QLatin1Char(';')) << ""
        << "P1" << 0;
    QTest::newRow("swipe") << "Swipe" << toPage2 << "page 2;animations off;turned P2" << "P2" << 200;
    QTest::newRow("swipe dragged to the end")
        << "Swipe" << QStringList{drag.arg(20), drag.arg(60), drag.arg(100), release}.join(QLatin1Char(';'))
        << "page 2;animations off;turned P2" << "P2" << 0;
    QStringList back;
    // The drag goes all the way to 100 and back to 20 before it is released. Where it ends counts,
    // not how far it went, so page 1 stays.
    for (int progress : {20, 40, 60, 80, 100, 80, 60, 40, 20})
        back << drag.arg(progress);
    QTest::newRow("swipe moved back before release")
        << "Swipe" << (back << release).join(QLatin1Char(';')) << "" << "P1" << 0;
    QTest::newRow("video mask") << "VideoMask" << toPage2 << "page 2;animations off;turned P2" << "P2" << 0;
    // Without a clip for the type the change still has to end on page 2, so a missing resource
    // cannot leave the magazine stuck between two pages.
    QTest::newRow("video mask type 9 has no clip")
        << "VideoMask" << "style.pageChangerVideoMaskType = 9;" + toPage2
        << "page 2;animations off;turned P2" << "P2" << 0;
}

// A changer loaded as the magazine loads it, driven as the controller and the turning areas drive it: the
// turn ends with the destination as the only page shown, no sooner than the changer's timing allows, and
// an interactive turn released short of its threshold ends where it began.
void TestScenes::pageChangers()
{
    QFETCH(QString, changer);
    QFETCH(QString, script);
    QFETCH(QString, calls);
    QFETCH(QString, shown);
    QFETCH(int, minimumMs);
    QQmlEngine engine;
    std::unique_ptr<QObject> root = createFixture(engine, QStringLiteral("ChangerFixture.qml"));
    QVERIFY(root);
    // Set before the changer's name, so the list is complete when the changer is loaded and looks
    // for its clip.
    root->setProperty("resources", QStringList{QStringLiteral("transitions/Arrows")});
    root->setProperty("changerName", changer);
    QVERIFY(root->property("changer").value<QObject *>());
    QQuickWindow window;
    window.resize(1000, 500);
    qobject_cast<QQuickItem *>(root.get())->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The window is exposed by now. The animations of a changer depend on rendered frames, so the
    // script must not run earlier.
    runScript(root.get(), script);
    if (!calls.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(root->property("calls").toStringList().join(QLatin1Char(';')), calls, 5000);
    // Read when the calls are complete. A changer that skipped its animation would give the right
    // calls but too small a time.
    const int turnTime = root->property("turnTime").toInt();
    QVERIFY2(turnTime >= minimumMs, qPrintable(QString::number(turnTime)));
    // Nothing more happens once the turn has ended (or a released drag has settled).
    QTest::qWait(500);
    // Compared again after the pause. For the rows that expect no call this is the only
    // comparison, since there is nothing to wait for.
    QCOMPARE(root->property("calls").toStringList().join(QLatin1Char(';')), calls);
    QVariant visible;
    QVERIFY(QMetaObject::invokeMethod(root.get(), "shownPages", Q_RETURN_ARG(QVariant, visible)));
    QCOMPARE(visible.toString(), shown);
    // Turner and swipe are the only two that can be dragged, and the turning areas depend on this
    // flag to choose between dragging and turning on release.
    QCOMPARE(root->property("changer").value<QObject *>()->property("interactiveTurningEnabled").toBool(),
             changer == QLatin1String("Turner") || changer == QLatin1String("Swipe"));
}

// While the pages zone already follows the new page number, the turner turns the page that was shown over
// the destination (also after a drag released beyond 90 degrees), and the simple changer keeps the page
// that was shown until its cut.
void TestScenes::turnerHalves()
{
    QQmlEngine engine;
    std::unique_ptr<QObject> root = createFixture(engine, QStringLiteral("ChangerFixture.qml"));
    QVERIFY(root);
    root->setProperty("changerName", QStringLiteral("Turner"));
    auto *turner = root->property("changer").value<QObject *>();
    QVERIFY(turner);
    runScript(root.get(), QStringLiteral("controllerStub.currentPageNumber = 2"));
    // The states are 1 for the first half of a turn, 2 for the second and 0 at rest. The pages are
    // read while the first half runs, which is when a mix-up would show.
    QTRY_COMPARE(turner->property("turningState").toInt(), 1);
    // Gives an empty path when no page is set, so a comparison fails with a readable message and
    // no null pointer is followed.
    auto pathOf = [turner](const char *name) {
        auto *page = turner->property(name).value<QObject *>();
        return page ? page->property("path").toString() : QString();
    };
    QCOMPARE(pathOf("frontPage"), QStringLiteral("P1"));
    QCOMPARE(pathOf("backPage"), QStringLiteral("P2"));
    QTRY_COMPARE(turner->property("turningState").toInt(), 0);
    // The front page remains P1 after the turn although page 2 is current, so the choice is made
    // when a turn begins and not whenever the page number changes.
    QCOMPARE(pathOf("frontPage"), QStringLiteral("P1"));

    // A drag released beyond 90 degrees continues with the second half of the turn it began.
    turner->setProperty("turnDuration", 1000);
    // The turn was slowed to 1000 ms just before, so what is left of it after the release lasts
    // long enough to be looked at.
    runScript(root.get(), QStringLiteral("magazineItem.setPageChangingProgress(30);"
                                         "magazineItem.setPageChangingProgress(100);"
                                         "magazineItem.releasePageChanging()"));
    // The list still holds the calls of the first turn, so only its last entry is compared.
    QTRY_COMPARE(root->property("calls").toStringList().constLast(), QStringLiteral("page 3"));
    QTest::qWait(150);
    // The drag was let go at 100, past the 90 degrees of the first half, so the turn must be in
    // its second half and must not start over from the first.
    QCOMPARE(turner->property("turningState").toInt(), 2);
    QCOMPARE(pathOf("frontPage"), QStringLiteral("P2"));
    QCOMPARE(pathOf("backPage"), QStringLiteral("P3"));
    QTRY_COMPARE_WITH_TIMEOUT(root->property("calls").toStringList().constLast(), QStringLiteral("turned P3"),
                              3000);

    // The fixture goes on with page 3 shown; only the changer is replaced, so the next change
    // starts from P3.
    root->setProperty("changerName", QStringLiteral("Simple"));
    QVERIFY(root->property("changer").value<QObject *>());
    runScript(root.get(), QStringLiteral("controllerStub.currentPageNumber = 4"));
    QTRY_COMPARE(root->property("calls").toStringList().constLast(), QStringLiteral("page 4"));
    // The page number is already 4 while the cut is still to come, so P3 has to be visible at this
    // moment. Without the pause, a changer that cut slightly too early could pass.
    QTest::qWait(100);
    QVariant shown;
    QVERIFY(QMetaObject::invokeMethod(root.get(), "shownPages", Q_RETURN_ARG(QVariant, shown)));
    QCOMPARE(shown.toString(), QStringLiteral("P3"));
    QTRY_COMPARE(root->property("calls").toStringList().constLast(), QStringLiteral("turned P4"));
    QVERIFY(QMetaObject::invokeMethod(root.get(), "shownPages", Q_RETURN_ARG(QVariant, shown)));
    QCOMPARE(shown.toString(), QStringLiteral("P4"));
}

// The size is the smallest that covers the container without distortion: the larger of the two
// scales is used. For 300 x 100 these are 300 / 400 = 0.75 and 100 / 200 = 0.5, so the picture is
// decoded at 300 x 150.
void TestScenes::smartImage_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QSizeF>("container");
    QTest::addColumn<qreal>("pixelDensity");
    QTest::addColumn<QSize>("decoded");
    // The picture read by the (stand-in) image-size function is 400 x 200.
    QTest::newRow("wide container") << "file:///pictures/p.png" << QSizeF(300, 100) << 1.0 << QSize(300, 150);
    QTest::newRow("high container") << "file:///pictures/p.png" << QSizeF(100, 100) << 1.0 << QSize(200, 100);
    // The scale is 101 / 400, which makes the height 50.5. It is rounded up to 51, so no uncovered
    // line is left.
    QTest::newRow("rounded up") << "file:///pictures/p.png" << QSizeF(101, 33) << 1.0 << QSize(101, 51);
    // A density of 0.5 doubles the size that is needed: 100 / 0.5 = 200, which takes the whole 400
    // x 200.
    QTest::newRow("pixel density") << "file:///pictures/p.png" << QSizeF(100, 100) << 0.5 << QSize(400, 200);
    // A vector picture is decoded as a square on the longer side of the container, whatever size
    // the size function reports.
    QTest::newRow("svg square") << "file:///pictures/p.svg" << QSizeF(100, 40) << 1.0 << QSize(100, 100);
    // The invalid QSize means that no decoding size is expected. The test uses its validity as the
    // switch between its two ways of checking.
    QTest::newRow("https decoded whole") << "https://127.0.0.1:9/p.png" << QSizeF(100, 100) << 1.0 << QSize();
    QTest::newRow("http decoded whole") << "http://127.0.0.1:9/p.png" << QSizeF(100, 100) << 1.0 << QSize();
}

// With the magazine's source-size decoding on, a picture is decoded at the size that covers its container
// (divided by the pixel density); a web picture never is.
void TestScenes::smartImage()
{
    QFETCH(QString, source);
    QFETCH(QSizeF, container);
    QFETCH(qreal, pixelDensity);
    QFETCH(QSize, decoded);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // getImageSize() always answers 400 x 200, so no picture file has to exist and the results
    // depend on the container and the density alone.
    component.setData("import QtQuick 2.12\nimport \"ui\"\n"
                      "Item {\n"
                      "    property alias picture: picture\n"
                      "    property alias magazineItem: magazine\n"
                      "    QtObject { id: qmlFunctions\n"
                      "        function getImageSize(source) { return Qt.size(400, 200) } }\n"
                      "    Item { id: magazine; property bool useSourceSize: true\n"
                      "        property bool revertSourceSize: true; property real pixelDensity: 1 }\n"
                      "    SmartImage { id: picture }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/qml/SmartImageTest.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    root->property("magazineItem").value<QObject *>()->setProperty("pixelDensity", pixelDensity);
    auto *picture = root->property("picture").value<QQuickItem *>();
    QVERIFY(picture);
    // The container gets its size before the source is set, so the first calculation already has
    // the final numbers.
    picture->setSize(container);
    picture->setProperty("source", QUrl(source));
    QCOMPARE(picture->property("decodeBySourceSize").toBool(), decoded.isValid());
    auto *image = picture->property("image").value<QObject *>();
    QVERIFY(image);
    if (decoded.isValid()) {
        QTRY_COMPARE(image->property("sourceSize").toSize(), decoded);
        return;
    }
    QTest::qWait(200);
    // For the container of 100 x 100 in the web rows a calculated size would be 200 x 100.
    // Anything else shows that it was not applied, even after the pause above.
    QVERIFY(image->property("sourceSize").toSize() != QSize(200, 100));
}

// An entry without a file raises neither signal, one without a password goes straight to the
// download, and one with a password passes on all it needs to ask for it first.
void TestScenes::xmlListModelItem_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("signal");
    QTest::newRow("open project") << "<oka>p.oka</oka><date>2026-12-01</date><name>P</name>"
                                  << "download p.oka 2026-12-01";
    QTest::newRow("password") << "<oka>p.oka</oka><date>d</date><name>P</name><password>h</password>"
                              << "password p.oka d P h";
    QTest::newRow("no file") << "<date>d</date><name>P</name>" << "";
}

// The companion listing's entry is downloaded at once, or only after its password is asked for.
void TestScenes::xmlListModelItem()
{
    QFETCH(QString, entry);
    QFETCH(QString, signal);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile xml(folder.filePath(QStringLiteral("list.xml")));
    QVERIFY(xml.open(QIODevice::WriteOnly));
    xml.write(QStringLiteral("<?xml version=\"1.0\"?><entry>%1</entry>").arg(entry).toUtf8());
    xml.close();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The item reads its address from an object with the id xmlListModelLoader in the scene around
    // it. Both handlers write into the same text, so a row sees which signal came last and with
    // which values.
    component.setData("import QtQuick 2.12\nimport \"ui\"\n"
                      "Item {\n"
                      "    property string heard\n"
                      "    property alias loaderStub: xmlListModelLoader\n"
                      "    QtObject { id: xmlListModelLoader; property string urlNameLoader }\n"
                      "    property var list: XmlListModelItem {\n"
                      "        onDownloadFile: heard = ['download', oka, date].join(' ')\n"
                      "        onPasswordShow: heard = ['password', oka, date, name, password].join(' ') }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/qml/XmlListTest.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    root->property("loaderStub").value<QObject *>()->setProperty(
        "urlNameLoader", QUrl::fromLocalFile(xml.fileName()).toString());
    auto *list = root->property("list").value<QObject *>();
    // The count is 1 in the row without a file too: the entry is still read, and only the signals
    // are held back.
    QTRY_COMPARE(list->property("count").toInt(), 1);
    // The signal may come after the count changes. In the row that expects silence this pause is
    // what gives a wrong signal time to arrive.
    QTest::qWait(50);
    QCOMPARE(root->property("heard").toString(), signal);
}

// "expected" is JSON text. An address breaks down into a command, which says what kind of thing it
// names, and the data that identifies it; an address that fits none gives "none" for both.
void TestScenes::playerScript_data()
{
    QTest::addColumn<QString>("pageAddress");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    const QString page = QStringLiteral("file:///html/player.html?");
    QTest::newRow("watch") << "" << "parse('https://www.youtube.com/watch?v=abc&t=10')"
                           << "{\"command\":\"v\",\"data\":\"abc\"}";
    QTest::newRow("short link") << "" << "parse('https://youtu.be/xyz')"
                                << "{\"command\":\"v\",\"data\":\"xyz\"}";
    // The list is found by its name although another parameter stands before it.
    QTest::newRow("playlist") << "" << "parse('https://www.youtube.com/playlist?feature=a&list=PL1')"
                              << "{\"command\":\"list\",\"data\":\"PL1\"}";
    QTest::newRow("user") << "" << "parse('https://www.youtube.com/user/someone')"
                          << "{\"command\":\"user\",\"data\":\"someone\"}";
    QTest::newRow("channel") << "" << "parse('https://www.youtube.com/channel/C1')"
                             << "{\"command\":\"channel\",\"data\":\"C1\"}";
    QTest::newRow("other page") << "" << "parse('https://example.org/x')"
                                << "{\"command\":\"none\",\"data\":\"none\"}";
    QTest::newRow("start values") << ""
        << "[isMobile, videoHD, playerIsReady, videoId, STATE, videoVars.iv_load_policy, videoVars.rel]"
        << "[false,\"default\",false,\"\",-2,\"3\",0]";
    // The page gets the address of the video behind its own question mark, here percent-encoded,
    // so the script has to decode it before parsing. The comma expression first runs the start
    // function and then gives the array to compare.
    QTest::newRow("ready with a video") << page + "https%3A%2F%2Fwww.youtube.com%2Fwatch%3Fv%3Dabc"
        << "(onYouTubeIframeAPIReady(), [videoId, stateLOADED])" << "[\"abc\",true]";
    // A channel has no video of its own and is played as a list of the uploads of that user.
    QTest::newRow("ready with a channel") << page + "https://www.youtube.com/channel/C1"
        << "(onYouTubeIframeAPIReady(), [videoVars.listType, videoVars.list])"
        << "[\"user_uploads\",\"C1\"]";
    QTest::newRow("ready with a playlist") << page + "https://www.youtube.com/playlist?list=PL1"
        << "(onYouTubeIframeAPIReady(), [videoVars.listType, videoVars.list])" << "[\"playlist\",\"PL1\"]";
}

// The HTML player script in a page (a stand-in document that records the script element it inserts):
// which video, channel, user or playlist an address asks for, and its start values.
void TestScenes::playerScript()
{
    QFETCH(QString, pageAddress);
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QJSEngine engine;
    // Passed as a property and not written into the script text, so quotes or percent signs in an
    // address need no escaping.
    engine.globalObject().setProperty(QStringLiteral("pageAddress"), pageAddress);
    // Has just the parts of a page that the script touches while it loads. The inserted element is
    // only recorded, so nothing is fetched from the network, and the rows call the start function
    // themselves.
    const QJSValue page = engine.evaluate(QStringLiteral(
        "var inserted = [];"
        "var window = {location: {href: pageAddress}};"
        "var document = {createElement: function (name) { return {name: name}; },"
        "    getElementsByTagName: function () { return [{parentNode: {insertBefore: function (element) {"
        "        inserted.push(element.name + ' ' + element.src); }}}]; }};"));
    QVERIFY(!page.isError());
    QFile file(QStringLiteral(":/resources/html/player.js"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJSValue loaded = engine.evaluate(QString::fromUtf8(file.readAll()), file.fileName());
    QVERIFY2(!loaded.isError(), qPrintable(loaded.toString()));
    // Inserting the element is the script's first act on loading, before any function is called.
    QCOMPARE(engine.evaluate(QStringLiteral("inserted.join()")).toString(),
             QStringLiteral("script https://www.youtube.com/iframe_api"));
    // Runs on the engine that already holds the script, so start values and functions are the ones
    // a page would see.
    const QJSValue result = engine.evaluate(QStringLiteral("JSON.stringify(") + expression + QLatin1Char(')'));
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QCOMPARE(result.toString(), expected);
}

// The cloud catalogue lists only the entries that have a screen picture, with all their fields.
void TestScenes::cloudList()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile xml(folder.filePath(QStringLiteral("catalogue.xml")));
    QVERIFY(xml.open(QIODevice::WriteOnly));
    // The first entry has no screen picture, so a count of 1 shows that it was left out. The
    // second has an empty password element, which must come out as an empty text and must not drop
    // the entry.
    xml.write("<root><entry><name>No picture</name><oka>n.oka</oka></entry>"
              "<entry><author>Ann</author><date>d</date><description>About</description><name>Shown</name>"
              "<password/><oka>s.oka</oka><screen>s.png</screen><size>12</size><status>1</status>"
              "<thumb>t.png</thumb></entry></root>");
    xml.close();
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qml/ui/CloudXmlListModel.qml")));
    std::unique_ptr<QObject> list(component.create());
    QVERIFY2(list, qPrintable(component.errorString()));
    list->setProperty("source", QUrl::fromLocalFile(xml.fileName()));
    QTRY_COMPARE(list->property("count").toInt(), 1);
    // The model's get() returns a script value, and invokeMethod() needs exactly that type for its
    // result. It is converted to a map afterwards to read the fields by name.
    QJSValue entry;
    QVERIFY(QMetaObject::invokeMethod(list.get(), "get", Q_RETURN_ARG(QJSValue, entry), Q_ARG(int, 0)));
    const QVariantMap fields = entry.toVariant().toMap();
    QCOMPARE(fields.value(QStringLiteral("name")).toString(), QStringLiteral("Shown"));
    QCOMPARE(fields.value(QStringLiteral("author")).toString(), QStringLiteral("Ann"));
    QCOMPARE(fields.value(QStringLiteral("thumb")).toString(), QStringLiteral("t.png"));
    QCOMPARE(fields.value(QStringLiteral("password")).toString(), QString());
}

// Going from page 1 to page 4 loads page 4 and keeps page 1 loaded; a page its script unloads goes once it
// is neither current nor needed by a transition. A static page is loaded without being shown. The turn
// ends also while no page changer scene loads.
void TestScenes::pagesStayLoaded()
{
    // Five pages, numbered 0 to 4. Page 3 is made static before the scene exists, so of the pages
    // skipped by the jump from 1 to 4 it is loaded and page 2 is not.
    loadPages(5);
    CContentController::magazine()->pageAtAbs(3)->setIsStatic(true);
    QQuickItem *magazine = m_harness.show(QUrl(QStringLiteral("qrc:/qml/Magazine.qml")), QSize(400, 300));
    QVERIFY2(magazine, qPrintable(m_harness.errors()));
    magazine->setProperty("pagesZoneResetFlag", false);
    QTRY_VERIFY(magazine->property("pagesZone").value<QQuickItem *>());
    auto *zone = magazine->property("pagesZone").value<QQuickItem *>();
    // Looks the page up at each call and gives null once it is not loaded. Keeping the pointer
    // instead would leave it dangling after the page is unloaded.
    const auto pageItem = [zone](const char *path) {
        return CSceneHarness::call(zone, "getPageByPath", {QString::fromLatin1(path)}).value<QQuickItem *>();
    };
    QTRY_VERIFY(pageItem("1"));
    CContentController *controller = CContentController::instance();
    QVERIFY(controller->setCurrentPageNumber(4));
    QTRY_VERIFY(!controller->pageChangingInProgress());
    QTRY_COMPARE(zone->property("currentPage").value<QQuickItem *>(), pageItem("4"));
    QVERIFY(pageItem("4")->isVisible());
    QVERIFY(pageItem("1"));
    QVERIFY(!pageItem("1")->isVisible());
    QVERIFY(!pageItem("2"));
    QVERIFY(pageItem("3"));
    QVERIFY(!pageItem("3")->isVisible());

    CMagazine *project = CContentController::magazine();
    // Page 4 is asked to unload before page 1. When page 1 has gone, the request for page 4 has
    // been dealt with as well, so its presence below shows that the current page really is kept.
    emit project->pageAtAbs(4)->pageScriptAdaptor()->actionUnloadPage();
    emit project->pageAtAbs(1)->pageScriptAdaptor()->actionUnloadPage();
    QTRY_VERIFY(!pageItem("1"));
    QVERIFY(pageItem("4"));
}

// The row names explain the system numbers: 0 is a desktop, 1 is iOS and 2 is Android. Picture
// names ending in _b belong to a light project and those ending in _w to a dark one.
void TestScenes::editorBars_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("os");
    QTest::addColumn<QString>("mockup");
    QTest::addColumn<bool>("darkProject");
    QTest::addColumn<bool>("bars");        // the style's status-bar and navigation-bar visibility
    QTest::addColumn<bool>("navBarDark");
    QTest::addColumn<QSize>("preview");
    QTest::addColumn<QString>("statusBar"); // the pictures shown; empty: no status bar
    QTest::addColumn<QString>("navBar");    // geometry and icons; empty: no navigation bar
    const int preview = int(CContentController::EditorPreview);
    // A status bar of 24 points at density 2 is 48 pixels high; the navigation bar 96 pixels thick.
    QTest::newRow("android") << preview << 2 << "" << false << true << true << QSize(540, 960)
                             << "wifi_b.png,941_b.png,battery_b.png"
                             << "0,864 540x96 triangle_g.svg,circle_g.svg,square_g.svg";
    // In landscape the navigation bar moves to the right edge: 960 - 96 = 864 from the left and as
    // high as the preview. In portrait the same 864 is its distance from the top.
    QTest::newRow("android landscape, light bar")
        << preview << 2 << "" << false << true << false << QSize(960, 540)
        << "wifi_b.png,941_b.png,battery_b.png" << "864,0 96x540 triangle.svg,circle.svg,square.svg";
    QTest::newRow("ios with a notch, dark project") << preview << 1 << "xs" << true << true << true
                                                    << QSize(540, 960) << "wifi_x_w.png,battery_x_w.png" << "";
    QTest::newRow("bars off") << preview << 2 << "" << false << false << true << QSize(540, 960) << "" << "";
    QTest::newRow("desktop preview") << preview << 0 << "" << false << true << true << QSize(540, 960) << ""
                                     << "";
    // The same phone and settings as the first row, but in the player's mode, so the mode alone
    // has to keep both bars away.
    QTest::newRow("player") << int(CContentController::Viewer) << 2 << "" << false << true << true
                            << QSize(540, 960) << "" << "";
}

// The editor's preview of a phone draws its status bar (pictures by system, frame and the project's dark
// mode) and, for Android, its navigation bar, whose back button raises the project's back event; the
// player draws neither.
void TestScenes::editorBars()
{
    QFETCH(int, mode);
    QFETCH(int, os);
    QFETCH(QString, mockup);
    QFETCH(bool, darkProject);
    QFETCH(bool, bars);
    QFETCH(bool, navBarDark);
    QFETCH(QSize, preview);
    QFETCH(QString, statusBar);
    QFETCH(QString, navBar);
    loadPages(2);
    CMagazine *project = CContentController::magazine();
    project->setIsDarkModeProject(darkProject);
    CStyleMagazine *style = project->magazineStyle();
    style->setStatusBarVisibility(bars);
    style->setNavBarVisibility(bars);
    style->setNavBarDark(navBarDark);
    // The editor as the scenes see it: preview size and the previewed device.
    QQmlEngine *engine = CContentController::instance()->qmlEngine();
    QQmlComponent editorComponent(engine);
    // Has the members the scenes use from the real editor. The function does nothing but has to
    // exist, since calling a missing one would be a script error.
    editorComponent.setData("import QtQml 2.12\nQtObject {\n"
                            "    property real previewWidth; property real previewHeight\n"
                            "    property var selectedPageItemPaths: []\n"
                            "    property QtObject properties: QtObject { property int deviceOs\n"
                            "        property int deviceStatusBar: 24; property real deviceDensity: 2\n"
                            "        property string deviceMockup }\n"
                            "    function setHaveFocusedTextControls(on) {} }\n",
                            QUrl());
    m_editor.reset(editorComponent.create());
    QVERIFY2(m_editor, qPrintable(editorComponent.errorString()));
    m_editor->setProperty("previewWidth", preview.width());
    m_editor->setProperty("previewHeight", preview.height());
    auto *device = m_editor->property("properties").value<QObject *>();
    device->setProperty("deviceOs", os);
    device->setProperty("deviceMockup", mockup);
    // The editor is published before the mode changes and before the scene is made, because in the
    // preview mode the scene refers to it.
    engine->rootContext()->setContextProperty(QStringLiteral("editor"), m_editor.get());
    CContentController::setAppMode(CContentController::AppMode(mode));
    QQuickItem *magazine = m_harness.show(QUrl(QStringLiteral("qrc:/qml/Magazine.qml")), preview);
    QVERIFY2(magazine, qPrintable(m_harness.errors()));
    QVERIFY(QTest::qWaitForWindowExposed(m_harness.view()));

    auto *statusLoader = magazine->property("p_editorStatusBar").value<QQuickItem *>();
    QVERIFY(statusLoader);
    QStringList shown;
    // Without a status bar the loader has no item and the list stays empty, which is what the rows
    // without a bar expect.
    if (auto *bar = statusLoader->property("item").value<QQuickItem *>()) {
        QCOMPARE(statusLoader->height(), 48.0);
        for (QQuickItem *image : itemTree(bar)) {
            // Pictures for other systems may be in the tree but hidden, so only the visible ones
            // are listed.
            if (!image->inherits("QQuickImage") || !image->isVisible())
                continue;
            QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready: the picture is a resource
            shown << image->property("source").toUrl().fileName();
        }
    }
    QCOMPARE(shown.join(QLatin1Char(',')), statusBar);

    auto *navLoader = magazine->findChild<QQuickItem *>(QStringLiteral("editorNavBar"));
    QVERIFY(navLoader);
    auto *nav = navLoader->property("item").value<QQuickItem *>();
    // Decides both directions: a bar where none is expected fails as much as a missing one. The
    // rest of the test needs the bar.
    QCOMPARE(nav != nullptr, !navBar.isEmpty());
    if (!nav)
        return;
    QStringList icons;
    QList<QQuickItem *> buttons;
    for (QQuickItem *image : itemTree(nav)) {
        if (!image->objectName().startsWith(QLatin1String("navBar_")))
            continue;
        QTRY_COMPARE(image->property("status").toInt(), 1);
        icons << image->property("source").toUrl().fileName();
        buttons << image;
    }
    QCOMPARE(QStringLiteral("%1,%2 %3x%4 %5").arg(navLoader->x()).arg(navLoader->y()).arg(navLoader->width())
                 .arg(navLoader->height()).arg(icons.join(QLatin1Char(','))),
             navBar);
    QSignalSpy back(project->magazineScriptAdaptor(), &CMagazineScriptAdaptor::eventAndroidBackPressed);
    // All buttons are clicked and the event must come exactly once, so one button raises it and
    // the others do not.
    for (QQuickItem *button : qAsConst(buttons)) {
        // The click needs window coordinates, and the button lies several items deep, so its
        // centre is mapped from its own coordinates.
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(m_harness.view(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    QCOMPARE(back.count(), 1);
}

void TestScenes::masterPageDuringChange_data()
{
    QTest::addColumn<bool>("animated");
    QTest::newRow("animated navigation") << true;
    QTest::newRow("navigation in place") << false;
}

// With animated navigation the master page is shown as a picture while pages change (it is hidden): one
// carried by each page and one over the page changer; between changes the master page shows itself.
// Without it no picture of the master page is made.
void TestScenes::masterPageDuringChange()
{
    QFETCH(bool, animated);
    QQuickItem *magazine = nullptr;
    QQuickItem *page = nullptr;
    showPages(3, QSize(400, 300), &magazine, &page);
    // A failed check inside showPages() leaves only that function, and the pointers may still be
    // null here.
    if (QTest::currentTestFailed())
        return;
    CContentController::magazine()->magazineStyle()->setNavigationAnimated(animated);
    const QString carried = QStringLiteral("masterPageSnapshot");
    const QString overlay = QStringLiteral("masterPageOverlay");
    if (!animated) {
        // Waits for both pictures to be absent, since they may still be there right after the
        // style is changed.
        QTRY_VERIFY(!page->findChild<QQuickItem *>(carried) && !magazine->findChild<QQuickItem *>(overlay));
        return;
    }
    QTRY_VERIFY(page->findChild<QQuickItem *>(carried) && magazine->findChild<QQuickItem *>(overlay));
    const QList<QQuickItem *> pictures = {page->findChild<QQuickItem *>(carried),
                                          magazine->findChild<QQuickItem *>(overlay)};
    auto *zone = magazine->property("pagesZone").value<QQuickItem *>();
    for (QQuickItem *picture : pictures) {
        QCOMPARE(picture->property("sourceItem").value<QQuickItem *>(),
                 zone->property("masterPage").value<QQuickItem *>());
        // hideSource makes the scene graph leave out the original and draw just the copy. Between
        // changes it has to be off, or the master page itself would vanish.
        QVERIFY(!picture->property("hideSource").toBool());
    }

    CContentController *controller = CContentController::instance();
    // Page 2 is the last of the three pages. The change is already in progress when the call
    // returns, and the pictures must have taken over by then, so the checks below do not wait.
    QVERIFY(controller->setCurrentPageNumber(2));
    QVERIFY(controller->pageChangingInProgress());
    for (QQuickItem *picture : pictures)
        QVERIFY(picture->property("hideSource").toBool());
    QTRY_VERIFY(!controller->pageChangingInProgress());
    QCOMPARE(zone->property("currentPage").value<QQuickItem *>()->property("path").toString(),
             QStringLiteral("2"));
    // These are the pictures found before the change. Page 1 and the one it carries still exist,
    // because a page left behind stays loaded.
    for (QQuickItem *picture : pictures)
        QVERIFY(!picture->property("hideSource").toBool());
}

// The turning areas get their width and turn: on a page the style's share of the magazine's width (also
// after the style changes), in the player's root one pixel, turning the player's magazine.
void TestScenes::turningAreasWired()
{
    loadPages(3);
    QQuickItem *viewer = m_harness.show(QUrl(QStringLiteral("qrc:/qml/viewer.qml")), QSize(1000, 500));
    QVERIFY2(viewer, qPrintable(m_harness.errors()));
    viewer->setProperty("viewerState", 5);
    auto *magazine = viewer->property("magazineRoot").value<QQuickItem *>();
    QTRY_VERIFY(magazine->property("pagesZone").value<QQuickItem *>());
    auto *zone = magazine->property("pagesZone").value<QQuickItem *>();
    QTRY_VERIFY(zone->property("currentPage").value<QQuickItem *>());
    auto *page = zone->property("currentPage").value<QQuickItem *>();
    auto *pageLoader = page->property("p_pageTuningAreaLoader").value<QQuickItem *>();
    // The areas come from a loader, so they may appear later than the page itself.
    QTRY_VERIFY(pageLoader->property("item").value<QQuickItem *>());
    QQuickItem *pageAreas = pageLoader->property("item").value<QQuickItem *>();
    // The width of an area is a share of the magazine's width, so the magazine has to have its
    // final size before anything is measured.
    QTRY_COMPARE(magazine->width(), 1000.0);
    const auto areaWidths = [](QQuickItem *areas) {
        QStringList widths;
        for (QQuickItem *area : areas->childItems())
            widths << QString::number(area->width());
        return widths.join(QLatin1Char(','));
    };
    // 1000 x 0.01 = 10 pixels for each of the two areas. After the style changes to 0.05 it is 50,
    // and the binding follows at once, so the second comparison does not wait either.
    QCOMPARE(areaWidths(pageAreas), QStringLiteral("10,10"));
    CContentController::magazine()->magazineStyle()->setTurningAreaSize(0.05);
    QCOMPARE(areaWidths(pageAreas), QStringLiteral("50,50"));

    QQuickItem *rootAreas = nullptr;
    // The loader in the root scene has no name to look for, so it is recognised by a property that
    // is declared on it.
    for (QQuickItem *loader : viewer->findChildren<QQuickItem *>()) {
        if (loader->metaObject()->indexOfProperty("magazineInViewerLoader") >= 0)
            QTRY_VERIFY((rootAreas = loader->property("item").value<QQuickItem *>()));
    }
    QVERIFY(rootAreas);
    // In the root scene the width is fixed at one pixel and does not follow the style that was
    // just changed.
    QCOMPARE(areaWidths(rootAreas), QStringLiteral("1,1"));
    for (QQuickItem *area : rootAreas->childItems())
        QCOMPARE(area->property("magazineRef").value<QQuickItem *>(), magazine);
}

// A page's background and overlay pictures are decoded at the size they cover on the page (a 2:1 picture
// over a page of 960 x 540 at 1080 x 540).
void TestScenes::pageBackgroundImage()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("background.png"));
    // The format has no transparency and the size is small: only the 2:1 proportion matters for
    // the expected decoding size.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(file));
    QQuickItem *magazine = nullptr;
    QQuickItem *page = nullptr;
    showPages(2, QSize(960, 540), &magazine, &page);
    if (QTest::currentTestFailed())
        return;
    CStyle *style = CContentController::magazine()->pageAtAbs(1)->style();
    // Set while the page is already shown, so both pictures have to load as a reaction to the
    // change of style.
    style->setPageBackgroundMedia(QUrl::fromLocalFile(file).toString());
    style->setPageOverlayMedia(QUrl::fromLocalFile(file).toString());
    for (const char *name : {"p_virtualPageContainer_pageBackground", "p_pageOverlay"}) {
        auto *image = page->property(name).value<QQuickItem *>();
        QVERIFY2(image, name);
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
        QVERIFY2(image->isVisible(), name);
        // The larger scale covers the page: 960 / 200 = 4.8 and 540 / 100 = 5.4, and 5.4 x 200 =
        // 1080. The picture is wider than the page by 120 pixels.
        QTRY_COMPARE(image->property("sourceSize").toSize(), QSize(1080, 540));
    }
}

KESTROVA_WIDGETS_TEST_MAIN(TestScenes)
#include "tst_scenes.moc"
