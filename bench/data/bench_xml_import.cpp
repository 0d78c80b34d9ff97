// The database converter's XML fill of a 20,000-row, 8-field file against its CSV fill of the same table
// (the same rows through the same row writer), and the XML fill's growth from 5,000 to 20,000 rows, all
// alternating in the same run. Everything lives in a temporary folder that is removed at the end.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "cdatabaseconverter.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {
constexpr double csvTarget = 2.0;
constexpr double growthTarget = 4.8;
constexpr int rows = 20000;
constexpr int fewRows = 5000;
constexpr int columns = 8;

// Owns the temporary folder: destroying the struct deletes the sources and databases in it, so it
// must outlive every fill.
struct Setup
{
    QTemporaryDir root;
    QString path(const QString &name) const { return root.filePath(name); }
};

// Both writers take their cells from here, which keeps the two sources the same table. The number
// differs for every cell: row 2, column 3 gives 2 * 8 + 3, "value 19".
QByteArray value(int row, int column)
{
    return "value " + QByteArray::number(row * columns + column);
}

// A short write counts as a failure too, so a truncated source is not measured.
bool write(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The fields go out unquoted, which works because no value holds a ";", a quote or a line break.
bool writeCsv(const QString &path, int count)
{
    QByteArray text;
    for (int c = 0; c < columns; ++c)
        text += (c ? ";" : "") + QByteArray("field") + QByteArray::number(c);
    text += '\n';
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < columns; ++c)
            text += (c ? ";" : "") + value(r, c);
        text += '\n';
    }
    return write(path, text);
}

// The element names match the CSV header's field names, and the values need no escaping, being
// letters, digits and a space.
bool writeXml(const QString &path, int count)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<table>\n";
    for (int r = 0; r < count; ++r) {
        text += "  <row>";
        for (int c = 0; c < columns; ++c) {
            const QByteArray tag = "field" + QByteArray::number(c);
            text += '<' + tag + '>' + value(r, c) + "</" + tag + '>';
        }
        text += "</row>\n";
    }
    return write(path, text + "</table>\n");
}

// Loads the source and fills a new database from it; the seconds both took, or -1.
double fillOnce(Setup *s, const QString &source, const QString &database)
{
    // Without this a repeated run would meet the database of the run before. On the first run
    // there is nothing to remove, and the result is ignored.
    QFile::remove(s->path(database));
    CDatabaseConverter converter;
    converter.setDatabaseFolder(s->root.path());
    converter.setDatabase(database);
    converter.setFieldNames(true);
    // Must name the element that writeXml puts around each record; it is set for the CSV source as
    // well.
    converter.setXmlTag(QStringLiteral("row"));
    bool ok = false;
    const double seconds = CBenchComparison::seconds([&] {
        // A failed load skips the fill and leaves ok false. The converter's setup and the removal
        // of the old database stay outside the timed part.
        ok = converter.openFile(s->path(source)) && converter.fillDatabase();
    });
    return ok ? seconds : -1;
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    auto setup = std::make_unique<Setup>();
    Setup *s = setup.get();
    if (!s->root.isValid() || !writeCsv(s->path("table.csv"), rows) || !writeXml(s->path("table.xml"), rows)
        || !writeXml(s->path("few.xml"), fewRows)) {
        qWarning("Could not write the sources in %s", qPrintable(s->root.path()));
        return 2;
    }
    // Each fill has a database of its own, so the row counts of all three can be checked after one
    // run of each.
    auto xml = [s] { return fillOnce(s, QStringLiteral("table.xml"), QStringLiteral("xml.sqlite")); };
    auto csv = [s] { return fillOnce(s, QStringLiteral("table.csv"), QStringLiteral("csv.sqlite")); };
    auto few = [s] { return fillOnce(s, QStringLiteral("few.xml"), QStringLiteral("few.sqlite")); };
    // Every fill must give every row, or the comparison means nothing.
    if (xml() < 0 || csv() < 0 || few() < 0 || CDatabaseConverter::dataRowCount(s->path("xml.sqlite")) != rows
        || CDatabaseConverter::dataRowCount(s->path("csv.sqlite")) != rows || CDatabaseConverter::dataRowCount(s->path("few.sqlite")) != fewRows) {
        qWarning("The fills did not give every row");
        return 2;
    }
    CBenchComparison::add(QStringLiteral("xml"), xml,
                          {{QStringLiteral("csv"), csv}, {QStringLiteral("few"), few}}, 5);
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("XML import (medians of 5, alternating; ratio: median of the ratios of "
                                     "adjacent runs)"));
    const QString size = QStringLiteral("%1 rows x %2 fields").arg(rows).arg(columns);
    table.addRatio(QStringLiteral("XML fill vs CSV fill of the same table"), size, collector.milliseconds("xml"),
                   QStringLiteral("CSV fill"), collector.milliseconds("xml:csv"), csvTarget,
                   collector.pairedRatio(QStringLiteral("xml"), QStringLiteral("csv")));
    // The 5,000-row fill is registered like a baseline, but its ratio is read as growth.
    const double growth = collector.pairedRatio(QStringLiteral("xml"), QStringLiteral("few"));
    table.addValue(QStringLiteral("XML fill growth"), QStringLiteral("%1 -> %2 rows").arg(fewRows).arg(rows),
                   QStringLiteral("%1x").arg(growth, 0, 'f', 2), growth, growthTarget);
    const bool ok = table.print();
    // Removes the folder; the lambdas above hold the raw pointer and must not run after this.
    setup.reset();
    return ok ? 0 : 1;
}
