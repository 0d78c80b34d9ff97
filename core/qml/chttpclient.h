// The HTTP client that the request view imports as its "Http" module: one per QML engine, it makes a
// request object per method (get, post, put, patch, del, head) over one network manager, keeps the
// response cache and the cookies, and hands the cookie text to every request it makes.
#pragma once

#include "coreglobal.h"

#include <QObject>

class CHttpClientRequest;
class QJSEngine;
class QNetworkAccessManager;
class QUrl;

class CORE_EXPORT CHttpClient : public QObject
{
    Q_OBJECT
    // Cookies "name=value; name=value", set for the address of every request made while it is not empty.
    Q_PROPERTY(QString cookie READ cookie WRITE setCookie NOTIFY cookieChanged)

public:
    static constexpr qint64 defaultCacheSize = 1024 * 1024;

    explicit CHttpClient(QJSEngine *engine, QObject *parent = nullptr);

    QString cookie() const { return m_cookie; }
    void setCookie(const QString &cookie);

    // A request of the method for the address, sent by its end(); owned by the client until it is done.
    Q_INVOKABLE CHttpClientRequest *get(const QString &url);
    Q_INVOKABLE CHttpClientRequest *post(const QString &url);
    Q_INVOKABLE CHttpClientRequest *put(const QString &url);
    Q_INVOKABLE CHttpClientRequest *patch(const QString &url);
    Q_INVOKABLE CHttpClientRequest *del(const QString &url);
    Q_INVOKABLE CHttpClientRequest *head(const QString &url);
    // The response cache on (in the profile's cache folder, at most maxSize bytes) or off.
    Q_INVOKABLE void configureCache(bool enabled, qint64 maxSize = defaultCacheSize);
    // Forgets every cookie, those set through cookie and those the servers sent.
    Q_INVOKABLE void clearCookies();

    QNetworkAccessManager *manager() const { return m_manager; }
    // Puts the cookies of the cookie text into the jar for the address; a request calls it as it is sent.
    void applyCookies(const QUrl &url);

signals:
    void cookieChanged(const QString &cookie);

private:
    CHttpClientRequest *create(const QByteArray &method, const QString &url);

    QJSEngine *m_engine;
    QNetworkAccessManager *m_manager;
    QString m_cookie;
};
