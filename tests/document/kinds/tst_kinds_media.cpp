// The media kinds: video, audio, animation, camera and the video-service player. Their own defaults and
// exceptions to the property pattern, the video's item list and navigation through the block's data
// processor, the actions the views perform, the time texts, and what documents and kestrova-tool show
// of them. Rows in general are walked by tst_generated_tables.
#include "kinds/animation/canimationdelegate.h"
#include "kinds/animation/canimationdelegatescriptadaptor.h"
#include "kinds/audio/caudiodelegate.h"
#include "kinds/audio/caudiodelegatescriptadaptor.h"
#include "tree/cblock.h"
#include "kinds/camera/ccameradelegate.h"
#include "kinds/camera/ccameradelegatescriptadaptor.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "blockdata/cblockprocessor.h"
#include "kinds/cmediatime.h"
#include "tree/cpage.h"
#include "csampleproject.h"
#include "csignalrecorder.h"
#include "kinds/video/cvideodelegate.h"
#include "kinds/video/cvideodelegatescriptadaptor.h"
#include "cxmldata.h"
#include "kinds/youtube/cyoutubedelegate.h"
#include "kinds/youtube/cyoutubedelegatescriptadaptor.h"
#include "kindtesthelpers.h"
#include "testmain.h"

#include <QJSEngine>
#include <QRegularExpression>
#include <QTemporaryDir>

using KindTest::adaptorOf;
using KindTest::delegateOf;
using KindTest::setMode;

// Qt Test runs the private slots as test functions, and a slot whose name ends in _data fills the
// table whose rows the matching test reads with QFETCH. The tests build a bare delegate or a
// CBlock of one kind, drive it by row number, by setters or by signals and slots of its script
// adaptor, and compare rows, values and recorded events. The blocks share the mode of
// CObjectPropertySelector::instance(): design values are set first, a script action then switches
// the mode, and later changes land in script values. Tests that run the command-line tool skip
// themselves when KESTROVA_TOOL is empty.
class TestKindsMedia : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and after each data row, also when a check has
    // failed and left the function early. Script actions leave the shared selector on ScriptValue,
    // so without the reset the next test would write its design values as script values.
    void cleanup() { setMode(CObjectPropertySelector::ActualValue); }

    void timeText_data();
    void timeText();
    void videoNavigation_data();
    void videoNavigation();
    void videoListActions();
    void videoDocument();
    void audioRows();
    void audioScriptPosition();
    void animationRows();
    void animationFiles_data();
    void animationFiles();
    void cameraRows();
    void youTubeRows();
    void youTubePage();
    void youTubePlayerVars_data();
    void youTubePlayerVars();
    void youTubeScript();
    void viewActions_data();
    void viewActions();
    void toolRows();
    void samplePackage();
};

namespace {

// The position of a text in the result is its row number, so the expected lists below fix the
// order of the rows as well as their defaults.
QStringList rowTexts(CAbstractGeneratedClass &object)
{
    QStringList texts;
    for (int i = 0; i < object.propertiesCount(); ++i)
        texts << object.getProperty(i);
    return texts;
}

// The digit in each name is its index. The navigation rows count on four entries: 3 wraps to 0 and
// 0 wraps to 3.
const QStringList videos = {"v0.mp4", "v1.mp4", "v2.mp4", "v3.mp4"};

// The files must go in in list order, because the tests look up the expected video with
// videos.at(index).
void fillVideo(CBlock &block, const QStringList &files)
{
    for (const QString &file : files)
        block.processor()->mapModel()->addData(0, 0, QString(), QString(), file);
}
}

// The seconds are held between 0 and the duration before they are written as hours, minutes and
// seconds.
void TestKindsMedia::timeText_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("text");
    QTest::newRow("minute and five") << 65 << 100 << "00:01:05";
    QTest::newRow("negative") << -3 << 100 << "00:00:00";
    // 120 is cut to the duration of 100, which is 1 minute and 40 seconds.
    QTest::newRow("past the end") << 120 << 100 << "00:01:40";
    // 3725 is 3600 + 2 * 60 + 5.
    QTest::newRow("hours") << 3725 << 4000 << "01:02:05";
    // With a duration of 0 the upper bound is 0 too, so 10 seconds also gives zeros.
    QTest::newRow("no duration") << 10 << 0 << "00:00:00";
}

// The views' time texts: one function, offered to QML by both media delegates.
void TestKindsMedia::timeText()
{
    QFETCH(int, seconds);
    QFETCH(int, duration);
    QFETCH(QString, text);
    QCOMPARE(CMediaTime::text(seconds, duration), text);
    QString invoked;
    CAudioDelegate audio;
    // The call goes by name through the meta-object, the way QML reaches it, so it fails if
    // timeText is no longer invokable, which a direct C++ call would not show.
    QVERIFY(QMetaObject::invokeMethod(&audio, "timeText", Q_RETURN_ARG(QString, invoked),
                                      Q_ARG(int, seconds), Q_ARG(int, duration)));
    QCOMPARE(invoked, text);
    QCOMPARE(CVideoDelegate::timeText(seconds, duration), text);
}

// The direction comes from comparing the new index with the old one, not from the action's name.
// An action is a name, with the target index after a space where it takes one.
void TestKindsMedia::videoNavigation_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("events");
    const QStringList backward = {"eventItemIndex()", "eventListedBackward()"};
    const QStringList forward = {"eventItemIndex()", "eventListedForward()"};
    QTest::newRow("index 3 to 1") << 3 << "ItemIndex 1" << 1 << backward;
    QTest::newRow("index 1 to 3") << 1 << "ItemIndex 3" << 3 << forward;
    // An index equal to the one in force raises neither eventItemIndex nor a direction event.
    QTest::newRow("index in force") << 2 << "ItemIndex 2" << 2 << QStringList();
    // The index is stored as given, not cut to the list: 9 is kept, and as 9 is above 0 the move
    // counts as forward.
    QTest::newRow("index past the end") << 0 << "ItemIndex 9" << 9 << forward;
    // 3 wraps to 0, and 0 is below 3, so a step forward is announced as eventListedBackward. The
    // step back from 0 to 3 is the mirror case.
    QTest::newRow("forward from the last") << 3 << "ListForward" << 0 << backward;
    QTest::newRow("forward") << 1 << "ListForward" << 2 << forward;
    QTest::newRow("backward from the first") << 0 << "ListBackward" << 3 << forward;
}

// Over four videos: the index moves with wrap-around and the events name the direction; an index past the
// list has no video.
void TestKindsMedia::videoNavigation()
{
    QFETCH(int, from);
    QFETCH(QString, action);
    QFETCH(int, index);
    QFETCH(QStringList, events);
    CBlock block(CBlock::Video, nullptr);
    fillVideo(block, videos);
    auto *video = delegateOf<CVideoDelegate>(block);
    // The starting index and video are set before the recorder is attached, so that nothing raised
    // by the setup can end up among the expected events.
    video->setItemIndex(from);
    video->setCurrentVideo(videos.at(from));
    auto *adaptor = adaptorOf<CVideoDelegateScriptAdaptor>(block);
    CSignalRecorder rec;
    rec.watch(adaptor, {QStringLiteral("eventItemIndex"), QStringLiteral("eventListedForward"),
                        QStringLiteral("eventListedBackward")});
    // The actions are signals of the adaptor, so emitting one stands for a script calling it.
    if (action == QLatin1String("ListForward"))
        emit adaptor->actionListForward();
    else if (action == QLatin1String("ListBackward"))
        emit adaptor->actionListBackward();
    else
        emit adaptor->actionItemIndex(action.section(QLatin1Char(' '), 1).toInt());
    QCOMPARE(rec.records(), events);
    QCOMPARE(video->itemIndex(), index);
    // Index 9 is outside the four videos, so an empty text is expected there.
    QCOMPARE(video->currentVideo(), index < videos.size() ? videos.at(index) : QString());
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
}

// The list actions go through the item list; each change of the list puts the video on its first item.
void TestKindsMedia::videoListActions()
{
    CBlock block(CBlock::Video, nullptr);
    fillVideo(block, videos);
    auto *video = delegateOf<CVideoDelegate>(block);
    auto *adaptor = adaptorOf<CVideoDelegateScriptAdaptor>(block);
    CGenericMapModel *list = block.processor()->mapModel();
    // Filling the list has already made its first entry the current video, without any call to
    // setCurrentVideo.
    QCOMPARE(video->currentVideo(), videos.first());
    QCOMPARE(block.processor()->videoDelegate(), video);

    emit adaptor->actionItemIndex(2);
    // An empty name adds nothing, and since the list does not change, the index stays on 2 and
    // does not go back to 0.
    emit adaptor->actionAddVideo(QString());
    QCOMPARE(list->count(), 4);
    QCOMPARE(video->itemIndex(), 2);
    emit adaptor->actionAddVideo(QStringLiteral("v4.mp4"));
    QCOMPARE(list->count(), 5);
    // The added file is the fifth row, index 4, and its name is read from column 4.
    QCOMPARE(list->getData(4, 4).toString(), QStringLiteral("v4.mp4"));
    QCOMPARE(video->itemIndex(), 0);
    QCOMPARE(video->currentVideo(), videos.first());

    // v0.mp4 is already the current video and in the list, so setting it leaves all five entries
    // in place.
    emit adaptor->actionSetVideo(videos.first());
    QCOMPARE(list->count(), 5);
    // A new file replaces the whole list, taking it from five entries to one.
    emit adaptor->actionSetVideo(QStringLiteral("only.mp4"));
    QCOMPARE(list->count(), 1);
    QCOMPARE(video->currentVideo(), QStringLiteral("only.mp4"));

    // Clearing empties the list but leaves the current video's text as it was.
    emit adaptor->actionClearVideo();
    QCOMPARE(list->count(), 0);
    QCOMPARE(video->currentVideo(), QStringLiteral("only.mp4"));
    // Back in design mode the navigation is the design one again.
    setMode(CObjectPropertySelector::ActualValue);
    // The script values are dropped on the way back. The design value is still v0.mp4 from the
    // filling in design mode, although the list itself is empty by now.
    QCOMPARE(video->currentVideo(), videos.first());
}

// A video's document never holds the current video; its fill mode is written as a key.
void TestKindsMedia::videoDocument()
{
    // QSKIP leaves the function at once, so without the tool the document is not checked at all.
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    CMagazine magazine;
    magazine.resetMagazine();
    magazine.createPage();
    auto *block = qobject_cast<CBlock *>(magazine.createPage()->createChild(CEnums::Block,
                                                                            QStringLiteral("Video")));
    QVERIFY(block);
    // A distinctive name is set so that a leak would show in the output twice over, as the
    // property's name and as its value.
    delegateOf<CVideoDelegate>(*block)->setCurrentVideo(QStringLiteral("shown.mp4"));
    const KestrovaTest::ToolResult run = KindTest::dumpXml(magazine);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(!run.out.contains(QLatin1String("currentVideo")));
    QVERIFY(!run.out.contains(QLatin1String("shown.mp4")));
    QVERIFY(run.out.contains(QLatin1String("<fillMode>CEnums::PreserveAspectCrop</fillMode>")));
}

void TestKindsMedia::audioRows()
{
    CAudioDelegate audio;
    QCOMPARE(audio.propertiesCount(), 12);
    QCOMPARE(rowTexts(audio), QStringList({"", "false", "false", "0", "0", "", "", "true", "separator",
                                           "128", "true", "false"}));
    // No audio file gives an empty list, unlike the animation, where an empty text gives a list
    // with one empty entry.
    QCOMPARE(audio.files(), QStringList());
    audio.setAudioFile(QStringLiteral("song.wav"));
    QCOMPARE(audio.files(), QStringList({"song.wav"}));
    // The result only tells that the row took the call. The text "True" is not read as true, so
    // autoplay stays off; the value has to be spelled "true" in lower case.
    QVERIFY(audio.setProperty(1, QStringLiteral("True")));
    QVERIFY(!audio.isAutoplay());
    // Rows run from 0 to 11, so 12 is the first index out of range: the setter refuses it and the
    // type is -1.
    QVERIFY(!audio.setProperty(12, QStringLiteral("1")));
    QCOMPARE(audio.propertyType(12), -1);
    // No bounds: the view's values are stored as they come.
    QVERIFY(audio.setProperty(9, QStringLiteral("0")) && audio.setProperty(4, QStringLiteral("-4")));
    QCOMPARE(audio.styleRows(), 0);
    QCOMPARE(audio.position(), -4);
    // No audio row is held back from the document, in contrast to the video's currentVideo.
    for (int i = 0; i < audio.propertiesCount(); ++i)
        QVERIFY(!audio.xmlFilterProperty(i));
}

// What the view reports after a script action is a script value: the return to design values restores
// the design value and announces it once.
void TestKindsMedia::audioScriptPosition()
{
    CBlock block(CBlock::Audio, nullptr);
    auto *audio = delegateOf<CAudioDelegate>(block);
    // This is written while the selector is on ActualValue, so 7 becomes the design value. The
    // play action below switches the mode, and 5000 then goes to the script value and leaves the 7
    // untouched.
    audio->setPosition(7);
    emit adaptorOf<CAudioDelegateScriptAdaptor>(block)->actionPlay();
    audio->setPosition(5000);
    QCOMPARE(audio->position(), 5000);
    // The spy is attached after 5000 was stored, so the one signal it counts comes from the mode
    // change alone, carrying the restored 7.
    QSignalSpy changed(audio, &CAudioDelegate::positionChanged);
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 7);
    QCOMPARE(audio->position(), 7);
}

void TestKindsMedia::animationRows()
{
    CAnimationDelegate animation;
    QCOMPARE(animation.propertiesCount(), 9);
    QCOMPARE(rowTexts(animation), QStringList({"2", "25", "false", "1", "false", "", "0", "0", "0"}));
    QCOMPARE(animation.propertyEnumType(0), CAbstractGeneratedClass::EnumType);
    QCOMPARE(animation.propertyEnumType(1), CAbstractGeneratedClass::NoEnumType);
    QVERIFY(animation.setProperty(0, QStringLiteral("PreserveAspectFit")));
    QCOMPARE(int(animation.fillMode()), 0);
    QVERIFY(animation.setProperty(1, QStringLiteral("12.5")));
    QCOMPARE(animation.frameRate(), 12.5);
    QSignalSpy rate(&animation, &CAnimationDelegate::frameRateChanged);
    // Writing the value already held succeeds but must not announce a change.
    QVERIFY(animation.setProperty(1, QStringLiteral("12.5")));
    QCOMPARE(rate.count(), 0);
    // Neither row has a lower bound: a negative frame rate and a loop count of 0 are stored as
    // given.
    QVERIFY(animation.setProperty(1, QStringLiteral("-5")) && animation.setProperty(3, QStringLiteral("0")));
    QCOMPARE(animation.getProperty(1), QStringLiteral("-5"));
    QCOMPARE(animation.loop(), 0);
    QVERIFY(!animation.setProperty(9, QStringLiteral("1")));

    // Copy and bind take nothing from a camera, whose first row is a fill mode too.
    CCameraDelegate camera;
    // Tile is in force at the copy and Pad is set after the bind. Both differ from the animation's
    // default, so the last check would show a value taken over by either route.
    camera.setFillMode(CEnums::Tile);
    CAnimationDelegate other;
    other.copy(&camera);
    other.bind(&camera);
    camera.setFillMode(CEnums::Pad);
    QCOMPARE(other.fillMode(), CEnums::PreserveAspectCrop);
}

// The text is split at line breaks and nothing is dropped, so the number of files is the number of
// breaks plus one.
void TestKindsMedia::animationFiles_data()
{
    QTest::addColumn<QString>("images");
    QTest::addColumn<QStringList>("files");
    // An empty text still counts as one line, hence one empty entry and not an empty list.
    QTest::newRow("empty") << "" << QStringList({""});
    QTest::newRow("empty line kept") << "a\n\nb" << QStringList({"a", "", "b"});
    QTest::newRow("lottie") << "anim.json" << QStringList({"anim.json"});
}

void TestKindsMedia::animationFiles()
{
    QFETCH(QString, images);
    QFETCH(QStringList, files);
    CAnimationDelegate animation;
    animation.setImagesList(images);
    QCOMPARE(animation.files(), files);
}

void TestKindsMedia::cameraRows()
{
    CCameraDelegate camera;
    QCOMPARE(camera.propertiesCount(), 5);
    QCOMPARE(rowTexts(camera), QStringList({"2", "", "", "0", "2"}));
    QVERIFY(camera.setProperty(4, QStringLiteral("1")));
    QCOMPARE(camera.position(), 1);
    QVERIFY(!camera.setProperty(5, QStringLiteral("1")));
    QCOMPARE(camera.propertyType(5), -1);
    // A captured picture is not counted among the block's files, so the list stays empty even with
    // an address set.
    camera.setCapturedUrl(QStringLiteral("shot.jpg"));
    QCOMPARE(camera.files(), QStringList());
}

void TestKindsMedia::youTubeRows()
{
    CYouTubeDelegate player;
    QCOMPARE(player.propertiesCount(), 5);
    QCOMPARE(rowTexts(player), QStringList({"", "false", "false", "false", ""}));
    QVERIFY(player.setProperty(3, QStringLiteral("true")));
    QVERIFY(player.hd());
    QCOMPARE(player.getProperty(3), QStringLiteral("true"));
    QCOMPARE(player.propertyType(4), 10);
    QCOMPARE(player.propertyType(5), -1);
    QCOMPARE(player.files(), QStringList());
}

// The address reaches the page whole as its percent-encoded query, "#" and "&" included.
void TestKindsMedia::youTubePage()
{
    CYouTubeDelegate player;
    const QString address = QStringLiteral("https://www.youtube.com/watch?v=a b&list=L#t=1");
    // The spaces in front and the line break behind must be gone from the query, while the space
    // inside the address has to survive.
    player.setWebVideoUrl(QStringLiteral("  ") + address + QStringLiteral("\n"));
    const QUrl page = player.pageUrl(QStringLiteral("/res/"), false);
    QCOMPARE(page.toLocalFile(), QStringLiteral("/res/html/player.html"));
    // A bare "#" would start a fragment and take "t=1" out of the query.
    QVERIFY(!page.hasFragment());
    const QString query = page.query(QUrl::FullyEncoded);
    QVERIFY(!query.contains(QLatin1Char('&')) && !query.contains(QLatin1Char('#')));
    // The fully encoded query is plain ASCII, so going through Latin-1 loses nothing before it is
    // decoded and compared.
    QCOMPARE(QUrl::fromPercentEncoding(query.toLatin1()), address);
    QCOMPARE(player.pageUrl(QStringLiteral("/res/"), true).toLocalFile(),
             QStringLiteral("/res/html/player_mobile.html"));
}

// Each line is a name, a colon and a value. Numbers and booleans are written bare, other values
// become quoted strings, and a line that does not fit yields no script.
void TestKindsMedia::youTubePlayerVars_data()
{
    QTest::addColumn<QString>("vars");
    QTest::addColumn<QString>("script");
    QTest::newRow("number") << "start:30" << "window.videoVars.start = 30; ";
    // The value as a whole is not a number, so it is written as one quoted string and its second
    // half never becomes a statement of its own.
    QTest::newRow("script in a value") << "y:0;window.hacked=1"
                                       << "window.videoVars.y = \"0;window.hacked=1\"; ";
    QTest::newRow("quoted, spaces trimmed") << " color : 'white' " << "window.videoVars.color = \"white\"; ";
    // Only the first colon separates: "t:1:2" gives the name t and the text "1:2".
    QTest::newRow("boolean, first colon") << "fs:true\nt:1:2"
                                          << "window.videoVars.fs = true; window.videoVars.t = \"1:2\"; ";
    // The names "a.b", "x y" and "1a" are not JavaScript identifiers, so all three lines are
    // dropped.
    QTest::newRow("not an identifier") << "a.b:1\nx y:1\n1a:1" << "";
    QTest::newRow("no value, no colon") << "rel:\nrel 0\n" << "";
    // The quote is escaped with a backslash, otherwise it would end the string early.
    QTest::newRow("quote in a text") << "q:a\"b" << "window.videoVars.q = \"a\\\"b\"; ";
}

void TestKindsMedia::youTubePlayerVars()
{
    QFETCH(QString, vars);
    QFETCH(QString, script);
    QCOMPARE(CYouTubeDelegate::playerVarsScript(vars), script);
}

// The script run in a page: the player variables as data, then the settings and one createPlayer().
void TestKindsMedia::youTubeScript()
{
    CYouTubeDelegate player;
    player.setPlayerVars(QStringLiteral("y:0;window.hacked=1\nstart:30"));
    player.setLoop(true);
    player.setHd(true);
    QJSEngine engine;
    engine.evaluate(QStringLiteral(
        "var window = {videoVars: {}, created: 0, createPlayer: function () { ++this.created; }};"));
    QJSValue run = engine.evaluate(player.playerScript(true));
    QVERIFY2(!run.isError(), qPrintable(run.toString()));
    const QJSValue result = engine.evaluate(QStringLiteral(
        "JSON.stringify([typeof window.hacked, window.videoVars, window.created])"));
    // JSON.stringify keeps the order of assignment, so this text also checks that the player
    // variables come before the settings. window.hacked stays undefined because the value arrived
    // as text. The argument true gives controls 1, and hd gives the quality hd720.
    QCOMPARE(result.toString(), QStringLiteral("[\"undefined\",{\"y\":\"0;window.hacked=1\",\"start\":30,"
                                               "\"controls\":1,\"loop\":1,\"autoplay\":false,"
                                               "\"suggestedQuality\":\"hd720\"},1]"));
    player.setHd(false);
    player.setLoop(false);
    QVERIFY(player.playerScript(false).contains(
        QLatin1String("window.videoVars.controls = 0; window.videoVars.loop = 0;")));
    QVERIFY(player.playerScript(false).contains(QLatin1String("suggestedQuality = \"small\"")));
}

// The names lack the "doAction" prefix, which the test puts in front. The kind is carried as an
// int and cast back to the enum when the block is built.
void TestKindsMedia::viewActions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("audio") << int(CBlock::Audio) << QStringList({"Play", "Stop", "Pause"});
    QTest::newRow("video") << int(CBlock::Video) << QStringList({"Play", "Stop", "Pause"});
    QTest::newRow("animation") << int(CBlock::Animation)
                               << QStringList({"Play", "Stop", "FrameUp", "FrameDown", "SetFrameRate"});
    QTest::newRow("camera") << int(CBlock::Camera)
                            << QStringList({"Capture", "SetFrontPosition", "SetRearPosition",
                                            "ToggleCameraPosition"});
    QTest::newRow("youtube") << int(CBlock::YouTube)
                             << QStringList({"Play", "Stop", "Pause", "Next", "Prev", "PlayAt"});
}

// Actions the views perform: each slot switches to script values and changes nothing else, raising no
// event of its own (the views raise them).
void TestKindsMedia::viewActions()
{
    QFETCH(int, kind);
    QFETCH(QStringList, actions);
    CBlock block(CBlock::DelegateEnum(kind), nullptr);
    CAbstractDelegate *delegate = block.delegate();
    QVERIFY(delegate);
    const QStringList before = rowTexts(*delegate);
    CSignalRecorder rec;
    // Watching the delegate without a list of names leaves no signal out by choice, so a property
    // change during the actions would appear in the records.
    rec.watch(delegate);
    rec.watch(block.scriptAdaptor(), {QStringLiteral("eventChanged")});
    CScriptAdaptor *adaptor = delegate->scriptAdaptor();
    const QMetaObject *meta = adaptor->metaObject();
    QStringList events;
    // Starting at methodOffset() takes the methods of the adaptor's own class and leaves out
    // inherited ones. The events are found by their name's beginning, so one added later is
    // watched without a change here.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).name().startsWith("event"))
            events << QString::fromLatin1(meta->method(i).name());
    }
    rec.watch(adaptor, events);
    for (const QString &action : actions) {
        // The mode is put back before each action; otherwise the check for ScriptValue would pass
        // on what the previous action left behind.
        setMode(CObjectPropertySelector::ActualValue);
        const QByteArray slot = "doAction" + action.toLatin1();
        // invokeMethod finds a slot by its name and arguments, so the two slots that take an int
        // must be given one or the call fails.
        const bool withIndex = action == QLatin1String("SetFrameRate") || action == QLatin1String("PlayAt");
        const bool called = withIndex ? QMetaObject::invokeMethod(adaptor, slot.constData(), Q_ARG(int, 2))
                                      : QMetaObject::invokeMethod(adaptor, slot.constData());
        QVERIFY2(called, slot.constData());
        QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    }
    // The recorder was on during the mode changes too, so going back and forth between the modes
    // has to be silent as well when no value differs.
    QCOMPARE(rec.records(), QStringList());
    QCOMPARE(rowTexts(*delegate), before);
}

// `kinds TYPE` prints the rows of the new kinds; the five classes are offered to QML.
void TestKindsMedia::toolRows()
{
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    const KestrovaTest::ToolResult animation = KestrovaTest::runTool({QStringLiteral("kinds"),
                                                                      QStringLiteral("animation")});
    QCOMPARE(animation.exitCode, 0);
    const QStringList lines = animation.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line is printed for each row, so this must match the nine rows that animationRows
    // counts.
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines.first(), QStringLiteral("0 fillMode 2 \"2\" enum"));
    const KestrovaTest::ToolResult youtube = KestrovaTest::runTool({QStringLiteral("kinds"),
                                                                    QStringLiteral("youtube")});
    QCOMPARE(youtube.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 5);
    const KestrovaTest::ToolResult video = KestrovaTest::runTool({QStringLiteral("kinds"),
                                                                  QStringLiteral("video")});
    // The row is listed by the tool but marked unwritten, which agrees with videoDocument finding
    // no currentVideo in the XML.
    QVERIFY(video.out.startsWith(QLatin1String("0 currentVideo 10 \"\" unwritten\n")));

    const QString types = KestrovaTest::runTool({QStringLiteral("qml"), QStringLiteral("types")}).out;
    for (const char *name : {"CVideoDelegate", "CYouTubeDelegate", "CAudioDelegate", "CAnimationDelegate",
                             "CCameraDelegate"}) {
        // The multiline option lets ^ and $ match at each line, so the capture is the one line
        // about the class. The word boundaries keep CVideoDelegate from matching inside a longer
        // name such as CVideoDelegateScriptAdaptor.
        const QRegularExpression line(QStringLiteral("^.*\\b%1\\b.*$").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(types);
        QVERIFY2(match.hasMatch(), name);
        QVERIFY2(!match.captured().contains(QLatin1String("pending")), qPrintable(match.captured()));
    }
}

// The sample's players page holds a block of each media kind; its package carries the sound and frames.
void TestKindsMedia::samplePackage()
{
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);
    CPage *players = nullptr;
    // The search ends at the first page with the title; if none has it, the pointer stays null and
    // the check below stops the test before it is used.
    for (int i = 0; i < sample.pageCount() && !players; ++i) {
        if (sample.pageAt(i)->title() == QLatin1String("Players"))
            players = sample.pageAt(i);
    }
    QVERIFY(players);
    QList<int> kinds;
    // findChildren searches all levels, so blocks nested in other blocks count too.
    for (CBlock *block : players->findChildren<CBlock *>())
        kinds << block->delegateType();
    for (int kind : {CBlock::Audio, CBlock::Animation, CBlock::Camera, CBlock::Video, CBlock::YouTube})
        QVERIFY2(kinds.contains(kind), qPrintable(QString::number(kind)));

    // The skip comes after the checks on the sample itself, so those run even without the tool.
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    // The folder is deleted with this object, so the package has to be written and listed before
    // the function ends.
    QTemporaryDir folder;
    const QString package = folder.filePath(QStringLiteral("sample.oka"));
    KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("sample"), package});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    run = KestrovaTest::runTool({QStringLiteral("pkg"), QStringLiteral("list"), package});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QStringList names;
    for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.section(QLatin1Char(' '), 2);
    for (const QString &file : CSampleProject::animationFrames() + QStringList(CSampleProject::audioFile()))
        QVERIFY2(names.contains(file), qPrintable(file + " in " + names.join(' ')));
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included below;
// without it the meta-object would be missing at link time.
KESTROVA_TEST_MAIN(TestKindsMedia)
#include "tst_kinds_media.moc"
