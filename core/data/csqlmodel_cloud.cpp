// The SQL model's mirroring of row writes and removals to a database's realtime cloud tree (a JSON tree
// reached over REST at ".json" addresses), the replies, and the static address operations.
#include "csqlmodel.h"
#include "csqlmodel_p.h"

#include "utilities/cenginecontext.h"
#include "cdatabasewarning.h"
#include "csqlactionsprocessor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlRecord>
#include <QUrlQuery>

namespace {
const QString jsonSuffix = QStringLiteral(".json");
// Replies of the tree are small: a created child's name or the written value.
constexpr qint64 maxReplyBytes = 1 << 20;
// Bounds what the warning window shows; replyFinished applies it to the bytes before they are
// decoded.
constexpr int maxShownReplyChars = 4096;
// Counted in UTF-8 bytes, not characters: 384 letters of two bytes each reach the limit.
constexpr int maxKeyBytes = 768;

// For logs: queries may carry access parameters.
QString withoutQuery(const QUrl &url)
{
    // User name and password are dropped along with the query.
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

// A JSON text of any kind (object, array, string, number, literal); undefined when it is none.
QJsonValue parseJsonValue(const QByteArray &text)
{
    // The brackets let a bare value parse as well, since a document may need an object or array at
    // the top: "x" becomes ["x"]. An empty text gives an empty array and 1,2 gives two elements,
    // so the size test turns both into undefined.
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + text + ']');
    return wrapped.isArray() && wrapped.array().size() == 1 ? wrapped.array().at(0) : QJsonValue::Undefined;
}
}

// Addresses

QString CSqlModel::firebaseUrlAuth(QString url)
{
    // Returns the address unchanged; sendRequest passes every address through here.
    return url;
}

QString CSqlModel::firebaseUrlNormalize(QString url)
{
    url.remove(jsonSuffix);
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url + jsonSuffix;
}

QString CSqlModel::firebasePathByUrl(QString url)
{
    url.remove(QStringLiteral("https://"));
    url.remove(QStringLiteral("http://"));
    // Comes after the scheme is gone; a doubled slash would otherwise leave an empty part in the
    // path.
    url.replace(QStringLiteral("//"), QStringLiteral("/"));
    // Removed with its slash before the bare suffix: "host/a/.json" must become "host/a", not
    // "host/a/", which would give the path "a/".
    url.remove(QStringLiteral("/.json"));
    url.remove(jsonSuffix);
    QStringList parts = url.split(QLatin1Char('/'));
    // The first part is the host. An address with nothing after it gives an empty path.
    parts.removeFirst();
    return parts.join(QLatin1Char('/'));
}

QString CSqlModel::cloudPlainUrl(const QString &url)
{
    const int query = url.indexOf(QLatin1Char('?'));
    return query < 0 ? url : url.left(query);
}

QString CSqlModel::cloudCollectionUrl(const QString &url)
{
    return firebaseUrlNormalize(cloudPlainUrl(url));
}

QString CSqlModel::cloudChildUrl(const QString &url, const QString &key)
{
    return cloudCollectionUrl(url).remove(QStringLiteral("/.json")) + QLatin1Char('/')
        + QString::fromLatin1(QUrl::toPercentEncoding(key)) + QStringLiteral("/.json");
}

QString CSqlModel::cloudCreateUrl(const QString &url, int databaseIndex, int rowId)
{
    // The two items come back with the reply's URL and tell replyFinished which row the new child
    // belongs to: database 2 and row 15 give "?d=2&id=15".
    return cloudCollectionUrl(url) + QStringLiteral("?d=%1&id=%2").arg(databaseIndex).arg(rowId);
}

bool CSqlModel::isCloudKey(const QString &key)
{
    if (key.isEmpty() || key.toUtf8().size() > maxKeyBytes)
        return false;
    for (const QChar c : key) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("./#$[]").contains(c))
            return false;
    }
    return true;
}

// Requests

bool CSqlModel::mirrors(const QString &database) const
{
    const CSqlActionsProcessor *processor = CSqlActionsProcessor::instance();
    // The order matters: the entry is read only once the database is known to be registered.
    // Callers of sendRow and sendRemoval rely on this test and don't repeat it.
    return processor && processor->getDatabaseInfoIndex(database) >= 0
        && processor->getDatabaseInfo(database).firebaseUpdate;
}

void CSqlModel::sendRequest(QString url, QString method, QString body)
{
    if (!m_networkAccess)
        return;
    QNetworkRequest request(QUrl(firebaseUrlAuth(url)));
    request.setRawHeader("Content-Type", "application/json");
    QByteArray data;
    // The method decides the body. PUT sends an empty object whatever body holds, POST without a
    // body sends an empty JSON string so that the request still carries JSON, DELETE sends
    // nothing, and other methods send body as given.
    if (method == QLatin1String("PUT"))
        data = "{}";
    else if (method == QLatin1String("POST") && body.isEmpty())
        data = "\"\"";
    else if (method != QLatin1String("DELETE"))
        data = body.toUtf8();
    qCDebug(lcSqlModel).noquote() << "sendRequest" << method << withoutQuery(request.url());
    m_networkAccess->sendCustomRequest(request, method.toLatin1(), data);
}

void CSqlModel::sendRow(const QString &database, int rowId, const QMap<QString, QVariant> &values,
                        const QSqlRecord &record)
{
    const CSqlActionsProcessor *processor = CSqlActionsProcessor::instance();
    // Needs a registered database and an existing processor; setValueByName makes sure of both
    // through mirrors().
    const CSqlActionsProcessor::DatabaseInfo &info = processor->getDatabaseInfo(database);
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact);
    // No values give an empty text rather than "{}", which lets sendRequest put its own body into
    // a POST.
    const QString body = values.isEmpty() ? QString() : QString::fromUtf8(json);
    // Without key-value pairs the whole tree address is the target: a negative rowId creates, any
    // other patches.
    if (!info.keyValuePair) {
        sendRequest(cloudCollectionUrl(info.downloadUrl),
                    rowId < 0 ? QStringLiteral("POST") : QStringLiteral("PATCH"), body);
        return;
    }
    // Column 0 of the written record is taken as the row id and column 1 as the cloud key.
    const QString key = record.value(1).toString();
    if (key.isEmpty()) {
        m_pendingCreateRow = record.value(0).toInt();
        // The position in the registry travels in the address, so the answer finds its database
        // even if this model has moved to another one by then.
        const int index = processor->getDatabaseInfoIndex(database);
        sendRequest(cloudCreateUrl(info.downloadUrl, index, m_pendingCreateRow), QStringLiteral("POST"), body);
    } else if (isCloudKey(key)) {
        sendRequest(cloudChildUrl(info.downloadUrl, key), QStringLiteral("PATCH"), body);
    } else {
        qCWarning(lcSqlModel) << "Row" << record.value(0).toInt() << "has a key the cloud refuses; not sent";
    }
}

void CSqlModel::sendRemoval(const QString &key)
{
    if (!isCloudKey(key)) {
        // A key such as ".." would name another node of the tree than the row's.
        qCWarning(lcSqlModel) << "A removed row has a key the cloud refuses; nothing sent";
        return;
    }
    // Reads m_database, so the removed row must belong to the model's current database, as it does
    // in both callers.
    const QString url = CSqlActionsProcessor::instance()->getDatabaseInfo(m_database).downloadUrl;
    sendRequest(cloudChildUrl(url, key), QStringLiteral("DELETE"), QString());
}

// Replies

void CSqlModel::replyFinished(QNetworkReply *reply)
{
    // A longer reply is cut here, and its text then most likely fails to parse and counts as no
    // answer.
    const QByteArray body = reply->read(maxReplyBytes);
    const QJsonValue answer = parseJsonValue(body);
    const QVariant statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without an HTTP status, as after a failed connection, the status is 0 and the reply counts
    // as an error.
    const int status = statusCode.isValid() ? statusCode.toInt() : 0;
    qCDebug(lcSqlModel).noquote() << "replyFinished" << status << withoutQuery(reply->url());
    if (status >= 400 && CEngineContext::appMode() == CEngineContext::Editor) {
        CDatabaseWarning::warn(QStringLiteral("Reply from server:\n") + reply->url().toString()
                               + QLatin1Char('\n') + QString::fromUtf8(body.left(maxShownReplyChars)));
    }
    bool success = status == 200;
    const QUrlQuery items(reply->url());
    // An answer holding "name" is not enough: a patched row may have a field of that name. Only
    // addresses made by cloudCreateUrl carry both items. toObject() of a value that is no object
    // is empty, so other answers fail the first test.
    const bool creation = answer.toObject().contains(QStringLiteral("name"))
        && items.hasQueryItem(QStringLiteral("d")) && items.hasQueryItem(QStringLiteral("id"));
    if (success && creation) {
        // From here success also covers the storing of the key, so a created child whose key could
        // not be kept ends in queryErrorSignal.
        success = storeCreatedKey(items.queryItemValue(QStringLiteral("d")).toInt(),
                                  items.queryItemValue(QStringLiteral("id")).toInt(),
                                  answer.toObject().value(QStringLiteral("name")));
    } else {
        m_pendingCreateRow = -1;
    }
    // The network manager leaves its replies to the receiver, and they must not be deleted
    // directly within the finished signal.
    reply->deleteLater();
    if (success)
        emit querySuccessSignal();
    else
        emit queryErrorSignal();
}

// The key goes to the database the creation was sent for, the one at position databaseIndex of the
// registry (the request's "d"), whatever was written since.
bool CSqlModel::storeCreatedKey(int databaseIndex, int rowId, const QJsonValue &name)
{
    // A creation without a usable row id has nothing to store and still counts as a success.
    if (rowId < 1)
        return true;
    m_pendingCreateRow = -1;
    // The name becomes part of later request addresses: only a name the tree itself could give is kept.
    if (!name.isString() || !isCloudKey(name.toString())) {
        qCWarning(lcSqlModel) << "The cloud answered a creation with a name it refuses; no key stored";
        return false;
    }
    CSqlActionsProcessor *processor = CSqlActionsProcessor::instance();
    // The index was taken when the request was sent, and it arrives as text from an address, so it
    // is checked against the registry as it is now.
    if (!processor || databaseIndex < 0 || databaseIndex >= processor->databases().size()) {
        qCWarning(lcSqlModel) << "A creation answer names no registered database; no key stored";
        return false;
    }
    const QString database = processor->databases().at(databaseIndex).fileName;
    // Calls the processor and not the model's own setValueByName, which would send the key back to
    // the cloud as another row change. Once stored, the key makes sendRow patch this child instead
    // of creating a new one.
    return !processor->setValueByName(database, rowId, {{QStringLiteral("key"), name.toString()}}).isEmpty();
}

void CSqlModel::firebaseReplyFinished(bool)
{
    m_pendingCreateRow = -1;
}
