/*
 * Finishes itself during construction; an empty error text would count as success.
 */
#include "utilities/pendingfailure.h"

PendingFailure::PendingFailure(const QString &error, QObject *parent)
    : PendingOperation(parent)
{
    setFinishedWithError(error);
}
