// The views of the video, audio, animation, camera and video-service kinds, each shown on a block through
// the project, page and block scenes under a display: the view choice, the video's navigation, the audio's
// playback reports and events over a generated WAV, the animation's rounds, frame steps and a frame rate of
// 0, a Lottie animation's frames on screen, its actions, inverted play, frame rate and hostile files, the
// camera's position actions without a camera device and its editor placeholder, the video's
// thumbnail row, and the video-service view against a stub player page.
#include "kinds/animation/canimationdelegate.h"
#include "kinds/animation/canimationdelegatescriptadaptor.h"
#include "utilities/cappaths.h"
#include "kinds/audio/caudiodelegate.h"
#include "kinds/audio/caudiodelegatescriptadaptor.h"
#include "cblocksceneharness.h"
#include "kinds/camera/ccameradelegate.h"
#include "kinds/camera/ccameradelegatescriptadaptor.h"
#include "properties/cenums.h"
#include "blockdata/cgenericmapmodel.h"
#include "clottiefixture.h"
#include "clottieitem.h"
#include "tree/cmagazine.h"
#include "blockdata/cblockprocessor.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "cmessagelog.h"
#include "csampleproject.h"
#include "csignalrecorder.h"
#include "kinds/video/cvideodelegate.h"
#include "kinds/video/cvideodelegatescriptadaptor.h"
#include "kinds/youtube/cyoutubedelegate.h"
#include "kinds/youtube/cyoutubedelegatescriptadaptor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <memory>

// Each test shows one block through the shared harness, handing show() a callback that fills in
// the block's delegate or its item list. It then drives the block by emitting signals of the
// script adaptor, or of the whole project, and reads the outcome from the view's properties by
// name, the delegate's getters, the recorded signals or the pixels of the window. Qt Test calls a
// slot ending in _data first and runs its partner once for each row. The media files are written
// once at the start and shared, so a test that needs different content writes a file of its own.
class TestViewsMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void viewChoice_data();
    void viewChoice();
    void videoNavigation();
    void videoThumbnailRow_data();
    void videoThumbnailRow();
    void audioPlayback();
    void animationRounds();
    void animationFrameUp_data();
    void animationFrameUp();
    void animationZeroRate();
    void lottieFrames();
    void lottieInverted();
    void lottieFillModes_data();
    void lottieFillModes();
    void lottieHostile_data();
    void lottieHostile();
    void cameraToggle_data();
    void cameraToggle();
    void cameraPlaceholder_data();
    void cameraPlaceholder();
    void youTubePlayer_data();
    void youTubePlayer();

private:
    // Three frames "f0.png" to "f2.png" at 10 frames a second, the rows set by loop and rate.
    static CBlockSceneHarness::Prepare animation(int loop, double rate = 10);
    // The Lottie file of the data folder, stretched over the block, at the rate (0: the file's).
    static CBlockSceneHarness::Prepare lottie(const QString &file, double rate = 0, bool inverted = false,
                                              int fillMode = CEnums::Stretch);
    // The view's Lottie item, once it has loaded or refused its file; null otherwise.
    CLottieItem *lottieItem();
    // The window's pixel under a point of the Lottie composition shown by the item (stretched).
    QColor pixelAt(CLottieItem *item, const QPointF &point);
    static void stopAll();

    CBlockSceneHarness m_harness;
    // Holds the stub page for the whole run. The directory is deleted with the test object, so the
    // path that tests pass to setResourcesPath() stays valid until the last of them ends.
    QTemporaryDir m_resources;
};

// A player page that records what the view asks of it: the settings, createPlayer() calls, player calls.
const char stubPage[] = R"(<html><body><script>
window.videoAddress = decodeURIComponent(location.href.substring(location.href.indexOf("?") + 1));
window.videoVars = {};
window.created = 0;
window.calls = [];
window.STATE = -1;
window.userPRESSED = false;
window.createPlayer = function () { window.created += 1; };
window.player = {};
var names = ["playVideo", "pauseVideo", "stopVideo", "nextVideo", "previousVideo", "playVideoAt"];
names.forEach(function (name) {
    window.player[name] = function (n) { window.calls.push(n === undefined ? name : name + " " + n); };
});
window.stateLOADED = true;
</script></body></html>)";

void TestViewsMedia::initTestCase()
{
    // The web engine runs as root only without its sandbox.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // QFile::open() creates no directories, so the "html" folder has to exist before the page is
    // opened.
    QVERIFY(QDir().mkpath(m_resources.filePath(QStringLiteral("html"))));
    QFile page(m_resources.filePath(QStringLiteral("html/player.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(stubPage);
    page.close();
    QVERIFY(CBlockSceneHarness::startEngine());
    for (int i = 0; i < 3; ++i) {
        // The hues 0, 100 and 200 make three pictures of clearly different colours, "f0.png" to
        // "f2.png", the names that animation() lists.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 100, 200, 200));
        QVERIFY(image.save(CAppPaths::dataPath() + QStringLiteral("f%1.png").arg(i)));
    }
    // Still images of three videos "still0.mp4" to "still2.mp4".
    for (int i = 0; i < 3; ++i) {
        // The name of a still is the video's full name with ".jpeg" added, as in
        // "still1.mp4.jpeg". The videos themselves are not written, since the thumbnail test looks
        // at the stills and the source address alone.
        QImage still(32, 18, QImage::Format_RGB32);
        still.fill(Qt::darkCyan);
        QVERIFY(still.save(CAppPaths::dataPath() + QStringLiteral("still%1.mp4.jpeg").arg(i), "JPEG"));
    }
    // The odd fifth of a second shows how the length is cut: audioPlayback() expects 3.2 seconds
    // to be reported as 3 and "00:00:03".
    QVERIFY(CSampleProject::writeTone(CAppPaths::dataPath() + QStringLiteral("tone.wav"), 3.2, 0));
    QVERIFY(CLottieFixture::write(CAppPaths::dataPath() + QStringLiteral("box.json"),
                                  CLottieFixture::movingBoxes()));
}

// Qt Test runs this after every test row, also when a check has failed and left the test early.
// The block goes first, and then the settings that outlive it are put back, so that no row starts
// with the resources path or selector type of the one before.
void TestViewsMedia::cleanup()
{
    m_harness.close();
    CBlockSceneHarness::setResourcesPath(QString());
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
}

CBlockSceneHarness::Prepare TestViewsMedia::animation(int loop, double rate)
{
    // The arguments are captured by value because the callback outlives this call: show() runs it
    // later. It uses the cast delegate unchecked, so it may be passed only with CBlock::Animation.
    // At the default rate a frame lasts 100 ms and a round of three about 300 ms.
    return [loop, rate](CBlock *block) {
        auto *delegate = qobject_cast<CAnimationDelegate *>(block->delegate());
        delegate->setImagesList(QStringLiteral("f0.png\nf1.png\nf2.png"));
        delegate->setLoop(loop);
        delegate->setFrameRate(rate);
    };
}

CBlockSceneHarness::Prepare TestViewsMedia::lottie(const QString &file, double rate, bool inverted,
                                                   int fillMode)
{
    // A Lottie animation goes into the same images list as pictures do, as its single entry. The
    // loop of 1 gives one round for each Play, which lottieInverted() relies on when it compares
    // the full list of events.
    return [file, rate, inverted, fillMode](CBlock *block) {
        auto *delegate = qobject_cast<CAnimationDelegate *>(block->delegate());
        delegate->setImagesList(file);
        delegate->setFillMode(CEnums::FillMode(fillMode));
        delegate->setFrameRate(rate);
        delegate->setInverted(inverted);
        delegate->setLoop(1);
    };
}

CLottieItem *TestViewsMedia::lottieItem()
{
    // The comparison relies on the order of the status values: both Ready and Error come after
    // Loading. A refused file therefore returns its item too, and a caller has to check the status
    // itself. Null means no view, no Lottie item in it, or no result within 10 seconds.
    auto *item = m_harness.view() ? m_harness.view()->findChild<CLottieItem *>() : nullptr;
    if (!item || !QTest::qWaitFor([item] { return item->status() > CLottieItem::Loading; }, 10000))
        return nullptr;
    return item;
}

QColor TestViewsMedia::pixelAt(CLottieItem *item, const QPointF &point)
{
    // The item has to be loaded, because its implicit size is the divisor below. Width and height
    // are scaled apart, which is right for the Stretch mode alone: with a 60 x 20 composition in a
    // 120 x 120 item, the point (30, 10) becomes (60, 60).
    const QSizeF composition(item->implicitWidth(), item->implicitHeight());
    const QPointF inItem(point.x() * item->width() / composition.width(),
                         point.y() * item->height() / composition.height());
    // Every call grabs the whole window anew, so a test that polls this sees fresh frames. The
    // scene position is used directly as a pixel position, which needs a device pixel ratio of 1.
    return m_harness.scenes().view()->grabWindow().pixelColor(item->mapToScene(inItem).toPoint());
}

void TestViewsMedia::stopAll()
{
    // Raises the project's own stop signal instead of an action of one block, so the tests that
    // call this check that the stop finds its way from the project to the shown block.
    emit CContentController::magazine()->magazineScriptAdaptor()->eventStopAll();
}

void TestViewsMedia::viewChoice_data()
{
    // The kind travels as an int and is cast back in the test, which spares registering the enum
    // as a meta type for the column.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("view");
    QTest::newRow("video") << int(CBlock::Video) << true << "VideoDelegate.qml";
    QTest::newRow("video, empty list") << int(CBlock::Video) << false << "Blank.qml";
    QTest::newRow("audio") << int(CBlock::Audio) << true << "AudioDelegate.qml";
    QTest::newRow("audio, no file") << int(CBlock::Audio) << false << "Blank.qml";
    QTest::newRow("animation") << int(CBlock::Animation) << true << "AnimationDelegate.qml";
    QTest::newRow("animation, no frames") << int(CBlock::Animation) << false << "Blank.qml";
    // The camera has no content to fill in, so its view is expected even though the row leaves the
    // block as it was created.
    QTest::newRow("camera") << int(CBlock::Camera) << false << "CameraDelegate.qml";
    QTest::newRow("video service") << int(CBlock::YouTube) << true << "YouTubeDelegate.qml";
    QTest::newRow("video service, no address") << int(CBlock::YouTube) << false << "Blank.qml";
}

void TestViewsMedia::viewChoice()
{
    QFETCH(int, kind);
    QFETCH(bool, filled);
    QFETCH(QString, view);
    // The stub player page: the video-service view must not reach the service.
    CBlockSceneHarness::setResourcesPath(m_resources.path() + QLatin1Char('/'));
    QVERIFY2(m_harness.show(CBlock::DelegateEnum(kind), [filled](CBlock *block) {
        if (!filled)
            return;
        // The delegate's type decides where the content goes. The last branch serves the video,
        // whose files belong to the block's item model and not to its delegate; the camera never
        // gets that far because its row is not filled.
        if (auto *audio = qobject_cast<CAudioDelegate *>(block->delegate()))
            audio->setAudioFile(QStringLiteral("tone.wav"));
        else if (auto *frames = qobject_cast<CAnimationDelegate *>(block->delegate()))
            frames->setImagesList(QStringLiteral("f0.png"));
        else if (auto *player = qobject_cast<CYouTubeDelegate *>(block->delegate()))
            player->setWebVideoUrl(QStringLiteral("http://127.0.0.1:9/watch?v=a"));
        else
            block->processor()->mapModel()->addFileItem(QStringLiteral("clip.mp4"));
    }), qPrintable(m_harness.errors()));
    // Compared without waiting, so show() must have the view in place by the time it returns.
    QCOMPARE(m_harness.viewFile(), view);
}

// The view's index follows the delegate's; the thumbnails' previous and next move through the adaptor.
void TestViewsMedia::videoNavigation()
{
    // No clips of these names are written: the test follows indexes and addresses and needs no
    // playback.
    QVERIFY2(m_harness.show(CBlock::Video, [](CBlock *block) {
        for (int i = 0; i < 3; ++i)
            block->processor()->mapModel()->addFileItem(QStringLiteral("clip%1.mp4").arg(i));
    }), qPrintable(m_harness.errors()));
    QQuickItem *view = m_harness.view();
    auto *adaptor = qobject_cast<CVideoDelegateScriptAdaptor *>(m_harness.adaptor());
    QVERIFY(view && adaptor);
    QCOMPARE(view->property("videoCount").toInt(), 3);
    // One step back from the first of three videos wraps to the last, index 0 to index 2. The
    // result is read straight after the emit, so the view has to react within the signal call.
    emit adaptor->actionListBackward();
    QCOMPARE(view->property("activeIndex").toInt(), 2);
    QVERIFY(view->property("source").toUrl().toString().endsWith(QLatin1String("clip2.mp4")));
    // This is the opposite direction: the view is told to move and the delegate's index must
    // follow. Arguments of a function written in QML are passed as QVariant, hence the Q_ARG type.
    QVERIFY(QMetaObject::invokeMethod(view, "goToVideo", Q_ARG(QVariant, 1)));
    QCOMPARE(qobject_cast<CVideoDelegate *>(m_harness.delegate())->itemIndex(), 1);
    CSignalRecorder rec;
    // Watching starts only after the navigation, so the record holds nothing but what the
    // project's stop causes: a single actionStop on this block's adaptor.
    rec.watch(adaptor, {QStringLiteral("actionStop")});
    stopAll();
    QCOMPARE(rec.records(), QStringList({"actionStop()"}));
    // A new item puts the list back on its first video.
    m_harness.block()->processor()->mapModel()->addFileItem(QStringLiteral("clip3.mp4"));
    // The index was 1 before the item was added, so 0 can only come from the list being reset.
    QTRY_COMPARE(view->property("activeIndex").toInt(), 0);
}

void TestViewsMedia::videoThumbnailRow_data()
{
    QTest::addColumn<QStringList>("videos");
    QTest::addColumn<bool>("row");
    QTest::newRow("every still loads") << QStringList({"still0.mp4", "still1.mp4", "still2.mp4"}) << true;
    // No still was written for "nostill.mp4", so two of the three load and the row must stay away.
    QTest::newRow("one still missing") << QStringList({"still0.mp4", "nostill.mp4", "still2.mp4"}) << false;
}

// The thumbnail row of a list of videos shows once the still image of every video has loaded.
void TestViewsMedia::videoThumbnailRow()
{
    QFETCH(QStringList, videos);
    QFETCH(bool, row);
    QVERIFY2(m_harness.show(CBlock::Video, [videos](CBlock *block) {
        for (const QString &video : videos)
            block->processor()->mapModel()->addFileItem(video);
    }), qPrintable(m_harness.errors()));
    QQuickItem *view = m_harness.view();
    auto *thumbnails = view->property("thumbnailRow").value<QObject *>();
    QVERIFY(thumbnails);
    // Waiting for the count comes first. Without it the row with a missing still would pass at
    // once, as the thumbnails are not active before any still has loaded either.
    QTRY_COMPARE(view->property("loadedStills").toInt(), row ? 3 : 2);
    QVERIFY(view->property("source").toUrl().toString().endsWith(QLatin1String("still0.mp4")));
    QTRY_COMPARE(thumbnails->property("active").toBool(), row);
    // The second look after a pause catches a thumbnail row that appears late although a still is
    // missing.
    QTest::qWait(100);
    QCOMPARE(thumbnails->property("active").toBool(), row);
    // The row's content exists exactly when it is active; an inactive row has a null item.
    QCOMPARE(thumbnails->property("item").value<QObject *>() != nullptr, row);
}

// Playing a 3.2-second WAV without a sound device: events, the reported duration, the project's stop.
void TestViewsMedia::audioPlayback()
{
    QVERIFY2(m_harness.show(CBlock::Audio, [](CBlock *block) {
        qobject_cast<CAudioDelegate *>(block->delegate())->setAudioFile(QStringLiteral("tone.wav"));
    }), qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("AudioDelegate.qml"));
    auto *player = m_harness.view()->property("player").value<QObject *>();
    auto *adaptor = qobject_cast<CAudioDelegateScriptAdaptor *>(m_harness.adaptor());
    auto *audio = qobject_cast<CAudioDelegate *>(m_harness.delegate());
    QVERIFY(player && adaptor);
    CSignalRecorder rec;
    // The recorder has to listen before Play is asked for, or the first eventPlay could be missed.
    rec.watch(adaptor, {QStringLiteral("eventPlay"), QStringLiteral("eventPause"),
                        QStringLiteral("eventStop")});
    emit adaptor->actionPlay();
    // The media back-end needs GStreamer's playback elements (tools/setup-deps.sh installs them); without
    // them the file never leaves the loading status (2).
    const auto failed = [player] { return player->property("error").toInt() != 0; };
    // The wait ends with the first event or with a player error, whichever comes first, and gives
    // up after 5 seconds.
    const bool answered = QTest::qWaitFor([&] { return !rec.records().isEmpty() || failed(); }, 5000);
    // The test is skipped on a player error, or when nothing was heard and the file is still
    // loading. Silence in another status is not excused: it runs on into the next comparison and
    // fails there.
    if ((!answered && player->property("status").toInt() == 2) || failed())
        QSKIP(qPrintable(QStringLiteral("the media back-end does not play: ")
                         + player->property("errorString").toString()));
    QTRY_COMPARE(rec.records(), QStringList({"eventPlay()"}));
    // The length may become known only after playback has begun, so it is waited for. The number
    // of whole seconds can then be compared at once.
    QTRY_COMPARE(audio->durationTime(), QStringLiteral("00:00:03"));
    QCOMPARE(audio->duration(), 3);
    // Pause has to come while the tone is still playing; after its 3.2 seconds the player would
    // report a stop instead.
    emit adaptor->actionPause();
    QTRY_COMPARE(rec.records(), QStringList({"eventPlay()", "eventPause()"}));
    stopAll();
    QTRY_COMPARE(rec.records(), QStringList({"eventPlay()", "eventPause()", "eventStop()"}));
}

// Two rounds over three frames: two starts and two stops, then it stays stopped on the first frame.
void TestViewsMedia::animationRounds()
{
    QVERIFY2(m_harness.show(CBlock::Animation, animation(2)), qPrintable(m_harness.errors()));
    QQuickItem *view = m_harness.view();
    auto *adaptor = qobject_cast<CAnimationDelegateScriptAdaptor *>(m_harness.adaptor());
    CSignalRecorder rec;
    rec.watch(adaptor, {QStringLiteral("eventPlay"), QStringLiteral("eventStop")});
    emit adaptor->actionPlay();
    const QStringList rounds = {"eventPlay()", "eventStop()", "eventPlay()", "eventStop()"};
    // Two rounds of three frames at 10 frames a second take about 0.6 seconds, well within the
    // limit.
    QTRY_COMPARE_WITH_TIMEOUT(rec.records(), rounds, 5000);
    // Half a second is longer than a further round of 300 ms, so an unwanted third start would
    // show up in the records.
    QTest::qWait(500);
    QCOMPARE(rec.records(), rounds);
    QCOMPARE(view->property("playing").toBool(), false);
    QCOMPARE(view->property("currentFrame").toInt(), 0);
    // The block's content path follows the current frame, so after the last round it must name the
    // first picture again.
    QCOMPARE(m_harness.block()->contentFullPath(),
             CAppPaths::urlForData(QStringLiteral("f0.png")).toString());
}

void TestViewsMedia::animationFrameUp_data()
{
    QTest::addColumn<int>("loop");
    QTest::addColumn<int>("frame");
    QTest::newRow("loop 1 wraps") << 1 << 0;
    QTest::newRow("loop 0 stays") << 0 << 2;
}

// Two steps lead from frame 0 to frame 2, the last. With loop 1 the third step goes to frame 0,
// and with loop 0 it leaves frame 2 in place.
void TestViewsMedia::animationFrameUp()
{
    QFETCH(int, loop);
    QFETCH(int, frame);
    QVERIFY2(m_harness.show(CBlock::Animation, animation(loop)), qPrintable(m_harness.errors()));
    QQuickItem *view = m_harness.view();
    auto *adaptor = qobject_cast<CAnimationDelegateScriptAdaptor *>(m_harness.adaptor());
    CSignalRecorder rec;
    rec.watch(adaptor, {QStringLiteral("eventFrameUp"), QStringLiteral("eventFrameDown")});
    emit adaptor->actionFrameUp();
    emit adaptor->actionFrameUp();
    QCOMPARE(view->property("currentFrame").toInt(), 2);
    emit adaptor->actionFrameUp();
    QCOMPARE(view->property("currentFrame").toInt(), frame);
    QStringList events = {"eventFrameUp()", "eventFrameUp()"};
    // The wrap from frame 2 to frame 0 lowers the index, so it is reported as a step down although
    // the action was a step up. Staying on the last frame reports nothing.
    if (frame == 0)
        events << "eventFrameDown()";
    QCOMPARE(rec.records(), events);
}

// A frame rate of 0 (in the row or through SetFrameRate) starts no timer; the row keeps its value.
void TestViewsMedia::animationZeroRate()
{
    QVERIFY2(m_harness.show(CBlock::Animation, animation(1, 0)), qPrintable(m_harness.errors()));
    QQuickItem *view = m_harness.view();
    auto *adaptor = qobject_cast<CAnimationDelegateScriptAdaptor *>(m_harness.adaptor());
    CSignalRecorder rec;
    rec.watch(adaptor, {QStringLiteral("eventPlay"), QStringLiteral("eventFrameUp")});
    emit adaptor->actionPlay();
    // At the usual 10 frames a second this wait would cover three frames, so a timer that had been
    // started would leave an event.
    QTest::qWait(300);
    QCOMPARE(rec.records(), QStringList());
    QCOMPARE(view->property("playing").toBool(), false);

    emit adaptor->actionSetFrameRate(20);
    emit adaptor->actionPlay();
    QTRY_VERIFY(rec.records().contains(QStringLiteral("eventFrameUp()")));
    emit adaptor->actionSetFrameRate(0);
    QCOMPARE(view->property("playing").toBool(), false);
    QCOMPARE(qobject_cast<CAnimationDelegate *>(m_harness.delegate())->frameRate(), 0.0);
}

namespace {
// Leaves some room around pure red for smoothing and colour rounding: (220, 50, 50) still counts,
// while white fails because its green and blue are 255.
bool isRed(const QColor &colour)
{
    return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
}
}

// The fixture's box on screen: on the left at frame 0 and on the right at frame 2 (stepped by the frame
// actions); Stop returns to frame 0; a frame rate of 0 plays at the file's rate, another one at its own.
void TestViewsMedia::lottieFrames()
{
    QVERIFY2(m_harness.show(CBlock::Animation, lottie(QStringLiteral("box.json"))),
             qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("AnimationDelegate.qml"));
    CLottieItem *item = lottieItem();
    QVERIFY(item && item->status() == CLottieItem::Ready);
    // The delegate's rate is 0 here, so the 3 frames a second come from the file.
    QCOMPARE(item->activeFrameRate(), 3.0);
    const CLottieFixture::Options options;
    const QPointF left = CLottieFixture::boxCentre(options, 0, 0);
    const QPointF right = CLottieFixture::boxCentre(options, 0, 2);
    // The pixel that should be red is waited for first. Once it is, the new frame is known to be
    // on screen, and the other place can be checked a single time.
    QTRY_VERIFY(isRed(pixelAt(item, left)));
    QVERIFY(!isRed(pixelAt(item, right)));

    auto *adaptor = qobject_cast<CAnimationDelegateScriptAdaptor *>(m_harness.adaptor());
    emit adaptor->actionFrameUp();
    emit adaptor->actionFrameUp();
    QCOMPARE(m_harness.view()->property("currentFrame").toInt(), 2);
    // The view's frame number changes within the action, but the item paints the frame later, so
    // the shown frame is waited for separately.
    QTRY_COMPARE(item->shownFrame(), 2);
    QTRY_VERIFY(isRed(pixelAt(item, right)));
    QVERIFY(!isRed(pixelAt(item, left)));

    emit adaptor->actionStop();
    QCOMPARE(item->currentFrame(), 0);
    QCOMPARE(m_harness.view()->property("currentFrame").toInt(), 0);
    QTRY_VERIFY(isRed(pixelAt(item, left)));
    QVERIFY(!isRed(pixelAt(item, right)));
    // Unlike a list of pictures, where the path names the current picture, the path here is the
    // Lottie file itself.
    QCOMPARE(m_harness.block()->contentFullPath(),
             CAppPaths::urlForData(QStringLiteral("box.json")).toString());

    qobject_cast<CAnimationDelegate *>(m_harness.delegate())->setFrameRate(12);
    QCOMPARE(item->activeFrameRate(), 12.0);
    // A rate of 0 set by the action falls back to the file's 3 frames a second, not to the 12 that
    // the delegate still had a moment ago.
    emit adaptor->actionSetFrameRate(0);
    QCOMPARE(item->activeFrameRate(), 3.0);
}

// Inverted, Play starts on the last frame and plays down to the first; the round then ends back on the
// last frame, the start of an inverted round.
void TestViewsMedia::lottieInverted()
{
    QVERIFY2(m_harness.show(CBlock::Animation, lottie(QStringLiteral("box.json"), 10, true)),
             qPrintable(m_harness.errors()));
    CLottieItem *item = lottieItem();
    QVERIFY(item && item->status() == CLottieItem::Ready);
    auto *adaptor = qobject_cast<CAnimationDelegateScriptAdaptor *>(m_harness.adaptor());
    CSignalRecorder rec;
    rec.watch(adaptor, {QStringLiteral("eventPlay"), QStringLiteral("eventStop"),
                        QStringLiteral("eventFrameUp"), QStringLiteral("eventFrameDown")});
    QStringList frames;
    connect(item, &CLottieItem::currentFrameChanged, this,
            [&] { frames << QString::number(item->currentFrame()); });
    emit adaptor->actionPlay();
    QCOMPARE(item->direction(), CLottieItem::Reverse);
    // The stop is the last event of the round, so once it is recorded both lists can be compared
    // as complete.
    QTRY_VERIFY_WITH_TIMEOUT(rec.records().contains(QStringLiteral("eventStop()")), 5000);
    // The item stands on frame 0 before Play, so the jump to frame 2 is the first change. Frames 1
    // and 0 follow, and the end of the round returns to 2.
    QCOMPARE(frames, QStringList({"2", "1", "0", "2"}));
    // Each event follows the direction of the index: the jump from 0 to 2 and the return at the
    // end count as up, and the two played steps count as down. The frame change comes before
    // eventPlay at the start and before eventStop at the end.
    QCOMPARE(rec.records(), QStringList({"eventFrameUp()", "eventPlay()", "eventFrameDown()",
                                         "eventFrameDown()", "eventFrameUp()", "eventStop()"}));
    QVERIFY(!m_harness.view()->property("playing").toBool());
}

void TestViewsMedia::lottieFillModes_data()
{
    // Frame 1 of the fixture (60 x 20) puts the box's centre at (30, 10); the block is 120 x 120.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<QPoint>>("boxes");
    QTest::addColumn<QList<QPoint>>("clear");
    // Stretching scales by 2 across and by 6 down, so (30, 10) lands on (60, 60). The clear point
    // (10, 60) is 5 units from the left of the composition, beside the box.
    QTest::newRow("stretch") << int(CEnums::Stretch) << QList<QPoint>{{60, 60}} << QList<QPoint>{{10, 60}};
    // The smaller scale, 2, gives a picture of 120 x 40 centred between y = 40 and y = 80. The
    // clear points lie in the empty bands above and below it.
    QTest::newRow("fit") << int(CEnums::PreserveAspectFit) << QList<QPoint>{{60, 60}}
                         << QList<QPoint>{{60, 20}, {60, 100}};
    // The larger scale, 6, gives 360 x 120 with 120 cut off on either side, so the box's centre is
    // at 180 - 120 = 60. At this size the box also covers (60, 40), which stays empty under the
    // fit mode's smaller scale.
    QTest::newRow("crop") << int(CEnums::PreserveAspectCrop) << QList<QPoint>{{60, 60}, {60, 40}}
                          << QList<QPoint>{{20, 60}};
    // Unscaled copies start at the top left and repeat every 60 across and every 20 down, so the
    // centres are at x = 30 and 90 and at y = 10, 30, 50 and so on. The clear point (60, 10) is on
    // the seam between two copies.
    QTest::newRow("tile") << int(CEnums::Tile) << QList<QPoint>{{30, 10}, {90, 10}, {30, 30}, {90, 70}}
                          << QList<QPoint>{{5, 10}, {60, 10}};
    // The width is stretched to 120 and the height stays 20 for each copy, so the centres are at x
    // = 60 and y = 10, 30 and on downwards.
    QTest::newRow("tile vertically") << int(CEnums::TileVertically) << QList<QPoint>{{60, 10}, {60, 30}}
                                     << QList<QPoint>{{20, 10}};
    // The height is stretched to 120 and each copy keeps its width of 60, which puts the centres
    // at x = 30 and 90, halfway down.
    QTest::newRow("tile horizontally") << int(CEnums::TileHorizontally) << QList<QPoint>{{30, 60}, {90, 60}}
                                       << QList<QPoint>{{5, 60}};
    // The frame keeps its size and is centred, covering x from 30 to 90 and y from 50 to 70. Both
    // clear points lie outside that area.
    QTest::newRow("pad") << int(CEnums::Pad) << QList<QPoint>{{60, 60}} << QList<QPoint>{{60, 20}, {20, 60}};
}

// The delegate's fill mode lays out the frame on screen as it does for pictures.
void TestViewsMedia::lottieFillModes()
{
    QFETCH(int, mode);
    QFETCH(QList<QPoint>, boxes);
    QFETCH(QList<QPoint>, clear);
    CBlockSceneHarness::Options options;
    // The points in the rows are positions within a block of exactly this size; another size would
    // move every expected place.
    options.size = QSize(120, 120);
    QVERIFY2(m_harness.show(CBlock::Animation, lottie(QStringLiteral("box.json"), 0, false, mode), options),
             qPrintable(m_harness.errors()));
    CLottieItem *item = lottieItem();
    QVERIFY(item && item->status() == CLottieItem::Ready);
    QCOMPARE(item->size(), QSizeF(120, 120));
    emit qobject_cast<CAnimationDelegateScriptAdaptor *>(m_harness.adaptor())->actionFrameUp();
    QTRY_COMPARE(item->shownFrame(), 1);
    // Takes a position in the item as it is. pixelAt() would not do here, since it converts from
    // the composition as if the frame were stretched.
    const auto colour = [&](const QPoint &point) {
        const QPointF scene = item->mapToScene(QPointF(point));
        return m_harness.scenes().view()->grabWindow().pixelColor(scene.toPoint());
    };
    const auto where = [](const QPoint &point) {
        return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
    };
    // The red points come first and are waited for, so the clear points below are judged on a
    // frame that has been painted.
    for (const QPoint &point : boxes)
        QTRY_VERIFY2(isRed(colour(point)), qPrintable(where(point)));
    for (const QPoint &point : clear)
        QVERIFY2(!isRed(colour(point)), qPrintable(where(point)));
}

void TestViewsMedia::lottieHostile_data()
{
    using F = CLottieFixture;
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    QTest::newRow("broken JSON") << QByteArray(R"({"v":"5","fr":30,"w":)") << "not valid JSON";
    // The reason prints the number in short form, so 2000000000 is looked for as 2e+09.
    QTest::newRow("huge size") << F::withMember("w", 2000000000) << "\"w\" is 2e+09";
    const QString tooManyLayers = QStringLiteral("more than 10000 layers");
    QTest::newRow("a million layers") << F::withLayers(F::repeatedList("{}", 1000000)) << tooManyLayers;
    QTest::newRow("zero frame rate") << F::withMember("fr", 0) << "frame rate \"fr\" is 0";
    // Five levels with 30 uses each multiply to 30 x 30 x 30 x 30 x 30 = 24,300,000. The limit
    // therefore has to count layers as they are used, not as they are written in the file.
    QTest::newRow("precompositions used 30 times, 5 deep") << F::precompositions(5, 30) << tooManyLayers;
}

// A file the player refuses: one log line naming it and the reason, and the block's view stays blank (no
// frame, no controls), also when asked to play.
void TestViewsMedia::lottieHostile()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    QVERIFY(CLottieFixture::write(CAppPaths::dataPath() + QStringLiteral("hostile.json"), json));
    // The log has to exist before the block is shown, because the refusal is reported while the
    // file loads.
    CMessageLog log;
    QVERIFY2(m_harness.show(CBlock::Animation, lottie(QStringLiteral("hostile.json"))),
             qPrintable(m_harness.errors()));
    CLottieItem *item = lottieItem();
    QVERIFY(item);
    QCOMPARE(item->status(), CLottieItem::Error);
    emit qobject_cast<CAnimationDelegateScriptAdaptor *>(m_harness.adaptor())->actionPlay();
    QTest::qWait(200);
    const QStringList lines = CMessageLog::lines().filter(QStringLiteral("core.runtime.lottie"));
    // Counted after Play and a pause, so a second report caused by asking to play would be noticed
    // too. It also makes sure there is a first line to read below.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("hostile.json")) && lines.first().contains(reason),
             qPrintable(lines.first()));
    QCOMPARE(item->renderedFrames(), 0);
    // One colour over the whole block.
    const QImage grab = m_harness.scenes().view()->grabWindow();
    QQuickItem *view = m_harness.view();
    const QRect block = view->mapRectToScene(view->boundingRect()).toAlignedRect() & grab.rect();
    // An empty area would let the loops below pass without looking at a single pixel.
    QVERIFY(!block.isEmpty());
    // The top left pixel serves as the reference, and every seventh pixel in both directions must
    // match it.
    const QColor background = grab.pixelColor(block.topLeft());
    for (int y = block.top(); y <= block.bottom(); y += 7) {
        for (int x = block.left(); x <= block.right(); x += 7)
            QCOMPARE(grab.pixelColor(x, y), background);
    }
}

void TestViewsMedia::cameraToggle_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("toggled");
    // The positions are plain numbers here: 1 is the rear, 2 the front and 0 unspecified.
    QTest::newRow("front to rear") << 2 << 1;
    QTest::newRow("rear to front") << 1 << 2;
    QTest::newRow("unspecified stays") << 0 << 0;
}

void TestViewsMedia::cameraToggle()
{
    QFETCH(int, position);
    QFETCH(int, toggled);
    QVERIFY2(m_harness.show(CBlock::Camera, [position](CBlock *block) {
        qobject_cast<CCameraDelegate *>(block->delegate())->setPosition(position);
    }), qPrintable(m_harness.errors()));
    auto *camera = qobject_cast<CCameraDelegate *>(m_harness.delegate());
    auto *adaptor = qobject_cast<CCameraDelegateScriptAdaptor *>(m_harness.adaptor());
    emit adaptor->actionToggleCameraPosition();
    // The new position is read from the delegate, so the action has to be written back there and
    // not merely be applied in the view.
    QCOMPARE(camera->position(), toggled);
    emit adaptor->actionSetRearPosition();
    QCOMPARE(camera->position(), 1);
    emit adaptor->actionSetFrontPosition();
    QCOMPARE(camera->position(), 2);
}

void TestViewsMedia::cameraPlaceholder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("shown");
    QTest::newRow("player") << int(CContentController::Viewer) << false << false;
    QTest::newRow("editor") << int(CContentController::Editor) << false << true;
    QTest::newRow("editor hiding placeholders") << int(CContentController::Editor) << true << false;
}

// In the editor the camera block shows the camera placeholder unless the editor hides placeholders.
void TestViewsMedia::cameraPlaceholder()
{
    QFETCH(int, mode);
    QFETCH(bool, hidden);
    QFETCH(bool, shown);
    QQmlEngine *engine = CContentController::instance()->qmlEngine();
    QQmlComponent component(engine);
    // A small QML object plays the part of the editor, with the one property this test needs.
    component.setData("import QtQml 2.12\nQtObject { property bool hidePlaceHolder }\n", QUrl());
    std::unique_ptr<QObject> editor(component.create());
    QVERIFY(editor);
    editor->setProperty("hidePlaceHolder", hidden);
    QQmlContext *context = engine->rootContext();
    // The editor object and the application mode have to be set before the block is shown, because
    // the view is built from them.
    context->setContextProperty(QStringLiteral("editor"), editor.get());
    CContentController::setAppMode(CContentController::AppMode(mode));
    // The guard also runs when a check leaves the test early. It is declared after the editor
    // object and so is destroyed before it, which clears the context property while the object
    // still exists.
    const auto restore = qScopeGuard([context] {
        CContentController::setAppMode(CContentController::Viewer);
        context->setContextProperty(QStringLiteral("editor"), nullptr);
    });
    QVERIFY2(m_harness.show(CBlock::Camera), qPrintable(m_harness.errors()));
    auto *placeholder = m_harness.view()->property("placeholder").value<QObject *>();
    QCOMPARE(placeholder != nullptr, shown);
    if (shown)
        QVERIFY(placeholder->property("source").toUrl().toString().endsWith(QLatin1String("camera.svg")));
    // The view is closed before the guard runs; otherwise its bindings could be evaluated again
    // with a null editor. cleanup() then closes the harness a second time.
    m_harness.close();
}

void TestViewsMedia::youTubePlayer_data()
{
    QTest::addColumn<bool>("hd");
    QTest::addColumn<QString>("quality");
    QTest::newRow("high definition") << true << "hd720";
    QTest::newRow("small") << false << "small";
}

// The page gets the settings as data and one createPlayer(); actions call the player and raise the events.
void TestViewsMedia::youTubePlayer()
{
    QFETCH(bool, hd);
    QFETCH(QString, quality);
    // The address has its own "?", "&", "=" and "#". The stub page takes all that follows the
    // first "?" of its location and decodes it, so the address has to be encoded to come back
    // whole.
    const QString address = QStringLiteral("https://www.youtube.com/watch?v=abc&list=L1#t=5");
    CBlockSceneHarness::setResourcesPath(m_resources.path() + QLatin1Char('/'));
    QVERIFY2(m_harness.show(CBlock::YouTube, [&](CBlock *block) {
        auto *player = qobject_cast<CYouTubeDelegate *>(block->delegate());
        player->setWebVideoUrl(address);
        // One setting per line, split at the first colon. The value "0;window.hacked=1" must reach
        // the page as text and not run as script, while "30" becomes a number.
        player->setPlayerVars(QStringLiteral("y:0;window.hacked=1\nstart:30"));
        player->setLoop(true);
        player->setHd(hd);
    }), qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("YouTubeDelegate.qml"));
    auto *web = m_harness.view()->property("webView").value<QObject *>();
    QVERIFY(web);
    QSignalSpy results(web, SIGNAL(javaScriptRunned(QVariant)));
    // The value of an expression in the page; the view's own scripts report their results too, so the
    // answer is the first one marked as this expression's.
    const auto page = [&](const QString &expression) {
        // Dropping earlier results keeps an old answer from being taken for the new one.
        results.clear();
        QMetaObject::invokeMethod(web, "runJavascript",
                                  Q_ARG(QVariant, QStringLiteral("'@' + (%1)").arg(expression)));
        QString answer;
        const bool answered = QTest::qWaitFor([&] {
            for (const QList<QVariant> &result : qAsConst(results)) {
                if (result.first().toString().startsWith(QLatin1Char('@')))
                    answer = result.first().toString().mid(1);
            }
            // An unanswered question leaves the string null, whereas an empty result is empty but
            // not null. The list of calls joined in the page can be empty, so the two have to be
            // told apart.
            return !answer.isNull();
        }, 5000);
        return answered ? answer : QStringLiteral("no answer");
    };
    // The web engine and the page need time to start, hence the longer limit. A count of 1 also
    // shows that the settings are in place to be read.
    QTRY_COMPARE_WITH_TIMEOUT(page(QStringLiteral("String(window.created)")), QStringLiteral("1"), 20000);
    // The settings are compared as text, so their order counts too: first the lines given to
    // setPlayerVars(), then the ones the view adds itself.
    const QString expected = QStringLiteral("[\"undefined\",{\"y\":\"0;window.hacked=1\",\"start\":30,"
                                            "\"controls\":1,\"loop\":1,\"autoplay\":false,"
                                            "\"suggestedQuality\":\"%1\"}]").arg(quality);
    QCOMPARE(page(QStringLiteral("JSON.stringify([typeof window.hacked, window.videoVars])")), expected);
    QCOMPARE(page(QStringLiteral("window.videoAddress")), address);

    auto *adaptor = qobject_cast<CYouTubeDelegateScriptAdaptor *>(m_harness.adaptor());
    CSignalRecorder rec;
    rec.watch(adaptor, {QStringLiteral("eventPlay"), QStringLiteral("eventVideoChanged"),
                        QStringLiteral("eventStop")});
    emit adaptor->actionPlay();
    emit adaptor->actionPlayAt(2);
    stopAll();
    // The events are recorded while the actions are emitted and can be compared at once. The calls
    // inside the page arrive later and are waited for below.
    QCOMPARE(rec.records(), QStringList({"eventPlay()", "eventVideoChanged()", "eventStop()"}));
    QTRY_COMPARE(page(QStringLiteral("window.calls.join()")),
                 QStringLiteral("playVideo,playVideoAt 2,stopVideo"));
    // The actions must use the existing player; a second creation would raise the count to 2.
    QCOMPARE(page(QStringLiteral("String(window.created)")), QStringLiteral("1"));
}

KESTROVA_SCENE_TEST_MAIN(TestViewsMedia, KestrovaTest::KeepDisplay)
#include "tst_views_media.moc"
