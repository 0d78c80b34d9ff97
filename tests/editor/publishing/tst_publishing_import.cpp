// The database import wizard without a display, with the editor data processor caching into a test
// profile: sources of every kind previewed and imported as one "Create new database" entry and a record,
// media files named by the data cached first, the warnings, addresses on a loopback server, and cancels
// that leave nothing behind.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "cdatadialoghost.h"
#include "ceditordataprocessor.h"
#include "cformimportdatabase.h"
#include "chttptestserver.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "csqlactionsprocessor.h"
#include "widgetstestmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {
using DataDialogTest::child;
using DataDialogTest::sqlite;
using Info = CSqlActionsProcessor::DatabaseInfo;

// A failed QVERIFY here leaves only this function: the test is marked as failed, but its caller
// goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The suffix of the path chooses the image format.
void writePng(const QString &path, const QColor &colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(QSize(8, 6), QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path));
}

QStringList previewHeaders(CFormImportDatabase &dialog)
{
    auto *table = child<QTableWidget>(dialog, "previewTable");
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers.append(table->horizontalHeaderItem(column)->text());
    return headers;
}

// The temporary folder is not part of a test's own m_dir, so a database left by any test would
// show up in later ones too.
QStringList temporaryDatabases()
{
    return QDir(CAppPaths::tempPath()).entryList({QStringLiteral("sqlite_database_*.sqlite")}, QDir::Files);
}

// init() does not empty the list of records, so tests compare with a count taken beforehand and
// not with zero.
int recordCount()
{
    return CSqlActionsProcessor::instance()->databases().size();
}

CHttpTestServer::Reply redirect(const QString &target)
{
    CHttpTestServer::Reply reply;
    reply.status = 302;
    reply.headers = {{"Location", target.toUtf8()}};
    return reply;
}

CHttpTestServer::Reply text(const QByteArray &body)
{
    CHttpTestServer::Reply reply;
    reply.body = body;
    return reply;
}

// What sources() does in the dialog between loading and checking: nothing, choosing the repeated
// tag, or ticking the key-value box.
enum Setup { NoSetup, XmlItemTag, KeyValuePairs };
}

// Lets the enum be a column of test data. The macro specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Setup)

class TestPublishingImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sources_data();
    void sources();
    void csvRecord();
    void mediaFiles();
    void setBlockClears();
    void warnings_data();
    void warnings();
    void fileAddressRefused();
    void address();
    void cancelDownload();
    void cancelFill();

private:
    QString fixture(const QString &name) const { return m_dir->filePath(name); }
    // Loads the source into the dialog and imports it; false when the dialog was not accepted.
    bool import(CFormImportDatabase &dialog);
    // Finds the record by its exact database file name; null when there is none.
    const Info *recordOf(const QString &fileName) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CDataDialogHost> m_host;
    std::unique_ptr<CEditorDataProcessor> m_processor;
    // Belongs to the page that init() creates; the next init() clears the magazine and sets a new
    // block.
    CBlock *m_block = nullptr;
};

void TestPublishingImport::initTestCase()
{
    // Qt derives the places of settings and application data from these names, so they are set
    // before the controller starts.
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    CAppPaths::setIsEditor(true);
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    CMagazine *magazine = CProject::instance()->magazine();
    magazine->setWidth(1024);
    magazine->setHeight(768);
    // Checked once here, so a missing program stops the whole class with a clear message instead
    // of failing each query.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty(), "the sqlite3 program");
}

void TestPublishingImport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Assigning the new host directly would build it before the old one is destroyed, and the old
    // one would then unregister after the new one had registered.
    m_host.reset(); // the old host unregisters itself
    m_host = std::make_unique<CDataDialogHost>();
    m_processor = std::make_unique<CEditorDataProcessor>(nullptr, nullptr);
    m_host->processor = m_processor.get();
    // Passes the processor's undo commands on to the host, whose stack and entry texts the tests
    // inspect.
    connect(m_processor.get(), &CEditorDataProcessor::execCommand, this,
            [this](CUndoCommand *command) { m_host->execCommand(command); });
    CMagazine *magazine = CProject::instance()->magazine();
    magazine->clear();
    CPage *page = magazine->createPage();
    // A new block on a new page, so no database connection is carried over from the test before.
    m_block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Table")));
}

void TestPublishingImport::cleanup()
{
    // Emptied here, before the next init() clears the magazine, so no command outlives the block
    // it was made for.
    m_host->stack.clear();
    m_processor.reset();
}

bool TestPublishingImport::import(CFormImportDatabase &dialog)
{
    // The spy exists before the import starts, so an accept during startImport() is recorded.
    // wait() reports only a signal that arrives while it waits, so the count is asked as well.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.startImport();
    return accepted.wait(20000) || accepted.count() == 1;
}

const Info *TestPublishingImport::recordOf(const QString &fileName) const
{
    for (const Info &info : CSqlActionsProcessor::instance()->databases()) {
        if (info.fileName == fileName)
            return &info;
    }
    return nullptr;
}

void TestPublishingImport::sources_data()
{
    QTest::addColumn<QString>("source");
    // Empty content marks the source as a folder, which sources() then fills with two pictures.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Setup>("setup");
    // An empty list skips the comparison of the headers.
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<int>("rows");
    // The first of the four lines gives the field names, which leaves three rows.
    QTest::newRow("csv") << "data.csv" << QByteArray("a;b\n1;2\n3;4\n5;6\n") << NoSetup
                         << QStringList{"a", "b"} << 3;
    // The ProgId line marks the page as a spreadsheet; a page without it is refused in warnings().
    // Its first row is not taken as headers: x and y count as data, so there are two rows under
    // generated names.
    QTest::newRow("spreadsheet page")
        << "sheet.htm"
        << QByteArray("<html><meta name=ProgId content=Excel.Sheet>\n<table>\n<tr><td>x</td><td>y</td></tr>\n"
                      "<tr><td>1</td>\n<td>2</td></tr>\n</table></html>\n")
        << NoSetup << QStringList{"field1", "field2"} << 2;
    // The channel has a title of its own, but only the two "item" elements become rows once that
    // tag is chosen.
    QTest::newRow("xml feed")
        << "feed.xml"
        << QByteArray("<rss><channel><title>t</title><item><title>A</title><link>l1</link></item>"
                      "<item><title>B</title><link>l2</link></item></channel></rss>")
        << XmlItemTag << QStringList{"title", "link"} << 2;
    // Each of the keys k1 to k3 holds one record, so the key-value reading gives three rows.
    QTest::newRow("json key-value")
        << "scores.json"
        << QByteArray(R"({"k1":{"name":"a","score":"1"},"k2":{"name":"b","score":"2"},)"
                      R"("k3":{"name":"c","score":"3"}})")
        << KeyValuePairs << QStringList() << 3;
    // One row for each picture, in a single generated column.
    QTest::newRow("folder of pictures") << "pictures" << QByteArray() << NoSetup << QStringList{"field1"} << 2;
}

// Each source previews its headers and imports its rows: one entry, the block connected, a record.
void TestPublishingImport::sources()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, content);
    QFETCH(Setup, setup);
    QFETCH(QStringList, headers);
    QFETCH(int, rows);
    if (content.isEmpty()) {
        writePng(fixture(source + QStringLiteral("/one.png")), Qt::red);
        writePng(fixture(source + QStringLiteral("/two.png")), Qt::blue);
    } else {
        writeBytes(fixture(source), content);
    }
    CFormImportDatabase dialog;
    dialog.setBlock(m_block);
    child<QLineEdit>(dialog, "sourceEdit")->setText(fixture(source));
    // A local source is previewed before this call returns, so the tags and headers can be read at
    // once; address() has to wait for them.
    dialog.loadSource();
    if (setup == XmlItemTag) {
        auto *tags = child<QComboBox>(dialog, "xmlTagCombo");
        QVERIFY(tags->findText(QStringLiteral("item")) >= 0);
        tags->setCurrentIndex(tags->findText(QStringLiteral("item")));
        // The fields found inside an "item": title and link.
        QCOMPARE(child<QListWidget>(dialog, "xmlHeadersList")->count(), 2);
    } else if (setup == KeyValuePairs) {
        child<QCheckBox>(dialog, "keyValueCheck")->setChecked(true);
    }
    if (!headers.isEmpty())
        QCOMPARE(previewHeaders(dialog), headers);
    QCOMPARE(child<QTableWidget>(dialog, "previewTable")->rowCount(), rows);
    QVERIFY(import(dialog));
    // The whole import is a single entry on the undo stack, so one undo covers it.
    QCOMPARE(m_host->entryTexts(), QStringList{QStringLiteral("Create new database")});
    const QString database = m_block->database();
    QVERIFY(database.endsWith(QLatin1String(".sqlite")));
    QCOMPARE(m_block->dataSourceType(), CBlock::SqlDataSource);
    const Info *record = recordOf(database);
    QVERIFY(record);
    // The record lists the blocks that use its database, so the link is checked from both sides.
    QVERIFY(record->bases.contains(m_block));
    QCOMPARE(sqlite(database, QStringLiteral("SELECT count(*) FROM data")), QString::number(rows));
    // The import fills a temporary database; none may stay once the final one is in place.
    QVERIFY(temporaryDatabases().isEmpty());
}

void TestPublishingImport::csvRecord()
{
    writeBytes(fixture(QStringLiteral("data.csv")), "a;b\n1;2\n3;4\n5;6\n");
    CFormImportDatabase dialog;
    dialog.setBlock(m_block);
    child<QLineEdit>(dialog, "sourceEdit")->setText(fixture(QStringLiteral("data.csv")));
    // Typed before the source is loaded, so the check of the record also shows that loading keeps
    // the name.
    child<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("Numbers"));
    dialog.loadSource();
    QVERIFY(import(dialog));
    const Info *record = recordOf(m_block->database());
    QVERIFY(record);
    QCOMPARE(record->name, QStringLiteral("Numbers"));
    // Nobody chose the delimiter in the dialog: it was recognised from the data.
    QCOMPARE(record->csvDelimiter, QStringLiteral(";"));
    QVERIFY(record->fieldNames);
    // Holds the path of the source, here a file and not a folder. A local source leaves
    // downloadUrl empty; address() checks the opposite case.
    QCOMPARE(record->folderPath, fixture(QStringLiteral("data.csv")));
    QVERIFY(record->downloadUrl.isEmpty());
    // oka_id counts the data rows from 1, without the header line, so 3 is the row "5;6".
    QCOMPARE(sqlite(m_block->database(), QStringLiteral("SELECT a || '|' || b FROM data WHERE oka_id = 3")),
             QStringLiteral("5|6"));
}

// A picture the data names is cached first; its row and the record's images hold the cached name.
void TestPublishingImport::mediaFiles()
{
    // Only a.png is written beside the table; none.png stays missing to show what happens to a
    // name without a file.
    writeBytes(fixture(QStringLiteral("shop.csv")), "name;photo\nchair;a.png\ntable;none.png\n");
    writePng(fixture(QStringLiteral("a.png")), Qt::green);
    QSignalSpy hashed(m_processor.get(), &CEditorDataProcessor::fileHashed);
    CFormImportDatabase dialog;
    dialog.setBlock(m_block);
    child<QLineEdit>(dialog, "sourceEdit")->setText(fixture(QStringLiteral("shop.csv")));
    dialog.loadSource();
    QVERIFY(import(dialog));
    // The picture comes first of the two. The signal's first argument is the source path, its
    // second the name in the cache.
    QCOMPARE(hashed.count(), 2);
    QCOMPARE(hashed.at(0).at(0).toString(), fixture(QStringLiteral("a.png")));
    const QString cached = hashed.at(0).at(1).toString();
    // The cached name keeps the suffix of the picture but not its name.
    QVERIFY(cached.endsWith(QLatin1String(".png")) && cached != QLatin1String("a.png"));
    QVERIFY(QFileInfo::exists(CAppPaths::cachePath() + cached));
    const Info *record = recordOf(m_block->database());
    QVERIFY(record);
    // Just the one cached name: the missing none.png is not listed.
    QCOMPARE(record->images, cached);
    // In row order, the chair's a.png has become the cached name, while the table's none.png stays
    // as it was in the data.
    QCOMPARE(sqlite(m_block->database(), QStringLiteral("SELECT photo FROM data ORDER BY oka_id")),
             cached + QStringLiteral("\nnone.png"));
    QCOMPARE(m_host->entryTexts(), QStringList{QStringLiteral("Create new database")});
}

void TestPublishingImport::setBlockClears()
{
    writeBytes(fixture(QStringLiteral("data.csv")), "a;b\n1;2\n");
    CFormImportDatabase dialog;
    dialog.setBlock(m_block);
    child<QLineEdit>(dialog, "sourceEdit")->setText(fixture(QStringLiteral("data.csv")));
    child<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("Kept"));
    // Unlike the default, so that the box being ticked again below proves a reset.
    child<QCheckBox>(dialog, "fieldNamesCheck")->setChecked(false);
    dialog.loadSource();
    QCOMPARE(dialog.block(), m_block);
    // Without a block the dialog forgets the source, the name, the options and the preview, and
    // Import cannot be pressed.
    dialog.setBlock(nullptr);
    QVERIFY(!dialog.block());
    QVERIFY(child<QLineEdit>(dialog, "sourceEdit")->text().isEmpty());
    QVERIFY(child<QLineEdit>(dialog, "nameEdit")->text().isEmpty());
    QVERIFY(child<QCheckBox>(dialog, "fieldNamesCheck")->isChecked());
    QCOMPARE(child<QTableWidget>(dialog, "previewTable")->columnCount(), 0);
    QCOMPARE(dialog.sourceKind(), CFormImportDatabase::NoSource);
    QVERIFY(!child<QPushButton>(dialog, "importButton")->isEnabled());
}

void TestPublishingImport::warnings_data()
{
    QTest::addColumn<QString>("path");
    // Title and text of the warning box, joined by a bar.
    QTest::addColumn<QString>("warning");
    QTest::newRow("page without Excel") << "sheet.htm" << "Parse error|This file isn't in excel format.";
    // /r1 leads to /r2 and that to /r3.csv, which would answer with a valid table, so only the
    // limit on redirections can cause this warning.
    QTest::newRow("two redirections") << "/r1" << "Network error|Too many redirections";
}

// Both reach the editor's warning box; nothing is imported.
void TestPublishingImport::warnings()
{
    QFETCH(QString, path);
    QFETCH(QString, warning);
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setReply("GET", QStringLiteral("/r1"), redirect(server.url(QStringLiteral("/r2"))));
    server.setReply("GET", QStringLiteral("/r2"), redirect(server.url(QStringLiteral("/r3.csv"))));
    server.setReply("GET", QStringLiteral("/r3.csv"), text("a;b\n1;2\n"));
    writeBytes(fixture(QStringLiteral("sheet.htm")), "<table><tr><td>1</td></tr></table>\n");
    CFormImportDatabase dialog;
    dialog.setBlock(m_block);
    // A leading slash marks a path on the test server; other names are files in the test's folder.
    const QString source = path.startsWith(QLatin1Char('/')) ? server.url(path) : fixture(path);
    child<QLineEdit>(dialog, "sourceEdit")->setText(source);
    dialog.loadSource();
    // Waits for the network row, whose answer arrives through the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(m_host->warnings, QStringList{warning}, 15000);
    QCOMPARE(dialog.stage(), CFormImportDatabase::Idle);
    QVERIFY(!child<QPushButton>(dialog, "importButton")->isEnabled());
    // The typed source stays, so the user can correct it and load again.
    QCOMPARE(child<QLineEdit>(dialog, "sourceEdit")->text(), source);
}

// Only http(s) addresses are downloaded: a file address is refused before anything is read.
void TestPublishingImport::fileAddressRefused()
{
    CFormImportDatabase dialog;
    dialog.setBlock(m_block);
    // On a usual Linux system this file exists, so the refusal is due to the kind of address and
    // not to a missing file.
    child<QLineEdit>(dialog, "sourceEdit")->setText(QStringLiteral("file:///etc/hostname"));
    dialog.loadSource();
    QCOMPARE(dialog.sourceKind(), CFormImportDatabase::NoSource);
    QCOMPARE(dialog.stage(), CFormImportDatabase::Idle);
    QVERIFY(!child<QLabel>(dialog, "errorLabel")->text().isEmpty());
    QCOMPARE(child<QTableWidget>(dialog, "previewTable")->columnCount(), 0);
    QVERIFY(dialog.databaseInfo().downloadUrl.isEmpty());
    // The refusal appears in the dialog's own label and not in the editor's warning box.
    QVERIFY(m_host->warnings.isEmpty());
}

void TestPublishingImport::address()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setReply("GET", QStringLiteral("/list.csv"), text("a;b\n1;2\n3;4\n"));
    CFormImportDatabase dialog;
    dialog.setBlock(m_block);
    const QString url = server.url(QStringLiteral("/list.csv"));
    child<QLineEdit>(dialog, "sourceEdit")->setText(url);
    dialog.loadSource();
    // The download has only begun when loadSource() returns; the preview needs the event loop,
    // hence the wait below.
    QCOMPARE(dialog.stage(), CFormImportDatabase::Downloading);
    QTRY_COMPARE_WITH_TIMEOUT(previewHeaders(dialog), (QStringList{"a", "b"}), 15000);
    child<QCheckBox>(dialog, "downloadOnStartupCheck")->setChecked(true);
    QCOMPARE(dialog.databaseInfo().downloadUrl, url);
    QVERIFY(dialog.databaseInfo().downloadOnStartup);
    QVERIFY(import(dialog));
    const Info *record = recordOf(m_block->database());
    QVERIFY(record);
    QCOMPARE(record->downloadUrl, url);
    QVERIFY(record->downloadOnStartup);
    // The counterpart of csvRecord(): a record made from an address keeps the address and no local
    // path.
    QVERIFY(record->folderPath.isEmpty());
    QCOMPARE(sqlite(m_block->database(), QStringLiteral("SELECT count(*) FROM data")), QStringLiteral("2"));
}

// A cancelled silent download ends quietly and keeps what was typed.
void TestPublishingImport::cancelDownload()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setSilent(true);
    CFormImportDatabase dialog;
    dialog.setBlock(m_block);
    const QString url = server.url(QStringLiteral("/slow.csv"));
    child<QLineEdit>(dialog, "sourceEdit")->setText(url);
    child<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("Slow"));
    dialog.loadSource();
    // Cancelling before the request reaches the server would not test a running download.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 10000);
    const int records = recordCount();
    child<QPushButton>(dialog, "cancelButton")->click();
    QCOMPARE(dialog.stage(), CFormImportDatabase::Idle);
    // Gives late signals of the aborted request time to arrive, so a warning raised by them would
    // be seen.
    QTest::qWait(200);
    QVERIFY(m_host->warnings.isEmpty());
    QCOMPARE(recordCount(), records);
    QCOMPARE(m_host->stack.count(), 0);
    QCOMPARE(child<QLineEdit>(dialog, "sourceEdit")->text(), url);
    QCOMPARE(child<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Slow"));
    // The same address answered now imports.
    server.setReply("GET", QStringLiteral("/slow.csv"), text("a;b\n1;2\n"));
    dialog.loadSource();
    QTRY_COMPARE_WITH_TIMEOUT(previewHeaders(dialog), (QStringList{"a", "b"}), 15000);
    QVERIFY(import(dialog));
    // One more than before the cancelled attempt, so that attempt added no record of its own.
    QCOMPARE(recordCount(), records + 1);
}

// A cancel during a long fill leaves no temporary database, no record and no command; Import then works.
void TestPublishingImport::cancelFill()
{
    QByteArray csv("name;value\n");
    // So many rows keep the import in its filling stage long enough for the timer below to see it.
    for (int i = 0; i < 100000; ++i)
        csv += "row" + QByteArray::number(i) + ';' + QByteArray::number(i) + '\n';
    writeBytes(fixture(QStringLiteral("large.csv")), csv);
    CFormImportDatabase dialog;
    dialog.setBlock(m_block);
    child<QLineEdit>(dialog, "sourceEdit")->setText(fixture(QStringLiteral("large.csv")));
    child<QLineEdit>(dialog, "nameEdit")->setText(QStringLiteral("Large"));
    dialog.loadSource();
    const int records = recordCount();
    bool cancelled = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &dialog, [&]() {
        // The flag allows a single click, since the timer may fire again before the stage changes.
        if (dialog.stage() == CFormImportDatabase::Filling && !cancelled) {
            cancelled = true;
            child<QPushButton>(dialog, "cancelButton")->click();
        }
    });
    // An interval of 0 fires on each turn of the event loop. It works only because startImport()
    // keeps that loop turning while it fills the database.
    poll.start(0);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.startImport();
    poll.stop();
    // Without this the checks below could mislead: had the fill ended before the timer saw it,
    // nothing would have been cancelled.
    QVERIFY(cancelled);
    QCOMPARE(dialog.stage(), CFormImportDatabase::Idle);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(recordCount(), records);
    QCOMPARE(m_host->stack.count(), 0);
    QVERIFY(temporaryDatabases().isEmpty());
    QCOMPARE(child<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Large"));
    // The same dialog goes on without loading the source again, so the cancel must have kept the
    // parsed source and the name.
    QVERIFY(import(dialog));
    QCOMPARE(m_host->entryTexts(), QStringList{QStringLiteral("Create new database")});
    // All rows are there once: the cancelled fill left neither a gap nor duplicates.
    QCOMPARE(sqlite(m_block->database(), QStringLiteral("SELECT count(*) FROM data")), QStringLiteral("100000"));
    QVERIFY(temporaryDatabases().isEmpty());
}

KESTROVA_WIDGETS_TEST_MAIN(TestPublishingImport)
#include "tst_publishing_import.moc"
