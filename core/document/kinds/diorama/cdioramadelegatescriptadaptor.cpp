/*
 * Passes the script actions of a diorama to beginScriptAction and leaves the movement to the view.
 * Unselecting is turned into centring on item -1.
 */
#include "kinds/diorama/cdioramadelegatescriptadaptor.h"

#include "kinds/diorama/cdioramadelegate.h"
#include "rules/scriptaction.h"

Q_LOGGING_CATEGORY(lcDioramaAdaptor, "core.scripting.adaptor.delegate")

CDioramaDelegateScriptAdaptor::CDioramaDelegateScriptAdaptor(CDioramaDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
}

void CDioramaDelegateScriptAdaptor::doActionCenterOnPoint(double x, double y)
{
    beginScriptAction(lcDioramaAdaptor(), "doActionCenterOnPoint", x, y);
}

void CDioramaDelegateScriptAdaptor::doActionCenterOnItem(int index)
{
    beginScriptAction(lcDioramaAdaptor(), "doActionCenterOnItem", index);
}

void CDioramaDelegateScriptAdaptor::doActionZoom(int zoom)
{
    beginScriptAction(lcDioramaAdaptor(), "doActionZoom", zoom);
}

void CDioramaDelegateScriptAdaptor::doActionUnselectAll()
{
    beginScriptAction(lcDioramaAdaptor(), "doActionUnselectAll");
    // Emitted as a signal because calling doActionCenterOnItem directly would only log and switch,
    // and the view would not hear of it.
    emit actionCenterOnItem(-1);
}
