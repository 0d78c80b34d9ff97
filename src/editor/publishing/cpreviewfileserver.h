// The live preview's file server: an HTTP server that hands each device the one project file announced
// to it, and nothing else to anyone.
#pragma once

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

class CPreviewFileServer : public QObject {
    Q_OBJECT

public:
    explicit CPreviewFileServer(QObject *parent = nullptr);

    // Listens on every IPv4 address; false (and a log line) when the port cannot be had.
    bool listen(quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    // From now on the device at address may fetch path under name; replaces what it was offered before.
    void offer(const QHostAddress &device, const QString &name, const QString &path);
    // The device left: it gets nothing more.
    void withdraw(const QHostAddress &device);

    // Longest request head accepted, and how long a connection may stay silent.
    static constexpr int MaxHeadBytes = 8192;
    static constexpr int IdleMs = 10000;

signals:
    // A device began to fetch its file; uploadEnded follows once, when the body is sent or the transfer
    // failed.
    void uploadStarted();
    void uploadEnded();

private:
    struct Offer {
        QString name;
        QString path;
    };

    void acceptConnections();
    void readHead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &head);
    void refuse(QTcpSocket *socket, int status, const QByteArray &reason);
    void sendFile(QTcpSocket *socket, const QString &path, bool withBody);

    QTcpServer m_server;
    // Keyed by the device's address text.
    QHash<QString, Offer> m_offers;
};
