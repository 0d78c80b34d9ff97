// A tiny HTTP/1.1 server on 127.0.0.1 for tests. Answers by method and path (status, headers, body,
// an optional delay), or leaves chosen requests unanswered; every other request gets the default
// reply. Records each request it saw. Serves HTTPS with a fixture certificate for 127.0.0.1 on request.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTcpServer>

class QSslCertificate;
class QTcpSocket;

class CHttpTestServer : public QTcpServer
{
    Q_OBJECT

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Reply
    {
        int status = 200;
        QByteArray body;
        // Sent as given, after Content-Type; Content-Length and Connection are added.
        Headers headers;
        QByteArray contentType = "text/plain";
        // Milliseconds before the reply is written.
        int delayMs = 0;
        // No answer at all: the connection stays open and silent.
        bool silent = false;
        // Above 0: the body goes out in pieces of this many bytes, pieceDelayMs apart.
        int pieceSize = 0;
        int pieceDelayMs = 20;
    };

    struct Request
    {
        QByteArray method;
        QString path;
        // Without the "?"; empty when the target has no query.
        QString query;
        Headers headers;
        QByteArray body;
        // The value of a header, compared without case; empty when missing.
        QByteArray header(const QByteArray &name) const;
    };

    // HTTPS with one of two self-signed fixture certificates, both for 127.0.0.1.
    enum class Tls { Off, Trusted, Untrusted };

    explicit CHttpTestServer(QObject *parent = nullptr);

    // Takes effect for connections accepted afterwards; url() then begins with "https".
    void setTls(Tls tls) { m_tls = tls; }
    // The certificate of Tls::Trusted, for a test to add to the trusted ones.
    static QSslCertificate trustedCertificate();

    // Listens on a free loopback port; false when none could be had.
    bool start();
    QString url(const QString &path = QStringLiteral("/")) const;
    // "127.0.0.1:PORT", for settings that take a host.
    QString hostAndPort() const;
    // The default reply, for requests without a reply of their own.
    void setReply(int status, const QByteArray &body, const QByteArray &contentType = "text/plain");
    void setDefaultReply(const Reply &reply) { m_default = reply; }
    // The reply to method (empty: any method) and path (without query).
    void setReply(const QByteArray &method, const QString &path, const Reply &reply);
    // Leaves every request without a reply of its own unanswered.
    void setSilent(bool silent) { m_default.silent = silent; }
    // "METHOD /target" of each request, in arrival order.
    QStringList requests() const { return m_requests; }
    QList<Request> records() const { return m_records; }

signals:
    void requestReceived(const CHttpTestServer::Request &request);

protected:
    void incomingConnection(qintptr socketDescriptor) override;
    // The reply to a recorded request: its route's, else the default. Servers that keep state answer here.
    virtual Reply replyFor(const Request &request);

private:
    void answer(QTcpSocket *socket, const QByteArray &data);
    void writeInPieces(QTcpSocket *socket, const QByteArray &head, const Reply &reply);

    QTcpSocket *acceptSocket(qintptr socketDescriptor);

    Tls m_tls = Tls::Off;
    Reply m_default;
    QHash<QString, Reply> m_routes;
    QStringList m_requests;
    QList<Request> m_records;
};
