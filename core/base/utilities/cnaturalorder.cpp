#include "utilities/cnaturalorder.h"

#include <algorithm>

namespace {
// The end of the run that starts at i: digits, or anything but digits.
int runEnd(const QString &text, int i)
{
    const bool digits = text.at(i).isDigit();
    while (i < text.size() && text.at(i).isDigit() == digits)
        ++i;
    return i;
}

// Compares two runs of digits by value: without their leading zeros the longer is larger, then the first
// different digit decides.
int compareNumbers(const QString &a, int aStart, int aEnd, const QString &b, int bStart, int bEnd)
{
    while (aStart < aEnd - 1 && a.at(aStart).digitValue() == 0)
        ++aStart;
    while (bStart < bEnd - 1 && b.at(bStart).digitValue() == 0)
        ++bStart;
    if (aEnd - aStart != bEnd - bStart)
        return (aEnd - aStart) - (bEnd - bStart);
    for (; aStart < aEnd; ++aStart, ++bStart) {
        const int difference = a.at(aStart).digitValue() - b.at(bStart).digitValue();
        if (difference != 0)
            return difference;
    }
    return 0;
}
}

CNaturalOrder::CNaturalOrder(const QLocale &locale)
    : m_collator(locale)
{
    m_collator.setNumericMode(false);
}

int CNaturalOrder::compare(const QString &a, const QString &b) const
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        const int aEnd = runEnd(a, i);
        const int bEnd = runEnd(b, j);
        const bool aDigits = a.at(i).isDigit();
        const bool bDigits = b.at(j).isDigit();
        const int result = aDigits && bDigits
            ? compareNumbers(a, i, aEnd, b, j, bEnd)
            : m_collator.compare(a.constData() + i, aEnd - i, b.constData() + j, bEnd - j);
        if (result != 0)
            return result;
        i = aEnd;
        j = bEnd;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Equal by these rules ("01" and "1", texts the collation does not tell apart): the characters decide.
    return a.compare(b);
}

void CNaturalOrder::sort(QStringList *list)
{
    const CNaturalOrder order;
    std::stable_sort(list->begin(), list->end(), order);
}
