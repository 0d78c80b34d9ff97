/*
 * Carries out script actions on a video block. Every step through the list ends in
 * doActionItemIndex, which alone stores the index and raises the index and direction events. List
 * edits go through a CDelegateItemList made for the one call. Play, stop and pause do no more here
 * than call beginScriptAction.
 */
#include "kinds/video/cvideodelegatescriptadaptor.h"

#include "kinds/cdelegateitemlist.h"
#include "kinds/video/cvideodelegate.h"
#include "rules/scriptaction.h"

Q_LOGGING_CATEGORY(lcVideoAdaptor, "core.scripting.adaptor.delegate")

CVideoDelegateScriptAdaptor::CVideoDelegateScriptAdaptor(CVideoDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
}

CVideoDelegate *CVideoDelegateScriptAdaptor::video() const
{
    return static_cast<CVideoDelegate *>(delegate());
}

void CVideoDelegateScriptAdaptor::doActionPlay()
{
    beginScriptAction(lcVideoAdaptor(), "doActionPlay");
}

void CVideoDelegateScriptAdaptor::doActionStop()
{
    beginScriptAction(lcVideoAdaptor(), "doActionStop");
}

void CVideoDelegateScriptAdaptor::doActionPause()
{
    beginScriptAction(lcVideoAdaptor(), "doActionPause");
}

void CVideoDelegateScriptAdaptor::doActionListForward()
{
    beginScriptAction(lcVideoAdaptor(), "doActionListForward");
    // When the step gives back the current index, doActionItemIndex returns early and no event is
    // raised.
    doActionItemIndex(CDelegateItemList(delegate()).next(video()->itemIndex()));
}

void CVideoDelegateScriptAdaptor::doActionListBackward()
{
    beginScriptAction(lcVideoAdaptor(), "doActionListBackward");
    doActionItemIndex(CDelegateItemList(delegate()).previous(video()->itemIndex()));
}

void CVideoDelegateScriptAdaptor::doActionItemIndex(int index)
{
    beginScriptAction(lcVideoAdaptor(), "doActionItemIndex", index);
    const int old = video()->itemIndex();
    if (index == old)
        return;
    // The index is stored before the video, so whatever reacts to currentVideoChanged already
    // reads the new index.
    video()->setItemIndex(index);
    video()->setCurrentVideo(CDelegateItemList(delegate()).fileAt(index));
    emit eventItemIndex();
    // The direction follows from the two numbers, whichever action asked for the move: 2 to 0
    // counts as backward, 0 to 2 as forward.
    if (index < old)
        emit eventListedBackward();
    else
        emit eventListedForward();
}

void CVideoDelegateScriptAdaptor::doActionSetVideo(QString video)
{
    beginScriptAction(lcVideoAdaptor(), "doActionSetVideo", video);
    // When the list refuses the video, currentVideo stays as it was. The parameter hides the
    // method video(), hence this->.
    if (CDelegateItemList(delegate()).replaceWith(video))
        this->video()->setCurrentVideo(video);
}

void CVideoDelegateScriptAdaptor::doActionAddVideo(QString video)
{
    beginScriptAction(lcVideoAdaptor(), "doActionAddVideo", video);
    CDelegateItemList(delegate()).append(video);
}

void CVideoDelegateScriptAdaptor::doActionClearVideo()
{
    beginScriptAction(lcVideoAdaptor(), "doActionClearVideo");
    CDelegateItemList(delegate()).clear();
}
