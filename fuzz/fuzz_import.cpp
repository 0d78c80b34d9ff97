// Fuzzes the import of a package into the cache: the indexed and the old sequential layout, item copying,
// zip unpacking and the selective import. Aborts when an import writes anywhere but the program's data
// folder, or leaves a packed web archive behind.
#include "utilities/cappaths.h"
#include "ccachepackage.h"
#include "ccachepackageitem.h"
#include "fuzzsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
QString inputPath()
{
    static const QString path = KestrovaFuzz::scratchFile(QStringLiteral("input.oka"));
    return path;
}

// Every file and folder below the temporary folder, as absolute paths.
QSet<QString> entriesBelow(const QString &folder)
{
    QSet<QString> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.insert(it.next());
    return entries;
}

[[noreturn]] void fail(const char *what, const QString &path)
{
    std::fprintf(stderr, "fuzz_import: %s: %s\n", what, qPrintable(path));
    std::abort();
}

// What the temporary folder holds before any input: the profile and the folders the program made.
QSet<QString> &baseline()
{
    static QSet<QString> entries;
    return entries;
}

bool isInside(const QString &folder, const QString &path)
{
    return path.startsWith(folder);
}

// Anything new outside the data folder is a write the import must not make.
void checkNothingOutside()
{
    const QString data = CAppPaths::appDataPath();
    for (const QString &entry : entriesBelow(KestrovaFuzz::scratchFolder())) {
        if (!baseline().contains(entry) && !isInside(data, entry) && entry != inputPath())
            fail("written outside the data folder", entry);
    }
}

// Format version of the input; the indexed layout starts with version 2.
int formatVersion(const uint8_t *data, size_t size)
{
    const size_t versionAt = size_t(CCachePackage::magic.size());
    return size < versionAt + 2 ? -1 : qint16(quint16(data[versionAt] << 8 | data[versionAt + 1]));
}

// A whole-package import of the indexed layout unpacks every item whose name ends with ".zip" (exactly
// that case) and removes the zip (the old sequential layout keeps its items as they are). A zip found
// inside a folder that another item unpacked is content of that archive, not a leftover.
void checkNoZipLeft(const CCachePackage::ItemList &items)
{
    const QLatin1String zip(".zip");
    QStringList zips;
    for (const auto &item : items) {
        if (!item->isDocument() && item->absolutePath().endsWith(zip))
            zips.append(item->absolutePath());
    }
    for (const QString &path : zips) {
        if (!QFileInfo(path).isFile())
            continue;
        const auto unpackedInto = [&path, &zip](const QString &other) {
            return path.startsWith(other.left(other.size() - zip.size()) + QLatin1Char('/'));
        };
        if (std::none_of(zips.cbegin(), zips.cend(), unpackedInto))
            fail("packed web archive left behind", path);
    }
}

// Empties the data folder back to its starting state, so each input starts alike.
void restoreDataFolder()
{
    for (const QString &entry : entriesBelow(CAppPaths::appDataPath())) {
        if (baseline().contains(entry) || !QFileInfo::exists(entry))
            continue;
        const QFileInfo info(entry);
        if (info.isDir() && !info.isSymLink())
            QDir(entry).removeRecursively();
        else
            QFile::remove(entry);
    }
    for (const QString &entry : entriesBelow(KestrovaFuzz::scratchFolder())) {
        if (!baseline().contains(entry) && entry != inputPath())
            fail("left behind after the clean-up", entry);
    }
}
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    KestrovaFuzz::initialize(argc, argv);
    CAppPaths::init();
    CCachePackage::clearOwnedFolder(CAppPaths::cachePath());
    baseline() = entriesBelow(KestrovaFuzz::scratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (KestrovaFuzz::writeInput("input.oka", data, size).isEmpty())
        return 0;

    QString error;
    const CCachePackage::ItemList items = CCachePackage::getItemsList(inputPath(), &error);

    CCachePackage package;
    package.importPackage(inputPath());
    checkNothingOutside();
    if (formatVersion(data, size) >= 2)
        checkNoZipLeft(items);
    restoreDataFolder();

    // The selective import of every item the index names.
    QStringList names;
    for (const auto &item : items)
        names.append(item->fileName());
    if (!names.isEmpty()) {
        package.importFiles(inputPath(), names);
        checkNothingOutside();
        restoreDataFolder();
    }
    return 0;
}
