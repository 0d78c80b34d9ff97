/*
 * Copies name, title and text-area flag into the common fields at construction, while the
 * identifying text is computed from the kept method on request.
 */
#include "cintrospectionmethod.h"

CIntrospectionMethod::CIntrospectionMethod(const CScriptMethod &method)
    : m_method(method)
{
    name = method.name();
    title = method.text();
    textArea = method.isTextArea();
}

QString CIntrospectionMethod::toString() const
{
    return m_method.toString();
}
