// The script face of a string variable: set (loud or silent), extend, cut and transform its text. Every
// stored text goes through the variable's simplify and truncate options, and the length and emptiness
// follow it; the events come only when the stored text really changes.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CVarStringDelegate;

class CORE_EXPORT CVarStringDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CVarStringDelegateScriptAdaptor(CVarStringDelegate *delegate);

signals:
    void eventStringChanged();
    void eventStringEmpty();
    void eventStringNotEmpty();

    void actionSetString(QString newValue);
    void actionSetStringSilent(QString newValue);
    void actionAppendString(QString newValue);
    void actionPrependString(QString newValue);
    void actionReplaceString(QString search, QString replace);
    void actionRemoveString(int position, int n);
    void actionSectionString(QString separator, int start, int end);
    void actionSimplifiedString();
    void actionLeftString(int n);
    void actionRightString(int n);
    void actionUppercaseString();
    void actionLowercaseString();
    void actionTruncateString(int position);

    // Rebuilds the length and emptiness from the text (after loading); raises no event.
    void init();

protected slots:
    // Stores the text and raises eventStringChanged, then eventStringEmpty or eventStringNotEmpty, when
    // the stored text changed.
    void doActionSetString(QString newValue);
    // Stores the text without events of this adaptor.
    void doActionSetStringSilent(QString newValue);
    // Each of these ends in doActionSetString.
    void doActionAppendString(QString newValue);
    void doActionPrependString(QString newValue);
    void doActionReplaceString(QString search, QString replace);
    void doActionRemoveString(int position, int n);
    void doActionSectionString(QString separator, int start, int end);
    void doActionSimplifiedString();
    void doActionLeftString(int n);
    void doActionRightString(int n);
    void doActionUppercaseString();
    void doActionLowercaseString();
    void doActionTruncateString(int position);

    void onPropertySelector();

private slots:
    void doInit();

private:
    CVarStringDelegate *variable() const;
    // The text as the options let it be stored: simplified without the typed escapes \n, \t and \r,
    // then cut to the first truncate characters.
    QString storable(QString text) const;
    // Stores the text with its length and emptiness.
    void store(const QString &text);
};
