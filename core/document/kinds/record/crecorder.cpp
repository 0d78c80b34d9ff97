#include "kinds/record/crecorder.h"

#include <QtGlobal>

CRecorder::CRecorder(QObject *parent)
    : QObject(parent)
{
}

CRecorder::Hook &CRecorder::hook()
{
    static Hook installed;
    return installed;
}

void CRecorder::setHook(Hook replacement)
{
    hook() = std::move(replacement);
}

CRecorder *CRecorder::create(QObject *delegate, QObject *parent)
{
    if (!hook())
        qFatal("CRecorder::create: no recorder hook is set; CEngineSeams::install sets it, before any project "
               "is made");
    return hook()(delegate, parent);
}
