#include "chttptestserver.h"

#include <QTcpSocket>

CHttpTestServer::CHttpTestServer(QObject *parent)
    : QTcpServer(parent)
{
}

bool CHttpTestServer::start()
{
    return listen(QHostAddress::LocalHost, 0);
}

QString CHttpTestServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void CHttpTestServer::setReply(int status, const QByteArray &body, const QByteArray &contentType)
{
    m_status = status;
    m_body = body;
    m_contentType = contentType;
}

void CHttpTestServer::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(socketDescriptor);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket]() {
        QByteArray request = socket->property("buffer").toByteArray() + socket->readAll();
        const int headerEnd = request.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            socket->setProperty("buffer", request);
            return;
        }
        // Wait for a declared body before answering.
        int contentLength = 0;
        for (const QByteArray &line : request.left(headerEnd).split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                contentLength = line.mid(15).trimmed().toInt();
        }
        if (request.size() < headerEnd + 4 + contentLength) {
            socket->setProperty("buffer", request);
            return;
        }
        const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
        m_requests.append(QString::fromLatin1(first.value(0) + ' ' + first.value(1)));
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(m_status) + " Test\r\nContent-Type: " + m_contentType
                           + "\r\nContent-Length: " + QByteArray::number(m_body.size())
                           + "\r\nConnection: close\r\n\r\n" + m_body;
        socket->write(reply);
        socket->disconnectFromHost();
    });
}
