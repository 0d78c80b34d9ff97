// A catalogue entry made from an action or event: name, title and text-area flag from its method, which the
// entry keeps a copy of.
#pragma once

#include "cintrospectionentry.h"
#include "rules/cscriptmethod.h"

class CIntrospectionMethod : public CIntrospectionEntry
{
public:
    CIntrospectionMethod() = default;
    explicit CIntrospectionMethod(const CScriptMethod &method);

    const CScriptMethod &method() const { return m_method; }
    // The method's compact JSON text.
    QString toString() const override;

private:
    CScriptMethod m_method;
};
