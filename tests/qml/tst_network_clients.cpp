// The network clients: the download manager and its history, against a local HTTP server.
#include "utilities/cappaths.h"
#include "ccontentcontroller.h"
#include "cdownloadmanager.h"
#include "chttptestserver.h"
#include "cliveupdater.h"
#include "cnetworkaccessmanager.h"
#include "cnetworkimporter.h"
#include "cpreviewprotocol.h"
#include "cqmltypetable.h"
#include "testmain.h"

#include <QBuffer>
#include <QMap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <algorithm>
#include <memory>

namespace {

// Fills in the three fields most tests need. The rest of the struct keeps its defaults, so a test
// that wants a delay, pieces or silence changes the returned value before handing it to
// setReply().
CHttpTestServer::Reply reply(const QByteArray &body, int status = 200,
                             const CHttpTestServer::Headers &headers = {})
{
    CHttpTestServer::Reply result;
    result.status = status;
    result.body = body;
    result.headers = headers;
    return result;
}

// The location goes out exactly as given, so a test can send an absolute address or a relative one
// such as "../target.pdf". The body stays empty: a download that stored this reply instead of
// following it would show up in a content check.
CHttpTestServer::Reply redirect(const QByteArray &location)
{
    return reply(QByteArray(), 302, {{"Location", location}});
}

// A file that cannot be opened reads as "<missing>" and not as an empty array, so a comparison can
// tell an absent file from an empty one and the failure text shows which it was.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Truncates a file that already exists; the parent folder must be there. The bytes are flushed
// when the local QFile is destroyed, so they are on disk once the function has returned. A failed
// QVERIFY marks the test as failed but returns from this helper only, not from its caller.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Spies on the end and error signals of one manager and waits until one of them has fired.
struct Outcome
{
    // Construct it before calling doDownload(): some errors are emitted inside that call, and a
    // spy created afterwards would miss them. The counts run from construction, so a test with
    // several downloads on one manager uses a new Outcome for each.
    explicit Outcome(CDownloadManager *manager)
        : ends(manager, &CDownloadManager::downloadEnd)
        , errors(manager, &CDownloadManager::downloadError)
    {
    }
    // Runs the event loop, which the transfer needs to make progress, for at most five seconds. It
    // returns at the first signal of either kind, so a test that claims "exactly one" has to wait
    // a little longer before it counts.
    bool wait() { return QTest::qWaitFor([this]() { return ends.count() + errors.count() > 0; }, 5000); }
    QSignalSpy ends;
    QSignalSpy errors;
};

// A history list is stored as one string, with '^' between entries and '|' between the fields of
// an entry. Skipping empty parts makes a missing key give an empty list instead of one empty
// entry. It also hides a trailing or doubled '^', so a test about those reads the raw value.
QStringList storedEntries(const QString &key)
{
    return QSettings().value(key).toString().split(QLatin1Char('^'), Qt::SkipEmptyParts);
}

// Used on both sides of the signature: startUpdateServer() stores it for the updater and
// liveAnswer() signs with it. The valid answers are accepted only while both use the same value.
const QString TestSecret = QStringLiteral("0123456789abcdef");

// The body of a live-update answer: Base64 of the JSON object with a signature made with secret.
QByteArray liveAnswer(const QString &version, const QString &file, const QString &signedFile)
{
    QJsonObject object;
    object.insert(QStringLiteral("version"), version);
    object.insert(QStringLiteral("file"), file);
    // The parts are signed in the order version, secret, file. The signed file is a parameter of
    // its own so that a test can announce one file and sign another; passing the same text twice
    // gives a matching signature.
    object.insert(QStringLiteral("nonce"), CLiveUpdater::signature({version, TestSecret, signedFile}));
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64();
}

// Splits at the first '=' so that Base64 padding stays in the value: "version=MA==" gives the key
// "version" and the value "MA==", which decodes to "0". The empty piece after a trailing '&' has
// no '=' and is skipped, as is a pair with an empty name.
QMap<QString, QString> formFields(const QByteArray &body)
{
    QMap<QString, QString> fields;
    for (const QByteArray &pair : body.split('&')) {
        const int equals = pair.indexOf('=');
        if (equals > 0)
            fields.insert(QString::fromLatin1(pair.left(equals)),
                          QString::fromUtf8(QByteArray::fromBase64(pair.mid(equals + 1))));
    }
    return fields;
}

// The editor's side of live preview: takes the device's reply connections and reads their frames.
class FakeEditor : public QObject
{
public:
    // Listens on port 0, so the system picks a free port and port() reports it. The server is
    // listening when the constructor returns, so the port can be written to the settings before an
    // importer exists.
    explicit FakeEditor(const QHostAddress &address = QHostAddress::LocalHost)
    {
        QVERIFY(m_server.listen(address, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // The index is captured by value and stays right because connections and m_readers
                // grow together and nothing is removed from either, even after a socket
                // disconnects.
                const int index = connections.size();
                connections.append(socket);
                m_readers.append(CPreviewProtocol::FrameReader());
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, index]() {
                    m_readers[index].append(socket->readAll());
                    QString message;
                    // One read may bring part of a frame, one frame or several. The reader keeps
                    // an incomplete rest for the next readyRead, and the loop takes out every
                    // frame that is complete by now.
                    while (m_readers[index].next(&message))
                        messages.append(message);
                });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    // Writes raw bytes, not a message, so a test can send half a frame and the rest later. The
    // flush pushes each piece to the socket at once instead of letting it wait for the event loop.
    // The index is the order of acceptance, so wait until the connection is listed before sending
    // on it.
    void send(int connection, const QByteArray &bytes)
    {
        connections.at(connection)->write(bytes);
        connections.at(connection)->flush();
    }

    // The sockets belong to m_server, which deletes them with itself; the list holds plain
    // pointers for the tests.
    QList<QTcpSocket *> connections;
    // Messages of all connections in the order in which they were completed, without a note of
    // which connection brought them.
    QStringList messages;

private:
    QTcpServer m_server;
    // One reader for each entry of connections, at the same index. A shared reader would join
    // pieces of frames from different sockets.
    QList<CPreviewProtocol::FrameReader> m_readers;
};

// Binds to port 0 to have the system choose, then releases the port when the probe goes out of
// scope, so that the importer can bind it next.
quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}

// The address serves as both source and destination. Binding the socket to it gives the datagram
// that sender, so calls with two loopback addresses look like two editors to the importer.
void sendDiscovery(quint16 port, const QHostAddress &from = QHostAddress::LocalHost)
{
    QUdpSocket socket;
    QVERIFY(socket.bind(from, 0));
    QVERIFY(socket.writeDatagram("0x0", QHostAddress(from), port) > 0);
}

} // namespace

// Qt Test runs each private slot as a test, once for every row when a slot with the same name and
// the suffix _data exists. initTestCase() runs once before them and init() before each test and
// each row. The HTTP server is shared: its request lists keep growing and its replies outlive a
// test, so tests compare against a count taken beforehand and register the replies they depend on.
class TestNetworkClients : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void saveFileName_data();
    void saveFileName();
    void persistedDownloadRespectsOverwrite();
    void secondDownloadAbortsFirst();
    void redirects_data();
    void redirects();
    void notFoundReportsOnce();
    void checkExist();
    void loggableUrl_data();
    void loggableUrl();
    void failedWriteKeepsOlderFile();

    void historyKeepsNewestEntryLast();
    void historyClassifies_data();
    void historyClassifies();
    void historyLoadsDamagedText();
    void historyKeepsSeparatorsInsideUrl();
    void clearDownloadsEmptiesPackages();
    void progressFollowsPieces();

    void liveUpdateRequest();
    void liveUpdateWithoutService();
    void liveUpdateAnswers_data();
    void liveUpdateAnswers();
    void liveUpdateConfirm();
    void liveUpdateOneCheckAtATime();
    void liveUpdateRetriesAfterFailedDownload();

    void httpVerbs_data();
    void httpVerbs();
    void httpQueryReplaced();
    void httpBase64();
    void httpMultipart();
    void httpPartGuards();

    void frameReader_data();
    void frameReader();
    void previewDiscoveryAndProgress();
    void previewAnnouncementRepeat();
    void previewRefused_data();
    void previewRefused();
    void previewClosedServerTriedAgain();
    void previewTwoConnectionsInTurn();
    void fuzzSeedsAreFrames();
    void qmlTypes_data();
    void qmlTypes();

private:
    // An importer bound to a free discovery port, replying to editor; the server test waits briefly.
    std::unique_ptr<CNetworkImporter> startImporter(const FakeEditor &editor, quint16 *udpPort);
    // An editor with one connection from a new importer.
    void connectEditor(FakeEditor &editor, std::unique_ptr<CNetworkImporter> &importer);
    // Also writes the settings the updater works with, so tests call it before they create the
    // updater.
    void startUpdateServer(const QByteArray &answer);

    // Created in initTestCase() with this object as its parent, which deletes it. Data functions
    // may use it too, since they run after initTestCase().
    CHttpTestServer *m_server = nullptr;
};

// The organization and application names come first because a default-constructed QSettings picks
// its store by them. init() clears that store before each test, so it has to be one that belongs
// to this test program.
void TestNetworkClients::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("KestrovaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_network_clients"));
    CAppPaths::init();
    // The host that historyClassifies() and clearDownloadsEmptiesPackages() use for addresses that
    // belong in the cloud list.
    CAppPaths::setFirebaseStorageHost(QStringLiteral("storage.example.test"));
    m_server = new CHttpTestServer(this);
    QVERIFY(m_server->start());
}

// Starts each test and each data row without settings and without leftover downloads, since an
// existing file changes how a persisted download behaves. It removes only files directly in the
// two folders; a test that makes a subfolder removes it itself.
void TestNetworkClients::init()
{
    QSettings().clear();
    for (const QString &folder : {CAppPaths::appDataPath(), CAppPaths::downloadsPath()}) {
        QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files))
            dir.remove(name);
    }
}

// Without persist the target is the app data folder and a name without a suffix gets ".oka"; with
// persist it is the downloads folder and the name stays as it is. An address that ends in a slash
// gives the name "download".
void TestNetworkClients::saveFileName_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("persist");
    QTest::addColumn<bool>("inDownloads");
    QTest::addColumn<QString>("name");

    QTest::newRow("folder") << "http://h.test/a/" << false << false << "download.oka";
    QTest::newRow("folder persisted") << "http://h.test/a/" << true << true << "download";
    QTest::newRow("suffix kept") << "http://h.test/report.PDF" << false << false << "report.PDF";
    QTest::newRow("no suffix") << "http://h.test/x/item" << false << false << "item.oka";
    QTest::newRow("persisted no suffix") << "http://h.test/x/item" << true << true << "item";
    // The name is judged after percent-decoding. "%2E%2E" is "..", which would point at the parent
    // folder, so the fallback name is used, as it is for a decoded backslash.
    QTest::newRow("encoded parent") << "http://h.test/x/%2E%2E" << false << false << "download.oka";
    QTest::newRow("encoded backslash") << "http://h.test/x/a%5Cb" << false << false << "download.oka";
    // Decodes to "a/../b", of which only the last part is kept: "b", then the suffix.
    QTest::newRow("encoded slash") << "http://h.test/x/a%2F..%2Fb" << false << false << "b.oka";
    // "%7C" is '|', the field separator of the stored history, so such a name is replaced as a
    // whole.
    QTest::newRow("history separator") << "http://h.test/a%7Cb.pdf" << false << false << "download.oka";
}

void TestNetworkClients::saveFileName()
{
    QFETCH(QString, url);
    QFETCH(bool, persist);
    QFETCH(bool, inDownloads);
    QFETCH(QString, name);
    CDownloadManager manager;
    manager.setPersist(persist);
    const QString folder = inDownloads ? CAppPaths::downloadsPath() : CAppPaths::appDataPath();
    // The folder and the name are joined without a slash, so this also relies on both folder paths
    // ending in one.
    QCOMPARE(manager.saveFileName(QUrl(url)), folder + name);
}

// Three passes over one address: the first stores the file, the second is refused because the file
// exists, the third replaces it. The server's body changes after the first pass, so the content at
// the end shows that the third pass really wrote.
void TestNetworkClients::persistedDownloadRespectsOverwrite()
{
    m_server->setReply("GET", QStringLiteral("/doc.pdf"), reply("first"));
    CDownloadManager manager;
    manager.setPersist(true);
    const QUrl url(m_server->url(QStringLiteral("/doc.pdf")));
    {
        Outcome outcome(&manager);
        QCOMPARE(manager.doDownload(url), CAppPaths::downloadsPath() + "doc.pdf");
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.ends.count(), 1);
    }
    m_server->setReply("GET", QStringLiteral("/doc.pdf"), reply("second"));
    {
        Outcome outcome(&manager);
        QCOMPARE(manager.doDownload(url), QString());
        // No wait before this check: the refusal is emitted inside doDownload(), which returns an
        // empty path.
        QCOMPARE(outcome.errors.count(), 1);
        QCOMPARE(outcome.errors.at(0).at(0).toString(), QStringLiteral("File already exists"));
    }
    manager.setOverwrite(true);
    Outcome outcome(&manager);
    const QString path = manager.doDownload(url);
    QVERIFY(outcome.wait());
    QCOMPARE(outcome.ends.count(), 1);
    QCOMPARE(readFile(path), QByteArray("second"));
}

// The first address gets a reply marked silent, so that download is still open when the second
// starts on the same manager. The expected outcome is one error for the aborted download, one end
// signal with the second path, and no file left under the first name.
void TestNetworkClients::secondDownloadAbortsFirst()
{
    CHttpTestServer::Reply silent;
    silent.silent = true;
    m_server->setReply("GET", QStringLiteral("/slow.bin"), silent);
    m_server->setReply("GET", QStringLiteral("/fast.bin"), reply("fast"));
    CDownloadManager manager;
    Outcome outcome(&manager);
    manager.doDownload(QUrl(m_server->url(QStringLiteral("/slow.bin"))));
    // Lets the event loop send the first request, so that the second call interrupts a running
    // transfer and not one that has yet to start.
    QTest::qWait(100);
    const QString path = manager.doDownload(QUrl(m_server->url(QStringLiteral("/fast.bin"))));
    QTRY_COMPARE(outcome.ends.count(), 1);
    QCOMPARE(outcome.errors.count(), 1);
    QCOMPARE(outcome.ends.at(0).at(0).toString(), path);
    QCOMPARE(readFile(path), QByteArray("fast"));
    QVERIFY(!QFile::exists(CAppPaths::appDataPath() + "slow.bin"));
}

void TestNetworkClients::redirects_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("stored");

    // One redirect is followed: start, then target. The "hop2" row goes start, mid, target, and
    // its third reply would be the file, but the download has to fail by then. The last row points
    // at a local file, which must not be read through a redirect.
    QTest::newRow("one redirect") << "/hop1/start.pdf" << true;
    QTest::newRow("relative redirect") << "/rel/start.pdf" << true;
    QTest::newRow("third reply fails") << "/hop2/start.pdf" << false;
    QTest::newRow("to a local file") << "/local/start.pdf" << false;
}

void TestNetworkClients::redirects()
{
    QFETCH(QString, start);
    QFETCH(bool, stored);
    m_server->setReply("GET", QStringLiteral("/target.pdf"), reply("target bytes"));
    const QByteArray target = m_server->url("/target.pdf").toUtf8();
    m_server->setReply("GET", QStringLiteral("/hop1/start.pdf"), redirect(target));
    // Resolved against the address that sent it: "/rel/start.pdf" with "../target.pdf" gives
    // "/target.pdf".
    m_server->setReply("GET", QStringLiteral("/rel/start.pdf"), redirect("../target.pdf"));
    m_server->setReply("GET", QStringLiteral("/hop2/start.pdf"), redirect(m_server->url("/mid.pdf").toUtf8()));
    m_server->setReply("GET", QStringLiteral("/mid.pdf"), redirect(target));
    m_server->setReply("GET", QStringLiteral("/local/start.pdf"), redirect("file:///etc/hostname"));

    CDownloadManager manager;
    Outcome outcome(&manager);
    const QString path = manager.doDownload(QUrl(m_server->url(start)));
    // The name comes from the address that was asked for, not from where the redirect leads, so
    // doDownload() can return the path before any reply has arrived.
    QCOMPARE(path, CAppPaths::appDataPath() + "start.pdf");
    QVERIFY(outcome.wait());
    // wait() stops at the first signal; this pause gives a wrong second one time to arrive before
    // the counts are checked.
    QTest::qWait(50);
    QCOMPARE(outcome.ends.count(), stored ? 1 : 0);
    QCOMPARE(outcome.errors.count(), stored ? 0 : 1);
    if (stored) {
        QCOMPARE(outcome.ends.at(0).at(0).toString(), path);
        QCOMPARE(readFile(path), QByteArray("target bytes"));
    } else {
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(CAppPaths::appDataPath() + "target.pdf"));
        // The name that saveFileName() would make from the local path of the last row, "hostname"
        // plus the added suffix.
        QVERIFY(!QFile::exists(CAppPaths::appDataPath() + "hostname.oka"));
    }
}

// An HTTP error must give one error signal and no end signal, although the reply has a body that
// could be stored. The failed download must not enter the history either.
void TestNetworkClients::notFoundReportsOnce()
{
    m_server->setReply("GET", QStringLiteral("/gone.pdf"), reply("no such file", 404));
    CDownloadManager manager;
    Outcome outcome(&manager);
    manager.doDownload(QUrl(m_server->url(QStringLiteral("/gone.pdf"))));
    QVERIFY(outcome.wait());
    QTest::qWait(50);
    QCOMPARE(outcome.errors.count(), 1);
    QVERIFY(outcome.errors.at(0).at(0).toString().contains(QStringLiteral("Test")));
    QCOMPARE(outcome.ends.count(), 0);
    QVERIFY(storedEntries(QStringLiteral("m_downloadsList")).isEmpty());
}

void TestNetworkClients::failedWriteKeepsOlderFile()
{
    // A folder in the file's place: the finished file cannot replace it, and what it holds stays.
    const QString path = CAppPaths::appDataPath() + "kept.pdf";
    QVERIFY(QDir().mkpath(path));
    writeFile(path + "/inside.txt", "older");
    CDownloadManager manager;
    QSignalSpy errors(&manager, &CDownloadManager::downloadError);
    QBuffer data;
    data.setData("new bytes");
    QVERIFY(data.open(QIODevice::ReadOnly));
    // Calls saveToDisk() directly with a buffer in place of a network reply, so the write failure
    // is tested without a transfer.
    QVERIFY(!manager.saveToDisk(path, &data));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(readFile(path + "/inside.txt"), QByteArray("older"));

    // A parent that is a file: the file cannot even be opened.
    QVERIFY(data.seek(0));
    QVERIFY(!manager.saveToDisk(path + "/inside.txt/x.pdf", &data));
    QCOMPARE(errors.count(), 2);
    // The start of the text tells this failure, at opening, from one that happens later when the
    // finished file is moved into place.
    QVERIFY(errors.at(1).at(0).toString().startsWith(QStringLiteral("Could not open")));
    // init() deletes files but not folders, so the folder has to go here or it would block that
    // name for later tests.
    QVERIFY(QDir(path).removeRecursively());
}

// Saving an address and path again replaces the older entry and moves it to the end. After a (10),
// b (20) and a (30) the list is b, a with two entries, and a has size 30. The change signal still
// fires for each of the three calls.
void TestNetworkClients::historyKeepsNewestEntryLast()
{
    CDownloadManager manager;
    QSignalSpy changed(&manager, &CDownloadManager::downloadsListChanged);
    manager.saveDownloadHistory(QStringLiteral("http://h.test/a.pdf"), QStringLiteral("/d/a.pdf"), 10);
    manager.saveDownloadHistory(QStringLiteral("http://h.test/b.pdf"), QStringLiteral("/d/b.pdf"), 20);
    manager.saveDownloadHistory(QStringLiteral("http://h.test/a.pdf"), QStringLiteral("/d/a.pdf"), 30);
    QCOMPARE(changed.count(), 3);
    const QStringList entries = storedEntries(QStringLiteral("m_downloadsList"));
    QCOMPARE(entries.size(), 2);
    QVERIFY(entries.at(0).startsWith(QStringLiteral("http://h.test/b.pdf|/d/b.pdf|20|")));
    const QStringList last = entries.at(1).split(QLatin1Char('|'));
    QCOMPARE(last.size(), 4);
    QCOMPARE(last.mid(0, 3), (QStringList{"http://h.test/a.pdf", "/d/a.pdf", "30"}));
    // The fourth field is the time of saving in seconds since the epoch; five seconds of tolerance
    // cover a slow run.
    QVERIFY(qAbs(last.at(3).toLongLong() - QDateTime::currentSecsSinceEpoch()) < 5);
    QCOMPARE(manager.downloadsList().size(), 2);
    QCOMPARE(manager.downloadsList().at(1).toStringList().at(2), QStringLiteral("30"));
}

// Packages ending in ".oka" go to the cloud list when the host is the configured storage host and
// to the preview list otherwise. Anything else goes to the downloads list, even from the storage
// host. The suffix is compared with its case, so "P.OKA" counts as an ordinary download.
void TestNetworkClients::historyClassifies_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("key");

    QTest::newRow("cloud package") << "https://storage.example.test/o/p.oka" << "/d/p.oka" << "m_cloudList";
    QTest::newRow("preview package") << "http://10.0.0.2:8080/p.oka" << "/d/p.oka" << "m_previewList";
    QTest::newRow("pdf") << "https://storage.example.test/o/r.pdf" << "/d/r.pdf" << "m_downloadsList";
    QTest::newRow("upper-case package") << "http://h.test/P.OKA" << "/d/P.OKA" << "m_downloadsList";
}

void TestNetworkClients::historyClassifies()
{
    QFETCH(QString, url);
    QFETCH(QString, path);
    QFETCH(QString, key);
    CDownloadManager manager;
    manager.saveDownloadHistory(url, path, 1);
    // Looks at each of the three lists, so an entry that lands in a second list fails too. Since
    // key is a QString, the comparison is of text and not of pointers.
    for (const char *other : {"m_cloudList", "m_previewList", "m_downloadsList"})
        QCOMPARE(storedEntries(other).size(), other == key ? 1 : 0);
}

void TestNetworkClients::historyLoadsDamagedText()
{
    const QString kept = CAppPaths::appDataPath() + "kept.oka";
    writeFile(kept, "x");
    // Two entries, the second for a file that does not exist, and a trailing '^'. Loading has to
    // leave out the missing file and must not make an entry from the empty part after the last
    // separator.
    QSettings().setValue(QStringLiteral("m_previewList"),
                         QStringLiteral("http://h.test/kept.oka|%1|1|5^"
                                        "http://h.test/gone.oka|/nowhere/gone.oka|1|5^")
                             .arg(kept));
    CDownloadManager manager;
    QCOMPARE(manager.previewList().size(), 1);
    QCOMPARE(manager.previewList().at(0).toStringList().at(1), kept);
    QVERIFY(manager.okaUsedMb() >= 0);

    manager.saveDownloadHistory(QStringLiteral("http://h.test/new.oka"), QStringLiteral("/d/new.oka"), 1);
    // Read raw because storedEntries() would skip the empty parts that this test looks for.
    const QString stored = QSettings().value(QStringLiteral("m_previewList")).toString();
    QVERIFY(!stored.endsWith(QLatin1Char('^')));
    QVERIFY(!stored.contains(QStringLiteral("^^")));
    // Three and not two: the entry whose file is missing is left out of the loaded list but stays
    // in the stored text, so the result is kept, gone, new.
    QCOMPARE(stored.split(QLatin1Char('^')).size(), 3);
}

// The address contains both separators of the stored format. One manager saves it and a second one
// loads it, so the text makes the full round trip through the settings. The file has to exist, as
// loading leaves out entries without one.
void TestNetworkClients::historyKeepsSeparatorsInsideUrl()
{
    const QString path = CAppPaths::appDataPath() + "r.pdf";
    writeFile(path, "x");
    {
        CDownloadManager manager;
        manager.saveDownloadHistory(QStringLiteral("http://h.test/a|b^c/r.pdf"), path, 1);
    }
    CDownloadManager reloaded;
    QCOMPARE(reloaded.downloadsList().size(), 1);
    const QStringList fields = reloaded.downloadsList().at(0).toStringList();
    QCOMPARE(fields.size(), 4);
    // Compared as QUrl and not as text, because the stored form may spell the two separators
    // percent-encoded.
    QCOMPARE(QUrl(fields.at(0)), QUrl(QStringLiteral("http://h.test/a|b^c/r.pdf")));
    QCOMPARE(fields.at(1), path);
}

void TestNetworkClients::clearDownloadsEmptiesPackages()
{
    const QString package = CAppPaths::appDataPath() + "p.oka";
    const QString other = CAppPaths::appDataPath() + "notes.txt";
    writeFile(package, "package");
    writeFile(other, "notes");
    CDownloadManager manager;
    // The package already lies in the folder, but with an empty history the figure is exactly
    // zero.
    QCOMPARE(manager.okaUsedMb(), 0.0);
    manager.saveDownloadHistory(QStringLiteral("http://h.test/p.oka"), package, 7);
    // The same file is listed in both package lists, so clearing meets it a second time after it
    // has been deleted and must still empty both lists.
    manager.saveDownloadHistory(QStringLiteral("https://storage.example.test/p.oka"), package, 7);
    // The ordinary download is the counterexample: doClearDownloads() must keep both its entry and
    // its file.
    manager.saveDownloadHistory(QStringLiteral("http://h.test/r.pdf"), other, 5);
    manager.doClearDownloads();
    QVERIFY(manager.previewList().isEmpty());
    QVERIFY(manager.cloudList().isEmpty());
    QCOMPARE(manager.downloadsList().size(), 1);
    QVERIFY(!QFile::exists(package));
    QVERIFY(QFile::exists(other));
    // An absent key and an empty string both read as an empty QString, so either way of clearing
    // the stored list passes.
    QCOMPARE(QSettings().value(QStringLiteral("m_previewList")).toString(), QString());
    QCOMPARE(QSettings().value(QStringLiteral("m_cloudList")).toString(), QString());
}

// The server sends 200 bytes in pieces of 50, so progress can go 25, 50, 75, 100. Pieces may
// arrive together, so the test asks for at least three reports that do not go down and for a last
// one of 100.
void TestNetworkClients::progressFollowsPieces()
{
    CHttpTestServer::Reply pieces = reply(QByteArray(200, 'x'));
    pieces.pieceSize = 50;
    m_server->setReply("GET", QStringLiteral("/pieces.bin"), pieces);
    CDownloadManager manager;
    QSignalSpy progress(&manager, &CDownloadManager::progressChanged);
    Outcome outcome(&manager);
    manager.doDownload(QUrl(m_server->url(QStringLiteral("/pieces.bin"))));
    QVERIFY(outcome.wait());
    QCOMPARE(outcome.ends.count(), 1);
    QList<int> values;
    for (const QList<QVariant> &args : qAsConst(progress))
        values.append(args.at(0).toInt());
    QVERIFY2(values.size() >= 3, qPrintable(QString::number(values.size())));
    QVERIFY(std::is_sorted(values.cbegin(), values.cend()));
    QCOMPARE(values.last(), 100);
    QCOMPARE(progress.last().at(1).toString(), QStringLiteral("pieces.bin"));
    QCOMPARE(manager.progress(), 100);
}

// Stores the secret and the server's base address, then registers the signed answer and the
// package it may name. The updater's request arrives at "/live/" below that base address. init()
// has cleared the settings, so each test that needs the service calls this again.
void TestNetworkClients::startUpdateServer(const QByteArray &answer)
{
    QSettings settings;
    settings.setValue(QStringLiteral("appSecret"), TestSecret);
    settings.setValue(QStringLiteral("network/liveUpdateUrl"), m_server->url(QString()));
    m_server->setReply("POST", QStringLiteral("/live/"), reply(answer));
    m_server->setReply("GET", QStringLiteral("/pkg/v2.oka"), reply("new package"));
}

void TestNetworkClients::liveUpdateRequest()
{
    startUpdateServer(QByteArray());
    CLiveUpdater updater;
    // The record list covers the whole run, so the test waits for one more entry than there was
    // before the start.
    const int before = m_server->records().size();
    updater.startUpdater();
    QTRY_COMPARE(m_server->records().size(), before + 1);
    const CHttpTestServer::Request request = m_server->records().last();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QStringLiteral("/live/"));
    QCOMPARE(request.header("User-Agent"), QByteArray("Varnholmskade"));
    QVERIFY(request.body.startsWith("os="));
    // "MA==" is Base64 for "0", the version that is sent as long as no update has been confirmed.
    // This line also fixes that the project follows directly after the version.
    QVERIFY(request.body.contains("&version=MA==&project="));
    QVERIFY(request.body.endsWith('&'));
    const QMap<QString, QString> fields = formFields(request.body);
    const QString os = QSysInfo::productType();
    QCOMPARE(fields.value("os"), os);
    QCOMPARE(fields.value("version"), QStringLiteral("0"));
    QCOMPARE(fields.value("project"), QCoreApplication::applicationName());
    // The signed order is version, secret, project, os, while the body starts with os and then
    // sends version and project. The signature depends on its own order, so changing one does not
    // imply changing the other.
    QCOMPARE(fields.value("nonce"),
             CLiveUpdater::signature({"0", TestSecret, QCoreApplication::applicationName(), os}));
    QCOMPARE(fields.value("nonce").size(), 128);
}

void TestNetworkClients::liveUpdateAnswers_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("signedFile");
    QTest::addColumn<bool>("downloads");

    const QString file = m_server->url(QStringLiteral("/pkg/v2.oka"));
    QTest::newRow("valid") << "2" << file << file << true;
    // The version in use is "0", so offering it again is no update, even with a correct signature.
    QTest::newRow("version in use") << "0" << file << file << false;
    QTest::newRow("signed for another file") << "2" << file << m_server->url("/pkg/other.oka") << false;
    // The signature matches the ftp address here, so the scheme is the one reason left for
    // refusing it.
    const QString ftp = QStringLiteral("ftp://127.0.0.1:%1/pkg/v2.oka").arg(m_server->serverPort());
    QTest::newRow("another scheme") << "2" << ftp << ftp << false;
    // The values in this row are not sent. liveUpdateAnswers() recognizes the row by its name and
    // sends text that is not a valid answer, so renaming the row means changing that comparison
    // too.
    QTest::newRow("no json") << "2" << file << file << false;
}

void TestNetworkClients::liveUpdateAnswers()
{
    QFETCH(QString, version);
    QFETCH(QString, file);
    QFETCH(QString, signedFile);
    QFETCH(bool, downloads);
    const bool garbage = QByteArray(QTest::currentDataTag()) == "no json";
    startUpdateServer(garbage ? QByteArray("not base64 json") : liveAnswer(version, file, signedFile));
    CLiveUpdater updater;
    QSignalSpy ready(&updater, &CLiveUpdater::updateReady);
    const int before = m_server->requests().size();
    updater.startUpdater();
    if (downloads) {
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(ready.at(0).at(0).toString(), CAppPaths::appDataPath() + "v2.oka");
        QCOMPARE(readFile(CAppPaths::appDataPath() + "v2.oka"), QByteArray("new package"));
    } else {
        // First the check itself must arrive, then 200 ms pass in which a download of the refused
        // file would appear as a second request. The count has to stay at one more than before.
        QTRY_COMPARE(m_server->requests().size(), before + 1);
        QTest::qWait(200);
        QCOMPARE(m_server->requests().size(), before + 1);
        QCOMPARE(ready.count(), 0);
        // Back to idle: the next start asks again.
        updater.startUpdater();
        QTRY_COMPARE(m_server->requests().size(), before + 2);
    }
}

void TestNetworkClients::liveUpdateConfirm()
{
    const QString file = m_server->url(QStringLiteral("/pkg/v2.oka"));
    startUpdateServer(liveAnswer("2", file, file));
    CLiveUpdater updater;
    QSignalSpy ready(&updater, &CLiveUpdater::updateReady);
    // Confirming before an update has been fetched must not store a version; otherwise the app
    // would claim one it does not have.
    updater.confirmUpdate();
    QVERIFY(!QSettings().contains(QStringLiteral("appVersion")));
    updater.startUpdater();
    QTRY_COMPARE(ready.count(), 1);
    updater.confirmUpdate();
    QCOMPARE(QSettings().value(QStringLiteral("appVersion")).toString(), QStringLiteral("2"));
    QCOMPARE(CContentController::appUpdatedVersion(), QStringLiteral("2"));
    // The version now in use is refused.
    const int before = m_server->requests().size();
    updater.startUpdater();
    QTRY_COMPARE(m_server->requests().size(), before + 1);
    QTest::qWait(200);
    QCOMPARE(ready.count(), 1);
    QSettings().remove(QStringLiteral("appVersion"));
    // The version in use is held statically and init() clears only the settings, so it has to go
    // back to "0" here for the tests that expect that. The stored key is removed again afterwards,
    // so that no value remains whatever the setter does.
    CContentController::setAppUpdatedVersion(QStringLiteral("0"));
    QSettings().remove(QStringLiteral("appVersion"));
}

// The answer takes 300 ms and the second start comes while it is outstanding. The count is checked
// after about 100 ms, when the first check is still open, so a second request could only come from
// the second start. The answer offers version "0", so nothing is downloaded.
void TestNetworkClients::liveUpdateOneCheckAtATime()
{
    const QString file = m_server->url(QStringLiteral("/pkg/v2.oka"));
    startUpdateServer(QByteArray());
    CHttpTestServer::Reply slow = reply(liveAnswer("0", file, file));
    slow.delayMs = 300;
    m_server->setReply("POST", QStringLiteral("/live/"), slow);
    CLiveUpdater updater;
    const int before = m_server->requests().size();
    updater.startUpdater();
    QTRY_COMPARE(m_server->requests().size(), before + 1);
    updater.startUpdater();
    QTest::qWait(100);
    QCOMPARE(m_server->requests().size(), before + 1);
}

// A valid answer names a package that the server answers with 404. The updater must drop back to
// idle without reporting an update, so that a later start asks the service again instead of
// staying stuck in the download.
void TestNetworkClients::liveUpdateRetriesAfterFailedDownload()
{
    const QString file = m_server->url(QStringLiteral("/pkg/missing.oka"));
    startUpdateServer(liveAnswer("3", file, file));
    m_server->setReply("GET", QStringLiteral("/pkg/missing.oka"), reply("gone", 404));
    CLiveUpdater updater;
    QSignalSpy ready(&updater, &CLiveUpdater::updateReady);
    updater.startUpdater();
    QTRY_VERIFY(m_server->requests().contains("GET /pkg/missing.oka"));
    QTest::qWait(100);
    // Taken after the failed download, so the entry at this index is the first request of the
    // second start. It has to be the check itself and not another attempt at the package.
    const int before = m_server->requests().size();
    updater.startUpdater();
    QTRY_VERIFY(m_server->requests().size() > before);
    QCOMPARE(m_server->requests().at(before), QStringLiteral("POST /live/"));
    QCOMPARE(ready.count(), 0);
}

void TestNetworkClients::httpVerbs_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QByteArray>("method");

    QTest::newRow("GET") << "GET" << QByteArray("GET");
    // The verb is passed on as written, without a change of case: "get" reaches the server as
    // "get".
    QTest::newRow("get") << "get" << QByteArray("get");
    QTest::newRow("POST") << "POST" << QByteArray("POST");
    QTest::newRow("PUT") << "PUT" << QByteArray("PUT");
}

void TestNetworkClients::httpVerbs()
{
    QFETCH(QString, verb);
    QFETCH(QByteArray, method);
    m_server->setReply(QByteArray(), QStringLiteral("/verb"), reply("answer"));
    CNetworkAccessManager http;
    QSignalSpy finished(&http, &CNetworkAccessManager::finished);
    http.setUrl(QUrl(m_server->url(QStringLiteral("/verb"))));
    http.sendCustomRequest(verb);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("answer"));
    QCOMPARE(finished.at(0).at(1).toString(), QString());
    QCOMPARE(m_server->records().last().method, method);
}

// Items added with addQueryItem() replace the query of the address instead of extending it: "?x=1"
// plus a=1 arrives as "a=1", not as "x=1&a=1". The check looks at what the server recorded, so the
// reply itself does not matter.
void TestNetworkClients::httpQueryReplaced()
{
    CNetworkAccessManager http;
    QSignalSpy finished(&http, &CNetworkAccessManager::finished);
    http.setUrl(QUrl(m_server->url(QStringLiteral("/q?x=1"))));
    http.addQueryItem(QStringLiteral("a"), QStringLiteral("1"));
    http.get();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(m_server->records().last().path, QStringLiteral("/q"));
    QCOMPARE(m_server->records().last().query, QStringLiteral("a=1"));
}

void TestNetworkClients::httpBase64()
{
    CNetworkAccessManager http;
    // Fixes both the encoding and the alphabet. The two characters become the Latin-1 bytes FB FF,
    // which are "+/8=" in standard Base64 and "-_8=" in the URL variant. UTF-8 would give four
    // bytes and a longer text. The padding is kept.
    QCOMPARE(http.toBase64(QStringLiteral("\u00fb\u00ff")), QByteArray("-_8="));
    QCOMPARE(http.toBase64(QStringLiteral("ab")), QByteArray("YWI="));
}

void TestNetworkClients::httpMultipart()
{
    // A file part is named relative to the cache folder, so the file to upload has to be put
    // there.
    writeFile(CAppPaths::cachePath() + "upload.txt", "file contents");
    CNetworkAccessManager http;
    QSignalSpy finished(&http, &CNetworkAccessManager::finished);
    http.setUrl(QUrl(m_server->url(QStringLiteral("/form"))));
    // Parts are addressed by the order in which they were added, so both must exist before a
    // header or body is set for index 0 or 1.
    http.addPart();
    http.addPart();
    http.setPartHeader(0, QStringLiteral("Content-Disposition"), QStringLiteral("form-data; name=\"text\""));
    http.setPartBody(0, false, QStringLiteral("plain text"));
    http.setPartHeader(1, QStringLiteral("Content-Disposition"),
                       QStringLiteral("form-data; name=\"file\"; filename=\"upload.txt\""));
    http.setPartBody(1, true, QStringLiteral("upload.txt"));
    http.post();
    QTRY_COMPARE(finished.count(), 1);
    const CHttpTestServer::Request request = m_server->records().last();
    QCOMPARE(request.method, QByteArray("POST"));
    QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
    // The blank line directly after the one header shows that no further header was added to the
    // part; the body follows unchanged.
    QVERIFY(request.body.contains("name=\"text\"\r\n\r\nplain text\r\n"));
    QVERIFY(request.body.contains("filename=\"upload.txt\"\r\n\r\nfile contents\r\n"));
}

// Sets a good body and then tries three calls that must change nothing: an index one past the end,
// and a file outside the cache folder named by a relative and by an absolute path. The posted form
// still has to contain "kept", so a refused call may not clear what was there.
void TestNetworkClients::httpPartGuards()
{
    writeFile(CAppPaths::cachePath() + "../outside.txt", "outside secret");
    CNetworkAccessManager http;
    QSignalSpy finished(&http, &CNetworkAccessManager::finished);
    http.setUrl(QUrl(m_server->url(QStringLiteral("/form"))));
    http.addPart();
    http.setPartHeader(0, QStringLiteral("Content-Disposition"), QStringLiteral("form-data; name=\"a\""));
    http.setPartBody(0, false, QStringLiteral("kept"));
    http.setPartBody(http.partsCount(), false, QStringLiteral("past the end"));
    http.setPartBody(0, true, QStringLiteral("../outside.txt"));
    http.setPartBody(0, true, CAppPaths::cachePath() + "../outside.txt");
    QCOMPARE(http.partsCount(), 1);
    http.post();
    QTRY_COMPARE(finished.count(), 1);
    const QByteArray body = m_server->records().last().body;
    QVERIFY(body.contains("kept"));
    QVERIFY(!body.contains("outside secret"));
    QVERIFY(!body.contains("past the end"));
    QFile::remove(CAppPaths::cachePath() + "../outside.txt");
}

void TestNetworkClients::frameReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("messages");

    const QByteArray one = CPreviewProtocol::frame(QStringLiteral("one"));
    const QByteArray two = CPreviewProtocol::frame(QStringLiteral("two"));
    QTest::newRow("two in one buffer") << one + two << QStringList{"one", "two"};
    // Five bytes of the second frame are not enough to complete it, so the reader keeps them and
    // reports no partial message.
    QTest::newRow("half a frame") << one + two.left(5) << QStringList{"one"};
    // Frame of 8 bytes whose string claims 6 or an odd 3 bytes beyond what the frame holds.
    QByteArray beyond = QByteArray::fromHex("0008" "0000000a" "00610062");
    // The frame length says 8: four bytes of count and four of text. The count claims ten bytes of
    // text, so reading by it would run six bytes into the next frame. The reader has to step over
    // the frame by its own length, which is why "two" is still found.
    QTest::newRow("count beyond frame") << beyond + two << QStringList{"two"};
    // Text is stored as two bytes per character, so a count of three cannot be a string even
    // though the frame of 4 + 3 bytes holds them.
    QByteArray odd = QByteArray::fromHex("0007" "00000003" "006100");
    QTest::newRow("odd count") << odd + two << QStringList{"two"};
    // A length of two leaves no room for the four-byte count. The frame is skipped and the next
    // one is read normally.
    QTest::newRow("short frame") << QByteArray::fromHex("0002" "0000") + one << QStringList{"one"};
}

void TestNetworkClients::frameReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, messages);
    // Fed byte by byte, as a slow connection would.
    CPreviewProtocol::FrameReader reader;
    QStringList read;
    QString message;
    for (char byte : bytes) {
        reader.append(QByteArray(1, byte));
        // Asks after each byte, so a reader that reported a message too early or lost its place
        // between pieces would give a different list.
        while (reader.next(&message))
            read.append(message);
    }
    QCOMPARE(read, messages);
}

// The settings are written before the importer is constructed so that it finds the test's ports
// from the start. The editor must already be listening, as its port is read here. The caller owns
// the importer and needs the returned discovery port to reach it.
std::unique_ptr<CNetworkImporter> TestNetworkClients::startImporter(const FakeEditor &editor, quint16 *udpPort)
{
    *udpPort = freeUdpPort();
    QSettings settings;
    settings.setValue(QStringLiteral("network/previewUdpPort"), *udpPort);
    settings.setValue(QStringLiteral("network/previewTcpPort"), editor.port());
    settings.setValue(QStringLiteral("network/previewServerTestMs"), 2000);
    return std::make_unique<CNetworkImporter>();
}

// Hands the importer back through a parameter because QTRY_COMPARE needs a function that returns
// void. It waits for the connection but not for the device's first message, so a test that counts
// messages should not assume that one has been read.
void TestNetworkClients::connectEditor(FakeEditor &editor, std::unique_ptr<CNetworkImporter> &importer)
{
    quint16 udpPort = 0;
    importer = startImporter(editor, &udpPort);
    sendDiscovery(udpPort);
    QTRY_COMPARE(editor.connections.size(), 1);
}

void TestNetworkClients::previewDiscoveryAndProgress()
{
    FakeEditor editor;
    quint16 udpPort = 0;
    std::unique_ptr<CNetworkImporter> importer = startImporter(editor, &udpPort);
    QSignalSpy established(importer.get(), &CNetworkImporter::connectionEstablished);
    sendDiscovery(udpPort);
    QTRY_COMPARE(editor.messages.size(), 1);
    // A second discovery from the same editor while its connection is open must not open another
    // one or repeat the greeting, the product name of the device.
    sendDiscovery(udpPort);
    QTest::qWait(200);
    QCOMPARE(editor.connections.size(), 1);
    QCOMPARE(editor.messages, QStringList{QSysInfo::prettyProductName()});
    QCOMPARE(established.count(), 1);
    QCOMPARE(established.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));

    // Stands in for the editor's file server. It accepts connections but sends nothing, which is
    // enough here because readyToGetFile depends on the announced port being open and not on the
    // file.
    QTcpServer files;
    QVERIFY(files.listen(QHostAddress::LocalHost, 0));
    QSignalSpy ready(importer.get(), &CNetworkImporter::readyToGetFile);
    editor.send(0, CPreviewProtocol::frame(QStringLiteral("0x1_7:%1/default.oka-1").arg(files.serverPort())));
    QTRY_COMPARE(ready.count(), 1);
    // Progress goes back as "0x2_", file name, "_", percent. The second call names a file that was
    // not announced, so it must not produce a message.
    importer->sendProgress(40, QStringLiteral("default.oka"));
    importer->sendProgress(50, QStringLiteral("unknown.oka"));
    QTRY_COMPARE(editor.messages.size(), 2);
    QTest::qWait(100);
    QCOMPARE(editor.messages.last(), QStringLiteral("0x2_default.oka_40"));
    QCOMPARE(editor.messages.size(), 2);

    QSignalSpy aborted(importer.get(), &CNetworkImporter::connectionAborted);
    editor.connections.at(0)->disconnectFromHost();
    QTRY_COMPARE(aborted.count(), 1);
    QCOMPARE(aborted.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));
}

void TestNetworkClients::previewAnnouncementRepeat()
{
    FakeEditor editor;
    std::unique_ptr<CNetworkImporter> importer;
    connectEditor(editor, importer);
    QTcpServer files;
    QVERIFY(files.listen(QHostAddress::LocalHost, 0));
    QSignalSpy ready(importer.get(), &CNetworkImporter::readyToGetFile);
    const QByteArray announcement =
        CPreviewProtocol::frame(QStringLiteral("0x1_123:%1/default.oka-1").arg(files.serverPort()));
    editor.send(0, announcement);
    QTRY_COMPARE(ready.count(), 1);
    // The announcement carries a port and a name but no host. The host is the address of the
    // connection it came over, and the "-1" after the file name is not part of the address.
    const QUrl expected(QStringLiteral("http://127.0.0.1:%1/default.oka").arg(files.serverPort()));
    QCOMPARE(ready.at(0).at(0).toUrl(), expected);
    QCOMPARE(ready.at(0).at(1).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(ready.at(0).at(2).toBool(), false);
    editor.send(0, announcement);
    // The same timestamp again counts as a repeat and is ignored. After resetTimeStamp() the
    // identical frame is accepted once more, now with the trusted flag set because the address was
    // added in between.
    QTest::qWait(300);
    QCOMPARE(ready.count(), 1);
    importer->resetTimeStamp();
    importer->addTrustedDevice(QStringLiteral("127.0.0.1"));
    editor.send(0, announcement);
    QTRY_COMPARE(ready.count(), 2);
    QCOMPARE(ready.at(1).at(2).toBool(), true);
    QCOMPARE(importer->countTrustedDevices(), 1);
    importer->clearTrustedDevice();
    QCOMPARE(QSettings().value(QStringLiteral("trustedDevices")).toStringList(), QStringList());
}

// PORT stands for the port of a server that really listens, filled in by the test. A row that uses
// it therefore has to be refused for its form and not because nothing answers.
void TestNetworkClients::previewRefused_data()
{
    QTest::addColumn<QString>("message");

    // Put behind the connection's own address and a colon, this would turn that address and the
    // port into user name and password and make other.host the host that gets contacted.
    QTest::newRow("user info host") << "0x1_1:PORT@other.host/x.oka";
    // Ports end at 65535, so this has to be refused and not cut down to some 16-bit value.
    QTest::newRow("port out of range") << "0x1_2:70000/x.oka";
    QTest::newRow("port zero") << "0x1_2:0/x.oka";
    QTest::newRow("parent folder") << "0x1_3:PORT/../x.oka";
    QTest::newRow("backslash") << "0x1_4:PORT/a\\x.oka";
    QTest::newRow("other message") << "0x9_x";
    QTest::newRow("no package") << "0x1_5:PORT/x.txt";
}

void TestNetworkClients::previewRefused()
{
    QFETCH(QString, message);
    FakeEditor editor;
    std::unique_ptr<CNetworkImporter> importer;
    connectEditor(editor, importer);
    QTcpServer files;
    QVERIFY(files.listen(QHostAddress::LocalHost, 0));
    const QString port = QString::number(files.serverPort());
    QSignalSpy ready(importer.get(), &CNetworkImporter::readyToGetFile);
    editor.send(0, CPreviewProtocol::frame(QString(message).replace(QLatin1String("PORT"), port)));
    // A good announcement after it: once it arrives, the refused one has been read, and the timestamp
    // was not taken by the refused one.
    editor.send(0, CPreviewProtocol::frame(QStringLiteral("0x1_1:%1/good.oka").arg(port)));
    QTRY_COMPARE(ready.count(), 1);
    QTest::qWait(100);
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(0).toUrl().path(), QStringLiteral("/good.oka"));
}

// The probe finds a port and closes it, so the first announcement names a server that is not there
// and no signal may follow. The identical frame then succeeds once something listens on that port,
// which shows that a failed attempt does not use up its timestamp.
void TestNetworkClients::previewClosedServerTriedAgain()
{
    FakeEditor editor;
    std::unique_ptr<CNetworkImporter> importer;
    connectEditor(editor, importer);
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    QSignalSpy ready(importer.get(), &CNetworkImporter::readyToGetFile);
    const QByteArray announcement = CPreviewProtocol::frame(QStringLiteral("0x1_9:%1/late.oka").arg(port));
    editor.send(0, announcement);
    QTest::qWait(500);
    QCOMPARE(ready.count(), 0);
    QTcpServer files;
    QVERIFY(files.listen(QHostAddress::LocalHost, port));
    editor.send(0, announcement);
    QTRY_COMPARE(ready.count(), 1);
}

void TestNetworkClients::previewTwoConnectionsInTurn()
{
    // Listens on every IPv4 address because the two discoveries come from different loopback
    // addresses and each one is answered at its own. The file server below does the same for the
    // same reason.
    FakeEditor editor(QHostAddress::AnyIPv4);
    quint16 udpPort = 0;
    std::unique_ptr<CNetworkImporter> importer = startImporter(editor, &udpPort);
    sendDiscovery(udpPort, QHostAddress(QStringLiteral("127.0.0.1")));
    sendDiscovery(udpPort, QHostAddress(QStringLiteral("127.0.0.2")));
    QTRY_COMPARE(editor.connections.size(), 2);
    QTcpServer files;
    QVERIFY(files.listen(QHostAddress::AnyIPv4, 0));
    QSignalSpy ready(importer.get(), &CNetworkImporter::readyToGetFile);
    const QString port = QString::number(files.serverPort());
    const QByteArray first = CPreviewProtocol::frame(QStringLiteral("0x1_10:%1/a.oka").arg(port));
    const QByteArray second = CPreviewProtocol::frame(QStringLiteral("0x1_11:%1/b.oka").arg(port));
    // The frames are cut at 7 and 9 bytes and sent in turn, so each connection holds an incomplete
    // frame while the other one delivers. The pauses let the pieces arrive as separate reads. With
    // one buffer for both connections the pieces would mix and neither announcement would be read.
    editor.send(0, first.left(7));
    QTest::qWait(50);
    editor.send(1, second.left(9));
    QTest::qWait(50);
    editor.send(0, first.mid(7));
    QTRY_COMPARE(ready.count(), 1);
    editor.send(1, second.mid(9));
    QTRY_COMPARE(ready.count(), 2);
    QStringList names;
    for (const QList<QVariant> &args : qAsConst(ready))
        names.append(args.at(0).toUrl().fileName());
    names.sort();
    QCOMPARE(names, (QStringList{"a.oka", "b.oka"}));
}

// fileExist is emitted for both answers and its argument tells them apart: empty when the file is
// missing, the full path when it is there. The signal comes inside the call, so no wait is needed.
void TestNetworkClients::checkExist()
{
    CDownloadManager manager;
    QSignalSpy exist(&manager, &CDownloadManager::fileExist);
    const QUrl url(QStringLiteral("http://h.test/there.pdf"));
    manager.doCheckExist(url);
    writeFile(manager.saveFileName(url), "x");
    manager.doCheckExist(url);
    QCOMPARE(exist.count(), 2);
    QCOMPARE(exist.at(0).at(0).toString(), QString());
    QCOMPARE(exist.at(1).at(0).toString(), manager.saveFileName(url));
}

// The text for the log leaves out the query and the user info, where tokens and passwords may be.
// Scheme, host, port and path stay, so the entry can still be recognized.
void TestNetworkClients::loggableUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("logged");

    QTest::newRow("query") << "https://h.test/p.oka?token=secret" << "https://h.test/p.oka";
    QTest::newRow("user info") << "https://user:pw@h.test/p.oka" << "https://h.test/p.oka";
    QTest::newRow("plain") << "http://h.test:8080/a/b.pdf" << "http://h.test:8080/a/b.pdf";
}

void TestNetworkClients::loggableUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, logged);
    QCOMPARE(CDownloadManager::loggable(QUrl(url)), logged);
}

// The secret is set but the service address is not, as init() has cleared it. Without an address
// startUpdater() must send nothing, and calling it twice must make no difference.
void TestNetworkClients::liveUpdateWithoutService()
{
    QSettings().setValue(QStringLiteral("appSecret"), TestSecret);
    CLiveUpdater updater;
    const int before = m_server->requests().size();
    updater.startUpdater();
    updater.startUpdater();
    QTest::qWait(100);
    QCOMPARE(m_server->requests().size(), before);
}

void TestNetworkClients::fuzzSeedsAreFrames()
{
    // The seeds of the live-preview fuzz target are what the frame writer gives, after four chunk sizes.
    const QString seed = QFINDTESTDATA("../../fuzz/corpus/preview/announcement");
    QVERIFY(!seed.isEmpty());
    // The first four bytes are the chunk sizes and are cut off; the rest must equal the frame byte
    // for byte. When the frame format changes, the seed files have to be made again.
    QCOMPARE(readFile(seed).mid(4),
             CPreviewProtocol::frame(QStringLiteral("0x1_1734000000:57575/default.oka-1")));
    const QString two = QFINDTESTDATA("../../fuzz/corpus/preview/two-frames");
    QCOMPARE(readFile(two).mid(4), CPreviewProtocol::frame(QStringLiteral("0x1_1:57575/a.oka"))
                                       + CPreviewProtocol::frame(QStringLiteral("0x1_2:57575/b.oka")));
}

// The first row loads a scene from the resources whose root is the importer; the others are inline
// sources that need just the import and the type name. Both ways depend on registerTypes() having
// registered the class under that name.
void TestNetworkClients::qmlTypes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("className");

    QTest::newRow("importer scene") << "qrc:/qml/NetworkImporterComponent.qml"
                                    << QByteArray("CNetworkImporter");
    QTest::newRow("live updater") << "import LiveUpdater 1.0\nLiveUpdater {}" << QByteArray("CLiveUpdater");
    QTest::newRow("http request") << "import NetworkAccessManager 1.0\nNetworkAccessManager {}"
                                  << QByteArray("CNetworkAccessManager");
    QTest::newRow("downloads") << "import DownloadManager 1.0\nDownloadManager {}"
                               << QByteArray("CDownloadManager");
}

void TestNetworkClients::qmlTypes()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, className);
    // The importer is created by the scene itself, so the setting is the way to give it a free
    // port instead of the one it would otherwise use.
    QSettings().setValue(QStringLiteral("network/previewUdpPort"), freeUdpPort());
    CQmlTypeTable::registerTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    if (source.startsWith(QLatin1String("qrc:")))
        component.loadUrl(QUrl(source));
    else
        component.setData(source.toUtf8(), QUrl(QStringLiteral("file:///probe.qml")));
    // create() hands ownership to the caller. The pointer is declared after the engine and the
    // component, so the object is destroyed before them.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    // Uses inherits() and not the exact class name, because the QML engine may give the root
    // object a generated type derived from the C++ class.
    QVERIFY2(object->inherits(className.constData()), object->metaObject()->className());
}

// The .moc include below is needed because a class with Q_OBJECT is defined in this source file
// and not in a header.
KESTROVA_TEST_MAIN(TestNetworkClients)
#include "tst_network_clients.moc"
