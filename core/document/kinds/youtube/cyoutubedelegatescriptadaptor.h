// The script face of a video-service block: play, stop, pause and move through a list; the view drives
// the player page.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CYouTubeDelegate;

class CORE_EXPORT CYouTubeDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CYouTubeDelegateScriptAdaptor(CYouTubeDelegate *delegate);

signals:
    void eventPlay();
    void eventStop();
    void eventPause();
    void eventVideoChanged();

    void actionPlay();
    void actionStop();
    void actionPause();
    void actionNext();
    void actionPrev();
    void actionPlayAt(int index);

protected slots:
    // Each logs and switches to script values; the view does the work on the action signal.
    void doActionPlay();
    void doActionStop();
    void doActionPause();
    void doActionNext();
    void doActionPrev();
    void doActionPlayAt(int index);
};
