// Warnings about project databases meant for the editor's user (a table that cannot be made, a refused
// refresh), through a replaceable hook: the editor shows a message box, tests read the text. Without a
// hook the warning is a log line.
#pragma once

#include "coreglobal.h"

#include <QString>

#include <functional>

class CORE_EXPORT CDatabaseWarning
{
public:
    using Hook = std::function<void(const QString &text)>;

    static void warn(const QString &text);
    // An empty hook restores the log line.
    static void setHook(Hook hook);

private:
    static Hook &hook();
};
