// The engine controller's answers about the open document.
#include "ccontentcontroller.h"

#include "tree/citemscontainer.h"

bool CContentController::blockVisibleByPath(const QString &path)
{
    return CItemsContainer::blockVisibleByPath(path);
}
