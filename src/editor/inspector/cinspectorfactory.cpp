/*
 * Builds one inspector panel on the heap for the caller.
 */
#include "cinspectorfactory.h"

#include "cinspector.h"

CInspector *CInspectorFactory::createInspector(IEditor *host, int kind)
{
    return new CInspector(host, IInspector::Type(kind));
}
