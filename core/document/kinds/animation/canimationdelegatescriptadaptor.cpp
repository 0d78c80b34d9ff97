#include "kinds/animation/canimationdelegatescriptadaptor.h"

#include "kinds/animation/canimationdelegate.h"
#include "rules/scriptaction.h"

Q_LOGGING_CATEGORY(lcAnimationAdaptor, "core.scripting.adaptor.delegate")

CAnimationDelegateScriptAdaptor::CAnimationDelegateScriptAdaptor(CAnimationDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
}

void CAnimationDelegateScriptAdaptor::doActionPlay()
{
    beginScriptAction(lcAnimationAdaptor(), "doActionPlay");
}

void CAnimationDelegateScriptAdaptor::doActionStop()
{
    beginScriptAction(lcAnimationAdaptor(), "doActionStop");
}

void CAnimationDelegateScriptAdaptor::doActionFrameUp()
{
    beginScriptAction(lcAnimationAdaptor(), "doActionFrameUp");
}

void CAnimationDelegateScriptAdaptor::doActionFrameDown()
{
    beginScriptAction(lcAnimationAdaptor(), "doActionFrameDown");
}

void CAnimationDelegateScriptAdaptor::doActionSetFrameRate(int fps)
{
    beginScriptAction(lcAnimationAdaptor(), "doActionSetFrameRate", fps);
}
