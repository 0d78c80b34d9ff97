#include "cabstractdelegate.h"

#include "cbase.h"
#include "cobjectpropertyselector.h"
#include "cscriptadaptor.h"

CAbstractDelegate::CAbstractDelegate(int kind, QObject *parent)
    : CGeneratedClass(parent)
    , m_kind(kind)
{
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CAbstractDelegate::whenPropertySelectorTypeChanged, Qt::UniqueConnection);
}

CScriptAdaptor *CAbstractDelegate::scriptAdaptor() const
{
    CAbstractGeneratedClass *plugged = getPluggedObject(QStringLiteral("scriptAdaptor"));
    return plugged ? qobject_cast<CScriptAdaptor *>(plugged->getQObject()) : nullptr;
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
