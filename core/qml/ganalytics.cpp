/*
 * Turns each send call into a list of query items, posts it or sends it as a GET, and tracks the
 * reply until it is answered or dropped. Each sender starts from baseQuery(), adds its own keys
 * and hands over to send(), which returns without waiting. The list m_pending ties the rest
 * together: send() fills it, replyFinished() empties it, isBusy() reads it, and waitForIdle()
 * blocks on it in a local event loop. A bad status sets m_disabled, after which send() drops
 * further hits.
 */
#include "ganalytics.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>
#include <QUuid>

Q_LOGGING_CATEGORY(lcAnalytics, "core.analytics")

namespace {
// Changing this key gives existing installations a new client id, since the stored one is no
// longer found.
const QString clientIdKey = QStringLiteral("GAnalytics-cid");

// Leaves out the key altogether when the value is empty, rather than sending it with no value.
void addIfSet(QUrlQuery &query, const QString &key, const QString &value)
{
    if (!value.isEmpty())
        query.addQueryItem(key, value);
}

// The parameters fully percent-encoded, in their order, joined with "&".
QByteArray formBody(const QUrlQuery &query)
{
    QByteArray body;
    // Items are decoded first and encoded again here, so a separator inside a value cannot split
    // it: "a&b" goes out as "a%26b".
    for (const auto &item : query.queryItems(QUrl::FullyDecoded)) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second);
    }
    return body;
}
}

GAnalytics::GAnalytics(QObject *parent, const QString &trackingId, const QString &clientId, bool useGet)
    : QObject(parent)
    , m_network(this)
    , m_trackingId(trackingId)
    , m_clientId(clientId)
    , m_useGet(useGet)
{
    // Without a parent both names stay empty until their setters are called, and the hits then
    // leave them out.
    if (parent) {
        m_appName = QCoreApplication::applicationName();
        m_appVersion = QCoreApplication::applicationVersion();
    }
    // An id passed in is used but not stored. Otherwise one is created once and kept in the
    // settings, so later runs report the same client. The default QSettings depends on the
    // organization and application names, so they must be set before this runs.
    if (m_clientId.isEmpty()) {
        QSettings settings;
        if (!settings.contains(clientIdKey))
            settings.setValue(clientIdKey, QUuid::createUuid().toString());
        m_clientId = settings.value(clientIdKey).toString();
    }
    // One connection on the manager serves the replies of all hits; send() connects only the error
    // signal per reply.
    connect(&m_network, &QNetworkAccessManager::finished, this, &GAnalytics::replyFinished);
}

GAnalytics::~GAnalytics()
{
    // Replies are children of the network manager and go with it; a running wait ends.
    if (m_waitLoop)
        m_waitLoop->quit();
}

QUrl GAnalytics::collectUrl()
{
    const QString host = QSettings().value(QStringLiteral("analyticsHost")).toString().trimmed();
    if (host.isEmpty())
        return QUrl();
    // The text is parsed together with the path, so extra parts show up in the check below:
    // "host/x" gives the path "/x/collect" and is refused, while "host:8080" passes.
    QUrl url(QStringLiteral("http://") + host + QStringLiteral("/collect"), QUrl::StrictMode);
    // A host text that brings its own path, query or user part is refused: hits go to /collect only.
    if (!url.isValid() || url.path() != QLatin1String("/collect") || url.hasQuery() || !url.userInfo().isEmpty())
        return QUrl();
    return url;
}

QUrlQuery GAnalytics::baseQuery(const QString &type) const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("tid"), m_trackingId);
    query.addQueryItem(QStringLiteral("cid"), m_clientId);
    query.addQueryItem(QStringLiteral("t"), type);
    addIfSet(query, QStringLiteral("uid"), m_userId);
    addIfSet(query, QStringLiteral("uip"), m_userIp);
    addIfSet(query, QStringLiteral("sr"), m_screenResolution);
    addIfSet(query, QStringLiteral("vp"), m_viewportSize);
    addIfSet(query, QStringLiteral("ul"), m_userLanguage);
    return query;
}

void GAnalytics::send(const QUrlQuery &query)
{
    // Set by replyFinished() and not cleared again for the life of the object.
    if (m_disabled)
        return;
    QUrl url = collectUrl();
    if (url.isEmpty()) {
        qCDebug(lcAnalytics) << "No analytics host set; hit not sent";
        return;
    }
    // The query is already percent-encoded; strict mode takes it as it stands instead of
    // correcting it.
    if (m_useGet)
        url.setQuery(formBody(query), QUrl::StrictMode);
    QNetworkRequest request(url);
    if (!m_userAgent.isEmpty())
        request.setRawHeader("User-Agent", m_userAgent.toUtf8());
    QNetworkReply *reply = nullptr;
    if (m_useGet) {
        reply = m_network.get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        reply = m_network.post(request, formBody(query));
    }
    m_pending.append(reply);
    // Signalled only when the list goes from empty to one entry; a second hit in flight does not
    // change isBusy().
    if (m_pending.size() == 1)
        emit busyChanged();
    connect(reply, &QNetworkReply::errorOccurred, this, &GAnalytics::replyError);
}

void GAnalytics::sendPageview(const QString &docHostname, const QString &page, const QString &title)
{
    QUrlQuery query = baseQuery(QStringLiteral("pageview"));
    query.addQueryItem(QStringLiteral("dh"), docHostname);
    query.addQueryItem(QStringLiteral("dp"), page);
    query.addQueryItem(QStringLiteral("dt"), title);
    send(query);
}

void GAnalytics::sendEvent(const QString &category, const QString &action, const QString &label, int value)
{
    QUrlQuery query = baseQuery(QStringLiteral("event"));
    addIfSet(query, QStringLiteral("an"), m_appName);
    addIfSet(query, QStringLiteral("av"), m_appVersion);
    addIfSet(query, QStringLiteral("ec"), category);
    addIfSet(query, QStringLiteral("ea"), action);
    addIfSet(query, QStringLiteral("el"), label);
    // Zero counts as "no value", so an event with value 0 looks the same as one sent without a
    // value.
    if (value != 0)
        query.addQueryItem(QStringLiteral("ev"), QString::number(value));
    send(query);
}

void GAnalytics::sendTransaction(const QString &id, const QString &affiliation)
{
    QUrlQuery query = baseQuery(QStringLiteral("transaction"));
    query.addQueryItem(QStringLiteral("ti"), id);
    addIfSet(query, QStringLiteral("ta"), affiliation);
    send(query);
}

void GAnalytics::sendItem(const QString &name)
{
    QUrlQuery query = baseQuery(QStringLiteral("item"));
    query.addQueryItem(QStringLiteral("in"), name);
    send(query);
}

void GAnalytics::sendSocial(const QString &network, const QString &action, const QString &actionTarget)
{
    QUrlQuery query = baseQuery(QStringLiteral("social"));
    query.addQueryItem(QStringLiteral("sn"), network);
    query.addQueryItem(QStringLiteral("sa"), action);
    query.addQueryItem(QStringLiteral("st"), actionTarget);
    send(query);
}

void GAnalytics::sendException(const QString &description, bool fatal)
{
    QUrlQuery query = baseQuery(QStringLiteral("exception"));
    addIfSet(query, QStringLiteral("exd"), description);
    // Only the non-fatal case is written out; a fatal exception goes without the key.
    if (!fatal)
        query.addQueryItem(QStringLiteral("exf"), QStringLiteral("0"));
    send(query);
}

void GAnalytics::sendTiming()
{
    send(baseQuery(QStringLiteral("timing")));
}

void GAnalytics::sendAppview2(const QString &screenName, const QString &appName, const QString &appVersion)
{
    QUrlQuery query = baseQuery(QStringLiteral("appview"));
    // Names passed in apply to this hit only; the stored ones fill in for empty arguments and stay
    // unchanged.
    addIfSet(query, QStringLiteral("an"), appName.isEmpty() ? m_appName : appName);
    addIfSet(query, QStringLiteral("av"), appVersion.isEmpty() ? m_appVersion : appVersion);
    addIfSet(query, QStringLiteral("cd"), screenName);
    send(query);
}

// Same hit as sendAppview2(), but with the screen name last instead of first; all three are
// strings, so the compiler does not catch a mix-up.
void GAnalytics::sendAppview(const QString &appName, const QString &appVersion, const QString &screenName)
{
    sendAppview2(screenName, appName, appVersion);
}

// Like the other senders this only starts the request; call waitForIdle() afterwards when the
// process is about to exit.
void GAnalytics::endSession()
{
    QUrlQuery query = baseQuery(QStringLiteral("event"));
    query.addQueryItem(QStringLiteral("sc"), QStringLiteral("end"));
    send(query);
}

void GAnalytics::waitForIdle(int timeoutMs)
{
    // m_waitLoop can hold one loop only. A slot run by the loop below could call in again and
    // would overwrite the pointer that replyFinished() uses to end the wait.
    if (m_waitLoop) {
        qCCritical(lcAnalytics) << "Recursive call GAnalytics::waitForIdle";
        return;
    }
    if (m_pending.isEmpty())
        return;
    if (timeoutMs < 0)
        timeoutMs = QSettings().value(QStringLiteral("analyticsWaitMs"), 3000).toInt();
    QEventLoop loop;
    // A negative number from the settings becomes 0, which ends the wait as soon as the loop
    // handles the timer.
    QTimer::singleShot(qMax(0, timeoutMs), &loop, &QEventLoop::quit);
    m_waitLoop = &loop;
    // Ends on the timer or when replyFinished() empties the list. Hits sent from slots meanwhile
    // join the list and share the same time limit.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_waitLoop = nullptr;
    if (m_pending.isEmpty())
        return;
    qCWarning(lcAnalytics) << "Analytics hits not answered in time; dropped:" << m_pending.size();
    // The list is cleared before the aborts because abort() makes the manager emit finished at
    // once; replyFinished() then finds the reply unlisted and returns, leaving the deletion to
    // this loop.
    const QList<QNetworkReply *> open = m_pending;
    m_pending.clear();
    for (QNetworkReply *reply : open) {
        reply->disconnect(this);
        reply->abort();
        delete reply;
    }
    emit busyChanged();
}

void GAnalytics::replyFinished(QNetworkReply *reply)
{
    if (!m_pending.contains(reply))
        return; // dropped after a bounded wait
    if (reply->error() != QNetworkReply::NoError)
        qCCritical(lcAnalytics) << "replyFinished error: " << reply->errorString();
    // Qt marks a 4xx or 5xx answer as an error too: any answer outside 2xx ends this back end's hits.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means no HTTP answer came, as when the connection fails; that leaves later hits
    // enabled, while a 404 stops them.
    if (status != 0 && (status < 200 || status > 299))
        m_disabled = true;
    // Removed before the emptiness test, so the last answer reports idle and ends a wait. Deletion
    // is deferred because the reply is still emitting its signal.
    m_pending.removeAll(reply);
    reply->deleteLater();
    if (m_pending.isEmpty()) {
        emit busyChanged();
        if (m_waitLoop)
            m_waitLoop->quit();
    }
}

// Only logs; the manager's finished signal follows an error too, and replyFinished() does the
// bookkeeping there.
void GAnalytics::replyError(QNetworkReply::NetworkError code)
{
    qCDebug(lcAnalytics) << "network error signal: " << code;
}
