/*
 * Builds one HTTP request from chained calls, sends it once and hands the outcome to a script
 * callback. The chained methods store settings and return this; end() leads to start(), which
 * chooses the body, runs the "request" handlers and gives the request to the shared network
 * manager. The reply's signals then feed the "secureConnect" and "progress" handlers, and its end
 * runs through whenFinished() and errorText() to complete(), which calls back and schedules the
 * object's deletion. m_aborted suppresses that last step, while m_timedOut turns it into an error.
 * Engine and manager are used throughout and must outlive the request.
 */
#include "chttpclientrequest.h"

#include "chttpclient.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcHttpClient, "core.runtime.http")

namespace {
struct TypeRow
{
    const char *name;
    const char *mime;
};

// The body types the request view names, with the content type each sends.
constexpr TypeRow typeTable[] = {
    {"html", "text/html"},
    {"json", "application/json"},
    {"xml", "application/xml"},
    {"form", "application/x-www-form-urlencoded"},
    {"form-data", "multipart/form-data"},
};

// Matches the exact name, case included. Empty for an unknown name, which type() uses as its test.
QByteArray mimeOf(const QString &type)
{
    for (const TypeRow &row : typeTable) {
        if (type == QLatin1String(row.name))
            return row.mime;
    }
    return QByteArray();
}

// For log lines and error texts: user name, password and fragment are cut off along with the
// query.
QString withoutQuery(const QUrl &url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}
}

CHttpClientRequest::CHttpClientRequest(QNetworkAccessManager *manager, QJSEngine *engine,
                                       const QByteArray &method, const QUrl &url, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
    , m_engine(engine)
    , m_method(method)
    , m_request(url)
{
    // Redirects are followed from http to https or within the same scheme, but not from https down
    // to http.
    m_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
}

CHttpClientRequest::~CHttpClientRequest()
{
    // Set first because QNetworkReply::abort() emits finished at once; whenFinished() then returns
    // before it calls into the script.
    m_aborted = true;
    if (m_reply) {
        m_reply->abort();
        m_reply->deleteLater();
    }
}

QString CHttpClientRequest::fingerprint(const QByteArray &derCertificate)
{
    // Pairs of hex digits joined by colons: the bytes 0a ff would read "0A:FF". A SHA-256 hash
    // gives 32 pairs, 95 characters.
    return QString::fromLatin1(QCryptographicHash::hash(derCertificate, QCryptographicHash::Sha256).toHex(':'))
        .toUpper();
}

CHttpClientRequest *CHttpClientRequest::auth(const QString &user, const QString &password)
{
    // Basic authentication encodes "user:password" as Base64: user "a" with password "b" gives
    // "YTpi".
    const QByteArray pair = (user + QLatin1Char(':') + password).toUtf8();
    m_request.setRawHeader("Authorization", "Basic " + pair.toBase64());
    return this;
}

CHttpClientRequest *CHttpClientRequest::type(const QString &name)
{
    // An unknown name clears an earlier choice, so start() falls back to its defaults.
    m_type = mimeOf(name).isEmpty() ? QString() : name;
    return this;
}

CHttpClientRequest *CHttpClientRequest::attach(const QString &field, const QString &path)
{
    // Only noted here; the file is opened when the request starts, and a missing one is reported
    // to the end() callback.
    m_attachments.append({field, path});
    return this;
}

CHttpClientRequest *CHttpClientRequest::field(const QString &name, const QString &value)
{
    m_fields.append({name, value});
    return this;
}

CHttpClientRequest *CHttpClientRequest::send(const QJSValue &value)
{
    // The last value wins. It is sent only if the request has neither fields nor attachments.
    m_json = value;
    return this;
}

CHttpClientRequest *CHttpClientRequest::set(const QString &name, const QString &value)
{
    m_request.setRawHeader(name.toUtf8(), value.toUtf8());
    return this;
}

CHttpClientRequest *CHttpClientRequest::timeout(int milliseconds)
{
    // 0 or less means no time limit.
    m_timeout = milliseconds;
    return this;
}

CHttpClientRequest *CHttpClientRequest::cacheLoad(int control)
{
    // Numbers outside Qt's four cache modes are ignored and leave the earlier setting in place.
    if (control >= QNetworkRequest::AlwaysNetwork && control <= QNetworkRequest::AlwaysCache)
        m_request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, control);
    return this;
}

CHttpClientRequest *CHttpClientRequest::cacheSave(bool save)
{
    m_request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, save);
    return this;
}

CHttpClientRequest *CHttpClientRequest::on(const QString &event, const QJSValue &handler)
{
    // An event can have several handlers, called in the order they were added; a value that is no
    // function is dropped.
    if (handler.isCallable())
        m_handlers[event].append(handler);
    return this;
}

void CHttpClientRequest::end(const QJSValue &callback)
{
    // A request is sent once: a second call changes neither the callback nor the reply.
    if (m_sent)
        return;
    m_sent = true;
    m_callback = callback;
    start();
}

// Ends the request without calling the end() callback for the reply, and schedules the object's
// deletion.
void CHttpClientRequest::abort()
{
    if (m_aborted)
        return;
    m_aborted = true;
    if (m_timer)
        m_timer->stop();
    if (m_reply) {
        // m_reply is cleared before the reply is stopped, because the reply's finished signal
        // arrives inside abort().
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->abort();
        reply->deleteLater();
    }
    // Deferred, since a handler called by this very object may be the caller.
    deleteLater();
}

QByteArray CHttpClientRequest::jsonBody() const
{
    // The engine's own JSON.stringify does the work, so a string is sent with quotes: send("a")
    // gives the body "a" in double quotes, three characters.
    QJSValue stringify = m_engine->globalObject().property(QStringLiteral("JSON")).property(
        QStringLiteral("stringify"));
    return stringify.call({m_json}).toString().toUtf8();
}

// Puts the fields first, then the attachments, each in call order. Returns null and fills error if
// a file cannot be opened; otherwise the caller owns the result.
QHttpMultiPart *CHttpClientRequest::multipartBody(QString *error)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto &pair : qAsConst(m_fields)) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(pair.first));
        part.setBody(pair.second.toUtf8());
        multipart->append(part);
    }
    for (const auto &pair : qAsConst(m_attachments)) {
        // A child of the multipart, since the part reads from the file while sending and does not
        // own it; both must live until the reply is done.
        auto *file = new QFile(pair.second, multipart.get());
        if (!file->open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("Cannot read the attachment %1").arg(pair.second);
            return nullptr;
        }
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                           .arg(pair.first, QFileInfo(pair.second).fileName()));
        part.setBodyDevice(file);
        multipart->append(part);
    }
    return multipart.release();
}

void CHttpClientRequest::start()
{
    qCDebug(lcHttpClient) << m_method << withoutQuery(m_request.url());
    if (auto *client = qobject_cast<CHttpClient *>(parent()))
        client->applyCookies(m_request.url());
    const bool hasFields = !m_fields.isEmpty() || !m_attachments.isEmpty();
    QByteArray body;
    QHttpMultiPart *multipart = nullptr;
    // Only plain fields with type "form" are URL-encoded. An attachment, or any other type, even
    // "json", leads to a multipart body.
    if (hasFields && m_type == QLatin1String("form") && m_attachments.isEmpty()) {
        QUrlQuery query;
        // Encoded by hand so that separators inside a value survive: the value "a&b=c" becomes
        // "a%26b%3Dc" and stays one value.
        for (const auto &pair : qAsConst(m_fields))
            query.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(pair.first)),
                               QString::fromUtf8(QUrl::toPercentEncoding(pair.second)));
        body = query.toString(QUrl::FullyEncoded).toUtf8();
        m_request.setHeader(QNetworkRequest::ContentTypeHeader, mimeOf(m_type));
    } else if (hasFields) {
        QString error;
        // No content type is set for this body: the manager writes it, as it has to name the
        // boundary.
        multipart = multipartBody(&error);
        if (!multipart) {
            // Reported from the event loop, so the callback does not run before end() has
            // returned; with this as context the call is dropped if the request is deleted first.
            QTimer::singleShot(0, this, [this, error]() { complete(error); });
            return;
        }
    } else if (!m_json.isUndefined()) {
        body = jsonBody();
        m_request.setHeader(QNetworkRequest::ContentTypeHeader,
                            m_type.isEmpty() ? QByteArray("application/json") : mimeOf(m_type));
    } else if (!m_type.isEmpty()) {
        m_request.setHeader(QNetworkRequest::ContentTypeHeader, mimeOf(m_type));
    }

    // Runs before sending, so a handler can still change headers with set() or call abort(). The
    // body is already built by now.
    emitEvent(QStringLiteral("request"));
    if (m_aborted)
        return;
    if (multipart) {
        m_reply = m_manager->sendCustomRequest(m_request, m_method, multipart);
        // The reply now keeps the multipart, and with it the open files, until it is deleted
        // itself.
        multipart->setParent(m_reply);
    } else if (m_method == "GET" && body.isEmpty()) {
        m_reply = m_manager->get(m_request);
    } else if (m_method == "HEAD") {
        m_reply = m_manager->head(m_request);
    } else {
        // Takes the other methods and also a GET with a body, which get() could not carry.
        m_reply = m_manager->sendCustomRequest(m_request, m_method, body);
    }
    // Direct: an abort from the handler must reach the reply before the request data goes out.
    connect(m_reply, &QNetworkReply::encrypted, this, &CHttpClientRequest::whenEncrypted, Qt::DirectConnection);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &CHttpClientRequest::whenProgress);
    connect(m_reply, &QNetworkReply::finished, this, &CHttpClientRequest::whenFinished);
    // Limits the whole exchange, not the idle time: progress does not restart the timer.
    if (m_timeout > 0) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &CHttpClientRequest::whenTimedOut);
        m_timer->start(m_timeout);
    }
}

void CHttpClientRequest::whenEncrypted()
{
    QJSValue event = m_engine->newObject();
    // The certificate is read before the handlers run, because one that rejects the fingerprint
    // may call abort(), which clears m_reply.
    event.setProperty(QStringLiteral("fingerprint"),
                      fingerprint(m_reply->sslConfiguration().peerCertificate().toDer()));
    emitEvent(QStringLiteral("secureConnect"), event);
}

void CHttpClientRequest::whenProgress(qint64 loaded, qint64 total)
{
    QJSValue event = m_engine->newObject();
    event.setProperty(QStringLiteral("loaded"), double(loaded));
    event.setProperty(QStringLiteral("total"), double(total));
    // Qt gives a total of -1 when the server does not tell the length; loaded then still counts,
    // but no percentage can be formed.
    event.setProperty(QStringLiteral("lengthComputable"), total > 0);
    emitEvent(QStringLiteral("progress"), event);
}

void CHttpClientRequest::whenTimedOut()
{
    // Must precede abort(), which emits finished at once: errorText() reads the flag there.
    // m_aborted stays false, so the callback does get the timeout error.
    m_timedOut = true;
    if (m_reply)
        m_reply->abort();
}

void CHttpClientRequest::whenFinished()
{
    if (m_timer)
        m_timer->stop();
    if (m_aborted)
        return;
    complete(errorText());
}

// Empty means success. The timeout comes first, as the reply itself would only report a cancelled
// operation; next the HTTP status, then Qt's own error. Needs m_reply unless the request timed
// out.
QString CHttpClientRequest::errorText() const
{
    if (m_timedOut)
        return QStringLiteral("Timeout of %1 ms exceeded").arg(m_timeout);
    // Without an HTTP answer, as after a failed connection, the attribute is missing and toInt()
    // gives 0, so Qt's error decides.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400) {
        const QString reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        // A 404 gives "Not Found" if the server sent that phrase, else "HTTP status 404"; HTTP/2
        // has no phrases.
        return reason.isEmpty() ? QStringLiteral("HTTP status %1").arg(status) : reason;
    }
    if (m_reply->error() == QNetworkReply::NoError)
        return QString();
    // Qt's texts may quote the whole address; the query stays out of every text the request gives.
    QString text = m_reply->errorString();
    text.replace(m_request.url().toString(), withoutQuery(m_request.url()));
    return text;
}

// Builds the same set of properties even without a reply, as after an unreadable attachment: then
// the text is empty and the status 0.
QJSValue CHttpClientRequest::response() const
{
    QJSValue result = m_engine->newObject();
    // Reading consumes the data, so the body can be fetched only once. A stopped reply is closed,
    // and reading from it would only give a Qt warning.
    const QByteArray data = m_reply && m_reply->isOpen() ? m_reply->readAll() : QByteArray();
    const QString contentType = m_reply ? m_reply->header(QNetworkRequest::ContentTypeHeader).toString()
                                        : QString();
    // "Text/HTML; charset=x" gives "text/html".
    const QString mime = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    QString charset;
    const QStringList parameters = contentType.split(QLatin1Char(';')).mid(1);
    for (const QString &parameter : parameters) {
        if (parameter.trimmed().startsWith(QLatin1String("charset="), Qt::CaseInsensitive))
            charset = parameter.trimmed().mid(8);
    }
    const QString text = QString::fromUtf8(data);
    QJSValue body(text);
    // A substring test, so types such as "application/problem+json" are parsed too.
    if (mime.contains(QLatin1String("json"))) {
        QJSValue parse =
            m_engine->globalObject().property(QStringLiteral("JSON")).property(QStringLiteral("parse"));
        const QJSValue parsed = parse.call({text});
        // Text that does not parse stays in body as a plain string.
        if (!parsed.isError())
            body = parsed;
    }
    QJSValue headers = m_engine->newObject();
    if (m_reply) {
        // Lower case lets a script look up "content-type" however the server spelt it.
        for (const auto &pair : m_reply->rawHeaderPairs())
            headers.setProperty(QString::fromLatin1(pair.first.toLower()), QString::fromLatin1(pair.second));
    }
    const int status = m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    result.setProperty(QStringLiteral("text"), text);
    result.setProperty(QStringLiteral("body"), body);
    result.setProperty(QStringLiteral("header"), headers);
    result.setProperty(QStringLiteral("status"), status);
    // The first digit of the status: 404 gives 4, no reply gives 0.
    result.setProperty(QStringLiteral("statusType"), status / 100);
    result.setProperty(QStringLiteral("type"), mime);
    result.setProperty(QStringLiteral("charset"), charset);
    result.setProperty(QStringLiteral("fromCache"),
                       m_reply && m_reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool());
    return result;
}

void CHttpClientRequest::emitEvent(const QString &event, const QJSValue &argument)
{
    // A copy of the list, so a handler that calls on() does not disturb this loop; what it adds is
    // first called at the next event.
    const QList<QJSValue> handlers = m_handlers.value(event);
    for (QJSValue handler : handlers) {
        // A script error comes back as the result; it is logged and the next handler still runs.
        const QJSValue result = argument.isUndefined() ? handler.call() : handler.call({argument});
        if (result.isError())
            qCWarning(lcHttpClient) << "handler of" << event << "failed:" << result.toString();
    }
}

void CHttpClientRequest::complete(const QString &error)
{
    QJSValue callback = m_callback;
    // The callback gets (null, response) on success. After a 404 it gets an error object and also
    // the response, with status 404 and the body the server sent.
    const QJSValue errorValue = error.isEmpty() ? QJSValue(QJSValue::NullValue)
                                                : m_engine->newErrorObject(QJSValue::GenericError, error);
    // Must run before the reply is released below, as it reads the data, headers and status from
    // it.
    const QJSValue res = response();
    if (m_reply) {
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    // Scheduled before the callback, so the request goes away even if the callback fails; being
    // deferred, it leaves the object valid during the call.
    deleteLater();
    if (callback.isCallable()) {
        const QJSValue result = callback.call({errorValue, res});
        if (result.isError())
            qCWarning(lcHttpClient) << "completion handler failed:" << result.toString();
    }
}
