// The scene set compiled into core: units found by their resource URL, the player's root, magazine and
// page scenes on the engine (offscreen, software renderer), and the script libraries' functions evaluated
// as a plain script engine sees them.
#include "cappaths.h"
#include "cblock.h"
#include "ccontentcontroller.h"
#include "cmagazine.h"
#include "cpage.h"
#include "cpagescriptadaptor.h"
#include "cproject.h"
#include "cqmlwrapper.h"
#include "csampleproject.h"
#include "cpropertylog.h"
#include "csceneharness.h"
#include "cxmldata.h"
#include "cstylemagazine.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QFontDatabase>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRect>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>

#include <memory>

class TestScenes : public QObject
{
    Q_OBJECT

private slots:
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
    void folderImport();
    void splashScreen_data();
    void splashScreen();
    void turningArea_data();
    void turningArea();
    void scrollBar_data();
    void scrollBar();
    void iconFont();
    void libraryUrls_data();
    void libraryUrls();
    void functions_data();
    void functions();

private:
    // A script engine with the libraries of ui/javascripts evaluated in its global object.
    static void loadLibrary(QJSEngine &engine, const QString &name);
    // A project of the given number of top-level pages (the first one the master page), loaded.
    static void loadPages(int topLevelPages);
    // The magazine scene alone, made on the engine without a view.
    static std::unique_ptr<QObject> createMagazine();

    CSceneHarness m_harness;
};

void TestScenes::initTestCase()
{
    // The engine's QML types; this also loads core, whose start registers the compiled scene set.
    CContentController::initTypes();
    // Windows of these tests are drawn offscreen by Qt Quick's software renderer.
    CSceneHarness::useSoftwareRenderer();
    QVERIFY(CSceneHarness::startEngine());
}

void TestScenes::init()
{
    CStyleMagazine *style = CContentController::magazine()->magazineStyle();
    style->setPageChangerType(CStyleMagazine::SimplePageChanger);
    style->setPageChangingDuration(300);
}

void TestScenes::loadPages(int topLevelPages)
{
    CMagazine source;
    source.resetMagazine();
    for (int i = 0; i < topLevelPages; ++i)
        source.createPage()->setTitle(QStringLiteral("P%1").arg(i));
    QVERIFY(CSceneHarness::loadProject(&source));
    QCOMPARE(CContentController::magazine()->pageCountAbs(), topLevelPages);
}

void TestScenes::cleanup()
{
    m_harness.close();
}

std::unique_ptr<QObject> TestScenes::createMagazine()
{
    QQmlComponent component(CContentController::instance()->qmlEngine(),
                            QUrl(QStringLiteral("qrc:/qml/Magazine.qml")));
    std::unique_ptr<QObject> magazine(component.create());
    if (!magazine)
        qWarning() << component.errorString();
    return magazine;
}

void TestScenes::loadLibrary(QJSEngine &engine, const QString &name)
{
    QFile file(QStringLiteral(":/qml/ui/javascripts/") + name);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
    // ".pragma library" is a directive of the QML engine, not of plain scripts.
    QString source = QString::fromUtf8(file.readAll());
    source.replace(QStringLiteral(".pragma library"), QString());
    const QJSValue result = engine.evaluate(source, name);
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
}

void TestScenes::scenesCompile_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : {"delegates/Blank.qml", "ui/ControlsBg.qml", "ui/ErrorLoadingText.qml",
                             "ui/ScrollBar.qml", "ui/SplashScreen.qml",
                             "ui/TurningArea.qml"})
        QTest::newRow(path) << QString::fromLatin1(path);
    for (const char *path : {"viewer.qml", "Magazine.qml", "PagesZone.qml", "Page.qml", "ParentRulers.qml",
                             "NetworkImporterComponent.qml", "Block.qml", "BlockGroup.qml",
                             "PageItemStandIn.qml", "Sensors.qml", "ui/NewModel.qml"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

// Every scene of the set compiles from its unit on the engine's QML engine (the names it uses from the
// context resolve when it is made).
void TestScenes::scenesCompile()
{
    QFETCH(QString, path);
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
    QTest::newRow("climbs out of ui") << "qrc:/qml/ui/../viewer.qml" << true;
    QTest::newRow("file scheme") << "file:/qml/viewer.qml" << false;
    QTest::newRow("not in the set") << "qrc:/qml/nothing.qml" << false;
}

// Each form of the player scene's URL gives the player's root scene, or nothing.
void TestScenes::viewerUrls()
{
    QFETCH(QString, url);
    QFETCH(bool, loads);
    QQmlComponent component(CContentController::instance()->qmlEngine(), QUrl(url));
    if (!loads) {
        QVERIFY(component.isError());
        return;
    }
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY(root);
    QCOMPARE(root->property("viewerState").toInt(), 0);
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
    CContentController::magazine()->setAllowOrientation(CMagazine::ProjectOrientation(allow));
    QQuickItem *viewer = m_harness.show(QUrl(QStringLiteral("qrc:/qml/viewer.qml")), window);
    QVERIFY2(viewer, qPrintable(m_harness.errors()));
    viewer->setProperty("viewerState", 5);
    auto *magazineItem = viewer->property("magazineRoot").value<QQuickItem *>();
    QVERIFY(magazineItem);
    QCOMPARE(magazineItem->parentItem()->rotation(), rotation);
    QTRY_COMPARE(magazineItem->size(), magazine);
}

void TestScenes::incomingUrl_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("urlName");
    QTest::newRow("no listing address") << QString() << "kestrova://Demo" << "";
    QTest::newRow("name") << "http://127.0.0.1:9/" << "kestrova://Demo Project"
                          << "http://127.0.0.1:9/media/xml/Demo%20Project.xml";
    QTest::newRow("base without slash") << "http://127.0.0.1:9/cloud" << "Demo"
                                        << "http://127.0.0.1:9/cloud/media/xml/Demo.xml";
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
    QSettings settings;
    if (listing.isEmpty())
        settings.remove(QStringLiteral("network/cloudListingUrl"));
    else
        settings.setValue(QStringLiteral("network/cloudListingUrl"), listing);
    // The player's input filter, as the scene sees it: its URL signal.
    QQmlEngine *engine = CContentController::instance()->qmlEngine();
    QQmlComponent filterComponent(engine);
    filterComponent.setData("import QtQml 2.12\nQtObject { signal incomingURL(string path)\n"
                            "    signal backButtonPressed() }\n",
                            QUrl());
    std::unique_ptr<QObject> filter(filterComponent.create());
    QVERIFY(filter);
    engine->rootContext()->setContextProperty(QStringLiteral("viewerFilter"), filter.get());
    QQuickItem *viewer = m_harness.show(QUrl(QStringLiteral("qrc:/qml/viewer.qml")));
    QVERIFY2(viewer, qPrintable(m_harness.errors()));
    QVERIFY(QMetaObject::invokeMethod(filter.get(), "incomingURL", Q_ARG(QString, path)));
    QCOMPARE(viewer->property("urlName").toString(), urlName);
    engine->rootContext()->setContextProperty(QStringLiteral("viewerFilter"), nullptr);
}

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
    QTest::newRow("fit wide, centred") << 1 << QSize(1000, 500) << centreH << centreV << QSize(888, 500)
                                       << QList<int>{56, 56, 0, 0};
    QTest::newRow("fit wide, right") << 1 << QSize(1000, 500) << int(Qt::AlignRight) << centreV
                                     << QSize(888, 500) << QList<int>{112, 0, 0, 0};
    QTest::newRow("fit wide, left") << 1 << QSize(1000, 500) << int(Qt::AlignLeft) << centreV
                                    << QSize(888, 500) << QList<int>{0, 112, 0, 0};
    QTest::newRow("fit tall, centred") << 1 << QSize(1000, 1000) << centreH << centreV << QSize(1000, 562)
                                       << QList<int>{0, 0, 219, 219};
    QTest::newRow("fit tall, bottom") << 1 << QSize(1000, 1000) << centreH << int(Qt::AlignBottom)
                                      << QSize(1000, 562) << QList<int>{0, 0, 438, 0};
    QTest::newRow("fit tall, top") << 1 << QSize(1000, 1000) << centreH << int(Qt::AlignTop)
                                   << QSize(1000, 562) << QList<int>{0, 0, 0, 438};
    QTest::newRow("design size, centred") << 2 << QSize(1000, 500) << centreH << centreV << QSize(1920, 1080)
                                          << QList<int>{-460, -460, -290, -290};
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
    QCOMPARE(QSize(project->width(), project->height()), QSize(1920, 1080));
    project->setRatioFillMode(CMagazine::ExportRatio(fillMode));
    project->setRatioAnchorsHorizontal(Qt::Alignment(horizontal));
    project->setRatioAnchorsVertical(Qt::Alignment(vertical));
    std::unique_ptr<QObject> magazine = createMagazine();
    QVERIFY(magazine);
    auto *magazineItem = qobject_cast<QQuickItem *>(magazine.get());
    magazineItem->setSize(item);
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
    QTest::newRow("swipe") << int(CStyleMagazine::SwipePageChanger) << 300 << swipe;
    QTest::newRow("scale") << int(CStyleMagazine::ScalePageChanger) << 300 << swipe;
    QTest::newRow("card") << int(CStyleMagazine::CardPageChanger) << 300 << swipe;
    QTest::newRow("video mask") << int(CStyleMagazine::VideoMaskPageChanger) << 300
                                << "pageChanger/VideoMaskPageChanger.qml";
    QTest::newRow("simple") << int(CStyleMagazine::SimplePageChanger) << 300
                            << "pageChanger/SimplePageChanger.qml";
    QTest::newRow("unknown type") << 17 << 300 << "pageChanger/SimplePageChanger.qml";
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
    QTest::newRow("towards the previous page") << 2 << -45.0 << -45.0;
    QTest::newRow("at the limit") << 1 << 180.0 << 180.0;
    QTest::newRow("beyond the limit") << 1 << 200.0 << 0.0;
    QTest::newRow("beyond the negative limit") << 2 << -180.5 << 0.0;
    QTest::newRow("next on the last page") << 2 << 30.0 << 0.0;
}

// An interactive turn's progress is kept only within -180..180 and towards a page that exists.
void TestScenes::pageChangingProgress()
{
    QFETCH(int, page);
    QFETCH(double, progress);
    QFETCH(double, stored);
    loadPages(3);
    CContentController *controller = CContentController::instance();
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
    QCOMPARE(magazine->property("rotation").toReal(), 0.0);
}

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
    QVERIFY(documents.mkpath(QStringLiteral("sub")));
    const QStringList candidates{documents.filePath(QStringLiteral("shot.png")),
                                 documents.filePath(QStringLiteral("../shot.png")),
                                 documents.filePath(QStringLiteral("sub/shot.png")),
                                 QDir::temp().filePath(QStringLiteral("shot.png"))};
    for (const QString &file : candidates)
        QFile::remove(file);
    QQuickItem *magazine = m_harness.show(QUrl(QStringLiteral("qrc:/qml/Magazine.qml")), QSize(200, 100));
    QVERIFY2(magazine, qPrintable(m_harness.errors()));
    QVERIFY(QTest::qWaitForWindowExposed(m_harness.view()));
    emit CContentController::magazine()->magazineScriptAdaptor()->actionSaveAsImage(name);
    if (!written.isEmpty()) {
        const QString file = documents.filePath(written);
        QTRY_VERIFY(QFile::exists(file));
        QTRY_COMPARE(QImage(file).size(), QSize(200, 100));
        return;
    }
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
    QSignalSpy opened(adaptor, &CMagazineScriptAdaptor::eventOpenedProject);
    QSignalSpy pressed(adaptor, &CMagazineScriptAdaptor::eventKeyPressed);
    QSignalSpy held(adaptor, &CMagazineScriptAdaptor::eventKeyHold);
    QSignalSpy released(adaptor, &CMagazineScriptAdaptor::eventKeyReleased);
    QQuickItem *magazine = m_harness.show(QUrl(QStringLiteral("qrc:/qml/Magazine.qml")), QSize(400, 300));
    QVERIFY2(magazine, qPrintable(m_harness.errors()));
    QVERIFY(QTest::qWaitForWindowActive(m_harness.view()));
    magazine->setProperty("pagesZoneResetFlag", false);
    QTRY_COMPARE(opened.count(), 1);
    QTRY_VERIFY(magazine->hasActiveFocus());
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
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(held.count(), 1);
    QCOMPARE(released.count(), 1);
}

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
    CPropertyLog log(viewer, "viewerState");
    viewer->setProperty("packageFile", file.fileName());
    QTRY_COMPARE(log.ints(), states);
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
    QCOMPARE(CSceneHarness::call(zone, "getPageByPath", {QStringLiteral("1")}).value<QQuickItem *>(), page);
    QVERIFY(zone->property("masterPage").value<QQuickItem *>()->property("pageLoaded").toBool());

    CPage *cover = CContentController::magazine()->pageAtAbs(1);
    CBase *pictures = cover->childByName(QStringLiteral("Pictures"));
    QVERIFY(pictures);
    QTRY_VERIFY(CQmlWrapper::getBlock(pictures->path()));
    QQuickItem *block = CQmlWrapper::getBlock(pictures->path());
    // Geometry 0.1, 0.35, 0.8 x 0.5 of a 960 x 540 page.
    QCOMPARE(QRectF(block->position(), block->size()), QRectF(96, 189, 768, 270));
    const QVariant named = CSceneHarness::call(page, "getPageItemByName", {QStringLiteral("Pictures")});
    QCOMPARE(named.value<QQuickItem *>(), block);
    QVERIFY(!CSceneHarness::call(page, "getPageItemByName", {QStringLiteral("Nothing")}).isValid());
    QTRY_VERIFY(cover->loaded());
    QCOMPARE(page->property("loadProgress").toDouble(), 1.0);
}

// A scene in /qml reaches the parts of /qml/ui through a folder import, as the root scenes do.
void TestScenes::folderImport()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.12\nimport \"ui\"\nItem { ControlsBg { objectName: \"bg\" } }\n",
                      QUrl(QStringLiteral("qrc:/qml/FolderImport.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(object);
    QVERIFY(object->findChild<QObject *>(QStringLiteral("bg")));
}

void TestScenes::splashScreen_data()
{
    QTest::addColumn<QString>("splashImage");
    QTest::addColumn<bool>("textShown");
    QTest::newRow("no image") << QString() << true;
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
    engine.rootContext()->setContextProperty(QStringLiteral("controller"), controller.get());
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qml/ui/SplashScreen.qml")));
    std::unique_ptr<QObject> splash(component.create());
    QVERIFY2(splash, qPrintable(component.errorString()));
    QObject *text = nullptr;
    QObject *image = nullptr;
    for (QObject *child : splash->findChildren<QObject *>()) {
        if (child->property("text").toString() == QLatin1String("Loading"))
            text = child;
        if (child->metaObject()->indexOfProperty("fillMode") >= 0)
            image = child;
    }
    QVERIFY(text && image);
    QCOMPARE(text->property("visible").toBool(), textShown);
    QCOMPARE(image->property("visible").toBool(), !textShown);
    const QString source = textShown ? QString() : QStringLiteral("data:image/png;base64,") + splashImage;
    QCOMPARE(image->property("source").toUrl().toString(), source);
}

void TestScenes::turningArea_data()
{
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<int>("pressX");
    QTest::addColumn<int>("dragX");
    QTest::addColumn<QString>("calls");
    QTest::newRow("interactive 50 px") << true << 900 << -50 << "";
    QTest::newRow("interactive 51 px towards next") << true << 900 << -51 << "progress 27.18;release";
    QTest::newRow("interactive left half towards previous") << true << 100 << 100 << "progress -36;release";
    QTest::newRow("interactive beyond the page") << true << 100 << -120 << "";
    QTest::newRow("release 50 px left") << false << 900 << -50 << "";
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
    qobject_cast<QQuickItem *>(root.get())->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint press(pressX, 250);
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(&window, press + QPoint(dragX, 0));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, press + QPoint(dragX, 0));
    QCOMPARE(root->property("calls").toStringList().join(QLatin1Char(';')), calls);
}

void TestScenes::scrollBar_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRect>("thumb");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QPointF>("content");
    // A bar of 12 x 102 (or 102 x 12) over a view of 100 x 100 showing content of 1000 x 1000.
    QTest::newRow("vertical") << int(Qt::Vertical) << QRect(1, 26, 10, 50) << QPoint(6, 51)
                              << QPointF(0, 450);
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
    bar->setProperty("orientation", orientation);
    auto *thumbItem = bar->property("thumb").value<QQuickItem *>();
    QVERIFY(thumbItem);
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
    const QString path = qEnvironmentVariable("KESTROVA_SOURCE_DIR")
                         + QStringLiteral("/resources/fonticon/Framework7Icons-Regular.ttf");
    const int id = QFontDatabase::addApplicationFont(path);
    QVERIFY2(id >= 0, qPrintable(path));
    QVERIFY(!QFontDatabase::applicationFontFamilies(id).isEmpty());
}

void TestScenes::libraryUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("loads");
    const QString path = QStringLiteral("qml/ui/javascripts/functions.js");
    QTest::newRow("one slash") << QStringLiteral("qrc:/") + path << true;
    QTest::newRow("three slashes") << QStringLiteral("qrc:///") + path << true;
    QTest::newRow("no slash") << QStringLiteral("qrc:") + path << true;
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
    const QString scene = QStringLiteral("import QtQml 2.12\nimport \"%1\" as F\n"
                                         "QtObject { property var rgba: F.hex2rgb(\"#80ff0000\") }\n")
                              .arg(url);
    component.setData(scene.toUtf8(), QUrl(QStringLiteral("qrc:/qml/test.qml")));
    if (!loads) {
        QVERIFY(component.isError());
        return;
    }
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(object);
    QCOMPARE(object->property("rgba").toList(), (QVariantList{255, 0, 0, 128}));
}

void TestScenes::functions_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    const QString functions = QStringLiteral("functions.js");
    const QString slider = QStringLiteral("circularSlider.js");
    const QString touch = QStringLiteral("touchOptions.js");
    const QString tz = QStringLiteral("tz.js");
    QTest::newRow("hex2hsl inherited") << functions << "hex2hsl('Inherited')" << "[0,0,0,0]";
    QTest::newRow("hex2hsl six digits opaque") << functions << "hex2hsl('#336699')[3]" << "1";
    QTest::newRow("hex2hsl red") << functions << "hex2hsl('#80ff0000')" << "[0,1,0.5,0.5019607843137255]";
    QTest::newRow("hex2hsl green hue") << functions << "hex2hsl('#00ff00')[0]" << "0.3333333333333333";
    QTest::newRow("hex2rgb alpha first") << functions << "hex2rgb('#80ff0000')" << "[255,0,0,128]";
    QTest::newRow("hex2rgb short groups") << functions << "hex2rgb('#f0a8', 0.5)" << "[0,170,136,255]";
    QTest::newRow("rgbToHsl grey") << functions << "rgbToHsl(128, 128, 128)" << "[0,0,0.5019607843137255]";
    QTest::newRow("rgbToHsl blue light") << functions << "rgbToHsl(0, 0, 255)"
                                         << "[0.6666666666666666,1,0.5]";
    QTest::newRow("validUrl web") << functions << "validUrl('https://www.example.org:8080/a/b.html?x=1#top')"
                                  << "true";
    QTest::newRow("validUrl address") << functions << "validUrl('10.0.0.1/path')" << "true";
    QTest::newRow("validUrl words") << functions << "validUrl('not a url')" << "false";
    QTest::newRow("validUrl short top level") << functions << "validUrl('host.x')" << "false";
    QTest::newRow("nearest of none") << slider << "findNearestSlice(1, 1, [])" << "-1";
    QTest::newRow("first slice top") << slider << "getSlices(4, 10)[0]" << "{\"x\":10,\"y\":0}";
    QTest::newRow("second slice left") << slider << "getSlices(4, 10)[1]" << "{\"x\":0,\"y\":10}";
    QTest::newRow("equal distance first wins") << slider
        << "findNearestSlice(0, 0, [{x: 1, y: 0}, {x: 0, y: 1}])" << "0";
    QTest::newRow("nearest slice") << slider << "findNearestSlice(19, 11, getSlices(4, 10))" << "3";
    QTest::newRow("distance") << slider << "distance(0, 0, 3, 4)" << "5";
    QTest::newRow("point on circle") << slider << "nearestPointOnCircle(0, -2, 5, 5, 5)"
                                     << "{\"x\":5,\"y\":0}";
    QTest::newRow("touch width") << touch << "widthTouchArea" << "150";
    QTest::newRow("touch name") << touch << "[leftTop, rightBoth, nothing]"
                                << "[\"leftTop\",\"rightBoth\",\"nothing\"]";
    QTest::newRow("tz Berlin") << tz << "tzlookup(52.5, 13.4)" << "\"Europe/Berlin\"";
    QTest::newRow("tz New York") << tz << "tzlookup('40.7', '-74')" << "\"America/New_York\"";
    QTest::newRow("tz Sydney") << tz << "tzlookup(-33.9, 151.2)" << "\"Australia/Sydney\"";
    QTest::newRow("tz north pole") << tz << "tzlookup(90, 0)" << "\"Etc/GMT\"";
    const QString thrown = QStringLiteral("(function () { try { return tzlookup(%1); }"
                                          " catch (e) { return e.name + ': ' + e.message; } })()");
    const QString invalid = QStringLiteral("\"RangeError: invalid coordinates\"");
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
    QJSEngine engine;
    loadLibrary(engine, library);
    const QJSValue result =
        engine.evaluate(QStringLiteral("JSON.stringify(") + expression + QLatin1Char(')'));
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QCOMPARE(result.toString(), expected);
}

// Going from page 1 to page 4 loads page 4 and keeps page 1 loaded; a page its script unloads goes once it
// is neither current nor needed by a transition. The turn ends also while no page changer scene loads.
void TestScenes::pagesStayLoaded()
{
    loadPages(5);
    QQuickItem *magazine = m_harness.show(QUrl(QStringLiteral("qrc:/qml/Magazine.qml")), QSize(400, 300));
    QVERIFY2(magazine, qPrintable(m_harness.errors()));
    magazine->setProperty("pagesZoneResetFlag", false);
    QTRY_VERIFY(magazine->property("pagesZone").value<QQuickItem *>());
    auto *zone = magazine->property("pagesZone").value<QQuickItem *>();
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

    CMagazine *project = CContentController::magazine();
    emit project->pageAtAbs(4)->pageScriptAdaptor()->actionUnloadPage();
    emit project->pageAtAbs(1)->pageScriptAdaptor()->actionUnloadPage();
    QTRY_VERIFY(!pageItem("1"));
    QVERIFY(pageItem("4"));
}

KESTROVA_TEST_MAIN(TestScenes)
#include "tst_scenes.moc"
