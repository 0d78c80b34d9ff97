// The player's root scene under a real display (xvfb-run), with the engine started as the player starts
// it: a package opens and shows its first page with the colours of the sample; putting the pages in place
// again leaves the current page shown; a page inside a page turns like any other; a file that is no package
// shows the error screen.
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "cnestedsample.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "cpropertylog.h"
#include "csampleproject.h"
#include "csceneharness.h"
#include "testmain.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>

class TestPlayerScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void samplePackage();
    void unchangedPageStaysShown();
    void nestedPage();
    void notAPackage();

private:
    // The colour of the window at a point, once it has that colour (the fade-in ends within a second).
    QColor pixelAt(const QPoint &point, const QColor &expected);

    QTemporaryDir m_folder;
    CSceneHarness m_harness;
    QQuickItem *m_viewer = nullptr;
};

void TestPlayerScene::initTestCase()
{
    if (const char *reason = CSceneHarness::playerStartUnavailable())
        QSKIP(reason);
    QVERIFY(m_folder.isValid());
    m_viewer = m_harness.showPlayerViewer();
    QVERIFY2(m_viewer, qPrintable(m_harness.errors()));
}

QColor TestPlayerScene::pixelAt(const QPoint &point, const QColor &expected)
{
    QColor colour;
    for (int i = 0; i < 100; ++i) {
        colour = m_harness.view()->grabWindow().pixelColor(point);
        if (colour == expected)
            break;
        QTest::qWait(50);
    }
    return colour;
}

void TestPlayerScene::samplePackage()
{
    const QString package = m_folder.filePath(QStringLiteral("sample.oka"));
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), package});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
    CPropertyLog log(m_viewer, "viewerState");
    QSignalSpy finished(m_viewer, SIGNAL(loadingFinished(int, int, int, bool)));

    m_viewer->setProperty("packageFile", package);
    QTRY_COMPARE_WITH_TIMEOUT(m_viewer->property("viewerState").toInt(), 5, 30000);
    QCOMPARE(log.ints(), (QList<int>{2, 5}));
    QCOMPARE(CContentController::currentPageNumber(), 1);
    QCOMPARE(finished.count(), 1);
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);
    QCOMPARE(finished.first(), (QVariantList{sample.window(), 1920, 1080, false}));

    auto *magazine = m_viewer->property("magazineRoot").value<QQuickItem *>();
    QVERIFY(magazine);
    QTRY_COMPARE(magazine->opacity(), 1.0);
    QCOMPARE(magazine->size(), QSizeF(960, 540));
    // "Cover" (#20303a) off its blocks, and the centre of "Pictures" (0.1, 0.35, 0.8 x 0.5): its first
    // picture's sun, in the gallery's orange (#e0a030).
    QCOMPARE(pixelAt(QPoint(48, 27), QColor(0x20, 0x30, 0x3a)), QColor(0x20, 0x30, 0x3a));
    QCOMPARE(pixelAt(QPoint(480, 324), QColor(0xe0, 0xa0, 0x30)), QColor(0xe0, 0xa0, 0x30));
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
}

// Putting the pages in place again leaves the current page as it is: it does not go hidden and shown again,
// which would make each of its items announce its visibility twice. Every other loaded page stays hidden.
void TestPlayerScene::unchangedPageStaysShown()
{
    auto *magazine = m_viewer->property("magazineRoot").value<QQuickItem *>();
    QVERIFY(magazine);
    auto *zone = magazine->property("pagesZone").value<QQuickItem *>();
    QVERIFY(zone);
    auto *current = zone->property("currentPage").value<QQuickItem *>();
    QVERIFY(current);
    QVERIFY(current->isVisible());
    QSignalSpy visibility(current, &QQuickItem::visibleChanged);

    QVERIFY(QMetaObject::invokeMethod(zone, "setCurrentPage"));
    QCOMPARE(zone->property("currentPage").value<QQuickItem *>(), current);
    QVERIFY(current->isVisible());
    QCOMPARE(visibility.count(), 0);
    for (QQuickItem *page : zone->findChildren<QQuickItem *>()) {
        if (page != current && page->parentItem() && page->parentItem()->parentItem() == zone
            && page->property("path").isValid())
            QVERIFY2(!page->isVisible(), qPrintable(page->property("path").toString()));
    }
}

// A page inside a page turns like any other: into it from its parent page, then on to the next page.
void TestPlayerScene::nestedPage()
{
    const QString package = m_folder.filePath(QStringLiteral("nested.oka"));
    const QString error = CNestedSample::writePackage(package);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    CMagazine nested;
    nested.resetMagazine();
    CNestedSample::build(&nested);
    int notes = -1;
    for (int i = 0; i < nested.pageCountAbs() && notes < 0; ++i)
        notes = nested.pageAtAbs(i)->title() == QLatin1String("Notes") ? i : -1;
    QVERIFY(notes > 1);

    m_viewer->setProperty("packageFile", package);
    QTRY_COMPARE_WITH_TIMEOUT(m_viewer->property("viewerState").toInt(), 5, 30000);
    CContentController *controller = CContentController::instance();
    QTRY_COMPARE(controller->project()->magazine()->pageCountAbs(), nested.pageCountAbs());
    auto *magazine = m_viewer->property("magazineRoot").value<QQuickItem *>();
    QVERIFY(magazine);
    const auto shownPath = [magazine] {
        auto *zone = magazine->property("pagesZone").value<QObject *>();
        auto *page = zone ? zone->property("currentPage").value<QObject *>() : nullptr;
        return page ? page->property("path").toString() : QString();
    };
    for (const int number : {notes - 1, notes, notes + 1}) {
        QVERIFY(controller->setCurrentPageNumber(number));
        QTRY_VERIFY_WITH_TIMEOUT(!controller->pageChangingInProgress(), 10000);
        QCOMPARE(CContentController::currentPage()->title(), nested.pageAtAbs(number)->title());
        QTRY_COMPARE(shownPath(), CContentController::currentPage()->path());
    }
}

void TestPlayerScene::notAPackage()
{
    const QString file = m_folder.filePath(QStringLiteral("text.oka"));
    QFile text(file);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("This is not a package.\n");
    text.close();
    CPropertyLog log(m_viewer, "viewerState");

    m_viewer->setProperty("packageFile", file);
    QTRY_VERIFY_WITH_TIMEOUT(log.ints().contains(3), 30000);
    QCOMPARE(log.ints().first(), 2);
    QVERIFY(!log.ints().contains(5));
    QQuickItem *errorScreen = nullptr;
    QTRY_VERIFY((errorScreen = m_viewer->findChild<QQuickItem *>(QStringLiteral("errorLoadingText"))));
    QVERIFY(errorScreen->isVisible());
    QVERIFY(!m_viewer->property("magazineRoot").value<QQuickItem *>()->isVisible());
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestPlayerScene test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_player_scene.moc"
