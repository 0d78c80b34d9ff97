// A project-wide style change (the project root's style, which every page and block style inherits)
// with 1,000 and 5,000 blocks: its cost must grow linearly with the blocks. Each size is also
// measured against a plain signal fan-out over the same tree (root, pages, blocks), the least any
// notification of every block costs, in the same run.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchproject.h"
#include "cbenchtable.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>
#include <vector>

namespace {
// Per-block cost at 5,000 blocks over that at 1,000; 1.0 is linear growth.
constexpr double growthTarget = 1.3;
const int sizes[] = {1000, 5000};

class Relay : public QObject
{
    Q_OBJECT

signals:
    void changed(const QString &value);
};

// The floor: one relay per page and per block, each forwarding its parent's signal, as styles do.
struct RelayTree
{
    Relay root;
    std::vector<std::unique_ptr<Relay>> nodes;

    explicit RelayTree(int blocks)
    {
        Relay *page = nullptr;
        for (int i = 0; i < blocks; ++i) {
            if (i % CBenchProject::blocksPerPage == 0)
                page = add(&root);
            add(page);
        }
    }

    Relay *add(Relay *parent)
    {
        nodes.push_back(std::make_unique<Relay>());
        QObject::connect(parent, &Relay::changed, nodes.back().get(), &Relay::changed);
        return nodes.back().get();
    }
};

struct Sample
{
    int blocks = 0;
    std::unique_ptr<CProject> project;
    std::unique_ptr<RelayTree> relays;
    int turn = 0;
};

// Two settings of the root style that every block inherits: a colour and the body font's size.
double changeStyle(Sample *s)
{
    CStyle *root = s->project->magazine()->style();
    const bool odd = ++s->turn % 2;
    return CBenchComparison::seconds([&] {
        root->setPageItemBackgroundColorStr(odd ? QStringLiteral("#102030") : QStringLiteral("#302010"));
        root->font()->setSizeStr(odd ? QStringLiteral("17") : QStringLiteral("19"));
    });
}

double fanOut(Sample *s)
{
    return CBenchComparison::seconds([&] {
        emit s->relays->root.changed(QStringLiteral("#102030"));
        emit s->relays->root.changed(QStringLiteral("17"));
    });
}

const QString measure = QStringLiteral("style-change");

std::unique_ptr<Sample> makeSample(int blocks)
{
    auto sample = std::make_unique<Sample>();
    sample->blocks = blocks;
    sample->project = std::make_unique<CProject>();
    CBenchProject::buildBlocks(sample->project->magazine(), blocks);
    sample->project->magazine()->setMagazineLoaded(true);
    sample->relays = std::make_unique<RelayTree>(blocks);
    return sample;
}

QString name(const char *what, int blocks)
{
    return QStringLiteral("%1%2").arg(QLatin1String(what)).arg(blocks);
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // The larger project is the engine's measurement; the smaller one and both floors are measured
    // in the same iterations, so the growth compares times taken under the same conditions.
    const std::unique_ptr<Sample> small = makeSample(sizes[0]);
    const std::unique_ptr<Sample> large = makeSample(sizes[1]);
    Sample *s = small.get();
    Sample *l = large.get();
    CBenchComparison::add(measure, [l] { return changeStyle(l); },
                          {{name("change", s->blocks), [s] { return changeStyle(s); }},
                           {name("fanout", s->blocks), [s] { return fanOut(s); }},
                           {name("fanout", l->blocks), [l] { return fanOut(l); }}},
                          7);
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    auto time = [&collector](const QString &baseline) {
        return collector.milliseconds(baseline.isEmpty() ? measure : measure + QLatin1Char(':') + baseline);
    };
    const double smallMs = time(name("change", s->blocks));
    const double largeMs = time(QString());
    CBenchTable table(QStringLiteral("Project-wide style change (root style colour and font size; medians of 7)"));
    table.addRatio(QStringLiteral("style change vs signal fan-out floor"), QStringLiteral("%1 blocks").arg(s->blocks),
                   smallMs, QStringLiteral("fan-out"), time(name("fanout", s->blocks)), 0);
    table.addRatio(QStringLiteral("style change vs signal fan-out floor"), QStringLiteral("%1 blocks").arg(l->blocks),
                   largeMs, QStringLiteral("fan-out"), time(name("fanout", l->blocks)), 0);
    const double factor = double(l->blocks) / s->blocks;
    const double growth = smallMs > 0 && largeMs > 0 ? (largeMs / smallMs) / factor : -1;
    table.addValue(QStringLiteral("growth of the per-block cost"),
                   QStringLiteral("%1 -> %2 blocks").arg(s->blocks).arg(l->blocks),
                   QStringLiteral("%1 (1.00 is linear; time x%2 for x%3 blocks)")
                       .arg(growth, 0, 'f', 2)
                       .arg(largeMs / smallMs, 0, 'f', 2)
                       .arg(factor, 0, 'f', 0),
                   growth, growthTarget);
    return table.print() ? 0 : 1;
}

#include "bench_styles.moc"
