// The media intake: records and rules, the analyser, hasher, cacher and converter stages, the cache index,
// the pipeline driver with a real progress dialog, and the tool command "intake".
#include "utilities/cappaths.h"
#include "cdataanalizer.h"
#include "cdatablocktreeitem.h"
#include "cdatacacher.h"
#include "cdatacollection.h"
#include "cdataconverter.h"
#include "cdatahasher.h"
#include "cdataprocessor.h"
#include "utilities/cdatatype.h"
#include "kinds/cdelegatesinfo.h"
#include "cchildrun.h"
#include "cfulldisk.h"
#include "cintakefile.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "csignalrecorder.h"
#include "widgetstestmain.h"

#include <QCryptographicHash>
#include <QDomDocument>
#include <QImage>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QThreadPool>

#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {
using Item = CDataBlockTreeItem;

// The result is 32 lowercase hex digits, the form the tests expect both for a block's path hash
// and at the start of a cached file's name. digestNamedFiles() matches that same form.
QByteArray md5Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// Reads the whole file at once. A file that cannot be opened gives an empty array, which differs
// from the digest of an empty file, since that still has 32 digits.
QByteArray fileMd5(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? md5Hex(file.readAll()) : QByteArray();
}

// Makes the parent folders first, so callers can name files in folders that do not exist yet. A
// failing QVERIFY returns from this helper alone: the failure is recorded, but the calling test
// runs on. The file is flushed and closed when the QFile goes out of scope, so its size and
// content can be read right after the call.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A PNG of width x height black pixels (transparent with four channels, grey with one) of bits per channel:
// a few hundred kilobytes that decode to four bytes a pixel or more. Written row by row, so the pixels are
// never held.
QByteArray pngBomb(quint32 width, quint32 height, int bits = 8, int channels = 4)
{
    // Builds one PNG chunk: length, type, data, checksum. The length counts the data alone while
    // the checksum covers type and data, which is why body is put together first. An IEND chunk
    // with no data is thus 4 bytes of zero length, 4 of type and 4 of checksum, 12 in all.
    const auto chunk = [](const char *type, const QByteArray &data) -> QByteArray {
        QByteArray out(4, Qt::Uninitialized);
        qToBigEndian<quint32>(quint32(data.size()), out.data());
        const QByteArray body = QByteArray(type, 4) + data;
        QByteArray crc(4, Qt::Uninitialized);
        qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))),
                              crc.data());
        return out + body + crc;
    };
    // The header chunk holds 13 bytes: width in 0 to 3, height in 4 to 7, both big-endian, then
    // bit depth and colour type. The last three stay zero, which means the standard compression
    // and filter methods and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = char(bits);
    header[9] = channels == 4 ? 6 : 0; // red, green, blue and alpha, or grey
    // Zeroing the struct also sets the allocator pointers to null, which tells zlib to use its
    // default allocators. deflateInit reads them, so this has to come first.
    z_stream zs = {};
    deflateInit(&zs, Z_BEST_COMPRESSION);
    QByteArray pixels;
    QByteArray out(1 << 16, Qt::Uninitialized);
    // Each row is the same buffer of zeros, whose leading zero selects the filter that changes
    // nothing. For 12000 pixels of 4 channels at 8 bits it holds 12000 * 4 * 8 / 8 + 1 = 48001
    // bytes, and that is all the raw picture data ever in memory.
    const QByteArray row(int(width) * channels * bits / 8 + 1, '\0'); // the filter byte, then the row
    // Runs height + 1 times: one round for each row, then a round without input that finishes the
    // stream. deflate moves next_in forward as it reads, so the pointer is set back to the start
    // of the row each time.
    for (quint32 y = 0; y <= height; ++y) {
        const bool last = y == height;
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(row.constData()));
        zs.avail_in = last ? 0 : uInt(row.size());
        int rc = Z_OK;
        // A full output buffer may mean that zlib holds more, so the call is repeated until some
        // room is left over. By then the row has been consumed and next_in may be set again. The
        // last round goes on until the end of the stream is reported, or the closing bytes would
        // be cut off.
        do {
            zs.next_out = reinterpret_cast<Bytef *>(out.data());
            zs.avail_out = uInt(out.size());
            rc = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
            // avail_out is what deflate left unused, so the difference is what it wrote in this
            // call: with 65536 bytes offered and 65000 left, 536 bytes are appended.
            pixels.append(out.constData(), out.size() - int(zs.avail_out));
        } while (zs.avail_out == 0 || (last && rc != Z_STREAM_END));
    }
    deflateEnd(&zs);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", pixels)
        + chunk("IEND", QByteArray());
}

// Highest resident size of any child process waited for so far, in KiB.
long childrenPeakKiB()
{
    // This is a high-water mark over all children waited for, so it never falls between calls. A
    // caller can compare two readings, but the difference shows just what a run added above the
    // largest child before it. Linux gives the value in KiB.
    rusage usage = {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

// A picture of that size whose pixels depend on seed, so different seeds give different content.
void writePng(const QString &path, int width, int height, int seed = 0)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    // The hue steps by 37 degrees a seed: seeds 0, 1 and 2 give 0, 37 and 74. As 37 and 360 share
    // no factor, a hue comes back only after 360 seeds. Equal content would give equal digests,
    // and the blocks would then share one cached copy.
    image.fill(QColor::fromHsv((seed * 37) % 360, 200, 200));
    QVERIFY(image.save(path));
}

// One line per record, two spaces a level: "C title" for a container; "B type title values" for a block,
// the values as file names (links as they are), comma separated.
void describe(const Item *item, int level, QStringList &lines)
{
    // The indent belongs to the item's own line. A root writes no line and adds no level, so its
    // children start at column zero.
    const QString indent(level * 2, QLatin1Char(' '));
    if (item->kind == Item::BlockItem) {
        // A block's value is a list with one entry a line. Entries that start with a slash are cut
        // to the file name because the fixture folder has a different path in each run; links do
        // not start with one and stay whole.
        QStringList values;
        for (const QString &part : item->value().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            values.append(part.startsWith(QLatin1Char('/')) ? QFileInfo(part).fileName() : part);
        // The four strings go into one arg() call, so a percent sign in a title or link is not
        // taken for a place marker. A block without a value would end in a space, which the
        // remove() takes off: "B article z" and not "B article z ".
        lines.append(QStringLiteral("%1B %2 %3 %4")
                         .arg(indent, CDelegatesInfo::typeToString(item->blockType), item->title(),
                              values.join(QLatin1Char(',')))
                         .remove(QRegularExpression(QStringLiteral(" $"))));
        return;
    }
    // Only a container deepens the level for its children; for the root it stays as given. The
    // recursion then visits the children in tree order, so the lines also check the order of the
    // blocks.
    int childLevel = level;
    if (item->kind == Item::ContainerItem) {
        lines.append(indent + QStringLiteral("C ") + item->title());
        ++childLevel;
    }
    const QList<Item *> children = item->children();
    for (const Item *child : children)
        describe(child, childLevel, lines);
}

// Starts at level 0 and collects the lines in one list, which a test can compare with its expected
// list in a single QCOMPARE.
QStringList describe(const Item *root)
{
    QStringList lines;
    describe(root, 0, lines);
    return lines;
}

// Builds a block by hand, as if the analyser had found it. An empty title is replaced by the file
// name without its last suffix, so "/p/a.png" gets "a"; a test that needs a block with no title
// has to clear it afterwards. The value may be a list of paths, one a line, or empty for a block
// that has just a path.
Item *addBlock(Item *parent, const QString &path, const QString &value, int blockType = CBlock::Article,
               const QString &title = QString())
{
    auto *block = new Item(Item::BlockItem, parent);
    block->setPath(path);
    block->setValue(value);
    block->blockType = blockType;
    block->setTitle(title.isEmpty() ? QFileInfo(path).completeBaseName() : title);
    return block;
}

// Waits until the stage's walk has ended; true when it did within the limit.
bool waitStopped(CDataPipelineStage &stage, QSignalSpy &stopped, int count = 1)
{
    // The wait goes by the spy alone. qWaitFor runs the event loop, so signals queued from a
    // worker thread are delivered meanwhile. The count lets a spy that has already seen one run
    // wait for the next.
    Q_UNUSED(stage)
    return QTest::qWaitFor([&] { return stopped.count() >= count; }, 20000);
}

// Holds a walk at its first chunk until released; later chunks pass.
struct ChunkGate {
    // Counts all the hook's calls, held or not, so a test can also use the gate as a plain counter
    // of chunks. Setting it back to zero arms the gate again.
    std::atomic<int> calls{0};
    // Set by the walk's thread just before it blocks and polled by the test's thread, hence
    // atomic.
    std::atomic<bool> reached{false};
    // Starts with no permits. One released in advance lets the first chunk through at once, and
    // the gate then only counts.
    QSemaphore release;

    std::function<void()> hook()
    {
        // The hook keeps a pointer to the gate, so the gate has to outlive any walk that may still
        // call it. fetch_add returns the count before the call, so exactly one caller sees 0 and
        // is held, even if chunks were read on several threads.
        return [this] {
            if (calls.fetch_add(1) == 0) {
                reached = true;
                release.acquire();
            }
        };
    }
};

// Keeps every thread of the global pool busy until released, so a walk started meanwhile has not begun.
// Its destructor waits for the blocking tasks, which use its semaphores.
struct PoolBlocker {
    QSemaphore release;
    // Each task gives one permit here as its last act; the destructor collects them.
    QSemaphore ended;
    // The number of tasks handed to the pool so far. While it is 0 the destructor has nothing to
    // collect and returns at once.
    std::atomic<int> started{0};
    const int threads = QThreadPool::globalInstance()->maxThreadCount();

    // Waits for one permit from each task started. Each block() therefore needs its unblock()
    // before the blocker goes out of scope, or this waits for ever.
    ~PoolBlocker() { ended.acquire(started); }
    void block()
    {
        // Counted before the tasks are handed over, so the destructor waits for those still in the
        // queue as well as the running ones.
        started += threads;
        for (int i = 0; i < threads; ++i) {
            // As many tasks as the pool has threads. If some threads are still at work, the
            // remaining tasks wait in the pool's queue, ahead of work of the same priority that is
            // queued after them.
            QThreadPool::globalInstance()->start([this] {
                release.acquire();
                ended.release();
            });
        }
    }
    void unblock() { release.release(threads); }
};

// The names in the cache folder that start with a content digest (copies, thumbnails, partial copies).
QStringList digestNamedFiles()
{
    // Requires 32 hex digits and then a dot, so it matches a copy "<digest>.png" and its thumbnail
    // "<digest>.png.jpg", but neither collection.xml nor dataProcessing.log.
    static const QRegularExpression digestName(QStringLiteral("^[0-9a-f]{32}\\."));
    QStringList names;
    for (const QString &name : CAppPaths::cacheDir().entryList(QDir::Files)) {
        if (digestName.match(name).hasMatch())
            names.append(name);
    }
    return names;
}

QStringList logLines()
{
    // Reads the log as it is on disk at this moment, so it can be called while a run is going on.
    // A missing log and an empty one both give an empty list.
    QFile file(CAppPaths::cacheDir().absoluteFilePath(QStringLiteral("dataProcessing.log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
}

// QTest calls init() and cleanup() around each test and each of its data rows, and a slot ending
// in _data supplies the rows for the test of the same name. Tests that use the stages directly
// share the process's cache folder and index, which init() empties; those that run the tool give
// it a cache folder of its own.
class TestIntake : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rules_data();
    void rules();
    void multiFileGroups_data();
    void multiFileGroups();
    void records();

    void analyser_data();
    void analyser();
    void analyserSignals();

    void hasher();
    void cacherPictures();
    void cacherCopiesOnceAndKnownBlocks();
    void cacherVideoSuffix_data();
    void cacherVideoSuffix();
    void cacherCancelBeforeWalk();

    void indexFile();
    void indexEncoding();
    void indexEntries();
    void indexLoad();

    void driverDialog_data();
    void driverDialog();
    void driverRefusedRun();
    void driverLog();
    void driverLogWrittenByStage();
    void driverCancelInsideStage_data();
    void driverCancelInsideStage();
    void driverCancelBeforeCacherWalk();

    void tool();
    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
    void pictureBomb();
    void pictureMemory_data();
    void pictureMemory();
    void namesWithLineBreaks_data();
    void namesWithLineBreaks();
    void toolSpecialFiles_data();
    void toolSpecialFiles();
    void toolFullCache();

private:
    // Valid between init() and cleanup() only, as m_dir exists just that long.
    QString fixture(const QString &relative) const { return m_dir->filePath(relative); }
    // Runs one analysis of the data to its end and returns the tree.
    Item *analyse(CDataAnalizer &analizer, const QMimeData &data, bool sort = true);
    // Hashes and caches a hand-built tree.
    void hashAndCache(Item *root, CDataCacher &cacher);
    // A dialog wired to the processor as the editor wires it.
    std::unique_ptr<QProgressDialog> dialogFor(CDataProcessor &processor);

    // Made once and kept for the whole run, since the cacher takes the page size from the open
    // project.
    std::unique_ptr<CProject> m_project;
    // A new folder for each test or data row. Dropping it deletes the folder with all the files in
    // it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestIntake::initTestCase()
{
    CAppPaths::setIsEditor(true);
    CAppPaths::init();
    // The cacher fits pictures to the open project's page.
    m_project = std::make_unique<CProject>(nullptr, true);
    // The cacher's tests rest on these two numbers: cacherPictures() expects 1024 x 768 as the
    // page size and as the size of a picture of 4000 x 3000 after fitting.
    m_project->magazine()->setWidth(1024);
    m_project->magazine()->setHeight(768);
}

void TestIntake::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The cache folder outlasts a single test, so what the previous one left is removed, hidden
    // files too. Otherwise a check that no copy was left would see the copies of another test.
    QDir cache = CAppPaths::cacheDir();
    for (const QString &name : cache.entryList(QDir::Files | QDir::Hidden))
        QVERIFY(cache.remove(name));
    // The index is a single object for the whole process. A digest remembered from another test
    // would make the cacher report a block as existing and skip its copy.
    CDataCollection::instance()->clear();
}

void TestIntake::cleanup()
{
    // Deletes the fixture folder now and not at the next init(), so nothing is left behind after
    // the last test either.
    m_dir.reset();
}

Item *TestIntake::analyse(CDataAnalizer &analizer, const QMimeData &data, bool sort)
{
    // The spies are made before the start, so no signal of the run can be missed.
    QSignalSpy stopped(&analizer, &CDataPipelineStage::stopped);
    QSignalSpy finished(&analizer, &CDataAnalizer::finished);
    if (!analizer.start(&data, CDataAnalizerRules::defaultRules, sort))
        return nullptr;
    // A canceled stage also ends with stopped, so the wait alone does not prove success; exactly
    // one finished is needed as well. Each failure returns null, which the callers check. The tree
    // returned is the analyser's own, so callers keep the analyser alive while they read it.
    if (!waitStopped(analizer, stopped) || finished.count() != 1)
        return nullptr;
    return analizer.root();
}

void TestIntake::hashAndCache(Item *root, CDataCacher &cacher)
{
    // Hashing has to end before caching starts, because the cacher names its copies after the
    // digests the hasher stored in the blocks. The hasher itself is needed no longer than this
    // function.
    CDataHasher hasher;
    QSignalSpy hashed(&hasher, &CDataPipelineStage::stopped);
    QVERIFY(hasher.start(root));
    QVERIFY(waitStopped(hasher, hashed));
    QSignalSpy cached(&cacher, &CDataPipelineStage::stopped);
    QSignalSpy finished(&cacher, &CDataCacher::finished);
    QVERIFY(cacher.start(root));
    QVERIFY(waitStopped(cacher, cached));
    // Tells a completed walk from a canceled one, which would have ended with stopped too. As in
    // writeBytes(), a failed check leaves this helper alone and not the calling test.
    QCOMPARE(finished.count(), 1);
}

std::unique_ptr<QProgressDialog> TestIntake::dialogFor(CDataProcessor &processor)
{
    // The caller owns the dialog and the processor is just given its address. The tests declare
    // the dialog after the processor, so it is destroyed first.
    auto dialog = std::make_unique<QProgressDialog>();
    connect(dialog.get(), &QProgressDialog::canceled, &processor, &CDataProcessor::cancel);
    processor.setProgressDialog(dialog.get());
    return dialog;
}

// ---------------------------------------------------------------- records and rules

void TestIntake::rules_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<int>("widget");
    QTest::newRow("image single") << int(CDataType::Image) << false << int(CBlock::Article);
    QTest::newRow("image multiple") << int(CDataType::Image) << true << int(CBlock::Gallery);
    QTest::newRow("video multiple") << int(CDataType::Video) << true << int(CBlock::Video);
    QTest::newRow("pdf viewer") << int(CDataType::PdfViewer) << false << int(CBlock::PdfViewer);
    QTest::newRow("qml") << int(CDataType::QmlFile) << false << int(CBlock::QmlAddon);
    // Invalid stands for no rule. Audio, PDF and text files have none for several files at once,
    // so a group of them is not merged into one block.
    QTest::newRow("audio multiple") << int(CDataType::Audio) << true << int(CBlock::Invalid);
    QTest::newRow("pdf multiple") << int(CDataType::Pdf) << true << int(CBlock::Invalid);
    QTest::newRow("text multiple") << int(CDataType::Text) << true << int(CBlock::Invalid);
    QTest::newRow("charts single") << int(CDataType::Charts) << false << int(CBlock::Invalid);
}

void TestIntake::rules()
{
    QFETCH(int, dataType);
    QFETCH(bool, multiple);
    QFETCH(int, widget);
    QCOMPARE(int(CDataAnalizerRules::defaultRules.widgetFor(dataType, multiple)), widget);
    QVERIFY(CDataAnalizerRules::defaultRules.hasMultiRules());
    // Rules built without entries must answer Invalid for the same rows and report no
    // multiple-file rule. The defaults thus come from defaultRules and not from the type itself.
    const CDataAnalizerRules empty;
    QCOMPARE(int(empty.widgetFor(dataType, multiple)), int(CBlock::Invalid));
    QVERIFY(!empty.hasMultiRules());
}

void TestIntake::multiFileGroups_data()
{
    QTest::addColumn<bool>("pictureRules"); // the rules of a picture list: images and PDF pages to Gallery
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("group"); // in the order image, video, audio, PDF, text; -1 for none
    QTest::newRow("image") << false << int(CDataType::Image) << 0;
    QTest::newRow("video") << false << int(CDataType::Video) << 1;
    // Kinds without a multiple-file rule join no group, not the first one without a rule.
    QTest::newRow("audio") << false << int(CDataType::Audio) << -1;
    QTest::newRow("text") << false << int(CDataType::Text) << -1;
    QTest::newRow("pdf") << false << int(CDataType::Pdf) << -1;
    // Kinds that share a multiple-file kind go to the first group of that kind.
    QTest::newRow("pdf pages with pictures") << true << int(CDataType::Pdf) << 0;
    QTest::newRow("text without a rule among pictures") << true << int(CDataType::Text) << -1;
}

void TestIntake::multiFileGroups()
{
    QFETCH(bool, pictureRules);
    QFETCH(int, dataType);
    QFETCH(int, group);
    CDataAnalizerRules rules = CDataAnalizerRules::defaultRules;
    // Replaces the rules as a whole. Images and PDF pages now both lead to Gallery, so a PDF
    // belongs to group 0, the image group, as the first one leading to that kind. Text has no rule
    // here and gives -1.
    if (pictureRules)
        rules.rules = {{{CDataType::Image, true}, CBlock::Gallery},
                       {{CDataType::Pdf, true}, CBlock::Gallery}};
    QCOMPARE(rules.multiFileGroup(dataType), group);
    // The list of groups is static: it has five entries whatever rules an object holds.
    QCOMPARE(CDataAnalizerRules::multiFileGroups().size(), 5);
}

void TestIntake::records()
{
    // The tree is a.png, a folder holding x.png, a nested folder with y.png, and z.png, then
    // b.png. Counting without descent gives a and b, 2; with descent a, x, y, z and b, 5.
    // Containers are not counted.
    Item root(Item::RootItem);
    Item *first = addBlock(&root, QStringLiteral("/a.png"), QString());
    auto *folder = new Item(Item::ContainerItem, &root);
    Item *inner = addBlock(folder, QStringLiteral("/f/x.png"), QString());
    auto *nested = new Item(Item::ContainerItem, folder);
    addBlock(nested, QStringLiteral("/f/n/y.png"), QString());
    addBlock(folder, QStringLiteral("/f/z.png"), QString());
    Item *last = addBlock(&root, QStringLiteral("/b.png"), QString());

    QCOMPARE(root.blockCount(false), 2);
    QCOMPARE(root.blockCount(true), 5);
    QCOMPARE(first->blockCount(true), 0);

    // Setting the parent an item already has must change nothing: the folder keeps three children,
    // and x.png is still the first and not moved to the end or listed twice.
    inner->setParent(folder);
    QCOMPARE(folder->children().size(), 3);
    QCOMPARE(folder->children().first(), inner);

    // Deleting an item takes it out of its parent's list, so the root keeps no dangling pointer.
    // The count falls from 5 to 2, as the blocks below the folder go with it.
    delete folder;
    QCOMPARE(root.children(), (QList<Item *>{first, last}));
    QCOMPARE(root.blockCount(true), 2);

    // A new parent takes the item out of the old one's list, so it is not in two places. Here a
    // block goes under another block.
    last->setParent(first);
    QCOMPARE(root.children(), QList<Item *>{first});
    QCOMPARE(last->parent, first);
}

// ---------------------------------------------------------------- analyser

void TestIntake::analyser_data()
{
    QTest::addColumn<QStringList>("pictures"); // written as small PNGs
    QTest::addColumn<QStringList>("others"); // written as a few bytes
    QTest::addColumn<QStringList>("inputs"); // relative paths, or links
    QTest::addColumn<QStringList>("expected");

    // Listed out of order on purpose: the expected value a.png,b.png,c.png shows that the analyser
    // sorts.
    const QStringList trip{QStringLiteral("Trip/c.png"), QStringLiteral("Trip/a.png"),
                           QStringLiteral("Trip/b.png")};
    QTest::newRow("folder of pictures") << trip << QStringList() << QStringList{QStringLiteral("Trip")}
                                        << QStringList{QStringLiteral("B gallery Trip a.png,b.png,c.png")};
    // Pictures given one by one are merged just like their folder, and the gallery takes its title
    // from the folder they lie in.
    QTest::newRow("loose pictures") << trip << QStringList() << trip
                                    << QStringList{QStringLiteral("B gallery Trip a.png,b.png,c.png")};
    // The sounds have no multiple-file rule and stay single, so the folder is kept as a container.
    // The merged gallery comes after them, although its files sort first.
    QTest::newRow("pictures and sounds")
        << QStringList{QStringLiteral("Mix/a.png"), QStringLiteral("Mix/b.png")}
        << QStringList{QStringLiteral("Mix/x.wav"), QStringLiteral("Mix/y.wav")}
        << QStringList{QStringLiteral("Mix")}
        << QStringList{QStringLiteral("C Mix"), QStringLiteral("  B audio x x.wav"),
                       QStringLiteral("  B audio y y.wav"), QStringLiteral("  B gallery Mix a.png,b.png")};
    // A folder replaced by its one block leaves the block in the folder's place, before the later inputs.
    QTest::newRow("folder of pictures before a note")
        << trip << QStringList{QStringLiteral("z.txt")}
        << QStringList{QStringLiteral("Trip"), QStringLiteral("z.txt")}
        << QStringList{QStringLiteral("B gallery Trip a.png,b.png,c.png"), QStringLiteral("B article z")};
    // One picture is not merged: it stays an article in its folder's container, where two would
    // have become a gallery.
    QTest::newRow("one picture") << QStringList{QStringLiteral("One/a.png")} << QStringList()
                                 << QStringList{QStringLiteral("One")}
                                 << QStringList{QStringLiteral("C One"),
                                                QStringLiteral("  B article a a.png")};
    // The trailing slash makes analyser() create a folder and not a file. A folder without any
    // blocks leaves no line in the result.
    QTest::newRow("empty folder") << QStringList() << QStringList{QStringLiteral("Empty/")}
                                  << QStringList{QStringLiteral("Empty")} << QStringList();
    // Outer holds nothing but folders, so it disappears and its two folders move up to the top
    // level.
    QTest::newRow("folder of folders")
        << QStringList() << QStringList{QStringLiteral("Outer/In1/x.wav"), QStringLiteral("Outer/In2/y.wav")}
        << QStringList{QStringLiteral("Outer")}
        << QStringList{QStringLiteral("C In1"), QStringLiteral("  B audio x x.wav"), QStringLiteral("C In2"),
                       QStringLiteral("  B audio y y.wav")};
    // Inside a folder, hidden files and symbolic links are passed over. One picture remains, so no
    // gallery is made. A link given directly is another case, which toolSpecialFiles() covers.
    QTest::newRow("hidden file and link")
        << QStringList{QStringLiteral("Skip/a.png"), QStringLiteral("Skip/.h.png")}
        << QStringList{QStringLiteral("Skip/link.png->a.png")} << QStringList{QStringLiteral("Skip")}
        << QStringList{QStringLiteral("C Skip"), QStringLiteral("  B article a a.png")};
    QTest::newRow("two videos") << QStringList()
                                << QStringList{QStringLiteral("Clips/a.mp4"), QStringLiteral("Clips/b.mp4")}
                                << QStringList{QStringLiteral("Clips")}
                                << QStringList{QStringLiteral("B video Clips a.mp4,b.mp4")};
    QTest::newRow("unknown file") << QStringList() << QStringList{QStringLiteral("x.xyz")}
                                  << QStringList{QStringLiteral("x.xyz")} << QStringList();
    // A video link is reduced to "video:" and its identifier, and a channel link to the channel's
    // name. Any other address of the site becomes a web block with the whole link as its value.
    QTest::newRow("video link") << QStringList() << QStringList()
                                << QStringList{QStringLiteral("https://www.youtube.com/watch?v=abc")}
                                << QStringList{QStringLiteral("B youtube youtube video video:abc")};
    QTest::newRow("channel link") << QStringList() << QStringList()
                                  << QStringList{QStringLiteral("https://www.youtube.com/user/name/videos")}
                                  << QStringList{QStringLiteral("B youtube youtube channel name")};
    QTest::newRow("other video-site link")
        << QStringList() << QStringList() << QStringList{QStringLiteral("https://www.youtube.com/feed")}
        << QStringList{QStringLiteral("B web web browser https://www.youtube.com/feed")};
    QTest::newRow("web link") << QStringList() << QStringList()
                              << QStringList{QStringLiteral("http://example.org/a")}
                              << QStringList{QStringLiteral("B web web browser http://example.org/a")};
}

void TestIntake::analyser()
{
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, others);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, expected);
    for (int i = 0; i < pictures.size(); ++i)
        writePng(fixture(pictures.at(i)), 8, 8, i);
    for (const QString &other : qAsConst(others)) {
        if (other.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(fixture(other)));
        } else if (other.contains(QLatin1String("->"))) {
            const QStringList link = other.split(QStringLiteral("->"));
            // The target is stored as written, "a.png", and a relative target is resolved from the
            // link's own folder, so it leads to Skip/a.png.
            QVERIFY(QFile::link(link.at(1), fixture(link.at(0))));
        } else {
            // Each file holds its own relative path, so no two files written here have the same
            // content.
            writeBytes(fixture(other), other.toUtf8());
        }
    }
    // A colon marks an input as a link; the others become paths in the fixture folder. Names in
    // the inputs column must therefore hold no colon.
    QList<QUrl> urls;
    for (const QString &input : qAsConst(inputs))
        urls.append(input.contains(QLatin1Char(':')) ? QUrl(input) : QUrl::fromLocalFile(fixture(input)));
    QMimeData data;
    data.setUrls(urls);

    CDataAnalizer analizer;
    const Item *root = analyse(analizer, data);
    QVERIFY(root);
    QCOMPARE(describe(root), expected);
    // The total counts the inputs given and not the blocks made: the unknown file counts as 1
    // although its tree is empty.
    QCOMPARE(analizer.total(), inputs.size());
}

void TestIntake::analyserSignals()
{
    writeBytes(fixture(QStringLiteral("note.txt")), "Fjäll");
    CDataAnalizer analizer;
    // Watches without a list of names, so every signal is recorded and an extra one fails the
    // comparison. takeRecords() also empties the list, which is why the second run is compared on
    // its own.
    CSignalRecorder recorder;
    recorder.watch(&analizer);

    QMimeData text;
    text.setText(QStringLiteral("hello"));
    const Item *root = analyse(analizer, text);
    QVERIFY(root);
    QCOMPARE(describe(root), QStringList{QStringLiteral("B article raw text")});
    QCOMPARE(root->children().first()->text, QStringLiteral("hello"));
    // Plain text runs neither tidy pass.
    QCOMPARE(recorder.takeRecords(),
             (QStringList{QStringLiteral("started()"), QStringLiteral("analizeObjectStarted(hello)"),
                          QStringLiteral("analizeObjectFinished(hello)"), QStringLiteral("finished()"),
                          QStringLiteral("stopped()")}));

    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(fixture(QStringLiteral("note.txt")))});
    root = analyse(analizer, file);
    QVERIFY(root);
    const Item *note = root->children().value(0);
    QVERIFY(note);
    QCOMPARE(note->text, QStringLiteral("Fjäll"));
    QCOMPARE(note->dataType, int(CDataType::Text));
    // For a text file the content goes into text and the value stays empty. The later stages
    // therefore work on the block's path, as hasher() and the cacher's tests show for such blocks.
    QCOMPARE(note->value(), QString());
    const QString path = fixture(QStringLiteral("note.txt"));
    QCOMPARE(recorder.takeRecords(),
             (QStringList{QStringLiteral("started()"), QStringLiteral("analizeObjectStarted(%1)").arg(path),
                          QStringLiteral("analizeObjectFinished(%1)").arg(path),
                          QStringLiteral("analizeForMultiFileBlocksStarted()"),
                          QStringLiteral("analizeForMultiFileBlocksFinished()"),
                          QStringLiteral("analizeForEmptyPagesStarted()"),
                          QStringLiteral("analizeForEmptyPagesFinished()"), QStringLiteral("finished()"),
                          QStringLiteral("stopped()")}));

    // With neither addresses nor text there is nothing to analyse, so start() returns false and no
    // run begins.
    QMimeData nothing;
    QVERIFY(!analizer.start(&nothing, CDataAnalizerRules::defaultRules, true));
}

// ---------------------------------------------------------------- hasher and cacher

void TestIntake::hasher()
{
    // One byte over 4 MiB: for any chunk size that divides 4 MiB the last read returns a single
    // byte. The odd byte in the middle keeps the data from being one repeated character.
    QByteArray big(4 * 1024 * 1024 + 1, 'k');
    big[12345] = 'x';
    writeBytes(fixture(QStringLiteral("big.bin")), big);
    const QStringList members{fixture(QStringLiteral("m/1.png")), fixture(QStringLiteral("m/2.png")),
                              fixture(QStringLiteral("m/3.png"))};
    for (int i = 0; i < members.size(); ++i)
        writeBytes(members.at(i), QByteArray::number(i));
    writeBytes(fixture(QStringLiteral("t.txt")), "text");

    Item root(Item::RootItem);
    Item *single = addBlock(&root, fixture(QStringLiteral("big.bin")), fixture(QStringLiteral("big.bin")));
    auto *folder = new Item(Item::ContainerItem, &root);
    Item *multi
        = addBlock(folder, fixture(QStringLiteral("m")), members.join(QLatin1Char('\n')), CBlock::Gallery);
    // The second file of this list does not exist. Its digest must come out empty while its place
    // in the list is kept.
    Item *missing = addBlock(&root, fixture(QStringLiteral("m")),
                             members.first() + QStringLiteral("\n") + fixture(QStringLiteral("gone.png")));
    Item *text = addBlock(&root, fixture(QStringLiteral("t.txt")), QString());
    Item *link = addBlock(&root, QString(), QStringLiteral("http://example.org/"), CBlock::Web);

    CDataHasher hasher;
    CSignalRecorder recorder;
    recorder.watch(&hasher,
                   {QStringLiteral("started"), QStringLiteral("finished"), QStringLiteral("canceled")});
    QSignalSpy stopped(&hasher, &CDataPipelineStage::stopped);
    QVERIFY(hasher.start(&root));
    // Counts blocks at all levels: big.bin, the gallery inside the folder, the list with the
    // missing file, the text and the link. The link counts although it has nothing to hash, and
    // the folder does not.
    QCOMPARE(hasher.total(), 5);
    QVERIFY(waitStopped(hasher, stopped));
    QCOMPARE(recorder.records(), (QStringList{QStringLiteral("started()"), QStringLiteral("finished()")}));
    QCOMPARE(hasher.done(), 5);

    QCOMPARE(single->pathHash(), md5Hex(big));
    QCOMPARE(single->valueHash(), single->pathHash());
    QList<QByteArray> digests;
    for (const QString &member : members)
        digests.append(fileMd5(member));
    // One digest a line, in the order of the value's files: 3 * 32 digits and 2 line breaks, 98
    // bytes. The path of this block is a folder, so its path hash is the digest of the member
    // digests joined without any separator, 96 bytes.
    QCOMPARE(multi->valueHash(), digests.join('\n'));
    QCOMPARE(multi->valueHash().size(), 3 * 32 + 2);
    QCOMPARE(multi->pathHash(), md5Hex(digests.join()));
    // The line break after the first digest stays even though nothing follows it, so line n of the
    // hash still belongs to line n of the value.
    QCOMPARE(missing->valueHash(), QByteArray(digests.first() + '\n'));
    QCOMPARE(text->pathHash(), fileMd5(fixture(QStringLiteral("t.txt"))));
    QVERIFY(text->valueHash().isEmpty());
    QVERIFY(link->pathHash().isEmpty());
    QVERIFY(link->valueHash().isEmpty());

    // A tree with containers but no blocks is refused by start(), so no walk begins.
    // driverRefusedRun() shows what the processor makes of that refusal.
    Item empty(Item::RootItem);
    new Item(Item::ContainerItem, &empty);
    QVERIFY(!hasher.start(&empty));
}

void TestIntake::cacherPictures()
{
    writePng(fixture(QStringLiteral("large.png")), 4000, 3000, 1);
    writePng(fixture(QStringLiteral("wide.png")), 1200, 500, 2);
    // This picture lies in the program's own temporary folder and not in the fixture. The cacher
    // keeps such a picture at its full size, as the 4000 x 3000 expected below shows, while the
    // same size from elsewhere is fitted to the page.
    const QString temporary = CAppPaths::tempPath() + QStringLiteral("k54-intake-large.png");
    writePng(temporary, 4000, 3000, 3);

    Item root(Item::RootItem);
    Item *large = addBlock(&root, fixture(QStringLiteral("large.png")), fixture(QStringLiteral("large.png")));
    Item *wide = addBlock(&root, fixture(QStringLiteral("wide.png")), fixture(QStringLiteral("wide.png")));
    Item *fromTemp = addBlock(&root, temporary, temporary);
    CDataCacher cacher;
    QCOMPARE(cacher.effectivePageSize(), QSize(1024, 768));
    hashAndCache(&root, cacher);
    QFile::remove(temporary);

    struct Expected {
        Item *block;
        QSize size;
    };
    // 4000 x 3000 exceeds the page on both sides and is fitted to 1024 x 768. 1200 x 500 is wider
    // than the page but lower, and keeps its size.
    for (const Expected &expected : {Expected{large, QSize(1024, 768)}, Expected{wide, QSize(1200, 500)},
                                     Expected{fromTemp, QSize(4000, 3000)}}) {
        const QString name = expected.block->valueCached();
        // The name comes from the digest of the source file and not of the fitted copy, so it can
        // be known before anything is written.
        QCOMPARE(name, QString(QString::fromLatin1(expected.block->pathHash()) + QStringLiteral(".png")));
        QCOMPARE(QImage(CAppPaths::cacheDir().absoluteFilePath(name)).size(), expected.size);
        const QImage thumbnail(CAppPaths::cacheDir().absoluteFilePath(name + QStringLiteral(".jpg")));
        QVERIFY(!thumbnail.isNull());
        // The thumbnail's longer side is exactly 128 and the ratio is kept, so one side may be
        // smaller. Checking both conditions rules out a thumbnail that is too large as well as one
        // that is too small.
        QVERIFY(thumbnail.width() <= 128 && thumbnail.height() <= 128);
        QVERIFY(thumbnail.width() == 128 || thumbnail.height() == 128);
    }
    // A picture block records its copy as the cached value and leaves the cached path empty. A
    // text block, which has no value, does fill its cached path, as the next test checks.
    QVERIFY(large->pathCached().isEmpty());
}

void TestIntake::cacherCopiesOnceAndKnownBlocks()
{
    writePng(fixture(QStringLiteral("a.png")), 16, 16, 4);
    QVERIFY(QFile::copy(fixture(QStringLiteral("a.png")), fixture(QStringLiteral("copy.png"))));
    writeBytes(fixture(QStringLiteral("t.txt")), "text");

    Item root(Item::RootItem);
    Item *first = addBlock(&root, fixture(QStringLiteral("a.png")), fixture(QStringLiteral("a.png")));
    Item *second = addBlock(&root, fixture(QStringLiteral("copy.png")), fixture(QStringLiteral("copy.png")));
    Item *text = addBlock(&root, fixture(QStringLiteral("t.txt")), QString());
    Item *link = addBlock(&root, QString(), QStringLiteral("http://example.org/"), CBlock::Web);
    CDataCacher cacher;
    ChunkGate counter;
    // The permit is there before the walk starts, so the gate holds nothing and serves as a
    // counter.
    counter.release.release(1);
    cacher.setChunkHook(counter.hook());
    hashAndCache(&root, cacher);

    // The two files have equal bytes, hence equal digests and one cached name. The second block
    // adds no chunk to the count below.
    QCOMPARE(second->valueCached(), first->valueCached());
    // One small copy reads one chunk and meets the end: two checks for each file copied (picture, text).
    QCOMPARE(counter.calls.load(), 4);
    QCOMPARE(text->pathCached(), CAppPaths::cacheDir().absoluteFilePath(text->valueCached()));
    QCOMPARE(text->valueCached(), QString(QString::fromLatin1(text->pathHash()) + QStringLiteral(".txt")));
    // A link is not copied, so its cached value is the link itself.
    QCOMPARE(link->valueCached(), QStringLiteral("http://example.org/"));
    // A block counts as existing when the index knew it before the run. A copy made by this run
    // does not make it so.
    QVERIFY(!first->exists);

    // The cacher does not fill the index itself; this call does. a.png and copy.png have the same
    // kind and digests and so share one entry, and the text is the second.
    CDataCollection::instance()->addBlockTree(&root);
    QCOMPARE(CDataCollection::instance()->count(), 2); // the link is not indexed

    Item again(Item::RootItem);
    Item *known = addBlock(&again, fixture(QStringLiteral("copy.png")), fixture(QStringLiteral("copy.png")));
    // Arms the gate again, with its one permit already used. If the cacher copied anything now,
    // the walk would be held and the wait in hashAndCache() would run out, so a wrong copy fails
    // there as well as in the count.
    counter.calls = 0;
    hashAndCache(&again, cacher);
    QVERIFY(known->exists);
    QCOMPARE(known->valueCached(), first->valueCached());
    QCOMPARE(counter.calls.load(), 0);
}

void TestIntake::cacherVideoSuffix_data()
{
    QTest::addColumn<bool>("conversion");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("as written") << false << QStringLiteral(".mov");
    QTest::newRow("video conversion") << true << QStringLiteral(".mp4");
}

void TestIntake::cacherVideoSuffix()
{
    QFETCH(bool, conversion);
    QFETCH(QString, suffix);
    writeBytes(fixture(QStringLiteral("CLIP.MOV")), "movie");
    Item root(Item::RootItem);
    Item *clip = addBlock(&root, fixture(QStringLiteral("CLIP.MOV")), fixture(QStringLiteral("CLIP.MOV")),
                          CBlock::Video);
    CDataCacher cacher;
    cacher.setVideoConversion(conversion);
    hashAndCache(&root, cacher);
    // The suffix is lower case although the file is CLIP.MOV. With conversion on, the copy already
    // bears .mp4, while the digest in front is still that of the source bytes.
    QCOMPARE(clip->valueCached(), QString(QString::fromLatin1(md5Hex("movie")) + suffix));
    QVERIFY(QFileInfo::exists(CAppPaths::cacheDir().absoluteFilePath(clip->valueCached())));
}

void TestIntake::cacherCancelBeforeWalk()
{
    writeBytes(fixture(QStringLiteral("t.txt")), "text");
    Item root(Item::RootItem);
    addBlock(&root, fixture(QStringLiteral("t.txt")), QString());
    CDataCacher cacher;
    CSignalRecorder recorder;
    recorder.watch(&cacher);
    // Declared after the cacher and the tree, so it is destroyed first, and its blocking tasks
    // have ended before either of them goes.
    PoolBlocker pool;
    pool.block();
    // start() succeeds although no thread is free: the walk is merely queued. The cancel thus
    // comes before the walk's first step.
    QVERIFY(cacher.start(&root));
    cacher.cancel();
    pool.unblock();
    QSignalSpy stopped(&cacher, &CDataPipelineStage::stopped);
    QVERIFY(waitStopped(cacher, stopped));
    // A walk canceled before it began reports neither started nor finished, but it still sends
    // stopped, on which those who wait for its end depend.
    QCOMPARE(recorder.records(), (QStringList{QStringLiteral("canceled()"), QStringLiteral("stopped()")}));
    QVERIFY(digestNamedFiles().isEmpty());
}

// ---------------------------------------------------------------- cache index

void TestIntake::indexFile()
{
    Item root(Item::RootItem);
    Item *block = addBlock(&root, QStringLiteral("/p/a.png"), QStringLiteral("/p/a.png"), CBlock::Gallery,
                           QStringLiteral("A"));
    block->setPathHash("aa");
    block->setValueHash("aa\nbb");
    block->setValueCached(QStringLiteral("aa.png\nbb.png"));
    // This kind of block has no type string, so the file cannot say what kind the entry was. The
    // lookups after loading show the effect.
    Item *addon
        = addBlock(&root, QStringLiteral("/p/x.qml"), QString(), CBlock::QmlAddon, QStringLiteral("X"));
    addon->setPathHash("cc");
    CDataCollection *index = CDataCollection::instance();
    index->addBlockTree(&root);
    const QString file = fixture(QStringLiteral("index.xml"));
    QVERIFY(index->save(file));

    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The file starts with the collection element itself, without an XML declaration.
    QVERIFY(!bytes.startsWith("<?xml"));
    QDomDocument document;
    QVERIFY(document.setContent(bytes));
    const QDomElement collection = document.documentElement();
    QCOMPARE(collection.tagName(), QStringLiteral("collection"));
    const QDomNodeList items = collection.elementsByTagName(QStringLiteral("item"));
    QCOMPARE(items.size(), 2);
    // Collects the tag names of the first entry in file order, so the comparison checks the order
    // of the fields and also that empty ones, here pathCached and valueConverted, are still
    // written.
    QStringList tags;
    for (QDomElement child = items.at(0).firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        tags.append(child.tagName());
    QCOMPARE(tags, (QStringList{QStringLiteral("blockType"), QStringLiteral("pathHash"),
                                QStringLiteral("pathCached"), QStringLiteral("valueHash"),
                                QStringLiteral("valueCached"), QStringLiteral("valueConverted"),
                                QStringLiteral("knownTitles")}));
    // Key order: gallery (1) before the QML add-on (28), which has no type string.
    QCOMPARE(items.at(0).firstChildElement(QStringLiteral("blockType")).text(), QStringLiteral("gallery"));
    QCOMPARE(items.at(1).firstChildElement(QStringLiteral("blockType")).text(), QString());

    // Emptied first, so the entries found below can only have come from the file.
    index->clear();
    QVERIFY(index->load(file));
    QCOMPARE(index->count(), 2);
    // An entry is found by kind, path hash and value hash together. With an empty type string the
    // add-on is read back as Invalid, so its old key finds nothing and the key with Invalid does.
    QVERIFY(!index->getValueByKey({CBlock::QmlAddon, "cc", QByteArray()}));
    const CDataCollectionValue *readAddon = index->getValueByKey({CBlock::Invalid, "cc", QByteArray()});
    QVERIFY(readAddon);
    QCOMPARE(readAddon->knownTitles, QStringList{QStringLiteral("X")});
    // The line break inside the value hash has to survive saving and loading, or this key would
    // not match.
    const CDataCollectionValue *readGallery = index->getValueByKey({CBlock::Gallery, "aa", "aa\nbb"});
    QVERIFY(readGallery);
    QCOMPARE(readGallery->valueCached, QStringLiteral("aa.png\nbb.png"));
}

void TestIntake::indexEncoding()
{
    QTextCodec *const localeCodec = QTextCodec::codecForLocale();
    // Latin-1 has no character for 北. If saving or loading went through the locale's codec, the
    // title would come back changed, whatever locale the test machine uses.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    const QString title = QStringLiteral("Fjäll 北");
    const QString cached = QStringLiteral("/tmp/Fjäll 北/a.png");

    Item root(Item::RootItem);
    Item *block = addBlock(&root, cached, cached, CBlock::Article, title);
    block->setPathHash("dd");
    block->setValueHash("dd");
    block->setPathCached(cached);
    Item *untitled = addBlock(&root, cached, QString(), CBlock::Audio, QStringLiteral(" "));
    // addBlock() puts the file's base name in place of an empty title, so the title is emptied
    // here, after the call.
    untitled->setTitle(QString());
    untitled->setPathHash("ee");
    CDataCollection *index = CDataCollection::instance();
    index->addBlockTree(&root);
    QVERIFY(index->save());
    index->clear();
    const bool loaded = index->load();
    // Put back before the checks that follow, since a failing QVERIFY leaves the function at once
    // and the codec is a setting of the whole process.
    QTextCodec::setCodecForLocale(localeCodec);
    QVERIFY(loaded);

    const CDataCollectionValue *value = index->getValueByKey({CBlock::Article, "dd", "dd"});
    QVERIFY(value);
    QCOMPARE(value->knownTitles, QStringList{title});
    QCOMPARE(value->pathCached, cached);
    const CDataCollectionValue *noTitle = index->getValueByKey({CBlock::Audio, "ee", QByteArray()});
    QVERIFY(noTitle);
    // A block without a title is stored as one empty title and comes back so: the list holds one
    // empty string and is not itself empty.
    QCOMPARE(noTitle->knownTitles, QStringList{QString()});
}

void TestIntake::indexEntries()
{
    CDataCollection *index = CDataCollection::instance();
    Item root(Item::RootItem);
    Item *asPicture = addBlock(&root, QStringLiteral("/p/b.png"), QStringLiteral("/p/b.png"), CBlock::Article,
                               QStringLiteral("Zebra"));
    Item *asGallery
        = addBlock(&root, QStringLiteral("/p/b.png"), QStringLiteral("/p/b.png"), CBlock::Gallery);
    // Both blocks get the same digests and differ in kind alone. That makes two entries, as the
    // kind is part of the key.
    for (Item *block : {asPicture, asGallery}) {
        block->setPathHash("ff");
        block->setValueHash("ff");
        block->setValueCached(QStringLiteral("ff.png"));
    }
    index->addBlockTree(&root);
    QCOMPARE(index->count(), 2);

    Item again(Item::RootItem);
    Item *renamed = addBlock(&again, QStringLiteral("/q/c.png"), QStringLiteral("/q/c.png"), CBlock::Article,
                             QStringLiteral("Antelope"));
    renamed->setPathHash("ff");
    renamed->setValueHash("ff");
    // checkBlock() looks for an entry by kind and digests, not by path: /q/c.png is recognised as
    // what came in as /p/b.png. It then marks the block as existing, copies the cached name into
    // it and adds the block's title to the entry.
    QVERIFY(index->checkBlock(renamed));
    QVERIFY(renamed->exists);
    QCOMPARE(renamed->valueCached(), QStringLiteral("ff.png"));
    // Antelope was added last but stands first, so the titles are kept sorted.
    QCOMPARE(index->getValueByKey({CBlock::Article, "ff", "ff"})->knownTitles,
             (QStringList{QStringLiteral("Antelope"), QStringLiteral("Zebra")}));
    index->addBlockTree(&again);
    QCOMPARE(index->count(), 2);

    Item *unknown = addBlock(&again, QStringLiteral("/q/d.png"), QStringLiteral("/q/d.png"));
    unknown->setPathHash("00");
    unknown->setValueCached(QStringLiteral("kept"));
    // For an unknown block the answer is false and the block is left alone: the cached value set
    // just before is still there.
    QVERIFY(!index->checkBlock(unknown));
    QVERIFY(!unknown->exists);
    QCOMPARE(unknown->valueCached(), QStringLiteral("kept"));
}

void TestIntake::indexLoad()
{
    const QString file = fixture(QStringLiteral("two.xml"));
    // Both entries have the same key, audio with path hash 11 and no value hash. The later one
    // replaces the earlier as a whole: its cached value is taken, and its titles b and c are not
    // joined with a.
    writeBytes(file,
               "<collection>\n"
               " <item><blockType>audio</blockType><pathHash>11</pathHash><valueCached>first</valueCached>"
               "<knownTitles>a</knownTitles></item>\n"
               " <item><blockType>audio</blockType><pathHash>11</pathHash><valueCached>later</valueCached>"
               "<knownTitles>b\nc</knownTitles></item>\n"
               "</collection>\n");
    CDataCollection *index = CDataCollection::instance();
    Item root(Item::RootItem);
    // An entry that is only in memory. After loading, the count is 2, this one and the one from
    // the file, so load() adds to the index and does not replace it.
    addBlock(&root, QStringLiteral("/r/e.txt"), QString())->setPathHash("22");
    index->addBlockTree(&root);

    QVERIFY(index->load(file));
    QCOMPARE(index->count(), 2);
    const CDataCollectionValue *value = index->getValueByKey({CBlock::Audio, "11", QByteArray()});
    QVERIFY(value);
    QCOMPARE(value->valueCached, QStringLiteral("later"));
    QCOMPARE(value->knownTitles, (QStringList{QStringLiteral("b"), QStringLiteral("c")}));

    // A missing file makes load() return false and leaves the index as it was.
    QVERIFY(!index->load(fixture(QStringLiteral("missing.xml"))));
    QCOMPARE(index->count(), 2);
    // Text that breaks off inside an element also adds nothing, but here load() returns true: its
    // result tells whether the file could be read and not whether it held entries.
    writeBytes(file, "<collection><item>");
    QVERIFY(index->load(file));
    QCOMPARE(index->count(), 2);
}

// ---------------------------------------------------------------- driver

void TestIntake::driverDialog_data()
{
    QTest::addColumn<bool>("keepOpens");
    QTest::newRow("closes") << false;
    QTest::newRow("keeps open") << true;
}

void TestIntake::driverDialog()
{
    QFETCH(bool, keepOpens);
    for (int i = 0; i < 3; ++i)
        writePng(fixture(QStringLiteral("Trip/%1.png").arg(i)), 8, 8, i);
    writeBytes(fixture(QStringLiteral("notes.txt")), "notes");

    CDataProcessor processor;
    auto dialog = dialogFor(processor);
    // Set as a dynamic property, so an ordinary QProgressDialog serves and needs no subclass.
    dialog->setProperty("keepOpens", keepOpens);
    CSignalRecorder titles;
    titles.watch(dialog.get(), {QStringLiteral("windowTitleChanged")});
    int firstMaximum = -1;
    // Read at the moment the analyser starts, because all four stages use this one dialog and the
    // check below runs after the last of them.
    connect(processor.analizer(), &CDataAnalizer::started, this, [&] { firstMaximum = dialog->maximum(); });
    QSignalSpy finished(&processor, &CDataProcessor::finished);
    QSignalSpy canceled(&processor, &CDataProcessor::canceled);

    QVERIFY(processor.start(
        QStringList{fixture(QStringLiteral("Trip")), fixture(QStringLiteral("notes.txt"))}, false));
    // start() was given false, so no blocks are to be created. The second start is refused because
    // a run is going on, and it must not disturb that run: finished still comes exactly once.
    QVERIFY(!processor.createBlocks());
    QVERIFY(!processor.start(fixture(QStringLiteral("notes.txt"))));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(canceled.count(), 0);
    QCOMPARE(firstMaximum, 2 + 2);
    QStringList expectedTitles;
    for (int stage = 1; stage <= 4; ++stage)
        expectedTitles.append(QStringLiteral("windowTitleChanged(Process new data (%1/4))").arg(stage));
    QCOMPARE(titles.records(), expectedTitles);
    QCOMPARE(dialog->isVisible(), keepOpens);
    // Closing a progress dialog resets it; one kept open shows the last stage complete.
    if (keepOpens)
        QCOMPARE(dialog->value(), dialog->maximum());

    // finished carries the tree as its argument, and it is the analyser's own tree and not a copy.
    auto *root = finished.first().first().value<CDataBlockTreeItem *>();
    QCOMPARE(root, processor.analizer()->root());
    // The folder's block takes the folder's place, before the later input.
    QCOMPARE(describe(root), (QStringList{QStringLiteral("B gallery Trip 0.png,1.png,2.png"),
                                          QStringLiteral("B article notes")}));
    QCOMPARE(CDataCollection::instance()->count(), 2);
    QVERIFY(QFileInfo::exists(CAppPaths::cacheDir().absoluteFilePath(CDataCollection::collectionFileName)));

    // Kept titles stay as the owner set them.
    dialog->setProperty("keepTitle", true);
    dialog->setWindowTitle(QStringLiteral("Mine"));
    // Emptied after the test's own setWindowTitle(), whose signal would otherwise be taken for one
    // of the processor's.
    titles.clear();
    QVERIFY(processor.start(fixture(QStringLiteral("notes.txt"))));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);
    QCOMPARE(titles.records(), QStringList());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Mine"));
    // Started with the default arguments this time, so blocks are to be created, unlike in the
    // first run.
    QVERIFY(processor.createBlocks());
}

void TestIntake::driverRefusedRun()
{
    writeBytes(fixture(QStringLiteral("a.xyz")), "a");
    writeBytes(fixture(QStringLiteral("b.xyz")), "b");
    CDataProcessor processor;
    auto dialog = dialogFor(processor);
    QSignalSpy canceled(&processor, &CDataProcessor::canceled);
    QSignalSpy finished(&processor, &CDataProcessor::finished);
    // Neither file is of a known kind, so the analyser ends with a tree without blocks and the
    // hasher refuses to start on it. The processor turns that into one canceled signal with an
    // error text, and leaves the dialog open so that the text can be read.
    QVERIFY(processor.start(QStringList{fixture(QStringLiteral("a.xyz")), fixture(QStringLiteral("b.xyz"))}));
    QTRY_COMPARE_WITH_TIMEOUT(canceled.count(), 1, 20000);
    QCOMPARE(dialog->labelText(), QStringLiteral("Error: unable to start hashing"));
    QCOMPARE(processor.statusText(), dialog->labelText());
    QVERIFY(dialog->isVisible());
    // Gives a second canceled, should one still be queued, the time to arrive before the count is
    // checked again.
    QTest::qWait(100);
    QCOMPARE(canceled.count(), 1);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!processor.isRunning());

    // A run started from the slot of canceled is not disturbed by the refused one.
    writeBytes(fixture(QStringLiteral("c.txt")), "c");
    // The slot runs on each cancel from here on. It starts a file of a known kind, which finishes,
    // so the chain ends after one restart.
    connect(&processor, &CDataProcessor::canceled, this,
            [&] { processor.start(fixture(QStringLiteral("c.txt"))); });
    QVERIFY(processor.start(fixture(QStringLiteral("a.xyz"))));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(canceled.count(), 2);
}

void TestIntake::driverLog()
{
    writePng(fixture(QStringLiteral("a.png")), 8, 8);
    {
        CDataProcessor processor;
        QSignalSpy finished(&processor, &CDataProcessor::finished);
        QVERIFY(processor.start(fixture(QStringLiteral("a.png"))));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        // The same file again with the same processor: the log goes on in one file, and the block
        // is known to the index by now. The inner scope ends the processor before the log is read.
        QVERIFY(processor.start(fixture(QStringLiteral("a.png"))));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);
    }
    const QStringList lines = logLines();
    QVERIFY(!lines.isEmpty());
    // Each line has to begin with date, time and milliseconds in brackets, such as "01.02.03
    // 04:05:06(789) - ".
    const QRegularExpression stamp(
        QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d\\(\\d{3}\\) - "));
    for (const QString &line : lines)
        QVERIFY2(stamp.match(line).hasMatch(), qPrintable(line));
    QVERIFY(lines.first().endsWith(QLatin1String(" - Analize started")));
    QVERIFY(lines.last().endsWith(QLatin1String(" - Converting finished")));
    const QString path = fixture(QStringLiteral("a.png"));
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
        return line.endsWith(QStringLiteral("Analize object (%1)... finished").arg(path));
    }));
    const QString cachingLine = QStringLiteral("Caching block ( article %1)... ").arg(path);
    QStringList caching;
    for (const QString &line : lines) {
        // Keeps what follows the fixed part of the line, that is the outcome alone. The first run
        // copied the picture and gives "finished"; the second found it in the index and gives
        // "exists".
        if (line.contains(cachingLine))
            caching.append(line.mid(line.indexOf(cachingLine) + cachingLine.size()));
    }
    QCOMPARE(caching, (QStringList{QStringLiteral("finished"), QStringLiteral("exists")}));
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
        return line.endsWith(
            QStringLiteral("Check block (article %1) for converting needed... finished").arg(path));
    }));

    // A new processor begins a new log: the lines read above are gone as soon as it is
    // constructed.
    CDataProcessor next;
    QVERIFY(logLines().isEmpty());
}

// The log is written out stage by stage: while the cacher is held in its first copy, the file already holds
// every line up to "Caching started", which is what a crash there leaves.
void TestIntake::driverLogWrittenByStage()
{
    writePng(fixture(QStringLiteral("a.png")), 8, 8);
    writeBytes(fixture(QStringLiteral("b.txt")), "notes");
    // Declared before the processor, so it is still there while the processor ends a walk that may
    // call the hook.
    ChunkGate gate;
    CDataProcessor processor;
    processor.cacher()->setChunkHook(gate.hook());
    // A failed check still lets the held walk go, so the processor can end it.
    const auto letGo = qScopeGuard([&gate] { gate.release.release(); });
    QSignalSpy finished(&processor, &CDataProcessor::finished);
    QVERIFY(processor.start(QStringList{fixture(QStringLiteral("a.png")), fixture(QStringLiteral("b.txt"))}));
    QTRY_VERIFY_WITH_TIMEOUT(gate.reached, 20000);
    // Checked by polling and not once: the gate is reached on the walk's thread, and nothing here
    // promises that the line is in the file by then.
    const auto heldAtCaching = [] {
        const QStringList lines = logLines();
        return !lines.isEmpty() && lines.last().endsWith(QLatin1String(" - Caching started"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(heldAtCaching(), 20000);
    const QStringList held = logLines();
    // The scope guard releases once more at the end. That spare permit stays unused, as only the
    // first chunk takes one.
    gate.release.release();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);

    QCOMPARE(held.filter(QStringLiteral(" - Hashing finished")).size(), 1);
    for (const QString &file : {QStringLiteral("a.png"), QStringLiteral("b.txt")}) {
        const QString path = fixture(file);
        QCOMPARE(held.filter(QStringLiteral("Analize object (%1)... finished").arg(path)).size(), 1);
        // A hashing line has the kind of block between its fixed start and the path, so it is
        // matched by both ends and not as one string.
        QCOMPARE(int(std::count_if(held.cbegin(), held.cend(), [&path](const QString &line) {
                     return line.contains(QLatin1String("Hashing block ( "))
                            && line.endsWith(QStringLiteral(" %1)... finished").arg(path));
                 })),
                 1);
    }
    // What was written while the cacher was held is the start of the whole log.
    QCOMPARE(logLines().mid(0, held.size()), held);
}

void TestIntake::driverCancelInsideStage_data()
{
    QTest::addColumn<bool>("inCacher");
    QTest::newRow("hasher at its first chunk") << false;
    QTest::newRow("cacher in its first copy") << true;
}

void TestIntake::driverCancelInsideStage()
{
    QFETCH(bool, inCacher);
    for (int i = 0; i < 2; ++i)
        writePng(fixture(QStringLiteral("Deep/In/%1.png").arg(i)), 8, 8, i);
    writeBytes(fixture(QStringLiteral("Deep/In/notes.txt")), "notes");
    CDataProcessor processor;
    auto dialog = dialogFor(processor);
    ChunkGate gate;
    // The two stages have different types, so each is cast to their common base for the
    // conditional to have one type. The rest of the test is then the same for both.
    CDataPipelineStage *held = inCacher ? static_cast<CDataPipelineStage *>(processor.cacher())
                                        : static_cast<CDataPipelineStage *>(processor.hasher());
    held->setChunkHook(gate.hook());
    QSignalSpy canceled(&processor, &CDataProcessor::canceled);
    QSignalSpy finished(&processor, &CDataProcessor::finished);
    // The owner starts the next run from its slot, as the editor does with the next file of a request.
    QStringList leftAtCancel;
    int doneAtCancel = -1;
    bool restarted = false;
    connect(&processor, &CDataProcessor::canceled, this, [&] {
        // Taken inside the slot, before the next run can write anything. The list must be empty:
        // by the time canceled is sent, the partial copy has been removed.
        leftAtCancel = digestNamedFiles();
        doneAtCancel = held->done();
        // Without the hook the second run is neither held nor counted by the gate.
        held->setChunkHook({});
        restarted = processor.start(fixture(QStringLiteral("Deep")));
    });

    QVERIFY(processor.start(fixture(QStringLiteral("Deep"))));
    QTRY_VERIFY_WITH_TIMEOUT(gate.reached, 20000);
    // A real click on the dialog's button, made while the walk is held at its first chunk. The
    // cancel is thus requested before the gate opens, and the walk meets it inside the stage and
    // not between two.
    QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
    gate.release.release();
    QTRY_COMPARE_WITH_TIMEOUT(canceled.count(), 1, 20000);
    QVERIFY(restarted);
    QCOMPARE(leftAtCancel, QStringList());
    // The tree has two blocks, a gallery and a note, so a count below 2 shows that the walk
    // stopped early.
    QVERIFY(doneAtCancel < 2);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QTest::qWait(100);
    QCOMPARE(canceled.count(), 1);
    // The cancel line has no time stamp, hence the anchors at both ends. That it is still there
    // after the second run shows that a restart does not empty the log.
    QCOMPARE(logLines().filter(QRegularExpression(QStringLiteral("^canceled$"))).size(), 1);
    auto *root = finished.first().first().value<CDataBlockTreeItem *>();
    QCOMPARE(root->blockCount(true), 2);
}

void TestIntake::driverCancelBeforeCacherWalk()
{
    writeBytes(fixture(QStringLiteral("notes.txt")), "notes");
    CDataProcessor processor;
    QSignalSpy canceled(&processor, &CDataProcessor::canceled);
    QSignalSpy finished(&processor, &CDataProcessor::finished);
    CSignalRecorder recorder;
    recorder.watch(processor.cacher(),
                   {QStringLiteral("started"), QStringLiteral("canceled"), QStringLiteral("finished")});
    // The hasher's last block keeps the pool busy, so the cacher's walk is queued when the cancel comes.
    PoolBlocker pool;
    // A direct connection runs block() on the hasher's own thread before its walk returns. That
    // thread is still busy, so one of the blocking tasks is left in the queue and takes the thread
    // when the walk ends, ahead of the cacher's walk. There is a single block here, so block() is
    // called once.
    connect(
        processor.hasher(), &CDataHasher::blockHashingFinished, this, [&] { pool.block(); },
        Qt::DirectConnection);
    connect(processor.hasher(), &CDataHasher::finished, this, [&] {
        // The processor has already reacted to the hasher's end and started the cacher by the time
        // this slot runs. Canceling comes first and unblocking second, so the walk finds the
        // cancel when it gets its thread.
        QVERIFY(processor.cacher()->isRunning());
        processor.cancel();
        pool.unblock();
    });
    QVERIFY(processor.start(fixture(QStringLiteral("notes.txt"))));
    QTRY_COMPARE_WITH_TIMEOUT(canceled.count(), 1, 20000);
    QTest::qWait(200);
    QCOMPARE(canceled.count(), 1);
    QCOMPARE(finished.count(), 0);
    // No started: the cacher's walk was canceled before its first step.
    QCOMPARE(recorder.records(), QStringList{QStringLiteral("canceled()")});
    QVERIFY(!processor.isRunning());
}

// ---------------------------------------------------------------- tool

void TestIntake::tool()
{
    for (int i = 0; i < 3; ++i)
        writePng(fixture(QStringLiteral("Pics/%1.png").arg(i)), 8, 8, i);
    writeBytes(fixture(QStringLiteral("Odd/a.xyz")), "a");
    const QString cache = fixture(QStringLiteral("cache"));
    const QStringList args{
        QStringLiteral("intake"), QStringLiteral("--cache-directory"), cache,
        QStringLiteral("--page"), QStringLiteral("1024x768"),          fixture(QStringLiteral("Pics"))};

    // Each round is a process of its own with the same cache folder. The second can know the
    // pictures only from what the first left there, and has to print "exists" where the first must
    // not.
    for (bool second : {false, true}) {
        const KestrovaTest::ToolResult result = KestrovaTest::runTool(args, fixture(QStringLiteral("home")));
        QCOMPARE(result.exitCode, 0);
        const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("block gallery \"Pics\""));
        QCOMPARE(
            lines.filter(QRegularExpression(QStringLiteral("^  valueCached [0-9a-f]{32}\\.png$"))).size(), 3);
        // The space after the word matters: without it the filter would also count the valueCached
        // lines.
        QCOMPARE(lines.filter(QStringLiteral("  value ")).size(), 3);
        QCOMPARE(lines.contains(QStringLiteral("  exists")), second);
    }
    QVERIFY(QFileInfo::exists(cache + QStringLiteral("/collection.xml")));

    // Each file it does not take is named, one a line; a run that took nothing says so and fails, one it
    // took is enough for a success.
    const QString notTaken = QStringLiteral("intake: not taken: %1: not a kind of file the intake takes\n");
    writeBytes(fixture(QStringLiteral("Odd/table.csv")), "a;b\n1;2\n");
    for (const char *name : {"Odd/a.xyz", "Odd/table.csv"}) {
        const QString lone = fixture(QLatin1String(name));
        const KestrovaTest::ToolResult refused = KestrovaTest::runTool(
            {QStringLiteral("intake"), QStringLiteral("--cache-directory"), cache, lone},
            fixture(QStringLiteral("home")));
        QCOMPARE(refused.exitCode, 1);
        // Compares the end of the output, so the reason and the closing line have to come last and
        // in this order.
        QVERIFY2(refused.err.endsWith(notTaken.arg(lone) + QStringLiteral("intake: nothing was taken\n")),
                 qPrintable(refused.err));
        // The processor's own error for a tree without blocks speaks of hashing. The tool must
        // give the reason for the file instead and not pass that text on.
        QVERIFY2(!refused.err.contains(QLatin1String("hashing")), qPrintable(refused.err));
    }
    const KestrovaTest::ToolResult mixed
        = KestrovaTest::runTool({QStringLiteral("intake"), QStringLiteral("--cache-directory"), cache,
                                 fixture(QStringLiteral("Odd/table.csv")), fixture(QStringLiteral("Pics/0.png"))},
                                fixture(QStringLiteral("home")));
    // One file taken is enough for exit code 0, though the other one is still reported, once.
    QCOMPARE(mixed.exitCode, 0);
    QCOMPARE(mixed.err.count(QLatin1String("intake: not taken: ")), 1);
    QVERIFY2(mixed.err.contains(notTaken.arg(fixture(QStringLiteral("Odd/table.csv")))), qPrintable(mixed.err));

    const KestrovaTest::ToolResult badPage
        = KestrovaTest::runTool({QStringLiteral("intake"), QStringLiteral("--page"), QStringLiteral("big"),
                                 fixture(QStringLiteral("Pics"))},
                                fixture(QStringLiteral("home")));
    QCOMPARE(badPage.exitCode, 1);
}

void TestIntake::readsOnlyRegularFiles_data()
{
    // A FIFO would block the reader in open() for ever and a device never ends; a link counts as what it
    // leads to; a file over the size bound is not read either.
    QTest::addColumn<QString>("kind");
    // Empty when the file must be readable; otherwise the text expected after the path and a
    // colon.
    QTest::addColumn<QString>("error");
    QTest::newRow("regular file") << "file" << "";
    QTest::newRow("link to a regular file") << "link" << "";
    QTest::newRow("FIFO") << "fifo" << "not read: a FIFO";
    QTest::newRow("link to /dev/zero") << "device" << "not read: a device";
    QTest::newRow("folder") << "folder" << "not read: a folder";
    // "eleven char" has 11 bytes, one over the limit of 10 that the test sets for this row.
    QTest::newRow("over the size bound") << "large" << "not read: 11 bytes, more than the limit of 10";
    QTest::newRow("missing") << "missing" << "No such file or directory";
}

void TestIntake::readsOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    const QString path = fixture(QStringLiteral("special.txt"));
    writeBytes(fixture(QStringLiteral("real.txt")), "eleven char");
    // The kind "missing" matches no branch, so nothing is created at the path.
    if (kind == QLatin1String("file") || kind == QLatin1String("large"))
        writeBytes(path, "eleven char");
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(fixture(QStringLiteral("real.txt")), path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    if (kind == QLatin1String("large"))
        QSettings().setValue(QStringLiteral("intake/maxFileSize"), 10);
    QString checked;
    QString opened;
    QFile file(path);
    // The check by path and the opening must agree, so both run on the same file and their
    // messages are compared below. Neither may block on the FIFO, which has no writer here.
    const bool readable = CIntakeFile::isReadable(path, &checked);
    const bool open = CIntakeFile::open(&file, &opened);
    // Removed before the checks, since a failing one leaves the function and the limit would then
    // apply to the tests after it.
    QSettings().remove(QStringLiteral("intake/maxFileSize"));
    QCOMPARE(readable, error.isEmpty());
    QCOMPARE(open, error.isEmpty());
    if (open) {
        QCOMPARE(file.readAll(), QByteArray("eleven char"));
        return;
    }
    QCOMPARE(checked, QStringLiteral("%1: %2").arg(path, error));
    QCOMPARE(opened, checked);
    QVERIFY(!file.isOpen());
}

void TestIntake::pictureBomb()
{
    // 12,000 x 12,000 pixels in under a megabyte: refused from its header, before 576 MB are decoded;
    // the cacher still copies the file (it is what was dropped) but makes no thumbnail of it.
    const QString path = fixture(QStringLiteral("bomb.png"));
    writeBytes(path, pngBomb(12000, 12000));
    // Keeps the helper honest: the file itself has to be small, so that any large use of memory
    // comes from decoding.
    QVERIFY(QFileInfo(path).size() < 1024 * 1024);
    // Made before the first load, so its growth covers both the direct load and the run of the
    // cacher.
    const CPeakMemory memory;
    QString error;
    QVERIFY(CIntakeFile::loadImage(path, &error).isNull());
    QCOMPARE(error, QStringLiteral("%1: picture not decoded: 12000 x 12000 pixels, more than the limit of "
                                   "100000000").arg(path));

    Item root(Item::RootItem);
    addBlock(&root, path, path, CBlock::Gallery, QStringLiteral("Bomb"));
    CDataCacher cacher;
    hashAndCache(&root, cacher);
    const QString cached = CAppPaths::cacheDir().absoluteFilePath(QString::fromLatin1(fileMd5(path)) + ".png");
    QVERIFY(QFileInfo(cached).isFile());
    QVERIFY(!QFileInfo::exists(cached + QStringLiteral(".jpg")));
    // Decoding would take 12000 * 12000 * 4 = 576,000,000 bytes, which is more than 512 MiB
    // (536,870,912). Staying below the bound thus shows that the picture was decoded in neither
    // place.
    QVERIFY2(memory.growth() < 512LL * 1024 * 1024, qPrintable(QString::number(memory.growth())));

    // A small picture is still decoded, from a stream as from its file.
    const QString small = fixture(QStringLiteral("small.png"));
    writePng(small, 20, 10);
    QCOMPARE(CIntakeFile::loadImage(small, &error).size(), QSize(20, 10));
}

void TestIntake::pictureMemory_data()
{
    // Pictures of the default pixel bound and below it, by what they take to decode and scale: each ends
    // within 512 MiB through the tool, decoded (a thumbnail made) or refused with the reason.
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("error");
    // 10000 * 10000 pixels of 4 bytes are 400,000,000 bytes, exactly the memory limit, and that is
    // still accepted.
    QTest::newRow("8-bit colours with alpha at the pixel bound") << 10000 << 8 << 4 << QString();
    QTest::newRow("16-bit colours with alpha at the pixel bound")
        << 10000 << 16 << 4
        << "picture not decoded: 10000 x 10000 pixels of 64 bits take 800000000 bytes to decode and scale, more "
           "than the limit of 400000000";
    // 7000 * 7000 pixels of 8 bytes are 392,000,000 bytes, just below the limit, while the row
    // before needs 800,000,000 with the same depth.
    QTest::newRow("16-bit colours with alpha within the memory bound") << 7000 << 16 << 4 << QString();
    QTest::newRow("16-bit grey within the memory bound") << 8000 << 16 << 1 << QString();
}

void TestIntake::pictureMemory()
{
    if (!CChildRun::measuresMemory())
        QSKIP("What a run costs is measured in the ordinary build: under a sanitizer its memory and time are "
              "several times the program's own");
    QFETCH(int, side);
    QFETCH(int, bits);
    QFETCH(int, channels);
    QFETCH(QString, error);
    const QString path = fixture(QStringLiteral("deep.png"));
    writeBytes(path, pngBomb(quint32(side), quint32(side), bits, channels));
    const QString cache = fixture(QStringLiteral("cache"));
    const CChildRun::Result run
        = CChildRun::runTool({QStringLiteral("intake"), QStringLiteral("--cache-directory"), cache, path},
                             fixture(QStringLiteral("home")));
    // The peak has to be above zero as well, or a run that was not measured would pass as a small
    // one.
    QVERIFY2(run.peakKiB > 0 && run.peakKiB < 512 * 1024, qPrintable(QString::number(run.peakKiB)));
    // Refusing to decode is no failure of the run: the file is copied and taken in all the rows,
    // and what differs is the thumbnail.
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString cached = QDir(cache).filePath(QString::fromLatin1(fileMd5(path)) + ".png");
    QVERIFY(QFileInfo(cached).isFile());
    if (!error.isEmpty()) {
        // The message names the cached copy and not the file given, because the thumbnail is made
        // from the copy.
        QVERIFY2(run.err.contains(QStringLiteral("%1: %2").arg(cached, error)), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(cached + QStringLiteral(".jpg")));
        return;
    }
    QVERIFY2(!run.err.contains(QLatin1String("not decoded")), qPrintable(run.err));
    // The pictures are square, so the thumbnail fills 128 x 128.
    QCOMPARE(QImage(cached + QStringLiteral(".jpg")).size(), QSize(128, 128));
}

void TestIntake::namesWithLineBreaks_data()
{
    // A file (or a folder, and all in it) whose name a block's list of files, one a line, cannot keep.
    QTest::addColumn<QString>("file");
    // What is passed to the tool. It differs from the file when the line break is in a folder's
    // name: then the folder is given and refused with all it holds.
    QTest::addColumn<QString>("given");
    QTest::newRow("a picture") << "two\nlines.png" << "two\nlines.png";
    QTest::newRow("a carriage return") << "cr\r.png" << "cr\r.png";
    QTest::newRow("a folder") << "two\nlines/a.png" << "two\nlines";
}

void TestIntake::namesWithLineBreaks()
{
    QFETCH(QString, file);
    QFETCH(QString, given);
    writePng(fixture(file), 8, 8);
    const QString plain = fixture(QStringLiteral("plain.png"));
    writePng(plain, 8, 8, 1);
    const KestrovaTest::ToolResult run = KestrovaTest::runTool(
        {QStringLiteral("intake"), QStringLiteral("--cache-directory"), fixture(QStringLiteral("cache")),
         fixture(given), plain},
        fixture(QStringLiteral("home")));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QString shown = fixture(given);
    // The message shows the breaks as backslash sequences, so that it stays on one line itself.
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
    QVERIFY2(run.err.contains(QStringLiteral("intake: not taken: %1: its name holds a line break, which a block's "
                                             "list of files cannot keep\n").arg(shown)),
             qPrintable(run.err));
    // Only the plain picture may appear. A name with a line break written into a value would have
    // shown up here as further or broken lines.
    const QStringList values = run.out.split(QLatin1Char('\n')).filter(QStringLiteral("  value "));
    QCOMPARE(values, QStringList{QStringLiteral("  value ") + plain});
}

void TestIntake::toolSpecialFiles_data()
{
    // Through the tool: a clear error and a non-zero exit in bounded time and memory, the rest still taken.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("FIFO") << "fifo" << "not read: a FIFO";
    QTest::newRow("link to /dev/zero") << "device" << "not read: a device";
    QTest::newRow("link to a picture") << "link" << "";
}

void TestIntake::toolSpecialFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    const QString picture = fixture(QStringLiteral("Pics/one.png"));
    writePng(picture, 8, 8);
    // Each name has a suffix of a kind the intake takes, so the refusal comes from what the file
    // is and not from its name.
    const QString special = fixture(kind == QLatin1String("device") ? QStringLiteral("special.txt")
                                                                     : QStringLiteral("special.png"));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(special).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(kind == QLatin1String("device") ? QStringLiteral("/dev/zero") : picture, special));
    // Read before the run, because the mark also covers the children of earlier tests. The check
    // then limits how far this run raised it.
    const long reference = childrenPeakKiB();
    const KestrovaTest::ToolResult result = KestrovaTest::runTool(
        {QStringLiteral("intake"), QStringLiteral("--cache-directory"), fixture(QStringLiteral("cache")), special,
         picture},
        fixture(QStringLiteral("home")));
    QVERIFY2(childrenPeakKiB() - reference < 512 * 1024, qPrintable(QString::number(childrenPeakKiB())));
    // The picture comes after the special file in the arguments and has to be taken all the same.
    QVERIFY2(result.out.contains(QLatin1String("  value ") + picture), qPrintable(result.out));
    if (error.isEmpty()) {
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        // A link given directly is taken under its own path, whereas the analyser passes over
        // links it meets inside a folder.
        QVERIFY2(result.out.contains(QLatin1String("  value ") + special), qPrintable(result.out));
        return;
    }
    // A file that cannot be read makes the run fail even though the picture was taken. This
    // differs from a file of an unknown kind, which tool() shows beside a good one with exit code
    // 0.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("intake: %1: %2\n").arg(special, error)), qPrintable(result.err));
}

void TestIntake::toolFullCache()
{
    // Only a real file system meets the cache's writer: the save file's seam does not reach it.
    CFullDisk disk;
    if (!disk.isMounted())
        QSKIP("no small file system can be mounted here");
    const QString picture = fixture(QStringLiteral("Pics/one.png"));
    writePng(picture, 8, 8);
    // The copy's name follows from the picture's digest, so its full path can be given in the
    // expected message before the tool has run.
    const QString cached = disk.filePath(QString::fromLatin1(fileMd5(picture)) + QStringLiteral(".png"));
    const QStringList args = {QStringLiteral("intake"), QStringLiteral("--cache-directory"), disk.path(), picture};
    // Filled before the tool starts, so that its first write to the cache meets a full disk.
    disk.fill();
    const KestrovaTest::ToolResult full = KestrovaTest::runTool(args, fixture(QStringLiteral("home")));
    QCOMPARE(full.exitCode, 1);
    QVERIFY2(full.err.contains(QStringLiteral("Unable to write %1: No space left on device").arg(cached)),
             qPrintable(full.err));
    // Nothing is recorded: not the copy, nor an index naming it.
    QVERIFY(!QFileInfo::exists(cached));
    // An index entry without its copy would make the next run report the picture as existing and
    // never copy it.
    QVERIFY(!QFileInfo::exists(disk.filePath(QStringLiteral("collection.xml"))));

    disk.release();
    const KestrovaTest::ToolResult again = KestrovaTest::runTool(args, fixture(QStringLiteral("home")));
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    // With room again, the same command has to do the whole work: "exists" in the output would
    // mean that the failed run had recorded the picture.
    QVERIFY(!again.out.contains(QLatin1String("exists")));
    QVERIFY(QFileInfo(cached).isFile());
}

// The class with Q_OBJECT is declared in this source and not in a header, so the moc output has to
// be included below it.
KESTROVA_WIDGETS_TEST_MAIN(TestIntake)
#include "tst_intake.moc"
