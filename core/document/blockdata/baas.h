// The base of the engine's clients for back-end web services: sends the requests a subclass builds,
// keeps each reply in flight with the operation handed to the caller, reads every reply as a JSON
// object and hands it, or the failure, to the subclass.
#pragma once

#include "coreglobal.h"

#include <QHash>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QObject>

class JsonPendingOperation;
class QNetworkAccessManager;
class QNetworkReply;

class CORE_EXPORT BaaS : public QObject
{
    Q_OBJECT

public:
    explicit BaaS(QObject *parent = nullptr);
    ~BaaS() override;

    // The base URL of the service; request paths are appended to it.
    virtual QString serviceUrl() const = 0;

public slots:
    virtual void setServiceUrl(const QString &url) = 0;

protected:
    // Called for every reply whose body is a JSON object; must finish the operation.
    virtual void handleJsonReply(const QJsonObject &reply, JsonPendingOperation *operation) = 0;
    // Called for every failed request before its operation is finished with text as its error; request
    // is the one that was sent (an empty request for a call refused before sending).
    virtual void handleNetworkError(const QString &text, const QByteArray &body,
                                    const QNetworkRequest &request) = 0;
    // The complete request (URL, query, headers) for a path.
    virtual QNetworkRequest getRequest(const QString &path, const QJsonObject &options) = 0;

    // Each sends at once and returns the caller's operation, a child of this client. Only GET carries
    // options; JSON bodies go out compact.
    JsonPendingOperation *get(const QString &path, uint operationId, const QJsonObject &options = {});
    JsonPendingOperation *post(const QString &path, const QJsonObject &body, uint operationId);
    JsonPendingOperation *post(const QString &path, const QByteArray &body, uint operationId);
    JsonPendingOperation *post(const QString &path, uint operationId);
    JsonPendingOperation *put(const QString &path, const QJsonObject &body, uint operationId);
    JsonPendingOperation *put(const QString &path, const QByteArray &body, uint operationId);
    JsonPendingOperation *remove(const QString &path, uint operationId);
    // An operation that fails with text without sending anything, reported like a failed request.
    JsonPendingOperation *refuse(const QString &text, uint operationId);

protected slots:
    void handleReply(QNetworkReply *reply);

private:
    JsonPendingOperation *track(QNetworkReply *reply, uint operationId);
    void reportFailure(const QString &text, const QByteArray &body, const QNetworkRequest &request,
                       JsonPendingOperation *operation);

    QNetworkAccessManager *m_manager;
    QHash<QNetworkReply *, JsonPendingOperation *> m_operations;
};
