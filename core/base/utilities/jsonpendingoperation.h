// The outcome of a call to a back-end web service: a pending operation that also carries the service's
// reply object and the number of the kind of call that produced it.
#pragma once

#include "utilities/pendingoperation.h"

#include <QJsonObject>

class CORE_EXPORT JsonPendingOperation : public PendingOperation
{
    Q_OBJECT

public:
    explicit JsonPendingOperation(uint operationId, QObject *parent = nullptr);

    QJsonObject json() const { return m_json; }
    // Fixed at construction; 0 for results the query cache serves from its files.
    uint operationId() const { return m_operationId; }

public slots:
    void setJson(const QJsonObject &json);

private:
    QJsonObject m_json;
    const uint m_operationId;
};
