/*
 * Keeps one JSON object in memory and answers each request from it at once. A request path is
 * split into decoded names, the method picks a read or a write, and every write by a request goes
 * through setValue. Qt's JSON objects are values, so a write rebuilds the objects along the path
 * from the leaf up and then replaces the whole tree.
 */
#include "crealtimetreeserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {
const QString jsonSuffix = QStringLiteral(".json");

// JSON of any kind, which QJsonDocument reads and writes only inside an array.
bool parseValue(const QByteArray &text, QJsonValue *value)
{
    // A body of 5 is parsed as [5]. An empty body gives an array of no elements and "1,2" one of
    // two, so the size check refuses both.
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + text + ']');
    if (!wrapped.isArray() || wrapped.array().size() != 1)
        return false;
    *value = wrapped.array().at(0);
    return true;
}

QByteArray jsonText(const QJsonValue &value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

// The node with path set to value (undefined or null removes it); objects left empty vanish.
QJsonValue withValue(const QJsonValue &node, QStringList path, const QJsonValue &value)
{
    if (path.isEmpty())
        return value;
    // A node that is no object counts as an empty one, so writing 1 to a/b where a holds 5 gives
    // {"a":{"b":1}}.
    QJsonObject object = node.toObject();
    const QString head = path.takeFirst();
    const QJsonValue child = withValue(object.value(head), path, value);
    // This runs at each level on the way back up, so removing the only leaf a/b/c also removes b
    // and then a.
    if (child.isUndefined() || child.isNull() || (child.isObject() && child.toObject().isEmpty()))
        object.remove(head);
    else
        object.insert(head, child);
    return object;
}

CHttpTestServer::Reply jsonReply(int status, const QByteArray &body)
{
    CHttpTestServer::Reply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = "application/json";
    return reply;
}
}

CRealtimeTreeServer::CRealtimeTreeServer(QObject *parent)
    : CHttpTestServer(parent)
{
}

QJsonValue CRealtimeTreeServer::value(const QString &path) const
{
    QJsonValue node = m_tree;
    for (const QString &name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        node = node.toObject().value(name);
    return node;
}

void CRealtimeTreeServer::setValue(const QStringList &path, const QJsonValue &value)
{
    // An empty path replaces the root itself, and a value that is no object, such as the undefined
    // of a DELETE, leaves an empty tree.
    m_tree = withValue(m_tree, path, value).toObject();
}

CHttpTestServer::Reply CRealtimeTreeServer::replyFor(const Request &request)
{
    if (m_status > 0)
        return jsonReply(m_status, "{\"error\":\"status set by the test\"}");
    if (!request.path.endsWith(jsonSuffix))
        return jsonReply(404, "{\"error\":\"not found\"}");
    QStringList path;
    const QString nodePath = request.path.left(request.path.size() - jsonSuffix.size());
    for (const QString &part : nodePath.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        path.append(QUrl::fromPercentEncoding(part.toUtf8()));
    return answerTree(request.method, path, request.body);
}

CHttpTestServer::Reply CRealtimeTreeServer::answerTree(const QByteArray &method, const QStringList &path,
                                                       const QByteArray &body)
{
    if (method == "GET") {
        const QJsonValue node = value(path.join(QLatin1Char('/')));
        // A missing node is answered with status 200 and null, because a default QJsonValue is
        // null.
        return jsonReply(200, jsonText(node.isUndefined() ? QJsonValue() : node));
    }
    if (method == "DELETE") {
        setValue(path, QJsonValue::Undefined);
        return jsonReply(200, "null");
    }
    QJsonValue value;
    if (!parseValue(body, &value))
        return jsonReply(400, "{\"error\":\"Invalid data; couldn't parse JSON object.\"}");
    if (method == "PUT") {
        setValue(path, value);
        return jsonReply(200, jsonText(value));
    }
    if (method == "PATCH") {
        if (!value.isObject())
            return jsonReply(400, "{\"error\":\"Invalid data; couldn't parse JSON object.\"}");
        const QJsonObject members = value.toObject();
        // The merge goes one level deep: on {"a":{"x":1},"b":2} the body {"a":{"y":3}} gives
        // {"a":{"y":3},"b":2}. A null member removes its child.
        for (auto it = members.begin(); it != members.end(); ++it)
            setValue(path + QStringList{it.key()}, it.value());
        return jsonReply(200, jsonText(value));
    }
    if (method == "POST") {
        // Neither setTree nor DELETE resets the counter, so later children do not reuse earlier
        // names.
        const QString name = QStringLiteral("-N%1").arg(++m_created);
        setValue(path + QStringList{name}, value);
        return jsonReply(200, jsonText(QJsonObject{{QStringLiteral("name"), name}}));
    }
    return jsonReply(405, "{\"error\":\"method not allowed\"}");
}
