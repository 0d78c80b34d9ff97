// The tool locator and the converter stage of the media intake, with fake tools the tests write: each answers
// the version probe and logs its argument list.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "cdatablocktreeitem.h"
#include "cdataconverter.h"
#include "utilities/cdatatype.h"
#include "cfaketool.h"
#include "utilities/ctoollocator.h"
#include "widgetstestmain.h"

#include <QImage>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <csignal>
#include <memory>

namespace {
using Item = CDataBlockTreeItem;

// The value hash that addBlock() gives to its blocks. Names in the cache folder are built on it,
// so the tests can foretell a name such as digest + ".mp4" without hashing a source file.
const QString digest = QStringLiteral("0123456789abcdef0123456789abcdef");
// What a fake prints when the locator asks for its version. The name in the answer counts: the
// "another name" row of locatorSearch_data() has a fake called ffmpeg that answers as another
// program and is not accepted.
const QString ffmpegAnswer = QStringLiteral("ffmpeg version 5.1 fake");
const QString mutoolAnswer = QStringLiteral("mutool version 1.21 fake");

// Makes the parent folder first, because QFile::open() creates the file but no folders. A failing
// QVERIFY here marks the test as failed but returns only from this helper, so the calling test
// runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives an empty array for a missing file as well as for an empty one. Where the difference
// matters, the tests ask QFileInfo::exists() as well.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder has to exist already, as QImage::save() makes none; the picture format follows from
// the suffix of the path.
void writePng(const QString &path, const QSize &size, const QColor &colour = Qt::darkCyan)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path));
}

QString cacheFile(const QString &name)
{
    return CAppPaths::cacheDir().absoluteFilePath(name);
}

// The page number is padded with zeros to ten digits: page 1 ends in ".converted.0000000001.jpeg"
// and page 12 in ".converted.0000000012.jpeg". The tools themselves get a plain %d pattern, so a
// match with these names also shows that the converter renumbered their output.
QString pageName(int page)
{
    return digest + QStringLiteral(".converted.%1.jpeg").arg(page, 10, 10, QLatin1Char('0'));
}

// Signal 0 is not delivered; kill() then only reports whether the process exists. The check for a
// positive pid is needed because a missing or empty file reads as 0, and kill(0, 0) would address
// the test's own process group. A child that ended but was not yet waited for still exists, so
// true also means that it was reaped.
bool processGone(const QString &pidFile)
{
    const int pid = readBytes(pidFile).trimmed().toInt();
    return pid > 0 && ::kill(pid, 0) != 0;
}

// Lines the tool locator logs while it lives.
class LocatorLog
{
public:
    // The lines are kept in a static list, since a Qt message handler is a plain function that
    // gets no object. Clearing it here keeps lines of an earlier instance out of the count. The
    // handler found at this point is put back by the destructor.
    LocatorLog()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(handler);
    }
    ~LocatorLog() { qInstallMessageHandler(m_previous); }
    static QStringList lines() { return s_lines; }

private:
    static void handler(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        // Only the locator's category is recorded. Messages of other categories are dropped while
        // the object lives: they are neither counted nor passed on to the previous handler.
        if (context.category && QLatin1String(context.category) == QLatin1String("core.tools"))
            s_lines.append(message);
    }
    static QStringList s_lines;
    QtMessageHandler m_previous;
};
QStringList LocatorLog::s_lines;
}

// QtTest calls init() and cleanup() around each test function and each data row, so every row
// starts with a new fixture folder, an empty cache, no settings and an empty tree. The tests
// describe tools by settings and fake scripts, run the locator or the converter for real, and then
// compare files, block values and the logged argument lists.
class TestIntakeConvert : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void locatorSearch_data();
    void locatorSearch();
    void locatorArguments();
    void locatorTimeLimit();
    void locatorCancel();
    void toolCommand();

    void pdfPages();
    void pdfPageSizes_data();
    void pdfPageSizes();
    void pageSizeAfterWalk();
    void pdfViewerAndAttachment();
    void videoPoster();
    void videoTranscode();
    void animationFrames();
    void transcodeCancel();
    void failures_data();
    void failures();

private:
    // The folder is replaced by init(), so a path made here is good only within the running test
    // row.
    QString fixture(const QString &relative) const { return m_dir->filePath(relative); }
    // One log serves all fakes of a test. A count of its runs therefore covers mutool and ffmpeg
    // together.
    QString log() const { return fixture(QStringLiteral("tool.log")); }
    // A fake tool in the fixture folder named by the setting "tools/NAME".
    void useFake(CToolLocator::Tool tool, const QString &body);
    // A fake mutool writing the given page pictures.
    void useRenderer(const QStringList &pages);
    // A fake ffmpeg that writes a poster, a transcoded video or the frames of its pattern.
    void useMediaConverter(int frames = 12);
    Item *addBlock(int blockType, int dataType, const QString &value);
    // Runs the converter's walk over m_root to its end.
    void walk(CDataConverter &converter);
    QString sourceFile(const QString &name);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Item> m_root;
    // The PATH the test program was started with; cleanup() puts it back after each test.
    QByteArray m_path;
};

// PATH has to be read here, before the first init() replaces it. Read later, it would name a
// fixture folder that no longer exists.
void TestIntakeConvert::initTestCase()
{
    CAppPaths::setIsEditor(true);
    CAppPaths::init();
    m_path = qgetenv("PATH");
}

// A failing QVERIFY here makes QtTest skip the test itself. Hidden files are cleared too, because
// the cache folder outlives a test and the converter reuses what it finds there: in pdfPages() a
// second walk starts no tool at all, so leftovers would change the run counts.
void TestIntakeConvert::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir cache = CAppPaths::cacheDir();
    for (const QString &name : cache.entryList(QDir::Files | QDir::Hidden))
        QVERIFY(cache.remove(name));
    // Settings are stored outside the fixture folder. Without this, a "tools/ffmpeg" entry or a
    // "toolTimeLimit" of 1 from an earlier test would still hold in the next one.
    QSettings().clear();
    // The fakes set their own search path; the real tools are found only where a test asks for them.
    QDir().mkpath(fixture(QStringLiteral("empty")));
    qputenv("PATH", fixture(QStringLiteral("empty")).toLocal8Bit());
    m_root = std::make_unique<Item>(Item::RootItem);
}

void TestIntakeConvert::cleanup()
{
    m_root.reset();
    qputenv("PATH", m_path);
    // locatorSearch() makes a fixture folder the current one. The process has to leave it before
    // m_dir.reset() deletes the folder, or later relative paths would start from a place that is
    // gone.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    m_dir.reset();
}

// Writes the script and then registers its absolute path, for example "tools/ffmpeg" for
// fakes/ffmpeg in the fixture folder. A second call for the same tool overwrites the script, which
// failures() uses to turn a broken tool into a working one. Tools other than mutool get the ffmpeg
// answer, so the helper suits just these two.
void TestIntakeConvert::useFake(CToolLocator::Tool tool, const QString &body)
{
    const QString name = CToolLocator::name(tool);
    const QString path = fixture(QStringLiteral("fakes/") + name);
    QDir().mkpath(fixture(QStringLiteral("fakes")));
    const QString answer = tool == CToolLocator::Mutool ? mutoolAnswer : ffmpegAnswer;
    QVERIFY(CFakeTool::write(path, answer, body, log()));
    QSettings().setValue(QStringLiteral("tools/") + name, path);
}

// The list holds one picture path for each page in page order. A path may be repeated: pdfPages()
// hands in the same picture twelve times to get twelve pages.
void TestIntakeConvert::useRenderer(const QStringList &pages)
{
    useFake(CToolLocator::Mutool, CFakeTool::writeNumbered(QStringLiteral("out"), pages));
}

// The fake tells the three jobs apart by its arguments. The list is matched as " $* " with a blank
// at both ends, so an option is found as a whole word even in first or last place. "-vframes"
// gives a poster, "libx264" a transcoded video, and anything else, such as "-i file:... -q:v 1
// ...%d.jpeg", writes numbered copies of the frame picture.
void TestIntakeConvert::useMediaConverter(int frames)
{
    const QString frame = fixture(QStringLiteral("frame.png"));
    writePng(frame, QSize(32, 24));
    useFake(CToolLocator::Ffmpeg,
            QStringLiteral("case \" $* \" in\n"
                           "  *\" -vframes \"*) printf poster > \"$last\" ;;\n"
                           "  *\" libx264 \"*) printf transcoded > \"$last\" ;;\n"
                           "  *) %1 ;;\nesac\n")
                .arg(CFakeTool::writeNumbered(QStringLiteral("last"),
                                              QVector<QString>(frames, frame).toList())));
}

// The content is the same for each source because the fakes ignore it. The suffix does matter:
// clip.mov leads to a poster called digest + ".mov.jpeg" in videoPoster().
QString TestIntakeConvert::sourceFile(const QString &name)
{
    const QString path = fixture(QStringLiteral("source/") + name);
    writeBytes(path, "not read by the fakes");
    return path;
}

// All blocks get the same hash, so two of them in one tree would share their cache names. A test
// that converts several kinds side by side has to give one of them another hash, as failures()
// does.
Item *TestIntakeConvert::addBlock(int blockType, int dataType, const QString &value)
{
    auto *block = new Item(Item::BlockItem, m_root.get());
    block->blockType = blockType;
    block->dataType = dataType;
    block->setValue(value);
    block->setValueHash(digest.toLatin1());
    return block;
}

// The spy is made before start() so that it is connected when the walk ends. QSignalSpy::wait()
// counts only a signal that arrives during the wait, and it runs the event loop meanwhile; a walk
// that does not end within 60 seconds fails the test.
void TestIntakeConvert::walk(CDataConverter &converter)
{
    QSignalSpy stopped(&converter, &CDataPipelineStage::stopped);
    QVERIFY(converter.start(m_root.get()));
    QVERIFY(stopped.wait(60000));
}

// ---------------------------------------------------------------- locator

void TestIntakeConvert::locatorSearch_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("setting"); // "fake", "relative", "folder", "missing" or none
    QTest::addColumn<QStringList>("places"); // where fakes lie: "program", "path", "current"
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected"); // the place found, empty when none
    // How many lines the locator may log: one when it refuses a setting, none when it finds the
    // tool or when the search simply ends without a result.
    QTest::addColumn<int>("logLines");

    const int ffmpeg = CToolLocator::Ffmpeg;
    const QStringList path{QStringLiteral("path")};
    // A fake lies on PATH as well, so this row shows that a usable setting wins over the search.
    // The three rows after it keep that fake and spoil the setting: the search falls back to PATH
    // and one line is logged.
    QTest::newRow("setting used") << ffmpeg << "fake" << path << ffmpegAnswer << "setting" << 0;
    QTest::newRow("relative setting refused") << ffmpeg << "relative" << path << ffmpegAnswer << "path" << 1;
    QTest::newRow("folder refused") << ffmpeg << "folder" << path << ffmpegAnswer << "path" << 1;
    QTest::newRow("missing file refused") << ffmpeg << "missing" << path << ffmpegAnswer << "path" << 1;
    // The test program's folder is shared by the tests of this folder: the archiver is used by none.
    QTest::newRow("program folder first") << int(CToolLocator::SevenZip) << QString()
                                          << QStringList{QStringLiteral("program"), QStringLiteral("path")}
                                          << "7-Zip (a) 16.02 fake"
                                          << "program" << 0;
    // The only fake lies in the current folder, and the expected place is empty: the locator must
    // not pick up a tool from wherever the program happens to be started.
    QTest::newRow("current folder never") << ffmpeg << QString() << QStringList{QStringLiteral("current")}
                                          << ffmpegAnswer << QString() << 0;
    QTest::newRow("another name") << ffmpeg << QString() << path << "Version: ImageMagick" << QString() << 0;
}

// Lays out fakes in the named places, makes the setting and the PATH of the row, and compares the
// path found with the fake of the expected place. An empty expectation needs no special case: the
// map has no such key, so fakes.value() gives the empty string that a search without result
// returns.
void TestIntakeConvert::locatorSearch()
{
    QFETCH(int, tool);
    QFETCH(QString, setting);
    QFETCH(QStringList, places);
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    QFETCH(int, logLines);

    const auto which = CToolLocator::Tool(tool);
    const QString name = CToolLocator::name(which);
    QMap<QString, QString> fakes;
    fakes[QStringLiteral("setting")] = fixture(QStringLiteral("configured/") + name);
    fakes[QStringLiteral("program")] = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    fakes[QStringLiteral("path")] = fixture(QStringLiteral("bin/") + name);
    fakes[QStringLiteral("current")] = fixture(QStringLiteral("here/") + name);
    for (const char *folder : {"configured", "bin", "here"})
        QDir().mkpath(fixture(QString::fromLatin1(folder)));
    // The fake for the setting is written in every row, even if no setting points to it. It must
    // then stay unfound, which the expected places prove.
    for (const QString &place : places + QStringList{QStringLiteral("setting")})
        QVERIFY(CFakeTool::write(fakes.value(place), answer, QString(), log()));
    const QString programFake = fakes.value(QStringLiteral("program"));
    // This fake lies beside the test program and not in the fixture folder, so deleting the
    // fixture does not remove it. The guard does, also when a failing check leaves the function
    // early.
    auto removeProgramFake = qScopeGuard([&] { QFile::remove(programFake); });
    // A fake left there by an aborted run would be found before PATH and spoil the rows that
    // expect another place.
    if (!places.contains(QStringLiteral("program")))
        QFile::remove(programFake);

    // "relative" is the bare tool name, "folder" an existing folder and "missing" a file that does
    // not exist in that folder.
    const QMap<QString, QString> settings{{QStringLiteral("fake"), fakes.value(QStringLiteral("setting"))},
                                          {QStringLiteral("relative"), name},
                                          {QStringLiteral("folder"), fixture(QStringLiteral("bin"))},
                                          {QStringLiteral("missing"), fixture(QStringLiteral("bin/none"))}};
    if (!setting.isEmpty())
        QSettings().setValue(QStringLiteral("tools/") + name, settings.value(setting));
    qputenv("PATH", places.contains(QStringLiteral("path")) ? fixture(QStringLiteral("bin")).toLocal8Bit()
                                                              : QByteArray());
    QDir::setCurrent(fixture(QStringLiteral("here")));

    // Made only now, so the count covers the lines of the locate() call and nothing from the
    // preparation.
    LocatorLog logged;
    QCOMPARE(CToolLocator::locate(which), fakes.value(expected));
    QCOMPARE(LocatorLog::lines().size(), logLines);
}

// The arguments are ones that a detour over a command string would change: quotes, blanks inside
// and in front, an empty string, and a %2 that QString::arg() would take for a placeholder. They
// must arrive unchanged. The log holds just this one run, so the version probe is not counted.
// Exit code 3 shows that a tool can be started and still not have succeeded.
void TestIntakeConvert::locatorArguments()
{
    useFake(CToolLocator::Ffmpeg, QStringLiteral("exit 3"));
    const QStringList arguments{QStringLiteral("-i"), QStringLiteral("-x \"quoted\" %2 and blanks"),
                                QStringLiteral(" leading blank"), QString()};
    const CToolLocator::Result result = CToolLocator::run(CToolLocator::Ffmpeg, arguments);
    QVERIFY(result.started);
    QCOMPARE(result.exitCode, 3);
    QVERIFY(!result.succeeded());
    QCOMPARE(CFakeTool::runs(log()), QList<QStringList>{arguments});

    // With the setting gone and PATH naming an empty folder, the tool found a moment ago must not
    // be used again: nothing is started.
    QSettings().remove(QStringLiteral("tools/ffmpeg"));
    const CToolLocator::Result missing = CToolLocator::run(CToolLocator::Ffmpeg, arguments);
    QVERIFY(!missing.started);
    QVERIFY(!missing.succeeded());
}

// A tool that outlasts the limit counts as started and timed out but not as canceled, so callers
// can tell the two endings apart. The pid file shows that the process was really ended and not
// just left behind.
void TestIntakeConvert::locatorTimeLimit()
{
    const QString pidFile = fixture(QStringLiteral("pid"));
    useFake(CToolLocator::Ffmpeg, CFakeTool::sleepLong(pidFile));
    QSettings().setValue(QStringLiteral("toolTimeLimit"), 1);
    const CToolLocator::Result result = CToolLocator::run(CToolLocator::Ffmpeg, {QStringLiteral("-i")});
    QVERIFY(result.started);
    QVERIFY(result.timedOut);
    QVERIFY(!result.canceled);
    QVERIFY(!result.succeeded());
    QVERIFY(processGone(pidFile));
}

void TestIntakeConvert::locatorCancel()
{
    const QString pidFile = fixture(QStringLiteral("pid"));
    useFake(CToolLocator::Ffmpeg, CFakeTool::sleepLong(pidFile));
    // Atomic because this thread sets it while the callback reads it in the pool thread that runs
    // the tool.
    std::atomic<bool> cancel{false};
    QFuture<CToolLocator::Result> run = QtConcurrent::run([&cancel] {
        return CToolLocator::run(CToolLocator::Ffmpeg, {QStringLiteral("-i")}, {QString(), [&cancel] {
                                     return cancel.load();
                                 }});
    });
    // The fake writes its pid once it runs. Waiting for content in the file makes sure that the
    // cancel meets a running tool and not one that is still to be started.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 20000);
    cancel = true;
    QTRY_VERIFY(run.isFinished());
    QVERIFY(run.result().canceled);
    QVERIFY(!run.result().succeeded());
    QVERIFY(processGone(pidFile));
}

// Each output line has three fields parted by tabs: the tool, its path or "missing", and a
// package. A line of ffmpeg, missing and ffmpeg becomes "ffmpeg ffmpeg" in the list. The path is
// checked only for its form and left out of the comparison, as it depends on the machine.
void TestIntakeConvert::toolCommand()
{
    const KestrovaTest::ToolResult result
        = KestrovaTest::runTool({QStringLiteral("tools")}, fixture(QStringLiteral("home")));
    QCOMPARE(result.exitCode, 0);
    QStringList names;
    for (const QString &line : result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 3);
        QVERIFY2(fields.at(1) == QLatin1String("missing") || QFileInfo(fields.at(1)).isAbsolute(),
                 qPrintable(line));
        names.append(fields.at(0) + QLatin1Char(' ') + fields.at(2));
    }
    QCOMPARE(names,
             QStringList({"mutool mupdf-tools", "ffmpeg ffmpeg", "convert imagemagick", "7z p7zip-full"}));
}

// ---------------------------------------------------------------- conversions

void TestIntakeConvert::pdfPages()
{
    // Twelve pages, so that the numbers reach two digits. Sorted as text, unpadded names would run
    // 1, 10, 11, 12, 2; the expected list holds only if the pages stay in numeric order.
    const QString page = fixture(QStringLiteral("page.png"));
    writePng(page, QSize(40, 60));
    useRenderer(QVector<QString>(12, page).toList());
    const QString pdf = sourceFile(QStringLiteral("doc.pdf"));

    QStringList expected;
    for (int i = 1; i <= 12; ++i)
        expected.append(pageName(i));
    // The second pass has a new tree and a new converter but the same cache. The log is not
    // cleared between the passes, so a count of 1 after the second one means that the pages were
    // taken from the cache without another rendering.
    for (bool again : {false, true}) {
        m_root = std::make_unique<Item>(Item::RootItem);
        Item *block = addBlock(CBlock::Pdf, CDataType::Pdf, pdf);
        block->exists = again;
        CDataConverter converter;
        converter.setPageSize(QSize(1920, 1080));
        walk(converter);
        QCOMPARE(block->valueConverted().split(QLatin1Char('\n')), expected);
        QCOMPARE(CFakeTool::runs(log()).size(), 1);
    }
    const QList<QStringList> runs = CFakeTool::runs(log());
    QCOMPARE(runs.first(),
             QStringList({"draw", "-r", "150", "-w", "4096", "-h", "4096", "-o",
                          cacheFile(digest + ".converted.%d.png"), pdf}));
    // A thumbnail is named after its page with ".jpg" added, as in "...0000000001.jpeg.jpg".
    // QImage is null if the file is missing or unreadable, so one check covers both its existence
    // and its size.
    for (const QString &name : expected) {
        const QImage thumbnail(cacheFile(name + ".jpg"));
        QVERIFY2(!thumbnail.isNull() && thumbnail.width() <= 128 && thumbnail.height() <= 128, qPrintable(name));
    }
    QVERIFY(QFileInfo::exists(cacheFile(CDataConverter::pdfMarker(digest))));
    // The renderer's PNG files are only a step on the way to the JPEG pages and must be gone
    // afterwards.
    QVERIFY(CAppPaths::cacheDir().entryList({QStringLiteral("*.png")}).isEmpty());
}

void TestIntakeConvert::pdfPageSizes_data()
{
    QTest::addColumn<QSize>("rendered");
    QTest::addColumn<QSize>("saved");
    // The project page is 1920 by 1080. The rendering is enlarged until its width equals its own
    // longer side: 1240 becomes 1754, and the height follows as 1754 * 1754 / 1240 = 2481.
    QTest::newRow("smaller than the project") << QSize(1240, 1754) << QSize(1754, 2481);
    // Here the width shrinks to the shorter side of the project page: 2480 becomes 1080, and the
    // height 3508 * 1080 / 2480 = 1527.7 is cut to 1527.
    QTest::newRow("larger both ways") << QSize(2480, 3508) << QSize(1080, 1527);
}

void TestIntakeConvert::pdfPageSizes()
{
    QFETCH(QSize, rendered);
    QFETCH(QSize, saved);
    const QString page = fixture(QStringLiteral("page.png"));
    writePng(page, rendered);
    useRenderer({page});
    CDataConverter converter;
    converter.setPageSize(QSize(1920, 1080));
    // Both flags start with the opposite of what is expected, so the checks pass only if the call
    // really wrote them.
    bool exists = true;
    bool success = false;
    const QStringList pages
        = converter.convertPdfToJpegs(sourceFile(QStringLiteral("doc.pdf")), digest, &exists, &success);
    QVERIFY(success);
    QVERIFY(!exists);
    QCOMPARE(pages, QStringList{pageName(1)});
    QCOMPARE(QImage(cacheFile(pageName(1))).size(), saved);
}

// A size set after a walk reaches the next direct conversion; the walk fitted its pages to the size it
// began with.
void TestIntakeConvert::pageSizeAfterWalk()
{
    const QString page = fixture(QStringLiteral("page.png"));
    writePng(page, QSize(2480, 3508));
    useRenderer({page});
    const QString pdf = sourceFile(QStringLiteral("doc.pdf"));
    m_root = std::make_unique<Item>(Item::RootItem);
    addBlock(CBlock::Pdf, CDataType::Pdf, pdf);
    CDataConverter converter;
    converter.setPageSize(QSize(1920, 1080));
    walk(converter);
    QCOMPARE(QImage(cacheFile(pageName(1))).size(), QSize(1080, 1527));

    // A page larger than the rendering fits its longer side to the rendering's longer side.
    converter.setPageSize(QSize(4000, 4000));
    // Another digest, as the pages of the walk lie in the cache under the first one and could be
    // reused. The expected height below comes from 3508 * 3508 / 2480 = 4962.
    const QString again = QStringLiteral("11111111111111111111111111111111");
    bool success = false;
    const QStringList pages = converter.convertPdfToJpegs(pdf, again, nullptr, &success);
    QVERIFY(success);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(QImage(cacheFile(pages.first())).size(), QSize(3508, 4962));
}

// The fake renderer is there only to show that it is not run. As an attachment, the PDF of the
// gallery is copied into the cache as digest + ".pdf" and the block gets the full path of the
// copy, unlike page names, which are given without a folder. The viewer block gets no converted
// value.
void TestIntakeConvert::pdfViewerAndAttachment()
{
    useRenderer({});
    const QString pdf = sourceFile(QStringLiteral("doc.pdf"));
    Item *viewer = addBlock(CBlock::PdfViewer, CDataType::PdfViewer, pdf);
    Item *gallery = addBlock(CBlock::Gallery, CDataType::Pdf, pdf);
    CDataConverter converter;
    converter.setAsAttachment(true);
    walk(converter);
    QVERIFY(viewer->valueConverted().isEmpty());
    const QString copy = CAppPaths::cachePath() + digest + QStringLiteral(".pdf");
    QCOMPARE(gallery->valueConverted(), copy);
    QCOMPARE(readBytes(copy), readBytes(pdf));
    QVERIFY(CFakeTool::runs(log()).isEmpty());
}

// Without video conversion the poster is the only product and the block's converted value stays
// empty. The "file:" in front of the path makes ffmpeg read it as a file name, even if the name
// holds a colon that could pass for a protocol.
void TestIntakeConvert::videoPoster()
{
    useMediaConverter();
    const QString clip = sourceFile(QStringLiteral("clip.mov"));
    Item *block = addBlock(CBlock::Video, CDataType::Video, clip);
    CDataConverter converter;
    walk(converter);
    const QString poster = digest + QStringLiteral(".mov.jpeg");
    QCOMPARE(readBytes(cacheFile(poster)), QByteArray("poster"));
    QVERIFY(block->valueConverted().isEmpty());
    const QStringList arguments{"-y", "-i",      "file:" + clip, "-an", "-ss", "00:00:02", "-r",
                                "1",  "-vframes", "1",           "-f",  "mjpeg", cacheFile(poster)};
    QCOMPARE(CFakeTool::runs(log()), QList<QStringList>{arguments});
}

// The transcoder reads the copy that already lies in the cache and not the source file. It writes
// to a ".temp" file which then takes the place of the copy, so input and output are never the same
// file. The poster is made in the first of the two runs and is named after the mp4.
void TestIntakeConvert::videoTranscode()
{
    useMediaConverter();
    const QString copy = cacheFile(digest + QStringLiteral(".mp4"));
    writeBytes(copy, "the cacher's copy");
    Item *block = addBlock(CBlock::Video, CDataType::Video, sourceFile(QStringLiteral("clip.mov")));
    CDataConverter converter;
    converter.setVideoConversion(true);
    walk(converter);
    QCOMPARE(block->valueConverted(), digest + QStringLiteral(".mp4"));
    QCOMPARE(readBytes(copy), QByteArray("transcoded"));
    QVERIFY(!QFileInfo::exists(copy + QStringLiteral(".temp")));
    QCOMPARE(readBytes(cacheFile(digest + QStringLiteral(".mp4.jpeg"))), QByteArray("poster"));
    const QList<QStringList> runs = CFakeTool::runs(log());
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs.last(), QStringList({"-y", "-i", "file:" + copy, "-c:v", "libx264", "-f", "mp4",
                                       "-profile:v", "baseline", "-level", "3.0", "-strict", "experimental",
                                       "-c:a", "aac", "-b:a", "240k", copy + ".temp"}));
}

// The same kind of data as in videoPoster(), but an animation block turns it into frames instead
// of a poster. ffmpeg writes the JPEG files directly under plain numbers; the block lists them
// under the padded names.
void TestIntakeConvert::animationFrames()
{
    useMediaConverter(12);
    const QString clip = sourceFile(QStringLiteral("clip.mp4"));
    Item *block = addBlock(CBlock::Animation, CDataType::Video, clip);
    CDataConverter converter;
    walk(converter);
    QStringList expected;
    for (int i = 1; i <= 12; ++i)
        expected.append(pageName(i));
    QCOMPARE(block->valueConverted().split(QLatin1Char('\n')), expected);
    QVERIFY(QFileInfo::exists(cacheFile(CDataConverter::videoFramesMarker(digest))));
    const QStringList arguments{"-i", "file:" + clip, "-q:v", "1", cacheFile(digest + ".converted.%d.jpeg")};
    QCOMPARE(CFakeTool::runs(log()), QList<QStringList>{arguments});
}

void TestIntakeConvert::transcodeCancel()
{
    const QString pidFile = fixture(QStringLiteral("pid"));
    // Only the transcoding call sleeps; other calls, such as the one for the poster, end with exit
    // code 1. The pid file therefore appears only once the transcoding runs, and a failed poster
    // must not keep it from starting.
    useFake(CToolLocator::Ffmpeg, QStringLiteral("case \" $* \" in *\" libx264 \"*) %1;; esac\nexit 1")
                                      .arg(CFakeTool::sleepLong(pidFile)));
    const QString copy = cacheFile(digest + QStringLiteral(".mp4"));
    writeBytes(copy, "the cacher's copy");
    Item *block = addBlock(CBlock::Video, CDataType::Video, sourceFile(QStringLiteral("clip.mov")));
    CDataConverter converter;
    converter.setVideoConversion(true);
    QSignalSpy canceled(&converter, &CDataConverter::canceled);
    QSignalSpy stopped(&converter, &CDataPipelineStage::stopped);
    QVERIFY(converter.start(m_root.get()));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 20000);
    // The cancel has to end the running tool, report canceled and stopped once each, remove the
    // ".temp" file and leave the cached copy as it was, so that the uncompressed state before the
    // walk can still be used.
    converter.cancel();
    QTRY_COMPARE(stopped.count(), 1);
    QCOMPARE(canceled.count(), 1);
    QVERIFY(processGone(pidFile));
    QVERIFY(block->valueConverted().isEmpty());
    QCOMPARE(readBytes(copy), QByteArray("the cacher's copy"));
    QVERIFY(!QFileInfo::exists(copy + QStringLiteral(".temp")));
}

void TestIntakeConvert::failures_data()
{
    QTest::addColumn<QString>("body"); // empty: the tools are missing
    QTest::newRow("missing") << QString();
    QTest::newRow("exit 1 without output") << QStringLiteral("exit 1");
    // An exit code of 0 is not enough: without the output files the conversion still counts as
    // failed.
    QTest::newRow("exit 0 without output") << QStringLiteral("exit 0");
    // The shell sends the signal to itself, so the tool ends by a signal and not with an exit code
    // of its own.
    QTest::newRow("crash") << QStringLiteral("kill -SEGV $$");
    // exec puts sleep in the place of the shell. Ending the tool at the limit then ends the sleep
    // itself and leaves no child behind.
    QTest::newRow("past the limit") << QStringLiteral("exec sleep 30");
}

void TestIntakeConvert::failures()
{
    QFETCH(QString, body);
    if (!body.isEmpty()) {
        useFake(CToolLocator::Mutool, body);
        useFake(CToolLocator::Ffmpeg, body);
    }
    QSettings().setValue(QStringLiteral("toolTimeLimit"), 1);
    const QString copy = cacheFile(digest + QStringLiteral(".mp4"));
    writeBytes(copy, "the cacher's copy");
    const QString pdf = sourceFile(QStringLiteral("doc.pdf"));
    const QString clip = sourceFile(QStringLiteral("clip.mov"));

    // Both passes use the same cache. The first has failing tools and the second working ones, so
    // a marker or a partial file left by the failure would make the second pass take the work as
    // done and miss its pages, frames or video.
    for (bool working : {false, true}) {
        if (working) {
            const QString page = fixture(QStringLiteral("page.png"));
            writePng(page, QSize(20, 30));
            useRenderer({page, page});
            useMediaConverter(2);
        }
        m_root = std::make_unique<Item>(Item::RootItem);
        QList<Item *> blocks{addBlock(CBlock::Pdf, CDataType::Pdf, pdf),
                             addBlock(CBlock::Animation, CDataType::Video, clip),
                             addBlock(CBlock::Video, CDataType::Video, clip)};
        // Distinct digests: the pages and the frames are named alike.
        blocks.at(1)->setValueHash("1123456789abcdef0123456789abcdef");
        CDataConverter converter;
        converter.setVideoConversion(true);
        walk(converter);
        if (!working) {
            for (Item *block : qAsConst(blocks))
                QVERIFY(block->valueConverted().isEmpty());
            QVERIFY(!QFileInfo::exists(cacheFile(CDataConverter::pdfMarker(digest))));
            const QString framesDigest = QString::fromLatin1(blocks.at(1)->valueHash());
            QVERIFY(!QFileInfo::exists(cacheFile(CDataConverter::videoFramesMarker(framesDigest))));
            QVERIFY(!QFileInfo::exists(cacheFile(digest + QStringLiteral(".mp4.jpeg"))));
            QCOMPARE(readBytes(copy), QByteArray("the cacher's copy"));
            // The whole list of files is compared: apart from the copy written above, a failed
            // walk may leave nothing in the cache, neither pages nor thumbnails nor temporary
            // files.
            QCOMPARE(CAppPaths::cacheDir().entryList(QDir::Files),
                     QStringList{digest + QStringLiteral(".mp4")});
            continue;
        }
        QCOMPARE(blocks.at(0)->valueConverted().split(QLatin1Char('\n')),
                 QStringList({pageName(1), pageName(2)}));
        QCOMPARE(blocks.at(1)->valueConverted().split(QLatin1Char('\n')).size(), 2);
        QCOMPARE(blocks.at(2)->valueConverted(), digest + QStringLiteral(".mp4"));
        QCOMPARE(readBytes(copy), QByteArray("transcoded"));
    }
}

// Supplies the main function. The moc file has to be included after it because the class with
// Q_OBJECT is defined in this source file and not in a header.
KESTROVA_WIDGETS_TEST_MAIN(TestIntakeConvert)
#include "tst_intake_convert.moc"
