// The device side of live previews: answers the editor's discovery datagrams over TCP with the device's
// name, reads the editor's announcements of project files, checks that the editor's file server answers
// and hands the download URL to the scenes, which report the download's progress back.
#pragma once

#include "coreglobal.h"
#include "cpreviewprotocol.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUdpSocket>
#include <QUrl>

class QTcpSocket;
class QTimer;

class CORE_EXPORT CNetworkImporter : public QObject
{
    Q_OBJECT

public:
    explicit CNetworkImporter(QObject *parent = nullptr);

    // Settings "network/previewUdpPort", "network/previewTcpPort", "network/previewServerTestMs".
    static int udpPort();
    static int tcpPort();
    static int serverTestMs();

signals:
    void readyToGetFile(const QUrl &fileUrl, const QString &deviceID, bool isDeviceTrusted);
    void newServer(const QString &info);
    void connectionAborted(const QString &ip);
    void connectionEstablished(const QString &ip);

public slots:
    void sendProgress(int progress, const QString &fileName);
    void deleteConnection();
    void proceedError() {}
    void readMsg();
    void processPendingDatagrams();
    void addTrustedDevice(const QString &deviceID);
    void clearTrustedDevice();
    void resetTimeStamp();
    int countTrustedDevices() const { return m_trustedDevices.size(); }
    QString getDeviceName() const { return m_deviceName; }

private:
    struct PendingFile
    {
        CPreviewProtocol::Announcement announcement;
        QString peer;
    };

    void replyTo(const QHostAddress &sender);
    void handleMessage(const QString &message, const QHostAddress &peer);
    // Server tests run one at a time, in the order the announcements came.
    void testNextServer();
    void serverTested(bool reachable);
    void saveTrustedDevices() const;

    QString m_lastTimestamp = QStringLiteral("-1");
    QUdpSocket m_udpSocket;
    QHash<QString, QTcpSocket *> m_replySockets;
    QHash<QTcpSocket *, CPreviewProtocol::FrameReader> m_readers;
    QHash<QString, QString> m_fileOwners;
    QStringList m_trustedDevices;
    QString m_deviceName = QStringLiteral("Unknown device");
    QList<PendingFile> m_pending;
    QTcpSocket *m_serverTest = nullptr;
    QTimer *m_serverTimer = nullptr;
};
