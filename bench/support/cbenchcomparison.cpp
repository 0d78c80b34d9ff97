/*
 * Registers a benchmark whose body calls the engine's operation and then the baselines in turn,
 * reports the seconds the engine answers as manual time and sums the baselines' figures into
 * counters. Failures are kept in one set for the whole process: the body adds its name and does no
 * more work once it is there, and failed() reads the set for the collector.
 */
#include "cbenchcomparison.h"

#include <benchmark/benchmark.h>

#include <QSet>

#include <cstdio>

namespace {
// The benchmarks one of whose operations failed.
QSet<QString> &failures()
{
    static QSet<QString> names;
    return names;
}

// A failed benchmark's later iterations and repetitions do no work and claim this long each, so that the
// library stops them at once; no iteration is skipped with an error, because the library's statistics
// over repetitions do not allow some repetitions to fail and others not.
constexpr double failedSeconds = 1.0;
}

bool CBenchComparison::failed(const QString &name)
{
    // Takes the part before the first colon, so "dispatch10000:functor" looks up "dispatch10000";
    // a registered name must therefore hold no colon itself.
    return failures().contains(name.section(QLatin1Char(':'), 0, 0));
}

void CBenchComparison::add(const QString &name, const Operation &engine, const QVector<Baseline> &baselines,
                           int repetitions, int iterations)
{
    // Captured by copy, because the library calls this after add() has returned.
    auto run = [name, engine, baselines](benchmark::State &state) {
        QVector<double> totals(baselines.size(), 0);
        QVector<double> ratios(baselines.size(), 0);
        const auto fail = [&name](const QString &operation) {
            if (!failures().contains(name))
                std::fprintf(stderr, "%s: %s failed; the benchmark's figures are left out\n",
                             qPrintable(name), qPrintable(operation));
            failures().insert(name);
        };
        for (auto _ : state) {
            if (failures().contains(name)) {
                state.SetIterationTime(failedSeconds);
                continue;
            }
            const double engineSeconds = engine();
            if (engineSeconds < 0) {
                fail(QStringLiteral("the engine's operation"));
                state.SetIterationTime(failedSeconds);
                continue;
            }
            // Only the engine's seconds count as the iteration's time; the baselines run inside
            // the same iteration but add nothing to it.
            state.SetIterationTime(engineSeconds);
            for (int i = 0; i < baselines.size(); ++i) {
                const double baselineSeconds = baselines.at(i).second();
                if (baselineSeconds < 0) {
                    fail(QStringLiteral("the baseline \"%1\"").arg(baselines.at(i).first));
                    break;
                }
                totals[i] += baselineSeconds * 1000;
                // Each iteration's ratio is summed and the counter averages them: 2 and 3 over two
                // iterations give 2.5. A baseline of zero seconds adds 0, which avoids the
                // division.
                ratios[i] += baselineSeconds > 0 ? engineSeconds / baselineSeconds : 0;
            }
        }
        for (int i = 0; i < baselines.size(); ++i) {
            const std::string baseline = baselines.at(i).first.toStdString();
            state.counters[baseline] = benchmark::Counter(totals.at(i), benchmark::Counter::kAvgIterations);
            state.counters[baseline + " ratio"] = benchmark::Counter(ratios.at(i), benchmark::Counter::kAvgIterations);
        }
    };
    benchmark::internal::Benchmark *registered =
        benchmark::RegisterBenchmark(name.toLatin1().constData(), run)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(true);
    // The library takes either a fixed iteration count or a minimum time, not both.
    if (iterations > 0)
        registered->Iterations(iterations);
    else
        registered->MinTime(0.3);
}
