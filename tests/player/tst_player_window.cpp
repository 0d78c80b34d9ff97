// The player as a user drives it, under a real display (xvfb-run): the player's window (the program's own
// class, on the engine started as the program starts it) on the sample package takes the project's
// proportions; a drag from the turning strip at the page's right edge turns to the next page and a click on
// its "Next" button to the one after; the arrow keys and a swipe across the page turn pages by the sample's
// own rules; a click beside the form's text field gives the arrow keys back to the pages; the PDF viewer
// shows its document under one control bar; after the page with the 3-D model the player idles; and the
// editor's preview window lies within the screen. Positions come from the sample's geometry and the window's
// scale, results from pixels of the window.
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cplayer.h"
#include "cplayerwindowsizing.h"
#include "csampleproject.h"
#include "csceneharness.h"
#include "styles/cstylemagazine.h"
#include "loadinghelper.h"
#include "testmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {
// The sample as the builder makes it: the geometry and order the test reads.
struct Sample
{
    Sample()
    {
        magazine.resetMagazine();
        CSampleProject::build(&magazine);
    }
    int pageNumber(const QString &title) const
    {
        for (int i = 0; i < magazine.pageCountAbs(); ++i) {
            if (magazine.pageAtAbs(i)->title() == title)
                return i;
        }
        return -1;
    }
    QRectF blockRect(const QString &title) const
    {
        for (CBase *base : const_cast<CMagazine &>(magazine).allItemsVar(CBase::WithPages)) {
            if (auto *block = qobject_cast<CBlock *>(base); block && block->title() == title)
                return block->geometry().rect();
        }
        return QRectF();
    }
    CMagazine magazine;
};

// Each channel within a few steps: the picture may be scaled or smoothed.
bool near(const QColor &actual, const QColor &expected, int tolerance = 8)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
           && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// The process's CPU time (user and system) in seconds.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The most CPU time an idle player may use in 3 s. A scene that keeps rendering uses the whole 3 s (the
// 3-D view took more than three cores), so the bound leaves room for a machine loaded by other tests
// (measured 0.20 s with the whole gui suite beside it); under a sanitizer timers and the event loop cost
// several times as much.
double idleCpuBound()
{
#if defined(KESTROVA_SANITIZE_ADDRESS) || defined(KESTROVA_SANITIZE_THREAD)
    return 1.0;
#else
    return 0.5;
#endif
}
}

class TestPlayerWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startIncubationHandedOver();
    void coverLoadsNoWebOr3dLibrary();
    void projectProportions();
    void turnByDragAndNext();
    void turnByKeysAndSwipes_data();
    void turnByKeysAndSwipes();
    void clickBesideFieldReturnsKeys();
    void pdfViewerOneBar();
    void idleAfterModelPage();
    void previewWithinScreen();

private:
    // The page of the magazine in window coordinates.
    QRectF pageRect() const;
    QPoint onPage(double x, double y) const;
    // Waits until the page is current and no transition runs, then for its fade and turn to settle.
    bool waitForPage(int number) const;
    // Whether the window shows the sample's page: a point of it that no other of these pages has there.
    bool showsPage(const QString &title) const;
    // A left-button drag across the page, in steps, from one point to another (page fractions).
    void drag(const QPointF &from, const QPointF &to) const;
    // The first item below the viewer with both properties; null when there is none.
    QQuickItem *findItem(const char *property, const char *other) const;
    // The item's box in the window.
    static QRect box(const QQuickItem *item);

    QTemporaryDir m_folder;
    Sample m_sample;
    std::unique_ptr<CPlayer> m_player;
};

void TestPlayerWindow::initTestCase()
{
    if (const char *reason = CSceneHarness::playerStartUnavailable())
        QSKIP(reason);
    QVERIFY(m_folder.isValid());
    const QString package = m_folder.filePath(QStringLiteral("sample.oka"));
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), package});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
    QVERIFY(CSceneHarness::startEngine(CContentController::Viewer, CSceneHarness::Start::Player));
    m_player = std::make_unique<CPlayer>();
    QVERIFY(m_player->makeWindow());
    m_player->start({QStringLiteral("KestrovaPlayer"), package});
    QTRY_COMPARE_WITH_TIMEOUT(m_player->viewer()->property("viewerState").toInt(), 5, 60000);
    QVERIFY(QTest::qWaitForWindowExposed(m_player->view()));
    QVERIFY(waitForPage(m_sample.pageNumber(QStringLiteral("Cover"))));
}

QRectF TestPlayerWindow::pageRect() const
{
    auto *magazine = m_player->viewer()->property("magazineRoot").value<QQuickItem *>();
    if (!magazine)
        return QRectF();
    return magazine->mapRectToScene(QRectF(0, 0, magazine->width(), magazine->height()));
}

QPoint TestPlayerWindow::onPage(double x, double y) const
{
    const QRectF page = pageRect();
    return QPointF(page.x() + x * page.width(), page.y() + y * page.height()).toPoint();
}

bool TestPlayerWindow::waitForPage(int number) const
{
    CContentController *controller = CContentController::instance();
    for (int i = 0; i < 300; ++i) {
        auto *magazine = m_player->viewer()->property("magazineRoot").value<QQuickItem *>();
        if (CContentController::currentPageNumber() == number && !controller->pageChangingInProgress()
            && magazine && magazine->opacity() == 1.0) {
            QTest::qWait(500);
            return true;
        }
        QTest::qWait(50);
    }
    return false;
}

// While the player starts its scene is incubated in long slices; once the first page is on screen and
// nothing is left to incubate, the window's own controller paces later loads beside the animations.
void TestPlayerWindow::startIncubationHandedOver()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_player->startIncubation().isHandedOver(), 30000);
    QCOMPARE(CContentController::instance()->qmlEngine()->incubationController(),
             m_player->view()->incubationController());
}

// The cover and its neighbours show no web view and no 3-D model: neither library is in the process.
void TestPlayerWindow::coverLoadsNoWebOr3dLibrary()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY(mapped.contains("libQt5Quick.so"));
    QVERIFY(!mapped.contains("libQt5WebEngineCore.so"));
    QVERIFY(!mapped.contains("libQt53DRender.so"));
}

// The sample asks for a window of its own size: on a smaller screen it is scaled to the screen, with the
// project's proportions, and the cover fills it (its heading, its gallery's first picture).
void TestPlayerWindow::projectProportions()
{
    const QSize project(m_sample.magazine.width(), m_sample.magazine.height());
    QQuickWindow *window = m_player->view();
    QTRY_VERIFY(window->width() != 512);
    const QRect available = window->screen()->availableGeometry();
    QVERIFY2(available.contains(window->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
             .arg(window->x()).arg(window->y()).arg(window->width()).arg(window->height())));
    QVERIFY(qAbs(window->width() * project.height() - window->height() * project.width()) <= project.width());
    QVERIFY(window->width() <= project.width() && window->height() <= project.height());
    QVERIFY(qAbs(pageRect().width() - window->width()) <= 2);
    QVERIFY(qAbs(pageRect().height() - window->height()) <= 2);
    QVERIFY(showsPage(QStringLiteral("Cover")));
}

bool TestPlayerWindow::showsPage(const QString &title) const
{
    if (CContentController::currentPage()->title() != title)
        return false;
    const QImage picture = m_player->view()->grabWindow();
    const auto at = [this, &picture](double x, double y) {
        return picture.pixelColor(onPage(x, y) * picture.devicePixelRatio());
    };
    // The cover's gallery: its first picture's sun, in the gallery's orange, in the middle.
    if (title == QLatin1String("Cover"))
        return near(at(0.5, 0.6), QColor(0xe0, 0xa0, 0x30));
    // The group's blue border along its left edge.
    if (title == QLatin1String("Details")) {
        for (double x = 0.045; x < 0.06; x += 0.001) {
            if (near(at(x, 0.3), QColor(0x20, 0x80, 0xc0), 24))
                return true;
        }
        return false;
    }
    // The album's first picture (red, with its number in the middle) beside its centre.
    const QRectF album = m_sample.blockRect(QStringLiteral("Album"));
    return title == QLatin1String("Media")
           && near(at(album.center().x() - album.width() * 0.15, album.center().y()),
                   QColor(0xc0, 0x30, 0x30), 24);
}

void TestPlayerWindow::drag(const QPointF &from, const QPointF &to) const
{
    QWindow *window = m_player->view();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onPage(from.x(), from.y()));
    const int steps = 16;
    for (int step = 1; step <= steps; ++step) {
        const QPointF at = from + (to - from) * step / steps;
        QTest::mouseMove(window, onPage(at.x(), at.y()));
        QTest::qWait(20);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, onPage(to.x(), to.y()));
}

// A drag from the right turning strip to the left side of the page turns to "Details"; a click on its
// "Next" button turns to the page after it, whose gallery shows its first picture.
void TestPlayerWindow::turnByDragAndNext()
{
    const int cover = m_sample.pageNumber(QStringLiteral("Cover"));
    const double strip = m_sample.magazine.magazineStyle()->turningAreaSize();
    QVERIFY(strip > 0);
    // On a loaded machine a first drag can come before the page is ready to turn; a user drags again, and
    // so does the test, three times at the most.
    bool turned = false;
    for (int attempt = 0; attempt < 3 && !turned; ++attempt) {
        drag(QPointF(1.0 - strip / 2, 0.5), QPointF(0.2, 0.5));
        turned = waitForPage(cover + 1);
    }
    QVERIFY(turned);
    QTRY_VERIFY(showsPage(QStringLiteral("Details")));

    const QRectF next = m_sample.blockRect(QStringLiteral("Next"));
    QVERIFY(next.isValid());
    QTest::mouseClick(m_player->view(), Qt::LeftButton, Qt::NoModifier,
                      onPage(next.center().x(), next.center().y()));
    QVERIFY(waitForPage(cover + 2));
    QTRY_VERIFY(showsPage(QStringLiteral("Media")));
}

void TestPlayerWindow::turnByKeysAndSwipes_data()
{
    // A key, or else a swipe across the bottom of the page where no block lies, from and to x.
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("fromX");
    QTest::addColumn<double>("toX");
    QTest::addColumn<QString>("shown");
    QTest::newRow("right arrow: next page") << int(Qt::Key_Right) << 0.0 << 0.0 << "Media";
    QTest::newRow("left arrow: previous page") << int(Qt::Key_Left) << 0.0 << 0.0 << "Cover";
    QTest::newRow("swipe to the left: next page") << 0 << 0.7 << 0.2 << "Media";
    QTest::newRow("swipe to the right: previous page") << 0 << 0.3 << 0.8 << "Cover";
}

// From "Details", the arrow keys and a swipe inside the page (away from the turning strips) turn to the
// page after it or the one before it.
void TestPlayerWindow::turnByKeysAndSwipes()
{
    QFETCH(int, key);
    QFETCH(double, fromX);
    QFETCH(double, toX);
    QFETCH(QString, shown);
    const int details = m_sample.pageNumber(QStringLiteral("Details"));
    QVERIFY(CContentController::instance()->setCurrentPageNumber(details)
            || CContentController::currentPageNumber() == details);
    QVERIFY(waitForPage(details));
    QTRY_VERIFY(showsPage(QStringLiteral("Details")));
    if (key != 0) {
        QTest::keyClick(m_player->view(), Qt::Key(key));
    } else {
        const QRectF next = m_sample.blockRect(QStringLiteral("Next"));
        const double y = (next.bottom() + 1.0) / 2;
        drag(QPointF(fromX, y), QPointF(toX, y));
    }
    QVERIFY(waitForPage(m_sample.pageNumber(shown)));
    QTRY_VERIFY(showsPage(shown));
}

QQuickItem *TestPlayerWindow::findItem(const char *property, const char *other) const
{
    QList<QQuickItem *> items{m_player->viewer()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (item->property(property).isValid() && item->property(other).isValid())
            return item;
        items.append(item->childItems());
    }
    return nullptr;
}

QRect TestPlayerWindow::box(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
}

// After typing in the form's text field (where the arrow keys move the caret), a click on the empty page
// ends the typing: the left arrow turns to the page before by the sample's rule, the text stays typed.
void TestPlayerWindow::clickBesideFieldReturnsKeys()
{
    const int form = m_sample.pageNumber(QStringLiteral("Form"));
    QVERIFY(CContentController::instance()->setCurrentPageNumber(form));
    QVERIFY(waitForPage(form));
    QQuickWindow *window = m_player->view();
    const QRectF name = m_sample.blockRect(QStringLiteral("Your name"));
    const QImage empty = window->grabWindow();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onPage(name.center().x(), name.center().y()));
    QTRY_VERIFY(window->activeFocusItem() && window->activeFocusItem()->inherits("QQuickTextInput"));
    QQuickItem *field = window->activeFocusItem();
    for (char key : {'A', 'n', 'n'})
        QTest::keyClick(window, key);
    QTRY_COMPARE(field->property("text").toString(), QStringLiteral("Ann"));
    QTest::keyClick(window, Qt::Key_Left);
    QTest::qWait(500);
    QCOMPARE(CContentController::currentPageNumber(), form);
    QCOMPARE(field->property("cursorPosition").toInt(), 2);
    // The typed text is drawn in the field.
    const QRect fieldBox = box(field);
    const QImage typed = window->grabWindow();
    QVERIFY(typed.copy(fieldBox) != empty.copy(fieldBox));

    // Beside every block of the page, away from the turning strips.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onPage(0.75, 0.85));
    QTRY_VERIFY(!field->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Left);
    QVERIFY(waitForPage(form - 1));
    QTRY_VERIFY(showsPage(QStringLiteral("Media")));
    QCOMPARE(field->property("text").toString(), QStringLiteral("Ann"));
    QTRY_VERIFY(window->grabWindow().copy(fieldBox) != typed.copy(fieldBox));
}

// The PDF viewer shows nothing of the viewer page until its document has loaded (no empty "0 of 0"
// viewer), then the document's first page right at the top of the block: the page's own tool bar is
// hidden, so the block's control bar at the bottom is the only one.
void TestPlayerWindow::pdfViewerOneBar()
{
    // From the cover, far from the viewers' page, whose view is made anew when it is shown.
    const int cover = m_sample.pageNumber(QStringLiteral("Cover"));
    QVERIFY(CContentController::instance()->setCurrentPageNumber(cover)
            || CContentController::currentPageNumber() == cover);
    QVERIFY(waitForPage(cover));
    QTRY_VERIFY(!findItem("openedFile", "report"));
    const int viewers = m_sample.pageNumber(QStringLiteral("Viewers"));
    CContentController *controller = CContentController::instance();
    QVERIFY(controller->setCurrentPageNumber(viewers));
    QQuickWindow *window = m_player->view();
    QQuickItem *pdf = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((pdf = findItem("openedFile", "report")) != nullptr, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(CContentController::currentPageNumber() == viewers
                                 && !controller->pageChangingInProgress(), 30000);
    auto *web = pdf->property("webView").value<QQuickItem *>();
    auto *bar = pdf->property("controlBar").value<QQuickItem *>();
    QVERIFY(web && bar);
    // Until the document reports, the block's place above its bar shows the white page under it.
    int looks = 0;
    QElapsedTimer waited;
    waited.start();
    while (!pdf->property("report").toString().endsWith(QLatin1String(";loaded"))) {
        QVERIFY2(waited.elapsed() < 120000, qPrintable(pdf->property("report").toString()));
        const QImage picture = window->grabWindow();
        if (pdf->property("report").toString().endsWith(QLatin1String(";loaded")))
            break;
        const QRect place = box(web) & picture.rect();
        const QRect barPlace = bar->isVisible() ? box(bar) : QRect();
        for (int y = place.top(); y <= place.bottom(); y += 4) {
            for (int x = place.left(); x <= place.right(); x += 4) {
                if (barPlace.contains(x, y))
                    continue;
                QVERIFY2(picture.pixelColor(x, y).lightness() >= 240,
                         qPrintable(QStringLiteral("%1 at %2,%3 after %4 ms").arg(picture.pixelColor(x, y).name())
                                        .arg(x).arg(y).arg(waited.elapsed())));
            }
        }
        ++looks;
        QTest::qWait(200);
    }
    QVERIFY(looks > 0);
    QCOMPARE(pdf->property("report").toString(), QStringLiteral("1;2;loaded"));
    // The first page's border: dark rows from within the page spacing (2 % of the project's height, in the
    // view's pixels) below the block's top, with no bar above it.
    const QRect place = box(web);
    const int spacing = qRound(0.02 * m_sample.magazine.height());
    const auto firstDarkRow = [&]() {
        const QImage picture = window->grabWindow();
        for (int y = place.top(); y < place.top() + 3 * spacing && y < picture.height(); ++y) {
            if (picture.pixelColor(place.center().x(), y).lightness() < 80)
                return y - place.top();
        }
        return -1;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(firstDarkRow() >= 0 && firstDarkRow() <= spacing + 4,
                              qPrintable(QString::number(firstDarkRow())), 30000);
    QVERIFY(bar->isVisible());
    QVERIFY(box(bar).top() >= place.bottom());
    QVERIFY(controller->setCurrentPageNumber(cover));
    QVERIFY(waitForPage(cover));
}

// Once the page with the 3-D model has been shown and left, the player does next to nothing: the model's
// scene renders no more while its page is hidden.
void TestPlayerWindow::idleAfterModelPage()
{
    const int viewers = m_sample.pageNumber(QStringLiteral("Viewers"));
    QVERIFY(viewers > 0);
    CContentController *controller = CContentController::instance();
    QVERIFY(controller->setCurrentPageNumber(viewers));
    QVERIFY(waitForPage(viewers));
    QTest::qWait(1500);
    QVERIFY(controller->setCurrentPageNumber(m_sample.pageNumber(QStringLiteral("Cover"))));
    QVERIFY(waitForPage(m_sample.pageNumber(QStringLiteral("Cover"))));
    QTest::qWait(1000);
    const double before = cpuSeconds();
    QTest::qWait(3000);
    const double used = cpuSeconds() - before;
    QVERIFY2(used < idleCpuBound(), qPrintable(QStringLiteral("%1 s of CPU time in 3 s").arg(used)));
}

// The editor's preview of a 1920 x 1080 project lies within the screen's available area, frame included.
void TestPlayerWindow::previewWithinScreen()
{
    CQuickView view(CContentController::instance()->qmlEngine(), nullptr);
    const QStringList args = {"KestrovaPlayer", "magazine.mgp", "1920", "1080", "Desktop", "2", "0", "1"};
    LoadingHelper helper;
    CPlayerWindowSizing::connectOperations(&helper, &view, args);
    view.setFlags(Qt::Window | Qt::FramelessWindowHint);
    view.setGeometry(CPlayerWindowSizing::loadingGeometry(CPlayerWindowSizing::desktopSize()));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    helper.setWindowSizePreview(2, 1920, 1080, false);
    QTRY_VERIFY(view.width() != 512);
    const QRect available = view.screen()->availableGeometry();
    const auto where = [&view, &available] {
        const QRect frame = view.frameGeometry();
        return QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(frame.x()).arg(frame.y()).arg(frame.width())
            .arg(frame.height()).arg(available.width()).arg(available.height());
    };
    QTRY_VERIFY2(available.contains(view.frameGeometry()), qPrintable(where()));
    QCOMPARE(view.title(), QStringLiteral("Desktop - Kestrova Preview"));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestPlayerWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_player_window.moc"
