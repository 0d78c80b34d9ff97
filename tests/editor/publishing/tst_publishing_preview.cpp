// The live-preview sender: discovery, device entries, announcements, the file server and its refusals,
// with the engine's receiver (or a raw socket playing a device) on loopback ports.
#include "utilities/cappaths.h"
#include "cdownloadmanager.h"
#include "cnetworkexporter.h"
#include "cnetworkimporter.h"
#include "cpreviewprotocol.h"
#include "widgetstestmain.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <memory>

namespace {

// 200018 bytes: a readable marker of 18 bytes, then filler. The marker lets fileServerRequests()
// notice even the first part of a package in an answer that should hold none of it.
const QByteArray Package = QByteArrayLiteral("OKA-PACKAGE-BYTES ") + QByteArray(200000, 'k');

// Port 0 lets the system choose a free port. The probe closes on return, which frees the number
// for the code under test to bind.
quint16 freeTcpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// TCP and UDP ports are separate number spaces, so a port found free for one says nothing about
// the other.
quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}

// A device speaking the protocol by hand: its name first, then whatever the test sends.
struct RawDevice {
    QTcpSocket socket;
    CPreviewProtocol::FrameReader reader;
    QStringList messages;

    bool connectTo(quint16 port, const QString &name)
    {
        // The lambda keeps a pointer to this RawDevice, so the object has to stay where it is
        // while the socket lives.
        QObject::connect(&socket, &QTcpSocket::readyRead, [this]() {
            // TCP keeps no message borders: one read may bring half a frame or several. The reader
            // holds the remainder, and the loop takes out each frame that is complete.
            reader.append(socket.readAll());
            QString message;
            while (reader.next(&message))
                messages.append(message);
        });
        socket.connectToHost(QHostAddress::LocalHost, port);
        // This blocks without running the main event loop. It still succeeds with the listener on
        // the same thread, because the system completes the handshake for a listening socket
        // before it is accepted.
        if (!socket.waitForConnected(3000))
            return false;
        // The name has to be the first frame, since the sender makes the device's entry from it.
        send(name);
        return true;
    }
    // The write is only buffered; the bytes leave when the event loop next runs, for instance in a
    // QTRY wait.
    void send(const QString &message) { socket.write(CPreviewProtocol::frame(message)); }
};

} // namespace

class TestPublishingPreview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void discoveryFindsReceiverOnce();
    void noBroadcastAddressSendsNothing();
    void sendToReceiver();
    void sendsNothingWithoutDeviceOrFile_data();
    void sendsNothingWithoutDeviceOrFile();
    void announcedName_data();
    void announcedName();
    void announcementsAndProgressOfRawDevice();
    void fileServerRequests_data();
    void fileServerRequests();

private:
    // A sender whose device entries are actions it is given as each device is found.
    std::unique_ptr<CNetworkExporter> startExporter();
    // A raw device found by the sender; entry receives its entry.
    void connectRawDevice(RawDevice &device, QAction **entry);
    QString writePackage(const QString &name);

    QTemporaryDir m_dir;
    // In the order the devices were found, so last() is the newest entry.
    QList<QAction *> m_entries;
    // Parent of the entries and context of the foundNewDevice connections. Entries therefore
    // outlive the exporter of their test.
    QObject m_entryOwner;
};

void TestPublishingPreview::initTestCase()
{
    // A QSettings made without arguments takes its location from these names, so they are set
    // before init() writes the ports.
    QCoreApplication::setOrganizationName(QStringLiteral("KestrovaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_publishing_preview"));
    CAppPaths::init();
    // QSignalSpy can record a QAction pointer from deviceDeleted only if the type is known to the
    // meta-object system.
    qRegisterMetaType<QAction *>();
    QVERIFY(m_dir.isValid());
}

// Fresh ports for every test, so the sockets of one never meet the next.
void TestPublishingPreview::init()
{
    // The settings have to be written before a test builds its exporter or importer, which find
    // each other through these ports.
    QSettings settings;
    settings.setValue(QStringLiteral("network/previewUdpPort"), freeUdpPort());
    settings.setValue(QStringLiteral("network/previewTcpPort"), freeTcpPort());
    settings.setValue(QStringLiteral("network/previewFilePort"), freeTcpPort());
    settings.setValue(QStringLiteral("network/previewServerTestMs"), 2000);
    // Loopback in place of a broadcast address keeps the datagrams on this machine. It is written
    // for each test because noBroadcastAddressSendsNothing() leaves an empty value in the stored
    // settings.
    settings.setValue(QStringLiteral("network/previewBroadcastAddress"), QStringLiteral("127.0.0.1"));
    // Only the list is emptied; the actions of earlier tests still belong to m_entryOwner.
    m_entries.clear();
}

std::unique_ptr<CNetworkExporter> TestPublishingPreview::startExporter()
{
    auto exporter = std::make_unique<CNetworkExporter>();
    // The unique_ptr is moved out to the caller, so the lambda needs the plain pointer. It is
    // valid whenever the lambda runs, as the exporter itself is the one emitting.
    CNetworkExporter *raw = exporter.get();
    connect(raw, &CNetworkExporter::foundNewDevice, &m_entryOwner, [this, raw](const QString &name) {
        auto *entry = new QAction(name, &m_entryOwner);
        m_entries.append(entry);
        // The entry goes back to the exporter while the signal is still being handled, which ties
        // it to the device just found. sendMsg() later picks the device by this pointer.
        raw->addDeviceAction(entry);
    });
    return exporter;
}

// The entry comes back through a parameter because the QTest macros return without a value. A
// failed check leaves only this helper and keeps *entry null, so callers must test it before going
// on. The exporter has to be running already, as it accepts the connection.
void TestPublishingPreview::connectRawDevice(RawDevice &device, QAction **entry)
{
    const int before = m_entries.size();
    QVERIFY(device.connectTo(quint16(CNetworkImporter::tcpPort()), QStringLiteral("Raw device")));
    QTRY_COMPARE_WITH_TIMEOUT(m_entries.size(), before + 1, 3000);
    *entry = m_entries.last();
}

QString TestPublishingPreview::writePackage(const QString &name)
{
    const QString path = m_dir.filePath(name);
    // Opening for writing truncates, so repeated calls with one name leave one whole package. The
    // file is closed, and so flushed, before the path is returned.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(Package);
    return path;
}

void TestPublishingPreview::discoveryFindsReceiverOnce()
{
    std::unique_ptr<CNetworkExporter> exporter = startExporter();
    // The spies are attached before the event loop runs, so the first discovery cannot slip past
    // them.
    QSignalSpy found(exporter.get(), &CNetworkExporter::foundNewDevice);
    QSignalSpy deleted(exporter.get(), &CNetworkExporter::deviceDeleted);
    auto receiver = std::make_unique<CNetworkImporter>();
    QTRY_COMPARE_WITH_TIMEOUT(found.count(), 1, 3000);
    QCOMPARE(found.at(0).at(0).toString(), QSysInfo::prettyProductName());
    // Datagrams go on; the standing connection is not found again.
    QTest::qWait(2200);
    QCOMPARE(found.count(), 1);
    QCOMPARE(deleted.count(), 0);

    receiver.reset();
    QTRY_COMPARE_WITH_TIMEOUT(deleted.count(), 1, 3000);
    // The signal carries the same action that was given to addDeviceAction(), which lets an owner
    // of a menu remove exactly that entry.
    QCOMPARE(deleted.at(0).at(0).value<QAction *>(), m_entries.at(0));
}

void TestPublishingPreview::noBroadcastAddressSendsNothing()
{
    // Overrides the address from init() and must come before the exporter is built.
    QSettings().setValue(QStringLiteral("network/previewBroadcastAddress"), QString());
    // Takes the port a receiver would listen on. No CNetworkImporter runs here, so a datagram
    // would stay pending and be seen.
    QUdpSocket listener;
    QVERIFY(listener.bind(QHostAddress::AnyIPv4, quint16(CNetworkImporter::udpPort()),
        QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
    std::unique_ptr<CNetworkExporter> exporter = startExporter();
    // Nothing signals that no datagram was sent, so the test waits a fixed time, as long as the
    // one in discoveryFindsReceiverOnce().
    QTest::qWait(2200);
    QVERIFY(!listener.hasPendingDatagrams());
    QVERIFY(m_entries.isEmpty());
}

void TestPublishingPreview::sendToReceiver()
{
    std::unique_ptr<CNetworkExporter> exporter = startExporter();
    CNetworkImporter receiver;
    QTRY_COMPARE_WITH_TIMEOUT(m_entries.size(), 1, 3000);
    QSignalSpy ready(&receiver, &CNetworkImporter::readyToGetFile);
    QSignalSpy started(exporter.get(), &CNetworkExporter::uploadStarted);
    QSignalSpy ended(exporter.get(), &CNetworkExporter::uploadEnded);
    QSignalSpy progress(exporter.get(), &CNetworkExporter::progressUpdate);

    // Two channels are involved: the announcement goes over the device's standing connection, and
    // the package is then fetched by HTTP from the file port.
    exporter->sendMsg(writePackage(QStringLiteral("s.oka")), m_entries.at(0));
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 5000);
    // The URL has the bare file name, not the path in the temporary directory.
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/s.oka").arg(CNetworkExporter::filePort()));
    QCOMPARE(ready.at(0).at(0).toUrl(), url);
    QCOMPARE(ready.at(0).at(1).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(ready.at(0).at(2).toBool(), false);

    CDownloadManager downloads;
    QSignalSpy done(&downloads, &CDownloadManager::downloadEnd);
    QSignalSpy failed(&downloads, &CDownloadManager::downloadError);
    const QString stored = downloads.doDownload(url);
    // Counting both outcomes ends the wait on an error too, and the next check then tells which
    // one it was.
    QTRY_COMPARE_WITH_TIMEOUT(done.count() + failed.count(), 1, 5000);
    QCOMPARE(failed.count(), 0);
    QFile file(stored);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == Package);
    // The downloader may finish before the exporter has reported its side, so the end is waited
    // for. The start comes before the end and needs no wait of its own.
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(started.count(), 1);

    // Progress travels the other way on the same connection and names the announced file.
    receiver.sendProgress(40, QStringLiteral("s.oka"));
    QTRY_COMPARE(progress.count(), 1);
    QCOMPARE(progress.at(0).at(0).toInt(), 40);

    // Two sends at once: two announcements, neither taken for a repeat.
    exporter->sendMsg(writePackage(QStringLiteral("s.oka")), m_entries.at(0));
    exporter->sendMsg(writePackage(QStringLiteral("s.oka")), m_entries.at(0));
    // Three in total: the one from the first send and the two just made.
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 3, 5000);
}

// In each row just one of the two conditions is missing, so neither can hide behind the other.
void TestPublishingPreview::sendsNothingWithoutDeviceOrFile_data()
{
    QTest::addColumn<bool>("deviceEntry");
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("entry of no device") << false << true;
    QTest::newRow("missing file") << true << false;
}

void TestPublishingPreview::sendsNothingWithoutDeviceOrFile()
{
    QFETCH(bool, deviceEntry);
    QFETCH(bool, fileExists);
    std::unique_ptr<CNetworkExporter> exporter = startExporter();
    RawDevice device;
    QAction *entry = nullptr;
    connectRawDevice(device, &entry);
    QVERIFY(entry);
    // Has the same text as the real entry, so a lookup by name instead of by pointer would wrongly
    // reach the device.
    QAction stranger(QStringLiteral("Raw device"));
    const QString path
        = fileExists ? writePackage(QStringLiteral("n.oka")) : m_dir.filePath(QStringLiteral("gone.oka"));
    exporter->sendMsg(path, deviceEntry ? entry : &stranger);
    // A null entry is tried in both rows, also with a file that exists.
    exporter->sendMsg(path, nullptr);
    QTest::qWait(300);
    QVERIFY(device.messages.isEmpty());
}

// A name is announced as it is only when ".oka" stands once, at its end, after a non-empty base;
// otherwise "project.oka" is used. "a.okay" contains the suffix but does not end in it.
// Underscores have to survive although the messages also use them as separators.
void TestPublishingPreview::announcedName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("announced");
    QTest::newRow("package") << "/home/u/s.oka"
                             << "s.oka";
    QTest::newRow("spaces and underscores") << "/p/my book_2.oka"
                                            << "my book_2.oka";
    QTest::newRow("suffix twice") << "/p/a.oka.oka"
                                  << "project.oka";
    QTest::newRow("suffix inside") << "/p/a.okay"
                                   << "project.oka";
    QTest::newRow("no suffix") << "/p/book"
                               << "project.oka";
    QTest::newRow("suffix only") << "/p/.oka"
                                 << "project.oka";
}

void TestPublishingPreview::announcedName()
{
    QFETCH(QString, path);
    QFETCH(QString, announced);
    QCOMPARE(CNetworkExporter::announcedName(path), announced);
}

// The announcement's text, fresh timestamps, and progress counted only for the announced file.
void TestPublishingPreview::announcementsAndProgressOfRawDevice()
{
    std::unique_ptr<CNetworkExporter> exporter = startExporter();
    QSignalSpy progress(exporter.get(), &CNetworkExporter::progressUpdate);
    RawDevice device;
    QAction *entry = nullptr;
    connectRawDevice(device, &entry);
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Raw device"));
    // Nothing has been announced yet, so this progress must be ignored; the total of 2 below would
    // reveal it.
    device.send(QStringLiteral("0x2_s.oka_30"));
    const QString path = writePackage(QStringLiteral("a.oka.oka"));
    // The sends follow each other without a pause, possibly within one clock tick, and still have
    // to get different timestamps.
    for (int i = 0; i < 3; ++i)
        exporter->sendMsg(path, entry);
    QTRY_COMPARE(device.messages.size(), 3);
    QStringList timestamps;
    for (const QString &message : qAsConst(device.messages)) {
        const CPreviewProtocol::Announcement announcement
            = CPreviewProtocol::parseAnnouncement(message, QHostAddress::LocalHost);
        QVERIFY2(announcement.accepted, qPrintable(message));
        QCOMPARE(announcement.fileName, QStringLiteral("project.oka"));
        QCOMPARE(announcement.url.port(), CNetworkExporter::filePort());
        QVERIFY(!timestamps.contains(announcement.timestamp));
        timestamps.append(announcement.timestamp);
    }
    // The first names the file as it is on disk, not as announced; the next three have a value
    // above 100, below 0 or not a number. Only 55 and 100 count, which makes 100 an allowed value.
    // Frames of one connection arrive in order, so the refused ones are handled before the two
    // that count.
    for (const char *text : {"0x2_a.oka.oka_10", "0x2_project.oka_101", "0x2_project.oka_-1",
             "0x2_project.oka_x", "0x2_project.oka_55", "0x2_project.oka_100"})
        device.send(QString::fromLatin1(text));
    QTRY_COMPARE(progress.count(), 2);
    QTest::qWait(100);
    QCOMPARE(progress.count(), 2);
    QCOMPARE(progress.at(0).at(0).toInt(), 55);
    QCOMPARE(progress.at(1).at(0).toInt(), 100);
}

void TestPublishingPreview::fileServerRequests_data()
{
    // The address the client binds to, which the server sees as the source of the request.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("served");
    const QByteArray end = " HTTP/1.1\r\nHost: x\r\n\r\n";
    QTest::newRow("the device's name") << "127.0.0.1" << QByteArray("GET /s.oka" + end) << true;
    // %2E decodes to a dot and gives the announced name. In the next row %25 decodes to a percent
    // sign, leaving "s%2Eoka": a match there would mean the server decoded twice.
    QTest::newRow("encoded once") << "127.0.0.1" << QByteArray("GET /s%2Eoka" + end) << true;
    QTest::newRow("encoded twice") << "127.0.0.1" << QByteArray("GET /s%252Eoka" + end) << false;
    // Also a loopback address, but not the one the device connected from.
    QTest::newRow("another address") << "127.0.0.2" << QByteArray("GET /s.oka" + end) << false;
    QTest::newRow("dot dot") << "127.0.0.1" << QByteArray("GET /../s.oka" + end) << false;
    QTest::newRow("another name") << "127.0.0.1" << QByteArray("GET /t.oka" + end) << false;
    // Percent-encoding turns the slashes into %2F, so the real path of the package arrives as a
    // single segment and must still be refused.
    QTest::newRow("file system path")
        << "127.0.0.1"
        << QByteArray("GET /" + QUrl::toPercentEncoding(m_dir.filePath(QStringLiteral("s.oka"))) + end)
        << false;
    QTest::newRow("post") << "127.0.0.1" << QByteArray("POST /s.oka" + end) << false;
    QTest::newRow("large head") << "127.0.0.1"
                                << QByteArray(
                                       "GET /s.oka HTTP/1.1\r\nX: " + QByteArray(64 * 1024, 'a') + "\r\n\r\n")
                                << false;
    // A client that connects and sends nothing must get no part of the package.
    QTest::newRow("idle") << "127.0.0.1" << QByteArray() << false;
}

void TestPublishingPreview::fileServerRequests()
{
    QFETCH(QString, from);
    QFETCH(QByteArray, request);
    QFETCH(bool, served);
    std::unique_ptr<CNetworkExporter> exporter = startExporter();
    RawDevice device;
    QAction *entry = nullptr;
    connectRawDevice(device, &entry);
    QVERIFY(entry);
    exporter->sendMsg(writePackage(QStringLiteral("s.oka")), entry);
    // Once the announcement has arrived, the file is on offer to this device; a request made
    // earlier could be refused for the wrong reason.
    QTRY_COMPARE(device.messages.size(), 1);

    QTcpSocket client;
    // Binding before connecting fixes the source address, which is what the row with another
    // address depends on.
    QVERIFY(client.bind(QHostAddress(from), 0));
    client.connectToHost(QHostAddress::LocalHost, quint16(CNetworkExporter::filePort()));
    QVERIFY(client.waitForConnected(3000));
    client.write(request);
    QByteArray answer;
    QElapsedTimer waited;
    waited.start();
    // Ends when the server closes the connection or after 1500 ms, so a server that keeps a
    // refused or idle client open does not hang the test.
    while (client.state() == QAbstractSocket::ConnectedState && waited.elapsed() < 1500) {
        // The server runs on this thread: wait with its events running.
        QTest::qWait(50);
        answer += client.readAll();
    }
    // Bytes that came in together with the close are still in the socket's buffer after the loop
    // ends.
    answer += client.readAll();
    QCOMPARE(answer.contains(Package), served);
    // The whole package is absent from a cut-off answer too, so refused rows also check that the
    // marker at its start never got out.
    QCOMPARE(answer.contains("OKA-PACKAGE-BYTES"), served);
}

KESTROVA_WIDGETS_TEST_MAIN(TestPublishingPreview)
#include "tst_publishing_preview.moc"
