/*
 * Changes a text block's content for scripts. Each text slot starts the script action first, then
 * writes the delegate's text and raises the event last, so directly connected handlers read the
 * new text. The scroll slots only start the action and raise their two events in order.
 */
#include "kinds/article/carticledelegatescriptadaptor.h"

#include "kinds/article/carticledelegate.h"
#include "rules/scriptaction.h"

namespace {
// Not Q_LOGGING_CATEGORY: the constructor switches its debug lines on.
QLoggingCategory &lcArticleAdaptor()
{
    // Built on the first call and shared by every adaptor of this kind, so enabling debug lines
    // applies to them all.
    static QLoggingCategory category("core.scripting.adaptor.delegate");
    return category;
}
}

CArticleDelegateScriptAdaptor::CArticleDelegateScriptAdaptor(CArticleDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    lcArticleAdaptor().setEnabled(QtDebugMsg, true);
    connectActions(staticMetaObject);
}

QString CArticleDelegateScriptAdaptor::unescape(QString text)
{
    // The passes know no escaped backslash: two backslashes followed by n become one backslash and
    // a line break.
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\\t"), QLatin1String("\t"));
    text.replace(QLatin1String("\\r"), QLatin1String("\r"));
    return text;
}

CArticleDelegate *CArticleDelegateScriptAdaptor::article() const
{
    // The cast holds because the constructor accepts only a CArticleDelegate.
    return static_cast<CArticleDelegate *>(delegate());
}

void CArticleDelegateScriptAdaptor::doActionClearText()
{
    beginScriptAction(lcArticleAdaptor(), "doActionClearText");
    article()->setText(QString());
    emit eventTextChanged();
}

void CArticleDelegateScriptAdaptor::doActionAppendText(QString newText)
{
    beginScriptAction(lcArticleAdaptor(), "doActionAppendText", newText);
    // Only the added part is unescaped; a backslash-n already stored in the text stays as it is.
    article()->setText(article()->text() + unescape(newText));
    emit eventTextChanged();
}

void CArticleDelegateScriptAdaptor::doActionSetText(QString newText)
{
    beginScriptAction(lcArticleAdaptor(), "doActionSetText", newText);
    article()->setText(unescape(newText));
    emit eventTextChanged();
}

void CArticleDelegateScriptAdaptor::doActionScrollTop()
{
    beginScriptAction(lcArticleAdaptor(), "doActionScrollTop");
    emit eventScroll();
    emit eventScrollStop();
}

void CArticleDelegateScriptAdaptor::doActionScrollBottom()
{
    beginScriptAction(lcArticleAdaptor(), "doActionScrollBottom");
    emit eventScroll();
    emit eventScrollStop();
}
