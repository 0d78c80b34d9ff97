// The script face of an HTTP request block: the request actions and the request's events. The slots only
// log and switch to script values; the request view sends the requests and raises every event.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CHttpRequestDelegate;

class CORE_EXPORT CHttpRequestDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CHttpRequestDelegateScriptAdaptor(CHttpRequestDelegate *delegate);

    // The address as the debug lines show it: without query, fragment and user information.
    static QString loggedUrl(const QString &url);

signals:
    void eventHttpEnd();
    void eventHttpSuccess();
    void eventHttpError();
    void eventHttpProgress();
    void eventHttpRequest();
    void eventHttpSsl();
    void eventHttpErrorSsl();
    void eventHttpErrorTimeout();

    void actionHttpSetUrl(QString newUrl);
    void actionHttpGet(QString url);
    void actionHttpHead(QString url);
    void actionHttpDel(QString url);
    void actionHttpPatch(QString url);
    void actionHttpPost(QString url);
    void actionHttpPut(QString url);
    void actionHttpClearCookies();
    void actionHttpAbort();

protected slots:
    // The new address is stored nowhere: the view has no handler for it either.
    void doActionHttpSetUrl(QString newUrl);
    void doActionHttpGet(QString url);
    void doActionHttpHead(QString url);
    void doActionHttpDel(QString url);
    void doActionHttpPatch(QString url);
    void doActionHttpPost(QString url);
    void doActionHttpPut(QString url);
    void doActionHttpClearCookies();
    void doActionHttpAbort();
};
