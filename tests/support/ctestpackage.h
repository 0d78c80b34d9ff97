// Project packages written byte by byte for tests, for names and values the project's exporter never
// produces (names that climb out of the cache, absolute names, broken headers).
#pragma once

#include "ccachepackage.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CTestPackage
{
public:
    struct Entry
    {
        qint8 type;
        QString name;
        QByteArray data;
    };

    // The header fields every layout starts with: magic, version and item count.
    static QByteArray header(qint16 version, qint32 count, const QByteArray &magic = CCachePackage::magic);
    // An indexed package (the layout the exporter writes) of the entries, in order.
    static QByteArray indexed(const QList<Entry> &entries, qint16 version = 3);
};
