/*
 * Copies one package item between a file on disk and a data stream, block by block, and turns item
 * names into paths below the folder of the item's type. An item gets its path and size from the
 * constructors or from readSequential(); write() and read() then rely on both and work at the
 * stream's current position. Reading goes through copyIntoFile(), which removes a file that was
 * not completed. Failures return false and leave their text in m_errorText, while a refused name
 * shows as an empty m_absolutePath with the reason in m_nameError.
 */
#include "ccachepackageitem.h"

#include "utilities/cappaths.h"
#include "utilities/csafepath.h"
#include "utilities/cvariables.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QtEndian>

Q_LOGGING_CATEGORY(lcPackageItem, "core.package.item")

CCachePackageItem::CCachePackageItem(const QString &path, CacheItemType type, QObject *parent)
    : QObject(parent)
    , m_type(type)
{
    // The exporter names its own files: absolute paths stay as they are, bare names live in the
    // folder of the type and are checked like any other name.
    m_fileName = QFileInfo(path).fileName();
    if (QFileInfo(path).isAbsolute())
        m_absolutePath = QDir::cleanPath(path);
    else
        m_absolutePath = CSafePath::resolve(folderOf(type).absolutePath(), path, &m_nameError);
    QFile file(m_absolutePath);
    if (m_absolutePath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPackageItem) << Q_FUNC_INFO << "Unable to open file " << path;
        return;
    }
    // Not reached when the file cannot be opened, so m_size then keeps its initial value.
    m_size = file.size();
}

// Size and offset are taken as given. A refused name does not show here; it comes out as a failure
// when read() finds the path empty.
CCachePackageItem::CCachePackageItem(const QString &name, CacheItemType type, qint64 size, qint64 offset,
                                     QObject *parent)
    : QObject(parent)
    , m_size(size)
    , m_offset(offset)
    , m_type(type)
{
    setName(name);
}

CCachePackageItem::CCachePackageItem(QObject *parent)
    : QObject(parent)
{
}

// Depends on m_type for the folder, so the type must be set first. m_fileName is filled even for a
// refused name.
bool CCachePackageItem::setName(const QString &name)
{
    m_fileName = QFileInfo(name).fileName();
    m_nameError.clear();
    m_absolutePath = CSafePath::resolve(folderOf(m_type).absolutePath(), name, &m_nameError);
    return !m_absolutePath.isEmpty();
}

QDir CCachePackageItem::folderOf(CacheItemType type)
{
    switch (type) {
    case AppDataItem:
        return CAppPaths::appDataDir();
    case FontItem:
        return CAppPaths::fontsDir();
    case DataItem:
    case DocumentItem:
        break;
    }
    return CAppPaths::cacheDir();
}

// Unknown values become DataItem, so the cast only ever sees known enumerators and such items land
// in the cache folder.
CCachePackageItem::CacheItemType CCachePackageItem::typeFromValue(qint8 value)
{
    switch (value) {
    case AppDataItem:
    case DocumentItem:
    case FontItem:
        return CacheItemType(value);
    default:
        return DataItem;
    }
}

// Reads a string as QDataStream stores it: a 32-bit byte count, then big-endian UTF-16. Doing it
// by hand allows the count to be checked before memory is allocated for it. On failure *name stays
// untouched.
bool CCachePackageItem::readName(QDataStream &stream, qint64 remaining, QString *name, QString *error)
{
    quint32 bytes = 0;
    stream >> bytes;
    if (stream.status() != QDataStream::Ok) {
        *error = QStringLiteral("Package index ends inside an item name");
        return false;
    }
    // QDataStream's mark for a null string, which has no bytes after it. It must be tested before
    // the length check, which would refuse it as odd.
    if (bytes == 0xFFFFFFFFu) {
        name->clear();
        return true;
    }
    // remaining counts from the length field, hence the 4. A five-character name has 10 bytes and
    // needs remaining to be at least 14.
    if ((bytes & 1u) || bytes > quint32(maxNameLength) * 2 || qint64(bytes) > remaining - 4) {
        *error = QStringLiteral("Package index holds an invalid item name length (%1 bytes)").arg(bytes);
        return false;
    }
    QByteArray raw(int(bytes), Qt::Uninitialized);
    if (stream.readRawData(raw.data(), raw.size()) != raw.size()) {
        *error = QStringLiteral("Package index ends inside an item name");
        return false;
    }
    QString text(raw.size() / 2, Qt::Uninitialized);
    qFromBigEndian<ushort>(raw.constData(), text.size(), text.data());
    *name = text;
    return true;
}

bool CCachePackageItem::fail(const QString &text)
{
    m_errorText = text;
    return false;
}

bool CCachePackageItem::aborted(const QAtomicInt *abort)
{
    return abort && abort->loadAcquire() != 0;
}

bool CCachePackageItem::write(QDataStream &stream, QAtomicInt *abort)
{
    m_errorText.clear();
    QFile file(m_absolutePath);
    if (m_absolutePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("CCachePackageItem::write: Unable to open source file ") + m_absolutePath);

    // The index already holds m_size, so exactly that many bytes are copied: a file that changed
    // since the index was written would shift every later item.
    const qint64 total = m_size;
    // At least one byte, so an empty file still gets a valid buffer.
    QByteArray buffer(int(qMin(blockSize, qMax<qint64>(total, 1))), Qt::Uninitialized);
    qint64 written = 0;
    while (written < total) {
        const qint64 wanted = qMin(blockSize, total - written);
        const qint64 got = file.read(buffer.data(), wanted);
        // End of file and a read error both leave the loop here; the check after it reports them.
        if (got <= 0)
            break;
        if (stream.writeRawData(buffer.constData(), int(got)) != got) {
            return fail(QStringLiteral("Unable to write to stream file %1, bytes %2/%3.")
                            .arg(m_absolutePath)
                            .arg(written)
                            .arg(total));
        }
        written += got;
        emit bytesWritten(int(got));
        emit blockWritten(int(written), int(total));
        if (aborted(abort))
            return fail(QStringLiteral("Aborted"));
    }
    // With 100 bytes in the index, a file shrunk to 80 stops at written 80, and one grown to 120
    // gives 100 written but a size of 120. Both fail.
    if (written != total || file.size() != total) {
        return fail(QStringLiteral("Number of written bytes do not match the file size (%1, %2/%3 bytes)")
                        .arg(m_absolutePath)
                        .arg(written)
                        .arg(file.size()));
    }
    return true;
}

// For items whose type and size are already known; the stream must stand at the item's first data
// byte.
bool CCachePackageItem::read(QDataStream &stream, QAtomicInt *abort)
{
    m_errorText.clear();
    // The document goes under the program's own file name, whatever name the package gives it.
    if (isDocument())
        setName(CVariables::magazineFilename());
    if (m_absolutePath.isEmpty())
        return fail(QStringLiteral("CCachePackageItem::read: Refused item name: ") + m_nameError);
    QFile file(m_absolutePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return fail(QStringLiteral("CCachePackageItem::read: Unable to create file %1: %2")
                        .arg(m_absolutePath, file.errorString()));
    }
    if (!copyIntoFile(stream, file, m_size, abort))
        return false;
    file.close();
    // Also catches a negative m_size: nothing is copied, and 0 on disk differs from it.
    const qint64 onDisk = QFileInfo(m_absolutePath).size();
    if (onDisk != m_size) {
        return fail(QStringLiteral("The file size does not match the expected data size (%1, %2/%3 bytes)")
                        .arg(m_absolutePath)
                        .arg(onDisk)
                        .arg(m_size));
    }
    return true;
}

// Reads name, type, size and data in one pass; remaining is what the file still holds from the
// item's start. After a failure the stream need not stand at the next item.
bool CCachePackageItem::readSequential(QDataStream &stream, qint64 remaining, QAtomicInt *abort)
{
    m_errorText.clear();
    QString name;
    QString error;
    if (!readName(stream, remaining, &name, &error))
        return fail(error);
    qint8 type = 0;
    qint32 size = 0;
    stream >> type >> size;
    // Length field, UTF-16 text, type byte and size field. A five-character name gives 4 + 10 + 1
    // + 4 = 19, so with 100 bytes remaining the data may take at most 81.
    const qint64 headerBytes = 4 + qint64(name.size()) * 2 + 1 + 4;
    if (stream.status() != QDataStream::Ok || size < 0 || size > remaining - headerBytes)
        return fail(QStringLiteral("Package item %1 runs past the end of the file").arg(name));
    // Set before setName(), which picks the folder by it, and before isDocument() is asked.
    m_type = typeFromValue(type);
    m_size = size;
    if (!setName(isDocument() ? CVariables::magazineFilename() : name))
        return fail(QStringLiteral("CCachePackageItem::read: Refused item name: ") + m_nameError);
    QFile file(m_absolutePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcPackageItem) << "CCachePackageItem::read: Unable to open file" << m_absolutePath;
        return fail(QStringLiteral("CCachePackageItem::read: Unable to open file %1: %2")
                        .arg(m_absolutePath, file.errorString()));
    }
    return copyIntoFile(stream, file, m_size, abort);
}

bool CCachePackageItem::copyIntoFile(QDataStream &stream, QFile &file, qint64 size, QAtomicInt *abort)
{
    // A file cut short is not left under its name, where it would pass for the item.
    if (copyIntoFileOnce(stream, file, size, abort))
        return true;
    // Reached after an abort too. QFile closes the file before deleting it.
    file.remove();
    return false;
}

bool CCachePackageItem::copyIntoFileOnce(QDataStream &stream, QFile &file, qint64 size, QAtomicInt *abort)
{
    QByteArray buffer(int(qMin(blockSize, qMax<qint64>(size, 1))), Qt::Uninitialized);
    qint64 copied = 0;
    while (copied < size) {
        const int wanted = int(qMin(blockSize, size - copied));
        const int got = stream.readRawData(buffer.data(), wanted);
        if (got != wanted) {
            qCWarning(lcPackageItem) << "Read error" << got << "vs" << wanted;
            return fail(QStringLiteral("Unable to read file %1, bytes %2/%3.").arg(m_fileName).arg(copied).arg(size));
        }
        // A write that stops part of the way is continued: the next one meets the fault with its reason.
        for (qint64 done = 0; done < wanted;) {
            // If 600 of 1000 bytes are taken, the next round writes the other 400 from offset 600.
            const qint64 written = file.write(buffer.constData() + done, wanted - done);
            if (written <= 0) {
                qCWarning(lcPackageItem) << "Write error" << file.errorString() << "vs" << wanted;
                return failWriting(file, copied + done, size);
            }
            done += written;
        }
        copied += wanted;
        emit blockReaded(int(copied), int(size));
        emit bytesRead(wanted);
        if (aborted(abort))
            return fail(QStringLiteral("Aborted"));
    }
    // A flush that stops part of the way gives no reason; the second try meets the fault and gives it.
    if (!file.flush() && !file.flush())
        return failWriting(file, copied, size);
    return true;
}

// Call it while the file still holds the error, before copyIntoFile() removes it.
bool CCachePackageItem::failWriting(const QFile &file, qint64 copied, qint64 size)
{
    return fail(QStringLiteral("Unable to write file %1, bytes %2/%3: %4.")
                    .arg(m_absolutePath)
                    .arg(copied)
                    .arg(size)
                    .arg(file.errorString()));
}
