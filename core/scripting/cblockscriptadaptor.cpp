/*
 * Gives blocks their script adaptor on top of the page item one, and turns on debug output for its
 * logging category whenever an adaptor is built.
 */
#include "cblockscriptadaptor.h"

#include "cblock.h"

#include <QLoggingCategory>

namespace {
// Not Q_LOGGING_CATEGORY: the constructor switches its debug lines on.
QLoggingCategory &lcBlockAdaptor()
{
    static QLoggingCategory category("core.scripting.adaptor.block");
    return category;
}
}

CBlockScriptAdaptor::CBlockScriptAdaptor(CBlock *block)
    : CPageItemScriptAdaptor(block)
{
    lcBlockAdaptor().setEnabled(QtDebugMsg, true);
}

CGeneratedClass *CBlockScriptAdaptor::base() const
{
    return pageItem();
}

CBlock *CBlockScriptAdaptor::block() const
{
    // The downcast holds because the constructor accepts only a CBlock.
    return static_cast<CBlock *>(pageItem());
}
