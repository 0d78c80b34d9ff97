// The script face of a sound recorder: start, pause and stop a recording (one at a time per project,
// through the project's recordActive flag) and the recorder's reports as events.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CMagazine;
class CRecordDelegate;

class CORE_EXPORT CRecordDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    // The recorder is the one made beside the delegate (a child of the delegate's parent); without
    // one the actions change only the delegate's state.
    explicit CRecordDelegateScriptAdaptor(CRecordDelegate *delegate);

signals:
    void eventRecordStarted();
    void eventRecordPaused();
    void eventRecordStopped();
    void eventRecordError();

    void actionRecordStart();
    void actionRecordStop();
    void actionRecordPause();

protected slots:
    // Refused with "Another recording in progress" while the project records and this block is not
    // paused; otherwise marks the project as recording and asks for the Recording state. A start
    // the recorder reports as failed ends as a stop would.
    void doActionRecordStart();
    void doActionRecordStop();
    void doActionRecordPause();

private:
    CRecordDelegate *record() const;
    // The project of the block that owns the delegate; null outside a project.
    CMagazine *project() const;
    void setProjectRecording(bool active);
    void whenRecorderError();

    bool m_starting = false;
    bool m_startFailed = false;
};
