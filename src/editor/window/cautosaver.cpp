/*
 * Wraps the XML as file content and writes it through a CSaveFile, calling the shared hook between
 * write() and finish(); a failure at either step is logged and ends the save.
 */
#include "cautosaver.h"

#include "utilities/cappaths.h"
#include "utilities/csavefile.h"
#include "utilities/cvariables.h"
#include "cxmldata.h"

#include <QLoggingCategory>
#include <QMutex>

Q_LOGGING_CATEGORY(lcAutosave, "kestrova.editor.autosave")

namespace {
// Guards the hook, which is set and read on different threads.
QMutex g_hookMutex;

CAutosaver::Hook &beforeCommitHook()
{
    static CAutosaver::Hook hook;
    return hook;
}
}

CAutosaver::CAutosaver(QObject *parent)
    : QObject(parent)
{
}

QString CAutosaver::autosaveFilePath()
{
    return CAppPaths::cachePath() + CVariables::autosaveFilename();
}

void CAutosaver::setBeforeCommitHook(Hook hook)
{
    QMutexLocker lock(&g_hookMutex);
    beforeCommitHook() = std::move(hook);
}

void CAutosaver::autosave(const QByteArray &content)
{
    const QByteArray bytes = CXmlData::generateFileContentFromXmlContent(content);
    CSaveFile file(autosaveFilePath());
    if (!file.open() || file.write(bytes) != bytes.size()) {
        qCWarning(lcAutosave) << "autosave skipped:" << file.errorText();
        return;
    }
    Hook hook;
    {
        // The hook is copied under the lock and called after its release, so a hook may itself
        // call setBeforeCommitHook() without a deadlock.
        QMutexLocker lock(&g_hookMutex);
        hook = beforeCommitHook();
    }
    if (hook)
        hook(content);
    if (!file.finish()) {
        qCWarning(lcAutosave) << "autosave skipped:" << file.errorText();
        return;
    }
    emit saved();
}
