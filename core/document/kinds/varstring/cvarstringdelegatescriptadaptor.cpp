/*
 * Turns script actions into changes of a string delegate, which holds the text. Each transforming
 * action works on a copy of the current text and hands the result to doActionSetString(). From
 * there doActionSetStringSilent() applies the options through storable() and calls store() only if
 * the outcome differs from the text held. doActionSetString() then compares the text before and
 * after to decide on the events. doInit() takes the same options but always stores, without
 * events.
 */
#include "kinds/varstring/cvarstringdelegatescriptadaptor.h"

#include "kinds/varstring/cvarstringdelegate.h"
#include "rules/scriptaction.h"

Q_LOGGING_CATEGORY(lcVarStringAdaptor, "core.scripting.adaptor.delegate")

CVarStringDelegateScriptAdaptor::CVarStringDelegateScriptAdaptor(CVarStringDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
    connect(this, &CVarStringDelegateScriptAdaptor::init, this, &CVarStringDelegateScriptAdaptor::doInit);
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CVarStringDelegateScriptAdaptor::onPropertySelector);
}

CVarStringDelegate *CVarStringDelegateScriptAdaptor::variable() const
{
    return static_cast<CVarStringDelegate *>(delegate());
}

QString CVarStringDelegateScriptAdaptor::storable(QString text) const
{
    if (variable()->isSimplify()) {
        text = text.simplified();
        // These are the two typed characters, backslash and letter. Real line breaks and tabs have
        // already become spaces in simplified().
        text.remove(QLatin1String("\\n"));
        text.remove(QLatin1String("\\t"));
        text.remove(QLatin1String("\\r"));
    }
    // Comes last so that the limit counts the characters left after simplifying: with a limit of
    // 3, "  ab  cd" becomes "ab cd" and then "ab ". A limit of 0 or less means none.
    if (variable()->truncate() > 0)
        text.truncate(variable()->truncate());
    return text;
}

void CVarStringDelegateScriptAdaptor::store(const QString &text)
{
    variable()->setString(text);
    // The length counts UTF-16 units, so an emoji outside the basic plane counts as 2.
    variable()->setStringLength(text.size());
    variable()->setStringEmpty(text.isEmpty());
}

void CVarStringDelegateScriptAdaptor::doActionSetString(QString newValue)
{
    beginScriptAction(lcVarStringAdaptor(), "doActionSetString", newValue);
    const QString before = variable()->string();
    doActionSetStringSilent(newValue);
    // Kept in a local so that the second event fits this action's text even if a handler of
    // eventStringChanged sets another. With a limit of 3 and "abc" held, setting "abcdef" stores
    // "abc" again and raises nothing.
    const QString after = variable()->string();
    if (after == before)
        return;
    emit eventStringChanged();
    if (after.isEmpty())
        emit eventStringEmpty();
    else
        emit eventStringNotEmpty();
}

void CVarStringDelegateScriptAdaptor::doActionSetStringSilent(QString newValue)
{
    beginScriptAction(lcVarStringAdaptor(), "doActionSetStringSilent", newValue);
    const QString text = storable(newValue);
    if (text != variable()->string())
        store(text);
}

// With a limit of 3 and "abc" held, appending "d" is cut off again and changes nothing, whereas
// prepending it gives "dab".
void CVarStringDelegateScriptAdaptor::doActionAppendString(QString newValue)
{
    beginScriptAction(lcVarStringAdaptor(), "doActionAppendString", newValue);
    if (!newValue.isEmpty())
        doActionSetString(variable()->string() + newValue);
}

void CVarStringDelegateScriptAdaptor::doActionPrependString(QString newValue)
{
    beginScriptAction(lcVarStringAdaptor(), "doActionPrependString", newValue);
    if (!newValue.isEmpty())
        doActionSetString(newValue + variable()->string());
}

void CVarStringDelegateScriptAdaptor::doActionReplaceString(QString search, QString replace)
{
    beginScriptAction(lcVarStringAdaptor(), "doActionReplaceString", search, replace);
    QString text = variable()->string();
    // An empty search text would match at every position and insert the replacement throughout, so
    // it is turned away.
    if (!search.isEmpty() && !text.isEmpty())
        doActionSetString(text.replace(search, replace));
}

void CVarStringDelegateScriptAdaptor::doActionRemoveString(int position, int n)
{
    beginScriptAction(lcVarStringAdaptor(), "doActionRemoveString", position, n);
    QString text = variable()->string();
    // A negative position is refused because QString may count it from the end. A count past the
    // end is fine: "hello" with position 3 and 10 characters leaves "hel".
    if (n < 1 || position < 0 || position > text.size() || text.isEmpty())
        return;
    doActionSetString(text.remove(position, n));
}

void CVarStringDelegateScriptAdaptor::doActionSectionString(QString separator, int start, int end)
{
    beginScriptAction(lcVarStringAdaptor(), "doActionSectionString", separator, start, end);
    const QString text = variable()->string();
    // Fields count from 0, negative ones from the right: in "a,b,c", 1 to 1 gives "b" and -1 to -1
    // gives "c". A field that does not exist gives an empty text, which empties the variable.
    if (!separator.isEmpty() && !text.isEmpty())
        doActionSetString(text.section(separator, start, end));
}

void CVarStringDelegateScriptAdaptor::doActionSimplifiedString()
{
    beginScriptAction(lcVarStringAdaptor(), "doActionSimplifiedString");
    const QString text = variable()->string();
    if (!text.isEmpty())
        doActionSetString(text.simplified());
}

void CVarStringDelegateScriptAdaptor::doActionLeftString(int n)
{
    beginScriptAction(lcVarStringAdaptor(), "doActionLeftString", n);
    // A negative count returns the whole text, so nothing changes; 0 empties it. The right-hand
    // cut behaves alike.
    doActionSetString(variable()->string().left(n));
}

void CVarStringDelegateScriptAdaptor::doActionRightString(int n)
{
    beginScriptAction(lcVarStringAdaptor(), "doActionRightString", n);
    doActionSetString(variable()->string().right(n));
}

void CVarStringDelegateScriptAdaptor::doActionUppercaseString()
{
    beginScriptAction(lcVarStringAdaptor(), "doActionUppercaseString");
    // Upper case can be longer ("ß" becomes "SS"); the limit is applied again on the way to
    // store().
    doActionSetString(variable()->string().toUpper());
}

void CVarStringDelegateScriptAdaptor::doActionLowercaseString()
{
    beginScriptAction(lcVarStringAdaptor(), "doActionLowercaseString");
    doActionSetString(variable()->string().toLower());
}

void CVarStringDelegateScriptAdaptor::doActionTruncateString(int position)
{
    beginScriptAction(lcVarStringAdaptor(), "doActionTruncateString", position);
    QString text = variable()->string();
    // A negative position counts as 0 and empties the text, unlike a negative count in
    // doActionLeftString().
    text.truncate(qMax(position, 0));
    doActionSetString(text);
}

void CVarStringDelegateScriptAdaptor::onPropertySelector()
{
    if (CObjectPropertySelector::instance()->type() == CObjectPropertySelector::ScriptValue)
        doInit();
}

void CVarStringDelegateScriptAdaptor::doInit()
{
    qCDebug(lcVarStringAdaptor) << "doInit()" << variable()->string() << variable()->isSimplify()
                                << variable()->string().simplified() << variable()->truncate();
    // Stored even when the text is unchanged, since its length and emptiness may not match it yet.
    store(storable(variable()->string()));
}
