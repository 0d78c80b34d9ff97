/*
 * Passes the group to the page item adaptor, which stores it.
 */
#include "cblockgroupscriptadaptor.h"

#include "cblockgroup.h"

CBlockGroupScriptAdaptor::CBlockGroupScriptAdaptor(CBlockGroup *group)
    : CPageItemScriptAdaptor(group)
{
}
