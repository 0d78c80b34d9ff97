#include "cstyleowner.h"

#include <QObject>

void CStyleOwner::notifyChanged(QObject *owner, Check check)
{
    // Filled in once the document object base and the script adaptor exist.
    Q_UNUSED(owner)
    Q_UNUSED(check)
}
