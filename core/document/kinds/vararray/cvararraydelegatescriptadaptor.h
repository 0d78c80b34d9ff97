// The script face of an array variable: a list of texts stored in the delegate joined by commas (so an
// item cannot hold a comma, and the empty text is one empty item). Set it from a separated text (loud or
// silent), add, insert, move, remove, sort, resize, choose the current item. After every change the
// forms of the list and the facts about it are written anew; the events come only on real changes.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

#include <QStringList>

class CVarArrayDelegate;

class CORE_EXPORT CVarArrayDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CVarArrayDelegateScriptAdaptor(CVarArrayDelegate *delegate);

signals:
    void eventArrayChanged();
    void eventArrayLengthChanged();
    void eventArrayEmpty();
    void eventArrayNotEmpty();
    void eventArrayIndex();
    void eventArrayAdded();
    void eventArrayRemoved();

    void actionSetArray(QString array);
    void actionSetArraySep(QString array, QString separator);
    void actionSetArraySilent(QString array, QString separator);
    void actionAppend(QString item);
    void actionPrepend(QString item);
    void actionInsert(int i, QString item);
    void actionMove(int from, int to);
    void actionRemove(int position);
    void actionSort();
    void actionSortNumeric();
    void actionResize(int newLength);
    void actionSetIndex(int index);

    // Reads the list from its stored form and writes its forms and facts (after loading); raises no event.
    void init();

protected slots:
    void doActionSetArray(QString array);
    // Stores the text split at the separator and raises eventArrayChanged, eventArrayEmpty or
    // eventArrayNotEmpty, and eventArrayLengthChanged when the number of items changed.
    void doActionSetArraySep(QString array, QString separator);
    // Stores the text split at the separator without events of this adaptor.
    void doActionSetArraySilent(QString array, QString separator);
    // An empty item adds nothing; an index out of range inserts at the nearest end.
    void doActionAppend(QString item);
    void doActionPrepend(QString item);
    void doActionInsert(int i, QString item);
    // Indexes out of range change nothing.
    void doActionMove(int from, int to);
    void doActionRemove(int position);
    // By UTF-16 code units, letter case counting.
    void doActionSort();
    // Runs of digits by their value, letters by the default locale's collation.
    void doActionSortNumeric();
    // Pads with empty items or drops the last ones; a negative length counts as 0.
    void doActionResize(int newLength);
    // Takes an index within the list as the current one, with its item.
    void doActionSetIndex(int index);

    void onPropertySelector();

private slots:
    void doInit();

private:
    CVarArrayDelegate *variable() const;
    // Reads the working list from the stored form.
    void readItems();
    // Writes the list's forms and facts, the stored form itself when asked, and keeps the current index
    // within the list.
    void writeDerived(bool withStoredForm);
    // Adds a non-empty item before index i (kept within the list), then raises eventArrayAdded.
    void addItem(int i, const QString &item);
    // Loud set of the items.
    void setItems(const QStringList &items);

    QStringList m_items;
};
