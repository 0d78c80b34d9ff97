/*
 * Serves canned HTTP or HTTPS replies on the loopback address and keeps every complete request for
 * the test to inspect. Each connection gets a socket from acceptSocket(), whose incoming bytes
 * collect in its "buffer" property until answer() finds a whole request. replyFor() then picks the
 * reply, and timers send it, whole or in pieces, and close the connection. All of this runs on the
 * event loop, so a test must keep that turning while it waits.
 */
#include "chttptestserver.h"

#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

namespace {
// The fixture certificates lie in the source folder that CTest names to every test.
QByteArray fixture(const QString &name)
{
    // An unreadable file yields empty data, and the certificate or key built from it is then null.
    QFile file(qEnvironmentVariable("KESTROVA_SOURCE_DIR") + QStringLiteral("/tests/support/data/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString routeKey(const QByteArray &method, const QString &path)
{
    // An empty method gives a key such as " /a", which replyFor() uses as the entry for any
    // method.
    return QString::fromLatin1(method) + QLatin1Char(' ') + path;
}
}

// Names compare without regard to case and the first match wins. An absent header and an empty one
// both give an empty array.
QByteArray CHttpTestServer::Request::header(const QByteArray &name) const
{
    for (const auto &pair : headers) {
        if (pair.first.toLower() == name.toLower())
            return pair.second;
    }
    return QByteArray();
}

CHttpTestServer::CHttpTestServer(QObject *parent)
    : QTcpServer(parent)
{
}

bool CHttpTestServer::start()
{
    // Port 0 lets the system choose a free port, so url() and hostAndPort() are meaningful only
    // after this succeeds.
    return listen(QHostAddress::LocalHost, 0);
}

QSslCertificate CHttpTestServer::trustedCertificate()
{
    return QSslCertificate(fixture(QStringLiteral("tls-trusted.pem")));
}

QString CHttpTestServer::url(const QString &path) const
{
    const QString scheme = m_tls == Tls::Off ? QStringLiteral("http") : QStringLiteral("https");
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(serverPort()).arg(path);
}

QString CHttpTestServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(serverPort());
}

void CHttpTestServer::setReply(int status, const QByteArray &body, const QByteArray &contentType)
{
    // Changes three fields of the fallback reply; its delay, extra headers and other settings stay
    // as they were.
    m_default.status = status;
    m_default.body = body;
    m_default.contentType = contentType;
}

void CHttpTestServer::setReply(const QByteArray &method, const QString &path, const Reply &reply)
{
    m_routes.insert(routeKey(method, path), reply);
}

CHttpTestServer::Reply CHttpTestServer::replyFor(const Request &request)
{
    // An exact method and path go first, then the path under any method, then the default. The
    // path carries no query, so "/a?x=1" matches a route for "/a".
    auto route = m_routes.constFind(routeKey(request.method, request.path));
    if (route == m_routes.constEnd())
        route = m_routes.constFind(routeKey(QByteArray(), request.path));
    return route == m_routes.constEnd() ? m_default : route.value();
}

QTcpSocket *CHttpTestServer::acceptSocket(qintptr socketDescriptor)
{
    if (m_tls == Tls::Off) {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(socketDescriptor);
        return socket;
    }
    const QString name = m_tls == Tls::Trusted ? QStringLiteral("tls-trusted") : QStringLiteral("tls-untrusted");
    auto *socket = new QSslSocket(this);
    socket->setSocketDescriptor(socketDescriptor);
    // The certificate and key must be in place before the handshake starts below.
    socket->setLocalCertificate(QSslCertificate(fixture(name + QStringLiteral(".pem"))));
    socket->setPrivateKey(QSslKey(fixture(name + QStringLiteral(".key")), QSsl::Rsa));
    socket->startServerEncryption();
    return socket;
}

// Handles the socket directly instead of queueing it, so nextPendingConnection() does not return
// these connections.
void CHttpTestServer::incomingConnection(qintptr socketDescriptor)
{
    QTcpSocket *socket = acceptSocket(socketDescriptor);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket]() {
        // A request may arrive in several parts, so each new part is joined to the earlier ones
        // and the whole is examined again.
        const QByteArray data = socket->property("buffer").toByteArray() + socket->readAll();
        socket->setProperty("buffer", data);
        answer(socket, data);
    });
}

void CHttpTestServer::answer(QTcpSocket *socket, const QByteArray &data)
{
    // Without the blank line the headers are incomplete; the next readyRead tries again.
    const int headerEnd = data.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    // Stays 0 without a Content-Length header, so the request is complete once its headers are.
    // With headerEnd at 100 and a length of 20, the answer waits for 124 bytes.
    int contentLength = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        if (line.left(colon).trimmed().toLower() == "content-length")
            contentLength = line.mid(colon + 1).trimmed().toInt();
    }
    // Wait for a declared body before answering.
    if (data.size() < headerEnd + 4 + contentLength)
        return;
    // Emptied so that later bytes on this connection don't bring the same request up again.
    socket->setProperty("buffer", QByteArray());
    // value() gives an empty array for a missing part, so a malformed first line does not index
    // out of range.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    const QByteArray target = first.value(1);
    request.method = first.value(0);
    // "/a?x=1" splits into path "/a" and query "x=1", while m_requests keeps the full target.
    const int question = target.indexOf('?');
    request.path = QString::fromLatin1(question < 0 ? target : target.left(question));
    request.query = question < 0 ? QString() : QString::fromLatin1(target.mid(question + 1));
    request.body = data.mid(headerEnd + 4, contentLength);
    m_requests.append(QString::fromLatin1(request.method + ' ' + target));
    m_records.append(request);
    // Emitted before the reply is chosen, so a directly connected slot can still set the reply to
    // this request.
    emit requestReceived(request);

    const Reply reply = replyFor(request);
    // The request is already recorded; the connection stays open without an answer.
    if (reply.silent)
        return;
    QByteArray text = "HTTP/1.1 " + QByteArray::number(reply.status) + " Test\r\nContent-Type: " + reply.contentType
                      + "\r\n";
    for (const auto &header : reply.headers)
        text += header.first + ": " + header.second + "\r\n";
    text += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    // An empty body takes the single-write way, since the loop over pieces would never run and so
    // never close the connection.
    if (reply.pieceSize > 0 && !reply.body.isEmpty()) {
        writeInPieces(socket, text, reply);
        return;
    }
    text += reply.body;
    // The client may hang up during the delay, which deletes the socket; the guarded pointer is
    // then null.
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(reply.delayMs, this, [guarded, text]() {
        if (!guarded)
            return;
        guarded->write(text);
        // Closes only after the pending bytes have been written.
        guarded->disconnectFromHost();
    });
}

// Schedules every write up front with growing delays. With delayMs 100, pieceDelayMs 50, pieceSize
// 4 and a body of 10 bytes, the head is due at 100 ms and pieces of 4, 4 and 2 bytes at 150, 200
// and 250 ms.
void CHttpTestServer::writeInPieces(QTcpSocket *socket, const QByteArray &head, const Reply &reply)
{
    QPointer<QTcpSocket> guarded(socket);
    int delay = reply.delayMs;
    QTimer::singleShot(delay, this, [guarded, head]() {
        if (guarded)
            guarded->write(head);
    });
    for (int offset = 0; offset < reply.body.size(); offset += reply.pieceSize) {
        delay += reply.pieceDelayMs;
        const QByteArray piece = reply.body.mid(offset, reply.pieceSize);
        // True for the piece that reaches the body's end, in that example the one at offset 8; it
        // closes the connection.
        const bool last = offset + reply.pieceSize >= reply.body.size();
        QTimer::singleShot(delay, this, [guarded, piece, last]() {
            if (!guarded)
                return;
            guarded->write(piece);
            // Pushes the piece out now instead of leaving it in the socket's buffer, where it
            // could merge with the next.
            guarded->flush();
            if (last)
                guarded->disconnectFromHost();
        });
    }
}
