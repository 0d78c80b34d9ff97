#include "rules/cscripthooks.h"

#include <QtGlobal>

CScriptHooks::Hooks &CScriptHooks::installed()
{
    static Hooks hooks;
    return hooks;
}

void CScriptHooks::setHooks(Hooks hooks)
{
    installed() = std::move(hooks);
}

const CScriptHooks::Hooks &CScriptHooks::hooks()
{
    const Hooks &set = installed();
    if (!set.bindScript || !set.release || !set.bindProperties || !set.makeEngine || !set.setEngineMagazine)
        qFatal("CScriptHooks: the script layer has not set its hooks (binders, script engine); "
               "CEngineSeams::install sets them, before any project is made");
    return set;
}

CBinder *CScriptHooks::bindScript(const CScriptEntry &entry, QObject *parent)
{
    return hooks().bindScript(entry, parent);
}

void CScriptHooks::release(CBinder *binder)
{
    hooks().release(binder);
}

CBinder *CScriptHooks::bindProperties(QObject *source, const QString &sourceProperty, QObject *destination,
                                      const QString &destinationProperty, QObject *parent)
{
    return hooks().bindProperties(source, sourceProperty, destination, destinationProperty, parent);
}

CScriptEngine *CScriptHooks::makeEngine(QObject *parent)
{
    return hooks().makeEngine(parent);
}

void CScriptHooks::setEngineMagazine(CScriptEngine *engine, CMagazine *magazine)
{
    hooks().setEngineMagazine(engine, magazine);
}
