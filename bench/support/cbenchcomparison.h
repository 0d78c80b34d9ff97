// An engine operation measured against baselines of the same work, alternating within every
// iteration, so a change of the machine's speed during a run (other processes, memory bandwidth)
// touches the engine and its baselines alike.
#pragma once

#include <QPair>
#include <QString>
#include <QVector>

#include <chrono>
#include <functional>

class CBenchComparison
{
public:
    // Runs once and answers the seconds its measured part took (set-up and clean-up left out), or a
    // negative number when the operation failed.
    using Operation = std::function<double()>;
    using Baseline = QPair<QString, Operation>;

    // Registers a Google Benchmark: its time is the engine's, each baseline's milliseconds per
    // iteration are the counter named after the baseline, and the ratio of each engine run to the
    // baseline run next to it is the counter "<baseline> ratio" (CBenchCollector reads all three).
    // A failed operation is told on standard error once, and the benchmark does no more work.
    // Iterations per repetition are the library's choice (until the engine's time reaches its minimum)
    // unless iterations gives their number: an engine far faster than its baselines would otherwise run
    // them for as many iterations as its own short time needs.
    static void add(const QString &name, const Operation &engine, const QVector<Baseline> &baselines,
                    int repetitions = 5, int iterations = 0);

    // Whether an operation of the named benchmark (or of "name:baseline") failed in any of its runs: its
    // figures then mean nothing (CBenchCollector answers them as failed).
    static bool failed(const QString &name);

    // The seconds f takes.
    template<typename F>
    static double seconds(F &&f)
    {
        const auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};
