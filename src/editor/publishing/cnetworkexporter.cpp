#include "cnetworkexporter.h"

#include "cnetworkimporter.h"
#include "cpreviewfileserver.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QTcpSocket>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPreviewSender, "kestrova.editor.preview")

namespace {

const int BroadcastMs = 1000;
const QByteArray DiscoveryDatagram = QByteArrayLiteral("0x0");
const QString ProgressPrefix = QStringLiteral("0x2_");

} // namespace

CNetworkExporter::CNetworkExporter(QObject *parent)
    : QObject(parent)
    , m_fileServer(new CPreviewFileServer(this))
{
    connect(m_fileServer, &CPreviewFileServer::uploadStarted, this, &CNetworkExporter::uploadStarted);
    connect(m_fileServer, &CPreviewFileServer::uploadEnded, this, &CNetworkExporter::uploadEnded);
    m_fileServer->listen(quint16(filePort()));

    connect(&m_deviceServer, &QTcpServer::newConnection, this, &CNetworkExporter::acceptDevices);
    const int tcpPort = CNetworkImporter::tcpPort();
    if (!m_deviceServer.listen(QHostAddress::AnyIPv4, quint16(tcpPort)))
        qCWarning(lcPreviewSender) << "Devices cannot connect: port" << tcpPort
                                   << m_deviceServer.errorString();

    if (broadcastAddress().isEmpty()) {
        qCInfo(lcPreviewSender) << "No broadcast address set: devices on the network are not looked for";
        return;
    }
    connect(&m_broadcastTimer, &QTimer::timeout, this, &CNetworkExporter::broadcast);
    m_broadcastTimer.start(BroadcastMs);
}

// Devices still connected are left without their entries being reported: the window goes with them.
CNetworkExporter::~CNetworkExporter()
{
    for (auto it = m_devices.keyBegin(); it != m_devices.keyEnd(); ++it)
        (*it)->disconnect(this);
}

QString CNetworkExporter::broadcastAddress()
{
    return QSettings()
        .value(QStringLiteral("network/previewBroadcastAddress"), QStringLiteral("255.255.255.255"))
        .toString()
        .trimmed();
}

int CNetworkExporter::filePort()
{
    const int port = QSettings().value(QStringLiteral("network/previewFilePort"), 57575).toInt();
    return port >= 1 && port <= 65535 ? port : 57575;
}

QString CNetworkExporter::announcedName(const QString &filePath)
{
    const QString name = QFileInfo(filePath).fileName();
    return CPreviewProtocol::isWholeAnnouncedName(name) ? name : QStringLiteral("project.oka");
}

void CNetworkExporter::broadcast()
{
    const QHostAddress address(broadcastAddress());
    if (address.isNull()) {
        qCWarning(lcPreviewSender) << "Not a broadcast address:" << broadcastAddress();
        m_broadcastTimer.stop();
        return;
    }
    m_udpSocket.writeDatagram(DiscoveryDatagram, address, quint16(CNetworkImporter::udpPort()));
}

void CNetworkExporter::acceptDevices()
{
    while (QTcpSocket *socket = m_deviceServer.nextPendingConnection()) {
        socket->setParent(this);
        Device device;
        device.address = socket->peerAddress();
        m_devices.insert(socket, device);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { readDevice(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket]() { removeDevice(socket); });
    }
}

void CNetworkExporter::readDevice(QTcpSocket *socket)
{
    auto it = m_devices.find(socket);
    if (it == m_devices.end())
        return;
    it->reader.append(socket->readAll());
    QString message;
    // The device may leave while a message is handled; look it up again each turn.
    while (m_devices.contains(socket) && m_devices[socket].reader.next(&message))
        handleMessage(socket, message);
}

// The first message names the device; the later ones report its downloads.
void CNetworkExporter::handleMessage(QTcpSocket *socket, const QString &message)
{
    Device &device = m_devices[socket];
    if (device.name.isNull()) {
        device.name = message.isNull() ? QString(QLatin1String("")) : message;
        m_announcing = socket;
        emit foundNewDevice(device.name);
        m_announcing = nullptr;
        return;
    }
    if (device.fileName.isEmpty()
        || !message.startsWith(QString(ProgressPrefix + device.fileName + QLatin1Char('_'))))
        return;
    bool ok = false;
    const int percent = message.mid(ProgressPrefix.size() + device.fileName.size() + 1).toInt(&ok);
    if (ok && percent >= 0 && percent <= 100)
        emit progressUpdate(percent);
}

void CNetworkExporter::addDeviceAction(QAction *action)
{
    if (!m_announcing || !action)
        return;
    m_devices[m_announcing].action = action;
}

void CNetworkExporter::removeDevice(QTcpSocket *socket)
{
    const auto it = m_devices.find(socket);
    if (it == m_devices.end())
        return;
    QAction *action = it->action;
    const QHostAddress address = it->address;
    m_devices.erase(it);
    const bool sameAddressLeft = std::any_of(m_devices.cbegin(), m_devices.cend(),
        [&address](const Device &other) { return other.address == address; });
    if (!sameAddressLeft)
        m_fileServer->withdraw(address);
    socket->deleteLater();
    if (action)
        emit deviceDeleted(action);
}

// Milliseconds since the epoch, never the same twice: a receiver ignores a repeated timestamp.
QString CNetworkExporter::nextTimestamp()
{
    m_lastTimestamp = qMax(QDateTime::currentMSecsSinceEpoch(), m_lastTimestamp + 1);
    return QString::number(m_lastTimestamp);
}

void CNetworkExporter::sendMsg(const QString &filePath, QAction *sender)
{
    QTcpSocket *socket = nullptr;
    for (auto it = m_devices.begin(); it != m_devices.end(); ++it) {
        if (sender && it->action == sender)
            socket = it.key();
    }
    if (!socket) {
        qCInfo(lcPreviewSender) << "No device for this entry; nothing sent";
        return;
    }
    if (!QFileInfo(filePath).isFile()) {
        qCWarning(lcPreviewSender) << "The project file is missing; nothing sent:" << filePath;
        return;
    }
    if (m_fileServer->port() == 0 && !m_fileServer->listen(quint16(filePort())))
        return;
    Device &device = m_devices[socket];
    device.fileName = announcedName(filePath);
    m_fileServer->offer(device.address, device.fileName, filePath);
    socket->write(CPreviewProtocol::frame(
        CPreviewProtocol::announcementMessage(nextTimestamp(), m_fileServer->port(), device.fileName)));
}
