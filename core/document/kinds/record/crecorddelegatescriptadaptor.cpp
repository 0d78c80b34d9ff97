#include "kinds/record/crecorddelegatescriptadaptor.h"

#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "tree/cmagazine.h"
#include "kinds/record/crecorddelegate.h"
#include "kinds/record/crecorder.h"
#include "rules/scriptaction.h"

Q_LOGGING_CATEGORY(lcRecordAdaptor, "core.scripting.adaptor.delegate")

CRecordDelegateScriptAdaptor::CRecordDelegateScriptAdaptor(CRecordDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
    QObject *owner = delegate->parent();
    auto *recorder = owner ? owner->findChild<CRecorder *>(QString(), Qt::FindDirectChildrenOnly)
                           : nullptr;
    if (!recorder)
        return;
    connect(recorder, &CRecorder::started, this, &CRecordDelegateScriptAdaptor::eventRecordStarted);
    connect(recorder, &CRecorder::paused, this, &CRecordDelegateScriptAdaptor::eventRecordPaused);
    connect(recorder, &CRecorder::stoped, this, &CRecordDelegateScriptAdaptor::eventRecordStopped);
    connect(recorder, &CRecorder::error, this, &CRecordDelegateScriptAdaptor::whenRecorderError);
}

CRecordDelegate *CRecordDelegateScriptAdaptor::record() const
{
    return static_cast<CRecordDelegate *>(delegate());
}

CMagazine *CRecordDelegateScriptAdaptor::project() const
{
    auto *processor = qobject_cast<CBlockProcessor *>(delegate()->parent());
    return processor && processor->block() ? processor->block()->magazine() : nullptr;
}

void CRecordDelegateScriptAdaptor::setProjectRecording(bool active)
{
    if (CMagazine *magazine = project())
        magazine->setRecordActive(active);
}

void CRecordDelegateScriptAdaptor::doActionRecordStart()
{
    beginScriptAction(lcRecordAdaptor(), "doActionRecordStart");
    CMagazine *magazine = project();
    if (magazine && magazine->isRecordActive() && record()->recordState() != CEnums::Paused) {
        record()->setRecordError(QStringLiteral("Another recording in progress"));
        emit eventRecordError();
        return;
    }
    setProjectRecording(true);
    m_starting = true;
    m_startFailed = false;
    record()->setRecordState(CEnums::Recording);
    m_starting = false;
    // The recorder could not begin (its error is already reported): nothing records, so the block
    // ends stopped and the project free for another recording.
    if (m_startFailed)
        doActionRecordStop();
}

void CRecordDelegateScriptAdaptor::doActionRecordStop()
{
    beginScriptAction(lcRecordAdaptor(), "doActionRecordStop");
    setProjectRecording(false);
    record()->setRecordState(CEnums::Stopped);
}

void CRecordDelegateScriptAdaptor::doActionRecordPause()
{
    beginScriptAction(lcRecordAdaptor(), "doActionRecordPause");
    record()->setRecordState(CEnums::Paused);
}

void CRecordDelegateScriptAdaptor::whenRecorderError()
{
    if (m_starting)
        m_startFailed = true;
    emit eventRecordError();
}
