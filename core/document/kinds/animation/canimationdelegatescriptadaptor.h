// The script face of an animation block: play, stop, step a frame and set the view's frame rate; the
// view performs them (SetFrameRate leaves the frameRate row alone).
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CAnimationDelegate;

class CORE_EXPORT CAnimationDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CAnimationDelegateScriptAdaptor(CAnimationDelegate *delegate);

signals:
    void eventPlay();
    void eventStop();
    void eventFrameUp();
    void eventFrameDown();

    void actionPlay();
    void actionStop();
    void actionFrameUp();
    void actionFrameDown();
    void actionSetFrameRate(int fps);

protected slots:
    // Each logs and switches to script values; the view does the work on the action signal.
    void doActionPlay();
    void doActionStop();
    void doActionFrameUp();
    void doActionFrameDown();
    void doActionSetFrameRate(int fps);
};
