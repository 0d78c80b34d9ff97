#include "kinds/cabstractdelegate.h"

#include "tree/cbase.h"
#include "properties/cobjectpropertyselector.h"
#include "adaptors/cscriptadaptor.h"

CAbstractDelegate::CAbstractDelegate(int kind, QObject *parent)
    : CGeneratedClass(parent)
    , m_kind(kind)
{
    // A new object has no connection yet: a unique connection would only scan the selector's
    // connections, one per object of every open project.
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CAbstractDelegate::whenPropertySelectorTypeChanged);
}

CScriptAdaptor *CAbstractDelegate::pluggedScriptAdaptor() const
{
    CAbstractGeneratedClass *plugged = getPluggedObject(QStringLiteral("scriptAdaptor"));
    return plugged ? qobject_cast<CScriptAdaptor *>(plugged->getQObject()) : nullptr;
}

CScriptAdaptor *CAbstractDelegate::scriptAdaptor() const
{
    CScriptAdaptor *adaptor = pluggedScriptAdaptor();
    if (adaptor)
        adaptor->ensureActionsConnected();
    return adaptor;
}

void CAbstractDelegate::emitBlockChanged()
{
    QObject *processor = parent();
    auto *block = processor ? qobject_cast<CBase *>(processor->parent()) : nullptr;
    if (!block)
        return;
    if (CScriptAdaptor *adaptor = block->scriptAdaptor())
        emit adaptor->eventChanged();
}
