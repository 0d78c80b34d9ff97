#include "cautosaver.h"

#include "cappaths.h"
#include "cvariables.h"
#include "cxmldata.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcAutosave, "kestrova.editor.autosave")

namespace {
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
    QSaveFile file(autosaveFilePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qCDebug(lcAutosave) << "autosave skipped:" << file.errorString();
        return;
    }
    Hook hook;
    {
        QMutexLocker lock(&g_hookMutex);
        hook = beforeCommitHook();
    }
    if (hook)
        hook();
    if (!file.commit()) {
        qCDebug(lcAutosave) << "autosave skipped:" << file.errorString();
        return;
    }
    emit saved();
}
