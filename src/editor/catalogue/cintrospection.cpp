#include "cintrospection.h"

#include "ccataloguetable.h"
#include "introspectionmethodinfobuilder.h"

namespace {
QVector<CScriptMethod> build(const CCatalogueTable &table, const CScriptObjectSpec &spec)
{
    QVector<CScriptMethod> result;
    IntrospectionMethodInfoBuilder builder(&result);
    builder.setRequestedSpec(spec);
    table.replay(builder);
    return result;
}

CScriptMethod firstNamed(const QVector<CScriptMethod> &methods, const QString &name)
{
    for (const CScriptMethod &method : methods) {
        if (method.name() == name)
            return method;
    }
    return CScriptMethod();
}
}

QVector<CScriptMethod> CIntrospection::methodInfos(const CScriptObjectSpec &spec)
{
    return build(CCatalogueTable::actions(), spec);
}

CScriptMethod CIntrospection::methodInfo(const CScriptObjectSpec &spec, const QString &name)
{
    return firstNamed(methodInfos(spec), name);
}

QVector<CScriptMethod> CIntrospection::eventInfos(const CScriptObjectSpec &spec)
{
    return build(CCatalogueTable::events(), spec);
}

CScriptMethod CIntrospection::eventInfo(const CScriptObjectSpec &spec, const QString &name)
{
    return firstNamed(eventInfos(spec), name);
}
