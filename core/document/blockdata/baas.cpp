#include "blockdata/baas.h"

#include "utilities/cnetworklog.h"
#include "utilities/jsonpendingoperation.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>

Q_LOGGING_CATEGORY(lcBaaS, "core.data.baas")

BaaS::BaaS(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    connect(m_manager, &QNetworkAccessManager::finished, this, &BaaS::handleReply);
}

BaaS::~BaaS() = default;

JsonPendingOperation *BaaS::get(const QString &path, uint operationId, const QJsonObject &options)
{
    return track(m_manager->get(getRequest(path, options)), operationId);
}

JsonPendingOperation *BaaS::post(const QString &path, const QJsonObject &body, uint operationId)
{
    return post(path, QJsonDocument(body).toJson(QJsonDocument::Compact), operationId);
}

JsonPendingOperation *BaaS::post(const QString &path, const QByteArray &body, uint operationId)
{
    return track(m_manager->post(getRequest(path, {}), body), operationId);
}

JsonPendingOperation *BaaS::post(const QString &path, uint operationId)
{
    return post(path, QByteArray(), operationId);
}

JsonPendingOperation *BaaS::put(const QString &path, const QJsonObject &body, uint operationId)
{
    return put(path, QJsonDocument(body).toJson(QJsonDocument::Compact), operationId);
}

JsonPendingOperation *BaaS::put(const QString &path, const QByteArray &body, uint operationId)
{
    return track(m_manager->put(getRequest(path, {}), body), operationId);
}

JsonPendingOperation *BaaS::remove(const QString &path, uint operationId)
{
    return track(m_manager->deleteResource(getRequest(path, {})), operationId);
}

JsonPendingOperation *BaaS::refuse(const QString &text, uint operationId)
{
    auto *operation = new JsonPendingOperation(operationId, this);
    reportFailure(text, QByteArray(), QNetworkRequest(), operation);
    return operation;
}

JsonPendingOperation *BaaS::track(QNetworkReply *reply, uint operationId)
{
    auto *operation = new JsonPendingOperation(operationId, this);
    m_operations.insert(reply, operation);
    return operation;
}

void BaaS::handleReply(QNetworkReply *reply)
{
    JsonPendingOperation *operation = m_operations.take(reply);
    reply->deleteLater();
    if (!operation)
        return;
    const QByteArray body = reply->readAll();
    if (reply->error() != QNetworkReply::NoError) {
        reportFailure(QStringLiteral("Network error: %1").arg(CNetworkLog::replyError(reply)), body,
                      reply->request(), operation);
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        reportFailure(QStringLiteral("Expected json object!"), QByteArray(), reply->request(), operation);
        return;
    }
    handleJsonReply(document.object(), operation);
}

void BaaS::reportFailure(const QString &text, const QByteArray &body, const QNetworkRequest &request,
                         JsonPendingOperation *operation)
{
    handleNetworkError(text, body, request);
    qCWarning(lcBaaS).noquote() << text;
    operation->setFinishedWithError(text);
}
