/*
 * Begins each HTTP action of a script under the slot's name, passing addresses through one filter
 * before they are logged. The slots keep no state and touch no delegate property.
 */
#include "kinds/httprequest/chttprequestdelegatescriptadaptor.h"

#include "kinds/httprequest/chttprequestdelegate.h"
#include "rules/scriptaction.h"

#include <QUrl>

namespace {
// Debug lines are on by default; the adaptor leaves the category's level as it finds it.
Q_LOGGING_CATEGORY(lcHttpAdaptor, "core.scripting.adaptor.delegate")
}

CHttpRequestDelegateScriptAdaptor::CHttpRequestDelegateScriptAdaptor(CHttpRequestDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    // This class's own meta object is passed because it describes the action signals and slots
    // declared here, which the base class's does not.
    connectActions(staticMetaObject);
}

// Query values and user information can carry keys or passwords, so new slots that take an address
// should log it through here. The path stays: "/a/b?id=5#top" is logged as "/a/b". Text that QUrl
// finds invalid gives an empty string.
QString CHttpRequestDelegateScriptAdaptor::loggedUrl(const QString &url)
{
    return QUrl(url).toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

void CHttpRequestDelegateScriptAdaptor::doActionHttpSetUrl(QString newUrl)
{
    beginScriptAction(lcHttpAdaptor(), "doActionHttpSetUrl", loggedUrl(newUrl));
}

void CHttpRequestDelegateScriptAdaptor::doActionHttpGet(QString url)
{
    beginScriptAction(lcHttpAdaptor(), "doActionHttpGet", loggedUrl(url));
}

void CHttpRequestDelegateScriptAdaptor::doActionHttpHead(QString url)
{
    beginScriptAction(lcHttpAdaptor(), "doActionHttpHead", loggedUrl(url));
}

void CHttpRequestDelegateScriptAdaptor::doActionHttpDel(QString url)
{
    beginScriptAction(lcHttpAdaptor(), "doActionHttpDel", loggedUrl(url));
}

void CHttpRequestDelegateScriptAdaptor::doActionHttpPatch(QString url)
{
    beginScriptAction(lcHttpAdaptor(), "doActionHttpPatch", loggedUrl(url));
}

void CHttpRequestDelegateScriptAdaptor::doActionHttpPost(QString url)
{
    beginScriptAction(lcHttpAdaptor(), "doActionHttpPost", loggedUrl(url));
}

void CHttpRequestDelegateScriptAdaptor::doActionHttpPut(QString url)
{
    beginScriptAction(lcHttpAdaptor(), "doActionHttpPut", loggedUrl(url));
}

// No address is involved, so the action's name is the sole detail passed on.
void CHttpRequestDelegateScriptAdaptor::doActionHttpClearCookies()
{
    beginScriptAction(lcHttpAdaptor(), "doActionHttpClearCookies");
}

void CHttpRequestDelegateScriptAdaptor::doActionHttpAbort()
{
    beginScriptAction(lcHttpAdaptor(), "doActionHttpAbort");
}
