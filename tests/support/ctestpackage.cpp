/*
 * Writes packages through QDataStream, whose numbers are big-endian by default: header, two 64-bit
 * fields, index, then the entries' data joined in index order.
 */
#include "ctestpackage.h"

#include <QDataStream>

QByteArray CTestPackage::header(qint16 version, qint32 count, const QByteArray &magic)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.writeRawData(magic.constData(), magic.size());
    out << version << count;
    return bytes;
}

QByteArray CTestPackage::indexed(const QList<Entry> &entries, qint16 version)
{
    // The index gets a buffer of its own because its length enters both fields written before it.
    QByteArray index;
    QDataStream entryStream(&index, QIODevice::WriteOnly);
    for (const Entry &entry : entries)
        entryStream << entry.type << qint64(entry.data.size()) << entry.name;
    QByteArray bytes = header(version, entries.size());
    QDataStream out(&bytes, QIODevice::Append);
    out << qint64(16 + index.size()) << qint64(42 + index.size());
    bytes += index;
    for (const Entry &entry : entries)
        bytes += entry.data;
    return bytes;
}
