#include "caddremoveitemcommand.h"

#include <QVector>
#include <algorithm>

QStringList CAddRemoveItemCommand::sortPaths(const QStringList &paths)
{
    QVector<QVector<int>> rows;
    rows.reserve(paths.size());
    for (const QString &path : paths) {
        QVector<int> numbers;
        for (const QString &part : path.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            numbers.append(part.toInt());
        rows.append(numbers);
    }
    // QVector's operator< compares lexicographically: a prefix comes before the longer sequence.
    std::stable_sort(rows.begin(), rows.end());
    QStringList result;
    result.reserve(rows.size());
    for (const QVector<int> &numbers : qAsConst(rows)) {
        QStringList parts;
        for (int number : numbers)
            parts.append(QString::number(number));
        result.append(parts.join(QLatin1Char(' ')));
    }
    return result;
}
