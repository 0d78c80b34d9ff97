#include "cdatabasewarning.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDatabaseWarning, "core.database.warning")

CDatabaseWarning::Hook &CDatabaseWarning::hook()
{
    static Hook installed;
    return installed;
}

void CDatabaseWarning::setHook(Hook replacement)
{
    hook() = std::move(replacement);
}

void CDatabaseWarning::warn(const QString &text)
{
    if (hook())
        hook()(text);
    else
        qCWarning(lcDatabaseWarning).noquote() << text;
}
