/*
 * Makes request objects that share one network manager, and with it one cache and one cookie jar.
 * The method calls all go through create(), which sends nothing; a request starts at its own end()
 * and then calls back into applyCookies() to fill the jar for its address.
 */
#include "chttpclient.h"

#include "chttpclientrequest.h"

#include <QDir>
#include <QJSEngine>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkDiskCache>
#include <QQmlEngine>
#include <QStandardPaths>

namespace {
// "a=1; b=2" as cookies; parts without a name are dropped.
QList<QNetworkCookie> parseCookieText(const QString &text)
{
    QList<QNetworkCookie> cookies;
    const QStringList parts = text.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        // Split at the first "=" only: "a=b=c" is the cookie "a" with the value "b=c". A part
        // without "=" is a name with an empty value.
        const int equals = part.indexOf(QLatin1Char('='));
        const QString name = (equals < 0 ? part : part.left(equals)).trimmed();
        if (!name.isEmpty())
            cookies.append(QNetworkCookie(name.toUtf8(), equals < 0 ? QByteArray()
                                                                   : part.mid(equals + 1).trimmed().toUtf8()));
    }
    return cookies;
}
}

CHttpClient::CHttpClient(QJSEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_manager(new QNetworkAccessManager(this))
{
    // The request type crosses into QML as the return type of the methods below.
    qRegisterMetaType<CHttpClientRequest *>();
}

void CHttpClient::setCookie(const QString &cookie)
{
    if (m_cookie == cookie)
        return;
    m_cookie = cookie;
    emit cookieChanged(m_cookie);
}

CHttpClientRequest *CHttpClient::get(const QString &url)
{
    return create("GET", url);
}

CHttpClientRequest *CHttpClient::post(const QString &url)
{
    return create("POST", url);
}

CHttpClientRequest *CHttpClient::put(const QString &url)
{
    return create("PUT", url);
}

CHttpClientRequest *CHttpClient::patch(const QString &url)
{
    return create("PATCH", url);
}

CHttpClientRequest *CHttpClient::del(const QString &url)
{
    return create("DELETE", url);
}

CHttpClientRequest *CHttpClient::head(const QString &url)
{
    return create("HEAD", url);
}

void CHttpClient::configureCache(bool enabled, qint64 maxSize)
{
    if (!enabled) {
        // The manager owns its cache and deletes the former one here.
        m_manager->setCache(nullptr);
        return;
    }
    auto *cache = new QNetworkDiskCache(m_manager);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    cache->setCacheDirectory(QDir(folder).filePath(QStringLiteral("http")));
    cache->setMaximumCacheSize(maxSize);
    m_manager->setCache(cache);
}

void CHttpClient::clearCookies()
{
    // A new jar drops all stored cookies at once; the manager owns it and deletes the jar it made
    // before.
    m_manager->setCookieJar(new QNetworkCookieJar(m_manager));
    // The text must go as well, or the next request would put its cookies back into the new jar.
    setCookie(QString());
}

void CHttpClient::applyCookies(const QUrl &url)
{
    // Read at sending time, so a cookie text set after the request was made still counts.
    if (!m_cookie.isEmpty())
        m_manager->cookieJar()->setCookiesFromUrl(parseCookieText(m_cookie), url);
}

CHttpClientRequest *CHttpClient::create(const QByteArray &method, const QString &url)
{
    // The client has to be the parent: the request finds it through parent() to apply the cookies,
    // and is deleted with it if still there.
    auto *request = new CHttpClientRequest(m_manager, m_engine, method, QUrl(url), this);
    // The client deletes the request once it is done; QML only refers to it.
    QQmlEngine::setObjectOwnership(request, QQmlEngine::CppOwnership);
    return request;
}
