// An operation that is finished with an error from the start, for example a refused request.
#pragma once

#include "utilities/pendingoperation.h"

class CORE_EXPORT PendingFailure : public PendingOperation
{
    Q_OBJECT

public:
    explicit PendingFailure(const QString &error, QObject *parent = nullptr);
};
