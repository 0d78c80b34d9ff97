// The player without its program: the command line, translations, media order and start-up error box;
// the loading helper's sizes and signals and the window operations' geometry; the input filter and the
// player window.
#include "cplayerstartup.h"
#include "cplayerwindowsizing.h"
#include "tree/cpointersmodel.h"
#include "cquickview.h"
#include "csignalrecorder.h"
#include "cviewereventsfilter.h"
#include "loadinghelper.h"
#include "widgetstestmain.h"

#include <QFile>
#include <QMessageBox>
#include <QQmlEngine>
#include <QScreen>
#include <QTemporaryDir>
#include <QTouchDevice>
#include <QWindow>

namespace {
// Stands for the viewer scene: only its signal.
class FakeViewer : public QObject
{
    Q_OBJECT
signals:
    // connectLoadingFinished is given this class as its viewer, so the signal must keep the name
    // and parameters that function connects to.
    void loadingFinished(int window_type, int width, int height, bool forceProjectSize);
};

// By index: 1 is the file, 2 and 3 the width and height, 4 the name shown in the title, 5 the
// window type, 6 the forced project size. The tests replace entries by these positions. Having
// exactly eight entries is what makes a command line a preview.
const QStringList previewArgs = {"p", "magazine.mgp", "1080", "1920", "Phone", "2", "0", "1"};

// Reads row 0 of the model: role 259 says whether the mark is shown, 257 and 258 give x and y.
// (-1, -1) means hidden, so tests must send positions other than that.
QPoint mouseAt(const CPointersModel &model)
{
    return model.data(0, 259).toBool() ? QPoint(model.data(0, 257).toInt(), model.data(0, 258).toInt())
                                       : QPoint(-1, -1);
}

// Takes a temporary, which lives until the call returns. sendEvent delivers at once, through the
// event filters of the target, and does not take the event over, so the effect can be checked on
// the next line.
void send(QObject *target, QEvent &&event)
{
    QCoreApplication::sendEvent(target, &event);
}

// The button that caused the event is none for a move and the left one otherwise; buttons is what
// is held after the event, so a release is sent with NoButton.
QMouseEvent mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, at, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                       Qt::NoModifier);
}

QTouchEvent touch(QEvent::Type type, const QList<QPointF> &points)
{
    // Made once, on first use, and shared by the events: each call of createTouchDevice would
    // register another device.
    static QTouchDevice *device = QTest::createTouchDevice();
    QList<QTouchEvent::TouchPoint> touchPoints;
    for (int i = 0; i < points.size(); ++i) {
        // Ids from 1: row 0 of the pointers model is the mouse's.
        QTouchEvent::TouchPoint point(i + 1);
        point.setPos(points.at(i));
        point.setState(type == QEvent::TouchEnd ? Qt::TouchPointReleased : Qt::TouchPointPressed);
        touchPoints.append(point);
    }
    return QTouchEvent(type, device, Qt::NoModifier, Qt::TouchPointPressed, touchPoints);
}
}

class TestPlayer : public QObject
{
    Q_OBJECT

private slots:
    void windowSize_data();
    void windowSize();
    void windowOperationSignals_data();
    void windowOperationSignals();
    void windowGeometry();
    void previewPlacement_data();
    void previewPlacement();
    void previewWithinArea_data();
    void previewWithinArea();
    void fixedGeometry_data();
    void fixedGeometry();
    void fileToOpen_data();
    void fileToOpen();
    void playerOptions();
    void loadingConnection_data();
    void loadingConnection();
    void translations_data();
    void translations();
    void mediaPluginOrder();
    void startErrorBox();
    void mouseMark();
    void swipe_data();
    void swipe();
    void touches();
    void escape_data();
    void escape();
    void incomingUrl();
    void windowSignals();
    void followsScreenGeometry();
};

void TestPlayer::windowSize_data()
{
    QTest::addColumn<QSize>("given");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QSize>("expected");
    // Shrunk to the height: 1080 * 965 / 1920 = 542.8, cut to 542.
    QTest::newRow("tall") << QSize(1080, 1920) << QStringList() << QSize(542, 965);
    QTest::newRow("wide") << QSize(4000, 500) << QStringList() << QSize(1920, 240);
    // Height first: 4000 * 965 / 1500 = 2573 wide, still over 1920. Then the width: 965 * 1920 /
    // 2573 = 720 high.
    QTest::newRow("height, then width fitted") << QSize(4000, 1500) << QStringList() << QSize(1920, 720);
    QTest::newRow("fits") << QSize(800, 600) << QStringList() << QSize(800, 600);
    // Eight arguments bring their own size, 1080 x 1920, in place of the given 100 x 100; with
    // seven the given size counts.
    QTest::newRow("preview arguments") << QSize(100, 100) << previewArgs << QSize(542, 965);
    QTest::newRow("7 arguments ignored")
        << QSize(100, 100) << QStringList(previewArgs.mid(0, 7)) << QSize(100, 100);
    // A size that is not positive has no proportions to keep, so the whole 1920 x 965 is used. An
    // argument that is not a number ends the same way.
    QTest::newRow("height 0") << QSize(1080, 0) << QStringList() << QSize(1920, 965);
    QTest::newRow("negative width") << QSize(-5, 100) << QStringList() << QSize(1920, 965);
    QStringList notNumber = previewArgs;
    notNumber[3] = QStringLiteral("tall");
    QTest::newRow("size not a number") << QSize(100, 100) << notNumber << QSize(1920, 965);
}

void TestPlayer::windowSize()
{
    QFETCH(QSize, given);
    QFETCH(QStringList, args);
    QFETCH(QSize, expected);
    LoadingHelper helper;
    QCOMPARE(helper.getWindowSize(given.width(), given.height(), 1920, 965, args), expected);
}

void TestPlayer::windowOperationSignals_data()
{
    QTest::addColumn<int>("windowType");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("full screen") << 0 << false << false << QStringList{"setFullScreen()"};
    QTest::newRow("project size") << 0 << true << false << QStringList{"setFixedFullscreen(800,600)"};
    QTest::newRow("maximised") << 1 << true << false << QStringList{"setMaximized()"};
    QTest::newRow("fixed") << 2 << false << false << QStringList{"setFixedSize(800,600)"};
    QTest::newRow("no such type") << 3 << false << false << QStringList();
    // The preview call sends its signal even for type 3, for which setWindowSize sends none.
    QTest::newRow("preview") << 3 << true << true << QStringList{"setEditorPreview(800,600)"};
}

void TestPlayer::windowOperationSignals()
{
    QFETCH(int, windowType);
    QFETCH(bool, force);
    QFETCH(bool, preview);
    QFETCH(QStringList, expected);
    LoadingHelper helper;
    CSignalRecorder recorder;
    // Watch before the call, as the signals are sent during it. The whole list is compared, so an
    // extra signal fails too.
    recorder.watch(&helper);
    if (preview)
        helper.setWindowSizePreview(windowType, 800, 600, force);
    else
        helper.setWindowSize(windowType, 800, 600, force);
    QCOMPARE(recorder.records(), expected);
}

void TestPlayer::windowGeometry()
{
    // (1920 - 800) / 2 = 560 and (1080 - 600) / 2 = 240. With odd sizes the half is dropped: (1921
    // - 512) / 2 = 704.5 gives 704 in the next check.
    QCOMPARE(CPlayerWindowSizing::centred(QSize(800, 600), QSize(1920, 1080)), QRect(560, 240, 800, 600));
    QCOMPARE(CPlayerWindowSizing::loadingGeometry(QSize(1921, 1081)), QRect(704, 284, 512, 512));
    QScreen *screen = QGuiApplication::primaryScreen();
    // desktopSize spans the virtual desktop, which can be several screens; availableArea is the
    // primary screen less its panels.
    QCOMPARE(CPlayerWindowSizing::desktopSize(), screen->virtualGeometry().size());
    QCOMPARE(CPlayerWindowSizing::availableArea(), screen->availableGeometry());

    QWindow window;
    // Frameless and away from the origin to begin with, so that the test sees the first call move
    // the window but keep the flag, and the second drop it.
    window.setFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(10, 10, 512, 512);
    CPlayerWindowSizing::showProjectSizeAtOrigin(&window, 3840, 1080);
    QCOMPARE(window.geometry(), QRect(0, 0, 3840, 1080));
    QVERIFY(window.flags() & Qt::FramelessWindowHint);

    CPlayerWindowSizing::showFixedSize(&window, 300, 200);
    QCOMPARE(window.geometry(),
             CPlayerWindowSizing::centred(QSize(300, 200), CPlayerWindowSizing::desktopSize()));
    QCOMPARE(window.minimumSize(), QSize(300, 200));
    QCOMPARE(window.maximumSize(), QSize(300, 200));
    QVERIFY(!(window.flags() & Qt::FramelessWindowHint));
}

void TestPlayer::previewPlacement_data()
{
    QTest::addColumn<QString>("windowType");
    QTest::addColumn<QString>("force");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("geometry");
    using Preview = CPlayerWindowSizing::Preview;
    // 75 of the 1040 available are left for the frame: 965 high and 1080 * 965 / 1920 = 542 wide.
    // Centred: (1920 - 542) / 2 = 689 and (1040 - 965) / 2 = 37.
    QTest::newRow("fitted") << "2" << "0" << int(Preview::Fixed) << QRect(689, 37, 542, 965);
    // The type is compared as text: as a number 00 would be type 0 and go full screen.
    QTest::newRow("other text fitted") << "00" << "0" << int(Preview::Fixed) << QRect(689, 37, 542, 965);
    QTest::newRow("full screen") << "0" << "0" << int(Preview::FullScreen) << QRect(0, 0, 1080, 1920);
    QTest::newRow("project size") << "0" << "1" << int(Preview::Frameless) << QRect(0, 0, 1080, 1920);
    QTest::newRow("maximised") << "1" << "0" << int(Preview::Maximized) << QRect();
}

void TestPlayer::previewPlacement()
{
    QFETCH(QString, windowType);
    QFETCH(QString, force);
    QFETCH(int, mode);
    QFETCH(QRect, geometry);
    QStringList args = previewArgs;
    args[5] = windowType;
    args[6] = force;
    const CPlayerWindowSizing::Preview preview =
        CPlayerWindowSizing::previewPlacement(1080, 1920, QRect(0, 0, 1920, 1040), args);
    QCOMPARE(int(preview.mode), mode);
    QCOMPARE(preview.geometry, geometry);
    QCOMPARE(preview.title, QStringLiteral("Phone - Kestrova Preview"));
}

// A fixed preview lies within the available area, also where the area does not start at the desktop's
// origin or where the preview is wider than it once fitted to its height.
void TestPlayer::previewWithinArea_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("preview");
    QTest::addColumn<QRect>("geometry");
    // To the height first: 1000 - 75 = 925 high and 1644 wide, which is over 1600. Then to the
    // width: 1600 x 900, centred at y = (1000 - 900) / 2 = 50.
    QTest::newRow("wide preview, narrow screen") << QRect(0, 0, 1600, 1000) << QSize(1920, 1080)
                                                 << QRect(0, 50, 1600, 900);
    // The offset of the area is added to the centred position: 40 + 37 = 77. In the next row x is
    // 64 + (1856 - 800) / 2 = 592.
    QTest::newRow("area below a panel") << QRect(0, 40, 1920, 1040) << QSize(1080, 1920)
                                        << QRect(689, 77, 542, 965);
    QTest::newRow("area right of a panel") << QRect(64, 0, 1856, 1080) << QSize(800, 600)
                                           << QRect(592, 240, 800, 600);
}

void TestPlayer::previewWithinArea()
{
    QFETCH(QRect, available);
    QFETCH(QSize, preview);
    QFETCH(QRect, geometry);
    QStringList args = previewArgs;
    args[2] = QString::number(preview.width());
    args[3] = QString::number(preview.height());
    // 1920 x 1080 stays the same for the rows while args changes, and the expected rectangles
    // follow args: a fixed preview takes its size from there.
    const CPlayerWindowSizing::Preview placed =
        CPlayerWindowSizing::previewPlacement(1920, 1080, available, args);
    QCOMPARE(placed.geometry, geometry);
    QVERIFY(available.contains(placed.geometry));
}

// A fixed window of the project's size: as it is when it fits, else scaled to the available area (less the
// frame's allowance) with the project's proportions.
void TestPlayer::fixedGeometry_data()
{
    QTest::addColumn<QSize>("project");
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("geometry");
    // A window that fits is centred on the desktop, not on the area: y is (1080 - 600) / 2 = 240,
    // where the area's 1040 would give 220.
    QTest::newRow("fits") << QSize(800, 600) << QSize(1920, 1080) << QRect(0, 0, 1920, 1040)
                          << QRect(560, 240, 800, 600);
    // 1080 is over 1024 - 75 = 949, so the size becomes 1687 x 949, then 1280 x 720 for the width.
    // A scaled window is centred in the area: here y is (1024 - 720) / 2 = 152, in the next row 40
    // + 37 = 77.
    QTest::newRow("wider than the screen") << QSize(1920, 1080) << QSize(1280, 1024)
                                           << QRect(0, 0, 1280, 1024) << QRect(0, 152, 1280, 720);
    QTest::newRow("taller than the area") << QSize(1080, 1920) << QSize(1920, 1080)
                                          << QRect(0, 40, 1920, 1040) << QRect(689, 77, 542, 965);
}

void TestPlayer::fixedGeometry()
{
    QFETCH(QSize, project);
    QFETCH(QSize, desktop);
    QFETCH(QRect, available);
    QFETCH(QRect, geometry);
    QCOMPARE(CPlayerWindowSizing::fixedGeometry(project, desktop, available), geometry);
}

void TestPlayer::fileToOpen_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    // The extension is matched whatever its case, and the argument comes back as it was written.
    QTest::newRow("text then package") << QStringList{"p", "a.txt", "B.OKA", "c.mgp"} << "B.OKA";
    QTest::newRow("document") << QStringList{"p", "a.txt", "c.MGP"} << "c.MGP";
    // The data folder beside the program is the answer when there is no argument; an argument that
    // does not match gives an empty string, not this folder.
    QTest::newRow("none") << QStringList{"p"} << "/program/data";
    QTest::newRow("data folder") << QStringList{"p", "mydata"} << "mydata";
    QTest::newRow("nothing matches") << QStringList{"p", "a.txt"} << "";
    QTest::newRow("preview") << previewArgs << "magazine.mgp";
}

void TestPlayer::fileToOpen()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    QCOMPARE(CPlayerStartup::fileToOpen(args, QStringLiteral("/program")), expected);
}

// The player's own options leave the command line as the editor wrote it.
void TestPlayer::playerOptions()
{
    // words holds the characters that arguments points to, so it must outlive the vector and stay
    // unchanged while the pointers are in use. takeOptions shortens the vector it is given.
    QByteArray words[] = {"p", "--screenshot", "x.png", "s.oka", "--startup-time"};
    std::vector<char *> arguments;
    for (QByteArray &word : words)
        arguments.push_back(word.data());
    const CPlayerStartup::Options options = CPlayerStartup::takeOptions(arguments);
    QCOMPARE(options.screenshot, QStringLiteral("x.png"));
    QVERIFY(options.startupTime);
    QVERIFY(options.unattended());
    QStringList rest;
    for (const char *argument : arguments)
        rest.append(QString::fromLocal8Bit(argument));
    // --screenshot took x.png with it: five words less three leave the program and the file.
    QCOMPARE(rest, (QStringList{"p", "s.oka"}));
    QCOMPARE(CPlayerStartup::fileToOpen(rest, QString()), QStringLiteral("s.oka"));
    QVERIFY(!CPlayerStartup::isEditorPreview(rest));

    QList<QByteArray> preview;
    for (const QString &argument : previewArgs)
        preview.append(argument.toLocal8Bit());
    // Nine words with the option, which would not count as a preview; once takeOptions has removed
    // it they are eight again. So the options must be taken before the preview is looked for.
    preview.insert(1, "--startup-time");
    std::vector<char *> previewArguments;
    for (QByteArray &word : preview)
        previewArguments.push_back(word.data());
    QVERIFY(!CPlayerStartup::takeOptions(previewArguments).screenshot.size());
    QCOMPARE(int(previewArguments.size()), 8);

    char program[] = "p";
    std::vector<char *> plain{program};
    QVERIFY(!CPlayerStartup::takeOptions(plain).unattended());
}

void TestPlayer::loadingConnection_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("7") << 7 << "setFullScreen()";
    // The size is the 1920 x 1080 of the signal, not the 1080 x 1920 of the arguments. The
    // signal's type 0 has no effect here, while with 7 or 9 arguments it gives the full screen.
    QTest::newRow("8: preview") << 8 << "setEditorPreview(1920,1080)";
    QTest::newRow("9") << 9 << "setFullScreen()";
}

void TestPlayer::loadingConnection()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    FakeViewer viewer;
    LoadingHelper helper;
    CSignalRecorder recorder;
    recorder.watch(&helper);
    QStringList args = previewArgs;
    while (args.size() < count)
        args.append(QStringLiteral("x"));
    CPlayerStartup::connectLoadingFinished(&viewer, &helper, QStringList(args.mid(0, count)));
    emit viewer.loadingFinished(0, 1920, 1080, false);
    QCOMPARE(recorder.records(), QStringList{expected});
}

void TestPlayer::translations_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("playerFile");
    QTest::addColumn<QString>("qtFile");
    QTest::newRow("ru_RU") << "ru_RU" << "magazine_ru.qm" << "qt_ru_RU";
    // The whole locale is compared, not its language: Russian in another country gets the English
    // files.
    QTest::newRow("ru_UA") << "ru_UA" << "magazine_en.qm" << "qt_en_US";
    QTest::newRow("de_DE") << "de_DE" << "magazine_en.qm" << "qt_en_US";
}

void TestPlayer::translations()
{
    QFETCH(QString, locale);
    QFETCH(QString, playerFile);
    QFETCH(QString, qtFile);
    const CPlayerStartup::Translation translation = CPlayerStartup::translationFor(locale);
    QCOMPARE(translation.playerFile, playerFile);
    QCOMPARE(translation.qtFile, qtFile);
}

void TestPlayer::mediaPluginOrder()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Asked twice for one folder, before and after the marker exists, so the answer has to be
    // looked up anew. The marker is an empty file: its name in the folder is what counts.
    QCOMPARE(CPlayerStartup::mediaPluginOrder(folder.path()), QByteArray("w,d"));
    QFile marker(folder.filePath(QStringLiteral("media_directshow")));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    QCOMPARE(CPlayerStartup::mediaPluginOrder(folder.path()), QByteArray("d,w"));
}

void TestPlayer::startErrorBox()
{
    QMessageBox box;
    // Fills the box without running it; exec would wait here for a click.
    CPlayerStartup::fillErrorBox(box, 4);
    QCOMPARE(box.windowTitle(), QStringLiteral("Kestrova: Unable to init"));
    QCOMPARE(box.textFormat(), Qt::RichText);
    QCOMPARE(box.text(), QStringLiteral("Unable to initialize.\nError 4."));
}

void TestPlayer::mouseMark()
{
    CPointersModel model;
    CViewerEventsFilter filter;
    filter.setPointersModel(&model);
    // Declared after the model and the filter, so it is destroyed first and has no filter that is
    // already gone.
    QObject target;
    target.installEventFilter(&filter);

    send(&target, mouse(QEvent::MouseMove, QPoint(30, 40), Qt::LeftButton));
    QCOMPARE(mouseAt(model), QPoint(30, 40));
    send(&target, mouse(QEvent::MouseMove, QPoint(50, 60), Qt::NoButton));
    QCOMPARE(mouseAt(model), QPoint(-1, -1));

    // A move synthesised from a touch leaves the mark as it is, shown or hidden.
    send(&target, touch(QEvent::TouchBegin, {QPointF(5, 5)}));
    // The first move after TouchBegin is taken for the touch's own and skipped, although the left
    // button is held. The same move sent again counts as the mouse's and sets the mark, so one
    // touch does not silence the mouse for longer.
    send(&target, mouse(QEvent::MouseMove, QPoint(70, 80), Qt::LeftButton));
    QCOMPARE(mouseAt(model), QPoint(-1, -1));
    send(&target, mouse(QEvent::MouseMove, QPoint(70, 80), Qt::LeftButton));
    QCOMPARE(mouseAt(model), QPoint(70, 80));
    // Hiding the mouse would clear the touch shown by the update too.
    send(&target, touch(QEvent::TouchUpdate, {QPointF(6, 6)}));
    send(&target, mouse(QEvent::MouseMove, QPoint(90, 90), Qt::NoButton));
    QCOMPARE(model.countVisiblePoints(), 1);
    send(&target, mouse(QEvent::MouseButtonRelease, QPoint(90, 90), Qt::NoButton));
    QCOMPARE(mouseAt(model), QPoint(-1, -1));
}

void TestPlayer::swipe_data()
{
    QTest::addColumn<bool>("touchInput");
    QTest::addColumn<bool>("pressFirst");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("mouse") << false << true << QStringList{"swipeChanged(-60,30)"};
    QTest::newRow("touch") << true << true << QStringList{"swipeChanged(-60,30)"};
    QTest::newRow("release without press") << false << false << QStringList();
}

void TestPlayer::swipe()
{
    QFETCH(bool, touchInput);
    QFETCH(bool, pressFirst);
    QFETCH(QStringList, expected);
    CPointersModel model;
    CViewerEventsFilter filter;
    filter.setPointersModel(&model);
    QObject target;
    target.installEventFilter(&filter);
    CSignalRecorder recorder;
    recorder.watch(&model, {QStringLiteral("swipeChanged")});
    if (touchInput) {
        // The swipe runs from the last point of TouchBegin, not from (1, 1). Fractions are cut
        // before subtracting: 40 - 100 = -60 and 130 - 100 = 30; subtracting first would give
        // -59.8 across.
        send(&target, touch(QEvent::TouchBegin, {QPointF(1, 1), QPointF(100.7, 100.2)}));
        send(&target, touch(QEvent::TouchEnd, {QPointF(40.9, 130.5)}));
    } else {
        if (pressFirst)
            send(&target, mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton));
        send(&target, mouse(QEvent::MouseButtonRelease, QPoint(40, 130), Qt::NoButton));
        // The press is used up: a second release makes no swipe.
        send(&target, mouse(QEvent::MouseButtonRelease, QPoint(0, 0), Qt::NoButton));
    }
    QCOMPARE(recorder.records(), expected);
}

void TestPlayer::touches()
{
    CPointersModel model;
    CViewerEventsFilter filter;
    filter.setPointersModel(&model);
    QObject target;
    target.installEventFilter(&filter);
    send(&target, touch(QEvent::TouchBegin, {QPointF(1, 1), QPointF(2, 2), QPointF(3, 3)}));
    QCOMPARE(model.countVisiblePoints(), 3);
    // A second TouchBegin replaces the points of the first: the third must be hidden although no
    // release was sent for it.
    send(&target, touch(QEvent::TouchBegin, {QPointF(10, 20), QPointF(30, 40)}));
    QCOMPARE(model.countVisiblePoints(), 2);
    QCOMPARE(model.data(2, 257).toDouble(), 30.0);
    QCOMPARE(model.data(2, 258).toDouble(), 40.0);
    QVERIFY(!model.data(3, 259).toBool());
    send(&target, touch(QEvent::TouchEnd, {}));
    QCOMPARE(model.countVisiblePoints(), 0);
}

void TestPlayer::escape_data()
{
    QTest::addColumn<QString>("applicationName");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("quits");
    QTest::newRow("generic player") << "KestrovaPlayer" << int(Qt::Key_Escape) << 1;
    QTest::newRow("other key") << "KestrovaPlayer" << int(Qt::Key_Enter) << 0;
    // The application name decides: under a name of its own, an application does not quit on
    // Escape.
    QTest::newRow("exported application") << "MyApp" << int(Qt::Key_Escape) << 0;
}

void TestPlayer::escape()
{
    QFETCH(QString, applicationName);
    QFETCH(int, key);
    QFETCH(int, quits);
    // The application name and the quit hook are shared by the whole process. Both are put back
    // before the first check, because a failing QVERIFY returns at once and would leave them to
    // later tests, the hook with a reference to a quitCount that is gone.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(applicationName);
    int quitCount = 0;
    CViewerEventsFilter::setQuitHook([&quitCount]() { ++quitCount; });
    CViewerEventsFilter filter; // no pointers model: Escape works without one
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // Called directly, as the watched object does not matter here. The result false lets the key
    // go on to its target, even when it quits.
    const bool consumed = filter.eventFilter(this, &press);
    CViewerEventsFilter::setQuitHook({});
    QCoreApplication::setApplicationName(name);
    QVERIFY(!consumed);
    QCOMPARE(quitCount, quits);
}

void TestPlayer::incomingUrl()
{
    CViewerEventsFilter filter;
    CSignalRecorder recorder;
    recorder.watch(&filter, {QStringLiteral("incomingURL")});
    filter.handleURL(QUrl(QStringLiteral("kestrova://open?page=2")));
    QCOMPARE(recorder.records(), QStringList{"incomingURL(kestrova://open?page=2)"});
}

void TestPlayer::windowSignals()
{
    QQmlEngine engine;
    // The engine is declared first, so that it outlives the view that uses it. The view is not
    // shown; the events are sent straight to it.
    CQuickView view(&engine, nullptr);
    CSignalRecorder recorder;
    recorder.watch(&view, {QStringLiteral("mouseMoved"), QStringLiteral("touched")});
    send(&view, mouse(QEvent::MouseMove, QPoint(3, 4), Qt::NoButton));
    send(&view, touch(QEvent::TouchBegin, {QPointF(1, 1)}));
    QCOMPARE(recorder.records(), (QStringList{"mouseMoved()", "touched()"}));
}

// A change of the screen's geometry makes the window cover it, whatever size it had.
void TestPlayer::followsScreenGeometry()
{
    QQmlEngine engine;
    CQuickView view(&engine, nullptr);
    view.setGeometry(100, 100, 300, 200);
    const QRect screen(0, 0, 1280, 720);
    // Called by name through the meta-object, so a renamed slot makes invokeMethod return false
    // and fails the check. In the same thread it runs at once, before the geometry is compared.
    QVERIFY(QMetaObject::invokeMethod(&view, "on_screenGeometryChanged", Q_ARG(QRect, screen)));
    QCOMPARE(view.geometry(), screen);
    // disconnect returns true only if the connection was there, so this shows that the view had
    // connected itself to its screen, which the call by name cannot show.
    QVERIFY(QObject::disconnect(view.screen(), SIGNAL(geometryChanged(QRect)), &view,
                                SLOT(on_screenGeometryChanged(QRect))));
}

KESTROVA_WIDGETS_TEST_MAIN(TestPlayer)
#include "tst_player.moc"
