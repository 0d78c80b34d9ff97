// The script face of an audio block: play, stop and pause, which its view performs.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CAudioDelegate;

class CORE_EXPORT CAudioDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CAudioDelegateScriptAdaptor(CAudioDelegate *delegate);

signals:
    void eventPlay();
    void eventStop();
    void eventPause();

    void actionPlay();
    void actionStop();
    void actionPause();

protected slots:
    // Each logs and switches to script values; the view does the work on the action signal.
    void doActionPlay();
    void doActionStop();
    void doActionPause();
};
