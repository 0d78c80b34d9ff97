// The common base of the widget kinds' script adaptors: the delegate is the adaptor's parent and
// its base object. Each kind adds its events ("event..."), actions ("action...") and the action
// slots ("doAction..."), which switch the selector to script values before they act.
#pragma once

#include "adaptors/cscriptadaptor.h"

class CAbstractDelegate;

class CORE_EXPORT CDelegateScriptAdaptor : public CScriptAdaptor
{
    Q_OBJECT

public:
    explicit CDelegateScriptAdaptor(CAbstractDelegate *delegate);

    CGeneratedClass *base() const override;
    CAbstractDelegate *delegate() const { return m_delegate; }

private:
    CAbstractDelegate *m_delegate;
};
