/*
 * Reads and writes the package file, a header with an index and the item data, and moves its items
 * between that file and the cache folders. Reading passes through readHeader and then one of two
 * index walkers, which check counts, names, sizes and target paths before item data is written to
 * disk. Exports first collect what the project uses, then turn it into items and hand these to
 * writePackage. Operations end by emitting operationFinished or operationFailed once. They share
 * m_abort, m_errors, m_xmlFilename and m_totalPos, so they are meant to run one after another,
 * each resetting what it uses. Clean-up works on folders that isOwnedFolder recognises.
 */
#include "ccachepackage.h"

#include "utilities/cappaths.h"
#include "utilities/ccachefonts.h"
#include "utilities/cenginecontext.h"
#include "tree/cmagazine.h"
#include "utilities/csafepath.h"
#include "utilities/csavefile.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"
#include "utilities/cvariables.h"

#include <quazip.h>
#include <quazipfile.h>

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QSettings>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPackage, "core.package")

namespace {
constexpr char magicText[] = "MagazineCachePackage";
}

// Wraps the static array without copying it, which is possible because magicText lives as long as
// the program. The terminating zero is left out, so the magic is 20 bytes long.
const QByteArray CCachePackage::magic = QByteArray::fromRawData(magicText, int(sizeof(magicText) - 1));
const QByteArray CCachePackage::legacyMagic = QByteArrayLiteral("Varnholmskade");
const QString CCachePackage::ownerMarker = QStringLiteral(".kestrova-cache");

// The start of every package: magic, format version (qint16) and item count (qint32). The indexed
// layout (version 2 and later) goes on with the index size (qint64, counted from its own offset to
// the first item's data) and the data offset (qint64); the sequential layout with the first record.
struct CCachePackage::Header
{
    // Both stay 0 when reading stops early, so a caller must look at the HeaderFault before it
    // trusts them.
    qint16 version = 0;
    qint32 count = 0;
};

// Invalid means that the file ended inside the version or the count; UnknownFormat means that a
// version was read but is newer than currentFormat.
enum class CCachePackage::HeaderFault { None, WrongMagic, Invalid, UnknownFormat };

namespace {
// Byte positions of the fixed fields, each derived from the one before: with the 20-byte magic the
// version is at 20, the count at 22, the index size at 26, the data offset at 34, and the first
// index entry at 42. A changed field width has to be changed here as well as in writePackage and
// the readers.
constexpr qint64 versionOffset = sizeof(magicText) - 1;
constexpr qint64 countOffset = versionOffset + 2;
constexpr qint64 indexSizeOffset = countOffset + 4;
constexpr qint64 dataOffsetOffset = indexSizeOffset + 8;
constexpr qint64 indexedHeaderSize = dataOffsetOffset + 8;
// Smallest index entry: type, size and an empty name's byte count.
constexpr qint64 minIndexEntrySize = 1 + 8 + 4;
// Smallest sequential record: an empty name's byte count, type and size.
constexpr qint64 minSequentialRecordSize = 4 + 1 + 4;

// Lets a listing set its error text and return an empty list in one statement.
CCachePackage::ItemList refuse(QString *error, const QString &text)
{
    *error = text;
    return {};
}

// Tells whether count records of the smallest possible size fit into the available bytes, so a
// damaged count is refused before the loop starts. Dividing avoids the overflow a product could
// have: with 40 bytes and 13 a record, 40 / 13 gives 3, so 3 items pass and 4 do not. A negative
// count is refused as well.
bool countFits(qint64 count, qint64 available, qint64 minRecord)
{
    return count >= 0 && count <= available / minRecord;
}

// Index of the sequential layout: each record's data follows its header, so the offsets are found by
// walking the records.
bool readSequentialIndex(QFile &file, QDataStream &in, qint32 count, CCachePackage::ItemList *items,
                         QString *error)
{
    // The size is taken once and bounds both the names and the data. The stream reads from this
    // same file, so file.pos() is the place the stream has reached.
    const qint64 fileSize = file.size();
    for (qint32 i = 0; i < count; ++i) {
        QString name;
        if (!CCachePackageItem::readName(in, fileSize - file.pos(), &name, error))
            return false;
        qint8 type = 0;
        qint32 size = 0;
        in >> type >> size;
        const qint64 offset = file.pos();
        // The comparison is made against the bytes that remain, not as offset + size against the
        // file size: in a file of 100 bytes with the data at 40, a size of 60 passes and 61 is
        // refused.
        if (in.status() != QDataStream::Ok || size < 0 || size > fileSize - offset) {
            *error = QStringLiteral("Package item %1 runs past the end of the file").arg(i);
            return false;
        }
        const auto itemType = CCachePackageItem::typeFromValue(type);
        // The item gets no QObject parent because the unique_ptr in the list owns it; a parent
        // would be a second owner.
        items->push_back(std::make_unique<CCachePackageItem>(name, itemType, size, offset, nullptr));
        // Steps over the data to the next record's header. The data itself is not read here.
        if (!file.seek(offset + size)) {
            *error = QStringLiteral("Package item %1 runs past the end of the file").arg(i);
            return false;
        }
    }
    return true;
}

bool readIndexedIndex(QFile &file, QDataStream &in, qint32 count, CCachePackage::ItemList *items,
                      QString *error)
{
    const qint64 fileSize = file.size();
    // indexSize is read to bring the stream to the data offset, which follows it; the checks below
    // rest on dataOffset alone.
    qint64 indexSize = 0;
    qint64 dataOffset = 0;
    in >> indexSize >> dataOffset;
    // A data offset below 42 would lie inside the header itself. One equal to the file size is
    // allowed, since a package whose items are all empty ends there.
    if (in.status() != QDataStream::Ok || dataOffset < indexedHeaderSize || dataOffset > fileSize) {
        *error = QStringLiteral("Input file is not valid cache file (header is not valid)");
        return false;
    }
    if (!countFits(count, dataOffset - indexedHeaderSize, minIndexEntrySize)) {
        *error = QStringLiteral("Package claims %1 items but its index holds only %2 bytes")
                     .arg(count)
                     .arg(dataOffset - indexedHeaderSize);
        return false;
    }
    // The index stores no offsets, so they are summed: with the data at 100 and sizes of 30 and
    // 50, the items start at 100 and 130. The order of the index entries must therefore be the
    // order of the data.
    qint64 offset = dataOffset;
    for (qint32 i = 0; i < count; ++i) {
        qint8 type = 0;
        qint64 size = 0;
        in >> type >> size;
        QString name;
        // The name may use no more than what is left up to the item data, so a damaged length
        // cannot make the reader take item data for a name.
        if (in.status() != QDataStream::Ok
            || !CCachePackageItem::readName(in, dataOffset - file.pos(), &name, error)) {
            // readName is not called when the type or size could not be read, and the error is
            // then still empty; this text fills in for it.
            if (error->isEmpty())
                *error = QStringLiteral("Package index ends inside item %1").arg(i);
            return false;
        }
        // Keeps offset at or below the file size after each addition, so the subtraction never
        // turns negative and the running sum cannot overflow.
        if (size < 0 || size > fileSize - offset) {
            *error = QStringLiteral("Package item %1 runs past the end of the file").arg(i);
            return false;
        }
        const auto itemType = CCachePackageItem::typeFromValue(type);
        items->push_back(std::make_unique<CCachePackageItem>(name, itemType, size, offset, nullptr));
        offset += size;
    }
    // Looks at where the walk ended, as the entries must all lie before the data. An index that
    // ends earlier is accepted, because the items are found through dataOffset and not through the
    // end of the index.
    if (file.pos() > dataOffset) {
        *error = QStringLiteral("Package index overlaps the item data");
        return false;
    }
    return true;
}

// The file an import writes an item of the index to: a document always as the cache's document file.
QString writtenPath(const CCachePackageItem &item)
{
    // Non-document items keep the path they work out for themselves, which is empty for a refused
    // name.
    if (!item.isDocument())
        return item.absolutePath();
    const QDir documents = CCachePackageItem::folderOf(CCachePackageItem::DocumentItem);
    return documents.absoluteFilePath(CVariables::magazineFilename());
}

// Why the package is refused when two of its items would be written to the same file (a data item named
// like the document would replace it); empty when no two do.
QString collisionText(const CCachePackage::ItemList &items)
{
    // Maps each target path to the index of the first item that writes there. Two documents in one
    // package collide too, because writtenPath gives both the same file: documents at 0 and 3 are
    // reported as items 0 and 3.
    QHash<QString, int> written;
    for (int i = 0; i < int(items.size()); ++i) {
        const QString path = writtenPath(*items[size_t(i)]);
        if (path.isEmpty())
            continue; // a refused name, which the import reports on its own
        const auto first = written.constFind(path);
        if (first != written.cend()) {
            return QStringLiteral("Package items %1 (%2) and %3 (%4) would both be written to %5")
                .arg(first.value())
                .arg(items[size_t(first.value())]->fileName())
                .arg(i)
                .arg(items[size_t(i)]->fileName(), QFileInfo(path).fileName());
        }
        written.insert(path, i);
    }
    return QString();
}

// Removes one entry of a folder, with its content if it is a real folder, and returns false when
// something could not be removed.
bool removeEntry(const QFileInfo &info)
{
    // A link is removed itself; removeRecursively would empty the folder it points to.
    if (info.isDir() && !info.isSymLink())
        return QDir(info.absoluteFilePath()).removeRecursively();
    return QFile::remove(info.absoluteFilePath());
}

// Creates the empty file that isOwnedFolder looks for; its presence counts, not its content. The
// folder must exist already, since opening a file does not create folders.
bool writeMarker(const QString &folder)
{
    QFile marker(QDir(folder).filePath(CCachePackage::ownerMarker));
    return marker.open(QIODevice::WriteOnly);
}

// Hidden and system entries are included so that a folder holding nothing but hidden files does
// not look empty to clearOwnedFolder, which would then mark it as the program's own.
QFileInfoList folderEntries(const QString &path)
{
    return QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// How much one zip may unpack to: the setting "package/maxUnpackedSize" (bytes) and "package/maxUnpackRatio"
// times the zip's own size, whichever is smaller. A few kilobytes of zip can otherwise fill the disk.
qint64 unpackLimit(qint64 zipSize)
{
    // A setting that is missing, not a number, zero or negative falls back to the default, so the
    // limit cannot be switched off by a bad value.
    const QSettings settings;
    bool ok = false;
    qint64 total = settings.value(QStringLiteral("package/maxUnpackedSize")).toLongLong(&ok);
    if (!ok || total <= 0)
        total = CCachePackage::defaultMaxUnpackedSize;
    qint64 ratio = settings.value(QStringLiteral("package/maxUnpackRatio")).toLongLong(&ok);
    if (!ok || ratio <= 0)
        ratio = CCachePackage::defaultMaxUnpackRatio;
    // At least 1, because the next step divides by it. Example with a total of 1000 and a ratio of
    // 100: a zip of 5 bytes gives 1000 / 5 = 200, so the product 500 is formed and returned; a zip
    // of 20 bytes gives 50, the ratio is above that, and the limit is 1000.
    const qint64 zip = qMax<qint64>(zipSize, 1);
    // The product is formed only where it stays below total.
    return ratio > total / zip ? total : qMin(total, ratio * zip);
}

QString tooLargeText(const QString &zipFile, qint64 limit)
{
    return QStringLiteral("Zip file %1 unpacks to more than %2 bytes")
        .arg(QFileInfo(zipFile).fileName())
        .arg(limit);
}

// Copies the entry the zip is at into target, counting its bytes into *unpacked; refuses (false, with
// *error set) once *unpacked passes limit, whatever the entry's header claimed.
bool copyZipEntry(QuaZip &zip, const QString &target, qint64 limit, qint64 *unpacked, QString *error)
{
    // Opens whichever entry the zip currently stands at, so the caller must have moved there with
    // goToFirstFile or goToNextFile.
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Unable to read zip entry %1").arg(zip.getCurrentFileName());
        return false;
    }
    QFile out(target);
    // The folder is made here because a zip may hold "a/b.txt" without an entry of its own for
    // "a/".
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("Unable to create file %1: %2").arg(target, out.errorString());
        return false;
    }
    QByteArray buffer(int(CCachePackageItem::blockSize), Qt::Uninitialized);
    for (;;) {
        const qint64 got = entry.read(buffer.data(), buffer.size());
        if (got < 0) {
            *error = QStringLiteral("Unable to read zip entry %1").arg(zip.getCurrentFileName());
            return false;
        }
        if (got == 0)
            break;
        *unpacked += got;
        // *unpacked runs on over all entries of the zip, so many small entries meet the same limit
        // as one large entry. The test comes before the write: the block that passes the limit
        // does not reach the disk.
        if (*unpacked > limit) {
            *error = tooLargeText(zip.getZipName(), limit);
            return false;
        }
        // A write that stops part of the way is continued: the next one meets the fault with its reason.
        for (qint64 done = 0; done < got;) {
            const qint64 written = out.write(buffer.constData() + done, got - done);
            if (written <= 0) {
                *error = QStringLiteral("Unable to write file %1: %2").arg(target, out.errorString());
                return false;
            }
            done += written;
        }
    }
    if (!out.flush() && !out.flush()) {
        *error = QStringLiteral("Unable to write file %1: %2").arg(target, out.errorString());
        return false;
    }
    // The checksum of an entry that was read to its end is compared when it is closed, so the
    // error code has to be looked at after close and not before.
    entry.close();
    if (entry.getZipError() != UNZ_OK) {
        *error = QStringLiteral("Damaged zip entry %1").arg(zip.getCurrentFileName());
        return false;
    }
    return true;
}
}

CCachePackage::CCachePackage(QObject *parent)
    : QObject(parent)
{
}

CCachePackage::~CCachePackage() = default;

// The legacy magic is accepted in Viewer mode alone, and as a prefix, so what fills the rest of
// the bytes read does not matter. The instance is tested first because the mode is asked of the
// engine context.
bool CCachePackage::testMagic(const QByteArray &header)
{
    if (CEngineContext::instance() && CEngineContext::appMode() == CEngineContext::Viewer
        && header.startsWith(legacyMagic))
        return true;
    return header == magic;
}

// Looks at the magic and nothing else: a file that passes can still be refused by readHeader for
// its version or for being cut short. A file that cannot be opened, or is shorter than the magic,
// gives false.
bool CCachePackage::startsAsPackage(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && testMagic(file.read(versionOffset));
}

// Expects the file at its start and leaves it just after the count, where the two layouts part.
// The magic is read from the file directly and the rest through the stream; that works because
// both move the same position.
CCachePackage::HeaderFault CCachePackage::readHeader(QFile &file, QDataStream &in, Header *header)
{
    if (!testMagic(file.read(versionOffset)))
        return HeaderFault::WrongMagic;
    in >> header->version;
    if (in.status() != QDataStream::Ok)
        return HeaderFault::Invalid;
    // Compared unsigned, so a negative version counts as a very large one: -1 becomes 65535 and is
    // refused. The tests for version 0 and 1 further on can therefore take the version as not
    // negative.
    if (quint16(header->version) > quint16(currentFormat))
        return HeaderFault::UnknownFormat;
    in >> header->count;
    return in.status() == QDataStream::Ok ? HeaderFault::None : HeaderFault::Invalid;
}

QString CCachePackage::headerFaultText(HeaderFault fault, const Header &header, const QString &packagePath)
{
    // An import names the package it was asked for; a listing reports the fault alone.
    const QString suffix = packagePath.isEmpty() ? QString() : QStringLiteral(": ") + packagePath;
    // UnknownFormat builds its own text since it also names the version; the other faults take the
    // suffix, which is empty for a listing.
    switch (fault) {
    case HeaderFault::WrongMagic:
        return QStringLiteral("Input file is not valid cache file (wrong or missing header)") + suffix;
    case HeaderFault::Invalid:
        return QStringLiteral("Input file is not valid cache file (header is not valid)") + suffix;
    case HeaderFault::UnknownFormat:
        if (packagePath.isEmpty())
            return QStringLiteral("File can't be opened: Unknown format ") + QString::number(header.version);
        return QStringLiteral("File can't be opened: Unknown format: %1(file name: %2)")
            .arg(header.version)
            .arg(packagePath);
    case HeaderFault::None:
        break;
    }
    return QString();
}

// Reads the index without writing anything. A failure sets *error and returns an empty list;
// success leaves *error untouched, so a caher must pass in an empty string if it wants to test it
// afterwards.
CCachePackage::ItemList CCachePackage::getItemsList(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(error, QStringLiteral("Unable to open package to import ") + fileName);
    QDataStream in(&file);
    Header header;
    const HeaderFault fault = readHeader(file, in, &header);
    if (fault != HeaderFault::None)
        return refuse(error, headerFaultText(fault, header, QString()));
    // Tested before the version, so an empty package is reported as empty whatever its format.
    if (header.count == 0)
        return refuse(error, QStringLiteral("File is empty"));
    // Version 0 is refused for listing, and so for readDocument and importFiles, while
    // importPackage still reads it through importSequential.
    if (header.version == 0)
        return refuse(error, QStringLiteral("File can't be opened: Format is not supported (too old)."));
    ItemList items;
    QString reason;
    bool ok = false;
    if (header.version == 1) {
        // Version 1 files are sequential, as the whole-package import reads them.
        ok = countFits(header.count, file.size() - file.pos(), minSequentialRecordSize)
             && readSequentialIndex(file, in, header.count, &items, &reason);
    } else {
        ok = readIndexedIndex(file, in, header.count, &items, &reason);
    }
    if (!ok) {
        // The reason is still empty when countFits refused a version 1 package, because that test
        // writes no text of its own.
        if (reason.isEmpty()) {
            reason = QStringLiteral("Package claims %1 items but holds only %2 bytes")
                         .arg(header.count)
                         .arg(file.size());
        }
        return refuse(error, reason);
    }
    // Checked here so that readDocument, importIndexed and importFiles all refuse a package in
    // which one item would replace another.
    const QString collision = collisionText(items);
    if (!collision.isEmpty())
        return refuse(error, collision);
    return items;
}

// Fetches the project document straight into memory, leaving the cache folders alone. An empty
// array is returned on failure, so the caller should look at *error to tell that from an empty
// document.
QByteArray CCachePackage::readDocument(const QString &fileName, QString *error)
{
    QString listError;
    const ItemList items = getItemsList(fileName, &listError);
    if (!listError.isEmpty()) {
        *error = listError;
        return QByteArray();
    }
    // Both the type and the file extension must match; the first such item in index order is
    // taken.
    const auto document = std::find_if(items.cbegin(), items.cend(), [](const auto &item) {
        return item->isDocument() && item->fileName().endsWith(CVariables::magazineFileExtension());
    });
    if (document == items.cend()) {
        *error = QStringLiteral("The package holds no project document");
        return QByteArray();
    }
    QFile file(fileName);
    // The index checked that the item lies inside the file, so its size is bounded by the file's.
    if (!file.open(QIODevice::ReadOnly) || !file.seek((*document)->offset())) {
        *error = QStringLiteral("Unable to read package file: ") + fileName;
        return QByteArray();
    }
    const QByteArray data = file.read((*document)->size());
    // The file was opened anew after its index was checked and may have become shorter since. A
    // short read is refused instead of being returned as a cut-off document.
    if (data.size() != (*document)->size()) {
        *error = QStringLiteral("Unable to read package file: ") + fileName;
        return QByteArray();
    }
    return data;
}

// Sets an atomic flag and nothing more, so a direct call from another thread reaches an import
// that is still running, whereas a queued call waits until the package's thread is free. Imports
// and exports clear the flag when they start, so an abort that arrives earlier does not stop them.
void CCachePackage::doAbort()
{
    m_abort.storeRelease(1);
}

// The size goes out before the position, so a receiver knows the range when the position arrives.
void CCachePackage::updateSubProgress(int writedBytes, int totalBytes)
{
    emit subSizeChanged(totalBytes);
    emit subPosChanged(writedBytes);
}

void CCachePackage::resetTotalProgress()
{
    m_totalPos = 0;
}

// Takes the bytes of one step, not a position, and adds them up across items. resetTotalProgress
// has to run before the first item, or the sum goes on from the previous operation.
void CCachePackage::addTotalProgress(int bytes)
{
    m_totalPos += bytes;
    emit totalPosChanged(int(m_totalPos));
}

// ---- Export ----

QStringList CCachePackage::packFolders(const QStringList &folders, QString *error)
{
    QStringList zips;
    for (const QString &name : folders) {
        // A name that does not resolve to a place inside the cache comes back empty and is skipped
        // with a warning, like a folder that is missing. Neither counts as a failure in *error.
        const QString folder = CSafePath::resolve(CAppPaths::cachePath(), name);
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            qCWarning(lcPackage) << "Web archive folder not found:" << name;
            continue;
        }
        const QString failure = packFolder(folder, folder + QStringLiteral(".zip"));
        if (!failure.isEmpty()) {
            // With an error string the first failure is kept and later ones do not replace it;
            // without one, failures are only logged. Packing goes on with the next folder in both
            // cases.
            if (!error)
                qCWarning(lcPackage).noquote() << "Unable to pack web archive folder" << name << failure;
            else if (error->isEmpty())
                *error = failure;
            continue;
        }
        // Returns names, not paths, so they can join the project's data file names: the folder
        // "site" is packed to "site.zip" beside it and listed as "site.zip". Import turns this
        // back by unpacking to the path without its last four characters.
        zips.append(name + QStringLiteral(".zip"));
    }
    return zips;
}

QString CCachePackage::packFolder(const QString &folder, const QString &zipPath)
{
    // Through a save file: a zip the disk cannot hold is never left in place of an older one, and the
    // reason of a failed write is the file's own.
    CSaveFile file(zipPath);
    // Prefers the file's own error text, since the zip library reports a failed write without the
    // reason the disk gave.
    const auto failed = [&file, &zipPath](const QString &what) {
        return file.errorText().isEmpty() ? QStringLiteral("Unable to write %1: %2").arg(zipPath, what)
                                          : file.errorText();
    };
    // Unbuffered: the zip writer seeks back into what it wrote, and a seek that had to write out a
    // buffer would fail without the disk's reason.
    if (!file.open(QIODevice::Unbuffered))
        return failed(file.errorString());
    QuaZip zip(&file);
    // Closing the zip would otherwise close the file beneath it as well, and file.finish() still
    // needs it open to put the new zip in place.
    zip.setAutoClose(false);
    if (!zip.open(QuaZip::mdCreate))
        return failed(QStringLiteral("the zip cannot be started"));
    // Subfolders as entries of their own (an empty one too) and files, hidden ones left out; in name order,
    // so the same folder packs to the same zip.
    QStringList entries;
    const QDir::Filters filters = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot;
    for (QDirIterator it(folder, filters, QDirIterator::Subdirectories); it.hasNext();)
        entries.append(it.next());
    std::sort(entries.begin(), entries.end());
    const QDir root(folder);
    QByteArray buffer;
    for (const QString &path : qAsConst(entries)) {
        // A folder is stored as a name ending in a slash and without data, which is how unpackZip
        // recognises it; the read loop below is skipped for it.
        const bool isFolder = QFileInfo(path).isDir();
        const QString name = root.relativeFilePath(path) + (isFolder ? QStringLiteral("/") : QString());
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name, path)))
            return failed(QStringLiteral("cannot add %1").arg(name));
        QFile source(path);
        if (!isFolder && !source.open(QIODevice::ReadOnly))
            return QStringLiteral("Unable to read %1: %2").arg(path, source.errorString());
        buffer.resize(int(CCachePackageItem::blockSize));
        while (!isFolder) {
            const qint64 got = source.read(buffer.data(), buffer.size());
            if (got < 0)
                return QStringLiteral("Unable to read %1: %2").arg(path, source.errorString());
            if (got == 0)
                break;
            if (entry.write(buffer.constData(), got) != got)
                return failed(QStringLiteral("cannot add %1").arg(name));
        }
        // Closing the entry writes out what the compressor still holds, so an error can appear
        // only now.
        entry.close();
        if (entry.getZipError() != ZIP_OK)
            return failed(QStringLiteral("cannot add %1").arg(name));
    }
    // Writes the zip's directory of entries, so it must come before file.finish(). The returns
    // above leave without finish(), which keeps an older zip as it was.
    zip.close();
    if (zip.getZipError() != ZIP_OK)
        return failed(QStringLiteral("the zip cannot be finished"));
    return file.finish() ? QString() : file.errorText();
}

// Reads the open project, so it belongs on the thread that owns it. The result holds plain names,
// which exportContent and cleanupUnneededCache can use without touching the project. Without an
// open project the content is empty.
CCachePackage::ExportContent CCachePackage::collectExportContent()
{
    ExportContent content;
    CMagazine *magazine = CEngineContext::magazine();
    if (!magazine)
        return content;
    content.dataFiles = magazine->filesRecursive();
    content.webArchives = magazine->webArchives();
    for (CBase *object : magazine->allItemsVar(CBase::WithPages)) {
        // The tests run from left to right, so the font is asked for only when the style exists.
        if (object->type() != CEnums::Block || !object->style() || !object->style()->font())
            continue;
        const QString family = object->style()->font()->family();
        // Leaves out empty names, families with the prefix tested here and families already noted,
        // so each remaining family is listed once.
        if (family.isEmpty() || family.startsWith(QLatin1String("Kestrova"))
            || content.fontFamilies.contains(family))
            continue;
        qCDebug(lcPackage) << "Add user font" << family;
        content.fontFamilies.append(family);
    }
    return content;
}

// Does more than list: packFolders writes the zips of the web archives into the cache on each
// call. Duplicates and empty names are dropped afterwards, so one file becomes one item.
QStringList CCachePackage::dataFiles(const ExportContent &content, QString *error)
{
    QStringList files = content.dataFiles;
    files += packFolders(content.webArchives, error);
    files.removeDuplicates();
    files.removeAll(QString());
    return files;
}

// Finds the files for the families in three steps: first among the cached fonts, then among the
// system's fonts for families still missing, and finally it takes out files that the program ships
// itself. A family that is found nowhere is left out without an error.
QStringList CCachePackage::fontFiles(const QStringList &families)
{
    CCacheFonts *fonts = CCacheFonts::instance();
    if (!fonts)
        return QStringList();
    QStringList names = families;
    qCDebug(lcPackage) << "Project font names" << names;
    QStringList result;

    // Refreshed before the index is fetched, so that the search does not work on an outdated one.
    fonts->refreshCacheFontCache();
    const CCacheFonts::FolderIndex cached = fonts->cacheCacheFonts();
    for (auto it = names.begin(); it != names.end();) {
        const QStringList files = cached.values(*it);
        if (files.isEmpty()) {
            ++it;
            continue;
        }
        result += files;
        // A family found in the cache is taken off the list, so the system search below copies
        // nothing for it. erase returns the next position, which is why the loop header does not
        // advance.
        it = names.erase(it);
    }

    const CCacheFonts::SystemIndex system = fonts->cacheSystemFonts();
    for (const QString &name : qAsConst(names)) {
        for (auto folder = system.cbegin(); folder != system.cend(); ++folder) {
            for (const QString &file : folder.value().values(name)) {
                // A system font is listed once its copy succeeded, because the export item is made
                // from the bare file name and not from the system folder's path.
                if (QFile::copy(folder.key() + QLatin1Char('/') + file, CAppPaths::fontsPath() + file))
                    result.append(file);
            }
        }
    }

    // Without a resources folder there is nothing to compare with, and all files found stay in the
    // result.
    const QString ownFonts = CAppPaths::resourcesPath();
    if (!ownFonts.isEmpty()) {
        const QStringList shipped = QDir(ownFonts + QStringLiteral("fonts/"))
                                        .entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf"),
                                                    QStringLiteral("*.fon")},
                                                   QDir::Files | QDir::Hidden | QDir::NoSymLinks);
        for (const QString &file : shipped)
            result.removeAll(file);
    }
    // One item a file: two families may name the same one.
    result.removeDuplicates();
    qCDebug(lcPackage) << "Project font files" << result;
    return result;
}

// Collects and exports in one call on the calling thread, which must therefore be the one that
// owns the project. For work on another thread, collect first and pass the result to
// exportContent.
void CCachePackage::exportPackage(const QString &outputFilename)
{
    exportContent(outputFilename, collectExportContent());
}

// Builds the item list in a fixed order, document, data files, fonts, and writePackage keeps that
// order in the file. The project's part comes from content alone.
void CCachePackage::exportContent(QString outputFilename, CCachePackage::ExportContent content)
{
    qCInfo(lcPackage) << QStringLiteral("Starting export to %1").arg(outputFilename);
    // The items live as long as this owner, to the end of the export.
    QObject owner;
    QList<CCachePackageItem *> items;
    items.append(new CCachePackageItem(CAppPaths::cachePath() + CVariables::magazineFilename(),
                                       CCachePackageItem::DocumentItem, &owner));
    const QString dataPath = CAppPaths::dataPath();
    // Every item or none: a web archive that cannot be packed fails the export (the old package stays).
    QString packError;
    const QStringList files = dataFiles(content, &packError);
    if (!packError.isEmpty()) {
        // Ends before the output file is opened, and finishWith reports the failure as the one
        // answer to this request.
        finishWith(packError);
        return;
    }
    for (const QString &name : files) {
        // Names with a colon or a slash, such as a URL or a path, are not plain files of the data
        // folder. They and names without a file there are left out without failing the export.
        if (name.contains(QLatin1Char(':')) || name.contains(QLatin1Char('/')) || !QFileInfo(dataPath + name).isFile())
            continue;
        items.append(new CCachePackageItem(name, CCachePackageItem::DataItem, &owner));
    }
    for (const QString &file : fontFiles(content.fontFamilies))
        items.append(new CCachePackageItem(file, CCachePackageItem::FontItem, &owner));
    qCInfo(lcPackage) << QStringLiteral("%1 items to be exported.").arg(items.size());
    exportItems(outputFilename, items);
}

// Writes a ready item list and reports the outcome. The items stay the caller's and must live
// until this returns. writePackage does not look at m_abort between items.
void CCachePackage::exportItems(const QString &outputFilename, const QList<CCachePackageItem *> &items)
{
    emit totalPosChanged(0);
    emit subPosChanged(0);
    m_abort.storeRelease(0);
    const QString error = writePackage(outputFilename, items);
    if (error.isEmpty())
        qCInfo(lcPackage) << QStringLiteral("Project successfully exported to %1.").arg(outputFilename);
    finishWith(error);
}

// Turns an error text into the closing signal: empty means success, anything else failure. The
// controller lists its requests in the order they are answered, so an operation must reach this
// once and then return.
void CCachePackage::finishWith(const QString &error)
{
    if (error.isEmpty()) {
        emit operationFinished(QStringList(), QString());
        return;
    }
    qCWarning(lcPackage) << error;
    emit operationFailed(error);
}

// Returns the failure's text, or an empty string on success. The target is replaced by
// file.finish() at the end, so a return before it leaves the old package in place.
QString CCachePackage::writePackage(const QString &outputFilename, const QList<CCachePackageItem *> &items)
{
    // Unbuffered: a buffered flush that a full disk stops part of the way gives no reason ("Unknown
    // error"); a direct write meets the full disk with its own. The package's blocks are large anyway.
    CSaveFile file(outputFilename);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QStringLiteral("Unable to create file: %1: %2").arg(outputFilename, file.errorString());

    // The header and index go to memory first, so indexSize and dataOffset are known before writing.
    QByteArray index;
    {
        // writeRawData puts down the bare magic; the stream operator would add a length in front,
        // and readHeader would no longer find the magic at byte 0. The two zeros hold the places
        // of the index size and data offset.
        QDataStream header(&index, QIODevice::WriteOnly);
        header.writeRawData(magic.constData(), magic.size());
        header << currentFormat << qint32(items.size()) << qint64(0) << qint64(0);
        // The import derives the offsets by summing these sizes, so an item must later write
        // exactly the number of bytes it states here. Type, size and name follow the order in
        // which readIndexedIndex reads them.
        for (const CCachePackageItem *item : items)
            header << qint8(item->type()) << item->size() << item->fileName();
        // Now the index is complete, its length is the data offset. With one item named "a" the
        // entry takes 1 + 8 + 4 + 2 = 15 bytes, so the data starts at 42 + 15 = 57 and the index
        // size is 57 - 26 = 31. Seeking back overwrites the two zeros and leaves the length
        // unchanged.
        const qint64 dataOffset = index.size();
        header.device()->seek(indexSizeOffset);
        header << qint64(dataOffset - indexSizeOffset) << dataOffset;
    }
    qint64 totalSize = 0;
    for (const CCachePackageItem *item : items)
        totalSize += item->size();
    emit totalSizeChanged(int(totalSize));
    if (file.write(index) != index.size())
        return file.errorText();

    resetTotalProgress();
    QDataStream out(&file);
    for (int i = 0; i < items.size(); ++i) {
        CCachePackageItem *item = items.at(i);
        qCDebug(lcPackage) << QStringLiteral("Item No %1... (%2)").arg(i).arg(item->fileName());
        // The connections last for this one write. The items belong to the caller, and if they
        // stayed connected, a second export of the same item would count its bytes twice.
        const QMetaObject::Connection block =
            connect(item, &CCachePackageItem::blockWritten, this, &CCachePackage::updateSubProgress);
        const QMetaObject::Connection bytes =
            connect(item, &CCachePackageItem::bytesWritten, this, &CCachePackage::addTotalProgress);
        const bool ok = item->write(out, nullptr);
        disconnect(block);
        disconnect(bytes);
        // The file's reason comes first, as it names the disk's fault; the item's text is used
        // when the file itself reports none, for example when the source could not be read.
        if (!ok)
            return file.errorText().isEmpty() ? QStringLiteral("Unable to write package file: ") + item->errorText()
                                              : file.errorText();
    }
    emit totalPosChanged(int(totalSize));
    emit subSizeChanged(1);
    emit subPosChanged(1);
    if (!file.finish())
        return file.errorText();
    return QString();
}

// ---- Import ----

void CCachePackage::importPackage(QString inputFilename)
{
    // Clears what an earlier import left, so finishImport cannot hand out an old document name or
    // old item errors.
    m_importTimer.start();
    emit totalPosChanged(0);
    emit subPosChanged(0);
    m_abort.storeRelease(0);
    m_xmlFilename.clear();
    m_errors.clear();

    QFile file(inputFilename);
    if (!file.open(QIODevice::ReadOnly)) {
        emit operationFailed(QStringLiteral("Unable to open package to import: ") + inputFilename);
        return;
    }
    QDataStream in(&file);
    Header header;
    const HeaderFault fault = readHeader(file, in, &header);
    if (fault != HeaderFault::None) {
        emit operationFailed(headerFaultText(fault, header, inputFilename));
        return;
    }
    // Versions 0 and 1 have the sequential layout and go on from the current position. The indexed
    // path lists the package again from its start, so this file is closed first.
    if (header.version <= 1) {
        importSequential(file, in, header.count, inputFilename);
        return;
    }
    file.close();
    importIndexed(inputFilename);
}

void CCachePackage::importSequential(QFile &file, QDataStream &in, qint32 count, const QString &inputFilename)
{
    if (count == 0) {
        qCWarning(lcPackage) << "File is empty";
        emit operationFailed(QStringLiteral("File is empty"));
        return;
    }
    // Bounds the count by the bytes that are left, so neither the walk nor the import loop starts
    // on a count the file cannot hold.
    if (!countFits(count, file.size() - file.pos(), minSequentialRecordSize)) {
        emit operationFailed(
            QStringLiteral("Package claims %1 items but holds only %2 bytes").arg(count).arg(file.size()));
        return;
    }
    // The names are checked before anything is written; an index that cannot be walked fails below,
    // at the record that breaks it, as before.
    const qint64 first = file.pos();
    ItemList index;
    QString reason;
    if (readSequentialIndex(file, in, count, &index, &reason)) {
        const QString collision = collisionText(index);
        if (!collision.isEmpty()) {
            emit operationFailed(collision);
            return;
        }
    }
    // The walk moved the file on to the last record it reached, so the import has to go back to
    // the first one.
    if (!file.seek(first)) {
        emit operationFailed(QStringLiteral("Unable to read package file: ") + inputFilename);
        return;
    }
    // A walk that ran into the end leaves an error in the stream, and QDataStream keeps it until
    // it is reset; the first record would then fail although it can be read.
    in.resetStatus();
    qCInfo(lcPackage) << QStringLiteral("%1 items to be imported.").arg(count);
    // Progress is counted in bytes of the package file here, headers included, so the position is
    // simply file.pos().
    emit totalSizeChanged(int(file.size()));
    emit totalPosChanged(int(file.pos()));
    emit subPosChanged(0);
    for (qint32 i = 0; i < count; ++i) {
        // Covers an abort between two records. Within a record the item watches m_abort itself,
        // and its failure is sorted out below.
        if (isAborted()) {
            emit operationFailed(QStringLiteral("Aborted on item %1/%2").arg(i).arg(count));
            return;
        }
        // Lives for one turn of the loop: leaving the scope removes it from its parent and drops
        // the connection.
        CCachePackageItem item(this);
        connect(&item, &CCachePackageItem::blockReaded, this, &CCachePackage::updateSubProgress);
        // A failed record leaves the stream inside its data, so the import stops there.
        const bool ok = item.readSequential(in, file.size() - file.pos(), &m_abort);
        qCDebug(lcPackage) << QStringLiteral("Item No %1... (%2)").arg(i).arg(item.absolutePath());
        emit totalPosChanged(int(file.pos()));
        if (!ok) {
            // An abort makes the record fail just as damaged data does, so the flag decides which
            // text is reported.
            emit operationFailed(isAborted() ? QStringLiteral("Aborted on item %1/%2").arg(i).arg(count)
                                             : QStringLiteral("Unable to read package file: ") + item.errorText());
            return;
        }
        if (item.isDocument())
            m_xmlFilename = item.absolutePath();
    }
    finishImport(inputFilename);
}

// Checks the whole index first, then reads the items at their offsets. An unreadable item is noted
// in m_errors and the rest still come in, except for the document, whose failure ends the import.
void CCachePackage::importIndexed(const QString &inputFilename)
{
    QString error;
    const ItemList items = getItemsList(inputFilename, &error);
    if (!error.isEmpty()) {
        emit operationFailed(error);
        return;
    }
    QFile file(inputFilename);
    if (!file.open(QIODevice::ReadOnly)) {
        emit operationFailed(QStringLiteral("Unable to open package to import: ") + inputFilename);
        return;
    }
    QDataStream in(&file);
    qint64 totalSize = 0;
    for (const auto &item : items)
        totalSize += item->size();
    emit totalSizeChanged(int(totalSize));
    resetTotalProgress();
    bool ok = true;
    for (int j = 0; j < int(items.size()) && ok; ++j) {
        // Leaves the loop with ok still true, so control reaches finishImport, which reports the
        // abort as the one closing signal.
        if (isAborted()) {
            qCInfo(lcPackage) << "Aborted on " << j << " of " << items.size() << " item.";
            break;
        }
        ok = importIndexedItem(in, items[size_t(j)].get(), j);
    }
    // importIndexedItem has already emitted operationFailed; going on to finishImport would answer
    // the request a second time.
    if (!ok)
        return;
    // Items that failed part of the way added fewer bytes than their size, so the position is set
    // to the total here.
    emit totalPosChanged(int(totalSize));
    emit subSizeChanged(1);
    emit subPosChanged(1);
    finishImport(inputFilename);
}

// Returns false only when the import must stop, and has then emitted the failure itself. Any other
// item failure is added to m_errors and returns true.
bool CCachePackage::importIndexedItem(QDataStream &stream, CCachePackageItem *item, int index)
{
    connect(item, &CCachePackageItem::blockReaded, this, &CCachePackage::updateSubProgress);
    connect(item, &CCachePackageItem::bytesRead, this, &CCachePackage::addTotalProgress);
    // The stream is shared by all items and keeps an error from an earlier one, which would make
    // the reads that follow fail. The seek in the next step makes up for the position that item
    // left behind.
    stream.resetStatus();
    const bool read = stream.device()->seek(item->offset()) && item->read(stream, &m_abort);
    if (!read) {
        // The item has no text of its own when the seek failed, because read was then not called.
        const QString text = item->errorText().isEmpty() ? QStringLiteral("Unable to seek to the item data")
                                                         : item->errorText();
        if (item->isDocument() && item->absolutePath().endsWith(QLatin1String(".mgp"))) {
            emit operationFailed(QStringLiteral("Unable to read package file: ") + text);
            return false;
        }
        qCWarning(lcPackage) << "Can't read file:" << item->absolutePath() << text;
        m_errors.append(text);
        return true;
    }
    qCDebug(lcPackage) << QStringLiteral("Item No %1... (%2)").arg(index).arg(item->absolutePath());
    if (item->isDocument())
        m_xmlFilename = item->absolutePath();
    // Reverses packFolders: "site.zip" is unpacked into the folder "site" next to it. The zip is
    // removed afterwards whether unpacking worked or not, and a failure becomes an item error.
    if (item->absolutePath().endsWith(QLatin1String(".zip"))) {
        const QString zip = item->absolutePath();
        QString error;
        if (!unpackZip(zip, zip.left(zip.size() - 4), &error)) {
            qCWarning(lcPackage) << "Can't unpack:" << zip << error;
            m_errors.append(error);
        }
        QFile::remove(zip);
    }
    return true;
}

void CCachePackage::finishImport(const QString &inputFilename)
{
    // Catches an abort that came during the last item, after the loop's final check. Item errors
    // do not make the import fail; they travel with operationFinished.
    if (isAborted()) {
        emit operationFailed(QStringLiteral("Aborted"));
        return;
    }
    qCDebug(lcPackage) << "XML Filename:" << m_xmlFilename;
    emit subSizeChanged(1);
    emit subPosChanged(1);
    qCInfo(lcPackage) << QStringLiteral("Project successfully imported from %1.").arg(inputFilename) << "elapsed"
                      << m_importTimer.elapsed();
    emit operationFinished(m_errors, m_xmlFilename);
}

// Works in two passes: the first checks names and claimed sizes, the second writes and counts the
// bytes that really come out. On failure it returns false with the reason in *error.
bool CCachePackage::unpackZip(const QString &zipFile, const QString &folder, QString *error)
{
    QuaZip zip(zipFile);
    if (!zip.open(QuaZip::mdUnzip)) {
        *error = QStringLiteral("Unable to open zip file %1").arg(zipFile);
        return false;
    }
    // Every name and the sizes the entries claim are checked before anything is written, so a hostile
    // archive leaves nothing behind.
    const qint64 limit = unpackLimit(QFileInfo(zipFile).size());
    qint64 claimed = 0;
    const QList<QuaZipFileInfo64> entries = zip.getFileInfoList64();
    for (const QuaZipFileInfo64 &entry : entries) {
        if (CSafePath::resolve(folder, entry.name, error).isEmpty()) {
            *error = QStringLiteral("Zip entry refused in %1: %2").arg(QFileInfo(zipFile).fileName(), *error);
            return false;
        }
        // Claimed sizes are unsigned 64-bit values and are capped at limit + 1 before the
        // conversion, so a huge one cannot turn negative. With a limit of 1000, an entry claiming
        // 2^63 bytes adds 1001 and is refused in the next test.
        claimed += qint64(qMin<quint64>(entry.uncompressedSize, quint64(limit) + 1));
        if (claimed > limit) {
            *error = tooLargeText(zipFile, limit);
            return false;
        }
    }
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Unable to create folder %1").arg(folder);
        return false;
    }
    // The files written so far go again when an entry unpacks to more than its header said.
    QStringList written;
    qint64 unpacked = 0;
    // Returns false so that it can stand directly in the return statement of the loop below.
    const auto dropWritten = [&written] {
        for (const QString &file : qAsConst(written))
            QFile::remove(file);
        return false;
    };
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString name = zip.getCurrentFileName();
        // Resolved again here: a folder made by an earlier entry must not lead outside either.
        const QString target = CSafePath::resolve(folder, name, error);
        if (target.isEmpty())
            return false;
        // An entry for a folder carries no data. It is created even when no file follows, so empty
        // folders survive the round trip from packFolder.
        if (name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(target)) {
                *error = QStringLiteral("Unable to create folder %1").arg(target);
                return false;
            }
            continue;
        }
        // Listed before the copy starts, so that the file which passes the limit halfway is
        // removed with the others.
        written.append(target);
        if (!copyZipEntry(zip, target, limit, &unpacked, error))
            return unpacked > limit ? dropWritten() : false;
    }
    // goToNextFile returns false at the end of the list as well as on a fault; the zip's error
    // code tells the two apart.
    if (zip.getZipError() != UNZ_OK) {
        *error = QStringLiteral("Damaged zip file %1").arg(zipFile);
        return false;
    }
    return true;
}

// ---- Selective import ----

void CCachePackage::importFiles(QString package, QStringList fileNames)
{
    // Brings in the named items that are not on disk yet and leaves existing files as they are.
    m_abort.storeRelease(0);
    QString error;
    ItemList items = getItemsList(package, &error);
    // Compares with the names stored in the package, so it has to run before a document is renamed
    // below.
    const auto unasked = [&fileNames](const std::unique_ptr<CCachePackageItem> &item) {
        return !fileNames.contains(item->fileName());
    };
    items.erase(std::remove_if(items.begin(), items.end(), unasked), items.end());
    // Compares counts, so each name must be asked for once: a name given twice, or one shared by a
    // data item and a font, makes them differ and the request is refused. A package that cannot be
    // listed yields no items and ends here too if any name was asked for.
    if (int(items.size()) != fileNames.size())
        return finishWith(QStringLiteral("Some files not found"));
    QFile file(package);
    if (!file.open(QIODevice::ReadOnly))
        return finishWith(QStringLiteral("Unable to open package file: ") + package);
    QDataStream in(&file);
    for (const auto &item : items) {
        // Gives the document the cache's own file name, the same target that writtenPath assumed
        // in the collision check.
        if (item->isDocument())
            item->setName(CVariables::magazineFilename());
        if (!item->absolutePath().isEmpty() && QFileInfo::exists(item->absolutePath()))
            continue;
        // The first item that cannot be read ends the request; files already written stay.
        if (!file.seek(item->offset()) || !item->read(in, &m_abort))
            return finishWith(QStringLiteral("Unable to read"));
    }
    finishWith(QString());
}

// ---- Clean-up ----

bool CCachePackage::isOwnedFolder(const QString &path)
{
    // A folder counts as the program's own when it lies strictly inside the application data
    // folder or carries the marker file. The application data folder itself does not qualify by
    // its place. Both paths are cleaned first, so ".." parts and trailing slashes do not affect
    // the comparison.
    const QString appData = QDir::cleanPath(CAppPaths::appDataPath());
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (folder != appData && CSafePath::isInside(appData, folder))
        return true;
    return QFileInfo(QDir(folder).filePath(ownerMarker)).isFile();
}

bool CCachePackage::clearOwnedFolder(const QString &path)
{
    // A folder that has to be created is marked at once, so a later clean-up recognises it even
    // when it lies outside the application data folder.
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(path);
        writeMarker(path);
        return true;
    }
    const QFileInfoList entries = folderEntries(path);
    // An empty folder may be claimed because nothing in it can be lost. Once files are there
    // without a marker, this chance is gone and the folder is refused below.
    if (entries.isEmpty()) {
        writeMarker(path);
        return true;
    }
    if (!isOwnedFolder(path)) {
        qCWarning(lcPackage) << "Folder holds files the program did not put there; it is not cleaned:" << path;
        return false;
    }
    for (const QFileInfo &entry : entries) {
        // The marker stays, otherwise the next clean-up of a folder outside the application data
        // would be refused. An entry that cannot be removed is logged and the others are still
        // tried.
        if (entry.fileName() != ownerMarker && !removeEntry(entry))
            qCWarning(lcPackage) << "Unable to remove" << entry.absoluteFilePath();
    }
    return true;
}

void CCachePackage::cleanupCache()
{
    clearOwnedFolder(CAppPaths::cachePath());
    clearOwnedFolder(CAppPaths::fontsPath());
    // In the editor the databases folder is left untouched.
    if (!CAppPaths::isEditor())
        clearOwnedFolder(CAppPaths::databasesPath());
    // Finishes the request even if a folder was refused; clearOwnedFolder has logged that itself.
    finishWith(QString());
}

void CCachePackage::cleanupUnneededCache(CCachePackage::ExportContent content)
{
    const QString cache = CAppPaths::cachePath();
    // The same ownership rule as in clearOwnedFolder, but here a refused folder fails the request
    // with a text.
    if (!isOwnedFolder(cache)) {
        finishWith(QStringLiteral("Folder holds files the program did not put there; it is not cleaned: ")
                   + cache);
        return;
    }
    // Called without an error string, so an archive that cannot be packed is logged and does not
    // stop the clean-up. The zips packed by this call are in the list and therefore kept.
    const QStringList keep = dataFiles(content);
    QDir dir(cache);
    // Lists the files directly in the cache folder; subfolders, such as unpacked web archives, are
    // not touched. The marker is named in the test because a leading dot hides a file on Unix but
    // not on Windows, where it would be listed.
    for (const QString &name : dir.entryList(QDir::Files)) {
        if (!keep.contains(name) && name != ownerMarker)
            dir.remove(name);
    }
    finishWith(QString());
}
