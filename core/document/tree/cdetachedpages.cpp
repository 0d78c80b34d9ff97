/*
 * Holds pages outside a project and gives access to the id counter for new objects.
 */
#include "tree/cdetachedpages.h"

CDetachedPages::CDetachedPages(QObject *parent)
    : CPagesContainer(CEnums::Magazine, parent)
{
}

uint CDetachedPages::idCounter()
{
    // Reading takes a new id, so the counter is put back: at 7, getNewId gives 8, and 7 is stored
    // again.
    const uint value = getNewId() - 1;
    protectedSetIdCounter(value);
    return value;
}

void CDetachedPages::setIdCounter(uint value)
{
    protectedSetIdCounter(value);
}
