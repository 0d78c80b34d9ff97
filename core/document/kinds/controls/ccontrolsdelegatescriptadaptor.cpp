/*
 * Carries out the script actions of a form control on its delegate and raises the matching events.
 * Text changes run through doActionSetText, checking through doActionCheck and doActionUnCheck,
 * and list choices through doActionSetIndex, so the tests for "nothing changed" and the events sit
 * in one place. A list choice also sets the text, and so may raise eventTextChanged before
 * eventIndexChanged.
 */
#include "kinds/controls/ccontrolsdelegatescriptadaptor.h"

#include "kinds/controls/ccontrolsdelegate.h"
#include "rules/scriptaction.h"

Q_LOGGING_CATEGORY(lcControlsAdaptor, "core.scripting.adaptor.delegate")

namespace {
// The entries of a line list: every line counts, empty ones too; an empty text holds none.
QStringList lineEntries(const QString &lines)
{
    // Splitting an empty text would give one empty entry, hence the test; "a\n\nb" gives three
    // entries.
    return lines.isEmpty() ? QStringList() : lines.split(QLatin1Char('\n'));
}
}

CControlsDelegateScriptAdaptor::CControlsDelegateScriptAdaptor(CControlsDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
}

CControlsDelegate *CControlsDelegateScriptAdaptor::control() const
{
    // The cast holds because the constructor accepts no other class of delegate.
    return static_cast<CControlsDelegate *>(delegate());
}

void CControlsDelegateScriptAdaptor::doActionSetText(QString text)
{
    qCDebug(lcControlsAdaptor) << "doActionSetText" << text;
    // Logging and the selector switch are written out here instead of calling beginScriptAction,
    // so that an unchanged text returns before the selector is touched.
    if (control()->getProperty(CControlsDelegate::RowText) == text)
        return;
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    // Text, length and emptiness are set together before the event, so a handler reads matching
    // values.
    control()->setText(text);
    control()->setTextLength(text.size());
    control()->setTextEmpty(text.isEmpty());
    emit eventTextChanged();
}

void CControlsDelegateScriptAdaptor::doActionAppendText(QString text, QString prefix)
{
    beginScriptAction(lcControlsAdaptor(), "doActionAppendText", text, prefix);
    // With the text "a" in force, text "b" and prefix ", " give "a, b".
    if (!text.isEmpty() || !prefix.isEmpty())
        doActionSetText(control()->text() + prefix + text);
}

void CControlsDelegateScriptAdaptor::doActionPrependText(QString text, QString suffix)
{
    beginScriptAction(lcControlsAdaptor(), "doActionPrependText", text, suffix);
    if (!text.isEmpty() || !suffix.isEmpty())
        doActionSetText(text + suffix + control()->text());
}

void CControlsDelegateScriptAdaptor::doActionCheck()
{
    beginScriptAction(lcControlsAdaptor(), "doActionCheck");
    // A control that is already checked raises neither event.
    if (control()->isChecked())
        return;
    control()->setChecked(true);
    emit eventChecked();
    emit eventToggled();
}

void CControlsDelegateScriptAdaptor::doActionUnCheck()
{
    beginScriptAction(lcControlsAdaptor(), "doActionUnCheck");
    if (!control()->isChecked())
        return;
    control()->setChecked(false);
    emit eventUnChecked();
    emit eventToggled();
}

void CControlsDelegateScriptAdaptor::doActionToggle()
{
    beginScriptAction(lcControlsAdaptor(), "doActionToggle");
    // The two slots called here test the state again, store it and raise their own event along
    // with eventToggled.
    if (control()->isChecked())
        doActionUnCheck();
    else
        doActionCheck();
}

void CControlsDelegateScriptAdaptor::doActionSetIndex(double index)
{
    beginScriptAction(lcControlsAdaptor(), "doActionSetIndex", index);
    // Ends repeated choices of the same index, with no event.
    if (control()->controlCurrentIndex() == index)
        return;
    control()->setControlCurrentIndex(index);
    if (index < 0) {
        control()->setListLabel(QString());
        control()->setListValue(QString());
        doActionSetText(QString());
    } else {
        const QStringList items = lineEntries(control()->model());
        // With three items, 1.9 chooses item 1 and 2.5 chooses item 2, while 3 leaves label, value
        // and text as they were.
        if (index < items.size()) {
            const int item = int(index);
            control()->setListLabel(items.at(item));
            const QStringList values = lineEntries(control()->modelData());
            // The value list may be shorter than the label list; the former value then stays.
            if (index < values.size())
                control()->setListValue(values.at(item));
            doActionSetText(items.at(item));
        }
    }
    emit eventIndexChanged();
}

void CControlsDelegateScriptAdaptor::chooseEachMatch(const char *slotName, const QString &lines,
                                                     const QString &text)
{
    if (lines.isEmpty())
        return;
    const QStringList list = lineEntries(lines);
    qCDebug(lcControlsAdaptor) << slotName << list.size() << list << text;
    for (int i = 0; i < list.size(); ++i) {
        // For the lines "a", "b", "a" and the text "a", index 0 is chosen and then 2; both raise
        // eventIndexChanged if the index was 1 before.
        if (list.at(i) == text)
            doActionSetIndex(i);
    }
}

void CControlsDelegateScriptAdaptor::doActionSetIndexByText(QString text)
{
    beginScriptAction(lcControlsAdaptor(), "doActionSetIndexByText", text);
    // Labels are the lines of the model, values those of modelData.
    chooseEachMatch("doActionSetIndexByText", control()->model(), text);
}

void CControlsDelegateScriptAdaptor::doActionSetIndexByValue(QString value)
{
    beginScriptAction(lcControlsAdaptor(), "doActionSetIndexByValue", value);
    chooseEachMatch("doActionSetIndexByValue", control()->modelData(), value);
}

void CControlsDelegateScriptAdaptor::doActionForceActiveFocus()
{
    beginScriptAction(lcControlsAdaptor(), "doActionForceActiveFocus");
}
