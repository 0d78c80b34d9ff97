// The script face of a text block: set, append and clear the text, scroll it; the view raises the
// link and scroll events.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CArticleDelegate;

class CORE_EXPORT CArticleDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    // Also switches the debug lines of its category on.
    explicit CArticleDelegateScriptAdaptor(CArticleDelegate *delegate);

    // The escapes backslash-n, backslash-t and backslash-r, replaced in that order; no other escape.
    static QString unescape(QString text);

signals:
    void eventTextChanged();
    void eventLinkClicked();
    void eventScroll();
    void eventScrollStop();

    void actionClearText();
    void actionAppendText(QString newText);
    void actionSetText(QString newText);
    void actionScrollTop();
    void actionScrollBottom();

protected slots:
    // Each raises eventTextChanged, changed text or not.
    void doActionClearText();
    void doActionAppendText(QString newText);
    void doActionSetText(QString newText);
    // The view scrolls; these raise eventScroll and eventScrollStop.
    void doActionScrollTop();
    void doActionScrollBottom();

private:
    CArticleDelegate *article() const;
};
