// What the cache index stores for one content: the cache names and every title it was brought in under.
#pragma once

#include <QString>
#include <QStringList>

struct CDataCollectionValue {
    QString pathCached; // absolute path of the cached copy of the block's path
    QString valueCached; // cache file names of the block's value, joined by "\n"
    QString valueConverted; // conversion results, joined by "\n"
    QStringList knownTitles; // without repeats, sorted (case-sensitive)

    // Adds a title not yet known (an empty one too) and keeps the list sorted.
    void addTitle(const QString &title)
    {
        if (knownTitles.contains(title))
            return;
        knownTitles.append(title);
        knownTitles.sort(Qt::CaseSensitive);
    }
};
