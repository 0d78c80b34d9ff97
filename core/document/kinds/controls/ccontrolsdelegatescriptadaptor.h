// The script face of a form control: set, extend and prepend its text, check, uncheck and toggle it,
// choose an item of its list by index, label or value, and give it the keyboard focus. The events
// after eventIndexChanged come from the control's view only.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CControlsDelegate;

class CORE_EXPORT CControlsDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CControlsDelegateScriptAdaptor(CControlsDelegate *delegate);

signals:
    void eventTextChanged();
    void eventChecked();
    void eventUnChecked();
    void eventToggled();
    void eventIndexChanged();
    void eventReturnPressed();
    void eventAccepted();
    void eventRejected();
    void eventEditingFinished();
    void eventEditingFinishedChanged();
    void eventAcceptableChanged();
    void eventFocusIn();
    void eventFocusOut();

    void actionSetText(QString text);
    void actionAppendText(QString text, QString prefix);
    void actionPrependText(QString text, QString suffix);
    void actionCheck();
    void actionUnCheck();
    void actionToggle();
    void actionSetIndex(double index);
    void actionSetIndexByText(QString text);
    void actionSetIndexByValue(QString value);
    void actionForceActiveFocus();

public slots:
    // The text with its length and emptiness, and eventTextChanged; the text in force changes nothing,
    // not even the selector.
    void doActionSetText(QString text);
    // The current text, the prefix, then the text; two empty arguments change only the selector.
    void doActionAppendText(QString text, QString prefix);
    // The text, the suffix, then the current text.
    void doActionPrependText(QString text, QString suffix);
    void doActionCheck();
    void doActionUnCheck();
    void doActionToggle();
    // The index, and the label and value of the item it chooses (truncated towards zero); a negative
    // index clears the choice, one beyond the items changes only the index.
    void doActionSetIndex(double index);
    // Every item whose label (value) equals the text exactly is chosen in turn: the last match stays.
    void doActionSetIndexByText(QString text);
    void doActionSetIndexByValue(QString value);
    void doActionForceActiveFocus();

private:
    CControlsDelegate *control() const;
    // Runs SetIndex for every entry of the line list that equals the text (case-sensitive).
    void chooseEachMatch(const char *slotName, const QString &lines, const QString &text);
};
