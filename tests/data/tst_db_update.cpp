// Refilling registered project databases from their sources: the asynchronous updates with their hash of
// the last import, the synchronous update on a converter that serves several databases in turn, and the
// project's refresh of the databases its blocks name. Downloads come from a loopback server.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "cdatabaseconverter.h"
#include "blockdata/cdatabasesmodel.h"
#include "chttptestserver.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "csqlupdateinformator.h"
#include "databasefixture.h"
#include "utilities/pendingoperation.h"
#include "testmain.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {
using DatabaseInfo = CSqlActionsProcessor::DatabaseInfo;
using KestrovaTest::outcome;
using KestrovaTest::sqlite;

// The using-declaration republishes an inherited member so that the test can call it directly. It
// compiles while updateDatabases stays at least protected in CProject.
class Project : public CProject
{
public:
    using CProject::updateDatabases;
};

// A file that cannot be opened reads as an empty array, the same result as an empty file.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// delayMs holds the answer back, which gives recordRemovedDuringDownload time to act while its
// request is still pending.
CHttpTestServer::Reply reply(const QByteArray &body, int status = 200, int delayMs = 0)
{
    CHttpTestServer::Reply r;
    r.body = body;
    r.status = status;
    r.delayMs = delayMs;
    return r;
}
}

// The registry and the loopback server are started once and shared by the tests, while the
// databases are cleared after each test. Replies stay configured on the shared server, so the
// tests use request paths of their own.
class TestDbUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void asyncSkipsUnchangedText();
    void failedFillRefillsSameText_data();
    void failedFillRefillsSameText();
    void recordRemovedDuringDownload();
    void asyncFailures();
    void syncOnOneConverter();
    void syncPrefersFolder();
    void projectRefreshesStartUpDatabases();

private:
    // A registered database with a table "data" holding one row "old"; returns its full path.
    QString fixture(const QString &fileName, const QString &url);
    // Returns a reference into the registry's own record, so an assignment through it, such as
    // setting dataHash, is what the next update sees. Look the record up again after the list
    // changes instead of keeping the reference.
    DatabaseInfo &record(const QString &fileName) { return m_registry->getDatabaseInfo(fileName); }

    // Removed with its contents when the test object goes. It holds the cache, the media folder
    // and the paths that are meant not to exist.
    QTemporaryDir m_root;
    // Null until initTestCase has run; the record helper dereferences it without a check.
    CSqlActionsProcessor *m_registry = nullptr;
    CHttpTestServer m_server;
};

// A failed check here makes Qt Test skip the test functions, so none of them runs with a null
// registry or a stopped server.
void TestDbUpdate::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_registry = KestrovaTest::startDatabaseEditor(m_root.filePath(QStringLiteral("cache")));
    QVERIFY(m_registry);
    QVERIFY(m_server.start());
}

// Runs after each data row as well as each plain test, so the second row of
// failedFillRefillsSameText can create locked.sqlite afresh, again with no stored hash.
void TestDbUpdate::cleanup()
{
    KestrovaTest::clearDatabases();
}

// The record says that the first line of the text names the columns and that ";" separates them:
// "a;b\n1;2\n" becomes one row with a = 1 and b = 2. The url may be empty, as for kept.sqlite,
// which is not downloaded.
QString TestDbUpdate::fixture(const QString &fileName, const QString &url)
{
    DatabaseInfo info;
    info.downloadUrl = url;
    info.fieldNames = true;
    info.csvDelimiter = QStringLiteral(";");
    return KestrovaTest::createDatabase(fileName,
                                        QStringLiteral("CREATE TABLE data(oka_id integer PRIMARY KEY "
                                                       "AUTOINCREMENT, a text); INSERT INTO data(a) "
                                                       "VALUES('old');"),
                                        info);
}

void TestDbUpdate::asyncSkipsUnchangedText()
{
    m_server.setReply("GET", "/same.csv", reply("a;b\n1;2\n"));
    const QString path = fixture("same.sqlite", m_server.url("/same.csv"));
    QSignalSpy changed(CSqlUpdateInformator::instance(), &CSqlUpdateInformator::tableChanged);
    // Each run gets a new converter, so the second run can know that the text is unchanged just
    // from the hash kept in the record.
    for (int run = 0; run < 2; ++run) {
        CDatabaseConverter converter;
        QCOMPARE(outcome(converter.updateDatabaseAsync(record("same.sqlite"))), QString());
    }
    // Two runs give one signal: the first fills the table, the second finds the same text and
    // leaves it alone.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toString(), path);
    QCOMPARE(changed.first().at(1).toString(), QStringLiteral("data"));
    QCOMPARE(sqlite(path, "SELECT a, b FROM data;"), QStringLiteral("1|2"));
    QCOMPARE(record("same.sqlite").dataHash.size(), 20);

    // A forced update: another stored hash refills the same text.
    sqlite(path, "UPDATE data SET a = 'edited';");
    // The row was edited first so that a signal without a real refill would be caught: a has to go
    // from "edited" back to 1.
    record("same.sqlite").dataHash = "forced";
    CDatabaseConverter converter;
    QCOMPARE(outcome(converter.updateDatabaseAsync(record("same.sqlite"))), QString());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(sqlite(path, "SELECT a, b FROM data;"), QStringLiteral("1|2"));
}

// The same text goes in through both entry points, because both have to treat the stored hash
// alike.
void TestDbUpdate::failedFillRefillsSameText_data()
{
    QTest::addColumn<bool>("download");
    QTest::newRow("download") << true;
    QTest::newRow("local text") << false;
}

// The hash may be stored only after a successful fill. Were it stored when the fill fails, the
// second update would see unchanged text, skip it, and leave "old" in the table for good.
void TestDbUpdate::failedFillRefillsSameText()
{
    QFETCH(bool, download);
    const QByteArray text = "a;b\n7;8\n";
    m_server.setReply("GET", "/locked.csv", reply(text));
    const QString path = fixture("locked.sqlite", m_server.url("/locked.csv"));
    // The record is looked up at the time of each call, and the converter belongs to the caller,
    // so it outlives the wait for its operation.
    auto update = [&](CDatabaseConverter &converter) {
        return download ? converter.updateDatabaseAsync(record("locked.sqlite"))
                        : converter.updateLocalDatabaseAsync(record("locked.sqlite"),
                                                             QString::fromUtf8(text));
    };
    {
        // Another connection holds the file, so the fill cannot write it.
        QSqlDatabase lock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock"));
        lock.setDatabaseName(path);
        // With no busy timeout this connection gives up at once if the file is already locked,
        // instead of waiting.
        lock.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QVERIFY(lock.open());
        // An exclusive transaction keeps other connections from writing until it ends. The insert
        // that follows is never committed.
        QSqlQuery(lock).exec(QStringLiteral("BEGIN EXCLUSIVE"));
        QSqlQuery(lock).exec(QStringLiteral("INSERT INTO data(a) VALUES('held')"));
        CDatabaseConverter converter;
        QCOMPARE(outcome(update(converter)), QStringLiteral("Can't fill database!"));
        // Rolling back drops the "held" row, which is why the table is expected to contain just
        // "old" afterwards.
        QSqlQuery(lock).exec(QStringLiteral("ROLLBACK"));
        lock.close();
    }
    // Qt wants no QSqlDatabase object left that uses a connection when it is removed. That is why
    // the lock lives in its own block, and removing the name lets the next data row add it again.
    QSqlDatabase::removeDatabase(QStringLiteral("lock"));
    QVERIFY(record("locked.sqlite").dataHash.isEmpty());
    QCOMPARE(sqlite(path, "SELECT a FROM data;"), QStringLiteral("old"));

    // The lock is gone and the text is the same as before, so this update succeeds only if the
    // failed one left no hash behind.
    CDatabaseConverter converter;
    QCOMPARE(outcome(update(converter)), QString());
    QCOMPARE(sqlite(path, "SELECT a, b FROM data;"), QStringLiteral("7|8"));
}

// The update is started with a reference to a record that disappears before the reply arrives. The
// result must not be written through that old reference or row number: after the removal, row 0
// belongs to kept.sqlite, which would then receive a foreign hash.
void TestDbUpdate::recordRemovedDuringDownload()
{
    m_server.setReply("GET", "/slow.csv", reply("a\n1\n", 200, 300));
    fixture("slow.sqlite", m_server.url("/slow.csv"));
    fixture("kept.sqlite", QString());
    CDatabaseConverter converter;
    // The 300 ms delay of the reply keeps this operation pending while the row is removed below.
    PendingOperation *op = converter.updateDatabaseAsync(record("slow.sqlite"));
    QVERIFY(m_registry->model()->removeRows(0, 1)); // the record being updated goes; the list moves
    QCOMPARE(m_registry->getDatabaseInfoIndex("slow.sqlite"), -1);
    // Losing the record is not an error: the operation still finishes, with an empty error text.
    QCOMPARE(outcome(op), QString());
    QVERIFY(record("kept.sqlite").dataHash.isEmpty());
}

void TestDbUpdate::asyncFailures()
{
    m_server.setReply("GET", "/missing.csv", reply("gone", 404));
    fixture("fails.sqlite", QString());
    CDatabaseConverter converter;
    // With an empty address the operation comes back already finished. Its error can be read
    // directly, and waiting for it afterwards still gives the same text.
    PendingOperation *malformed = converter.updateDatabaseAsync(record("fails.sqlite"));
    QVERIFY(malformed->isFinished());
    QCOMPARE(malformed->error(), QStringLiteral("Mallformed url!"));
    QCOMPARE(outcome(malformed), QStringLiteral("Mallformed url!"));

    record("fails.sqlite").downloadUrl = m_server.url("/missing.csv");
    // The body "gone" of the 404 reply is not taken as table text; the update reports empty data.
    QCOMPARE(outcome(converter.updateDatabaseAsync(record("fails.sqlite"))),
             QStringLiteral("File data is empty!"));

    // The folder does not exist and the text passed in is empty, so the local update has nothing
    // to fill from.
    record("fails.sqlite").folderPath = m_root.filePath(QStringLiteral("neither"));
    CDatabaseConverter local;
    QCOMPARE(outcome(local.updateLocalDatabaseAsync(record("fails.sqlite"), QString())),
             QStringLiteral("Can't fill database!"));
    // After the three failures the original row is still there.
    QCOMPARE(sqlite(CAppPaths::databasesPath() + "fails.sqlite", "SELECT a FROM data;"), QStringLiteral("old"));
}

// One converter serves A and then B. B's updates fail, and the text loaded for A must not be used
// in its place.
void TestDbUpdate::syncOnOneConverter()
{
    m_server.setReply("GET", "/a.csv", reply("a;b\n1;2\n3;4\n"));
    m_server.setReply("GET", "/b.csv", reply("gone", 404));
    const QString a = fixture("sync-a.sqlite", m_server.url("/a.csv"));
    const QString b = fixture("sync-b.sqlite", m_server.url("/b.csv"));
    // The file is compared byte by byte instead of by its rows, so a changed table definition
    // would show as well.
    const QByteArray before = contents(b);
    QSignalSpy changed(CSqlUpdateInformator::instance(), &CSqlUpdateInformator::tableChanged);
    CDatabaseConverter converter;
    QVERIFY(converter.updateDatabase(record("sync-a.sqlite")));
    // The helper joins columns with "|" and rows with a line break, so two rows of two columns
    // read as "1|2\n3|4".
    QCOMPARE(sqlite(a, "SELECT a, b FROM data ORDER BY oka_id;"), QStringLiteral("1|2\n3|4"));
    QVERIFY(!converter.updateDatabase(record("sync-b.sqlite")));
    QCOMPARE(contents(b), before);
    // A record naming a file that is not there: nothing of A's text reaches B either.
    record("sync-b.sqlite").folderPath = m_root.filePath(QStringLiteral("neither.csv"));
    QVERIFY(!converter.updateDatabase(record("sync-b.sqlite")));
    QCOMPARE(contents(b), before);
    // Of the three updates only the one for A signals a change.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toString(), a);
}

// The record has both a folder and a download address, and the folder wins. The table is filled
// with the paths of the files in it, one row per file.
void TestDbUpdate::syncPrefersFolder()
{
    QDir(m_root.path()).mkpath(QStringLiteral("media"));
    // The files stay empty because their paths alone matter.
    for (const char *name : {"media/2.txt", "media/10.txt"}) {
        QFile file(m_root.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    m_server.setReply("GET", "/folder.csv", reply("a\nfrom the server\n"));
    const QString path = fixture("folder.sqlite", m_server.url("/folder.csv"));
    record("folder.sqlite").folderPath = m_root.filePath(QStringLiteral("media"));
    CDatabaseConverter converter;
    QVERIFY(converter.updateDatabase(record("folder.sqlite")));
    // The rows are sorted as text, so 10.txt comes before 2.txt: "1" is less than "2". The column
    // is called field1 although the record asks for field names, so the first path is kept as data
    // and not used as a heading.
    const QString listing = m_root.filePath("media/10.txt") + QLatin1Char('\n') + m_root.filePath("media/2.txt");
    QCOMPARE(sqlite(path, "SELECT field1 FROM data ORDER BY field1;"), listing);
    // No other test asks for this path, so earlier requests on the shared server cannot disturb
    // the check.
    QVERIFY(!m_server.requests().contains(QStringLiteral("GET /folder.csv")));
}

void TestDbUpdate::projectRefreshesStartUpDatabases()
{
    m_server.setReply("GET", "/p1.csv", reply("a\none\n"));
    m_server.setReply("GET", "/p2.csv", reply("a\ntwo\n"));
    m_server.setReply("GET", "/p3.csv", reply("a\nthree\n"));
    const QString p1 = fixture("p1.sqlite", m_server.url("/p1.csv"));
    const QString p2 = fixture("p2.sqlite", m_server.url("/p2.csv"));
    const QString p3 = fixture("p3.sqlite", m_server.url("/p3.csv"));
    // Of the three databases the test marks just this one for the start-up refresh.
    record("p1.sqlite").downloadOnStartup = true;
    CMagazine root;
    CPage *page = root.createPage();
    // p1 is named by two blocks, to show that a database used twice is downloaded once.
    for (const char *name : {"p1.sqlite", "p2.sqlite", "p1.sqlite", "p3.sqlite"}) {
        auto *block = new CBlock(CBlock::Article, nullptr);
        page->insertChild(block, -1);
        block->setDatabase(QString::fromLatin1(name));
    }
    // The server still lists the requests of earlier tests, so the check below looks only at those
    // added from here on.
    const int before = m_server.requests().size();
    Project project;
    project.updateDatabases(&root);
    QCOMPARE(m_server.requests().mid(before), QStringList{QStringLiteral("GET /p1.csv")});
    QCOMPARE(sqlite(p1, "SELECT a FROM data;"), QStringLiteral("one"));
    QCOMPARE(sqlite(p2, "SELECT a FROM data;"), QStringLiteral("old"));

    // A database named directly is refreshed without the start-up mark. p2 changes from "old" to
    // "two", and p3, which was not named, stays as it was.
    project.updateDatabase(QStringLiteral("p2.sqlite"));
    QCOMPARE(sqlite(p2, "SELECT a FROM data;"), QStringLiteral("two"));
    QCOMPARE(sqlite(p3, "SELECT a FROM data;"), QStringLiteral("old"));
}

// The moc output is included after this line because a Q_OBJECT class declared in a .cpp file
// needs its generated code in the same translation unit.
KESTROVA_TEST_MAIN(TestDbUpdate)
#include "tst_db_update.moc"
