// An operation that is finished successfully from the start.
#pragma once

#include "utilities/pendingoperation.h"

class CORE_EXPORT PendingSuccess : public PendingOperation
{
    Q_OBJECT

public:
    explicit PendingSuccess(QObject *parent = nullptr);
};
