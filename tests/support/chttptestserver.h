// A tiny HTTP/1.1 server on 127.0.0.1 for tests: answers every request with one configured reply
// and records the requests it saw.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTcpServer>

class CHttpTestServer : public QTcpServer
{
public:
    explicit CHttpTestServer(QObject *parent = nullptr);

    // Listens on a free loopback port; false when none could be had.
    bool start();
    QString url(const QString &path = QStringLiteral("/")) const;
    void setReply(int status, const QByteArray &body, const QByteArray &contentType = "text/plain");
    // "METHOD /path" of each request, in arrival order.
    QStringList requests() const { return m_requests; }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    int m_status = 200;
    QByteArray m_body;
    QByteArray m_contentType = "text/plain";
    QStringList m_requests;
};
