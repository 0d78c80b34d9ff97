#include "cpreviewfileserver.h"

#include "cpreviewprotocol.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <functional>

Q_LOGGING_CATEGORY(lcFileServer, "kestrova.editor.preview.files")

namespace {

const qint64 ChunkBytes = 64 * 1024;

// Sends one file over one socket in pieces, so a large package never sits in memory whole. Ends once,
// reporting through finished() whether the whole body went out.
class FileTransfer : public QObject
{
public:
    FileTransfer(QTcpSocket *socket, const QString &path, std::function<void()> finished)
        : QObject(socket)
        , m_socket(socket)
        , m_file(path)
        , m_finished(std::move(finished))
    {
    }

    bool open() { return m_file.open(QIODevice::ReadOnly); }
    qint64 size() const { return m_file.size(); }

    void start()
    {
        connect(m_socket, &QTcpSocket::bytesWritten, this, &FileTransfer::pump);
        connect(m_socket, &QTcpSocket::disconnected, this, &FileTransfer::end);
        connect(m_socket, &QTcpSocket::errorOccurred, this, &FileTransfer::end);
        pump();
    }

private:
    void pump()
    {
        while (!m_done && m_socket->bytesToWrite() < ChunkBytes) {
            if (m_file.atEnd()) {
                if (m_socket->bytesToWrite() == 0)
                    end();
                return;
            }
            const QByteArray chunk = m_file.read(ChunkBytes);
            if (chunk.isEmpty() || m_socket->write(chunk) != chunk.size()) {
                qCWarning(lcFileServer) << "Sending the file failed:" << m_file.errorString();
                m_socket->abort();
                end();
                return;
            }
        }
    }

    void end()
    {
        if (m_done)
            return;
        m_done = true;
        m_file.close();
        m_finished();
        if (m_socket->state() == QAbstractSocket::ConnectedState)
            m_socket->disconnectFromHost();
    }

    QTcpSocket *m_socket;
    QFile m_file;
    std::function<void()> m_finished;
    bool m_done = false;
};

QByteArray statusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

QByteArray statusLine(int status, qint64 length, const QByteArray &contentType)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + statusText(status) + "\r\nContent-Type: "
           + contentType + "\r\nContent-Length: " + QByteArray::number(length)
           + "\r\nConnection: close\r\n\r\n";
}

} // namespace

CPreviewFileServer::CPreviewFileServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &CPreviewFileServer::acceptConnections);
}

bool CPreviewFileServer::listen(quint16 port)
{
    if (m_server.listen(QHostAddress::AnyIPv4, port))
        return true;
    qCWarning(lcFileServer) << "The preview file server cannot listen on port" << port << ':'
                            << m_server.errorString();
    return false;
}

void CPreviewFileServer::offer(const QHostAddress &device, const QString &name, const QString &path)
{
    m_offers.insert(CPreviewProtocol::peerText(device), Offer{name, path});
}

void CPreviewFileServer::withdraw(const QHostAddress &device)
{
    m_offers.remove(CPreviewProtocol::peerText(device));
}

void CPreviewFileServer::acceptConnections()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        auto *idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->start(IdleMs);
        connect(idle, &QTimer::timeout, socket, &QTcpSocket::abort);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, idle]() {
            idle->start(IdleMs);
            readHead(socket);
        });
    }
}

// The head is collected in the socket's own buffer; a request never gets more than one answer.
void CPreviewFileServer::readHead(QTcpSocket *socket)
{
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    const QByteArray buffered = socket->peek(MaxHeadBytes + 4);
    const int end = buffered.indexOf("\r\n\r\n");
    if (end < 0 || end > MaxHeadBytes) {
        if (buffered.size() > MaxHeadBytes)
            refuse(socket, 431, "Request head too large");
        return;
    }
    const QByteArray head = socket->read(end + 4);
    socket->setProperty("answered", true);
    answer(socket, head);
}

void CPreviewFileServer::answer(QTcpSocket *socket, const QByteArray &head)
{
    const QList<QByteArray> request = head.left(head.indexOf("\r\n")).split(' ');
    if (request.size() != 3 || !request.at(2).startsWith("HTTP/1.") || !request.at(1).startsWith('/'))
        return refuse(socket, 400, "Bad request");
    const QByteArray method = request.at(0);
    if (method != "GET" && method != "HEAD")
        return refuse(socket, 405, "Method not allowed");
    const auto offer = m_offers.constFind(CPreviewProtocol::peerText(socket->peerAddress()));
    // The target is compared as the device asks for it, after one decoding; no part of it names a file.
    QByteArray target = request.at(1);
    target = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    const QString decoded = QUrl::fromPercentEncoding(target);
    if (offer == m_offers.constEnd() || decoded != QString(QLatin1Char('/') + offer->name)) {
        qCInfo(lcFileServer) << "Refused a request for a file not offered to" << socket->peerAddress();
        return refuse(socket, 404, "Not found");
    }
    sendFile(socket, offer->path, method == "GET");
}

void CPreviewFileServer::refuse(QTcpSocket *socket, int status, const QByteArray &reason)
{
    socket->setProperty("answered", true);
    QByteArray reply = statusLine(status, reason.size() + 1, "text/plain");
    if (status == 405)
        reply.insert(reply.indexOf("\r\n") + 2, "Allow: GET, HEAD\r\n");
    socket->write(QByteArray(reply + reason + '\n'));
    socket->disconnectFromHost();
}

void CPreviewFileServer::sendFile(QTcpSocket *socket, const QString &path, bool withBody)
{
    QPointer<CPreviewFileServer> self(this);
    auto *transfer = new FileTransfer(socket, path, [self]() {
        if (self)
            emit self->uploadEnded();
    });
    if (!transfer->open()) {
        delete transfer;
        qCWarning(lcFileServer) << "The offered file cannot be read:" << path;
        return refuse(socket, 404, "Not found");
    }
    socket->write(statusLine(200, transfer->size(), "application/octet-stream"));
    if (!withBody) {
        delete transfer;
        socket->disconnectFromHost();
        return;
    }
    // A download may take long without the device saying anything.
    if (auto *idle = socket->findChild<QTimer *>())
        idle->stop();
    emit uploadStarted();
    transfer->start();
}
