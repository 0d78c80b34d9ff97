// Modal yes/no questions of the engine, through a replaceable hook so that tests and tools answer them.
// Without a hook a message box asks (in a widgets application); elsewhere the answer is no.
#pragma once

#include "coreglobal.h"

#include <QString>

#include <functional>

class CORE_EXPORT CUserQuestion
{
public:
    // Rich text of the question, labels of the yes and no buttons; returns true for yes.
    using Hook = std::function<bool(const QString &text, const QString &yes, const QString &no)>;

    static bool ask(const QString &text, const QString &yes, const QString &no);
    // An empty hook restores the message box.
    static void setHook(Hook hook);

private:
    static Hook &hook();
};
