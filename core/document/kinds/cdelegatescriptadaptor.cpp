/*
 * Stores the delegate under its common base type, which each kind's adaptor casts back to its own.
 */
#include "kinds/cdelegatescriptadaptor.h"

#include "kinds/cabstractdelegate.h"

CDelegateScriptAdaptor::CDelegateScriptAdaptor(CAbstractDelegate *delegate)
    : CScriptAdaptor(delegate)
    , m_delegate(delegate)
{
}

CGeneratedClass *CDelegateScriptAdaptor::base() const
{
    return m_delegate;
}
