/*
 * Gathers the state of one request in m_request, m_query and m_parts through the setters and turns
 * it into an HTTP call in send(), which get(), post() and sendCustomRequest() all reach. That
 * state survives a send, so a second call repeats it until clearAll() empties it. Parts are
 * addressed by index and have to be made with addPart() before a header or body is set; an index
 * out of range is ignored. Replies come back asynchronously to onFinished(), which emits their
 * text and error.
 */
#include "cnetworkaccessmanager.h"

#include "utilities/cappaths.h"
#include "utilities/csafepath.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QNetworkReply>

Q_LOGGING_CATEGORY(lcHttpRequest, "core.network.request")

CNetworkAccessManager::CNetworkAccessManager(QObject *parent)
    : QObject(parent)
{
    connect(&m_manager, &QNetworkAccessManager::finished, this, &CNetworkAccessManager::onFinished);
}

void CNetworkAccessManager::setUrl(const QUrl &url)
{
    m_request.setUrl(url);
}

void CNetworkAccessManager::addQueryItem(const QString &key, const QString &value)
{
    m_query.addQueryItem(key, value);
}

void CNetworkAccessManager::setRequestHeader(const QString &headerName, const QString &headerValue)
{
    m_request.setRawHeader(headerName.toLatin1(), headerValue.toLatin1());
}

void CNetworkAccessManager::setPartHeader(int partIndex, const QString &headerName, const QString &headerValue)
{
    if (partIndex >= 0 && partIndex < m_parts.size())
        m_parts[partIndex].setRawHeader(headerName.toLatin1(), headerValue.toLatin1());
}

void CNetworkAccessManager::setPartBody(int index, bool isFile, const QString &data)
{
    if (index < 0 || index >= m_parts.size())
        return;
    if (!isFile) {
        m_parts[index].setBody(data.toLatin1());
        return;
    }
    QString error;
    // An empty path means the name was refused; the part then keeps the body it had.
    const QString path = CSafePath::resolve(CAppPaths::cachePath(), data, &error);
    if (path.isEmpty()) {
        qCWarning(lcHttpRequest) << "File part refused:" << error;
        return;
    }
    // The file lives as long as this object, so a body in flight stays readable.
    auto *file = new QFile(path, this);
    // Deleted at once on failure, since its parent would otherwise hold it until this object goes.
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        return;
    }
    m_parts[index].setBodyDevice(file);
}

void CNetworkAccessManager::addPart()
{
    m_parts.append(QHttpPart());
}

// Later parts move down by one, so an index the caller kept for them is off by one afterwards.
void CNetworkAccessManager::removePart(int index)
{
    if (index >= 0 && index < m_parts.size())
        m_parts.removeAt(index);
}

// The verb is matched by exact case: "DELETE", but also "post", goes out as Custom, with a
// multipart body even when there are no parts.
void CNetworkAccessManager::sendCustomRequest(const QString &verb)
{
    if (verb == QLatin1String("POST"))
        send(Post);
    else if (verb == QLatin1String("GET"))
        send(Get);
    else
        send(Custom, verb.toLatin1());
}

void CNetworkAccessManager::get()
{
    send(Get);
}

void CNetworkAccessManager::post()
{
    send(Post);
}

void CNetworkAccessManager::send(Send kind, const QByteArray &verb)
{
    QUrl url = m_request.url();
    // Replaces a query already in the URL given to setUrl(), so items have to come through
    // addQueryItem(). It also keeps a repeated send from doubling them.
    url.setQuery(m_query);
    m_request.setUrl(url);
    // A GET leaves here, so m_parts never travel with it.
    if (kind == Get) {
        m_manager.get(m_request);
        return;
    }
    // Each send carries the parts once, in a body that lives as long as its reply.
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const QHttpPart &part : qAsConst(m_parts))
        body->append(part);
    QNetworkReply *reply = kind == Post ? m_manager.post(m_request, body)
                                        : m_manager.sendCustomRequest(m_request, verb, body);
    // The reply exists only after the call above, so the body gets its owner here and goes when
    // onFinished() disposes of the reply.
    body->setParent(reply);
}

void CNetworkAccessManager::onFinished(QNetworkReply *reply)
{
    // Deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    const QString text = QString::fromUtf8(reply->readAll());
    emit finished(text, reply->error() == QNetworkReply::NoError ? QString() : reply->errorString());
}

void CNetworkAccessManager::clearAll()
{
    m_query.clear();
    m_parts.clear();
    m_request = QNetworkRequest();
}

QByteArray CNetworkAccessManager::toBase64(const QString &string) const
{
    return string.toLatin1().toBase64(QByteArray::Base64UrlEncoding);
}
