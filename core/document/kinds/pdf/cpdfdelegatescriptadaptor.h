// The script face of a PDF page block: no actions and no events of its own; scripts reach the block
// through the block's adaptor and property assignments.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CPdfDelegate;

class CORE_EXPORT CPdfDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CPdfDelegateScriptAdaptor(CPdfDelegate *delegate);
};
