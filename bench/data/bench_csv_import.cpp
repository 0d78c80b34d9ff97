// The database converter's CSV fill of a 100,000-row, 8-column file against the sqlite3 program's
// ".import" of the same file into a new database, alternating in the same run. Everything lives in a
// temporary folder that is removed at the end.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "cdatabaseconverter.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {
constexpr double fillTarget = 1.5;
constexpr int rows = 100000;
constexpr int columns = 8;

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

int rowCount(const QString &path)
{
    const QString connection = QStringLiteral("bench-count");
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT count(*) FROM data"), db);
            if (query.next())
                count = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return count;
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
    benchmark::Initialize(&argc, argv);

    auto setup = std::make_unique<Setup>();
    Setup *s = setup.get();
    s->csv = s->path("data.csv");
    if (!s->root.isValid() || !writeCsv(s->csv)) {
        qWarning("Could not write the CSV file in %s", qPrintable(s->root.path()));
        return 2;
    }
    // Both must import every row, or the comparison means nothing.
    if (fillOnce(s) < 0 || importOnce(s) < 0 || rowCount(s->path("engine.sqlite")) != rows
        || rowCount(s->path("sqlite3.sqlite")) != rows) {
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
    const bool ok = table.print();
    setup.reset();
    return ok ? 0 : 1;
}
