// Orders texts as people read them: runs of digits compare by their value ("2.txt" before "10.txt", "9"
// before "10"), the text between them by the locale's collation. The numbers never depend on the locale:
// a collator's numeric mode is not available in every locale (the C locale has none).
#pragma once

#include "coreglobal.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>

class CORE_EXPORT CNaturalOrder
{
public:
    explicit CNaturalOrder(const QLocale &locale = QLocale());

    // Negative, zero or positive as a sorts before, with or after b; zero only for equal texts.
    int compare(const QString &a, const QString &b) const;
    bool operator()(const QString &a, const QString &b) const { return compare(a, b) < 0; }
    // Sorts the list in this order with the default locale.
    static void sort(QStringList *list);

private:
    QCollator m_collator;
};
