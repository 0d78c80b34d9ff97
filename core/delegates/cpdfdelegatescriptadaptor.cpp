#include "cpdfdelegatescriptadaptor.h"

#include "cpdfdelegate.h"

CPdfDelegateScriptAdaptor::CPdfDelegateScriptAdaptor(CPdfDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
}
