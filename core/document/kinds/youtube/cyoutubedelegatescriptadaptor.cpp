/*
 * Receives the script actions of a YouTube block and hands each one to beginScriptAction with its
 * name. No slot touches the delegate.
 */
#include "kinds/youtube/cyoutubedelegatescriptadaptor.h"

#include "kinds/youtube/cyoutubedelegate.h"
#include "rules/scriptaction.h"

// The web and video adaptors use the same category text, so one logging rule covers all three.
Q_LOGGING_CATEGORY(lcYouTubeAdaptor, "core.scripting.adaptor.delegate")

CYouTubeDelegateScriptAdaptor::CYouTubeDelegateScriptAdaptor(CYouTubeDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
}

void CYouTubeDelegateScriptAdaptor::doActionPlay()
{
    beginScriptAction(lcYouTubeAdaptor(), "doActionPlay");
}

void CYouTubeDelegateScriptAdaptor::doActionStop()
{
    beginScriptAction(lcYouTubeAdaptor(), "doActionStop");
}

void CYouTubeDelegateScriptAdaptor::doActionPause()
{
    beginScriptAction(lcYouTubeAdaptor(), "doActionPause");
}

void CYouTubeDelegateScriptAdaptor::doActionNext()
{
    beginScriptAction(lcYouTubeAdaptor(), "doActionNext");
}

void CYouTubeDelegateScriptAdaptor::doActionPrev()
{
    beginScriptAction(lcYouTubeAdaptor(), "doActionPrev");
}

void CYouTubeDelegateScriptAdaptor::doActionPlayAt(int index)
{
    // The index is passed on as given, with no range check.
    beginScriptAction(lcYouTubeAdaptor(), "doActionPlayAt", index);
}
