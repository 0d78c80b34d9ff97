/*
 * Ties an adaptor to its page item and returns it as base.
 */
#include "cpageitemscriptadaptor.h"

#include "cpageitem.h"

CPageItemScriptAdaptor::CPageItemScriptAdaptor(CPageItem *item)
    : CScriptAdaptor(item)
    , m_item(item)
{
}

CGeneratedClass *CPageItemScriptAdaptor::base() const
{
    return m_item;
}
