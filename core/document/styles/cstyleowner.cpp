/*
 * Reaches the script adaptor through the owner; a null owner fails the cast too, so callers can
 * pass parent() unchecked.
 */
#include "styles/cstyleowner.h"

#include "tree/cbase.h"
#include "adaptors/cscriptadaptor.h"

void CStyleOwner::notifyChanged(QObject *owner, Check check)
{
    const auto *object = qobject_cast<CBase *>(owner);
    if (!object || (check == OnlyValidForStyle && !CBase::isValidForStyle(object)))
        return;
    if (CScriptAdaptor *adaptor = object->scriptAdaptor())
        emit adaptor->eventChanged();
}
