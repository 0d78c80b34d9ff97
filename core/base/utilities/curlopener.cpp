/*
 * One function-local static holds the hook for the whole process; open() consults it on each call.
 */
#include "utilities/curlopener.h"

#include <QDesktopServices>

CUrlOpener::Hook &CUrlOpener::hook()
{
    static Hook installed;
    return installed;
}

void CUrlOpener::setHook(Hook replacement)
{
    hook() = std::move(replacement);
}

bool CUrlOpener::open(const QUrl &url)
{
    if (hook())
        return hook()(url);
    return QDesktopServices::openUrl(url);
}
