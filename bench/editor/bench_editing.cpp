// Undo and redo of all of N property commands (1,000, 10,000 and 100,000 inspector edits of blocks, their
// styles and fonts, none merging) against setting the same texts directly, twice (the two passes undo and
// redo make), in the same run; the growth of the time per command from 1,000 to 100,000 commands; and
// what a push costs: its time against setting the same texts directly on a copy of the project in the same
// state (each on a fresh project, five times in alternation: the median of the five ratios), and the heap
// bytes each command keeps.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchproject.h"
#include "cbenchtable.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "cpropertyeditworkload.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QGuiApplication>

#include <algorithm>
#include <memory>

namespace {
constexpr double ratioTarget = 3.0;
constexpr double growthTarget = 2.0;
constexpr int projectObjects = 2000;
constexpr int pushRuns = 5;
const int sizes[] = {1000, 10000, 100000};

struct Sample
{
    int commands = 0;
    std::unique_ptr<CProject> project;
    std::unique_ptr<CPropertyEditWorkload> workload;
    double pushMs = 0;
    double firstDirectMs = 0;
    double pushRatio = 0;
    double heapBytesPerCommand = 0;
};

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// One direct pass over a project built as the sample's is, before anything was set on it: the baseline
// the push (which sets each text once, from the same state) is compared with.
double firstDirectPass(int commands)
{
    CProject baseline(nullptr, true);
    CProject::setInstance(&baseline);
    CBenchProject::build(baseline.magazine(), projectObjects);
    CPropertyEditWorkload workload;
    workload.prepare(commands, 47);
    const double ms = 1000 * CBenchComparison::seconds([&] { workload.applyDirectly(); });
    CProject::setInstance(nullptr);
    return ms;
}

// The sample the undo and redo measurements use is the project of the last push.
std::unique_ptr<Sample> makeSample(int commands)
{
    auto sample = std::make_unique<Sample>();
    sample->commands = commands;
    QVector<double> pushes;
    QVector<double> directs;
    QVector<double> ratios;
    for (int run = 0; run < pushRuns; ++run) {
        directs.append(firstDirectPass(commands));
        sample->workload.reset();
        sample->project = std::make_unique<CProject>(nullptr, true);
        CProject::setInstance(sample->project.get());
        CBenchProject::build(sample->project->magazine(), projectObjects);
        sample->workload = std::make_unique<CPropertyEditWorkload>();
        sample->workload->prepare(commands, 47);
        const size_t heapBefore = mallinfo2().uordblks;
        pushes.append(1000 * CBenchComparison::seconds([&] { sample->workload->pushAll(); }));
        sample->heapBytesPerCommand = double(mallinfo2().uordblks - heapBefore) / commands;
        ratios.append(pushes.constLast() / directs.constLast());
    }
    sample->pushMs = median(pushes);
    sample->firstDirectMs = median(directs);
    sample->pushRatio = median(ratios);
    return sample;
}

double undoRedo(Sample *s)
{
    CProject::setInstance(s->project.get());
    return CBenchComparison::seconds([s] {
        s->workload->undoAll();
        s->workload->redoAll();
    });
}

double direct(Sample *s)
{
    CProject::setInstance(s->project.get());
    return CBenchComparison::seconds([s] {
        s->workload->applyDirectly();
        s->workload->applyDirectly();
    });
}

QString measure(int commands)
{
    return QStringLiteral("undo-redo%1").arg(commands);
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    std::vector<std::unique_ptr<Sample>> samples;
    for (int commands : sizes) {
        samples.push_back(makeSample(commands));
        Sample *s = samples.back().get();
        CBenchComparison::add(measure(commands), [s] { return undoRedo(s); },
                              {{QStringLiteral("direct"), [s] { return direct(s); }}}, 5);
    }
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Undo and redo of all property commands (medians of 5)"));
    QVector<double> perCommand;
    for (const auto &s : samples) {
        const QString name = measure(s->commands);
        const double engineMs = collector.milliseconds(name);
        const double directMs = collector.milliseconds(name + QStringLiteral(":direct"));
        perCommand.append(engineMs / s->commands);
        table.addRatio(QStringLiteral("undo+redo all vs direct setting x2"),
                       QStringLiteral("%1 commands").arg(s->commands), engineMs, QStringLiteral("direct"),
                       directMs, s->commands == 10000 ? ratioTarget : 0);
    }
    const double growth = perCommand.constFirst() > 0 ? perCommand.constLast() / perCommand.constFirst() : -1;
    table.addValue(QStringLiteral("time per command, growth"),
                   QStringLiteral("%1 -> %2 commands").arg(sizes[0]).arg(sizes[2]),
                   QStringLiteral("%1 (1.00 is linear)").arg(growth, 0, 'f', 2), growth, growthTarget);
    for (const auto &s : samples) {
        table.addRatio(QStringLiteral("push all vs direct setting once"),
                       QStringLiteral("%1 commands").arg(s->commands), s->pushMs, QStringLiteral("direct"),
                       s->firstDirectMs, s->commands == 10000 ? ratioTarget : 0, s->pushRatio);
    }
    for (const auto &s : samples) {
        table.addValue(QStringLiteral("push, per command"), QStringLiteral("%1 commands").arg(s->commands),
                       QStringLiteral("%1 us, %2 heap bytes")
                           .arg(1000 * s->pushMs / s->commands, 0, 'f', 2)
                           .arg(s->heapBytesPerCommand, 0, 'f', 0),
                       0, 0);
    }
    return table.print() ? 0 : 1;
}
