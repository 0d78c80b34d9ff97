/*
 * Passes each report on to a console reporter and keeps the figures in one hash for lookup after
 * the run. ReportRuns fills it under the benchmark's name and under "name:counter" for its
 * counters. The lookups tell a missing key (notRun) from a benchmark that CBenchComparison lists
 * as failed (-1).
 */
#include "cbenchcollector.h"

#include "cbenchcomparison.h"
#include "cbenchtable.h"

#include <iostream>

namespace {
double toMilliseconds(double value, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return value / 1e6;
    case benchmark::kMicrosecond:
        return value / 1e3;
    case benchmark::kMillisecond:
        return value;
    case benchmark::kSecond:
        return value * 1e3;
    }
    return value;
}
}

CBenchCollector::CBenchCollector()
{
    // Progress goes to standard error; standard output is left to the table.
    m_console.SetOutputStream(&std::cerr);
    m_console.SetErrorStream(&std::cerr);
}

bool CBenchCollector::ReportContext(const Context &context)
{
    return m_console.ReportContext(context);
}

void CBenchCollector::ReportRuns(const std::vector<Run> &reports)
{
    m_console.ReportRuns(reports);
    for (const Run &run : reports) {
        // The function name lacks the suffixes the library adds for manual time or repetitions, so
        // the lookups can use the plain name.
        const QString name = QString::fromStdString(run.run_name.function_name);
        if (run.error_occurred) {
            m_times.insert(name, -1);
            continue;
        }
        // A single run counts until the median of several repetitions arrives.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Of the aggregates only the median passes, and it overwrites the first single run; a mean
        // let through would do the same, since the last insert wins.
        if (!median && (run.run_type == Run::RT_Aggregate || (run.repetitions > 1 && m_times.contains(name))))
            continue;
        m_times.insert(name, toMilliseconds(run.GetAdjustedRealTime(), run.time_unit));
        // Counters hold the baselines' milliseconds (CBenchComparison).
        for (const auto &counter : run.counters)
            m_times.insert(name + QLatin1Char(':') + QString::fromStdString(counter.first), counter.second.value);
    }
}

void CBenchCollector::Finalize()
{
    m_console.Finalize();
}

double CBenchCollector::milliseconds(const QString &name) const
{
    if (!m_times.contains(name))
        return CBenchTable::notRun;
    // A failed benchmark can still have a time stored, so the list of failures decides before the
    // hash does.
    return CBenchComparison::failed(name) ? -1 : m_times.value(name);
}

double CBenchCollector::pairedRatio(const QString &name, const QString &baseline) const
{
    // Must match the counter name built in CBenchComparison::add: "dispatch100" and "functor" give
    // "dispatch100:functor ratio".
    const QString key = name + QLatin1Char(':') + baseline + QLatin1String(" ratio");
    if (!m_times.contains(key))
        return CBenchTable::notRun;
    return CBenchComparison::failed(name) ? -1 : m_times.value(key);
}
