// Collects the results of a Google Benchmark run: the real time per iteration of every benchmark,
// the median where it ran several repetitions. Progress goes to standard error as the console
// reporter writes it.
#pragma once

#include <benchmark/benchmark.h>

#include <QHash>
#include <QString>

class CBenchCollector : public benchmark::BenchmarkReporter
{
public:
    CBenchCollector();

    bool ReportContext(const Context &context) override;
    void ReportRuns(const std::vector<Run> &reports) override;
    void Finalize() override;

    // Milliseconds per iteration of the named benchmark, or of a baseline compared with it as
    // "name:baseline"; -1 when it failed, CBenchTable::notRun when it did not run.
    double milliseconds(const QString &name) const;
    // The median ratio of the named benchmark's runs to the baseline's runs next to them in time
    // (CBenchComparison): a change of the machine's speed between repetitions cancels out.
    double pairedRatio(const QString &name, const QString &baseline) const;

private:
    benchmark::ConsoleReporter m_console;
    QHash<QString, double> m_times;
};
