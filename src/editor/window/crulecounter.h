// The number of script rules that concern the editor's current object (CEditorActionState::rulesConcerning),
// shown on the actions button. It counts again when the rules of an object it watches change; while the
// project is being reset the count waits for the event loop (once, however often it is asked for).
#pragma once

#include <QObject>

class CBase;
class IEditor;

class CRuleCounter : public QObject
{
    Q_OBJECT

public:
    explicit CRuleCounter(IEditor *host, QObject *parent = nullptr);

    // Counts again whenever the object's rules change: a page's rules and those below it, another
    // object's own. An object is watched once however often it is given, and stays watched; null is none.
    void watch(CBase *base);
    // Counts the rules of the host's current object now (0 without one or while it goes down) and announces
    // the number; during a reset, once the event loop runs.
    void count();

signals:
    void counted(int rules);

private:
    IEditor *m_host;
    bool m_pending = false;
};
