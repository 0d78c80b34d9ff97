// The script face of a web page block: run a script in the page, move through its history, stop, reload,
// load an HTML text or an address. The view performs each action on the page and raises the events.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CWebDelegate;

class CORE_EXPORT CWebDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CWebDelegateScriptAdaptor(CWebDelegate *delegate);

signals:
    void eventJavaScriptRunned();
    void eventLoaded();
    void eventError();
    void eventProgress();
    void eventUrlChanged();

    void actionRunJavaScript(QString script);
    void actionGoBack();
    void actionGoForward();
    void actionStop();
    void actionReload();
    void actionLoadHtml(QString html);
    void actionSetUrl(QString url);

protected slots:
    // Log and switch to script values; the view does the rest on the action signal.
    void doActionRunJavaScript(QString script);
    void doActionGoBack();
    void doActionGoForward();
    void doActionStop();
    void doActionReload();
    void doActionLoadHtml(QString html);
    // Also sets webUrl, which the view opens.
    void doActionSetUrl(QString url);

private:
    CWebDelegate *web() const;
};
