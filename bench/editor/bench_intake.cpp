// The media intake. Hashing: eight 64 MiB files through CDataHasher against md5sum over the same files
// (throughput at least 0.9 of md5sum's, so time at most 1.11 times). Intake: folders of 100 small files
// (half 64 x 48 pictures, half 1 KiB texts) through the whole pipeline into an empty cache, at 250, 1,000
// and 4,000 files; the time per file must grow at most 1.5 times from 1,000 to 4,000, and at 1,000 files
// the pipeline may take at most 1.5 times a plain loop doing the same reads, digests, copies and thumbnails.
#include "utilities/cappaths.h"
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "cdatablocktreeitem.h"
#include "cdatacollection.h"
#include "cdatahasher.h"
#include "cdataprocessor.h"

#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

namespace {
constexpr int hashFiles = 8;
constexpr qint64 hashFileSize = 64 * 1024 * 1024;
// Time is the inverse of throughput: if md5sum needs 900 ms, the hasher may take 1,000 ms.
constexpr double hashTarget = 1.0 / 0.9;
constexpr int filesPerFolder = 100;
// Used by position: entry 1 also feeds the plain loop, and entries 1 and 2 give the growth. Keep
// the order ascending.
const int intakeSizes[] = {250, 1000, 4000};
constexpr double growthTarget = 1.5;
constexpr double loopTarget = 1.5;

const QString hashMeasure = QStringLiteral("hash");
const QString md5sum = QStringLiteral("md5sum");
// This name and the next spell out sizes from intakeSizes, so they must change together with it.
const QString intakeMeasure = QStringLiteral("intake4000");
const QString loopMeasure = QStringLiteral("intake1000");
const QString loop = QStringLiteral("loop");

QString benchFolder(const QString &name)
{
    const QString path = CBenchEnvironment::homePath() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}

// Returns an empty list as soon as one file cannot be opened.
QStringList makeHashFiles()
{
    QStringList files;
    QByteArray block(1024 * 1024, 0);
    for (int f = 0; f < hashFiles; ++f) {
        const QString path = benchFolder(QStringLiteral("hash")) + QStringLiteral("/%1.bin").arg(f);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        for (qint64 written = 0; written < hashFileSize; written += block.size()) {
            // Changes one byte in every 4,096, which is cheaper than refilling the block yet makes
            // each MiB differ from the others in its file, and each file from the rest. File 1 in
            // its third MiB gets 31 + 2 = 33 at all 256 places.
            for (int i = 0; i < block.size(); i += 4096)
                block[i] = char(f * 31 + written / block.size() + i);
            file.write(block);
        }
        files.append(path);
    }
    return files;
}

// Folders of 100 files each: even numbers are 64 x 48 pictures, odd ones 1 KiB texts, all of them different.
QString makeIntakeFolder(int files)
{
    const QString root = benchFolder(QStringLiteral("intake%1").arg(files));
    QImage image(64, 48, QImage::Format_RGB32);
    for (int i = 0; i < files; ++i) {
        // File 250 goes to folder002/file00250. The zero padding makes order by name the same as
        // order by number.
        const QString folder
            = root + QStringLiteral("/folder%1").arg(i / filesPerFolder, 3, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        const QString base = folder + QStringLiteral("/file%1").arg(i, 5, 10, QLatin1Char('0'));
        if (i % 2 == 0) {
            // The unsigned product wraps at 32 bits and the shift keeps its upper 24 as the
            // colour, below an opaque alpha. For i = 2 the product is 0x3c6ef362, so the colour is
            // 3c6ef3.
            image.fill(QColor::fromRgb(QRgb(0xff000000u | uint(i * 2654435761u >> 8))));
            // A second mark taken from the number: picture 130 gets a pixel at x 2, y 2 with red
            // 130. The image is reused, and the fill above wipes the previous mark.
            image.setPixel(i % 64, (i / 64) % 48, qRgb(i % 256, 0, 0));
            image.save(base + QStringLiteral(".png"));
        } else {
            QFile text(base + QStringLiteral(".txt"));
            // The letter repeats every 26 files, so the number in the first eight bytes keeps the
            // texts different. File 27 is "27" padded to eight characters, then 1,016 times "b";
            // the size stays 1,024.
            if (text.open(QIODevice::WriteOnly))
                text.write(QByteArray(1024, char('a' + i % 26))
                               .replace(0, 8, QByteArray::number(i).rightJustified(8)));
        }
    }
    return root;
}

// An empty cache and index, as after a reset of the project.
void emptyCache()
{
    QDir cache = CAppPaths::cacheDir();
    // Lists files only, so subfolders of the cache stay.
    for (const QString &name : cache.entryList(QDir::Files | QDir::Hidden))
        cache.remove(name);
    CDataCollection::instance()->clear();
}

// The tree is flat, one block per file under the root, and is built before the clock starts.
double hashWithHasher(const QStringList &files)
{
    CDataBlockTreeItem root(CDataBlockTreeItem::RootItem);
    for (const QString &file : files) {
        auto *block = new CDataBlockTreeItem(CDataBlockTreeItem::BlockItem, &root);
        block->setPath(file);
        block->setValue(file);
    }
    CDataHasher hasher;
    QEventLoop loop;
    QObject::connect(&hasher, &CDataPipelineStage::stopped, &loop, &QEventLoop::quit);
    const double s = CBenchComparison::seconds([&] {
        // The loop is entered only if the stage started; otherwise no stopped signal would come to
        // end it.
        if (hasher.start(&root))
            loop.exec();
    });
    // 32 is the length of an MD5 digest in hex. Only the last file's hash is looked at.
    return root.children().last()->pathHash().size() == 32 ? s : -1;
}

double hashWithMd5sum(const QStringList &files)
{
    QProcess process;
    const double s = CBenchComparison::seconds([&] {
        process.start(QStringLiteral("md5sum"), files);
        // Waits without a time limit. Starting the process counts towards its time.
        process.waitForFinished(-1);
    });
    // md5sum prints one line per file, so a launch that failed, leaving no output, also ends as
    // -1.
    return process.exitCode() == 0 && process.readAllStandardOutput().count('\n') == files.size() ? s : -1;
}

// Emptying the cache stays outside the timed part. A canceled run leaves blocks at 0, fails the
// count below and returns -1.
double intake(const QString &folder, int files)
{
    emptyCache();
    CDataProcessor processor;
    QEventLoop loop;
    int blocks = 0;
    // With the loop as context the lambda is disconnected when the loop is destroyed, which
    // happens before the processor goes, as the loop is declared after it.
    QObject::connect(&processor, &CDataProcessor::finished, &loop, [&](CDataBlockTreeItem *root) {
        blocks = root->blockCount(true);
        loop.quit();
    });
    QObject::connect(&processor, &CDataProcessor::canceled, &loop, &QEventLoop::quit);
    const double s = CBenchComparison::seconds([&] {
        if (processor.start(folder))
            loop.exec();
    });
    // Each folder gives one gallery of its pictures and one block per text.
    const int lastFolder = files % filesPerFolder;
    // A full folder gives 50 texts and 1 gallery, 51 blocks. For 250 files that is 2 * 51 plus 25
    // + 1 for the last 50 files, 128 in all; for 1,000 files it is 510.
    const int expected = files / filesPerFolder * (filesPerFolder / 2 + 1) + (lastFolder ? lastFolder / 2 + 1 : 0);
    return blocks == expected ? s : -1;
}

// An empty result stands for both an empty file and one that could not be opened.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The same reads, digests, copies and thumbnails without the pipeline: a text file read as its analysis reads
// it, every file read for its digest and again for its copy under the digest name, and every copied picture
// loaded for its thumbnail.
double plainLoop(const QStringList &files)
{
    emptyCache();
    const QDir cache = CAppPaths::cacheDir();
    int copied = 0;
    const double s = CBenchComparison::seconds([&] {
        for (const QString &path : files) {
            const bool picture = path.endsWith(QLatin1String(".png"));
            // Leaves only the timed lambda; the count of copies then falls short and the run
            // returns -1.
            if (!picture && readAll(path).isEmpty())
                return;
            const QByteArray digest = QCryptographicHash::hash(readAll(path), QCryptographicHash::Md5).toHex();
            const QString target = cache.absoluteFilePath(QString::fromLatin1(digest) + QLatin1Char('.')
                                                          + QFileInfo(path).suffix());
            const QByteArray content = readAll(path);
            QFile copy(target);
            // Adds 1 only if the target opened and took every byte, so a short write also shows in
            // the final count.
            copied += copy.open(QIODevice::WriteOnly) && copy.write(content) == content.size();
            // Flushes the copy to disk before the picture is loaded back from it.
            copy.close();
            if (picture) {
                // A 64 x 48 picture is scaled up to 128 x 96, keeping its shape, and saved beside
                // the copy with .jpg added to the full name.
                QImage(target)
                    .scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    .save(target + QStringLiteral(".jpg"));
            }
        }
    });
    return copied == files.size() ? s : -1;
}

// Goes exactly one level down, matching the layout makeIntakeFolder writes; files directly in the
// folder are not listed.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    const QStringList folders = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &sub : folders) {
        const QDir dir(folder + QLatin1Char('/') + sub);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            files.append(dir.absoluteFilePath(name));
    }
    return files;
}

QString sizeName(const char *what, int files)
{
    return QStringLiteral("%1%2").arg(QLatin1String(what)).arg(files);
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    CAppPaths::setIsEditor(true);
    CAppPaths::init();

    // The benchmark lambdas hold references to this list, and later to folders and loopFiles, so
    // all of them must live until the benchmarks have run.
    const QStringList hashInputs = makeHashFiles();
    CBenchComparison::add(hashMeasure, [&hashInputs] { return hashWithHasher(hashInputs); },
                          {{md5sum, [&hashInputs] { return hashWithMd5sum(hashInputs); }}});

    QVector<QString> folders;
    for (int files : intakeSizes)
        folders.append(makeIntakeFolder(files));
    const QStringList loopFiles = filesBelow(folders.at(1));
    // Growth: the largest intake with the smaller ones run in the same iterations.
    CBenchComparison::add(
        intakeMeasure, [&folders] { return intake(folders.at(2), intakeSizes[2]); },
        {{sizeName("intake", intakeSizes[0]), [&folders] { return intake(folders.at(0), intakeSizes[0]); }},
         {sizeName("intake", intakeSizes[1]), [&folders] { return intake(folders.at(1), intakeSizes[1]); }}},
        3);
    // Overhead: 1,000 files through the pipeline next to the plain loop over them, paired run by run.
    CBenchComparison::add(loopMeasure, [&folders] { return intake(folders.at(1), intakeSizes[1]); },
                          {{loop, [&loopFiles] { return plainLoop(loopFiles); }}}, 7);

    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Media intake (hash: medians of 5; growth: medians of 3; loop: medians of 7)"));
    table.addRatio(QStringLiteral("CDataHasher vs md5sum"), QStringLiteral("%1 x 64 MiB").arg(hashFiles),
                   collector.milliseconds(hashMeasure), md5sum,
                   collector.milliseconds(hashMeasure + QLatin1Char(':') + md5sum), hashTarget,
                   collector.pairedRatio(hashMeasure, md5sum));

    // The smaller sizes are read from the runs made beside the largest one, under names such as
    // intake4000:intake1000, and not from the separate intake1000 series paired with the loop.
    auto intakeMs = [&collector](int index) {
        return index == 2 ? collector.milliseconds(intakeMeasure)
                          : collector.milliseconds(intakeMeasure + QLatin1Char(':')
                                                   + sizeName("intake", intakeSizes[index]));
    };
    for (int index : {0, 1, 2}) {
        const double ms = intakeMs(index);
        // A measure that did not run gets no row.
        if (ms == CBenchTable::notRun)
            continue;
        table.addValue(
            QStringLiteral("intake into an empty cache"), QStringLiteral("%1 files").arg(intakeSizes[index]),
            QStringLiteral("%1 ms, %2 ms a file").arg(ms, 0, 'f', 1).arg(ms / intakeSizes[index], 0, 'f', 3),
            ms, 0);
    }
    table.addRatio(QStringLiteral("intake vs plain loop"), QStringLiteral("%1 files").arg(intakeSizes[1]),
                   collector.milliseconds(loopMeasure), loop,
                   collector.milliseconds(loopMeasure + QLatin1Char(':') + loop), loopTarget,
                   collector.pairedRatio(loopMeasure, loop));
    const double smallMs = intakeMs(1);
    const double largeMs = intakeMs(2);
    const double factor = double(intakeSizes[2]) / intakeSizes[1];
    // Divides the growth in time by the growth in files. If 1,000 files take 500 ms and 4,000 take
    // 2,600 ms, 5.2 / 4 gives 1.30, within the 1.5 allowed. Without both times the result is -1,
    // which also avoids dividing by zero.
    const double growth = smallMs > 0 && largeMs > 0 ? (largeMs / smallMs) / factor : -1;
    table.addValue(QStringLiteral("growth of the per-file time"),
                   QStringLiteral("%1 -> %2 files").arg(intakeSizes[1]).arg(intakeSizes[2]),
                   QStringLiteral("%1 (1.00 is linear)").arg(growth, 0, 'f', 2), growth, growthTarget);
    return table.print() ? 0 : 1;
}
