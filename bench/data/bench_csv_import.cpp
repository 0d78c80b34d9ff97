// The database converter's CSV fill of a 100,000-row, 8-column file against the sqlite3 program's
// ".import" of the same file into a new database, alternating in the same run; and the peak memory of a
// fill whose source holds a 200 MB line (millions of fields), measured in a child process of its own.
// Everything lives in a temporary folder that is removed at the end.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchmemory.h"
#include "cbenchtable.h"
#include "cdatabaseconverter.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
constexpr double fillTarget = 1.5;
constexpr int rows = 100000;
constexpr int columns = 8;
// Within the converter's bound on a source's size.
constexpr qint64 longLineBytes = 30 * 1000 * 1000;
// The peak above the process before the load, as a multiple of the source's size: the bytes read and
// their text (two bytes a character) are 3x; nothing may grow with the line's fields.
constexpr double longLineTarget = 3.5;

struct Setup
{
    QTemporaryDir root;
    QString csv;
    QString path(const char *name) const { return root.filePath(QLatin1String(name)); }
};

// A header line, then rows whose fields are plain, quoted with a ";" inside, or quoted with a doubled
// quote inside.
bool writeCsv(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text;
    for (int c = 0; c < columns; ++c)
        text += (c ? ";" : "") + QByteArray("column") + QByteArray::number(c);
    text += '\n';
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c)
                text += ';';
            const QByteArray value = QByteArray::number(r * columns + c);
            switch ((r + c) % 4) {
            case 0:
                text += "\"text " + value + "; more\"";
                break;
            case 1:
                text += "\"say \"\"" + value + "\"\"\"";
                break;
            default:
                text += "value " + value;
                break;
            }
        }
        text += '\n';
    }
    return file.write(text) == text.size();
}

double fillOnce(Setup *s)
{
    QFile::remove(s->path("engine.sqlite"));
    CDatabaseConverter converter;
    converter.setDatabaseFolder(s->root.path());
    converter.setDatabase(QStringLiteral("engine.sqlite"));
    converter.setFieldNames(true);
    bool ok = false;
    const double seconds = CBenchComparison::seconds([&] {
        ok = converter.openFile(s->csv) && converter.fillDatabase();
    });
    return ok ? seconds : -1;
}

// A header of eight names, a line of longLineBytes of short fields (left out: more fields than names), and
// two rows that must be kept.
bool writeLongLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("a;b;c;d;e;f;g;h\n") < 0)
        return false;
    const QByteArray piece = QByteArray("v123456;").repeated(1 << 16);
    for (qint64 written = 0; written < longLineBytes; written += piece.size()) {
        if (file.write(piece) != piece.size())
            return false;
    }
    return file.write("end\n1;2;3;4;5;6;7;8\n1;2;3;4;5;6;7;8\n") > 0;
}

// The child's side: fills from path and prints the resident bytes before and the peak.
int measureLongLine(const QString &path)
{
    QTemporaryDir dir;
    const qint64 before = CBenchMemory::residentBytes();
    CDatabaseConverter converter;
    converter.setDatabaseFolder(dir.path());
    converter.setDatabase(QStringLiteral("long.sqlite"));
    converter.setFieldNames(true);
    if (!converter.openFile(path) || !converter.fillDatabase()
        || CDatabaseConverter::dataRowCount(dir.filePath(QStringLiteral("long.sqlite"))) != 2)
        return 1;
    QTextStream(stdout) << before << ' ' << CBenchMemory::peakResidentBytes() << '\n';
    return 0;
}

// The peak above the start of a fill of the long line, as a multiple of the source's size; -1 on failure.
double longLinePeak(Setup *s)
{
    const QString path = s->path("long.csv");
    if (!writeLongLine(path))
        return -1;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--long-line-memory"), path});
    const bool finished = child.waitForFinished(600000);
    const QList<QByteArray> numbers = child.readAllStandardOutput().simplified().split(' ');
    const qint64 size = QFileInfo(path).size();
    QFile::remove(path);
    if (!finished || child.exitCode() != 0 || numbers.size() != 2)
        return -1;
    return double(numbers.at(1).toLongLong() - numbers.at(0).toLongLong()) / size;
}

double importOnce(Setup *s)
{
    QFile::remove(s->path("sqlite3.sqlite"));
    QProcess process;
    bool ok = false;
    const double seconds = CBenchComparison::seconds([&] {
        process.start(QStringLiteral("sqlite3"), {s->path("sqlite3.sqlite")});
        process.write(QStringLiteral(".mode csv\n.separator ;\n.import %1 data\n").arg(s->csv).toUtf8());
        process.closeWriteChannel();
        ok = process.waitForFinished(120000) && process.exitCode() == 0;
    });
    return ok ? seconds : -1;
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--long-line-memory"))
        return measureLongLine(args.at(2));
    benchmark::Initialize(&argc, argv);

    auto setup = std::make_unique<Setup>();
    Setup *s = setup.get();
    s->csv = s->path("data.csv");
    if (!s->root.isValid() || !writeCsv(s->csv)) {
        qWarning("Could not write the CSV file in %s", qPrintable(s->root.path()));
        return 2;
    }
    // Both must import every row, or the comparison means nothing.
    if (fillOnce(s) < 0 || importOnce(s) < 0 || CDatabaseConverter::dataRowCount(s->path("engine.sqlite")) != rows
        || CDatabaseConverter::dataRowCount(s->path("sqlite3.sqlite")) != rows) {
        qWarning("The fill or the sqlite3 import did not give %d rows", rows);
        return 2;
    }
    CBenchComparison::add(QStringLiteral("fill"), [s] { return fillOnce(s); },
                          {{QStringLiteral("import"), [s] { return importOnce(s); }}}, 5);
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("CSV import (medians of 5, converter and sqlite3 alternating; "
                                     "ratio: median of the ratios of adjacent runs)"));
    table.addRatio(QStringLiteral("converter fill vs sqlite3 .import"),
                   QStringLiteral("%1 rows x %2 columns").arg(rows).arg(columns),
                   collector.milliseconds("fill"),
                   QStringLiteral("sqlite3"), collector.milliseconds("fill:import"), fillTarget,
                   collector.pairedRatio(QStringLiteral("fill"), QStringLiteral("import")));
    const double peak = longLinePeak(s);
    table.addValue(QStringLiteral("peak memory of a fill with a long line"),
                   QStringLiteral("%1 MB on one line").arg(longLineBytes / 1000000),
                   peak < 0 ? QStringLiteral("failed")
                            : QStringLiteral("%1x the source's size above the process before the fill")
                                  .arg(peak, 0, 'f', 2),
                   peak, longLineTarget);
    const bool ok = table.print();
    setup.reset();
    return ok ? 0 : 1;
}
