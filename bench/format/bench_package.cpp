// Package export and import of a project with a 200 MB cache (the document and its data files)
// against a plain copy of the same files (std::filesystem::copy_file, as cp does it), in the same
// run. Everything lives in a temporary folder that is removed at the end.
#include "utilities/cappaths.h"
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchproject.h"
#include "cbenchtable.h"
#include "ccachepackage.h"
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "utilities/cvariables.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <filesystem>

#include <unistd.h>
#include <memory>

namespace {
constexpr double importTarget = 1.5;
constexpr qint64 mebibyte = 1 << 20;
// 200 MB of data files: a few large media files and many smaller ones.
struct FileGroup
{
    int count;
    qint64 size;
};
const FileGroup dataFiles[] = {{8, 16 * mebibyte}, {36, 2 * mebibyte}};

struct Setup
{
    QTemporaryDir root;
    std::unique_ptr<CProject> project;
    QString package;
    qint64 bytes = 0;

    QString folder(const char *name) const { return root.filePath(QLatin1String(name)) + QLatin1Char('/'); }
};

bool writeDataFile(const QString &path, qint64 size, quint32 seed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QRandomGenerator random(seed);
    QByteArray block(int(mebibyte), Qt::Uninitialized);
    for (qint64 written = 0; written < size; written += block.size()) {
        random.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

// Writes every dirty page out, so a measured copy does not wait for the write-back of the one before.
void settle()
{
    ::sync();
}

// Removes the files of a folder (not the folder).
void emptyFolder(const QString &path)
{
    QDir dir(path);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
    settle();
}

enum class Flush { No, ToDisk };

// Copies every file of one folder into another, as cp does, and with Flush::ToDisk waits until the
// copies are on disk (as a save file's commit does); answers the seconds or -1.
double copyFolder(const QString &from, const QString &to, Flush flush = Flush::No)
{
    emptyFolder(to);
    const QStringList names = QDir(from).entryList(QDir::Files);
    bool ok = true;
    const double seconds = CBenchComparison::seconds([&] {
        for (const QString &name : names) {
            std::error_code error;
            const std::string source = QString(from + name).toStdString();
            const std::string target = QString(to + name).toStdString();
            ok = std::filesystem::copy_file(source, target, error) && ok;
        }
        if (flush == Flush::ToDisk)
            settle();
    });
    return ok ? seconds : -1;
}

double exportOnce(Setup *s)
{
    QFile::remove(s->package);
    settle();
    CCachePackage package;
    bool ok = false;
    QObject::connect(&package, &CCachePackage::operationFinished, [&ok] { ok = true; });
    const double seconds = CBenchComparison::seconds([&] { package.exportPackage(s->package); });
    return ok ? seconds : -1;
}

double importOnce(Setup *s)
{
    // As loading a package does: the cache is emptied first.
    if (!CCachePackage::clearOwnedFolder(CAppPaths::cachePath()))
        return -1;
    settle();
    CCachePackage package;
    bool ok = false;
    QObject::connect(&package, &CCachePackage::operationFinished, [&ok] { ok = true; });
    const double seconds = CBenchComparison::seconds([&] { package.importPackage(s->package); });
    return ok && package.errors().isEmpty() ? seconds : -1;
}

// The project's cache: data files named by the blocks' media, and the document.
bool prepare(Setup *s)
{
    if (!s->root.isValid())
        return false;
    CAppPaths::setCachePath(s->folder("cache"));
    CAppPaths::init();
    // Marks the new, empty cache folder as the program's own, so the import's clean-up may empty it.
    if (!CCachePackage::clearOwnedFolder(CAppPaths::cachePath()))
        return false;
    for (const char *name : {"copy-out", "copy-in"})
        QDir().mkpath(s->folder(name));
    QStringList media;
    quint32 seed = 1;
    for (const FileGroup &group : dataFiles) {
        for (int i = 0; i < group.count; ++i) {
            const QString name = QStringLiteral("media-%1.bin").arg(media.size(), 3, 10, QLatin1Char('0'));
            if (!writeDataFile(CAppPaths::cachePath() + name, group.size, seed++))
                return false;
            media.append(name);
            s->bytes += group.size;
        }
    }
    s->project = std::make_unique<CProject>();
    CBenchProject::build(s->project->magazine(), 1000, media);
    CContentController::setMagazine(s->project->magazine());
    s->package = s->folder("package") + QStringLiteral("project.oka");
    QDir().mkpath(s->folder("package"));
    // The package the import reads and the files its copy reads, also when only the import is measured.
    return s->project->saveToFile(CAppPaths::cachePath() + CVariables::magazineFilename()) && exportOnce(s) >= 0
           && copyFolder(CAppPaths::cachePath(), s->folder("copy-out")) >= 0;
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    auto setup = std::make_unique<Setup>();
    if (!prepare(setup.get())) {
        qWarning("Could not prepare the project's cache in %s", qPrintable(setup->root.path()));
        return 2;
    }
    Setup *s = setup.get();
    // Export reads the cache into the package; its copy reads the cache into another folder.
    // The package is written through a save file, whose commit waits until the data is on disk; the
    // second baseline does the same after its copy.
    CBenchComparison::add(QStringLiteral("export"), [s] { return exportOnce(s); },
                          {{QStringLiteral("copy"),
                            [s] { return copyFolder(CAppPaths::cachePath(), s->folder("copy-out")); }},
                           {QStringLiteral("copysync"),
                            [s] {
                                return copyFolder(CAppPaths::cachePath(), s->folder("copy-out"), Flush::ToDisk);
                            }}},
                          3);
    // Import writes the package's items into the emptied cache; its copy writes the same files into
    // another emptied folder.
    CBenchComparison::add(QStringLiteral("import"), [s] { return importOnce(s); },
                          {{QStringLiteral("copy"),
                            [s] { return copyFolder(s->folder("copy-out"), s->folder("copy-in")); }}},
                          3);
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    const QString size = QStringLiteral("%1 MB in %2 files").arg(s->bytes / mebibyte).arg(QDir(CAppPaths::cachePath()).entryList(QDir::Files).size());
    CBenchTable table(QStringLiteral("Project packages (medians of 3, engine and copy alternating; "
                                     "ratio: median of the ratios of adjacent runs)"));
    auto addRatio = [&](const QString &measure, const QString &name, const QString &label,
                        const QString &baseline, double target) {
        table.addRatio(measure, size, collector.milliseconds(name), label,
                       collector.milliseconds(name + QLatin1Char(':') + baseline), target,
                       collector.pairedRatio(name, baseline));
    };
    addRatio(QStringLiteral("package export vs file copy"), QStringLiteral("export"), QStringLiteral("copy"),
             QStringLiteral("copy"), 0);
    addRatio(QStringLiteral("package export vs file copy + sync"), QStringLiteral("export"),
             QStringLiteral("copy+sync"), QStringLiteral("copysync"), 0);
    addRatio(QStringLiteral("package import vs file copy"), QStringLiteral("import"), QStringLiteral("copy"),
             QStringLiteral("copy"), importTarget);
    CContentController::setMagazine(nullptr);
    const bool ok = table.print();
    setup.reset(); // removes the temporary folder
    return ok ? 0 : 1;
}
