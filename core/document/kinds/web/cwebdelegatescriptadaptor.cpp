/*
 * Receives the script actions of a web page block. Each slot calls beginScriptAction with its own
 * name and its argument, if it has one. Only doActionSetUrl goes on to change the delegate.
 */
#include "kinds/web/cwebdelegatescriptadaptor.h"

#include "kinds/web/cwebdelegate.h"
#include "rules/scriptaction.h"

namespace {
Q_LOGGING_CATEGORY(lcWebAdaptor, "core.scripting.adaptor.delegate")
}

CWebDelegateScriptAdaptor::CWebDelegateScriptAdaptor(CWebDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    // Passes this class's own meta-object, the one that lists the action signals and doAction
    // slots declared here.
    connectActions(staticMetaObject);
}

CWebDelegate *CWebDelegateScriptAdaptor::web() const
{
    return static_cast<CWebDelegate *>(delegate());
}

void CWebDelegateScriptAdaptor::doActionRunJavaScript(QString script)
{
    beginScriptAction(lcWebAdaptor(), "doActionRunJavaScript", script);
}

void CWebDelegateScriptAdaptor::doActionGoBack()
{
    beginScriptAction(lcWebAdaptor(), "doActionGoBack");
}

void CWebDelegateScriptAdaptor::doActionGoForward()
{
    beginScriptAction(lcWebAdaptor(), "doActionGoForward");
}

void CWebDelegateScriptAdaptor::doActionStop()
{
    beginScriptAction(lcWebAdaptor(), "doActionStop");
}

void CWebDelegateScriptAdaptor::doActionReload()
{
    beginScriptAction(lcWebAdaptor(), "doActionReload");
}

void CWebDelegateScriptAdaptor::doActionLoadHtml(QString html)
{
    beginScriptAction(lcWebAdaptor(), "doActionLoadHtml", html);
}

void CWebDelegateScriptAdaptor::doActionSetUrl(QString url)
{
    beginScriptAction(lcWebAdaptor(), "doActionSetUrl", url);
    // The address is kept in the property as well as carried by the signal, so later readers of
    // webUrl get the one the script set.
    web()->setWebUrl(url);
}
