#include "kinds/purchase/cstore.h"

#include <QtGlobal>

CStore::CStore(QObject *parent)
    : QObject(parent)
{
}

CStore::Hook &CStore::hook()
{
    static Hook installed;
    return installed;
}

void CStore::setHook(Hook replacement)
{
    hook() = std::move(replacement);
}

CStore *CStore::create(QObject *parent)
{
    if (!hook())
        qFatal("CStore::create: no in-app store hook is set; CEngineSeams::install sets it, before any project "
               "is made");
    return hook()(parent);
}
