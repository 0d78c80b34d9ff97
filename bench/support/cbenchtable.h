// The table a benchmark program prints: for each measure and size the engine's time, the baseline's
// time measured in the same run, their ratio and the target the ratio must meet.
#pragma once

#include <QString>
#include <QVector>

class CBenchTable
{
public:
    explicit CBenchTable(const QString &title) : m_title(title) {}

    // The time of a measurement that was not run (left out by a filter); its rows are left out.
    static constexpr double notRun = -2;

    // A ratio row: engine / baseline must not exceed target (no target: 0); a failed measurement (a
    // negative time) misses it. A paired ratio (the median of the ratios of runs next to each other,
    // CBenchCollector::pairedRatio) is the row's ratio where given; the times are shown beside it.
    void addRatio(const QString &measure, const QString &size, double engineMs, const QString &baseline,
                  double baselineMs, double target, double pairedRatio = notRun);
    // A row that states a value (memory, a growth factor) with a target it must not exceed.
    void addValue(const QString &measure, const QString &size, const QString &value, double number,
                  double target);
    // A row of the growth of a time from the first size to the last (last / first, 1.00 is flat), with a
    // target it must not exceed; a failed or missing time misses it.
    void addGrowth(const QString &measure, const QString &size, double firstMs, double lastMs, double target);
    // Prints the table to standard output; true when every row meets its target. When the environment
    // names a file in KESTROVA_BENCH_ROWS, every row is also appended to it, one a line, its fields apart
    // by tabs: measure, size, engine, baseline, ratio or value, target, "ok" or "MISSED" (./bench.sh
    // reads them for its summary); false as well when that file cannot be written.
    bool print() const;

private:
    struct Row
    {
        QString measure, size, engine, baseline, result, target;
        bool ok = true;
    };

    // Appends the rows' fields (the printed columns) to the file, tab-separated; false when it fails.
    static bool appendRows(const QString &path, const QVector<QStringList> &rows);

    QString m_title;
    QVector<Row> m_rows;
};
