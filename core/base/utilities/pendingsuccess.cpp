/*
 * Finishes itself during construction; finished() still follows later, from the event loop.
 */
#include "utilities/pendingsuccess.h"

PendingSuccess::PendingSuccess(QObject *parent)
    : PendingOperation(parent)
{
    setFinished();
}
