/*
 * Binds the adaptor to its delegate; having no actions, it connects none.
 */
#include "kinds/pdf/cpdfdelegatescriptadaptor.h"

#include "kinds/pdf/cpdfdelegate.h"

CPdfDelegateScriptAdaptor::CPdfDelegateScriptAdaptor(CPdfDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
}
