/*
 * Holds a service's reply; storing it neither finishes the operation nor signals anything.
 */
#include "utilities/jsonpendingoperation.h"

JsonPendingOperation::JsonPendingOperation(uint operationId, QObject *parent)
    : PendingOperation(parent)
    , m_operationId(operationId)
{
}

void JsonPendingOperation::setJson(const QJsonObject &json)
{
    m_json = json;
}
