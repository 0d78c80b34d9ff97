// The item list of a gallery or video block (the data processor's map model) as the kinds' script actions
// use it: one file per item, moved through with wrap-around.
#pragma once

#include "coreglobal.h"

#include <QString>

class CAbstractDelegate;
class CGenericMapModel;

class CORE_EXPORT CDelegateItemList
{
public:
    explicit CDelegateItemList(const CAbstractDelegate *delegate);

    // The block's item list; null for a delegate outside a block's data processor.
    CGenericMapModel *model() const;
    // The file of the item at row, empty for none.
    QString fileAt(int row) const;
    int count() const;
    // The index after index, from the last to the first; the one before, from the first to the last.
    int next(int index) const { return index < count() - 1 ? index + 1 : 0; }
    int previous(int index) const { return index > 0 ? index - 1 : count() - 1; }
    // Makes file the only item (x 0, y 0, no key, no text) unless it is empty or already the first;
    // true when it did.
    bool replaceWith(const QString &file) const;
    // Appends a non-empty file as a new item.
    void append(const QString &file) const;
    void clear() const;

private:
    const CAbstractDelegate *m_delegate;
};
