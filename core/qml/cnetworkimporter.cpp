/*
 * Turns a discovery datagram into a TCP connection back to its sender, and the frames read from
 * that connection into download requests. Each accepted announcement is queued in m_pending, its
 * file server is tried with a short-lived socket, and only a server that answers leads to
 * readyToGetFile(). The peer's address text ties the state together: it is the key of
 * m_replySockets, the value in m_fileOwners and the ID looked up in m_trustedDevices. Everything
 * runs on signals, so the slots that use sender() do nothing when called directly.
 */
#include "cnetworkimporter.h"

#include <QLoggingCategory>
#include <QSettings>
#include <QSysInfo>
#include <QTcpSocket>
#include <QTimer>

Q_LOGGING_CATEGORY(lcPreview, "core.network.preview")

namespace {

const QString TrustedKey = QStringLiteral("trustedDevices");

// A port outside 1 to 65535 gives the fallback, and so does text that is no number, because
// toInt() returns 0 for it: a stored 70000 for the UDP port yields 45454.
int portSetting(const char *key, int fallback)
{
    const int port = QSettings().value(QLatin1String(key), fallback).toInt();
    return port >= 1 && port <= 65535 ? port : fallback;
}

} // namespace

CNetworkImporter::CNetworkImporter(QObject *parent)
    : QObject(parent)
    , m_udpSocket(this)
    , m_trustedDevices(QSettings().value(TrustedKey).toStringList())
    , m_serverTimer(new QTimer(this))
{
    m_serverTimer->setSingleShot(true);
    // Silence until the timeout counts as an unreachable server.
    connect(m_serverTimer, &QTimer::timeout, this, [this]() { serverTested(false); });
    // Sharing the address lets other programs on the device listen on the same port. A failed bind
    // is only logged; the object then receives no datagrams.
    const bool bound = m_udpSocket.bind(QHostAddress::AnyIPv4, quint16(udpPort()),
                                        QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    qCDebug(lcPreview) << "UDP socket's bound:" << bound << "UDP socket's error:" << m_udpSocket.errorString();
    connect(&m_udpSocket, &QUdpSocket::readyRead, this, &CNetworkImporter::processPendingDatagrams);
}

int CNetworkImporter::udpPort()
{
    return portSetting("network/previewUdpPort", 45454);
}

int CNetworkImporter::tcpPort()
{
    return portSetting("network/previewTcpPort", 45455);
}

int CNetworkImporter::serverTestMs()
{
    // Clamped rather than replaced: 60000 becomes 30000, and 0 or unreadable text becomes 1 ms.
    return qBound(1, QSettings().value(QStringLiteral("network/previewServerTestMs"), 30000).toInt(), 30000);
}

void CNetworkImporter::processPendingDatagrams()
{
    m_deviceName = QSysInfo::prettyProductName();
    while (m_udpSocket.hasPendingDatagrams()) {
        QHostAddress sender;
        // The content doesn't matter, only the sender does. Reading with size 0 still takes the
        // datagram off the queue, without which this loop would not end.
        m_udpSocket.readDatagram(nullptr, 0, &sender);
        replyTo(sender);
    }
}

void CNetworkImporter::replyTo(const QHostAddress &sender)
{
    const QString peer = CPreviewProtocol::peerText(sender);
    QTcpSocket *existing = m_replySockets.value(peer);
    // One connection per peer: discovery datagrams that repeat while it is being set up or stands
    // are ignored. A socket that failed to connect is still in the hash as unconnected, so the
    // next datagram replaces it.
    if (existing && existing->state() != QAbstractSocket::UnconnectedState
        && existing->state() != QAbstractSocket::ClosingState)
        return;
    if (existing) {
        m_readers.remove(existing);
        existing->deleteLater();
    }
    auto *socket = new QTcpSocket(this);
    m_replySockets.insert(peer, socket);
    connect(socket, &QTcpSocket::connected, this, [this, peer]() { emit connectionEstablished(peer); });
    connect(socket, &QTcpSocket::disconnected, this, &CNetworkImporter::deleteConnection);
    connect(socket, &QTcpSocket::readyRead, this, &CNetworkImporter::readMsg);
    connect(socket, &QTcpSocket::errorOccurred, this,
            [socket]() { qCDebug(lcPreview) << "Reply error:" << socket->errorString(); });
    // Has to come before write(), which fails on a socket that is still unconnected.
    socket->connectToHost(QHostAddress(peer), quint16(tcpPort()));
    // Written once the connection stands.
    const qint64 written = socket->write(CPreviewProtocol::frame(m_deviceName));
    qCDebug(lcPreview) << "Packet's size:" << m_deviceName.size() << "Sending reply over TCP:" << written;
}

void CNetworkImporter::readMsg()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    // Made on the connection's first data and kept between calls, so a frame split over several
    // readyRead signals is put together here.
    CPreviewProtocol::FrameReader &reader = m_readers[socket];
    reader.append(socket->readAll());
    QString message;
    while (reader.next(&message))
        handleMessage(message, socket->peerAddress());
}

void CNetworkImporter::handleMessage(const QString &message, const QHostAddress &peer)
{
    const CPreviewProtocol::Announcement announcement = CPreviewProtocol::parseAnnouncement(message, peer);
    qCDebug(lcPreview) << "Incoming info:" << message.left(200);
    if (!announcement.accepted) {
        qCWarning(lcPreview) << "Message refused:" << announcement.error;
        return;
    }
    qCDebug(lcPreview) << "New timestamp:" << announcement.timestamp
                       << "serverID:" << announcement.url.toString();
    m_pending.append({announcement, CPreviewProtocol::peerText(peer)});
    testNextServer();
}

// Starts the test of the oldest queued announcement unless one is running. Entries at the head
// that repeat the last delivered timestamp are dropped untested. While m_serverTest is set, the
// announcement under test stays at the head of m_pending, and serverTested() relies on this when
// it takes the first entry.
void CNetworkImporter::testNextServer()
{
    while (!m_serverTest && !m_pending.isEmpty()) {
        if (m_pending.first().announcement.timestamp != m_lastTimestamp)
            break;
        m_pending.removeFirst();
    }
    if (m_serverTest || m_pending.isEmpty())
        return;
    const QUrl url = m_pending.first().announcement.url;
    m_serverTest = new QTcpSocket(this);
    connect(m_serverTest, &QTcpSocket::connected, this, [this]() { serverTested(true); });
    connect(m_serverTest, &QTcpSocket::errorOccurred, this, [this]() { serverTested(false); });
    // Started before connectToHost(), so that a failure reported during that call stops this timer
    // instead of leaving it to cut the next test short.
    m_serverTimer->start(serverTestMs());
    m_serverTest->connectToHost(url.host(), quint16(url.port()));
}

// Ends the running test, whichever of connection, error or timeout comes first; a later call finds
// m_serverTest null and returns.
void CNetworkImporter::serverTested(bool reachable)
{
    if (!m_serverTest)
        return;
    m_serverTimer->stop();
    // Disconnected before abort(), so nothing the closing socket emits can enter here again.
    m_serverTest->disconnect(this);
    m_serverTest->abort();
    // Not deleted directly, because this call may come from one of the socket's own signals.
    m_serverTest->deleteLater();
    m_serverTest = nullptr;
    const PendingFile file = m_pending.takeFirst();
    const CPreviewProtocol::Announcement &announcement = file.announcement;
    if (reachable && announcement.timestamp != m_lastTimestamp) {
        // Owner and timestamp are stored before the signal, so a receiver may call sendProgress()
        // right away. An unreachable server leaves m_lastTimestamp alone, and the same
        // announcement can be tried again when it is repeated.
        m_fileOwners.insert(announcement.fileName, file.peer);
        qCDebug(lcPreview) << "Downloading file" << announcement.fileName;
        m_lastTimestamp = announcement.timestamp;
        emit readyToGetFile(announcement.url, file.peer, m_trustedDevices.contains(file.peer));
    } else if (!reachable) {
        qCWarning(lcPreview) << "File server not reachable:" << announcement.url.toString();
    }
    // Carries on with the queue after success and failure alike.
    testNextServer();
}

void CNetworkImporter::sendProgress(int progress, const QString &fileName)
{
    // An unknown file, or a peer whose connection has gone, gives a null socket and the progress
    // is dropped.
    QTcpSocket *socket = m_replySockets.value(m_fileOwners.value(fileName));
    if (!socket)
        return;
    const QString message = CPreviewProtocol::progressMessage(fileName, progress);
    const qint64 written = socket->write(CPreviewProtocol::frame(message));
    qCDebug(lcPreview) << "TCP Progress command:" << written;
}

void CNetworkImporter::deleteConnection()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    // The key is empty when replyTo() has already put a newer socket in this peer's place; the
    // newer entry then stays.
    const QString peer = m_replySockets.key(socket);
    if (!peer.isEmpty())
        m_replySockets.remove(peer);
    m_readers.remove(socket);
    emit connectionAborted(peer);
    socket->deleteLater();
}

// The ID has to be the peer's address text as readyToGetFile() hands it out, since serverTested()
// looks for exactly that.
void CNetworkImporter::addTrustedDevice(const QString &deviceID)
{
    m_trustedDevices.append(deviceID);
    saveTrustedDevices();
}

void CNetworkImporter::clearTrustedDevice()
{
    m_trustedDevices.clear();
    saveTrustedDevices();
}

void CNetworkImporter::saveTrustedDevices() const
{
    QSettings().setValue(TrustedKey, m_trustedDevices);
}

void CNetworkImporter::resetTimeStamp()
{
    // No real timestamp equals this one character, so the next announcement is taken even when it repeats.
    m_lastTimestamp = QString(QChar(0xFF));
}
