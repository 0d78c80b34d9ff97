// The Lottie loader and player item: the checks that refuse hostile files before rlottie reads them, the
// pictures of image assets, the frames rendered, and the item's rounds, frame moves, frame rate and its
// rest while invisible (offscreen, software renderer).
#include "properties/cenums.h"
#include "clottiefile.h"
#include "clottiefixture.h"
#include "clottieitem.h"
#include "cmessagelog.h"
#include "csceneharness.h"
#include "testmain.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>

namespace {
const QColor red(255, 0, 0);

// The bounds leave room for rounding and smoothed edges in the renderer. Alpha counts too, so a
// pixel that nothing was painted on never passes as red.
bool isRed(const QColor &colour)
{
    return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60 && colour.alpha() > 200;
}

QJsonObject fixtureObject()
{
    return QJsonDocument::fromJson(CLottieFixture::movingBoxes()).object();
}

QByteArray pictureBytes(const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The CRC-32 of PNG chunks, bit by bit with the reflected polynomial. 0u - (crc & 1u) is a mask of
// ones when the low bit is set and 0 otherwise, so the polynomial goes in just for set bits. Empty
// data gives 0.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the highest byte first, as PNG numbers need: 100000 is 0x000186A0 and becomes 00 01 86
// A0. The four bytes have to exist in the array already.
void putBigEndian(QByteArray *bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        (*bytes)[at + i] = char(value >> (24 - 8 * i));
}

// A PNG whose header claims width x height pixels, with one pixel behind it.
QByteArray claimedPng(quint32 width, quint32 height)
{
    // Signature (8), then the header chunk: length (4), "IHDR" and 13 bytes of data, its CRC.
    QByteArray bytes = pictureBytes(QSize(1, 1));
    putBigEndian(&bytes, 16, width);
    putBigEndian(&bytes, 20, height);
    // The CRC stands at 8 + 4 + 4 + 13 = 29 and covers the type and the data, 17 bytes from
    // position 12. It is computed after both sizes are in place, since a wrong one would make the
    // header count as damaged before its size mattered.
    putBigEndian(&bytes, 29, crc32(bytes.mid(12, 17)));
    return bytes;
}

// The fixture with one image layer whose asset names the picture p in folder u, or holds it in p.
QByteArray withPicture(const QString &u, const QString &p)
{
    QJsonObject root = fixtureObject();
    const int embedded = p.startsWith(QLatin1String("data:")) ? 1 : 0;
    root.insert(QLatin1String("assets"), QJsonArray{QJsonObject{{"id", "img"}, {"w", 20}, {"h", 20}, {"u", u},
                                                                {"p", p}, {"e", embedded}}});
    // A transform that changes nothing: full opacity and scale, no move or turn. The 20 x 20
    // picture therefore lies at the top left corner, where pictures() reads the pixel 10, 10.
    const QJsonObject transform{{"o", QJsonObject{{"a", 0}, {"k", 100}}},
                                {"p", QJsonObject{{"a", 0}, {"k", QJsonArray{0, 0, 0}}}},
                                {"a", QJsonObject{{"a", 0}, {"k", QJsonArray{0, 0, 0}}}},
                                {"s", QJsonObject{{"a", 0}, {"k", QJsonArray{100, 100, 100}}}},
                                {"r", QJsonObject{{"a", 0}, {"k", 0}}}};
    // Replaces the fixture's own layers; its red box at the left edge could otherwise pass for the
    // picture.
    root.insert(QLatin1String("layers"), QJsonArray{QJsonObject{{"ty", 2}, {"refId", "img"}, {"ind", 1},
                                                                {"ks", transform}, {"ip", 0}, {"op", 3},
                                                                {"st", 0}}});
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QString dataUri(const QByteArray &png)
{
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}
}

// The loader is tested directly through CLottieFile in refused, frames, pictures and
// renderSizeBound, and from rounds on through an item in a shown window, which showItem puts up
// and cleanup takes down. The files come from CLottieFixture or from changed copies of its JSON.
class TestLottie : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void refused_data();
    void refused();
    void frames();
    void pictures_data();
    void pictures();
    void renderSizeBound_data();
    void renderSizeBound();

    void rounds_data();
    void rounds();
    void moves();
    void frameRate();
    void invisible();
    void unreadable_data();
    void unreadable();

private:
    // A window of 120 x 120 with one item over the three-frame fixture, loaded; null on failure.
    CLottieItem *showItem(const QString &file = QString());

    QTemporaryDir m_folder;
    QString m_fixture;
    std::unique_ptr<QQuickWindow> m_window;
};

void TestLottie::initTestCase()
{
    // Qt Quick settles its scene graph backend with the first window, so this has to run before
    // any case makes one.
    CSceneHarness::useSoftwareRenderer();
    m_fixture = m_folder.filePath(QStringLiteral("box.json"));
    QVERIFY(CLottieFixture::write(m_fixture, CLottieFixture::movingBoxes()));
}

void TestLottie::cleanup()
{
    m_window.reset();
}

void TestLottie::refused_data()
{
    using F = CLottieFixture;
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    QTest::newRow("broken JSON") << QByteArray(R"({"v":"5","fr":30,"w":)") << "not valid JSON";
    QTest::newRow("not an object") << QByteArray("[1,2]") << "not a JSON object";
    // This text is broken JSON too, yet the reason must be the depth, so nesting has to be checked
    // ahead of the syntax error.
    QTest::newRow("too deep") << QByteArray(100000, '[') << "nests deeper than 64";
    QTest::newRow("too large") << QByteArray(CLottieFile::maxBytes + 1, ' ') << "larger than 32 MiB";
    QTest::newRow("huge width") << F::withMember("w", 100000) << "\"w\" is 100000";
    // 1e300 fits no integer type, so the loader has to judge the number as a double before it
    // converts it.
    QTest::newRow("huge height") << F::withMember("h", 1e300) << "\"h\" is 1e+300";
    QTest::newRow("width as text") << F::withMember("w", "512") << "\"w\" is missing or not a number";
    QTest::newRow("zero frame rate") << F::withMember("fr", 0) << "frame rate \"fr\" is 0";
    QTest::newRow("negative frame rate") << F::withMember("fr", -25) << "\"fr\" is -25";
    QTest::newRow("no frames") << F::withMember("op", 0) << "are not 1 to 100000 frames";
    QTest::newRow("endless frames") << F::withMember("op", 150000) << "are not 1 to 100000 frames";
    const QString tooManyLayers = QStringLiteral("more than 10000 layers");
    QTest::newRow("a million layers") << F::withLayers(F::repeatedList("{}", 1000000)) << tooManyLayers;
    // The file itself is short, so the limit has to count layers as often as they are used: with
    // 30 uses on each level, three levels already make 30 x 30 x 30 = 27000, above 10000.
    QTest::newRow("precompositions used 30 times, 5 deep") << F::precompositions(5, 30) << tooManyLayers;
    QTest::newRow("precompositions 40 deep") << F::precompositions(40, 1) << "nest deeper than 32";
    QJsonObject loop = fixtureObject();
    // The asset a holds a layer that refers to a, so following the references without noting the
    // open ones would never end.
    loop.insert(QLatin1String("assets"),
                QJsonArray{QJsonObject{{"id", "a"}, {"layers", QJsonArray{F::precompositionLayer("a")}}}});
    loop.insert(QLatin1String("layers"), QJsonArray{F::precompositionLayer(QStringLiteral("a"))});
    QTest::newRow("precomposition in itself") << QJsonDocument(loop).toJson() << "\"a\" contains itself";
    const QByteArray shapes = F::repeatedList("{\"ty\":\"fl\"}", 250000);
    QTest::newRow("250,000 shapes") << F::withLayers("[{\"ty\":4,\"shapes\":" + shapes + "}]")
                                    << "more than 200000 shapes";
    // Qt keeps the last of two equal keys where rlottie builds both: the long list would pass unchecked.
    const QByteArray hidden = F::withLayers(F::repeatedList("{}", 1000000));
    // Cutting at the root's closing brace lets a second layers key follow, with an empty list. A
    // parser that keeps the last value sees no layers while the million still stand in the text,
    // so repeated keys have to be found in the text itself.
    QTest::newRow("layers given twice") << hidden.left(hidden.lastIndexOf('}')) + ",\"layers\":[]}"
                                        << "gives the key \"layers\" twice in one object";
    // The raw string keeps the escape as written, and the character 0077 is w, so keys have to be
    // compared after unescaping.
    QTest::newRow("a key given twice, once escaped")
        << F::movingBoxes().insert(1, R"("\u0077":64,)") << "gives the key \"w\" twice in one object";
    QTest::newRow("a key given twice in a nested object") << F::withLayers(R"([{"ty":4,"ks":{"o":1,"o":2}}])")
                                                          << "gives the key \"o\" twice in one object";
    const QString outside = QStringLiteral("outside the animation's folder");
    QTest::newRow("picture outside the folder") << withPicture("../", "p.png") << outside;
    QTest::newRow("picture at an absolute path") << withPicture("/etc/", "passwd") << outside;
    // The PNG itself is tiny, yet decoded at 4 bytes a pixel it would take 40 GB, so the size has
    // to be judged from the header before decoding.
    QTest::newRow("inline picture of 100000 x 100000")
        << withPicture(QString(), dataUri(claimedPng(100000, 100000))) << "is 100000 x 100000 pixels";
    QTest::newRow("inline text that is no picture") << withPicture(QString(), "data:text/plain,abcd")
                                                    << "cannot be read";
}

// Each file is refused by the checks, before rlottie reads it, with its reason.
void TestLottie::refused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    // With sub as the animation's folder, "../" leads to m_folder, which exists. A picture that is
    // merely missing does not stop a load, as pictures() shows, so the refusal comes from the
    // place alone.
    QDir(m_folder.path()).mkpath(QStringLiteral("sub"));
    QString error;
    QVERIFY(!CLottieFile::load(json, m_folder.filePath(QStringLiteral("sub")), &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// The box at the left edge on frame 0 and at the right edge on frame 2; the frame number is bounded.
void TestLottie::frames()
{
    QString error;
    const std::shared_ptr<CLottieFile> file = CLottieFile::loadFile(m_fixture, &error);
    QVERIFY2(file, qPrintable(error));
    QCOMPARE(file->size(), QSize(60, 20));
    QCOMPARE(file->frameRate(), 3.0);
    QCOMPARE(file->frameCount(), 3);
    const CLottieFixture::Options options;
    const QPoint left = CLottieFixture::boxCentre(options, 0, 0).toPoint();
    const QPoint right = CLottieFixture::boxCentre(options, 0, 2).toPoint();
    const QImage first = file->render(0, QSize(60, 20));
    const QImage last = file->render(2, QSize(60, 20));
    QCOMPARE(first.size(), QSize(60, 20));
    QVERIFY(isRed(first.pixelColor(left)) && first.pixelColor(right).alpha() == 0);
    QVERIFY(isRed(last.pixelColor(right)) && last.pixelColor(left).alpha() == 0);
    // Frame numbers outside 0 to 2 go to the nearest end: 99 gives frame 2 and -3 gives frame 0,
    // compared as whole images.
    QCOMPARE(file->render(99, QSize(60, 20)), last);
    QCOMPARE(file->render(-3, QSize(60, 20)), first);
    // Stretched to twice the width.
    QVERIFY(isRed(file->render(0, QSize(120, 20)).pixelColor(left.x() * 2, left.y())));
    QVERIFY(file->render(0, QSize()).isNull());
}

void TestLottie::pictures_data()
{
    QTest::addColumn<QString>("u");
    QTest::addColumn<QString>("p");
    QTest::addColumn<bool>("shown");
    QTest::newRow("inline") << QString() << dataUri(pictureBytes(QSize(20, 20))) << true;
    QTest::newRow("in a folder beside the file") << "images/" << "red.png" << true;
    QTest::newRow("missing") << "images/" << "none.png" << false;
    QTest::newRow("empty inline picture") << QString() << "data:image/png;base64," << false;
}

// Pictures are read and checked here and handed to rlottie inline; a missing one leaves the layer empty.
void TestLottie::pictures()
{
    QFETCH(QString, u);
    QFETCH(QString, p);
    QFETCH(bool, shown);
    QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("images")));
    QFile picture(m_folder.filePath(QStringLiteral("images/red.png")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write(pictureBytes(QSize(20, 20)));
    picture.close();
    QString error;
    const std::shared_ptr<CLottieFile> file = CLottieFile::load(withPicture(u, p), m_folder.path(), &error);
    QVERIFY2(file, qPrintable(error));
    QCOMPARE(isRed(file->render(0, QSize(60, 20)).pixelColor(10, 10)), shown);
}

void TestLottie::renderSizeBound_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("bounded");
    QTest::newRow("within") << QSize(512, 512) << QSize(512, 512);
    // A square stops at 4096 a side while the strip below reaches 16384, so the limit is not one
    // side length alone.
    QTest::newRow("square beyond") << QSize(100000, 100000) << QSize(4096, 4096);
    // From 1000000 to 16384 is a factor of about 0.016, which would bring the height 2 to 0.03; it
    // is raised to 1, as a height of 0 would leave nothing to render.
    QTest::newRow("long strip") << QSize(1000000, 2) << QSize(16384, 1);
    QTest::newRow("empty") << QSize(0, 10) << QSize();
}

void TestLottie::renderSizeBound()
{
    QFETCH(QSize, size);
    QFETCH(QSize, bounded);
    QCOMPARE(CLottieFile::boundedRenderSize(size), bounded);
}

// Returns the item once its status is no longer Loading, so a file that cannot be read gives an
// item with the status Error and not null; unreadable relies on that. A new call replaces the
// window of the one before.
CLottieItem *TestLottie::showItem(const QString &file)
{
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(120, 120);
    m_window->setColor(Qt::black);
    auto *item = new CLottieItem(m_window->contentItem());
    item->setSize(QSizeF(120, 120));
    item->setFillMode(CEnums::Stretch);
    item->setSource(QUrl::fromLocalFile(file.isEmpty() ? m_fixture : file));
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    if (!QTest::qWaitFor([item] { return item->status() != CLottieItem::Loading; }, 5000))
        return nullptr;
    return item;
}

// Frame changes are listed by number. The item rests on frame 0 after loading, so a forward start
// changes nothing and the list begins with 1; in reverse the start jumps to frame 2, which is a
// change. Between two forward rounds the step from 2 back to 0 shows as 0.
void TestLottie::rounds_data()
{
    QTest::addColumn<int>("loops");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("one round forward") << 1 << int(CLottieItem::Forward)
                                       << QStringList({"1", "2", "round", "finished"});
    const QStringList twoRounds{"1", "2", "round", "0", "1", "2", "round", "finished"};
    QTest::newRow("two rounds forward") << 2 << int(CLottieItem::Forward) << twoRounds;
    QTest::newRow("one round in reverse") << 1 << int(CLottieItem::Reverse)
                                          << QStringList({"2", "1", "0", "round", "finished"});
}

// start() plays the rounds from the first frame of the direction; each round's end is reported.
void TestLottie::rounds()
{
    QFETCH(int, loops);
    QFETCH(int, direction);
    QFETCH(QStringList, events);
    CLottieItem *item = showItem();
    QVERIFY(item && item->status() == CLottieItem::Ready);
    // At 30 frames a second the three frames take about 0.1 s, where the file's own rate of 3
    // would need a second for each round.
    item->setFrameRate(30);
    item->setLoops(loops);
    item->setDirection(CLottieItem::Direction(direction));
    QStringList seen;
    connect(item, &CLottieItem::currentFrameChanged, [&] { seen << QString::number(item->currentFrame()); });
    connect(item, &CLottieItem::roundFinished, [&] { seen << QStringLiteral("round"); });
    connect(item, &CLottieItem::finished, [&] { seen << QStringLiteral("finished"); });
    item->start();
    QVERIFY(item->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains(QStringLiteral("finished")), 5000);
    QCOMPARE(seen, events);
    QVERIFY(!item->isRunning());
    // Playing again after the last round starts over.
    seen.clear();
    item->setRunning(true);
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains(QStringLiteral("finished")), 5000);
    // Forward, the start moves back from the last frame to frame 0.
    QCOMPARE(seen, direction == CLottieItem::Forward ? QStringList{"0"} + events : events);
}

// Frame moves are bounded; the frame asked for is what the item paints.
void TestLottie::moves()
{
    CLottieItem *item = showItem();
    QVERIFY(item && item->status() == CLottieItem::Ready);
    QCOMPARE(item->frameCount(), 3);
    QCOMPARE(item->implicitWidth(), 60.0);
    // currentFrame changes at once, while shownFrame follows when the frame has been painted, so
    // the first is compared directly and the second is waited for.
    QTRY_COMPARE(item->shownFrame(), 0);
    item->gotoAndStop(2);
    QCOMPARE(item->currentFrame(), 2);
    QTRY_COMPARE(item->shownFrame(), 2);
    QVERIFY(!item->isRunning());
    item->gotoAndStop(99);
    QCOMPARE(item->currentFrame(), 2);
    item->gotoAndStop(-4);
    QCOMPARE(item->currentFrame(), 0);
    // At one frame a second the clock has a whole second before it moves the item on, so the
    // checks after gotoAndPlay still meet the frame asked for.
    item->setFrameRate(1);
    item->gotoAndPlay(1);
    QVERIFY(item->isRunning());
    QCOMPARE(item->currentFrame(), 1);
    item->pause();
    QVERIFY(!item->isRunning());
    QCOMPARE(item->currentFrame(), 1);
    item->gotoAndPlay(2);
    item->stop();
    QVERIFY(!item->isRunning());
    QCOMPARE(item->currentFrame(), 0);
    QTRY_COMPARE(item->shownFrame(), 0);
}

// A rate of 0 or below plays at the file's own rate.
void TestLottie::frameRate()
{
    CLottieItem *item = showItem();
    QVERIFY(item && item->status() == CLottieItem::Ready);
    QCOMPARE(item->fileFrameRate(), 3.0);
    QCOMPARE(item->activeFrameRate(), 3.0);
    // Made after loading, so the two counted changes are 3 to 12 and 12 back to 3.
    QSignalSpy changed(item, &CLottieItem::activeFrameRateChanged);
    item->setFrameRate(12);
    QCOMPARE(item->activeFrameRate(), 12.0);
    item->setFrameRate(-1);
    QCOMPARE(item->activeFrameRate(), 3.0);
    QCOMPARE(changed.count(), 2);
}

// While hidden the clock runs on and nothing is rendered; shown again, the current frame is rendered.
void TestLottie::invisible()
{
    CLottieItem *item = showItem();
    QVERIFY(item && item->status() == CLottieItem::Ready);
    // The first frame has to be painted before hiding, or its late rendering could upset the count
    // taken below.
    QTRY_COMPARE(item->shownFrame(), 0);
    item->setVisible(false);
    const int rendered = item->renderedFrames();
    item->setFrameRate(30);
    item->setLoops(0);
    item->start();
    QSignalSpy rounds(item, &CLottieItem::roundFinished);
    QTRY_VERIFY(rounds.count() >= 2);
    QCOMPARE(item->renderedFrames(), rendered);
    item->pause();
    // A move by hand while hidden is not rendered either; frame 2 is painted when the item shows
    // again.
    item->gotoAndStop(2);
    QCOMPARE(item->renderedFrames(), rendered);
    item->setVisible(true);
    QTRY_COMPARE(item->shownFrame(), 2);
    QVERIFY(item->renderedFrames() > rendered);
}

// An empty name stands for a file that is never written: the path becomes none.json and opening it
// fails.
void TestLottie::unreadable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("broken JSON") << "broken.json" << QByteArray("{\"fr\":") << "not valid JSON";
    QTest::newRow("missing file") << "" << QByteArray() << "cannot be opened";
}

// A file the item cannot play: status Error, one log line naming the file and the reason, nothing painted.
void TestLottie::unreadable()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = m_folder.filePath(name.isEmpty() ? QStringLiteral("none.json") : name);
    if (!name.isEmpty())
        QVERIFY(CLottieFixture::write(path, content));
    // Has to exist before showItem, since the line is logged while the file loads.
    CMessageLog log;
    CLottieItem *item = showItem(path);
    QVERIFY(item);
    QCOMPARE(item->status(), CLottieItem::Error);
    const QStringList lines = log.lines().filter(QStringLiteral("core.runtime.lottie"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QFileInfo(path).fileName()) && lines.first().contains(reason),
             qPrintable(lines.first()));
    // Starting an item without a playable file must neither paint nor count a frame; shownFrame
    // stays at -1 as long as no frame was shown.
    item->start();
    QTest::qWait(100);
    QCOMPARE(item->shownFrame(), -1);
    QCOMPARE(item->renderedFrames(), 0);
    QCOMPARE(item->frameCount(), 0);
}

KESTROVA_TEST_MAIN(TestLottie)

#include "tst_lottie.moc"
