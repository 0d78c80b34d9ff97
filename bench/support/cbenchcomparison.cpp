#include "cbenchcomparison.h"

#include <benchmark/benchmark.h>

void CBenchComparison::add(const QString &name, const Operation &engine, const QVector<Baseline> &baselines,
                           int repetitions)
{
    auto run = [engine, baselines](benchmark::State &state) {
        QVector<double> totals(baselines.size(), 0);
        QVector<double> ratios(baselines.size(), 0);
        for (auto _ : state) {
            const double engineSeconds = engine();
            if (engineSeconds < 0) {
                state.SkipWithError("the engine's operation failed");
                break;
            }
            state.SetIterationTime(engineSeconds);
            for (int i = 0; i < baselines.size(); ++i) {
                const double baselineSeconds = baselines.at(i).second();
                if (baselineSeconds < 0) {
                    state.SkipWithError("a baseline failed");
                    break;
                }
                totals[i] += baselineSeconds * 1000;
                ratios[i] += baselineSeconds > 0 ? engineSeconds / baselineSeconds : 0;
            }
        }
        for (int i = 0; i < baselines.size(); ++i) {
            const std::string baseline = baselines.at(i).first.toStdString();
            state.counters[baseline] = benchmark::Counter(totals.at(i), benchmark::Counter::kAvgIterations);
            state.counters[baseline + " ratio"] = benchmark::Counter(ratios.at(i), benchmark::Counter::kAvgIterations);
        }
    };
    benchmark::RegisterBenchmark(name.toLatin1().constData(), run)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->MinTime(0.3)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}
