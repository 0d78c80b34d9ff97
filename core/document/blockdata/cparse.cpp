#include "blockdata/cparse.h"

#include "utilities/cnetworklog.h"
#include "blockdata/cparsecachecontroller.h"
#include "blockdata/cparsequeriesmodel.h"
#include "adaptors/cparsescriptadaptor.h"
#include "styles/cstyleowner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcParse, "core.parse")

namespace {
// The characters that would end a path segment or start an escape.
QString encodeSegment(QString name)
{
    return name.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('/'), QLatin1String("%2F"))
        .replace(QLatin1Char('?'), QLatin1String("%3F"))
        .replace(QLatin1Char('#'), QLatin1String("%23"));
}

// The first name that may not fill a path segment alone (empty, "." or ".."); a null text when there is
// none. An empty name would send the path of the level above it (".../Game/" for an object).
QString refusedSegment(const QStringList &names)
{
    for (const QString &name : names) {
        if (name.isEmpty())
            return QStringLiteral("");
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            return name;
    }
    return QString();
}

// The prefix followed by one segment per name.
QString segmentsPath(const QStringList &names, const QString &prefix = QStringLiteral("/classes"))
{
    QString path = prefix;
    for (const QString &name : names)
        path += QLatin1Char('/') + encodeSegment(name);
    return path;
}

// The server's code for a session token it does not know (expired, revoked or logged out elsewhere).
const int InvalidSessionToken = 209;

QString optionText(const QJsonObject &options, const QString &key)
{
    const QJsonValue value = options.value(key);
    if (key == QLatin1String("where"))
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (key == QLatin1String("limit") || key == QLatin1String("skip"))
        return QString::number(value.toInt(0));
    // The server counts for any true value: true, a number other than 0, "1" or "true".
    if (key == QLatin1String("count"))
        return value.toVariant().toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}
}

CParse::CParse(QObject *parent)
    : BaaS(parent)
    , m_cacheController(new CParseCacheController(this))
    , m_queriesModel(new CParseQueriesModel(m_cacheController, this))
    , m_scriptAdaptor(new CParseScriptAdaptor(this))
{
    initPropertyDefaults();
    registerPropertyEnums();
    // One per project: its actions are connected at once.
    m_scriptAdaptor->ensureActionsConnected();
    plugObject(m_scriptAdaptor, QStringLiteral("scriptAdaptor"));
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CParse::whenPropertySelectorTypeChanged);
}

CParse::~CParse() = default;

bool CParse::isInitialized() const
{
    return !serviceUrl().isEmpty() && !appId().isEmpty();
}

void CParse::reset()
{
    // The logout request is built first, while the server URL and the application id still name the
    // server that holds the session.
    logout();
    setAppId(QString());
    setAppUrl(QString());
    setMasterKey(QString());
    m_sessionToken = QString();
    m_queriesModel->clear();
}

QStringList CParse::files()
{
    return m_cacheController->cachedFiles();
}

void CParse::setServiceUrl(const QString &appUrl)
{
    m_appUrl = appUrl;
}

void CParse::notifyOwnerOfChange()
{
    CStyleOwner::notifyChanged(parent(), CStyleOwner::AnyDocumentObject);
}

void CParse::setError(const QString &text)
{
    setLastError(text);
    emit m_scriptAdaptor->eventError();
}

JsonPendingOperation *CParse::refuseName(const QString &name, uint operationId)
{
    return refuse(QStringLiteral("Invalid name: \"%1\"").arg(name), operationId);
}

JsonPendingOperation *CParse::retriveObject(const QString &className, const QString &objId)
{
    if (const QString bad = refusedSegment({className, objId}); !bad.isNull())
        return refuseName(bad, RetriveObjectOperation);
    return get(segmentsPath({className, objId}), RetriveObjectOperation);
}

JsonPendingOperation *CParse::retriveObjects(const QString &className, const QJsonObject &query)
{
    if (const QString bad = refusedSegment({className}); !bad.isNull())
        return refuseName(bad, RetriveObjectsOperation);
    return get(segmentsPath({className}), RetriveObjectsOperation, query);
}

JsonPendingOperation *CParse::execQuery(const CParseQuery &query, bool forceUpdate)
{
    if (!query.useCache)
        return retriveObjects(query.className, query.query);
    if (!forceUpdate && m_cacheController->hasCache(query))
        return m_cacheController->loadFromCache(query);
    return m_cacheController->cacheOnLoad(query, retriveObjects(query.className, query.query));
}

JsonPendingOperation *CParse::createObject(const QString &className, const QJsonObject &objectData)
{
    if (const QString bad = refusedSegment({className}); !bad.isNull())
        return refuseName(bad, CreateObjectOperation);
    return post(segmentsPath({className}), objectData, CreateObjectOperation);
}

JsonPendingOperation *CParse::updateObject(const QString &className, const QString &objId,
                                           const QJsonObject &updateData)
{
    if (const QString bad = refusedSegment({className, objId}); !bad.isNull())
        return refuseName(bad, UpdateObjectOperation);
    return put(segmentsPath({className, objId}), updateData, UpdateObjectOperation);
}

JsonPendingOperation *CParse::deleteObject(const QString &className, const QString &objId)
{
    if (const QString bad = refusedSegment({className, objId}); !bad.isNull())
        return refuseName(bad, DeleteObjectOperation);
    return remove(segmentsPath({className, objId}), DeleteObjectOperation);
}

JsonPendingOperation *CParse::me()
{
    return get(QStringLiteral("/users/me"), MeOperation);
}

JsonPendingOperation *CParse::signup(const QString &username, const QString &password,
                                     const QJsonObject &extraData)
{
    qCDebug(lcParse) << Q_FUNC_INFO << username;
    QJsonObject body = extraData;
    body.insert(QStringLiteral("username"), username);
    body.insert(QStringLiteral("password"), password);
    return post(QStringLiteral("/users"), body, SignUpOperation);
}

JsonPendingOperation *CParse::login(const QString &login, const QString &password)
{
    qCDebug(lcParse) << Q_FUNC_INFO << login;
    return get(QStringLiteral("/login"), LoginOperation,
               {{QStringLiteral("username"), login}, {QStringLiteral("password"), password}});
}

JsonPendingOperation *CParse::logout()
{
    if (!m_sessionToken.isEmpty())
        return post(QStringLiteral("/logout"), LogoutOperation);
    auto *operation = new JsonPendingOperation(NoRequestOperation, nullptr);
    operation->setFinished();
    return operation;
}

JsonPendingOperation *CParse::getScema()
{
    return get(QStringLiteral("/schemas"), GetSchemaOperation);
}

JsonPendingOperation *CParse::execCloudFunction(const QString &funcName, const QJsonObject &data)
{
    if (const QString bad = refusedSegment({funcName}); !bad.isNull())
        return refuseName(bad, ExecCloudFunctionOperation);
    return post(segmentsPath({funcName}, QStringLiteral("/functions")), data, ExecCloudFunctionOperation);
}

QUrl CParse::getUrl(const QString &path, const QJsonObject &options) const
{
    // One slash between the base and the path, however the base ends.
    QString base = serviceUrl();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QUrl url(base + path, QUrl::TolerantMode);
    if (options.isEmpty())
        return url;
    // Every key and value fully encoded: "+", "&", "=" or "%" in a value (a password) reach the server
    // as they were typed.
    static const QStringList keys = {QStringLiteral("where"), QStringLiteral("order"), QStringLiteral("limit"),
                                     QStringLiteral("skip"), QStringLiteral("keys"), QStringLiteral("include"),
                                     QStringLiteral("count"), QStringLiteral("username"),
                                     QStringLiteral("password")};
    QStringList items;
    for (const QString &key : keys) {
        if (options.contains(key))
            items.append(key + QLatin1Char('=')
                         + QString::fromLatin1(QUrl::toPercentEncoding(optionText(options, key))));
    }
    url.setQuery(items.join(QLatin1Char('&')));
    return url;
}

QNetworkRequest CParse::getRequest(const QString &path, const QJsonObject &options)
{
    const QUrl url = getUrl(path, options);
    qCDebug(lcParse) << Q_FUNC_INFO << CNetworkLog::url(url);
    QNetworkRequest request(url);
    request.setRawHeader("X-Parse-Application-Id", appId().toLatin1());
    // No header for an empty key: a server may treat an empty master key as a wrong one.
    if (!masterKey().isEmpty())
        request.setRawHeader("X-Parse-Master-Key", masterKey().toLatin1());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!m_sessionToken.isEmpty())
        request.setRawHeader("X-Parse-Session-Token", m_sessionToken.toLatin1());
    if (!clientKey().isEmpty())
        request.setRawHeader("X-Parse-Client-Key", clientKey().toLatin1());
    return request;
}

void CParse::handleJsonReply(const QJsonObject &reply, JsonPendingOperation *operation)
{
    switch (operation->operationId()) {
    case RetriveObjectsOperation:
    case GetSchemaOperation:
        processObjectsArray(reply, operation);
        return;
    case SignUpOperation:
    case LoginOperation:
        processLogin(reply, operation);
        return;
    case LogoutOperation:
        dropSession();
        operation->setFinished();
        return;
    // The object itself (a read, the current user), the new id and time (a creation), the time (an
    // update), an empty object (a deletion), or the function's "result".
    case RetriveObjectOperation:
    case MeOperation:
    case CreateObjectOperation:
    case UpdateObjectOperation:
    case DeleteObjectOperation:
    case ExecCloudFunctionOperation:
        operation->setJson(reply);
        operation->setFinished();
        return;
    default:
        operation->setFinishedWithError(QStringLiteral("Unknown operation id"));
    }
}

void CParse::processObjectsArray(const QJsonObject &reply, JsonPendingOperation *operation)
{
    if (reply.value(QStringLiteral("results")).isArray()) {
        operation->setJson(reply);
        operation->setFinished();
        return;
    }
    const QString text = QStringLiteral("Results is not array!");
    operation->setFinishedWithError(text);
    setError(text);
    qCWarning(lcParse) << text;
}

void CParse::processLogin(const QJsonObject &reply, JsonPendingOperation *operation)
{
    m_sessionToken = reply.value(QStringLiteral("sessionToken")).toString();
    operation->setJson(reply);
    operation->setFinished();
    setLoggedIn(true);
}

void CParse::dropSession()
{
    m_sessionToken = QString();
    setLoggedIn(false);
}

// Every request that carries a token the server refuses fails, a login and a logout too: the session
// is over, and the next login starts a new one. A refusal of a token other than the one held now (a
// request sent before a new login) leaves the new session alone.
void CParse::handleNetworkError(const QString &text, const QByteArray &body, const QNetworkRequest &request)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    const QByteArray token = request.rawHeader("X-Parse-Session-Token");
    if (object.value(QStringLiteral("code")).toInt() == InvalidSessionToken && !token.isEmpty()
        && token == m_sessionToken.toLatin1())
        dropSession();
    if (object.contains(QStringLiteral("error")))
        setError(object.value(QStringLiteral("error")).toVariant().toString());
    else
        setError(text);
}
