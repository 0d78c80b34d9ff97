// Opens links and files with the system's default application, through a replaceable hook so that
// tests and tools see what would be opened instead of starting another program.
#pragma once

#include "coreglobal.h"

#include <QUrl>

#include <functional>

class CORE_EXPORT CUrlOpener
{
public:
    // Returns true when the url was handed on.
    using Hook = std::function<bool(const QUrl &url)>;

    // The hook's answer, or the desktop services' without a hook.
    static bool open(const QUrl &url);
    // An empty hook restores the desktop services.
    static void setHook(Hook hook);

private:
    static Hook &hook();
};
