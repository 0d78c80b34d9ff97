#include "cblockscriptadaptor.h"

#include "cblock.h"

CBlockScriptAdaptor::CBlockScriptAdaptor(CBlock *block)
    : CPageItemScriptAdaptor(block)
{
}

CBlock *CBlockScriptAdaptor::block() const
{
    return static_cast<CBlock *>(pageItem());
}
