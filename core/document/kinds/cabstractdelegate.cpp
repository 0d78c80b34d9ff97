/*
 * Ties a block's settings object to its script adaptor and to the property selector. Events are
 * raised by name through the meta-object system, so this base needs no knowledge of a kind's
 * signals. The other hooks do nothing here, or return a value that stands for none, until a kind
 * overrides them.
 */
#include "kinds/cabstractdelegate.h"

#include "tree/cblock.h"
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
    // An object of another class plugged under this name also gives null, through the
    // qobject_cast.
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
    // Climbs two parents, from delegate to processor to block; a missing or different object at
    // either step ends the call without an event.
    QObject *processor = parent();
    auto *block = processor ? qobject_cast<CBase *>(processor->parent()) : nullptr;
    if (!block)
        return;
    if (CScriptAdaptor *adaptor = block->scriptAdaptor())
        emit adaptor->eventChanged();
}

CAbstractDelegate *CAbstractDelegate::ofBlock(const CBlock *block)
{
    CAbstractDelegate *delegate = block ? block->delegate() : nullptr;
    return delegate && delegate->delegateKind() == block->delegateType() ? delegate : nullptr;
}

CAbstractDelegate::ExtraTable CAbstractDelegate::extraTable() const
{
    return ExtraTable::None;
}

void CAbstractDelegate::startRuntime(CBlock *)
{
}

void CAbstractDelegate::writeDataValue(CBlockProcessor *, const QString &)
{
}

void CAbstractDelegate::writeTableValue(const QString &)
{
}

void CAbstractDelegate::connectContentFile(CBlockProcessor *)
{
}

void CAbstractDelegate::whenItemsChanged(CGenericMapModel *)
{
}

bool CAbstractDelegate::sharedText(QString *) const
{
    // The text is left unwritten, so a caller can use it only after a true result.
    return false;
}

int CAbstractDelegate::sharedItem() const
{
    return -1;
}

void CAbstractDelegate::whenProjectOpened()
{
}

void CAbstractDelegate::raiseAdaptorEvent(const char *event, bool init) const
{
    CScriptAdaptor *adaptor = scriptAdaptor();
    if (!adaptor)
        return;
    // Both calls are direct, so init goes out before the event, and both before this method
    // returns.
    if (init)
        QMetaObject::invokeMethod(adaptor, "init", Qt::DirectConnection);
    QMetaObject::invokeMethod(adaptor, event, Qt::DirectConnection);
}

void CAbstractDelegate::raisePluggedInit() const
{
    CScriptAdaptor *adaptor = pluggedScriptAdaptor();
    // invokeMethod prints a warning for a name it cannot find, so an adaptor without init is
    // passed over here.
    if (adaptor && adaptor->metaObject()->indexOfMethod("init()") >= 0)
        QMetaObject::invokeMethod(adaptor, "init", Qt::DirectConnection);
}
