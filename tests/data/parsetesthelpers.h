// Shared by the Parse tests: the result of an operation read when it finishes, and replies of the
// loopback server that stands in for a Parse server.
#pragma once

#include "chttptestserver.h"
#include "utilities/jsonpendingoperation.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace ParseTest {
struct Result
{
    bool done = false;
    bool valid = false;
    QString error;
    QJsonObject json;
    uint operationId = 0;
};

// Connects at once (an operation finishes on a later turn of the event loop and then deletes itself).
inline std::shared_ptr<Result> watch(PendingOperation *operation)
{
    auto result = std::make_shared<Result>();
    QObject::connect(operation, &PendingOperation::finished, [result](PendingOperation *finished) {
        result->done = true;
        result->valid = finished->isValid();
        result->error = finished->error();
        if (auto *json = qobject_cast<JsonPendingOperation *>(finished)) {
            result->json = json->json();
            result->operationId = json->operationId();
        }
    });
    return result;
}

// The operation's result once it has finished (done stays false after timeoutMs without).
inline Result await(PendingOperation *operation, int timeoutMs = 5000)
{
    const std::shared_ptr<Result> result = watch(operation);
    (void)QTest::qWaitFor([&result]() { return result->done; }, timeoutMs);
    return *result;
}

inline CHttpTestServer::Reply json(const QByteArray &body, int status = 200)
{
    CHttpTestServer::Reply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = "application/json";
    return reply;
}

inline QJsonObject parsed(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}
}
