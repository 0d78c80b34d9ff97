// The editor side of live previews: announces the editor on the local network, keeps one entry per device
// that answered, sends a device the project it is asked to and reports that device's download.
#pragma once

#include "cpreviewprotocol.h"

#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>

class QAction;
class QTcpSocket;
class CPreviewFileServer;

class CNetworkExporter : public QObject
{
    Q_OBJECT

public:
    // Settings "network/previewBroadcastAddress" (empty: no discovery) and "network/previewFilePort"; the
    // discovery and device ports are the receiver's own settings.
    explicit CNetworkExporter(QObject *parent = nullptr);
    ~CNetworkExporter() override;

    static QString broadcastAddress();
    static int filePort();
    // The name a file is announced under: its own when a receiver takes it whole, else "project.oka".
    static QString announcedName(const QString &filePath);

    // Offers the file to the device the action stands for and tells the device to fetch it; a missing file
    // or an action of no device sends nothing.
    void sendMsg(const QString &filePath, QAction *sender);

signals:
    void foundNewDevice(const QString &datagram);
    void deviceDeleted(QAction *action);
    void progressUpdate(int progress);
    void uploadStarted();
    void uploadEnded();

public slots:
    // While foundNewDevice is delivered, the action given here stands for the new device.
    void addDeviceAction(QAction *action);

private:
    struct Device
    {
        CPreviewProtocol::FrameReader reader;
        // Kept here: a socket forgets its peer once disconnected.
        QHostAddress address;
        QString name;
        QAction *action = nullptr;
        // The file announced to the device, whose progress it reports.
        QString fileName;
    };

    void broadcast();
    void acceptDevices();
    void readDevice(QTcpSocket *socket);
    void handleMessage(QTcpSocket *socket, const QString &message);
    void removeDevice(QTcpSocket *socket);
    QString nextTimestamp();

    QUdpSocket m_udpSocket;
    QTimer m_broadcastTimer;
    QTcpServer m_deviceServer;
    CPreviewFileServer *m_fileServer = nullptr;
    QHash<QTcpSocket *, Device> m_devices;
    // The device whose foundNewDevice is being delivered.
    QTcpSocket *m_announcing = nullptr;
    qint64 m_lastTimestamp = 0;
};
