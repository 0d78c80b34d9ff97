// Project documents: the container, the writer, the reader and the rename table.
#include "cbenchproject.h"
#include "colddocument.h"
#include "creadycomponents.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "utilities/ccrypter.h"
#include "tree/cmagazine.h"
#include "cmessagelog.h"
#include "cnestedsample.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "csampleproject.h"
#include "csignalrecorder.h"
#include "ctokenizercomparison.h"
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptentry.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"
#include "styles/cstylemagazine.h"
#include "cxmldata.h"
#include "cxmlstepwriter.h"
#include "testmain.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDomDocument>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

#include <sys/resource.h>
#include <zlib.h>

using KestrovaTest::runTool;
using KestrovaTest::ToolResult;

namespace {
// Joins the eight magic bytes, one version byte and a body that is taken as it comes. Nothing is
// compressed or checked here, so callers can pass a body that is cut short or declares a wrong
// size. The cast keeps the low eight bits: 25 is stored as 0x19, and 0xff is the byte that the
// "negative" row expects back as format -1.
QByteArray withHeader(int version, const QByteArray &body)
{
    return CXmlData::magic + QByteArray(1, char(version)) + body;
}

// Reads XML into a fresh project; the error text of the reader when it fails.
QString load(const QByteArray &fileData, CMagazine *magazine)
{
    // One reader does both steps, because the error text belongs to the reader that failed. The &&
    // keeps finishLoading() from running on a document that preload() refused. Success gives a
    // null string, so callers compare the result with QString() and a failing test prints the
    // reader's own message.
    CXmlData reader;
    if (reader.preload(fileData) && reader.finishLoading(magazine, false))
        return QString();
    return reader.errorText();
}

// The written form of a body that inflates to the flag byte and `zeros` zero bytes (about 1 KiB of
// file per MiB of zeros), made without holding the zeros.
QByteArray zeroBomb(quint32 zeros)
{
    // The first four bytes hold the inflated length in big-endian order, which is the layout
    // qCompress() writes. The deflate stream is appended after them, so the result has the same
    // shape as a body made by qCompress().
    QByteArray body(4, Qt::Uninitialized);
    // The length includes the flag byte: for 1,000 zeros the field says 1,001.
    qToBigEndian<quint32>(zeros + 1, body.data());
    z_stream zs = {};
    deflateInit(&zs, Z_DEFAULT_COMPRESSION);
    QByteArray out(1 << 16, Qt::Uninitialized);
    // Passes one piece of input to deflate and appends whatever comes out to the body. The stream
    // state lives in zs between calls, so all the pieces form a single zlib stream.
    auto feed = [&](const char *data, uInt size, int flush) {
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        zs.avail_in = size;
        int rc = Z_OK;
        // A full output buffer means that deflate may hold more, so the loop runs again until some
        // room is left over. With Z_FINISH that is not enough: the stream is complete only once
        // Z_STREAM_END is returned, and stopping earlier would cut off its end.
        do {
            zs.next_out = reinterpret_cast<Bytef *>(out.data());
            zs.avail_out = uInt(out.size());
            rc = deflate(&zs, flush);
            // The unused room is subtracted from the buffer size: with 65,536 bytes of buffer and
            // 65,000 left over, 536 bytes are appended.
            body.append(out.constData(), out.size() - int(zs.avail_out));
        } while (zs.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    };
    // The flag byte goes in first, ahead of the zeros, since the container keeps it inside the
    // compressed data.
    feed("r", 1, Z_NO_FLUSH);
    // One MiB of zeros is fed again and again, so memory use does not grow with the number of
    // zeros asked for. For 2^30 - 2^20 zeros the loop below runs 1,023 times; a count that is no
    // multiple of a MiB ends with a shorter piece.
    const QByteArray chunk(1 << 20, '\0');
    for (quint32 left = zeros; left > 0;) {
        const quint32 size = qMin(left, quint32(chunk.size()));
        feed(chunk.constData(), size, Z_NO_FLUSH);
        left -= size;
    }
    // An empty last piece with Z_FINISH makes deflate write out what it still holds, together with
    // the checksum that ends a zlib stream. deflateEnd() may release the state only after that.
    feed(nullptr, 0, Z_FINISH);
    deflateEnd(&zs);
    return CXmlData::magic + QByteArray(1, char(CXmlData::latestFormat)) + body;
}

// Pages nested depth deep inside the magazine, as documents of the tree formats nest them.
QByteArray nestedPages(int depth)
{
    // Each level adds two elements, page and children, on top of the outer magazine and children.
    // A depth of 498 therefore nests 2 + 2 * 498 = 998 elements, just inside a bound of 1000,
    // while 25,000 gives 50,002.
    QByteArray xml = "<magazine><children>";
    for (int i = 0; i < depth; ++i)
        xml += "<page><children>";
    for (int i = 0; i < depth; ++i)
        xml += "</children></page>";
    return xml + "</children></magazine>";
}

// One entity of `size` characters, used `uses` times: a small file that expands to size * uses.
QByteArray entityBomb(int size, int uses)
{
    // The text is stored once in the document type and referred to by three characters for each
    // use. With a size of 100,000 and 3,000 uses, about 109 KB of XML stands for 300 million
    // characters if the references are expanded.
    QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE magazine [<!ENTITY a \"" + QByteArray(size, 'a')
        + "\">]><magazine><properties><title>";
    for (int i = 0; i < uses; ++i)
        xml += "&a;";
    return xml + "</title></properties></magazine>";
}

// The document file of a project a builder fills.
QByteArray builtDocument(const std::function<void(CMagazine *)> &build)
{
    // The project lives only for this call and the builder must not keep the pointer; just the
    // bytes leave. resetMagazine() runs before the builder, as it does for the other projects that
    // the tests fill with a sample or generated content.
    CMagazine magazine;
    magazine.resetMagazine();
    build(&magazine);
    return CXmlData::generateFileContent(&magazine);
}

// The written form of a body that inflates to head, count copies of fill, then tail, made without holding
// the copies (a document whose text is far larger than its file).
QByteArray deflatedDocument(int format, const QByteArray &head, const QByteArray &fill, qint64 count,
                            const QByteArray &tail)
{
    // The size is worked out in 64 bits and then narrowed to the 32-bit length field, so the whole
    // inflated text has to stay below 4 GiB. The leading 1 is the flag byte. A MiB repeated 1,023
    // times plus the short head and tail fits.
    const qint64 size = 1 + head.size() + fill.size() * count + tail.size();
    QByteArray body(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(size), body.data());
    z_stream zs = {};
    deflateInit(&zs, Z_DEFAULT_COMPRESSION);
    QByteArray out(1 << 16, Qt::Uninitialized);
    // Works as the feeder in zeroBomb() does: it drains deflate until the buffer is no longer
    // filled and, on Z_FINISH, until the stream has ended. The piece must stay alive only during
    // the call, so temporaries can be passed.
    auto feed = [&](const QByteArray &data, int flush) {
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
        zs.avail_in = uInt(data.size());
        int rc = Z_OK;
        do {
            zs.next_out = reinterpret_cast<Bytef *>(out.data());
            zs.avail_out = uInt(out.size());
            rc = deflate(&zs, flush);
            body.append(out.constData(), out.size() - int(zs.avail_out));
        } while (zs.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    };
    feed("r" + head, Z_NO_FLUSH);
    // The copies go in batches of about a MiB.
    const qint64 perBatch = qMax<qint64>(1, (1 << 20) / qMax(1, fill.size()));
    // A batch never holds more copies than are wanted. For the fill "a" it has 1,048,576 copies;
    // for a fill longer than a MiB the division gives 0 and is raised to 1, so a batch is then a
    // single copy. An empty fill is counted as one byte to keep the divisor above zero.
    const QByteArray batch = fill.repeated(int(qMin(perBatch, count)));
    qint64 left = count;
    // Full batches go out while enough copies are left. With 16,000,000 copies of "a" that makes
    // 15 rounds and leaves 271,360; with fewer copies than one batch the loop does not run at all.
    for (; left >= perBatch; left -= perBatch)
        feed(batch, Z_NO_FLUSH);
    // The remaining copies and the tail travel in the last piece, which also ends the stream. When
    // the count divides evenly, repeated(0) is empty and only the tail is sent.
    feed(fill.repeated(int(left)) + tail, Z_FINISH);
    deflateEnd(&zs);
    return CXmlData::magic + QByteArray(1, char(format)) + body;
}

// A block whose element carries count attributes, its kind among them.
QByteArray manyAttributes(int count)
{
    // creationArguments is the first of the count attributes, which is why the loop starts at 1.
    // For 1000 it adds a1 to a999, giving exactly 1000 different names, so a refusal can't come
    // from a repeated name.
    QByteArray xml = "<magazine><children><page><children><block creationArguments=\"Text\"";
    for (int i = 1; i < count; ++i)
        xml += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    return xml + "/></children></page></children></magazine>";
}

// Highest resident size of any child process waited for so far, in KiB.
long childrenPeakKiB()
{
    // The figure is a high-water mark over all children, so it only rises. The tests read it after
    // running the tool on a small document and look at the difference afterwards; a later child
    // that needs less memory leaves the difference at 0.
    rusage usage = {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}
}

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// test of the same name, which then runs once for each row and reads it with QFETCH. Tests either
// call the reader and writer directly or run the command-line tool and judge its exit code, output
// and error text.
class TestDocument : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test and every row, failed ones included. The selector is one
    // object for the whole process, so a type left set by one test would otherwise carry over into
    // the next.
    void cleanup() { CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue); }

    void containerRoundTrip_data();
    void containerRoundTrip();
    void refusedFiles_data();
    void refusedFiles();
    void newDocumentHeader();
    void sampleRoundTrip();
    void packageDocumentInTool();
    void subPageGroupModels();
    void scriptContentQuotes();
    void unknownElementsSkipped();
    void repeatedNamesReadInOrder();
    void enumValuesAsKeysOrNumbers();
    void propertyTextForms_data();
    void propertyTextForms();
    void propertiesBeforeSubObjects();
    void scrambledForm();
    void failedWriteKeepsOldFile();
    void fromXmlWithFormat();
    void nameMapping_data();
    void nameMapping();
    void floatingBlocksValues_data();
    void floatingBlocksValues();
    void rewriteIsByteIdentical_data();
    void rewriteIsByteIdentical();
    void loadKeepsNoTree_data();
    void loadKeepsNoTree();
    void olderFormatFixups();
    void movedPropertiesWithoutPlace_data();
    void movedPropertiesWithoutPlace();
    void inflatedGarbageFailsEarly();
    void hostileDocuments_data();
    void hostileDocuments();
    void readBothWays_data();
    void readBothWays();
    void lateFailureKeepsProject_data();
    void lateFailureKeepsProject();
    void loadedObjectsRunScripts();
    void loadedPagesFollowProjectStyle();
    void stepWriterOneObjectAStep();
    void stepWriterStopsAtDestroyedObject();
};

// The rows show that the container treats its content as plain bytes: none at all, a small XML
// text, and 70,000 bytes of 0x01 that no XML parser would take.
void TestDocument::containerRoundTrip_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("<?xml version=\"1.0\"?><magazine/>");
    QTest::newRow("binary") << QByteArray(70000, '\x01');
}

void TestDocument::containerRoundTrip()
{
    QFETCH(QByteArray, xml);
    const QByteArray file = CXmlData::generateFileContentFromXmlContent(xml);
    // Eight magic bytes are followed by the version byte 0x19, which is 25. Writing the bytes out
    // here, not taking them from CXmlData, makes a changed magic or format number show up as a
    // failure.
    QCOMPARE(file.left(9), QByteArray::fromHex("4b657374726f766119"));
    int version = 0;
    QCOMPARE(CXmlData::generateXmlContentFromFileContent(file, &version), xml);
    QCOMPARE(version, 25);
    // The flag byte is not looked at.
    QByteArray otherFlag = withHeader(25, qCompress(QByteArray("x") + xml));
    // The body starts with "x" instead of "r" and must still give the same XML. The call also
    // shows that a null version pointer is accepted.
    QCOMPARE(CXmlData::generateXmlContentFromFileContent(otherFlag, nullptr), xml);
}

// The version column tells how far the reader got: -1 when the magic did not match, 0 when the
// magic is there but no version byte follows, and otherwise the byte itself. The byte 0xff also
// gives -1, but with the message for an outdated format.
void TestDocument::refusedFiles_data()
{
    const QByteArray xml("<magazine/>");
    const QByteArray body = qCompress(QByteArray("r") + xml);
    // The compressed data stays intact and only the length field in front of it is overwritten,
    // with 2,147,483,647. The row thus tests the declared size alone.
    QByteArray lying = body;
    qToBigEndian<quint32>(0x7fffffff, lying.data());
    // Half of the body keeps its correct length field but lacks the end of the compressed stream,
    // so the error has to come from inflating it.
    QByteArray shortBody = body.left(body.size() / 2);

    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("version");
    QTest::newRow("empty file") << QByteArray() << "File is not an application project file." << -1;
    QTest::newRow("not a document")
        << QByteArray("PK\x03\x04 zip") << "File is not an application project file." << -1;
    QTest::newRow("magic only") << CXmlData::magic << "Could not get XML content" << 0;
    QTest::newRow("header only") << withHeader(25, QByteArray()) << "Could not get XML content" << 25;
    QTest::newRow("too new") << withHeader(26, body) << "Unknown format version (26 vs 25)" << 26;
    QTest::newRow("too old") << withHeader(8, body) << "Way too outdated format version." << 8;
    QTest::newRow("negative") << withHeader(0xff, body) << "Way too outdated format version." << -1;
    QTest::newRow("huge declared size") << withHeader(25, lying) << "impossible size" << 25;
    QTest::newRow("truncated body") << withHeader(25, shortBody) << "damaged or truncated" << 25;
    QTest::newRow("size field cut") << withHeader(25, QByteArray("\x00\x01", 2)) << "Truncated" << 25;
    // The container around this one is in order, so the refusal comes from parsing the XML: b is
    // closed by the end tag of a.
    QTest::newRow("not XML") << CXmlData::generateFileContentFromXmlContent("<a><b></a>") << "Could not parse"
                             << 25;
}

// Each row goes through two readers, one that preloads and one that reads the whole document, and
// both must give the same message. The error column holds just a fragment, so the first check
// looks for it inside the full text.
void TestDocument::refusedFiles()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    QFETCH(int, version);
    CMagazine magazine;
    CPage *existing = magazine.createPage();
    CXmlData reader;
    QVERIFY(!reader.preload(data));
    QVERIFY2(reader.errorText().contains(error), qPrintable(reader.errorText()));
    QCOMPARE(reader.format(), version);
    // A load refuses it with the same error (a body refused before it inflates leaves nothing behind that
    // the error is read from).
    CXmlData loader;
    QVERIFY(!loader.readDocument(data));
    QCOMPARE(loader.errorText(), reader.errorText());
    // A refused file never touches the open project.
    QCOMPARE(magazine.pageAt(0), existing);
}

// Checks the header of a file made by the tool, not by a direct call. The nine bytes are compared
// as hex, so that a mismatch prints readably, and the tool must then report the same format when
// it reads its own file.
void TestDocument::newDocumentHeader()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("e.mgp"));
    QCOMPARE(runTool({"doc", "new", path}).exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(9).toHex(), QByteArray("4b657374726f766119"));
    const ToolResult info = runTool({"doc", "info", path});
    QCOMPARE(info.exitCode, 0);
    QVERIFY(info.out.contains(QLatin1String("format 25")));
}

// The first half sends the sample through the tool, which compares the XML itself. The second half
// builds the nested sample in this process, so that single objects of the written and the read
// project can be compared.
void TestDocument::sampleRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.mgp"));
    QCOMPARE(runTool({"doc", "new", "--sample", path}).exitCode, 0);
    const ToolResult result = runTool({"doc", "roundtrip", path});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY(result.out.contains(QLatin1String("identical XML")));

    // The tree reads back as written: kinds, titles, geometry, styles, fonts, rules and ids; with a page
    // inside a page.
    CMagazine source;
    source.resetMagazine();
    CNestedSample::build(&source);
    CMagazine copy;
    QCOMPARE(load(CXmlData::generateFileContent(&source), &copy), QString());
    QCOMPARE(copy.pageCountAbs(), source.pageCountAbs());
    // The qualified name calls the container's own count and not an override, so both ways of
    // counting must agree on a tree with sub-pages. The next check makes sure that the tree really
    // has some, since without them both counts would agree trivially.
    QCOMPARE(copy.pageCountAbs(), copy.CPagesContainer::pageCountAbs()); // sub-pages counted too
    QVERIFY(copy.pageCountAbs() > copy.pageCount());
    const auto sourceItems = source.allItems(CBase::WithPages), copyItems = copy.allItems(CBase::WithPages);
    // The copy's items are walked beside the source's. This works because both trees list their
    // items in the same order; the first object out of place shows as a difference in type, id or
    // title.
    auto c = copyItems.begin();
    int compared = 0;
    for (const CBase *s : sourceItems) {
        QVERIFY(c != copyItems.end());
        QCOMPARE(c->type(), s->type());
        QCOMPARE(c->id(), s->id());
        QCOMPARE(c->title(), s->title());
        QCOMPARE(const_cast<CBase *>(*c)->creationArguments(), const_cast<CBase *>(s)->creationArguments());
        QCOMPARE(c->style()->isCustom(), s->style()->isCustom());
        // Group models are built once the document is loaded, as complete as when built item by item.
        if (const auto *group = qobject_cast<const CBlockGroup *>(s)) {
            // Without this check two empty models would compare as equal and hide a group whose
            // model was never built.
            QVERIFY(!group->childrenModel().isEmpty());
            QCOMPARE(qobject_cast<const CBlockGroup *>(*c)->childrenModel(), group->childrenModel());
        }
        ++c;
        ++compared;
    }
    // Guards against a loop that had little or nothing to compare, which would otherwise pass.
    QVERIFY(compared >= 10);
    CBase *button = copy.childByName(QStringLiteral("Next"));
    QVERIFY(button);
    QCOMPARE(button->scriptAdaptor()->entries().size(), 1);

    // Page 0 is the master page, drawn under every page: empty, so that "Cover" is the first page
    // shown and its colours are what the player's pixel checks read.
    int masterItems = 0;
    // Each cast result counts as 0 or 1, so the sum is the number of blocks and groups on the
    // master page. Other kinds of item are not counted.
    for (const CBase *object : copy.pageAt(0)->allItems(CBase::WithoutPages))
        masterItems += qobject_cast<const CBlock *>(object) || qobject_cast<const CBlockGroup *>(object);
    QCOMPARE(masterItems, 0);
    QCOMPARE(copy.pageAt(1)->title(), QStringLiteral("Cover"));
    QCOMPARE(copy.pageAt(1)->style()->pageBackgroundColorStr(), QStringLiteral("#20303a"));
    CBase *pictures = copy.childByName(QStringLiteral("Pictures"));
    QVERIFY(pictures);
    QCOMPARE(pictures->style()->pageItemBackgroundColorStr(), QStringLiteral("#e0a030"));
}

// The tool reads the document a package holds, with or without --package, and writes no noise on the way:
// blocks met while a page's sub-pages are linked are no fault, and a map that asks for no position needs
// no position source.
void TestDocument::packageDocumentInTool()
{
    // The dump of the plain document serves as the yardstick for the package. Only the number of
    // lines is compared, plus one known text, because the two samples are written by separate
    // commands.
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("sample.oka"));
    const QString document = dir.filePath(QStringLiteral("sample.mgp"));
    QCOMPARE(runTool({"sample", package}).exitCode, 0);
    QCOMPARE(runTool({"doc", "new", "--sample", document}).exitCode, 0);
    const ToolResult expected = runTool({"doc", "dump", document});
    QVERIFY2(expected.exitCode == 0, qPrintable(expected.err));
    // The same package is read once with the file kind left to the tool and once with it named by
    // the option. Both runs have to give the same number of lines.
    const QList<QStringList> runs = {{"doc", "dump", package}, {"doc", "dump", "--package", package}};
    for (const QStringList &args : runs) {
        const ToolResult dump = runTool(args);
        QVERIFY2(dump.exitCode == 0, qPrintable(dump.err));
        QCOMPARE(dump.out.count(QLatin1Char('\n')), expected.out.count(QLatin1Char('\n')));
        QVERIFY(dump.out.contains(QLatin1String("Kestrova sample")));
        // Both fragments are looked for in the error output even though the tool succeeded, as a
        // warning does not change the exit code.
        for (const QString &noise : {QStringLiteral("is not a Page"), QStringLiteral("GPS")})
            QVERIFY2(!dump.err.contains(noise), qPrintable(dump.err));
    }
    const ToolResult info = runTool({"doc", "info", package});
    QVERIFY2(info.exitCode == 0, qPrintable(info.err));
    QVERIFY2(info.out.contains(QLatin1String("page: Cover")), qPrintable(info.out));

    // A file that is neither document nor package is refused in plain words.
    QFile other(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write("notes") == 5);
    other.close();
    const ToolResult refused = runTool({"doc", "info", other.fileName()});
    QVERIFY(refused.exitCode != 0);
    QVERIFY2(refused.err.contains(QLatin1String("File is not an application project file.")),
             qPrintable(refused.err));
    const ToolResult broken = runTool({"doc", "info", dir.filePath(QStringLiteral("missing.oka"))});
    QVERIFY(broken.exitCode != 0);
    // Exactly one line break means that a missing file is reported in a single line of error
    // output.
    QCOMPARE(broken.err.count(QLatin1Char('\n')), 1);
}

// Builds page, sub-page, group and two blocks, one inside the other, and then follows the same
// path in the copy by index. The count of 2 on the source side makes sure that the final
// comparison is not between empty models.
void TestDocument::subPageGroupModels()
{
    // A group on a sub-page gets its child model while the document is read, as one on a page does
    // once the project is loaded.
    CMagazine source;
    source.resetMagazine();
    CPage *page = source.createPage();
    auto *subPage = qobject_cast<CPage *>(page->createChild(CEnums::Page, QString()));
    QVERIFY(subPage);
    auto *group = qobject_cast<CBlockGroup *>(subPage->createChild(CEnums::BlockGroup, QString()));
    QVERIFY(group);
    group->createChild(CEnums::Block, QStringLiteral("Article"));
    group->createChild(CEnums::Block, QStringLiteral("Gallery"));
    QCOMPARE(group->childrenModel().size(), 2);

    CMagazine copy;
    QCOMPARE(load(CXmlData::generateFileContent(&source), &copy), QString());
    // pageAt(0) is checked first because childAt() must not be called on a null page. qobject_cast
    // passes a null pointer through, so the QVERIFY below catches a missing page, a missing child
    // and a child of another kind alike.
    CPage *copiedSubPage = copy.pageAt(0) ? qobject_cast<CPage *>(copy.pageAt(0)->childAt(0)) : nullptr;
    QVERIFY(copiedSubPage);
    auto *copiedGroup = qobject_cast<CBlockGroup *>(copiedSubPage->childAt(0));
    QVERIFY(copiedGroup);
    QCOMPARE(copiedGroup->childrenModel(), group->childrenModel());
}

// Script content is JSON, full of double quotes, and the writer leaves those as they are in this
// element. Other text elements escape them, which the page title shows. The test covers both forms
// and then checks that each reads back to the same value.
void TestDocument::scriptContentQuotes()
{
    CMagazine magazine;
    magazine.resetMagazine();
    CPage *page = magazine.createPage();
    page->setTitle(QStringLiteral("say \"hi\""));
    CScriptEntry rule(CScriptEntry::Connection);
    // The rule connects the page with itself, so source and target need no second object. The
    // action must be given its object before setAction(), and the constant argument is set after
    // the action whose parameter it fills.
    rule.setSource(CScriptObject(CEnums::Page, CEnums::BaseSubObject, page->id()));
    rule.setTarget(CScriptObject(CEnums::Page, CEnums::BaseSubObject, page->id()));
    CScriptMethod action(QStringLiteral("doActionSetTitle"), {QStringLiteral("QString")},
                         CScriptMethod::NotAnimated);
    action.objectSpecRef() = CScriptObjectSpec(CEnums::Page, CEnums::BaseSubObject);
    QVERIFY(rule.setAction(action));
    // The argument mixes quotes, an ampersand, angle brackets and an empty pair of quotes, so it
    // needs escaping at two levels: first in the JSON and then in the XML.
    rule.setConstArgument(0, QStringLiteral("\"quoted\" & <tagged> \"\""));
    page->scriptAdaptor()->setEntries({rule});
    const QString stored = page->scriptAdaptor()->getProperty(0);
    QVERIFY(stored.contains(QLatin1Char('"')));

    const QByteArray xml = CXmlData::generateXmlContent(&magazine);
    const int at = xml.indexOf("<scriptContent>");
    QVERIFY(at > 0);
    // Takes the text from the opening tag up to just before the closing tag, so that the checks
    // below see this element alone and not the escaped quotes of the title.
    const QByteArray element = xml.mid(at, xml.indexOf("</scriptContent>", at) - at);
    QVERIFY(element.contains("{\""));
    QVERIFY(!element.contains("&quot;"));
    // Ampersands and opening angle brackets still have to be escaped in script content, or the
    // document would no longer be well-formed XML. Only the quotes are exempt.
    QVERIFY2(element.contains("&amp;") && element.contains("&lt;tagged"), element.constData());
    QVERIFY(xml.contains("<title>say &quot;hi&quot;</title>"));

    CMagazine copy;
    QCOMPARE(load(CXmlData::generateFileContentFromXmlContent(xml), &copy), QString());
    QCOMPARE(copy.pageAt(0)->scriptAdaptor()->getProperty(0), stored);
    QCOMPARE(copy.pageAt(0)->title(), QStringLiteral("say \"hi\""));
}

// An unknown element is dropped with everything in it: the page inside the widget must not turn up
// as a sub-page, so the count stays at 2 and page A keeps one child. Page B shows that reading
// goes on properly after the skipped parts.
void TestDocument::unknownElementsSkipped()
{
    const QByteArray xml = "<magazine><children>"
                           "<page><properties><title>A</title></properties>"
                           "<children><widget><children><page/></children></widget>"
                           "<block creationArguments=\"NoSuchKind\"><properties><title>odd</title></properties></block>"
                           "</children></page>"
                           "<page><properties><title>B</title></properties></page>"
                           "</children></magazine>";
    CMagazine magazine;
    QCOMPARE(load(CXmlData::generateFileContentFromXmlContent(xml), &magazine), QString());
    QCOMPARE(magazine.pageCountAbs(), 2);
    QCOMPARE(magazine.pageAt(1)->title(), QStringLiteral("B"));
    // A block of an unknown kind still loads (without a widget) and writes back.
    CPage *a = magazine.pageAt(0);
    QCOMPARE(a->childCount(), 1);
    QCOMPARE(a->childAt(0)->title(), QStringLiteral("odd"));
    QVERIFY(!CXmlData::generateXmlContent(&magazine).isEmpty());
}

// Rows 41 and 65 of a group have the same name, so in the document only their order tells them
// apart. Giving them opposite values makes a mix-up visible.
void TestDocument::repeatedNamesReadInOrder()
{
    // A group's own "clip" and the page item's "clip" share one element name.
    CMagazine magazine;
    magazine.resetMagazine();
    CPage *page = magazine.createPage();
    auto *group = qobject_cast<CBlockGroup *>(page->createChild(CEnums::BlockGroup, QString()));
    QVERIFY(group);
    QCOMPARE(group->propertyName(41), QStringLiteral("clip"));
    QCOMPARE(group->propertyName(65), QStringLiteral("clip"));
    group->setProperty(41, QStringLiteral("false"));
    group->setProperty(65, QStringLiteral("true"));
    group->setTitle(QStringLiteral("shuffled"));
    CMagazine copy;
    QCOMPARE(load(CXmlData::generateFileContent(&magazine), &copy), QString());
    CBase *read = copy.pageAt(0)->childAt(0);
    QCOMPARE(read->getProperty(41), QStringLiteral("false"));
    QCOMPARE(read->getProperty(65), QStringLiteral("true"));

    // Elements are matched by name in any order; the n-th of a name still goes to the n-th row of
    // that name, so reversing the group's elements swaps the two "clip" values and nothing else.
    QDomDocument document;
    QVERIFY(document.setContent(CXmlData::generateXmlContent(&magazine)));
    // Walks from the root to the properties of the only block group. A step that finds nothing
    // gives a null element, and the following steps then give null as well; the check for more
    // than 50 children catches that.
    QDomElement props = document.documentElement()
                            .firstChildElement(QStringLiteral("children"))
                            .firstChildElement(QStringLiteral("page"))
                            .firstChildElement(QStringLiteral("children"))
                            .firstChildElement()
                            .firstChildElement(QStringLiteral("properties"));
    QVERIFY(props.childNodes().size() > 50);
    // Reverses the elements in place by moving each one to the end, beginning with the last but
    // one. For a, b, c the order becomes a, c, b and then c, b, a. The previous sibling is fetched
    // before the move, because afterwards the node has a different neighbour.
    for (QDomNode n = props.lastChild().previousSibling(); !n.isNull();) {
        const QDomNode before = n.previousSibling();
        props.appendChild(n);
        n = before;
    }
    CMagazine reversed;
    QCOMPARE(load(CXmlData::generateFileContentFromXmlContent(document.toByteArray()), &reversed), QString());
    CBase *back = reversed.pageAt(0)->childAt(0);
    // The element of row 65 now comes first in the document, so its "true" goes to row 41 and the
    // "false" to row 65.
    QCOMPARE(back->getProperty(41), QStringLiteral("true"));
    QCOMPARE(back->getProperty(65), QStringLiteral("false"));
    // All other names keep their value whatever their place. The two swapped rows are left out, as
    // they are checked above.
    for (int index = 0; index < read->propertiesCount(); ++index) {
        if (index != 41 && index != 65)
            QCOMPARE(back->getProperty(index), read->getProperty(index));
    }
    QCOMPARE(back->title(), QStringLiteral("shuffled"));
}

// Row 31 is a set of alignment flags. 33 is AlignLeft (1) plus AlignTop (32), and 66 is AlignRight
// (2) plus AlignBottom (64). The writer gives the keys joined by a bar, while getProperty()
// returns the number as text.
void TestDocument::enumValuesAsKeysOrNumbers()
{
    CMagazine magazine;
    magazine.resetMagazine();
    CPage *page = magazine.createPage();
    CBase *block = page->createChild(CEnums::Block, QStringLiteral("Article"));
    QVERIFY(block);
    block->setProperty(31, QStringLiteral("33"));
    const QByteArray xml = CXmlData::generateXmlContent(&magazine);
    QVERIFY(xml.contains("<rotationSnap>Qt::AlignLeft|Qt::AlignTop</rotationSnap>"));
    CMagazine copy;
    QCOMPARE(load(CXmlData::generateFileContentFromXmlContent(xml), &copy), QString());
    QCOMPARE(copy.pageAt(0)->childAt(0)->getProperty(31), QStringLiteral("33"));

    // Numbers read too, as do keys without the class prefix.
    QByteArray numeric = xml;
    numeric.replace("Qt::AlignLeft|Qt::AlignTop", "66");
    CMagazine fromNumber;
    QCOMPARE(load(CXmlData::generateFileContentFromXmlContent(numeric), &fromNumber), QString());
    QCOMPARE(fromNumber.pageAt(0)->childAt(0)->getProperty(31), QStringLiteral("66"));
}

// Each row replaces one element of a written block with another spelling and names the value it
// must read as. The text may come in several pieces, split by a comment, by character data or by a
// child element, and the pieces have to be joined before a number is read from them.
void TestDocument::propertyTextForms_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");
    // Text rows keep what the element says; number rows are read from the same text.
    QTest::newRow("entities") << QByteArray("<title>a &amp; b &#65;</title>") << "title" << "a & b A";
    QTest::newRow("character data") << QByteArray("<title><![CDATA[<b>]]></title>") << "title" << "<b>";
    QTest::newRow("comment inside") << QByteArray("<title>be<!-- note -->fore</title>") << "title" << "before";
    QTest::newRow("child element") << QByteArray("<title>out<i>in</i>side</title>") << "title" << "outinside";
    QTest::newRow("empty text") << QByteArray("<title></title>") << "title" << "";
    QTest::newRow("number in pieces") << QByteArray("<x>0.<!-- c -->5</x>") << "x" << "0.5";
    QTest::newRow("number by reference") << QByteArray("<x>&#48;.75</x>") << "x" << "0.75";
    // The block was written with the value 3, so "0" shows that an empty element is read as zero.
    QTest::newRow("empty number") << QByteArray("<dbFieldNum></dbFieldNum>") << "dbFieldNum" << "0";
    QTest::newRow("flags by key") << QByteArray("<rotationSnap>Qt::AlignLeft|Qt::AlignTop</rotationSnap>")
                                  << "rotationSnap" << "33";
}

// Writes a real block and swaps the text of one property element, so every row tests the reader on
// an otherwise complete document. The title and the delegate type are checked as well, to catch a
// reader that loses its place after an unusual element.
void TestDocument::propertyTextForms()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, property);
    QFETCH(QString, expected);
    CMagazine magazine;
    magazine.resetMagazine();
    CPage *page = magazine.createPage();
    auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
    QVERIFY(block);
    block->setTitle(QStringLiteral("plain"));
    block->setDbFieldNum(3);
    QByteArray xml = CXmlData::generateXmlContent(&magazine);
    const QByteArray tag = property.toLatin1();
    // The search begins at the block's start tag, because the page before it has properties of the
    // same names, such as title, and the first match in the document would be the page's.
    const int from = xml.indexOf("<" + tag + ">", xml.indexOf("<block "));
    const int to = xml.indexOf("</" + tag + ">", from);
    QVERIFY(from >= 0 && to > from);
    // The length runs to the end of the closing tag: its name plus three characters for "</" and
    // ">". For x the closing tag is four characters long.
    xml.replace(from, to + tag.size() + 3 - from, element);
    CMagazine copy;
    QCOMPARE(load(CXmlData::generateFileContentFromXmlContent(xml), &copy), QString());
    auto *read = qobject_cast<CBlock *>(copy.pageAt(0)->childAt(0));
    QVERIFY(read);
    QCOMPARE(read->getProperty(read->propertyIndexByName(property)), expected);
    // The rows around it read as written.
    QCOMPARE(read->delegateType(), CBlock::Article);
    if (property != QLatin1String("title"))
        QCOMPARE(read->title(), QStringLiteral("plain"));
}

// The block gets values in three places, in itself, in its style and in the font of that style.
// The properties element is then moved to the front of the block, and all three sets of values
// must still end up with their owner.
void TestDocument::propertiesBeforeSubObjects()
{
    // An object's properties read before its style and delegate (which read properties of their
    // own) still apply to it, and theirs to them.
    CMagazine magazine;
    magazine.resetMagazine();
    CPage *page = magazine.createPage();
    auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Controls")));
    QVERIFY(block);
    block->setTitle(QStringLiteral("first"));
    block->setGeometry(QRectF(0.125, 0.25, 0.5, 0.375));
    block->style()->setPageItemOpacityStr(QStringLiteral("0.5"));
    block->style()->font()->setFamilyStr(QStringLiteral("DejaVu Serif"));
    QDomDocument document;
    QVERIFY(document.setContent(CXmlData::generateXmlContent(&magazine)));
    QDomElement element = document.documentElement()
                              .firstChildElement(QStringLiteral("children"))
                              .firstChildElement(QStringLiteral("page"))
                              .firstChildElement(QStringLiteral("children"))
                              .firstChildElement(QStringLiteral("block"));
    const QDomElement props = element.firstChildElement(QStringLiteral("properties"));
    QVERIFY(!props.isNull());
    // insertBefore() moves the node, since it is already part of the document. DOM elements are
    // handles to shared nodes, so the change shows in document.toByteArray() below.
    element.insertBefore(props, element.firstChild());
    QCOMPARE(element.firstChildElement().tagName(), QStringLiteral("properties"));
    CMagazine copy;
    QCOMPARE(load(CXmlData::generateFileContentFromXmlContent(document.toByteArray()), &copy), QString());
    auto *read = qobject_cast<CBlock *>(copy.pageAt(0)->childAt(0));
    QVERIFY(read);
    QCOMPARE(read->title(), QStringLiteral("first"));
    QCOMPARE(read->style()->pageItemOpacityStr(), QStringLiteral("0.5"));
    QCOMPARE(read->style()->font()->familyStr(), QStringLiteral("DejaVu Serif"));
    // Compares every row of the block, so a value that went to a neighbouring row is noticed even
    // if the three checks above pass.
    for (int index = 0; index < block->propertiesCount(); ++index)
        QCOMPARE(read->getProperty(index), block->getProperty(index));
}

// The scrambled form has a marker of its own, then the version byte, then the hex digits of the
// XML passed through the crypter. The reader has to recognise the marker and give back both the
// XML and the version.
void TestDocument::scrambledForm()
{
    const QByteArray xml("<magazine><children><page/></children></magazine>");
    QSettings().setValue(QStringLiteral("crypterKey"), QStringLiteral("7465737420b3"));
    const QByteArray file = CXmlData::scrambledMarker + QByteArray(1, char(25)) + CCrypter::apply(xml.toHex());
    int version = 0;
    QCOMPARE(CXmlData::generateXmlContentFromFileContent(file, &version), xml);
    QCOMPARE(version, 25);

    QSettings().setValue(QStringLiteral("crypterKey"), QString());
    QString error;
    // Clearing the setting need not leave the crypter without a key, so the error is expected only
    // when key() is then really empty.
    if (CCrypter::key().isEmpty()) {
        QVERIFY(CXmlData::generateXmlContentFromFileContent(file, nullptr, &error).isEmpty());
        QVERIFY(error.contains(QLatin1String("no scrambler key")));
    }
    // The setting outlives the test, so it is removed again and later tests start without it.
    QSettings().remove(QStringLiteral("crypterKey"));
}

// Reads the whole document before the failing run and once more after it. The path given to the
// tool treats the existing document as a folder, so the write has to fail while touching nothing.
// The file is closed in between, which lets the same QFile be opened again for a fresh read.
void TestDocument::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.mgp"));
    QCOMPARE(runTool({"doc", "new", path}).exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // A target whose folder is a plain file cannot be written; the tool reports it.
    const ToolResult bad = runTool({"doc", "new", path + QStringLiteral("/inside.mgp")});
    QVERIFY(bad.exitCode != 0);
    QCOMPARE(bad.err.count(QLatin1Char('\n')), 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

// Format 25 is written without the option, so that round also covers the default, and format 17 is
// asked for by name. The version byte is the ninth one, at index 8, after the eight magic bytes.
void TestDocument::fromXmlWithFormat()
{
    // The container writer takes the format of the version byte; 25 unless asked otherwise.
    QTemporaryDir dir;
    const QString xml = dir.filePath(QStringLiteral("in.xml"));
    QFile in(xml);
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write("<magazine><children><page/></children></magazine>");
    in.close();
    for (const int format : {17, 25}) {
        const QString out = dir.filePath(QStringLiteral("out%1.mgp").arg(format));
        QStringList args{"doc", "from-xml", xml, out};
        if (format != CXmlData::latestFormat)
            args << "--format" << QString::number(format);
        QCOMPARE(runTool(args).exitCode, 0);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(int(written.read(9).at(8)), format);
        const ToolResult info = runTool({"doc", "info", out});
        QVERIFY2(info.out.contains(QStringLiteral("format %1, pages 1").arg(format)), qPrintable(info.out));
    }
    const ToolResult bad = runTool({"doc", "from-xml", xml, dir.filePath(QStringLiteral("x.mgp")), "--format", "x"});
    // A wrong option value ends with exit code 2, whereas a document that the reader refuses gives
    // 1. The message has to name the option.
    QCOMPARE(bad.exitCode, 2);
    QVERIFY(bad.err.contains(QLatin1String("--format")));
}

// A name is mapped for one kind of object and one format. At format 11 a style's maxZoom and
// pageMaxZoom map to each other in both directions. Where the table has no entry for that kind or
// format, the name comes back unchanged, as zoomable does for a style although a page has an entry
// for it.
void TestDocument::nameMapping_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // The table column holds an int, so the enum values are stored as numbers here and cast back
    // where the mapping is called.
    const int n2o = CXmlData::NewToOld, o2n = CXmlData::OldToNew;
    QTest::newRow("current format") << "style" << 25 << n2o << "pageMaxZoom" << "pageMaxZoom";
    QTest::newRow("format 22") << "style" << 22 << n2o << "pageItemOpacity" << "pageItemOpacity";
    QTest::newRow("style 11 new-old") << "style" << 11 << n2o << "pageMaxZoom" << "maxZoom";
    QTest::newRow("style 11 old-new") << "style" << 11 << o2n << "maxZoom" << "pageMaxZoom";
    QTest::newRow("misspelt scroll bar") << "style" << 11 << o2n << "showScollBar" << "pageShowScrollBar";
    QTest::newRow("style 13 row gone") << "style" << 13 << n2o << "pageMinZoom" << "pageMinZoom";
    QTest::newRow("page 15") << "page" << 15 << n2o << "zoomable" << "pageZoomable";
    QTest::newRow("style has no page row") << "style" << 15 << n2o << "zoomable" << "zoomable";
    QTest::newRow("style 20 block prefix") << "style" << 20 << n2o << "pageItemMarginTop" << "blockMarginTop";
    QTest::newRow("style 21 unchanged") << "style" << 21 << n2o << "pageItemMarginTop" << "pageItemMarginTop";
    QTest::newRow("last suffix") << "style" << 20 << o2n << "blockToolbarBlurred" << "pageItemToolbarBlurred";
    QTest::newRow("block 15") << "block" << 15 << o2n << "notUnload" << "static";
    QTest::newRow("project style 15") << "magazineStyle" << 15 << n2o << "tocFont" << "contentMenuFont";
    QTest::newRow("magazine is no page") << "magazine" << 15 << n2o << "zoomable" << "zoomable";
}

// Builds one object of each kind, since the mapping decides by the object it is given and not by a
// kind name. The pointers in the hash belong to the project, which has to live until the last
// call.
void TestDocument::nameMapping()
{
    QFETCH(QString, kind);
    QFETCH(int, format);
    QFETCH(int, direction);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    CMagazine magazine;
    CPage *page = magazine.createPage();
    CBase *block = page->createChild(CEnums::Block, QStringLiteral("Article"));
    const QHash<QString, const CAbstractGeneratedClass *> objects = {
        {"style", block->style()}, {"page", page}, {"block", block}, {"magazine", &magazine},
        {"magazineStyle", magazine.getPluggedObject(QStringLiteral("magazineStyle"))}};
    // A kind that is not in the hash gives a null pointer, so a mistyped row fails at the check
    // below and does not reach the mapping.
    const CAbstractGeneratedClass *object = objects.value(kind);
    QVERIFY(object);
    QCOMPARE(CXmlData::mapObjectPropertyName(object, name, format, CXmlData::PropertyMappingDirection(direction)),
             expected);
}

// The same stored key means different things by format: up to 16, "disabled" is read as the
// margins value, and from 17 it is kept. Format 15 also names the enum by the project class
// instead of the style class.
void TestDocument::floatingBlocksValues_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("15") << 15 << "CMagazine::FloatingBlocksDisabled" << "CStyleMagazine::FloatingBlocksMargins";
    QTest::newRow("16") << 16 << "CStyleMagazine::FloatingBlocksDisabled" << "CStyleMagazine::FloatingBlocksMargins";
    QTest::newRow("17") << 17 << "CStyleMagazine::FloatingBlocksDisabled" << "CStyleMagazine::FloatingBlocksDisabled";
}

void TestDocument::floatingBlocksValues()
{
    QFETCH(int, format);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    CMagazine magazine;
    const CAbstractGeneratedClass *style = magazine.getPluggedObject(QStringLiteral("magazineStyle"));
    QVERIFY(style);
    QCOMPARE(CXmlData::mapObjectPropertyValue(style, 10, value, format, CXmlData::OldToNew), expected);
    // The expected warning has to be announced before the call that prints it. Qt Test also fails
    // the row if the warning does not come. Mapping from new to old gives the value back
    // unchanged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not implemented yet"));
    QCOMPARE(CXmlData::mapObjectPropertyValue(style, 10, value, format, CXmlData::NewToOld), value);
}

// Zero objects selects the sample project; any larger number is the size of a generated one.
void TestDocument::rewriteIsByteIdentical_data()
{
    QTest::addColumn<int>("objects");
    QTest::newRow("sample") << 0;
    QTest::newRow("5000 objects") << 5000;
}

// Compares the XML written from the built project with the XML written after a load. Any value
// lost, reordered or normalised on the way shows as a difference in the bytes.
void TestDocument::rewriteIsByteIdentical()
{
    QFETCH(int, objects);
    CMagazine source;
    source.resetMagazine();
    if (objects > 0)
        CBenchProject::build(&source, objects);
    else
        CSampleProject::build(&source);
    // Written as built, with no load in between: the stacking order of a built project is the one a load
    // gives.
    const QByteArray first = CXmlData::generateXmlContent(&source);
    CMagazine copy;
    QCOMPARE(load(CXmlData::generateFileContentFromXmlContent(first), &copy), QString());
    const QByteArray again = CXmlData::generateXmlContent(&copy);
    if (again != first) {
        // Name the first line that differs.
        const QList<QByteArray> a = first.split('\n'), b = again.split('\n');
        // Both texts are walked line by line to the first mismatch. If one is merely a shorter
        // version of the other, the loop stops at its end, and value() then gives an empty line
        // for it instead of reading out of range.
        int line = 0;
        while (line < a.size() && line < b.size() && a.at(line) == b.at(line))
            ++line;
        QCOMPARE(b.value(line), a.value(line));
    }
    // Writing the project straight to a file must give the same bytes as packing its XML
    // separately, which also fixes the version byte, the flag byte and the compression.
    QCOMPARE(CXmlData::generateFileContent(&copy), CXmlData::generateFileContentFromXmlContent(first));
}

void TestDocument::loadKeepsNoTree_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("current") << int(CXmlData::latestFormat);
    QTest::newRow("older") << 20;
}

// A document tree takes far more memory than its text, so the reader must have dropped it when the
// load is over, both for the current format and for an older one.
void TestDocument::loadKeepsNoTree()
{
    QFETCH(int, format);
    CMagazine source;
    source.resetMagazine();
    CSampleProject::build(&source);
    const QByteArray xml = CXmlData::generateXmlContent(&source);
    QByteArray file = CXmlData::generateFileContentFromXmlContent(xml);
    // Only the version byte behind the magic is changed. The XML stays as the current writer made
    // it, so the format 20 row sends the same content through the reading of an older format.
    file[CXmlData::magic.size()] = char(format);
    CProject project;
    QVERIFY2(project.loadFromData(file, false), qPrintable(project.errorText()));
    QCOMPARE(project.magazine()->pageCountAbs(), source.pageCountAbs());
    // The project keeps its reader as a child object, and there has to be exactly one. It stays
    // after the load while its tree is null, and the project still gives the original XML
    // unchanged.
    const auto readers = project.findChildren<CXmlData *>();
    QCOMPARE(readers.size(), 1);
    QVERIFY(readers.first()->tree().isNull());
    QCOMPARE(project.initialXmlContent(), xml);
}

void TestDocument::olderFormatFixups()
{
    // Format 13: settings later moved between the project, its project style and its font styles,
    // a block's script in its style, and data sources told apart by their database.
    const QByteArray xml = "<magazine>"
                           "<magazineStyle><properties><blurEnabled>true</blurEnabled></properties>"
                           "</magazineStyle><style><properties>"
                           "<blockResizeDuration>777</blockResizeDuration></properties></style>"
                           "<properties><floatingBlocks>CMagazine::FloatingBlocksDisabled</floatingBlocks>"
                           "</properties><children><page><children>"
                           "<block creationArguments=\"Article\">"
                           "<style><properties><userMainQml>Item {}</userMainQml></properties></style>"
                           "<properties><database>db</database><dbRowId>3</dbRowId></properties></block>"
                           "<block creationArguments=\"Article\">"
                           "<style><properties><userMainQml>Item {}</userMainQml></properties></style>"
                           "<properties><userQml>Own {}</userQml><dbRowId>4</dbRowId></properties></block>"
                           "</children></page></children></magazine>";
    CMagazine magazine;
    CXmlData reader;
    // The XML is handed over together with its format number, so no container is needed.
    // finishLoading() then applies the changes for format 13.
    QVERIFY(reader.setPreloadContent(xml, 13));
    QVERIFY2(reader.finishLoading(&magazine, false), qPrintable(reader.errorText()));
    QVERIFY(reader.tree().isNull());
    // Reads a property by name. An enum comes back as its key with the class in front, such as
    // CBlock::SqlDataSource, and any other property as its plain text, so the checks below don't
    // depend on enum numbers.
    auto value = [](CAbstractGeneratedClass *object, const char *name) {
        const int index = object->propertyIndexByName(QLatin1String(name));
        return object->propertyEnumType(index) == CAbstractGeneratedClass::NoEnumType
            ? object->getProperty(index)
            : object->propertyEnumKey(index, true);
    };
    QCOMPARE(value(&magazine, "blurEnabled"), QStringLiteral("true"));
    CAbstractGeneratedClass *style = magazine.getPluggedObject(QStringLiteral("magazineStyle"));
    // The two settings change places: blurEnabled was stored in the project style and now belongs
    // to the project, while blockResizeDuration was stored in the project's own style and now
    // belongs to the project style.
    QCOMPARE(value(style, "blockResizeDuration"), QStringLiteral("777"));
    QCOMPARE(value(style, "floatingBlocks"), QStringLiteral("CStyleMagazine::FloatingBlocksMargins"));
    // The document's page follows the navigation page that documents before format 17 get.
    CPage *page = magazine.pageAt(1);
    QVERIFY(page);
    QCOMPARE(page->childCount(), 2);
    CBase *withDatabase = page->childAt(0);
    // The block has no userQml of its own, so the script from its style is taken over. The second
    // block has one, and there "Own {}" wins over the text in the style.
    QCOMPARE(value(withDatabase, "userQml"), QStringLiteral("Item {}"));
    QCOMPARE(value(withDatabase, "dataSourceType"), QStringLiteral("CBlock::SqlDataSource"));
    QCOMPARE(value(withDatabase, "dbRowId"), QStringLiteral("3"));
    CBase *without = page->childAt(1);
    QCOMPARE(value(without, "userQml"), QStringLiteral("Own {}"));
    QVERIFY(value(without, "dataSourceType") != QStringLiteral("CBlock::SqlDataSource"));
    // Without a database the row id has nothing to refer to, so the 4 in the document is dropped,
    // whereas the first block keeps its 3.
    QCOMPARE(value(without, "dbRowId"), QString());
}

// The first column is the property named in the log, the second the name under which the document
// holds it, and the third its text. The two names differ where a rename applies too: zoomable was
// stored in the page's style as pageZoomable.
void TestDocument::movedPropertiesWithoutPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("value");
    QTest::newRow("page position") << "pageX" << "pageX" << "0.25";
    QTest::newRow("page zoom") << "zoomable" << "pageZoomable" << "true";
    QTest::newRow("maximized width") << "maximizedWidth" << "barFillWidth" << "0.7";
    QTest::newRow("navigator orientation") << "tocOrientation" << "navigatorOrientation" << "Qt::Vertical";
    QTest::newRow("painter colour") << "painterColor" << "painterColor" << "#ff0000";
    QTest::newRow("font margin") << "marginTop" << "marginTop" << "0.125";
    QTest::newRow("background colour") << "backgroundColor" << "backgroundColor" << "#123456";
}

// Format 13 kept these where later formats moved them; the current model has no place for them, so the log
// names each with its value instead of losing it without a trace.
void TestDocument::movedPropertiesWithoutPlace()
{
    // One document holds the values for all the rows, and each row looks only for its own line.
    // The load itself must succeed, because a value without a place is reported and is no error.
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(QString, value);
    const QByteArray xml = "<magazine>"
                           "<magazineStyle><properties><painterColor>#ff0000</painterColor></properties>"
                           "</magazineStyle>"
                           "<properties><barFillWidth>0.7</barFillWidth>"
                           "<navigatorOrientation>Qt::Vertical</navigatorOrientation></properties>"
                           "<children><page><style><properties><pageX>0.25</pageX>"
                           "<pageZoomable>true</pageZoomable></properties></style><children>"
                           "<block creationArguments=\"Article\"><style><properties>"
                           "<backgroundColor>#123456</backgroundColor><marginTop>0.125</marginTop>"
                           "</properties><style-font-block-body><properties><size>12</size></properties>"
                           "</style-font-block-body></style></block>"
                           "</children></page></children></magazine>";
    CMagazine magazine;
    CXmlData reader;
    // The log object is made before the reader runs, so that messages printed during the load are
    // collected.
    const CMessageLog log;
    QVERIFY(reader.setPreloadContent(xml, 13));
    QVERIFY2(reader.finishLoading(&magazine, false), qPrintable(reader.errorText()));
    // The space after the name keeps a search for one property from also matching a longer name
    // that begins the same way. Every line found must then quote the value and the stored name
    // from this row.
    const QStringList lines = CMessageLog::lines().filter(QStringLiteral("compat property %1 ").arg(name));
    QVERIFY2(!lines.isEmpty(), qPrintable(CMessageLog::lines().join(QLatin1Char('\n'))));
    for (const QString &line : lines) {
        QVERIFY2(line.contains(QStringLiteral("its old value %1 (\"%2\")").arg(value, stored)),
                 qPrintable(line));
    }
}

void TestDocument::inflatedGarbageFailsEarly()
{
    // About 1 MB of file declaring just under 1 GiB of zeros: refused at the first bytes, in a child
    // process whose peak resident size stays far below the declared size.
    QTemporaryDir dir;
    const QString bombPath = dir.filePath(QStringLiteral("zeros.mgp"));
    const QString samplePath = dir.filePath(QStringLiteral("sample.mgp"));
    QCOMPARE(runTool({"doc", "new", "--sample", samplePath}).exitCode, 0);
    QCOMPARE(runTool({"doc", "info", samplePath}).exitCode, 0);
    // The reading is taken after the tool has both written and read a normal sample, so start-up
    // cost and ordinary use are already part of the reference.
    const long reference = childrenPeakKiB();
    // 2^30 - 2^20 is 1,072,693,248 zeros, or 1,023 MiB. The check on the size of the file below
    // makes sure that it really is small beside what it declares.
    const QByteArray bomb = zeroBomb((1u << 30) - (1u << 20));
    QVERIFY(bomb.size() < 2 * 1000 * 1000);
    QFile file(bombPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bomb), qint64(bomb.size()));
    file.close();
    const ToolResult result = runTool({"doc", "info", bombPath});
    QCOMPARE(result.exitCode, 1);
    // The container is accepted and the XML parser reports the error, as a zero byte can't start a
    // document. Meeting it at the first bytes is what lets the reader stop before it has inflated
    // the rest.
    QVERIFY2(result.err.contains(QLatin1String("Could not parse XML content")), qPrintable(result.err));
    // The allowed growth is 100 MiB, about a tenth of the declared size, so a reader that inflated
    // the whole body first would not pass.
    QVERIFY2(childrenPeakKiB() - reference < 100 * 1024,
             qPrintable(QStringLiteral("%1 KiB above %2").arg(childrenPeakKiB() - reference).arg(reference)));
}

void TestDocument::hostileDocuments_data()
{
    // Each is refused with a clear error, before the reader recurses, expands or holds what it refuses, in
    // a child process whose peak resident size grows by less than 512 MiB; a document just within the
    // bounds still loads.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    const QString tooDeep = QStringLiteral("Elements nested deeper than 1000 levels");
    const QString entities = QStringLiteral("Entity declarations are not accepted");
    const QString tooLong = QStringLiteral("Values and markup longer than 16777216 characters are not accepted");
    const QString attributes = QStringLiteral("Elements with more than 1000 attributes are not accepted");
    // Packs the XML for the given format and adds the row. An empty error text means that the
    // document has to load.
    const auto row = [](const char *name, int format, const QByteArray &xml, const QString &error) {
        QTest::newRow(name) << CXmlData::generateFileContentFromXmlContent(xml, format) << error;
    };
    row("format 24 nested 25,000 deep", 24, nestedPages(25000), tooDeep);
    row("format 25 nested 25,000 deep", 25, nestedPages(25000), tooDeep);
    row("format 10 nested 25,000 deep", 10, nestedPages(25000), tooDeep);
    // These two rows reach 998 nested elements and have to load, which keeps the bound from being
    // set too tight.
    row("format 25 just within", 25, nestedPages(498), QString());
    row("format 24 just within", 24, nestedPages(498), QString());
    row("format 25 entity bomb", 25, entityBomb(100000, 3000), entities);
    row("format 24 entity bomb", 24, entityBomb(100000, 3000), entities);
    // A property's text nested deeper than the stack holds.
    const QByteArray deepText = "<magazine><properties><title>" + QByteArray("<a>").repeated(300000)
        + QByteArray("</a>").repeated(300000) + "</title></properties></magazine>";
    row("format 25 nested 300,000 deep in a property", 25, deepText, tooDeep);
    // About 1 MB of file whose page title inflates to just under 1 GiB of text.
    const QByteArray head = "<magazine><children><page><properties><title>";
    const QByteArray tail = "</title></properties></page></children></magazine>";
    const QByteArray mebibyte(1 << 20, 'a');
    // The title is 1,023 MiB long against a bound of 16 MiB. Both formats have to refuse it while
    // the text is still arriving.
    for (int format : {25, 24}) {
        QTest::newRow(qPrintable(QStringLiteral("format %1 title of 1 GiB").arg(format)))
            << deflatedDocument(format, head, mebibyte, 1023, tail) << tooLong;
    }
    QTest::newRow("format 25 title of 1 GiB after a document type")
        << deflatedDocument(25, "<!DOCTYPE magazine>" + head, mebibyte, 1023, tail) << tooLong;
    // The same length in pieces each within the bound.
    for (int format : {25, 24, 20}) {
        QTest::newRow(qPrintable(QStringLiteral("format %1 title of 1 GiB in pieces").arg(format)))
            << deflatedDocument(format, head, mebibyte + "<!---->", 1023, tail) << tooLong;
    }
    // 16,000,000 characters stay below the bound of 16,777,216, so this long title still has to
    // load.
    QTest::newRow("format 25 title just within") << deflatedDocument(25, head, "a", 16000000, tail) << QString();
    // One block with 100,000 attributes (about 1.3 MB), read by the current reader and through the tree of
    // an older format; also after something the scanner hands over.
    row("format 25 100,000 attributes", 25, manyAttributes(100000), attributes);
    row("format 20 100,000 attributes", 20, manyAttributes(100000), attributes);
    // The replacement gives the page a title with character data ahead of the block, so the many
    // attributes are met only after that point.
    row("format 25 100,000 attributes after CDATA", 25,
        manyAttributes(100000).replace("<children><block", "<properties><title><![CDATA[x]]></title>"
                                                           "</properties><children><block"),
        attributes);
}

// Runs the tool on each document in its own process, which keeps a crash or a memory peak out of
// the test itself. The exit code must be 1 for a refusal, so a process ended by a signal doesn't
// count as one. The memory bound holds for the rows that load, too.
void TestDocument::hostileDocuments()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.mgp"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(file), qint64(file.size()));
    out.close();
    // The reference: the tool's own size on a small document.
    const QString small = dir.filePath(QStringLiteral("small.mgp"));
    QCOMPARE(runTool({"doc", "new", small}).exitCode, 0);
    QCOMPARE(runTool({"doc", "info", small}).exitCode, 0);
    const long reference = childrenPeakKiB();
    const ToolResult result = runTool({"doc", "info", path});
    if (error.isEmpty()) {
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    } else {
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(error), qPrintable(result.err));
    }
    QVERIFY2(childrenPeakKiB() - reference < 512 * 1024,
             qPrintable(QStringLiteral("%1 KiB above %2").arg(childrenPeakKiB() - reference).arg(reference)));
}

// The reads column tells whether the document is expected to load. Rows that must fail matter as
// much as the others, since the two ways have to agree on the error text too.
void TestDocument::readBothWays_data()
{
    // Every document reads to the same project, or fails with the same error, through the reader's own
    // scanner and through QXmlStreamReader alone: whatever the scanner takes, and whatever it hands over.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("reads");
    const auto xmlRow = [](const char *name, const QByteArray &xml, bool reads, int format = 25) {
        QTest::newRow(name) << CXmlData::generateFileContentFromXmlContent(xml, format) << reads;
    };

    const QByteArray sample = builtDocument([](CMagazine *m) { CSampleProject::build(m); });
    QTest::newRow("sample") << sample << true;
    QTest::newRow("nested sample") << builtDocument([](CMagazine *m) { CNestedSample::build(m); }) << true;
    QTest::newRow("generated project") << builtDocument([](CMagazine *m) { CBenchProject::build(m, 60); })
                                       << true;
    for (const CReadyComponents::Compatibility &entry : CReadyComponents::compatibility()) {
        // The builder refers to the loop's entry, which is fine because builtDocument() runs it at
        // once and keeps nothing of it.
        QTest::newRow(qPrintable(entry.fileName)) << builtDocument([&entry](CMagazine *m) {
            CReadyComponents::buildCompatibility(m, entry.topBar, entry.bottomBar);
        }) << true;
    }
    QTest::newRow("component") << builtDocument(CReadyComponents::buildComponent) << true;
    // The fuzz seeds; an XML seed's first byte picks its format as the XML target reads it.
    const QString corpus = qEnvironmentVariable("KESTROVA_SOURCE_DIR") + QStringLiteral("/fuzz/corpus/");
    for (const QFileInfo &seed : QDir(corpus + QStringLiteral("document")).entryInfoList(QDir::Files)) {
        QFile file(seed.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(seed.fileName())) << file.readAll() << true;
    }
    for (const QFileInfo &seed : QDir(corpus + QStringLiteral("document_xml")).entryInfoList(QDir::Files)) {
        QFile file(seed.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The byte is reduced to 0 to 31. Values 0 to 14 give formats 11 to 25, 15 and 16 give 9
        // and 10, and the rest give the latest. A first byte of 33 gives 1 and so format 12. Every
        // seed needs at least this one byte; the XML begins after it.
        const int selector = uchar(bytes.at(0)) % 32;
        const int format = selector < 15 ? 11 + selector : selector < 17 ? selector - 6 : CXmlData::latestFormat;
        xmlRow(qPrintable(seed.fileName()), bytes.mid(1), true, format);
    }
    // Older formats, from the legacy layout on.
    for (int format : {9, 10, 11, 15, 17, 20, 24}) {
        COldDocument old(format);
        const QDomElement page = old.addPage(old.root(), QStringLiteral("First"));
        old.setProperty(page, {QStringLiteral("style")}, QStringLiteral("pageX"), QStringLiteral("10"));
        // Before format 11 the kind of a block is written with its class name in front, so the two
        // oldest formats get CBlock::Gallery where later ones get Gallery.
        const QDomElement block =
            old.addBlock(page, format < 11 ? QStringLiteral("CBlock::Gallery") : QStringLiteral("Gallery"), "G");
        old.addPoint(block, QStringLiteral("0.5"), QStringLiteral("0.25"), QStringLiteral("k"),
                     QStringLiteral("a &amp; b"), QStringLiteral("a.png"));
        old.addRule(page, QStringLiteral("{\"name\": \"r\"}"));
        QTest::newRow(qPrintable(QStringLiteral("format %1").arg(format))) << old.file() << true;
    }
    // What the scanner takes, and what it hands over.
    const QByteArray page = "<children><page><properties><title>T</title></properties></page></children>";
    const auto titled = [&](const QByteArray &title) -> QByteArray {
        return "<magazine><children><page><properties><title>" + title + "</title></properties></page>"
               "</children></magazine>";
    };
    xmlRow("declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<magazine>" + page + "</magazine>", true);
    xmlRow("document type", "<?xml version=\"1.0\"?>\n<!DOCTYPE magazine>\n<magazine>" + page + "</magazine>",
           true);
    xmlRow("document type with declarations",
           "<!DOCTYPE magazine [<!ELEMENT magazine ANY>]><magazine>" + page + "</magazine>", true);
    // A document type may declare elements, as in the row before, but an entity declaration is
    // refused even when nothing in the document uses it.
    xmlRow("entity declaration", "<!DOCTYPE magazine [<!ENTITY e \"x\">]><magazine>" + page + "</magazine>",
           false);
    xmlRow("CDATA", titled("a <![CDATA[<b> & c]]> d"), true);
    xmlRow("entities", titled("&lt;a&gt; &amp; &quot;b&quot; &apos;c&apos;"), true);
    xmlRow("character references", titled("&#233;&#x1F600; &#x41;&#66;"), true);
    xmlRow("carriage returns", titled("a\r\nb\rc") + "\r\n", true);
    // mid(10) takes off the leading "<magazine>", which is ten characters long, so that a start
    // tag with comments on both sides can be put in its place.
    xmlRow("comments", "<!-- a --><magazine><!-- b -->" + titled("x<!-- c -->y").mid(10) + "<!-- d -->", true);
    xmlRow("processing instruction", "<?xml-stylesheet href=\"s\"?><magazine>" + page + "</magazine>", true);
    xmlRow("non-ASCII text", titled("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"), true);
    xmlRow("non-ASCII element name",
           "<magazine><children><page><properties><titl\xC3\xA9>x</titl\xC3\xA9><title>T</title>"
           "</properties></page></children></magazine>",
           true);
    xmlRow("byte order mark", "\xEF\xBB\xBF<magazine>" + page + "</magazine>", true);
    // The bytes C0 80 are an overlong form that UTF-8 forbids. The literal is split before the b,
    // because that letter is a hex digit and would be taken into the escape.
    xmlRow("not UTF-8", titled("a\xC0\x80" "b"), false);
    xmlRow("prefixes declared", "<magazine xmlns:k=\"urn:k\"><k:children><page><k:properties><title>T</title>"
                                "</k:properties></page></k:children></magazine>",
           true);
    xmlRow("prefix not declared", "<magazine><k:children/></magazine>", false);
    xmlRow("default namespace", "<magazine xmlns=\"urn:k\">" + page + "</magazine>", true);
    // XML turns a tab inside an attribute value into a space, so both ways have to do the same.
    // The kind that results is unknown, which does not keep the block from loading.
    xmlRow("tab in an attribute", "<magazine><children><page><children><block creationArguments=\"Te\txt\"/>"
                                  "</children></page></children></magazine>",
           true);
    xmlRow("attributes in single quotes", "<magazine><children><page><children><block creationArguments='Text'/>"
                                          "</children></page></children></magazine>",
           true);
    // The bound is inclusive: 1000 attributes load, and one more is refused.
    xmlRow("1000 attributes", manyAttributes(1000), true);
    xmlRow("1001 attributes", manyAttributes(1001), false);
    xmlRow("repeated attribute", "<magazine><children><page a=\"1\" a=\"2\"/></children></magazine>", false);
    xmlRow("second root", "<magazine/><magazine/>", false);
    xmlRow("text after the root", "<magazine/>x", false);
    // Documents cut at every tenth of their text: the same error both ways.
    const QByteArray sampleXml = CXmlData::generateXmlContentFromFileContent(sample, nullptr);
    COldDocument old(17);
    old.addBlock(old.addPage(old.root(), QStringLiteral("P")), QStringLiteral("Text"), QStringLiteral("B"));
    const QByteArray oldXml = old.xml();
    // The cuts run from one tenth to nine tenths, so no row holds the whole text. Each cut text is
    // packed as a complete container, and the fault lies in the XML alone.
    for (int tenth = 1; tenth < 10; ++tenth) {
        xmlRow(qPrintable(QStringLiteral("sample cut at %1/10").arg(tenth)),
               sampleXml.left(sampleXml.size() * tenth / 10), false);
        xmlRow(qPrintable(QStringLiteral("format 17 cut at %1/10").arg(tenth)), oldXml.left(oldXml.size() * tenth / 10),
               false, 17);
    }
    const QByteArray whole = CXmlData::generateFileContentFromXmlContent(sampleXml);
    // The last four bytes of a zlib stream are its checksum. Without them the full XML can still
    // be inflated, and the fault shows only at the very end.
    QTest::newRow("compressed tail cut") << whole.left(whole.size() - 4) << false;
    QTest::newRow("compressed body cut") << whole.left(whole.size() / 2) << false;
}

void TestDocument::readBothWays()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, reads);
    // An empty string means that the two ways agree. The load afterwards ties that agreement to
    // the expected result, as both could otherwise be wrong in the same way.
    QCOMPARE(CTokenizerComparison::difference(file), QString());
    CMagazine magazine;
    QVERIFY2(load(file, &magazine).isEmpty() == reads, qPrintable(load(file, &magazine)));
}

void TestDocument::lateFailureKeepsProject_data()
{
    // Documents whose fault shows only after all their pages were read.
    CMagazine source;
    source.resetMagazine();
    CBenchProject::build(&source, 60);
    const QByteArray xml = CXmlData::generateXmlContent(&source);
    // Takes the last closing tag, so the fault is placed behind all the pages.
    const int close = xml.lastIndexOf("</magazine>");
    QVERIFY(close > 0);
    const QByteArray whole = CXmlData::generateFileContentFromXmlContent(xml);

    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    // "</magazine>" is eleven characters long and is replaced by an end tag that doesn't match its
    // start tag.
    QTest::newRow("wrong end tag") << CXmlData::generateFileContentFromXmlContent(
        QByteArray(xml).replace(close, 11, "</magazin>")) << "Could not parse XML content";
    QTest::newRow("second root") << CXmlData::generateFileContentFromXmlContent(xml + "<magazine/>")
                                 << "Could not parse XML content";
    QTest::newRow("compressed tail cut") << whole.left(whole.size() - 4) << "Could not get XML content";
}

// Loads a good project, notes its objects, its XML and the next free id, and then lets a second
// load fail late. Everything noted must be the same afterwards.
void TestDocument::lateFailureKeepsProject()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);
    CProject project;
    QVERIFY(project.loadFromData(CXmlData::generateFileContent(&sample), false));
    // Collects the object pointers in tree order. They are compared and never followed, so the
    // test can tell a kept object from an equal one made anew.
    auto objects = [&project] {
        QVector<const CBase *> result;
        for (const CBase *object : project.magazine()->allItems(CBase::WithPages))
            result.append(object);
        return result;
    };
    const QVector<const CBase *> before = objects();
    const QByteArray written = project.generateXmlContent();
    uint next = 0;
    {
        // A short-lived page uses up one id and so shows which comes next. If the failed load took
        // ids for the pages it read, the page made at the end would get a higher one than
        // expected.
        CPage probe(nullptr);
        next = probe.id() + 1;
    }
    CSignalRecorder rec;
    // Watching begins after the successful load, so the record holds only what the failed one
    // sends out. The reset and structure signals are watched because they must not appear.
    rec.watch(&project, {"resetInProgressChanged", "structureChanged", "projectDataLoaded"});

    QVERIFY(!project.loadFromData(data, false));
    CXmlData reader;
    QVERIFY(!reader.preload(data));
    QVERIFY2(project.errorText().contains(error), qPrintable(project.errorText()));
    QCOMPARE(project.errorText(), reader.errorText());
    // The open project is untouched: the same objects, the same document, ids going on as before.
    QCOMPARE(rec.records(), QStringList({"projectDataLoaded(false)"}));
    QCOMPARE(objects(), before);
    QCOMPARE(project.generateXmlContent(), written);
    CPage fresh(nullptr);
    QCOMPARE(fresh.id(), next);
}

void TestDocument::loadedObjectsRunScripts()
{
    // Objects read into a project whose scripts run have theirs running, as objects made there do.
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);
    CProject project;
    // Scripts are switched on before the load, so the objects that are read have to pick up the
    // state of the project they join.
    project.setScriptingEnabled(true);
    QVERIFY(project.magazine()->scriptAdaptor()->isActive());
    QVERIFY(project.loadFromData(CXmlData::generateFileContent(&sample), false));
    const bool rootActive = project.magazine()->scriptAdaptor()->isActive();
    int checked = 0;
    for (CBase *object : project.magazine()->allItemsVar(CBase::WithPages)) {
        // Some objects may have no adaptor and are passed over. The count at the end makes sure
        // that enough of them had one for the comparison to mean something.
        if (CScriptAdaptor *adaptor = object->scriptAdaptor()) {
            QCOMPARE(adaptor->isActive(), rootActive);
            ++checked;
        }
    }
    QVERIFY(checked > 10);
}

void TestDocument::loadedPagesFollowProjectStyle()
{
    // Pages read outside the project inherit the project's style once moved in, and follow it.
    CMagazine source;
    source.resetMagazine();
    CBenchProject::build(&source, 60);
    // 31 is set on the project's own style only, so an object that shows this size must have
    // inherited it.
    source.style()->font()->setSizeStr(QStringLiteral("31"));
    CProject project;
    QVERIFY(project.loadFromData(CXmlData::generateFileContent(&source), false));
    CMagazine *root = project.magazine();
    QCOMPARE(root->style()->font()->size(), 31);
    CStyleFont *inheriting = nullptr;
    for (CBase *object : root->allItemsVar(CBase::WithPages)) {
        if (object->type() == CEnums::Page)
            QCOMPARE(object->style()->parentStyle(), root->style());
        CStyleFont *font = object->style()->font();
        // Looks for a block whose own font size and that of its parent are both left to
        // inheritance, so the size it shows can come only from further up. sizeValue() is the
        // stored value, while size() is the resolved one. If several blocks match, the last is
        // used.
        if (object->type() == CEnums::Block && font->sizeValue() == CStyle::inheritedValue
            && object->parentItem()->style()->font()->sizeValue() == CStyle::inheritedValue)
            inheriting = font;
    }
    QVERIFY(inheriting);
    QCOMPARE(inheriting->size(), 31);
    QCOMPARE(inheriting->qFont().pixelSize(), 31);

    // The spy is attached before the change. One change at the root must reach the block as
    // exactly one signal that carries the new size, and the QFont must have been updated with it.
    QSignalSpy sizes(inheriting, &CStyleFont::sizeChanged);
    root->style()->font()->setSizeStr(QStringLiteral("33"));
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(sizes.at(0).at(0).toInt(), 33);
    QCOMPARE(inheriting->qFont().pixelSize(), 33);
}

// Written one object a step (a deadline already passed), a tree with sub-pages and groups gives the
// document of one write, which reads back into the same document.
void TestDocument::stepWriterOneObjectAStep()
{
    CMagazine source;
    source.resetMagazine();
    CNestedSample::build(&source);
    const QByteArray whole = CXmlData::generateXmlContent(&source);
    CXmlStepWriter writer(&source);
    // Begins at 1 because the loop counts only the calls that return false; the last call, which
    // finishes the document, is counted here.
    int steps = 1;
    while (!writer.write(QDeadlineTimer(0))) {
        QVERIFY(!writer.hasFailed());
        // No partial document is given out: the result stays empty until the write is complete.
        QVERIFY(writer.result().isEmpty());
        ++steps;
    }
    // One step for each object below the root, and one that closes the elements left open.
    QCOMPARE(steps, CBenchProject::countObjects(&source) + 1);
    QCOMPARE(writer.result(), whole);
    CMagazine copy;
    QCOMPARE(load(CXmlData::generateFileContentFromXmlContent(whole), &copy), QString());
    // Writing the copy again must give the same text, so the step writer's document also survives
    // a round trip.
    QCOMPARE(CXmlData::generateXmlContent(&copy), whole);
}

// A page whose element is open is destroyed between two steps: the write fails and gives nothing.
void TestDocument::stepWriterStopsAtDestroyedObject()
{
    CMagazine source;
    source.resetMagazine();
    CPage *page = source.createPage();
    // Two blocks are needed: after the first is written the second is still to come, so the page's
    // element is open when the page goes away.
    for (int i = 0; i < 2; ++i)
        QVERIFY(page->createChild(CEnums::Block, QStringLiteral("Article")));
    CXmlStepWriter writer(&source);
    // The page, then its first block.
    QVERIFY(!writer.write(QDeadlineTimer(0)));
    QVERIFY(!writer.write(QDeadlineTimer(0)));
    // takeChildAt() hands the page over to the caller, and the delete then destroys it together
    // with its blocks. It is the last child because it was created last.
    delete source.takeChildAt(source.childCount() - 1);
    // The deadline never passes, so the write can't have stopped for lack of time and the false
    // must come from the failure.
    QVERIFY(!writer.write(QDeadlineTimer(QDeadlineTimer::Forever)));
    QVERIFY(writer.hasFailed());
    QVERIFY(writer.result().isEmpty());
    // A writer made without a project has failed from the start, before any call to write().
    QVERIFY(CXmlStepWriter(nullptr).hasFailed());
}

// The test class is declared in this source file and not in a header, so the code that moc
// generates for its Q_OBJECT macro is included below, after the class is complete.
KESTROVA_TEST_MAIN(TestDocument)
#include "tst_document.moc"
