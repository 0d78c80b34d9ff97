// The conversions with Debian's own tools in /usr/bin (mutool, ffmpeg, ImageMagick's convert); each case is
// skipped with a message when its tool is not installed.
#include "utilities/cappaths.h"
#include "cchildrun.h"
#include "cdataconverter.h"
#include "ceditorhooks.h"
#include "cpsdimporter.h"
#include "utilities/ctoollocator.h"
#include "widgetstestmain.h"

#include <QCryptographicHash>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <memory>

namespace {
// Stem of the cached results: the video test expects it to be followed by ".mov.jpeg" for the
// poster and ".mp4" for the converted film.
const QString digest = QStringLiteral("fedcba9876543210fedcba9876543210");

// Makes the locator use Debian's program of the tool; returns why it cannot (the program is not installed).
QString useDebianTool(CToolLocator::Tool tool)
{
    const QString path = QStringLiteral("/usr/bin/") + CToolLocator::name(tool);
    if (!QFileInfo(path).isExecutable())
        return QStringLiteral("%1 is missing (Debian package %2)")
            .arg(path, CToolLocator::debianPackage(tool));
    // The setting has to be stored before locate() is asked, because the comparison below passes
    // when the locator comes back with exactly this path.
    QSettings().setValue(QStringLiteral("tools/") + CToolLocator::name(tool), path);
    if (CToolLocator::locate(tool) != path)
        return path + QStringLiteral(" does not answer as the tool");
    return QString();
}

// A macro because QSKIP returns from the function it is expanded in; inside useDebianTool() it
// would leave the helper and let the test run on without the tool. The do/while makes it a single
// statement and keeps the variable "missing" out of the test's scope.
#define USE_DEBIAN_TOOL(tool)                                                                               \
    do {                                                                                                    \
        const QString missing = useDebianTool(tool);                                                        \
        if (!missing.isEmpty())                                                                             \
            QSKIP(qPrintable(missing));                                                                     \
    } while (false)

// A failed save marks the running test as failed but returns from this helper alone, so the caller
// carries on to its next line.
void writePng(const QString &path, const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY(image.save(path));
}
}

class TestIntakeTools : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pdfPages();
    void pdfPageSizes_data();
    void pdfPageSizes();
    void videoPosterAndTranscode();
    void psdLayers();
    void psdUnreadable_data();
    void psdUnreadable();

private:
    // Usable between init() and cleanup(); outside them m_dir is null.
    QString fixture(const QString &relative) const { return m_dir->filePath(relative); }
    // The list of the dialog once its run has ended.
    QStringList psdPictures(const QString &file);

    // Made anew for each test function and each data row, so fixed names such as "page.pdf" and
    // "bad.psd" start from an empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Message boxes answered by the hook since the last init().
    int m_messages = 0;
};

void TestIntakeTools::initTestCase()
{
    CAppPaths::setIsEditor(true);
    CAppPaths::init();
    // Answers Ok in place of a user, so a box does not hold up the run, and counts it so that
    // psdLayers() can demand that none came up.
    CEditorHooks::setMessageBoxHook([this](QMessageBox &) {
        ++m_messages;
        return int(QMessageBox::Ok);
    });
}

void TestIntakeTools::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Drops the tool path and the time limit a previous test stored; each test therefore has to
    // name its tool again with USE_DEBIAN_TOOL.
    QSettings().clear();
    m_messages = 0;
}

void TestIntakeTools::cleanup()
{
    m_dir.reset();
}

void TestIntakeTools::pdfPages()
{
    USE_DEBIAN_TOOL(CToolLocator::Mutool);
    const QString pdf = fixture(QStringLiteral("two pages.pdf"));
    {
        // The block ends before the conversion starts: the painter, declared last, is destroyed
        // first and ends the painting, then the writer goes and the PDF is complete on disk.
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("first"));
        writer.newPage();
        painter.drawText(100, 100, QStringLiteral("second"));
    }
    CDataConverter converter;
    converter.setPageSize(QSize(1920, 1080));
    bool success = false;
    const QStringList pages = converter.convertPdfToJpegs(pdf, digest, nullptr, &success);
    QVERIFY(success);
    QCOMPARE(pages.size(), 2);
    // The converter returns names relative to the cache folder, not full paths, so each is
    // resolved there before it is loaded.
    for (const QString &page : pages)
        QVERIFY(!QImage(CAppPaths::cacheDir().absoluteFilePath(page)).isNull());
}

void TestIntakeTools::pdfPageSizes_data()
{
    // A page in points, and the size of its stored picture on a 1920 x 1080 project.
    QTest::addColumn<QSizeF>("points");
    // A point is 1/72 inch: 14,400 points are 200 inches, and 200 inches at 150 dots each are
    // 30,000 pixels.
    QTest::addColumn<QSize>("stored");
    QTest::newRow("A4 at 150 dpi") << QSizeF(595, 842) << QSize(1755, 2483);
    // 30,000 pixels square at 150 dpi: drawn 4,096 pixels square instead, so the renderer and the intake
    // stay within 512 MiB.
    QTest::newRow("200 inches square") << QSizeF(14400, 14400) << QSize(1080, 1080);
}

void TestIntakeTools::pdfPageSizes()
{
    USE_DEBIAN_TOOL(CToolLocator::Mutool);
    QFETCH(QSizeF, points);
    QFETCH(QSize, stored);
    const QString pdf = fixture(QStringLiteral("page.pdf"));
    {
        QPdfWriter writer(pdf);
        // Size and margins are set before the painter begins, since a layout changed while
        // painting takes effect from the next page on.
        writer.setPageSize(QPageSize(points, QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("page"));
    }
    CDataConverter converter;
    converter.setPageSize(QSize(1920, 1080));
    bool success = false;
    // A digest for each row, as init() does not empty the cache folder: with a shared one both
    // rows would store their page under the same stem. The MD5 of the row's name gives 32 hex
    // digits, the same form as the constant above.
    const QString rowDigest = QString::fromLatin1(
        QCryptographicHash::hash(QTest::currentDataTag(), QCryptographicHash::Md5).toHex());
    const QStringList pages = converter.convertPdfToJpegs(pdf, rowDigest, nullptr, &success);
    QVERIFY(success);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(QImage(CAppPaths::cacheDir().absoluteFilePath(pages.first())).size(), stored);
    // The peak is in KiB, so 512 * 1024 stands for 512 MiB; the figure is printed when the check
    // fails.
    QVERIFY2(CChildRun::childrenPeakKiB() < 512 * 1024, qPrintable(QString::number(CChildRun::childrenPeakKiB())));
}

void TestIntakeTools::videoPosterAndTranscode()
{
    USE_DEBIAN_TOOL(CToolLocator::Ffmpeg);
    const QString ffprobe = QStringLiteral("/usr/bin/ffprobe");
    const QString clip = fixture(QStringLiteral("test clip.mov"));
    // Three seconds of a 160 x 120 test picture at 10 frames a second with a tone. The video is
    // encoded as mpeg4 on purpose: the h264 found at the end can then come from the conversion
    // alone.
    const CToolLocator::Result made = CToolLocator::run(
        CToolLocator::Ffmpeg,
        {"-f", "lavfi", "-i", "testsrc=duration=3:size=160x120:rate=10", "-f", "lavfi", "-i",
         "sine=duration=3", "-c:v", "mpeg4", "-c:a", "aac", "-shortest", clip});
    QVERIFY2(made.succeeded(), made.output.constData());

    CDataConverter converter;
    bool success = false;
    const QString poster = converter.takeVideoSnapShot(clip, digest, nullptr, &success);
    QVERIFY(success);
    // The poster keeps the suffix of the film it was taken from and adds its own, hence
    // ".mov.jpeg".
    QCOMPARE(poster, digest + QStringLiteral(".mov.jpeg"));
    QVERIFY(!QImage(CAppPaths::cacheDir().absoluteFilePath(poster)).isNull());

    // The film is put in the cache under the name the conversion returns, and this same path is
    // probed afterwards, so the test shows that its content was replaced. An older copy is removed
    // first because QFile::copy() does not overwrite.
    const QString copy = CAppPaths::cacheDir().absoluteFilePath(digest + QStringLiteral(".mp4"));
    QFile::remove(copy);
    QVERIFY(QFile::copy(clip, copy));
    converter.setVideoConversion(true);
    QCOMPARE(converter.convertVideo(clip, digest, nullptr, &success), digest + QStringLiteral(".mp4"));
    QVERIFY(success);
    // By now the poster and the conversion's result have been checked; a missing ffprobe skips
    // just the look at the codec.
    if (!QFileInfo(ffprobe).isExecutable())
        QSKIP("/usr/bin/ffprobe is missing (Debian package ffmpeg)");
    QProcess probe;
    // These options reduce the output to the codec name of the first video stream, without key or
    // section lines, so it can be compared as a single word.
    probe.start(ffprobe, {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=codec_name",
                          "-of", "default=noprint_wrappers=1:nokey=1", copy});
    QVERIFY(probe.waitForFinished(60000));
    QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray("h264"));
}

// Shows the import dialog for the file, lets events run until its stack turns to "page_2", then
// reads the picture paths from the list. A dialog that does not get there within 60 seconds yields
// the entry "(no list)", which keeps a hang apart from the empty list psdUnreadable() expects.
QStringList TestIntakeTools::psdPictures(const QString &file)
{
    CPsdImporter dialog(file);
    dialog.show();
    auto *stack = dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    auto *view = dialog.findChild<QListWidget *>(QStringLiteral("folderView"));
    if (!QTest::qWaitFor([stack] { return stack->currentWidget()->objectName() == QLatin1String("page_2"); },
                         60000))
        return {QStringLiteral("(no list)")};
    // Paths are collected here and opened by psdLayers() after the dialog is destroyed, so the
    // pictures have to outlive it.
    QStringList pictures;
    for (int row = 0; row < view->count(); ++row)
        pictures.append(view->item(row)->data(Qt::UserRole).toString());
    return pictures;
}

void TestIntakeTools::psdLayers()
{
    USE_DEBIAN_TOOL(CToolLocator::Convert);
    // Order and sizes matter: the three sizes differ, so 64 x 48 for layer-000.png shows that the
    // first picture listed is the base.
    const QStringList layers{fixture(QStringLiteral("base.png")), fixture(QStringLiteral("one.png")),
                             fixture(QStringLiteral("two.png"))};
    writePng(layers.at(0), QSize(64, 48), Qt::red);
    writePng(layers.at(1), QSize(32, 24), Qt::green);
    writePng(layers.at(2), QSize(16, 16), Qt::blue);
    const QString psd = fixture(QStringLiteral("layers.psd"));
    // Written with its colour type kept, which the Photoshop reader reads back.
    const CToolLocator::Result made = CToolLocator::run(
        CToolLocator::Convert, layers + QStringList{"-type", "TrueColorAlpha", psd});
    QVERIFY2(made.succeeded(), made.output.constData());

    const QStringList pictures = psdPictures(psd);
    QCOMPARE(pictures.size(), 3);
    QCOMPARE(QFileInfo(pictures.first()).fileName(), QStringLiteral("layer-000.png"));
    QCOMPARE(QImage(pictures.first()).size(), QSize(64, 48));
    QCOMPARE(m_messages, 0);
}

void TestIntakeTools::psdUnreadable_data()
{
    // The column holds a keyword that the test turns into bytes; a word other than "truncated" and
    // "random" takes the PNG branch.
    QTest::addColumn<QString>("content");
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("random bytes") << "random";
    QTest::newRow("a PNG") << "png";
}

void TestIntakeTools::psdUnreadable()
{
    QFETCH(QString, content);
    USE_DEBIAN_TOOL(CToolLocator::Convert);
    const QString png = fixture(QStringLiteral("picture.png"));
    writePng(png, QSize(64, 48), Qt::red);
    const QString psd = fixture(QStringLiteral("bad.psd"));
    QByteArray bytes;
    if (content == QLatin1String("truncated")) {
        const QString whole = fixture(QStringLiteral("whole.psd"));
        // The same picture goes in twice, which gives the document the layer records that the cut
        // below falls into.
        const QStringList arguments{png, png, "-type", "TrueColorAlpha", whole};
        QVERIFY(CToolLocator::run(CToolLocator::Convert, arguments).succeeded());
        QFile file(whole);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Cut inside the layer records (a cut further on is read, the missing pixels filled in).
        bytes = file.read(64);
    } else if (content == QLatin1String("random")) {
        bytes.resize(4096);
        // A fixed seed gives the same 4,096 bytes on each run, so a failure can be repeated.
        QRandomGenerator generator(55);
        for (char &byte : bytes)
            byte = char(generator.bounded(256));
    } else {
        // A readable picture that has merely been given the name bad.psd; it must produce no list
        // entries either.
        QFile file(png);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    QFile file(psd);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closed before the dialog starts, so that the buffered bytes are on disk when it reads them.
    file.close();
    QSettings().setValue(QStringLiteral("toolTimeLimit"), 60);
    // An empty list means the dialog did reach its result page and had nothing to show there.
    QCOMPARE(psdPictures(psd), QStringList());
}

KESTROVA_WIDGETS_TEST_MAIN(TestIntakeTools)
#include "tst_intake_tools.moc"
