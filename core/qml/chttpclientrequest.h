// One request of the HTTP client: set up by chained calls (authentication, body type, attachments, form
// fields, JSON body, headers, time-out, cache use, event handlers) and sent by end(callback), which
// calls back once with (error, response). An aborted request calls no completion handler.
#pragma once

#include "coreglobal.h"

#include <QHash>
#include <QJSValue>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class CORE_EXPORT CHttpClientRequest : public QObject
{
    Q_OBJECT

public:
    CHttpClientRequest(QNetworkAccessManager *manager, QJSEngine *engine, const QByteArray &method,
                       const QUrl &url, QObject *parent);
    ~CHttpClientRequest() override;

    // Basic authentication; the credentials are sent, never logged.
    Q_INVOKABLE CHttpClientRequest *auth(const QString &user, const QString &password);
    // "html", "json", "xml", "form" or "form-data"; another text sets no type.
    Q_INVOKABLE CHttpClientRequest *type(const QString &name);
    Q_INVOKABLE CHttpClientRequest *attach(const QString &field, const QString &path);
    Q_INVOKABLE CHttpClientRequest *field(const QString &name, const QString &value);
    // A JSON body; fields or attachments win over it.
    Q_INVOKABLE CHttpClientRequest *send(const QJSValue &value);
    Q_INVOKABLE CHttpClientRequest *set(const QString &name, const QString &value);
    // Milliseconds; 0 or below waits for ever.
    Q_INVOKABLE CHttpClientRequest *timeout(int milliseconds);
    // A QNetworkRequest::CacheLoadControl value (0 always network ... 3 always cache).
    Q_INVOKABLE CHttpClientRequest *cacheLoad(int control);
    Q_INVOKABLE CHttpClientRequest *cacheSave(bool save);
    // "request" (no argument), "progress" ({loaded, total}), "secureConnect" ({fingerprint}, when the
    // TLS handshake has ended and before any request data leaves: an abort there sends nothing).
    Q_INVOKABLE CHttpClientRequest *on(const QString &event, const QJSValue &handler);
    // Sends the request; callback(error, response) runs once when it ends, error null on success.
    Q_INVOKABLE void end(const QJSValue &callback);
    Q_INVOKABLE void abort();

    // The form of a certificate fingerprint: SHA-256, upper-case hex pairs joined by ":".
    static QString fingerprint(const QByteArray &derCertificate);

private:
    void start();
    QByteArray jsonBody() const;
    QHttpMultiPart *multipartBody(QString *error);
    void whenEncrypted();
    void whenProgress(qint64 loaded, qint64 total);
    void whenFinished();
    void whenTimedOut();
    QJSValue response() const;
    QString errorText() const;
    void emitEvent(const QString &event, const QJSValue &argument = QJSValue());
    void complete(const QString &error);

    QNetworkAccessManager *m_manager;
    QJSEngine *m_engine;
    QByteArray m_method;
    QNetworkRequest m_request;
    QString m_type;
    QList<QPair<QString, QString>> m_fields;
    QList<QPair<QString, QString>> m_attachments;
    QJSValue m_json;
    int m_timeout = 0;
    QHash<QString, QList<QJSValue>> m_handlers;
    QJSValue m_callback;
    QNetworkReply *m_reply = nullptr;
    QTimer *m_timer = nullptr;
    QByteArray m_body;
    bool m_aborted = false;
    bool m_timedOut = false;
    bool m_sent = false;
};
