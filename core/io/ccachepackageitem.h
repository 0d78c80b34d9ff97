// One item of a project package: a file on disk and its place in the package, with the block copy
// routines that write it into a package stream or read it back out.
#pragma once

#include "coreglobal.h"

#include <QAtomicInt>
#include <QObject>

class QDataStream;
class QDir;
class QFile;

class CORE_EXPORT CCachePackageItem : public QObject
{
    Q_OBJECT

public:
    enum CacheItemType { DataItem = 0, AppDataItem = 1, DocumentItem = 2, FontItem = 3 };
    Q_ENUM(CacheItemType)

    // Data is copied in blocks of this size through one buffer per item.
    static constexpr qint64 blockSize = 262144;
    // Longest item name accepted from a package, in UTF-16 code units.
    static constexpr int maxNameLength = 1024;

    // An item to be written: path is the source file, absolute or relative to the folder of the type.
    CCachePackageItem(const QString &path, CacheItemType type, QObject *parent);
    // An item made from an index entry; the name comes from the package and is checked.
    CCachePackageItem(const QString &name, CacheItemType type, qint64 size, qint64 offset, QObject *parent);
    // An empty item that the sequential reader fills.
    explicit CCachePackageItem(QObject *parent);

    QString absolutePath() const { return m_absolutePath; }
    QString fileName() const { return m_fileName; }
    QString errorText() const { return m_errorText; }
    qint64 size() const { return m_size; }
    qint64 offset() const { return m_offset; }
    CacheItemType type() const { return m_type; }
    bool isDocument() const { return m_type == DocumentItem; }

    // Derives both paths from a name read from a package: the absolute path inside the folder of the
    // type and the last component as file name. A refused name (absolute, "..", leaving the folder)
    // leaves the absolute path empty and the reason in the error text; false then.
    bool setName(const QString &name);

    // Appends the file to the stream; false with the error text set on failure.
    bool write(QDataStream &stream, QAtomicInt *abort);
    // Copies size bytes from the stream's position into the file; false with the error text set.
    bool read(QDataStream &stream, QAtomicInt *abort);
    // Reads one record of the sequential layout (name, type, size, data); remaining is what the stream's
    // device still holds, so lying sizes fail before anything is allocated or written.
    bool readSequential(QDataStream &stream, qint64 remaining, QAtomicInt *abort);

    // The folder of the items of a type; unknown types live in the cache folder.
    static QDir folderOf(CacheItemType type);
    static CacheItemType typeFromValue(qint8 value);
    // A package string (byte count, UTF-16 big-endian) of at most maxNameLength units that fits into
    // remaining bytes; false with error set otherwise. A null string reads as empty.
    static bool readName(QDataStream &stream, qint64 remaining, QString *name, QString *error);

signals:
    void blockReaded(int readedBytes, int totalBytes);
    void blockWritten(int writtenBytes, int totalBytes);
    void bytesRead(int bytes);
    void bytesWritten(int bytes);

private:
    bool fail(const QString &text);
    bool copyIntoFile(QDataStream &stream, QFile &file, qint64 size, QAtomicInt *abort);
    bool copyIntoFileOnce(QDataStream &stream, QFile &file, qint64 size, QAtomicInt *abort);
    bool failWriting(const QFile &file, qint64 copied, qint64 size);
    static bool aborted(const QAtomicInt *abort);

    QString m_absolutePath;
    QString m_fileName;
    QString m_errorText;
    // Why the last name was refused; read() reports it.
    QString m_nameError;
    qint64 m_size = 0;
    qint64 m_offset = 0;
    CacheItemType m_type = DataItem;
};
