// The QML support items: the QML types of the engine's table, the input area, the sequencers' turns,
// the utility functions, the screen grabber's checked names, the blocks keeper and the annotation painter.
#include "cannotationpainter.h"
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "cblockskeeper.h"
#include "ccontentcontroller.h"
#include "cgrabscreen.h"
#include "cinputarea.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cprotoobject.h"
#include "cqmlfunctions.h"
#include "csequencer.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QPainter>
#include <QQuickView>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// Qt Test runs each private slot as a test of its own, and a slot with a _data twin once per row.
// The slots share only m_folder, m_engine and the documents folder made in initTestCase, so the
// picture tests compare folder listings from before and after instead of expecting an empty
// folder.
class TestQmlSupport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void qmlTypes_data();
    void qmlTypes();
    void doublePress_data();
    void doublePress();
    void sequencerTurns();
    void destroyedSequencerPassesTurn();
    void imageSize_data();
    void imageSize();
    void hash();
    void clipImage_data();
    void clipImage();
    void unnamedPicturesKeepEachOther();
    void checkAddress_data();
    void checkAddress();
    void blocksKeeper();
    void blocksKeeperPageDestroyed();
    void annotationPainter();
    void protoObjectKey();

private:
    // A page of the magazine with two blocks.
    CPage *addPage(CMagazine *magazine);

    // Removed with the test object. The imageSize rows share one image.png in it.
    QTemporaryDir m_folder;
    // One engine serves the component and the views. The views are locals of their tests, so they
    // are gone before the engine is destroyed.
    QQmlEngine m_engine;
};

void TestQmlSupport::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Qt Test calls initTestCase before the other slots, so the types are set up before qmlTypes
    // imports them by name.
    CContentController::initTypes();
    // mkpath also succeeds when the folder exists already, so a second run in the same place
    // passes.
    QVERIFY(QDir().mkpath(CAppPaths::documentsPath()));
}

void TestQmlSupport::qmlTypes_data()
{
    QTest::addColumn<QString>("type");
    for (const char *type : {"AnnotationPainter", "BlocksKeeper", "ContentWrapper", "InputArea", "Sequencer",
                             "FileWriter", "QmlFunctions", "QmlMagazine", "QmlPage"})
        QTest::newRow(type) << QString::fromLatin1(type);
}

void TestQmlSupport::qmlTypes()
{
    QFETCH(QString, type);
    QQmlComponent component(&m_engine);
    // The one arg() call fills both %1 markers, because module and type have the same name:
    // "Sequencer" gives "import Sequencer 1.0" and then "Sequencer {}". The URL is just the base
    // for relative names and error texts; no such file is read.
    component.setData(QStringLiteral("import %1 1.0\n%1 {}").arg(type).toUtf8(),
                      QUrl(QStringLiteral("file:///t.qml")));
    // create() returns null when the import or the type fails, and errorString() then tells why.
    // The caller owns the object, hence the unique_ptr.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
}

// A double press needs both a gap under 400 ms and a distance under 20 px; the limits themselves
// no longer count. The distance is the sum over both axes without signs: (10, 9) gives 19, and
// (10, -10) gives 20.
void TestQmlSupport::doublePress_data()
{
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("doubles");
    QTest::newRow("399 ms, 19 px") << 399 << QPoint(10, 9) << 1;
    QTest::newRow("400 ms") << 400 << QPoint(0, 0) << 0;
    QTest::newRow("20 px") << 100 << QPoint(10, -10) << 0;
}

void TestQmlSupport::doublePress()
{
    QFETCH(int, gapMs);
    QFETCH(QPoint, offset);
    QFETCH(int, doubles);
    QQuickView view(&m_engine, nullptr);
    view.setSource(QUrl::fromLocalFile(QFINDTESTDATA("scenes/input.qml")));
    QCOMPARE(view.status(), QQuickView::Ready);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *area = view.rootObject()->findChild<CInputArea *>(QStringLiteral("area"));
    QVERIFY(area);
    QSignalSpy presses(area, &CInputArea::pressed);
    QSignalSpy doublePresses(area, &CInputArea::doublePressed);
    const QPoint first(50, 50);
    const QPoint second = first + offset;
    // The events carry made-up timestamps, so the gap is exact and nothing has to wait: the first
    // row presses at 100000 and 100399 whatever the speed of the machine.
    const ulong start = 100000;
    const QList<QPair<QPoint, ulong>> events = {{first, start}, {second, start + ulong(gapMs)}};
    for (const auto &event : events) {
        QMouseEvent press(QEvent::MouseButtonPress, event.first, event.first, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        press.setTimestamp(event.second);
        // sendEvent delivers at once, without the event loop, so the spies can be read right after
        // the loop.
        QCoreApplication::sendEvent(&view, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, event.first, event.first, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // The release follows its press by 1 ms, well before the next press, which comes 100 ms
        // later at the earliest.
        release.setTimestamp(event.second + 1);
        QCoreApplication::sendEvent(&view, &release);
    }
    // A double press is reported in addition to the second press, not in its place, so two presses
    // are counted in each row.
    QCOMPARE(presses.count(), 2);
    QCOMPARE(doublePresses.count(), doubles);
    if (doubles)
        QCOMPARE(doublePresses.first().at(0).toDouble(), double(second.x()));
    // The area never takes the press: the item below gets each one.
    QCOMPARE(view.rootObject()->property("pressesBelow").toInt(), 2);
}

void TestQmlSupport::sequencerTurns()
{
    const QString key = QStringLiteral("turns");
    CSequencer holder;
    holder.setKey(key);
    // The index in this vector is the order of arrival, which the expected turns below refer to.
    std::vector<std::unique_ptr<CSequencer>> waiting;
    for (int priority : {1, 5, 5}) {
        waiting.push_back(std::make_unique<CSequencer>());
        // The priority goes first, so the sequencer never stands under the key with its default
        // priority.
        waiting.back()->setPriority(priority);
        waiting.back()->setKey(key);
    }
    // qWait runs the event loop, so a grant given by mistake would have time to arrive before the
    // check that nobody but the holder has the turn.
    QTest::qWait(50);
    for (const auto &sequencer : waiting)
        QVERIFY(!sequencer->isEnabled());
    // The holder finishes; the others follow in the order 5 (the earlier), 5, 1, each 2 s after its grant.
    CSequencer *previous = &holder;
    // These are indexes into waiting, not priorities: 1 and 2 are the two sequencers of priority 5
    // in order of arrival, 0 is the one of priority 1.
    for (int expected : {1, 2, 0}) {
        CSequencer *next = waiting[size_t(expected)].get();
        QElapsedTimer clock;
        clock.start();
        // Activating the sequencer that has the turn ends its turn. The clock starts just before,
        // so it measures the whole pause until the next one is enabled.
        previous->setActivated(true);
        QTRY_VERIFY_WITH_TIMEOUT(next->isEnabled(), 4000);
        // The lower bound leaves 100 ms of the 2 s for timers that fire early; the 4000 ms above
        // bound the other side.
        QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
        for (const auto &other : waiting) {
            // Sequencers that had their turn are left out, as only those still waiting must be
            // disabled. The first round checks indexes 0 and 2, the second only 0, the last none.
            if (other.get() != next && !other->isActivated())
                QVERIFY(!other->isEnabled());
        }
        previous = next;
    }
}

void TestQmlSupport::destroyedSequencerPassesTurn()
{
    const QString key = QStringLiteral("destroyed");
    auto granted = std::make_unique<CSequencer>();
    granted->setKey(key);
    CSequencer next;
    next.setKey(key);
    // Lets the first sequencer receive its turn, so that it is destroyed as the holder and not as
    // one still waiting.
    QTest::qWait(50);
    // The holder goes without having been activated. If its turn were not passed on, the
    // sequencers left under the key would wait forever.
    granted.reset();
    QTRY_VERIFY_WITH_TIMEOUT(next.isEnabled(), 4000);
    // Must stand before the code that prints the warning. Qt Test also fails the test when an
    // announced message never comes.
    QTest::ignoreMessage(QtWarningMsg, "empty key");
    CSequencer keyless;
    keyless.setActivated(true);
    QVERIFY(!keyless.isActivated());
}

void TestQmlSupport::imageSize_data()
{
    QTest::addColumn<bool>("asUrl");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("path") << false << "image.png" << QSize(20, 10);
    QTest::newRow("file URL") << true << "image.png" << QSize(20, 10);
    // QSize(-1, -1) is what a default QSize holds, so a picture that can't be read gives an
    // invalid size and not 0 x 0.
    QTest::newRow("missing") << false << "missing.png" << QSize(-1, -1);
    QTest::newRow("missing URL") << true << "missing.png" << QSize(-1, -1);
}

void TestQmlSupport::imageSize()
{
    QFETCH(bool, asUrl);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QString path = m_folder.filePath(QStringLiteral("image.png"));
    // The first row to run writes the picture and the later ones find it, so a single row can also
    // be run alone.
    if (!QFile::exists(path)) {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(path));
    }
    const QString file = m_folder.filePath(name);
    const QString argument = asUrl ? QUrl::fromLocalFile(file).toString() : file;
    // Makes sure that the URL rows really pass a URL; with a plain path they would repeat the path
    // rows unnoticed.
    QVERIFY(!asUrl || argument.startsWith(QStringLiteral("file:///")));
    QCOMPARE(CQmlFunctions().getImageSize(argument), size);
}

void TestQmlSupport::hash()
{
    CQmlFunctions functions;
    const QString hash = functions.getHash(QStringLiteral("Abc"));
    // The hash is 32 lower-case hexadecimal digits. The checks after it show that it is repeatable
    // and that "Abc" and "abc" differ.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(hash).hasMatch());
    QCOMPARE(functions.getHash(QStringLiteral("Abc")), hash);
    QVERIFY(functions.getHash(QStringLiteral("abc")) != hash);
    QCOMPARE(CQmlFunctions::passwordSalt().size(), 32);
    // The salt is a setting: another salt gives another hash.
    QSettings().setValue(QStringLiteral("passwordSalt"), QStringLiteral("00000000000000000000000000000000"));
    // The same object gives the new hash, so the salt is looked up on each call and not kept from
    // the first one.
    QVERIFY(functions.getHash(QStringLiteral("Abc")) != hash);
    // Without the setting the first hash comes back, so the fallback salt is stable. Removing it
    // also keeps the changed salt from later tests.
    QSettings().remove(QStringLiteral("passwordSalt"));
    QCOMPARE(functions.getHash(QStringLiteral("Abc")), hash);
}

// An empty second column means that the name must be refused. "..shot" has no separator and is
// refused all the same, so two dots are enough. An accepted name gets ".png" appended.
void TestQmlSupport::clipImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("bare name") << "shot" << "shot.png";
    QTest::newRow("parent folder") << "../shot" << QString();
    QTest::newRow("sub-folder") << "a/shot" << QString();
    QTest::newRow("backslash") << "a\\shot" << QString();
    QTest::newRow("dots") << "..shot" << QString();
}

void TestQmlSupport::clipImage()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    QQuickView view(&m_engine, nullptr);
    view.setSource(QUrl::fromLocalFile(QFINDTESTDATA("scenes/input.qml")));
    QCOMPARE(view.status(), QQuickView::Ready);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The grab is asynchronous: the picture is there only after ready, and the shared pointer must
    // live until then. It needs a window that renders, hence the wait for exposure above.
    QSharedPointer<QQuickItemGrabResult> grab = view.rootObject()->grabToImage();
    QVERIFY(grab);
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    QVERIFY(ready.wait());
    const QDir documents(CAppPaths::documentsPath());
    // Taken before the clip, so files that were there already don't count as added.
    const QStringList before = documents.entryList(QDir::Files);
    CGrabScreen grabber(&view);
    if (written.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Image name refused:")));
    grabber.clipImage(grab.data(), 10, 10, 30, 20, name);
    QStringList added = documents.entryList(QDir::Files);
    for (const QString &old : before)
        added.removeAll(old);
    if (written.isEmpty()) {
        QVERIFY2(added.isEmpty(), qPrintable(added.join(QLatin1Char(','))));
        // Looks one level above the documents folder, where "../shot" would have landed; the
        // listing of the folder itself can't show that.
        QVERIFY(!QFile::exists(documents.absoluteFilePath(QStringLiteral("../shot.png"))));
        return;
    }
    QCOMPARE(added, QStringList({written}));
    QCOMPARE(QImage(documents.absoluteFilePath(written)).size(), QSize(30, 20));
    // A file left here would be in the "before" list of a later run and so not count as added.
    QVERIFY(QFile::remove(documents.absoluteFilePath(written)));
    QCOMPARE(grabber.imagePath(name), documents.absoluteFilePath(written));
    QVERIFY(grabber.imagePath(QString()).startsWith(documents.absoluteFilePath(QStringLiteral("Screenshot_"))));
    QVERIFY(!grabber.imagePath(QString()).contains(QLatin1Char(':')));
}

// Pictures without a name taken within one second get names of their own: none overwrites another.
void TestQmlSupport::unnamedPicturesKeepEachOther()
{
    QQuickView view(&m_engine, nullptr);
    view.setSource(QUrl::fromLocalFile(QFINDTESTDATA("scenes/input.qml")));
    QCOMPARE(view.status(), QQuickView::Ready);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSharedPointer<QQuickItemGrabResult> grab = view.rootObject()->grabToImage();
    QVERIFY(grab);
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    QVERIFY(ready.wait());
    const QDir documents(CAppPaths::documentsPath());
    const QStringList before = documents.entryList(QDir::Files);
    CGrabScreen grabber(&view);
    grabber.clipImage(grab.data(), 0, 0, 10, 10);
    // The second size differs from the first, so the files can be told apart. Had one overwritten
    // the other, just one new file would be found.
    grabber.clipImage(grab.data(), 0, 0, 20, 20);
    QStringList added = documents.entryList(QDir::Files);
    for (const QString &old : before)
        added.removeAll(old);
    QCOMPARE(added.size(), 2);
    // The listing is sorted by name and need not follow the order of the clips, so the sizes are
    // collected first and looked up afterwards.
    QList<QSize> sizes;
    for (const QString &name : qAsConst(added)) {
        QVERIFY2(name.startsWith(QLatin1String("Screenshot_")) && name.endsWith(QLatin1String(".png")),
                 qPrintable(name));
        sizes.append(QImage(documents.absoluteFilePath(name)).size());
        QVERIFY(QFile::remove(documents.absoluteFilePath(name)));
    }
    QVERIFY(sizes.contains(QSize(10, 10)) && sizes.contains(QSize(20, 20)));
}

void TestQmlSupport::checkAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "a.b@c.de" << true;
    QTest::newRow("upper case") << "A.B@C.DE" << true;
    QTest::newRow("no ending") << "a@b" << false;
    QTest::newRow("long ending") << "a@b.abcde" << false;
    QTest::newRow("no name") << "@b.de" << false;
}

void TestQmlSupport::checkAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    // Checking an address needs no view, so null is enough here.
    CGrabScreen grabber(nullptr);
    QCOMPARE(grabber.checkAddress(address), accepted);
    // The call returns true in the refused rows too, so its result says nothing about the address.
    QVERIFY(grabber.sendScreenTo(address));
}

// The blocks lie at x = 0 and x = 0.1, both at y = 0.1 and 0.2 x 0.3 in size. A child that is not
// a CBlock is passed over silently, as QVERIFY can't be used in a method that returns a value;
// blocksKeeper checks the count instead.
CPage *TestQmlSupport::addPage(CMagazine *magazine)
{
    CPage *page = magazine->createPage();
    for (int i = 0; i < 2; ++i) {
        auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
        if (block)
            block->setGeometry(QRectF(0.1 * i, 0.1, 0.2, 0.3));
    }
    return page;
}

void TestQmlSupport::blocksKeeper()
{
    CMagazine magazine;
    magazine.resetMagazine();
    CPage *pageA = addPage(&magazine);
    CPage *pageB = addPage(&magazine);
    QCOMPARE(pageA->blocksCount(), 2);
    CBlock *block = pageA->blockAt(1);
    // A copy of the place from before the keeper knows the page, so the comparisons don't depend
    // on what the keeper recorded.
    const QRectF recorded = block->geometry().rect();
    CBlocksKeeper keeper;
    QSignalSpy pages(&keeper, &CBlocksKeeper::pageChanged);
    keeper.setPage(pageA);
    // Setting the page already shown must be ignored: one signal for two calls.
    keeper.setPage(pageA);
    QCOMPARE(pages.count(), 1);
    // A script moves and turns the block while A is shown; turning to B puts it back.
    block->setGeometry(QRectF(0.5, 0.5, 0.4, 0.4));
    block->setRotationZ(45);
    block->setRotationX(10);
    keeper.setPage(pageB);
    QCOMPARE(block->geometry().rect(), recorded);
    QCOMPARE(block->rotationZ(), 0.0);
    QCOMPARE(block->rotationX(), 0.0);
    QCOMPARE(keeper.page(), pageB);
    // Back on A, then no page: the place recorded again is restored.
    keeper.setPage(pageA);
    block->setGeometry(QRectF(0.6, 0.6, 0.1, 0.1));
    // Null is a valid page: leaving A for nothing restores its blocks just as turning to B does.
    keeper.setPage(nullptr);
    QCOMPARE(block->geometry().rect(), recorded);
    QVERIFY(!keeper.page());
}

void TestQmlSupport::blocksKeeperPageDestroyed()
{
    CMagazine magazine;
    magazine.resetMagazine();
    CPage *pageA = addPage(&magazine);
    CPage *pageB = addPage(&magazine);
    CBlocksKeeper keeper;
    keeper.setPage(pageA);
    pageA->blockAt(0)->setGeometry(QRectF(0.7, 0.7, 0.1, 0.1));
    // The page goes while the keeper shows it and one of its blocks is out of place. The keeper
    // must drop to null by itself, without restoring blocks that no longer exist.
    delete pageA;
    QVERIFY(!keeper.page());
    const QRectF placeOnB = pageB->blockAt(0)->geometry().rect();
    keeper.setPage(pageB);
    // What was recorded for A must not be applied to B, so B's block keeps its place.
    QCOMPARE(pageB->blockAt(0)->geometry().rect(), placeOnB);
    QCOMPARE(keeper.page(), pageB);
}

void TestQmlSupport::annotationPainter()
{
    CAnnotationPainter painter;
    QCOMPARE(painter.penWidth(), 3);
    QCOMPARE(painter.penColorStr(), QStringLiteral("#00ff00"));
    QSignalSpy names(&painter, &CAnnotationPainter::penColorStrChanged);
    // Green is already the pen colour, so setting it again gives no signal; only the change to red
    // below does.
    painter.setPenColor(QColor(0, 255, 0));
    QCOMPARE(names.count(), 0);
    painter.setPenColor(QColor(255, 0, 0));
    QCOMPARE(names.count(), 1);
    QCOMPARE(names.first().first().toString(), QStringLiteral("#ff0000"));
    // Without a beginPaint there is no stroke to continue, so the point is dropped. Each
    // beginPaint starts a new stroke, which makes two below.
    painter.continuePaint(1, 1);
    QCOMPARE(painter.strokeCount(), 0);
    painter.beginPaint(0, 0);
    painter.continuePaint(5, 5);
    painter.beginPaint(9, 9);
    QCOMPARE(painter.strokeCount(), 2);
    QImage canvas(20, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter onCanvas(&canvas);
    painter.paint(&onCanvas);
    // The painter must be finished before the image is read.
    onCanvas.end();
    // (3, 3) lies on the stroke from (0, 0) to (5, 5), and the canvas started transparent, so the
    // red can only come from that stroke.
    QCOMPARE(canvas.pixelColor(3, 3), QColor(255, 0, 0));
    painter.clear();
    QCOMPARE(painter.strokeCount(), 0);
}

void TestQmlSupport::protoObjectKey()
{
    CProtoObject object(CProtoObject::Block, 17);
    // The key is the number of the type, a colon and the id, so Block must keep the value 3 for
    // this to hold.
    QCOMPARE(object.toKey(), QStringLiteral("3:17"));
}

int main(int argc, char *argv[])
{
    // Comes before the application object and the test, so both start in the isolated environment.
    KestrovaTest::isolateEnvironment();
    // Windows of offscreen tests draw with the software scene graph: no OpenGL needed.
    qputenv("QT_QUICK_BACKEND", "software");
    // Created before the test object and so destroyed after it: the engine and its items need a
    // living application.
    QGuiApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestQmlSupport test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_qml_support.moc"
