/*
 * Starts the script actions of a camera block. The slots neither change the delegate nor raise
 * eventCaptured; the work is left to the view.
 */
#include "kinds/camera/ccameradelegatescriptadaptor.h"

#include "kinds/camera/ccameradelegate.h"
#include "rules/scriptaction.h"

Q_LOGGING_CATEGORY(lcCameraAdaptor, "core.scripting.adaptor.delegate")

CCameraDelegateScriptAdaptor::CCameraDelegateScriptAdaptor(CCameraDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
}

void CCameraDelegateScriptAdaptor::doActionCapture()
{
    beginScriptAction(lcCameraAdaptor(), "doActionCapture");
}

void CCameraDelegateScriptAdaptor::doActionSetFrontPosition()
{
    beginScriptAction(lcCameraAdaptor(), "doActionSetFrontPosition");
}

void CCameraDelegateScriptAdaptor::doActionSetRearPosition()
{
    beginScriptAction(lcCameraAdaptor(), "doActionSetRearPosition");
}

// Names no target position: nothing here reads which camera is in use, so the choice falls to
// whoever handles the action.
void CCameraDelegateScriptAdaptor::doActionToggleCameraPosition()
{
    beginScriptAction(lcCameraAdaptor(), "doActionToggleCameraPosition");
}
