/*
 * Handles the script actions of a component block by passing the slot's name and arguments to
 * beginScriptAction, which logs them and switches the selector. The slots from doActionInit to
 * doActionStop then raise their event. The others end there and leave the effect to whoever
 * listens to the action signals, so the block's item list is not touched here.
 */
#include "kinds/component/ccomponentdelegatescriptadaptor.h"

#include "kinds/component/ccomponentdelegate.h"
#include "rules/scriptaction.h"

Q_LOGGING_CATEGORY(lcComponentAdaptor, "core.scripting.adaptor.delegate")

CComponentDelegateScriptAdaptor::CComponentDelegateScriptAdaptor(CComponentDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    // The class's own meta-object is passed because the actions declared here are not in that of
    // the base class.
    connectActions(staticMetaObject);
}

void CComponentDelegateScriptAdaptor::doActionSetValueByKey(QString key, QString value)
{
    // Key and value go no further than this call; the row itself is changed by the view.
    beginScriptAction(lcComponentAdaptor(), "doActionSetValueByKey", key, value);
}

void CComponentDelegateScriptAdaptor::doActionAddRow(QString key, QString value)
{
    beginScriptAction(lcComponentAdaptor(), "doActionAddRow", key, value);
}

void CComponentDelegateScriptAdaptor::doActionRemoveRow(QString key)
{
    beginScriptAction(lcComponentAdaptor(), "doActionRemoveRow", key);
}

void CComponentDelegateScriptAdaptor::doActionInit()
{
    beginScriptAction(lcComponentAdaptor(), "doActionInit");
    // Raised after beginScriptAction, so handlers run with the selector already switched; the six
    // actions below keep the same order.
    emit eventInit();
}

void CComponentDelegateScriptAdaptor::doActionUpdate()
{
    beginScriptAction(lcComponentAdaptor(), "doActionUpdate");
    emit eventUpdate();
}

void CComponentDelegateScriptAdaptor::doActionLoad()
{
    beginScriptAction(lcComponentAdaptor(), "doActionLoad");
    emit eventLoad();
}

void CComponentDelegateScriptAdaptor::doActionSave()
{
    beginScriptAction(lcComponentAdaptor(), "doActionSave");
    emit eventSave();
}

void CComponentDelegateScriptAdaptor::doActionStart()
{
    beginScriptAction(lcComponentAdaptor(), "doActionStart");
    emit eventStart();
}

void CComponentDelegateScriptAdaptor::doActionPause()
{
    beginScriptAction(lcComponentAdaptor(), "doActionPause");
    emit eventPause();
}

void CComponentDelegateScriptAdaptor::doActionStop()
{
    beginScriptAction(lcComponentAdaptor(), "doActionStop");
    emit eventStop();
}

void CComponentDelegateScriptAdaptor::doActionNext()
{
    // No event follows; what "next" does is up to the component's view.
    beginScriptAction(lcComponentAdaptor(), "doActionNext");
}

void CComponentDelegateScriptAdaptor::doActionPrev()
{
    beginScriptAction(lcComponentAdaptor(), "doActionPrev");
}

void CComponentDelegateScriptAdaptor::doActionSet(QString set)
{
    beginScriptAction(lcComponentAdaptor(), "doActionSet", set);
}

void CComponentDelegateScriptAdaptor::doActionSetTwo(QString first, QString two)
{
    beginScriptAction(lcComponentAdaptor(), "doActionSetTwo", first, two);
}

void CComponentDelegateScriptAdaptor::doActionSetThree(QString first, QString two, QString three)
{
    beginScriptAction(lcComponentAdaptor(), "doActionSetThree", first, two, three);
}
