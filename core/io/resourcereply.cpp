#include "resourcereply.h"

#include <QTimer>

ResourceReply::ResourceReply(QIODevice *device, QObject *parent)
    : QNetworkReply(parent)
    , m_device(device)
{
    if (m_device)
        m_device->setParent(this);
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
    setFinished(true);
    // Callers connect after createRequest returns, so finished() comes on the next event-loop pass.
    QTimer::singleShot(0, this, [this] { emit finished(); });
}

void ResourceReply::setResourceError(NetworkError code, const QString &text)
{
    setError(code, text);
}

void ResourceReply::setResourceRequest(QNetworkAccessManager::Operation op, const QNetworkRequest &request)
{
    setOperation(op);
    setRequest(request);
    setUrl(request.url());
    // Unbuffered: the served device is the only buffer, so bytesAvailable() counts nothing twice.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 ResourceReply::readData(char *data, qint64 maxSize)
{
    if (!m_device)
        return -1;
    return maxSize == 0 ? 0 : m_device->read(data, maxSize);
}

qint64 ResourceReply::size() const
{
    // 0 rather than -1 without a device, so readAll() of an error reply reads nothing quietly.
    return m_device ? m_device->size() : 0;
}

bool ResourceReply::seek(qint64 pos)
{
    if (!m_device)
        return false;
    QIODevice::seek(pos);
    return m_device->seek(pos);
}

qint64 ResourceReply::bytesAvailable() const
{
    // The reply keeps no buffer of its own (it is opened unbuffered).
    return m_device ? m_device->bytesAvailable() : 0;
}

bool ResourceReply::canReadLine() const
{
    return QNetworkReply::canReadLine() || (m_device && m_device->canReadLine());
}

void ResourceReply::close()
{
    QNetworkReply::close();
    if (m_device) {
        m_device->close();
        m_device = nullptr;
    }
}

void ResourceReply::abort()
{
    close();
}
