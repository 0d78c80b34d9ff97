// A realtime cloud tree for tests, on the loopback test server: a JSON tree behind REST requests on
// ".json" paths. GET reads a node, PUT replaces it, PATCH merges an object's members into it, DELETE
// removes it, POST adds a child "-N<n>" (n counting from 1) and answers {"name":"-N<n>"}. Other paths get
// 404, bodies that are no JSON 400. Empty objects vanish from the tree, as in the real service.
#pragma once

#include "chttptestserver.h"

#include <QJsonObject>

class CRealtimeTreeServer : public CHttpTestServer
{
    Q_OBJECT

public:
    explicit CRealtimeTreeServer(QObject *parent = nullptr);

    QJsonObject tree() const { return m_tree; }
    void setTree(const QJsonObject &tree) { m_tree = tree; }
    // The node at a path such as "items/-N1"; undefined when there is none.
    QJsonValue value(const QString &path) const;
    // Above 0: every request is answered with this status and an error body, and the tree stays as it
    // is; 0 answers normally again.
    void setStatus(int status) { m_status = status; }

protected:
    Reply replyFor(const Request &request) override;

private:
    Reply answerTree(const QByteArray &method, const QStringList &path, const QByteArray &body);
    void setValue(const QStringList &path, const QJsonValue &value);

    QJsonObject m_tree;
    int m_status = 0;
    int m_created = 0;
};
