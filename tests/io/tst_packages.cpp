// Project packages: layout, export and import, unsafe and lying packages, the cache controller on its
// worker thread, the resource manager and the package commands of kestrova-tool.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "blockdata/cgenericmapmodel.h"
#include "ccachecontroller.h"
#include "ccachepackage.h"
#include "ccachepackageitem.h"
#include "ccontentcontroller.h"
#include "cfulldisk.h"
#include "chttptestserver.h"
#include "tree/cmagazine.h"
#include "blockdata/cblockprocessor.h"
#include "cnamfactory.h"
#include "tree/cpageitem.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"
#include "cresourcemanager.h"
#include "csampleproject.h"
#include "csignalrecorder.h"
#include "ctestpackage.h"
#include "utilities/csavefile.h"
#include "utilities/cvariables.h"
#include "cxmldata.h"
#include "utilities/pendingoperation.h"
#include "testmain.h"

#include <algorithm>

#include <quazip.h>
#include <quazipfile.h>

#include <QBuffer>
#include <QDataStream>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

using KestrovaTest::runTool;
using KestrovaTest::ToolResult;

namespace {
using Type = CCachePackageItem::CacheItemType;

using Entry = CTestPackage::Entry;

// What a package operation reported. `finished` is set on success and on failure alike, so a test
// has to look at both fields: `finished` false means that no signal came at all, and an empty
// `error` means success only once `finished` is true.
struct Outcome
{
    bool finished = false;
    QString error;
};

// Makes repeatable pseudo-random bytes with a linear congruential step in unsigned 32-bit
// arithmetic, where wrapping is well defined. Each byte is bits 16 to 23 of the state: with seed 0
// the state starts at 1, the first step gives 1103527590 and the first byte is 0xC6. The sequence
// depends on the seed alone, so a shorter pattern is a prefix of a longer one with the same seed.
// Tests rebuild the expected content by calling it again with the same two numbers. Size 0 gives
// an empty array.
QByteArray pattern(int size, int seed)
{
    QByteArray data(size, Qt::Uninitialized);
    quint32 x = quint32(seed) * 2654435761u + 1;
    for (int i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        data[i] = char(x >> 16);
    }
    return data;
}

// Creates the folders on the way and replaces whatever the file held before. Empty data is a valid
// case: nothing is written, 0 equals 0 and the result is true, with an empty file left on disk.
bool writeBytes(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Returns the text "<missing>" for a file that cannot be opened, so that a comparison tells an
// absent file from an empty one. exportPacksEverySite compares with that text directly to show
// that no zip was left.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The bytes that open a package: 20 of magic, a 16-bit version and a 32-bit item count, 26 in all
// and big-endian. Tests patch the result by position, so the count has to stay at byte 22.
QByteArray header(qint16 version, qint32 count, const QByteArray &magic = CCachePackage::magic)
{
    return CTestPackage::header(version, count, magic);
}

QByteArray indexedPackage(const QList<Entry> &entries, qint16 version = 3)
{
    return CTestPackage::indexed(entries, version);
}

// Builds the layout without an index, in which each record carries its own name, type, size and
// data, one after another. A reader finds the second record only by walking over the first.
QByteArray sequentialPackage(const QList<Entry> &entries, qint16 version)
{
    QByteArray bytes = header(version, entries.size());
    // Append starts the stream behind the header. With plain WriteOnly it would start at position
    // 0 and the first record would land on the magic.
    QDataStream out(&bytes, QIODevice::Append);
    for (const Entry &entry : entries) {
        out << entry.name << entry.type << qint32(entry.data.size());
        // Raw, because the length has just been written by hand. Streaming the QByteArray with <<
        // would put a second 32-bit length in front of the data and shift all that follows.
        out.writeRawData(entry.data.constData(), entry.data.size());
    }
    return bytes;
}

// Builds a zip in memory and returns an empty array when it cannot be opened or an entry cannot be
// started, which callers check. QMap hands out its keys in order, so with the names used in
// unsafeNames "../../z" and "../z" come before "ok.txt" in the zip.
QByteArray zipWith(const QMap<QString, QByteArray> &files)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return QByteArray();
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(it.key())))
            return QByteArray();
        file.write(it.value());
        file.close();
    }
    // Closing writes the central directory, without which the bytes are no readable zip. It has to
    // happen before `bytes` is returned.
    zip.close();
    return bytes;
}

// A zip of one entry: size bytes of `fill`, written in pieces so that they are never held whole.
bool writeZip(const QString &path, const QString &name, qint64 size, char fill)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    QuaZipFile file(&zip);
    QuaZipNewInfo info(name);
    if (!file.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_BEST_COMPRESSION))
        return false;
    const QByteArray piece(1 << 20, fill);
    // Counts down by whole pieces of 1 MiB while qMin trims the last write, so `left` may end
    // below zero without harm. For 3 MiB the loop runs three times; for 1.5 MiB it would write
    // 1048576 and then 524288 bytes.
    for (qint64 left = size; left > 0; left -= piece.size())
        file.write(piece.constData(), qMin<qint64>(left, piece.size()));
    file.close();
    zip.close();
    // Judged after both closes, because closing the file ends the entry and closing the zip writes
    // its directory, and either can still fail, for example on a full disk.
    return file.getZipError() == ZIP_OK && zip.getZipError() == ZIP_OK;
}

// Runs one operation on a package that lives in the calling thread. The signals arrive through
// direct calls while `operation` runs, so the outcome is complete when it returns and no event
// loop is needed. The same package can be passed again: the connections belong to `context`, which
// ends with the call, so a later operation cannot write into an outcome that is gone. Packages
// inside a CCacheController work on another thread and are followed with Watched instead.
Outcome runPackage(CCachePackage &package, const std::function<void()> &operation)
{
    Outcome outcome;
    QObject context;
    QObject::connect(&package, &CCachePackage::operationFinished, &context, [&] { outcome.finished = true; });
    QObject::connect(&package, &CCachePackage::operationFailed, &context, [&](const QString &error) {
        outcome.finished = true;
        outcome.error = error;
    });
    operation();
    return outcome;
}

// Keeps the outcome of a PendingOperation, which deletes itself after finishing.
struct Watched
{
    // An operation may be refused on the spot, and then its `finished` signal can no longer be
    // waited for; that is why the constructor asks isFinished first. Otherwise the error text is
    // copied inside the signal handler, while the operation still exists. The pointer is not kept,
    // so reading `outcome` later never touches a deleted object. The connection is tied to the
    // member `context` and ends with this object.
    explicit Watched(PendingOperation *operation)
    {
        if (operation->isFinished())
            outcome = {true, operation->error()};
        QObject::connect(operation, &PendingOperation::finished, &context, [this](PendingOperation *op) {
            outcome = {true, op->error()};
        });
    }
    QObject context;
    Outcome outcome;
};

// Blocks the worker thread of a controller until released (also when a test fails early).
class WorkerGate
{
public:
    // Posts a blocking call to the thread that `package()` lives in and returns at once. Work
    // posted to that thread afterwards stays behind it in the event queue, which gives a test time
    // to make several requests in a known order. Create the gate after the controller, so that it
    // is destroyed first and the worker is running again when the controller goes.
    explicit WorkerGate(CCacheController &controller)
    {
        QSemaphore *semaphore = &m_semaphore;
        QMetaObject::invokeMethod(
            controller.package(), [semaphore] { semaphore->acquire(); }, Qt::QueuedConnection);
    }
    ~WorkerGate() { release(); }
    void release()
    {
        // Gives out a single token however often it is called. The destructor calls it as well, so
        // an explicit release followed by the end of the scope must not count twice.
        if (!m_released)
            m_semaphore.release();
        m_released = true;
    }

private:
    QSemaphore m_semaphore;
    bool m_released = false;
};

// Turns a controller state into its enumerator's name, so that a failed comparison in
// controllerLoadSequence shows words rather than numbers. A value outside the enum has no key and
// gives an empty text.
QString stateText(int state)
{
    return QLatin1String(QMetaEnum::fromType<CCacheController::CacheControllerState>().valueToKey(state));
}
}

// Qt Test runs the private slots in the order of declaration: initTestCase once, then init before
// each test function and again before each of its data rows. A slot ending in `_data` supplies the
// rows for the one it is named after. The tests share the temporary root and the process-wide
// cache path, so each has to leave the cache folder in a state that init can clear. The class is
// declared in a .cpp file, hence the .moc include at the end.
class TestPackages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void indexLayout();
    void roundTrip();
    void blockCopy_data();
    void blockCopy();
    void refusedPackages_data();
    void refusedPackages();
    void unsafeNames_data();
    void unsafeNames();
    void zipBounds_data();
    void zipBounds();
    void sequentialLayout_data();
    void sequentialLayout();
    void legacyHeader_data();
    void legacyHeader();
    void abortImport_data();
    void abortImport();
    void selectiveImport();
    void cleanupOwnership();
    void fileIsPackage_data();
    void fileIsPackage();

    void controllerLoadSequence();
    void controllerBusy();
    void controllerPreparedLoad_data();
    void controllerPreparedLoad();
    void controllerOwnOutcomes();
    void controllerAbort_data();
    void controllerAbort();
    void controllerAbortDuringCleanupStep();
    void controllerFailureWithoutText();
    void exportWhileProjectChanges();
    void exportPacksEverySite_data();
    void exportPacksEverySite();
    void cleanupUnneededCache();

    void resourcesFromPackage_data();
    void resourcesFromPackage();
    void resourcesFromCacheFolder_data();
    void resourcesFromCacheFolder();
    void diskCacheServesOnlyReads();

    void toolImportChecksDocument_data();
    void toolImportChecksDocument();
    void toolSampleListAndImport();

private:
    // Joins without a separator, which works because cachePath ends in a slash; initTestCase
    // checks that. The name may hold sub-folders, as in "site/index.html".
    QString cache(const QString &name) const { return CAppPaths::cachePath() + name; }
    QString source(const QString &name) const { return m_root.filePath(QStringLiteral("source/") + name); }
    // Writes a package of source files with the project's own writer; false when it fails.
    bool exportSources(const QString &output, const QList<QPair<QString, Type>> &files);
    // A package with a document and one data item of the given size.
    QString documentAndData(int dataSize);
    // Sorted names of what lies directly in the cache folder, folders included. Hidden entries are
    // left out because QDir::Hidden is not asked for, so the owner's marker does not appear in the
    // lists that refusedPackages and cleanupUnneededCache compare.
    QStringList cacheEntries() const;

    // Removed with all its content when the test object goes. Cache, source files and output
    // packages all live below it, so no test writes its files into the user's own cache folder.
    QTemporaryDir m_root;
};

void TestPackages::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The path has to be set before CAppPaths::init, so that the folders are prepared below the
    // temporary root. It is given without a final slash and must read back with one.
    CAppPaths::setCachePath(m_root.filePath(QStringLiteral("cache")));
    CAppPaths::init();
    QCOMPARE(CAppPaths::cachePath(), m_root.filePath(QStringLiteral("cache/")));
}

void TestPackages::init()
{
    // Cache and fonts are emptied through the program's own function, which refuses a folder
    // without its marker. A test that removes the marker and does not put it back therefore makes
    // the next test fail here. The source folder is the test's own and is simply deleted. Packages
    // written directly into the root stay, which is why tests overwrite them.
    QVERIFY(CCachePackage::clearOwnedFolder(CAppPaths::cachePath()));
    QVERIFY(CCachePackage::clearOwnedFolder(CAppPaths::fontsPath()));
    QDir(m_root.filePath(QStringLiteral("source"))).removeRecursively();
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("source"))));
}

bool TestPackages::exportSources(const QString &output, const QList<QPair<QString, Type>> &files)
{
    // The items get the package as their parent and are freed with it when this function ends. The
    // order of `files` becomes the order of the items in the package, which indexLayout relies on.
    CCachePackage package;
    QList<CCachePackageItem *> items;
    for (const auto &file : files)
        items.append(new CCachePackageItem(file.first, file.second, &package));
    const Outcome outcome = runPackage(package, [&] { package.exportItems(output, items); });
    // Both conditions are needed: an export that emitted neither signal would have an empty error
    // too, and must count as failed.
    return outcome.finished && outcome.error.isEmpty();
}

QString TestPackages::documentAndData(int dataSize)
{
    // The document is fixed at 1000 bytes and the data item has the caller's size. Tests tell the
    // two items apart by these sizes when subSizeChanged reports them, so `dataSize` must differ
    // from 1000 there. An empty result means that the export failed. Each call replaces the same
    // fixture file.
    const QString output = m_root.filePath(QStringLiteral("fixture.oka"));
    writeBytes(source(QStringLiteral("magazine.mgp")), pattern(1000, 1));
    writeBytes(source(QStringLiteral("data.bin")), pattern(dataSize, 2));
    if (!exportSources(output, {{source(QStringLiteral("magazine.mgp")), CCachePackageItem::DocumentItem},
                                {source(QStringLiteral("data.bin")), CCachePackageItem::DataItem}}))
        return QString();
    return output;
}

QStringList TestPackages::cacheEntries() const
{
    return QDir(CAppPaths::cachePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

void TestPackages::indexLayout()
{
    const QStringList names = {QStringLiteral("magazine.mgp"), QStringLiteral("a.png"), QStringLiteral("café.bin")};
    const QList<int> sizes = {1000, 300, 7};
    QList<QPair<QString, Type>> files;
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY(writeBytes(source(names.at(i)), pattern(sizes.at(i), i)));
        files.append({source(names.at(i)), i == 0 ? CCachePackageItem::DocumentItem : CCachePackageItem::DataItem});
    }
    const QString output = m_root.filePath(QStringLiteral("layout.oka"));
    QVERIFY(exportSources(output, files));

    const QByteArray bytes = readBytes(output);
    // The header is read by hand here, field by field, rather than with the project's reader, so
    // that a change made to writer and reader together would still be noticed as a change of the
    // file format.
    QDataStream in(bytes);
    QByteArray magic(20, 0);
    in.readRawData(magic.data(), 20);
    qint16 version = 0;
    qint32 count = 0;
    qint64 indexSize = 0, dataOffset = 0;
    in >> version >> count >> indexSize >> dataOffset;
    QCOMPARE(magic, QByteArray("MagazineCachePackage"));
    QCOMPARE(version, qint16(3));
    QCOMPARE(count, 3);
    // The index size counts its own two 64-bit numbers, which make 16, and for each item 1 byte of
    // type, 8 of size, 4 of name length and 2 for each UTF-16 unit of the name. The names have 12,
    // 5 and 8 units, so the items take 37, 23 and 29 bytes and the index 105. The data then starts
    // at 26 + 105 = 131.
    qint64 expectedIndex = 16;
    for (const QString &name : names)
        expectedIndex += 13 + 2 * name.size();
    QCOMPARE(indexSize, expectedIndex);
    QCOMPARE(dataOffset, 26 + indexSize);

    QString error;
    const CCachePackage::ItemList items = CCachePackage::getItemsList(output, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(int(items.size()), 3);
    // The items' data lie back to back in index order: they start at 131, 1131 and 1431, and the
    // last one ends at 1438, which has to be the size of the file. Any padding or trailer would
    // break the final comparison.
    qint64 offset = dataOffset;
    for (int i = 0; i < int(items.size()); ++i) {
        const CCachePackageItem *item = items[size_t(i)].get();
        QCOMPARE(item->fileName(), names.at(i));
        // The numbers are part of the file format: 2 is the document, 0 is a data file, and the
        // hand-built packages in this test use 3 for a font. Renumbering the enum would make
        // existing packages unreadable.
        QCOMPARE(int(item->type()), i == 0 ? 2 : 0);
        QCOMPARE(item->size(), qint64(sizes.at(i)));
        QCOMPARE(item->offset(), offset);
        QCOMPARE(bytes.mid(int(offset), sizes.at(i)), pattern(sizes.at(i), i));
        offset += sizes.at(i);
    }
    QCOMPARE(offset, qint64(bytes.size()));
}

void TestPackages::roundTrip()
{
    const QMap<QString, QByteArray> site = {{QStringLiteral("index.html"), pattern(500, 10)},
                                            {QStringLiteral("img/a.png"), pattern(70000, 11)}};
    for (auto it = site.cbegin(); it != site.cend(); ++it)
        QVERIFY(writeBytes(cache(QStringLiteral("site/") + it.key()), it.value()));
    // Folder names are relative to the cache and so are the returned zip names. The zip is made
    // beside the folder, which is where the export below picks it up.
    QCOMPARE(CCachePackage::packFolders({QStringLiteral("site")}), QStringList{QStringLiteral("site.zip")});

    const QByteArray document = pattern(3000, 1);
    // Two full blocks and 7 bytes more, so the copy has to handle a last block that is not full.
    // The empty file in the same package covers the other end, an item with no block at all.
    const QByteArray big = pattern(2 * int(CCachePackageItem::blockSize) + 7, 2);
    const QByteArray font = pattern(900, 3);
    QVERIFY(writeBytes(source(QStringLiteral("project.mgp")), document));
    QVERIFY(writeBytes(source(QStringLiteral("big.bin")), big));
    QVERIFY(writeBytes(source(QStringLiteral("empty.dat")), QByteArray()));
    QVERIFY(writeBytes(source(QStringLiteral("Own.ttf")), font));
    const QString output = m_root.filePath(QStringLiteral("roundtrip.oka"));
    QVERIFY(exportSources(output, {{source(QStringLiteral("project.mgp")), CCachePackageItem::DocumentItem},
                                   {source(QStringLiteral("big.bin")), CCachePackageItem::DataItem},
                                   {source(QStringLiteral("empty.dat")), CCachePackageItem::DataItem},
                                   {cache(QStringLiteral("site.zip")), CCachePackageItem::DataItem},
                                   {source(QStringLiteral("Own.ttf")), CCachePackageItem::FontItem}}));

    // The progress total counts the bytes stored in the package, so the site counts with the size
    // of its zip and not with its unpacked 70500 bytes. The size must be read now, since the next
    // line deletes the zip.
    const qint64 totalSize = document.size() + big.size() + font.size() + QFileInfo(cache("site.zip")).size();
    QVERIFY(CCachePackage::clearOwnedFolder(CAppPaths::cachePath()));
    CCachePackage package;
    QSignalSpy totalPos(&package, &CCachePackage::totalPosChanged);
    const Outcome outcome = runPackage(package, [&] { package.importPackage(output); });
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.error, QString());
    QCOMPARE(package.errors(), QStringList());
    // The document was exported as project.mgp, yet an import writes it as magazine.mgp whatever
    // its name in the package. The old name must not appear beside it.
    QCOMPARE(package.xmlFilename(), cache(QStringLiteral("magazine.mgp")));
    QCOMPARE(readBytes(cache(QStringLiteral("magazine.mgp"))), document);
    QVERIFY(!QFile::exists(cache(QStringLiteral("project.mgp"))));
    QCOMPARE(readBytes(cache(QStringLiteral("big.bin"))), big);
    QCOMPARE(readBytes(cache(QStringLiteral("empty.dat"))), QByteArray());
    QCOMPARE(readBytes(CAppPaths::fontsPath() + QStringLiteral("Own.ttf")), font);
    for (auto it = site.cbegin(); it != site.cend(); ++it)
        QCOMPARE(readBytes(cache(QStringLiteral("site/") + it.key())), it.value());
    // An imported zip is unpacked into a folder of the same name and then removed, so "site.zip"
    // turns into "site/" and does not stay next to it.
    QVERIFY(!QFile::exists(cache(QStringLiteral("site.zip"))));
    QVERIFY(!totalPos.isEmpty());
    QCOMPARE(totalPos.last().first().toLongLong(), totalSize);
}

void TestPackages::blockCopy_data()
{
    // The expected texts are "bytes done/bytes in total" after each block. With blocks of 262144
    // bytes, a file of 262145 reports 262144/262145 and then 262145/262145, while an empty file
    // reports nothing. A progress display must therefore not wait for a signal from an empty item.
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("blocks");

    QTest::newRow("empty") << 0 << QStringList();
    QTest::newRow("one byte") << 1 << QStringList{"1/1"};
    QTest::newRow("one block") << 262144 << QStringList{"262144/262144"};
    QTest::newRow("block and a byte") << 262145 << QStringList{"262144/262145", "262145/262145"};
}

void TestPackages::blockCopy()
{
    QFETCH(int, size);
    QFETCH(QStringList, blocks);
    const QByteArray data = pattern(size, 5);
    QVERIFY(writeBytes(source(QStringLiteral("item.bin")), data));

    QStringList written;
    QByteArray stream;
    {
        // This item reads from a file on disk and takes its size from there. The stream must end
        // up with the bare data, without name or length, since the package writer stores those
        // elsewhere.
        CCachePackageItem item(source(QStringLiteral("item.bin")), CCachePackageItem::DataItem, nullptr);
        QCOMPARE(item.size(), qint64(size));
        connect(&item, &CCachePackageItem::blockWritten, this,
                [&](int done, int total) { written << QStringLiteral("%1/%2").arg(done).arg(total); });
        QDataStream out(&stream, QIODevice::WriteOnly);
        QVERIFY(item.write(out, nullptr));
    }
    QCOMPARE(written, blocks);
    QCOMPARE(stream, data);

    QStringList read;
    // The other constructor describes an item as an index would: name, type, size and offset. Its
    // read takes exactly `size` bytes from the stream and writes them below the cache folder under
    // that name.
    CCachePackageItem item(QStringLiteral("copy.bin"), CCachePackageItem::DataItem, size, 0, nullptr);
    connect(&item, &CCachePackageItem::blockReaded, this,
            [&](int done, int total) { read << QStringLiteral("%1/%2").arg(done).arg(total); });
    QDataStream in(stream);
    QVERIFY2(item.read(in, nullptr), qPrintable(item.errorText()));
    QCOMPARE(read, blocks);
    QCOMPARE(readBytes(cache(QStringLiteral("copy.bin"))), data);
}

void TestPackages::refusedPackages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("importError"); // "%1" stands for the package path
    QTest::addColumn<QString>("indexError");

    const QString wrongHeader = QStringLiteral("Input file is not valid cache file (wrong or missing header)");
    const QString badHeader = QStringLiteral("Input file is not valid cache file (header is not valid)");
    // Leaves 10 of the item's 1000 data bytes while the index still claims 1000. The index itself
    // is intact, so the mismatch shows only when sizes are compared with the end of the file.
    QByteArray pastEnd = indexedPackage({{2, QStringLiteral("magazine.mgp"), pattern(1000, 1)}});
    pastEnd.chop(990);
    // One item whose name claims to be 0x7FFFFFF0 bytes long, followed by just 100. A reader that
    // reserved memory for the stated length before comparing it with the file would ask for nearly
    // 2 GiB.
    QByteArray hugeName = header(3, 1);
    {
        QDataStream out(&hugeName, QIODevice::Append);
        out << qint64(100) << qint64(142) << qint8(0) << qint64(1) << quint32(0x7FFFFFF0);
        hugeName += QByteArray(100, 'x');
    }
    // The name length sits at byte 51: 26 of header, 16 for the two index numbers, 1 of type and 8
    // of size. A length of 3 fits into the file but cannot be a UTF-16 text, which takes 2 bytes
    // for each unit.
    QByteArray oddName = hugeName;
    oddName.replace(51, 4, QByteArray::fromHex("00000003"));
    // The data offset is 1, which lies within the 26 bytes of the header, so the item's data would
    // overlap the magic. The item is empty, so its size alone gives no reason to refuse it.
    QByteArray offsetPastEnd = header(3, 1);
    {
        QDataStream out(&offsetPastEnd, QIODevice::Append);
        out << qint64(16) << qint64(1) << qint8(0) << qint64(0) << QStringLiteral("a");
    }
    // Only the count is at odds with the file here: 2147483647 items in 42 bytes, with an index of
    // 16 bytes, which is the size of an index without any item.
    QByteArray manyItems = header(3, 0x7FFFFFFF);
    {
        QDataStream out(&manyItems, QIODevice::Append);
        out << qint64(16) << qint64(42);
    }
    // The count starts at byte 22, after 20 of magic and 2 of version. 0x80000000 read as a signed
    // 32-bit number is -2147483648, which a check for "too many" alone would let through.
    QByteArray negativeItems = manyItems;
    negativeItems.replace(22, 4, QByteArray::fromHex("80000000"));
    QByteArray sequentialShort = sequentialPackage({{2, QStringLiteral("magazine.mgp"), pattern(1000, 1)}}, 0);
    sequentialShort.chop(990);

    QTest::newRow("wrong magic") << header(3, 1, "MagazineCachePackagX") + QByteArray(30, 0)
                                 << wrongHeader + QStringLiteral(": %1") << wrongHeader;
    QTest::newRow("legacy header outside the player") << header(3, 1, "VarnholmskadeXXXXXXX") + QByteArray(30, 0)
                                                      << wrongHeader + QStringLiteral(": %1") << wrongHeader;
    QTest::newRow("short header") << CCachePackage::magic + QByteArray(1, 0) << badHeader + QStringLiteral(": %1")
                                  << badHeader;
    QTest::newRow("version 7") << header(7, 1) << QStringLiteral("File can't be opened: Unknown format: 7(file name: %1)")
                               << QStringLiteral("File can't be opened: Unknown format 7");
    // The version is a signed 16-bit number, so the stored bytes FF FE are reported as -2 and not
    // as 65534.
    QTest::newRow("version reading negative") << header(-2, 1)
                                              << QStringLiteral("File can't be opened: Unknown format: -2(file name: %1)")
                                              << QStringLiteral("File can't be opened: Unknown format -2");
    QTest::newRow("no items") << indexedPackage({}) << QStringLiteral("File is empty") << QStringLiteral("File is empty");
    // Version 0 is too old for the index reader, as later rows show, yet an empty package of that
    // version is reported as empty. The item count is thus judged before the support for the
    // layout.
    QTest::newRow("no items, version 0") << sequentialPackage({}, 0) << QStringLiteral("File is empty")
                                         << QStringLiteral("File is empty");
    QTest::newRow("2^31 - 1 items in a short file") << manyItems << QStringLiteral("Package claims 2147483647 items")
                                                    << QStringLiteral("Package claims 2147483647 items");
    QTest::newRow("negative item count") << negativeItems << QStringLiteral("Package claims -2147483648 items")
                                         << QStringLiteral("Package claims -2147483648 items");
    QTest::newRow("sequential, 2^31 - 1 items") << header(1, 0x7FFFFFFF) + QByteArray(20, 0)
                                                << QStringLiteral("Package claims 2147483647 items")
                                                << QStringLiteral("Package claims 2147483647 items");
    QTest::newRow("item runs past the end") << pastEnd << QStringLiteral("Package item 0 runs past the end of the file")
                                            << QStringLiteral("Package item 0 runs past the end of the file");
    QTest::newRow("huge name length") << hugeName << QStringLiteral("Package index holds an invalid item name length")
                                      << QStringLiteral("Package index holds an invalid item name length");
    QTest::newRow("odd name length") << oddName << QStringLiteral("Package index holds an invalid item name length")
                                     << QStringLiteral("Package index holds an invalid item name length");
    QTest::newRow("data offset inside the header") << offsetPastEnd << badHeader << badHeader;
    // Two items an import would write to the same file: refused before anything is written.
    const QByteArray document = pattern(300, 1);
    const QString collision = QStringLiteral("Package items 0 (magazine.mgp) and 1 (magazine.mgp) would both be "
                                             "written to magazine.mgp");
    QTest::newRow("data item named like the document")
        << indexedPackage({{2, QStringLiteral("magazine.mgp"), document}, {0, QStringLiteral("magazine.mgp"), "x"}})
        << collision << collision;
    // Names are compared after cleaning, so "./magazine.mgp" is magazine.mgp, and a document takes
    // that target whatever its own name. Comparing the stored names as they are would find
    // "./magazine.mgp" and "p.mgp" different and let one overwrite the other.
    QTest::newRow("data item naming the document through \".\"")
        << indexedPackage({{0, QStringLiteral("./magazine.mgp"), "x"}, {2, QStringLiteral("p.mgp"), document}})
        << QStringLiteral("Package items 0 (magazine.mgp) and 1 (p.mgp) would both be written to magazine.mgp")
        << QStringLiteral("Package items 0 (magazine.mgp) and 1 (p.mgp) would both be written to magazine.mgp");
    QTest::newRow("two documents") << indexedPackage({{2, QStringLiteral("a.mgp"), document},
                                                      {2, QStringLiteral("b.mgp"), document}})
                                   << QStringLiteral("Package items 0 (a.mgp) and 1 (b.mgp) would both be written")
                                   << QStringLiteral("Package items 0 (a.mgp) and 1 (b.mgp) would both be written");
    QTest::newRow("one data name twice") << indexedPackage({{2, QStringLiteral("magazine.mgp"), document},
                                                            {0, QStringLiteral("a.png"), "1"},
                                                            {0, QStringLiteral("a.png"), "2"}})
                                         << QStringLiteral("Package items 1 (a.png) and 2 (a.png)")
                                         << QStringLiteral("Package items 1 (a.png) and 2 (a.png)");
    QTest::newRow("sequential, data item named like the document")
        << sequentialPackage({{2, QStringLiteral("magazine.mgp"), document}, {0, QStringLiteral("magazine.mgp"), "x"}},
                             1)
        << collision << collision;
    // Importer and index reader part ways for version 0: the importer walks the records and finds
    // the collision, the index reader stops at the version. The same package as version 1 gives
    // both the same error.
    QTest::newRow("sequential version 0, data item named like the document")
        << sequentialPackage({{2, QStringLiteral("magazine.mgp"), document}, {0, QStringLiteral("magazine.mgp"), "x"}},
                             0)
        << collision << QStringLiteral("File can't be opened: Format is not supported (too old).");
    QTest::newRow("sequential, short data") << sequentialShort
                                            << QStringLiteral("Unable to read package file: Package item magazine.mgp")
                                            << QStringLiteral("File can't be opened: Format is not supported (too old).");
}

void TestPackages::refusedPackages()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, importError);
    QFETCH(QString, indexError);
    const QString path = m_root.filePath(QStringLiteral("broken.oka"));
    QVERIFY(writeBytes(path, bytes));
    // Only some rows name the package path. QString::arg prints a warning when there is no place
    // marker to fill, so the rows without one are left alone.
    if (importError.contains(QLatin1String("%1")))
        importError = importError.arg(path);

    CCachePackage package;
    const Outcome outcome = runPackage(package, [&] { package.importPackage(path); });
    QVERIFY(outcome.finished);
    // Expected texts are beginnings: several messages go on with details, such as the reason after
    // the item name, that the rows do not spell out.
    QVERIFY2(outcome.error.startsWith(importError), qPrintable(outcome.error));
    // No refused package may leave a file behind, not even the one whose document breaks off after
    // 10 bytes. A half-written document would otherwise look like an imported project.
    QCOMPARE(cacheEntries(), QStringList());

    // The index reader is a separate way into the same file, so each package has to be refused
    // there as well, with an empty list and a text of its own.
    QString error;
    const CCachePackage::ItemList items = CCachePackage::getItemsList(path, &error);
    QVERIFY(items.empty());
    QVERIFY2(error.startsWith(indexError), qPrintable(error));
}

void TestPackages::zipBounds_data()
{
    // A zip unpacks to no more than 100 times its own size and 4 GiB (both settings): a 200 KB zip of
    // zeros would otherwise write 200 MB. Refused zips write nothing.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("maxUnpacked");
    QTest::addColumn<qint64>("ratio");
    QTest::addColumn<bool>("unpacks");
    // A zero in the two settings columns means that the program's default stays in force. Zeros
    // shrink about a thousandfold, so the default ratio of 100 already stops this zip far below
    // the 4 GiB bound.
    QTest::newRow("200 MB of zeros") << qint64(200) * 1024 * 1024 << qint64(0) << qint64(0) << false;
    // The ratio is raised out of the way here, so the total alone decides: 3145728 bytes against a
    // bound of 2097152.
    QTest::newRow("over the total bound") << qint64(3) * 1024 * 1024 << qint64(2) * 1024 * 1024
                                          << qint64(1000000) << false;
    // The raised ratio is needed here too. 3 MiB of zeros make a zip of about 3 KB, which the
    // default ratio would hold to roughly 300 KB.
    QTest::newRow("within both") << qint64(3) * 1024 * 1024 << qint64(0) << qint64(1000000) << true;
}

void TestPackages::zipBounds()
{
    QFETCH(qint64, size);
    QFETCH(qint64, maxUnpacked);
    QFETCH(qint64, ratio);
    QFETCH(bool, unpacks);
    QSettings settings;
    // QSettings outlives the test, and a failed QCOMPARE returns from the function at once. The
    // guard removes both keys on each way out, so that later rows and tests meet the defaults
    // again.
    const auto restore = qScopeGuard([&settings] {
        settings.remove(QStringLiteral("package/maxUnpackedSize"));
        settings.remove(QStringLiteral("package/maxUnpackRatio"));
    });
    if (maxUnpacked > 0)
        settings.setValue(QStringLiteral("package/maxUnpackedSize"), maxUnpacked);
    if (ratio > 0)
        settings.setValue(QStringLiteral("package/maxUnpackRatio"), ratio);
    const QString zip = m_root.filePath(QStringLiteral("bomb.zip"));
    QVERIFY(writeZip(zip, QStringLiteral("zeros.bin"), size, '\0'));
    const qint64 zipSize = QFileInfo(zip).size();
    const QString folder = m_root.filePath(QStringLiteral("bomb"));
    QDir(folder).removeRecursively();
    const CPeakMemory memory;
    QString error;
    QCOMPARE(CCachePackage::unpackZip(zip, folder, &error), unpacks);
    QVERIFY2(memory.growth() < 512LL * 1024 * 1024, qPrintable(QString::number(memory.growth())));
    if (unpacks) {
        QCOMPARE(QFileInfo(folder + QStringLiteral("/zeros.bin")).size(), size);
    } else {
        // The message names the bound that applied. With the defaults that is 100 times the size
        // of the zip, because for a zip this small that is much less than 4 GiB.
        const qint64 limit = maxUnpacked > 0 ? maxUnpacked : 100 * zipSize;
        QCOMPARE(error, QStringLiteral("Zip file bomb.zip unpacks to more than %1 bytes").arg(limit));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/zeros.bin")));
    }
    QDir(folder).removeRecursively();
    QFile::remove(zip);
}

void TestPackages::unsafeNames_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("indexed") << "indexed";
    QTest::newRow("sequential") << "sequential";
    QTest::newRow("indexed, through kestrova-tool") << "tool";
}

void TestPackages::unsafeNames()
{
    QFETCH(QString, layout);
    const QString absolute = m_root.filePath(QStringLiteral("evil_abs"));
    // Where the names would lead if they were simply joined to a folder. "../evil" leaves the
    // cache for the root. A zip is unpacked into a folder of its own, so from cache/site the entry
    // "../z" reaches cache/z and "../../z" the root; from the tool's target/site they reach
    // target/z and the root.
    const QStringList outside = {m_root.filePath(QStringLiteral("evil")), absolute,
                                 m_root.filePath(QStringLiteral("z")), m_root.filePath(QStringLiteral("target/z")),
                                 m_root.filePath(QStringLiteral("cache/z"))};
    const QByteArray zip = zipWith({{QStringLiteral("ok.txt"), "fine"}, {QStringLiteral("../z"), "slip"},
                                    {QStringLiteral("../../z"), "slip"}});
    QVERIFY(!zip.isEmpty());
    // Four of these six items are refused: the data item "../evil", the absolute path, the font
    // "../evil" and the zip. The zip holds two bad entries and counts once, because it is refused
    // as a whole. That gives the 4 in the checks below.
    const QList<Entry> entries = {{2, QStringLiteral("magazine.mgp"), pattern(100, 1)},
                                  {0, QStringLiteral("../evil"), "evil"},
                                  {0, absolute, "evil"},
                                  {3, QStringLiteral("../evil"), "evil"},
                                  {0, QStringLiteral("site.zip"), zip},
                                  {0, QStringLiteral("good.txt"), "good"}};
    const QString path = m_root.filePath(QStringLiteral("unsafe.oka"));
    QVERIFY(writeBytes(path, layout == QLatin1String("sequential") ? sequentialPackage(entries, 0)
                                                                   : indexedPackage(entries)));

    if (layout == QLatin1String("tool")) {
        const QString target = m_root.filePath(QStringLiteral("target"));
        const ToolResult result = runTool({QStringLiteral("pkg"), QStringLiteral("import"), path, target});
        // The tool unpacks what it can and still reports failure through its exit code, so a
        // script that looks at nothing but the code learns that something was left out.
        QVERIFY(result.exitCode != 0);
        QCOMPARE(result.err.count(QStringLiteral("skipped:")), 4);
        QCOMPARE(readBytes(target + QStringLiteral("/good.txt")), QByteArray("good"));
        QVERIFY(!QFile::exists(target + QStringLiteral("/site/ok.txt")));
    } else {
        CCachePackage package;
        const Outcome outcome = runPackage(package, [&] { package.importPackage(path); });
        if (layout == QLatin1String("indexed")) {
            // Each refused item is reported; the others arrive.
            QCOMPARE(outcome.error, QString());
            QCOMPARE(package.errors().size(), 4);
            // Errors are kept in the order of the package, and the zip is the last of the refused
            // items. Its harmless entry ok.txt must not be unpacked either, and the zip itself is
            // removed.
            QVERIFY(package.errors().last().startsWith(QLatin1String("Zip entry refused in site.zip")));
            QCOMPARE(readBytes(cache(QStringLiteral("good.txt"))), QByteArray("good"));
            QVERIFY(!QFile::exists(cache(QStringLiteral("site/ok.txt"))));
            QVERIFY(!QFile::exists(cache(QStringLiteral("site.zip"))));
        } else {
            // A sequential package cannot skip a record safely: the import stops.
            QVERIFY(outcome.error.startsWith(QLatin1String("Unable to read package file: ")));
            QVERIFY(!QFile::exists(cache(QStringLiteral("good.txt"))));
        }
    }
    // Checked for all three rows, whichever error was reported: the messages could be right while
    // a file had already been written.
    for (const QString &file : outside)
        QVERIFY2(!QFile::exists(file), qPrintable(file));
    // Fonts are written to another folder than data, so the font item named "../evil" would land
    // beside the fonts folder. cleanPath resolves the ".." so that the test looks at that very
    // place.
    QVERIFY(!QFile::exists(QDir::cleanPath(CAppPaths::fontsPath() + QStringLiteral("../evil"))));
}

void TestPackages::sequentialLayout_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("version 0") << 0;
    QTest::newRow("version 1") << 1;
}

void TestPackages::sequentialLayout()
{
    QFETCH(int, version);
    const QByteArray document = pattern(400, 1);
    // Longer than one copy block of 262144 bytes, so the second record is copied in two steps.
    const QByteArray data = pattern(300000, 2);
    const QString path = m_root.filePath(QStringLiteral("old.oka"));
    QVERIFY(writeBytes(path, sequentialPackage({{2, QStringLiteral("project.mgp"), document},
                                                {0, QStringLiteral("data.bin"), data}},
                                               qint16(version))));
    CCachePackage package;
    const Outcome outcome = runPackage(package, [&] { package.importPackage(path); });
    QCOMPARE(outcome.error, QString());
    QCOMPARE(package.xmlFilename(), cache(QStringLiteral("magazine.mgp")));
    QCOMPARE(readBytes(cache(QStringLiteral("magazine.mgp"))), document);
    QCOMPARE(readBytes(cache(QStringLiteral("data.bin"))), data);

    // The index reader knows version 1 files by walking their records; version 0 is too old for it.
    QString error;
    const CCachePackage::ItemList items = CCachePackage::getItemsList(path, &error);
    if (version == 0) {
        QCOMPARE(error, QStringLiteral("File can't be opened: Format is not supported (too old)."));
        return;
    }
    QCOMPARE(int(items.size()), 2);
    const QByteArray bytes = readBytes(path);
    // The offsets found by walking the records must point at the data and not at the start of the
    // record. Cutting the raw file at the offset shows this without the project's reader.
    QCOMPARE(bytes.mid(int(items[1]->offset()), int(items[1]->size())), data);
}

void TestPackages::legacyHeader_data()
{
    // The older magic is accepted when two things hold together: a content controller exists and
    // the application runs as viewer. The rows switch off one of them at a time.
    QTest::addColumn<bool>("controller");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("player") << true << int(CContentController::Viewer) << true;
    QTest::newRow("editor") << true << int(CContentController::Editor) << false;
    QTest::newRow("no engine controller") << false << int(CContentController::Viewer) << false;
}

void TestPackages::legacyHeader()
{
    QFETCH(bool, controller);
    QFETCH(int, mode);
    QFETCH(bool, accepted);
    QByteArray bytes = indexedPackage({{2, QStringLiteral("magazine.mgp"), pattern(10, 1)}});
    // Writes 20 bytes over the magic of a valid package, so nothing but the header can be the
    // cause of a refusal. The first 13 letters are the same as in refusedPackages_data and the
    // last 7 differ, so the row "player" also shows that the ending does not matter.
    bytes.replace(0, 20, "VarnholmskadeABCDEFG");
    const QString path = m_root.filePath(QStringLiteral("legacy.oka"));
    QVERIFY(writeBytes(path, bytes));
    std::unique_ptr<CContentController> engine(controller ? new CContentController : nullptr);
    const CContentController::AppMode previous = CContentController::appMode();
    CContentController::setAppMode(CContentController::AppMode(mode));
    QString error;
    const CCachePackage::ItemList items = CCachePackage::getItemsList(path, &error);
    // The mode belongs to the class and not to the object, so it would stay set for the tests that
    // follow. It is put back before the comparison, which leaves the function when it fails.
    CContentController::setAppMode(previous);
    QCOMPARE(int(items.size()), accepted ? 1 : 0);
}

void TestPackages::abortImport_data()
{
    QTest::addColumn<int>("abortAtSize");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("itemErrors");
    // The size picks the item during which the abort comes. Losing the document ends the import as
    // a read failure. An abort within a data item is noted among the item errors and then also
    // ends the operation.
    QTest::newRow("while copying the document") << 1000 << "Unable to read package file: Aborted" << QStringList();
    QTest::newRow("while copying a data item") << 600000 << "Aborted" << QStringList{"Aborted"};
}

void TestPackages::abortImport()
{
    QFETCH(int, abortAtSize);
    QFETCH(QString, error);
    QFETCH(QStringList, itemErrors);
    const QString path = documentAndData(600000);
    QVERIFY(!path.isEmpty());
    CCachePackage package;
    // The package works in this thread, so the slot runs within importPackage, before the first
    // block of the item is copied. At 600000 bytes a data item has three blocks, and the abort has
    // to be noticed before they are through.
    connect(&package, &CCachePackage::subSizeChanged, this, [&](int size) {
        if (size == abortAtSize)
            package.doAbort();
    });
    const Outcome outcome = runPackage(package, [&] { package.importPackage(path); });
    QCOMPARE(outcome.error, error);
    QCOMPARE(package.errors(), itemErrors);
}

void TestPackages::selectiveImport()
{
    writeBytes(source(QStringLiteral("magazine.mgp")), "doc");
    writeBytes(source(QStringLiteral("a.txt")), "new a");
    writeBytes(source(QStringLiteral("b.txt")), "new b");
    const QString path = m_root.filePath(QStringLiteral("selective.oka"));
    QVERIFY(exportSources(path, {{source(QStringLiteral("magazine.mgp")), CCachePackageItem::DocumentItem},
                                 {source(QStringLiteral("a.txt")), CCachePackageItem::DataItem},
                                 {source(QStringLiteral("b.txt")), CCachePackageItem::DataItem}}));
    // b.txt already lies in the cache with other content. importFiles fetches what is absent and
    // leaves present files alone, so "kept" must survive although b.txt is asked for.
    QVERIFY(writeBytes(cache(QStringLiteral("b.txt")), "kept"));

    CCachePackage package;
    Outcome outcome = runPackage(package, [&] {
        package.importFiles(path, {QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    });
    QCOMPARE(outcome.error, QString());
    QCOMPARE(readBytes(cache(QStringLiteral("a.txt"))), QByteArray("new a"));
    QCOMPARE(readBytes(cache(QStringLiteral("b.txt"))), QByteArray("kept"));
    QVERIFY(!QFile::exists(cache(QStringLiteral("magazine.mgp"))));

    // a.txt is there from the first call, so the error comes from c.txt, which the package does
    // not hold. One unknown name is enough to make the whole request fail.
    outcome = runPackage(package, [&] { package.importFiles(path, {QStringLiteral("a.txt"), QStringLiteral("c.txt")}); });
    QCOMPARE(outcome.error, QStringLiteral("Some files not found"));
}

void TestPackages::cleanupOwnership()
{
    // A folder the program did not make (no marker, outside its data folder) keeps its files.
    const QString foreign = m_root.filePath(QStringLiteral("documents"));
    QVERIFY(writeBytes(foreign + QStringLiteral("/letter.txt"), "mine"));
    QVERIFY(!CCachePackage::clearOwnedFolder(foreign));
    QCOMPARE(readBytes(foreign + QStringLiteral("/letter.txt")), QByteArray("mine"));

    // The cache folder carries the marker: it is emptied, but a link inside is removed as a link only.
    const QString outside = m_root.filePath(QStringLiteral("linked"));
    QVERIFY(writeBytes(outside + QStringLiteral("/keep.txt"), "keep"));
    QVERIFY(QFile::link(outside, cache(QStringLiteral("link"))));
    QVERIFY(writeBytes(cache(QStringLiteral("sub/file.txt")), "cache"));
    // A folder counts as dirty because of what lies in it besides the marker: after the cleanup it
    // is clean although the marker is still there. Were the marker counted, the cache would never
    // be clean.
    QVERIFY(CCacheController::isDirty());
    CCacheController::cleanupCacheSync();
    QVERIFY(!CCacheController::isDirty());
    QCOMPARE(readBytes(outside + QStringLiteral("/keep.txt")), QByteArray("keep"));
    QVERIFY(QFile::exists(cache(CCachePackage::ownerMarker)));

    // An empty folder becomes the program's and is emptied next time.
    const QString fresh = m_root.filePath(QStringLiteral("fresh"));
    // The folder does not exist at this point, and the call has to succeed all the same. What
    // matters is that it leaves the folder marked, since the second call meets a file and must be
    // allowed to delete it.
    QVERIFY(CCachePackage::clearOwnedFolder(fresh));
    QVERIFY(writeBytes(fresh + QStringLiteral("/x.bin"), "x"));
    QVERIFY(CCachePackage::clearOwnedFolder(fresh));
    QVERIFY(!QFile::exists(fresh + QStringLiteral("/x.bin")));
}

void TestPackages::fileIsPackage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("package");
    QTest::newRow("upper case") << "/x/PROJECT.OKA" << true;
    QTest::newRow("mixed case") << "project.Oka" << true;
    QTest::newRow("file URL") << "file:///x/project.oka" << true;
    QTest::newRow("document") << "magazine.mgp" << false;
    QTest::newRow("component") << "part.okc" << false;
}

void TestPackages::fileIsPackage()
{
    QFETCH(QString, name);
    QFETCH(bool, package);
    // There are two overloads, one for a QUrl and one for a plain name. A row that starts with
    // "file:" goes to the first, so both are held to the same rule: the ending decides, in upper
    // or lower case.
    if (name.startsWith(QLatin1String("file:")))
        QCOMPARE(CCacheController::fileIsPackage(QUrl(name)), package);
    else
        QCOMPARE(CCacheController::fileIsPackage(name), package);
}

void TestPackages::controllerLoadSequence()
{
    const QString path = documentAndData(5000);
    QVERIFY(!path.isEmpty());
    CCacheController controller;
    CSignalRecorder recorder;
    recorder.watch(&controller, {QStringLiteral("currentOperationChanged"), QStringLiteral("operationFinished"),
                                 QStringLiteral("cacheImported")});
    Watched load(controller.loadCacheFile(path));
    QTRY_VERIFY_WITH_TIMEOUT(load.outcome.finished, 30000);
    QCOMPARE(load.outcome.error, QString());
    // The operation ends before the controller is idle again. Without this wait the recorder could
    // be read while the last records are still to come.
    QTRY_COMPARE_WITH_TIMEOUT(controller.currentOperation(), CCacheController::Idle, 30000);
    const QString finished = QStringLiteral("operationFinished(PendingOperation*)");
    const auto state = [](CCacheController::CacheControllerState s) {
        return QStringLiteral("currentOperationChanged(%1)").arg(stateText(s));
    };
    // One load is two steps for the controller, a cleanup and an import, each with its own
    // operationFinished and with Idle in between. Code that takes the first operationFinished or
    // the first Idle as the end of a load would act before anything is imported; cacheImported,
    // with the path of the document, is the mark to wait for.
    QCOMPARE(recorder.records(),
             QStringList({state(CCacheController::Cleanup), finished, state(CCacheController::Idle),
                          state(CCacheController::Import), finished,
                          QStringLiteral("cacheImported(%1)").arg(cache(QStringLiteral("magazine.mgp"))),
                          state(CCacheController::Idle)}));
    QCOMPARE(readBytes(cache(QStringLiteral("data.bin"))), pattern(5000, 2));
}

void TestPackages::controllerPreparedLoad_data()
{
    QTest::addColumn<bool>("finishedBeforeAsked");
    QTest::addColumn<bool>("broken");
    QTest::newRow("asked after it finished") << true << false;
    QTest::newRow("asked while it runs") << false << false;
    QTest::newRow("failed before it was asked") << true << true;
}

// A load prepared before anyone waits for it holds its outcome: whoever asks for the same file gets it as
// its own load's, cacheImported once and after asking, before the operation's end (as any load reports).
void TestPackages::controllerPreparedLoad()
{
    QFETCH(bool, finishedBeforeAsked);
    QFETCH(bool, broken);
    const QString path = broken ? m_root.filePath(QStringLiteral("missing.oka")) : documentAndData(5000);
    QVERIFY(!path.isEmpty());
    CCacheController controller;
    QSignalSpy imported(&controller, &CCacheController::cacheImported);
    // Holding the worker makes sure that the load is still running when it is asked for. Without
    // the gate a small package could be through already, and the row would test the other case.
    std::unique_ptr<WorkerGate> gate;
    if (!finishedBeforeAsked)
        gate = std::make_unique<WorkerGate>(controller);
    controller.prepareCacheFile(path);
    QVERIFY(controller.currentOperation() != CCacheController::Idle);
    if (finishedBeforeAsked) {
        QTRY_COMPARE_WITH_TIMEOUT(controller.currentOperation(), CCacheController::Idle, 30000);
        // Nobody has asked for the file yet, so its import is kept back and not announced. A
        // listener that opens the project on cacheImported must not be set off by a mere
        // preparation.
        QCOMPARE(imported.count(), 0);
    }
    PendingOperation *operation = controller.loadCacheFile(path);
    QObject context;
    bool ended = false;
    // Starts at -1, a value that count() cannot return, so that an operation which never ended
    // differs from one that ended with no import announced.
    int importedAtEnd = -1;
    QString error;
    // Connected without asking isFinished, so the operation may not end inside loadCacheFile, even
    // when the prepared load finished long ago. Its signal has to come later from the event loop,
    // or `ended` would stay false.
    QObject::connect(operation, &PendingOperation::finished, &context, [&](PendingOperation *op) {
        ended = true;
        error = op->error();
        importedAtEnd = imported.count();
    });
    if (gate)
        gate->release();
    QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
    QCOMPARE(importedAtEnd, broken ? 0 : 1);
    QCOMPARE(error.isEmpty(), !broken);
    if (broken)
        return;
    QCOMPARE(imported.at(0).at(0).toString(), cache(QStringLiteral("magazine.mgp")));
    QCOMPARE(readBytes(cache(QStringLiteral("data.bin"))), pattern(5000, 2));
    // Taken once: the next load of the file is a load of its own.
    Watched again(controller.loadCacheFile(path));
    QTRY_VERIFY_WITH_TIMEOUT(again.outcome.finished, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(imported.count(), 2, 30000);
}

void TestPackages::controllerBusy()
{
    QVERIFY(writeBytes(cache(QStringLiteral("magazine.mgp")), pattern(100, 1)));
    const QString output = m_root.filePath(QStringLiteral("saved.oka"));
    CCacheController controller;
    WorkerGate gate(controller);
    Watched save(controller.saveCacheFile(output));
    // The state changes with the request and not with the start of the work: the worker is still
    // held by the gate.
    QCOMPARE(controller.currentOperation(), CCacheController::Export);
    Watched load(controller.loadCacheFile(m_root.filePath(QStringLiteral("any.oka"))));
    Watched saveAgain(controller.saveCacheFile(QUrl::fromLocalFile(output)));
    // No event loop has run since the request, so the refusal was decided in the call itself. This
    // is the case for which Watched looks at isFinished in its constructor.
    QVERIFY(load.outcome.finished);
    QCOMPARE(load.outcome.error, QStringLiteral("Cache controller is busy"));
    QCOMPARE(saveAgain.outcome.error, QStringLiteral("Cache controller is busy"));
    gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(save.outcome.finished, 30000);
    QCOMPARE(save.outcome.error, QString());
    QString error;
    const CCachePackage::ItemList items = CCachePackage::getItemsList(output, &error);
    // The cache folder also holds the owner's marker, which must not be packed: the document is
    // the only item.
    QCOMPARE(int(items.size()), 1);
    QCOMPARE(items.front()->fileName(), QStringLiteral("magazine.mgp"));
}

void TestPackages::controllerOwnOutcomes()
{
    const QString unwritable = m_root.filePath(QStringLiteral("no/such/folder/out.oka"));
    CCacheController controller;
    QList<int> states;
    connect(&controller, &CCacheController::currentOperationChanged, this,
            [&](CCacheController::CacheControllerState state) { states << state; });
    WorkerGate gate(controller);
    Watched save(controller.saveCacheFile(unwritable));
    // Cleanup and import of single files are queued behind the running export, unlike load and
    // save, which are refused while the controller is busy. Each operation must later carry its
    // own result: the export's error may not appear on the cleanup that follows it.
    Watched cleanup(controller.cleanupCache());
    Watched files(controller.importFiles(m_root.filePath(QStringLiteral("missing.oka")), {QStringLiteral("a")}));
    // The running request is what the state shows, not the last one asked for.
    QCOMPARE(controller.currentOperation(), CCacheController::Export);
    gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(files.outcome.finished, 30000);
    QCOMPARE(save.outcome.error,
             QStringLiteral("Unable to create file: %1: No such file or directory").arg(unwritable));
    QCOMPARE(cleanup.outcome.error, QString());
    QCOMPARE(files.outcome.error, QStringLiteral("Some files not found"));
    QTRY_COMPARE_WITH_TIMEOUT(controller.currentOperation(), CCacheController::Idle, 30000);
    // With requests waiting, the controller goes straight from one to the next. Idle appears once,
    // after the last of them.
    QCOMPARE(states, QList<int>({CCacheController::Export, CCacheController::Cleanup, CCacheController::Import,
                                 CCacheController::Idle}));
}

void TestPackages::controllerAbort_data()
{
    QTest::addColumn<bool>("bySignal");
    QTest::addColumn<QString>("error");
    QTest::newRow("doAbort stops the import") << false << "Aborted";
    QTest::newRow("doAbortSignal waits behind it") << true << "";
}

void TestPackages::controllerAbort()
{
    QFETCH(bool, bySignal);
    QFETCH(QString, error);
    const int dataSize = 600000;
    const QString path = documentAndData(dataSize);
    QVERIFY(!path.isEmpty());
    CCacheController controller;
    {
        // With nothing running there is nothing to stop, and the abort finishes as a success
        // rather than with "Aborted".
        Watched idle(controller.doAbort());
        QTRY_VERIFY(idle.outcome.finished);
        QCOMPARE(idle.outcome.error, QString());
    }
    // Hold the worker inside the data item's first block until the abort was asked for.
    QSemaphore resume;
    QAtomicInt reached;
    connect(controller.package(), &CCachePackage::subSizeChanged, controller.package(),
            [&](int size) {
                // The size lets the document pass and stops at the data item. testAndSetOrdered
                // lets a single call through, because a second acquire would wait for a token that
                // is never given and block the worker for good.
                if (size == dataSize && reached.testAndSetOrdered(0, 1))
                    resume.acquire();
            },
            Qt::DirectConnection);
    Watched load(controller.loadCacheFile(path));
    QTRY_VERIFY_WITH_TIMEOUT(reached.loadAcquire() == 1, 30000);
    std::unique_ptr<Watched> abort;
    // The two ways differ in how they reach the worker. The signal is delivered through its event
    // queue and waits behind the running import, which then completes without error. doAbort takes
    // effect while the import runs, and both the load and the abort end with "Aborted".
    if (bySignal)
        emit controller.doAbortSignal();
    else
        abort = std::make_unique<Watched>(controller.doAbort());
    resume.release();
    QTRY_VERIFY_WITH_TIMEOUT(load.outcome.finished, 30000);
    QCOMPARE(load.outcome.error, error);
    if (abort) {
        QTRY_VERIFY(abort->outcome.finished);
        QCOMPARE(abort->outcome.error, error);
    }
    QTRY_COMPARE_WITH_TIMEOUT(controller.currentOperation(), CCacheController::Idle, 30000);
}

void TestPackages::controllerAbortDuringCleanupStep()
{
    const QString path = documentAndData(100);
    CCacheController controller;
    QList<int> states;
    connect(&controller, &CCacheController::currentOperationChanged, this,
            [&](CCacheController::CacheControllerState state) { states << state; });
    // Keeps the load in its first step, the cleanup, until the abort has been asked for. The abort
    // has to cancel the import that would follow as well: the states go from Cleanup to Idle
    // without Import, and no document is written.
    WorkerGate gate(controller);
    Watched load(controller.loadCacheFile(path));
    Watched abort(controller.doAbort());
    gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(load.outcome.finished && abort.outcome.finished, 30000);
    QCOMPARE(load.outcome.error, QStringLiteral("Aborted"));
    QCOMPARE(abort.outcome.error, QStringLiteral("Aborted"));
    QCOMPARE(states, QList<int>({CCacheController::Cleanup, CCacheController::Idle}));
    QVERIFY(!QFile::exists(cache(QStringLiteral("magazine.mgp"))));
}

void TestPackages::controllerFailureWithoutText()
{
    CCacheController controller;
    WorkerGate gate(controller);
    CCachePackage *package = controller.package();
    // The queue of the worker now holds the gate, this made-up failure and then the cleanup, in
    // that order. The failure arrives while the cleanup is the current request, so it is taken for
    // the cleanup's outcome, and the empty text has to be replaced by a general one. Otherwise the
    // failure would look like a success.
    QMetaObject::invokeMethod(
        package, [package] { emit package->operationFailed(QString()); }, Qt::QueuedConnection);
    Watched cleanup(controller.cleanupCache());
    // The cleanup's real outcome comes afterwards and finds no request left, which the controller
    // reports as a warning. The expectation has to be in place before the gate opens, and Qt Test
    // fails the test when the message does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outcome without a request")));
    gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(cleanup.outcome.finished, 30000);
    QCOMPARE(cleanup.outcome.error, QStringLiteral("Operation failed"));
    QTRY_COMPARE_WITH_TIMEOUT(controller.currentOperation(), CCacheController::Idle, 30000);
}

void TestPackages::exportWhileProjectChanges()
{
    CMagazine magazine;
    magazine.resetMagazine();
    CSampleProject::build(&magazine);
    QList<CPageItem *> blocks;
    for (CBase *object : magazine.allItemsVar(CBase::WithPages)) {
        if (auto *item = qobject_cast<CPageItem *>(object))
            blocks.append(item);
    }
    QVERIFY(blocks.size() > 1);
    // Media of their own for some blocks, so the package holds data files besides the document.
    for (int i = 0; i < 3 && i < blocks.size(); ++i) {
        QVERIFY(blocks.at(i)->style());
        blocks.at(i)->style()->setPageItemBackgroundMedia(QStringLiteral("back-%1.png").arg(i));
    }
    // The document and every file the project names, as they are in the cache when the export starts.
    QMap<QString, QByteArray> files;
    files.insert(CVariables::magazineFilename(), CXmlData::generateFileContent(&magazine));
    for (const QString &name : magazine.filesRecursive()) {
        // Only plain file names are files directly in the cache; names with a slash or a colon are
        // sub-folders or addresses. Size and seed both come from the number of files so far, so
        // the first data file has 201000 bytes and the next 202000, and two files that were mixed
        // up would not compare equal.
        if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char(':')))
            files.insert(name, pattern(200000 + 1000 * files.size(), files.size()));
    }
    QVERIFY2(files.size() > 1, "the sample project names no data files");
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        QVERIFY(writeBytes(cache(it.key()), it.value()));

    // The export finds the project through this registration. The magazine is a local object, so
    // the pointer is cleared by the guard, which is declared later and therefore runs before the
    // magazine is destroyed.
    CContentController::setMagazine(&magazine);
    const auto unregister = qScopeGuard([] { CContentController::setMagazine(nullptr); });
    int step = 0;
    QTimer mover;
    mover.setInterval(1);
    // Geometry, and a font family, which the export reads; the export must not see the tree change.
    CStyleFont *font = blocks.first()->style()->font();
    QVERIFY(font);
    // Runs in this thread whenever the event loop turns, which it does inside the QTRY macros
    // below. At step 100 a block stands at 3 with a width of 87 and the font is "Moving Serif";
    // the next step changes all three values.
    connect(&mover, &QTimer::timeout, this, [&] {
        ++step;
        for (CPageItem *item : qAsConst(blocks)) {
            item->setX(step % 97);
            item->setWidth(40 + step % 53);
        }
        font->setFamily(step % 2 ? QStringLiteral("Moving Sans") : QStringLiteral("Moving Serif"));
    });
    mover.start();
    // The blocks are moving before the export is asked for and go on moving until it has finished.
    QTRY_VERIFY(step > 5);
    const QString output = m_root.filePath(QStringLiteral("moving.oka"));
    CCacheController controller;
    {
        Watched save(controller.saveCacheFile(output));
        QTRY_VERIFY_WITH_TIMEOUT(save.outcome.finished, 30000);
        QCOMPARE(save.outcome.error, QString());
    }
    mover.stop();

    // A load empties the cache first, so what the comparisons find there came out of the package.
    // The document has to equal the text generated before the blocks began to move.
    Watched load(controller.loadCacheFile(output));
    QTRY_VERIFY_WITH_TIMEOUT(load.outcome.finished, 30000);
    QCOMPARE(load.outcome.error, QString());
    QCOMPARE(controller.errors(), QStringList());
    QStringList imported = cacheEntries();
    imported.removeAll(CCachePackage::ownerMarker);
    QCOMPARE(imported, QStringList(files.keys()));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        QVERIFY2(readBytes(cache(it.key())) == it.value(), qPrintable(it.key()));
}

void TestPackages::exportPacksEverySite_data()
{
    // A web archive folder is packed into a zip in the cache before the export writes it. When the cache
    // has less room than the site, the export fails naming the zip and the reason, the older package and
    // an older zip stay byte for byte, and nothing is left of the new zip.
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("olderZip");
    QTest::newRow("room for the site") << false << false;
    QTest::newRow("cache fuller than the site") << true << false;
    QTest::newRow("cache full, an older zip") << true << true;
}

void TestPackages::exportPacksEverySite()
{
    QFETCH(bool, full);
    QFETCH(bool, olderZip);
    // The cache becomes a volume of 1 MiB, and the files are written after that so that they count
    // against its room. The bytes from pattern hardly compress, so the zip of the site needs close
    // to its full 300000 bytes.
    CFullDisk disk(1024 * 1024, CAppPaths::cachePath());
    QVERIFY(disk.isValid());
    QVERIFY(writeBytes(cache(CVariables::magazineFilename()), pattern(2000, 1)));
    QVERIFY(writeBytes(cache(QStringLiteral("site/index.html")), pattern(150000, 2)));
    QVERIFY(writeBytes(cache(QStringLiteral("site/img/a.png")), pattern(150000, 3)));
    if (olderZip)
        QVERIFY(writeBytes(cache(QStringLiteral("site.zip")), "older zip"));
    const QString output = m_root.filePath(QStringLiteral("site.oka"));
    QVERIFY(writeBytes(output, "older package"));
    if (full)
        disk.fill(64 * 1024);
    CCachePackage::ExportContent content;
    // The document is not part of ExportContent and is packed all the same, as the two items
    // further down show: the document first, then the site's zip.
    content.webArchives = QStringList{QStringLiteral("site")};
    CCachePackage package;
    const Outcome outcome = runPackage(package, [&] { package.exportContent(output, content); });
    disk.release();
    QVERIFY(outcome.finished);
    if (!full) {
        QCOMPARE(outcome.error, QString());
        QString error;
        const CCachePackage::ItemList items = CCachePackage::getItemsList(output, &error);
        QCOMPARE(int(items.size()), 2);
        QCOMPARE(items.at(1)->fileName(), QStringLiteral("site.zip"));
        return;
    }
    QCOMPARE(outcome.error,
             QStringLiteral("Unable to write %1: No space left on device").arg(cache(QStringLiteral("site.zip"))));
    QCOMPARE(readBytes(output), QByteArray("older package"));
    // An older zip survives a failed attempt, so the new one may not be written over it in place.
    // The leftover check that follows covers the file used in the meantime.
    QCOMPARE(readBytes(cache(QStringLiteral("site.zip"))), olderZip ? QByteArray("older zip") : "<missing>");
    QVERIFY(!QFileInfo::exists(CSaveFile::leftoverPath(cache(QStringLiteral("site.zip")))));
}

void TestPackages::cleanupUnneededCache()
{
    QVERIFY(writeBytes(cache(QStringLiteral("kept.png")), "kept"));
    QVERIFY(writeBytes(cache(QStringLiteral("stale.png")), "stale"));
    QVERIFY(writeBytes(cache(QStringLiteral("site/index.html")), "site"));
    CCachePackage::ExportContent content;
    content.dataFiles = QStringList({QStringLiteral("kept.png")});
    content.webArchives = QStringList({QStringLiteral("site")});
    CCachePackage package;
    Outcome outcome = runPackage(package, [&] { package.cleanupUnneededCache(content); });
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.error, QString());
    // "stale.png" is gone because the content does not name it. "site.zip" was written by nobody
    // in this test: the cleanup packs the named web archive and keeps the folder beside it.
    QCOMPARE(cacheEntries(), QStringList({QStringLiteral("kept.png"), QStringLiteral("site"),
                                          QStringLiteral("site.zip")}));

    // Without the owner's mark the folder is left as it is, and the caller hears why.
    QVERIFY(QFile::remove(cache(CCachePackage::ownerMarker)));
    outcome = runPackage(package, [&] { package.cleanupUnneededCache({}); });
    // Put back before any check can leave the function. init clears the cache through
    // clearOwnedFolder, which refuses a folder without the marker, so all later tests would fail.
    // An empty file is enough.
    QVERIFY(writeBytes(cache(CCachePackage::ownerMarker), QByteArray()));
    QVERIFY(outcome.finished);
    QVERIFY2(outcome.error.startsWith(QLatin1String("Folder holds files the program did not put there")),
             qPrintable(outcome.error));
    QVERIFY(QFile::exists(cache(QStringLiteral("kept.png"))));
}

void TestPackages::resourcesFromPackage_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("found");
    QTest::newRow("one slash") << "cache:/image.png" << true;
    QTest::newRow("three slashes") << "cache:///image.png" << true;
    QTest::newRow("no slash") << "cache:image.png" << true;
    QTest::newRow("dot segments") << "cache:/a/../image.png" << true;
    // The sub-folder is not dropped to find a match: the package holds image.png and not
    // sub/image.png. The cache folder does hold such a file, so a request that fell through to the
    // disk would be noticed.
    QTest::newRow("sub-folder") << "cache:/sub/image.png" << false;
    QTest::newRow("unknown") << "cache:/other.png" << false;
}

void TestPackages::resourcesFromPackage()
{
    QFETCH(QString, url);
    QFETCH(bool, found);
    const QByteArray image = pattern(5000, 7);
    const QByteArray document = pattern(800, 8);
    QVERIFY(writeBytes(source(QStringLiteral("magazine.mgp")), document));
    QVERIFY(writeBytes(source(QStringLiteral("image.png")), image));
    const QString path = m_root.filePath(QStringLiteral("resources.oka"));
    QVERIFY(exportSources(path, {{source(QStringLiteral("magazine.mgp")), CCachePackageItem::DocumentItem},
                                 {source(QStringLiteral("image.png")), CCachePackageItem::DataItem}}));
    // Nothing is read from the cache folder in package mode.
    QVERIFY(writeBytes(cache(QStringLiteral("sub/image.png")), "cache folder"));

    CResourceManager manager;
    manager.setCachePackage(path);
    QVERIFY(manager.isPackageMode());
    bool ok = false;
    QCOMPARE(manager.getFile(QStringLiteral("magazine.mgp"), &ok), document);
    QVERIFY(ok);

    std::unique_ptr<QNetworkAccessManager> nam(manager.factory()->create(nullptr));
    std::unique_ptr<QNetworkReply> reply(nam->get(QNetworkRequest(QUrl(url))));
    // Data and errors are ready as soon as get returns, without a turn of the event loop. Status
    // 200 is set even for a file that is not there, so callers have to look at error() and not at
    // the status.
    QVERIFY(reply->isFinished());
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    if (found) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->size(), qint64(image.size()));
        QCOMPARE(reply->readAll(), image);
    } else {
        QCOMPARE(reply->error(), QNetworkReply::UnknownContentError);
        QCOMPARE(reply->errorString(),
                 QStringLiteral("Can not open cache file: ") + QUrl(url).path(QUrl::FullyDecoded));
        QCOMPARE(reply->readAll(), QByteArray());
    }
    // The spy is connected after the reply is complete and must still see one signal. `finished`
    // is thus sent later from the event loop, which gives callers time to connect after get.
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QTRY_COMPARE(finished.size(), 1);
}

void TestPackages::resourcesFromCacheFolder_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("file in the cache") << "cache:/image.png" << QByteArray("in the cache");
    // A sub-folder works here, unlike in package mode. The other rows name a file that does exist
    // outside the cache, so an empty answer means that it was refused and not that there was
    // nothing to read.
    QTest::newRow("file in a sub-folder") << "cache:/sub/a.txt" << QByteArray("sub");
    QTest::newRow("climbing out") << "cache:/../outside/secret.txt" << QByteArray();
    QTest::newRow("encoded climbing out") << "cache:/%2E%2E/outside/secret.txt" << QByteArray();
    QTest::newRow("link leading out") << "cache:/link/secret.txt" << QByteArray();
}

void TestPackages::resourcesFromCacheFolder()
{
    QFETCH(QString, url);
    QFETCH(QByteArray, content);
    QVERIFY(writeBytes(cache(QStringLiteral("image.png")), "in the cache"));
    QVERIFY(writeBytes(cache(QStringLiteral("sub/a.txt")), "sub"));
    QVERIFY(writeBytes(m_root.filePath(QStringLiteral("outside/secret.txt")), "secret"));
    QVERIFY(QFile::link(m_root.filePath(QStringLiteral("outside")), cache(QStringLiteral("link"))));

    CResourceManager manager;
    QVERIFY(!manager.isPackageMode());
    std::unique_ptr<QNetworkAccessManager> nam(manager.factory()->create(nullptr));
    std::unique_ptr<QNetworkReply> reply(nam->get(QNetworkRequest(QUrl(url))));
    QCOMPARE(reply->readAll(), content);
    QCOMPARE(reply->error(), content.isEmpty() ? QNetworkReply::UnknownContentError : QNetworkReply::NoError);
    // Starts as true, so the check below holds only when getFile itself reports the failure. This
    // is a second way to the files beside the network replies and needs the same limit.
    bool ok = true;
    QVERIFY(manager.getFile(QStringLiteral("../outside/secret.txt"), &ok).isEmpty());
    QVERIFY(!ok);
}

void TestPackages::diskCacheServesOnlyReads()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setReply(200, "from the server");
    const QUrl url(server.url(QStringLiteral("/data")));

    // A copy of the address in the disk cache, as an earlier read would have left it.
    {
        QNetworkDiskCache disk;
        // Must be the directory that the manager's factory uses for its own disk cache, or the
        // entry prepared here would not be found. The block ends before the manager is made, so
        // two cache objects do not work on the directory at the same time.
        disk.setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
        QNetworkCacheMetaData meta;
        meta.setUrl(url);
        // QNetworkDiskCache::prepare returns null for an entry that is not to be saved. insert
        // then takes over the device, so it is not deleted here.
        meta.setSaveToDisk(true);
        QIODevice *device = disk.prepare(meta);
        QVERIFY(device);
        device->write("from the disk cache");
        disk.insert(device);
    }

    CResourceManager manager;
    std::unique_ptr<QNetworkAccessManager> nam(manager.factory()->create(nullptr));
    std::unique_ptr<QNetworkReply> get(nam->get(QNetworkRequest(url)));
    QTRY_VERIFY(get->isFinished());
    QCOMPARE(get->readAll(), QByteArray("from the disk cache"));

    std::unique_ptr<QNetworkReply> post(nam->post(QNetworkRequest(url), QByteArray("form")));
    QTRY_VERIFY_WITH_TIMEOUT(post->isFinished(), 30000);
    QCOMPARE(post->readAll(), QByteArray("from the server"));
    std::unique_ptr<QNetworkReply> put(nam->put(QNetworkRequest(url), QByteArray("file")));
    QTRY_VERIFY_WITH_TIMEOUT(put->isFinished(), 30000);
    // The list holds no GET, which proves that the read was answered without the server. POST and
    // PUT must reach it although the same address has a stored copy: otherwise a form or a file
    // would seem to be sent and never arrive.
    QCOMPARE(server.requests(), QStringList({QStringLiteral("POST /data"), QStringLiteral("PUT /data")}));
}

void TestPackages::toolImportChecksDocument_data()
{
    // Packages carry no checksum: pkg import reads the document it wrote back and fails when it does not
    // read, naming the reason.
    QTest::addColumn<QByteArray>("document"); // empty: a good one
    QTest::addColumn<QString>("error");
    QTest::newRow("a document that reads") << QByteArray() << QString();
    QTest::newRow("not a document") << QByteArray("not a document at all") << "the imported document does not read";
    QTest::newRow("a document cut short") << QByteArray("cut") << "the imported document does not read";
}

void TestPackages::toolImportChecksDocument()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, error);
    const QString good = m_root.filePath(QStringLiteral("good.mgp"));
    QCOMPARE(runTool({QStringLiteral("doc"), QStringLiteral("new"), good}).exitCode, 0);
    // The good document is made by the tool itself, so the row needs no stored sample. "cut" is a
    // keyword of this test and is replaced by the first half of that document, which starts
    // correctly and breaks off.
    if (document.isEmpty())
        document = readBytes(good);
    else if (document == "cut")
        document = readBytes(good).left(int(readBytes(good).size() / 2));
    const QString package = m_root.filePath(QStringLiteral("checked.oka"));
    QVERIFY(writeBytes(package, indexedPackage({{2, QStringLiteral("magazine.mgp"), document},
                                                {0, QStringLiteral("a.png"), pattern(100, 2)}})));
    const ToolResult result = runTool({QStringLiteral("pkg"), QStringLiteral("import"), package,
                                       m_root.filePath(QStringLiteral("checked"))});
    if (error.isEmpty()) {
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        return;
    }
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.startsWith(QStringLiteral("pkg import: ") + error), qPrintable(result.err));
    // Exactly one line on the error output: the reason, without a second message from another
    // layer.
    QCOMPARE(result.err.count(QLatin1Char('\n')), 1);
}

void TestPackages::toolSampleListAndImport()
{
    const QString sample = m_root.filePath(QStringLiteral("s.oka"));
    ToolResult result = runTool({QStringLiteral("sample"), sample});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));

    result = runTool({QStringLiteral("pkg"), QStringLiteral("list"), sample});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    const QStringList first = lines.first().split(QLatin1Char(' '));
    QCOMPARE(first.size(), 3);
    QCOMPARE(first.at(0), QStringLiteral("2"));
    QCOMPARE(first.at(2), QStringLiteral("magazine.mgp"));
    qint64 indexSize = 16;
    qint64 dataSize = 0;
    for (const QString &line : lines) {
        // Each line reads "type size name". The name is taken from the third field to the end, so
        // a name with spaces counts in full. A line "2 1000 magazine.mgp" adds 13 + 24 = 37 to the
        // index and 1000 to the data.
        indexSize += 13 + 2 * line.section(QLatin1Char(' '), 2).size();
        dataSize += line.section(QLatin1Char(' '), 1, 1).toLongLong();
    }
    // Skips the 26 bytes of magic, version and count and takes the two 64-bit numbers behind them.
    QDataStream in(readBytes(sample).mid(26, 16));
    qint64 storedIndexSize = 0, dataOffset = 0;
    in >> storedIndexSize >> dataOffset;
    QCOMPARE(storedIndexSize, indexSize);
    // The items' data follow one another to the end of the file.
    QCOMPARE(QFileInfo(sample).size(), dataOffset + dataSize);

    const QString target = m_root.filePath(QStringLiteral("unpacked"));
    result = runTool({QStringLiteral("pkg"), QStringLiteral("import"), sample, target});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY2(result.out.contains(QLatin1String("100%\n")), qPrintable(result.out));
    CMagazine magazine;
    CXmlData reader;
    // Reads the unpacked document with the library rather than the tool, since the item lists of
    // its blocks are needed further down.
    QVERIFY2(reader.loadFromData(readBytes(target + QStringLiteral("/magazine.mgp")), &magazine),
             qPrintable(reader.errorText()));
    QVERIFY(magazine.pageCountAbs() > 0);

    // The unpacked project exports again to the same items. The pictures of the sample's gallery are named
    // by the block's item list only, which documents do not hold yet: while a read document has no item
    // lists, those pictures are expected to be missing from the second package.
    const QString again = m_root.filePath(QStringLiteral("again.oka"));
    result = runTool({QStringLiteral("pkg"), QStringLiteral("export"), target, again});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    result = runTool({QStringLiteral("pkg"), QStringLiteral("list"), again});
    const auto blocks = magazine.findChildren<CBlock *>();
    const bool itemListsRead = std::any_of(blocks.cbegin(), blocks.cend(), [](CBlock *block) {
        return block->processor()->mapModel()->count() > 0;
    });
    // The expected failure applies to the next comparison only, and Continue lets the test go on
    // after it. It is set under a condition because Qt Test counts an expected failure that passes
    // as an error: once documents hold the lists, the two listings have to be equal.
    if (!itemListsRead)
        QEXPECT_FAIL("", "documents do not hold the blocks' item lists yet", Continue);
    QCOMPARE(result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), lines);
}

KESTROVA_TEST_MAIN(TestPackages)
#include "tst_packages.moc"
