// The script face of a video block: play, pause and stop (the view acts), move through the videos,
// replace, extend or clear the video list (the items of the block's item list).
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CVideoDelegate;

class CORE_EXPORT CVideoDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CVideoDelegateScriptAdaptor(CVideoDelegate *delegate);

signals:
    void eventPlay();
    void eventStop();
    void eventPause();
    void eventListedForward();
    void eventListedBackward();
    void eventItemIndex();

    void actionPlay();
    void actionStop();
    void actionPause();
    void actionListForward();
    void actionListBackward();
    void actionItemIndex(int index);
    void actionSetVideo(QString video);
    void actionAddVideo(QString video);
    void actionClearVideo();

protected slots:
    void doActionPlay();
    void doActionStop();
    void doActionPause();
    // To the next video, from the last to the first.
    void doActionListForward();
    // To the previous video, from the first to the last.
    void doActionListBackward();
    // Nothing for the current index; otherwise stores the index (no bounds) and the video there (empty
    // when there is none), then raises eventItemIndex and the direction's event.
    void doActionItemIndex(int index);
    // Makes the video the only one, unless it is empty or already the first.
    void doActionSetVideo(QString video);
    // Appends a non-empty video.
    void doActionAddVideo(QString video);
    // Empties the list; the navigation rows keep their values.
    void doActionClearVideo();

private:
    CVideoDelegate *video() const;
};
