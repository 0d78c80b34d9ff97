// Deleting the first N of 2N blocks of one page as one "Delete items" entry, undone and redone (N = 200 and
// 2,000; the selection search walks the whole deleted run), against work that grows linearly with N: the
// copies the entry keeps of the N blocks made and destroyed, once for the delete and once for its undo,
// twice. Each size is measured in an alternation of its own; then the growth of the entry's time from
// 200 to 2,000 blocks (ten times the blocks), from an alternation of the two sizes (the median of the
// ratios of runs next to each other, so that a change of the machine's load between the sizes does not
// count as growth).
#include "caddremoveitemcommand.h"
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "tree/cblock.h"
#include "ceditorcontentmodel.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>

namespace {
constexpr double target = 2.0;
constexpr double growthTarget = 12;
const int sizes[] = {200, 2000};

struct Sample
{
    int blocks = 0;
    std::unique_ptr<CProject> project;
    std::unique_ptr<CEditorContentModel> model;
    CPage *page = nullptr;
};

std::unique_ptr<Sample> makeSample(int blocks)
{
    auto sample = std::make_unique<Sample>();
    sample->blocks = blocks;
    sample->project = std::make_unique<CProject>(nullptr, true);
    sample->page = sample->project->magazine()->createPage();
    for (int i = 0; i < 2 * blocks; ++i)
        sample->page->createChild(CEnums::Block, QStringLiteral("Article"));
    return sample;
}

// The commands find the project and the model through the registered instances, which the sample built
// last would otherwise answer for every size: each measurement registers its own sample's (a model is
// main from its construction on, so the sample gets a fresh one when another sample's was main).
void activate(Sample *s)
{
    CProject::setInstance(s->project.get());
    if (s->model && CEditorContentModel::mainInstance() == s->model.get())
        return;
    s->model = std::make_unique<CEditorContentModel>(nullptr, true);
    s->model->setProject(s->project.get());
    s->model->reset();
}

bool intact(const Sample *s, uint firstId)
{
    return s->page->childCount() == 2 * s->blocks && s->page->childAt(0)->id() == firstId;
}

double commands(Sample *s)
{
    activate(s);
    const uint firstId = s->page->childAt(0)->id();
    QStringList paths;
    for (int i = 0; i < s->blocks; ++i)
        paths.append(s->page->childPath(i));
    const double seconds = CBenchComparison::seconds([&] {
        std::unique_ptr<QUndoCommand> command(CAddRemoveItemCommand::removeBases(paths, nullptr));
        command->redo();
        command->undo();
        command->redo();
        command->undo();
    });
    return intact(s, firstId) ? seconds : -1;
}

double copies(Sample *s)
{
    activate(s);
    const uint firstId = s->page->childAt(0)->id();
    const double seconds = CBenchComparison::seconds([&] {
        for (int round = 0; round < 4; ++round) {
            QVector<CBase *> made;
            made.reserve(s->blocks);
            for (int i = 0; i < s->blocks; ++i)
                made.append(s->page->childAt(i)->clone());
            qDeleteAll(made);
        }
    });
    return intact(s, firstId) ? seconds : -1;
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    std::vector<std::unique_ptr<Sample>> samples;
    for (int blocks : sizes) {
        samples.push_back(makeSample(blocks));
        Sample *s = samples.back().get();
        CBenchComparison::add(QStringLiteral("delete%1").arg(blocks), [s] { return commands(s); },
                              {{QStringLiteral("copies"), [s] { return copies(s); }}});
    }
    Sample *first = samples.front().get();
    Sample *last = samples.back().get();
    CBenchComparison::add(QStringLiteral("growth"), [last] { return commands(last); },
                          {{QStringLiteral("smaller"), [first] { return commands(first); }}});
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Structural commands (medians of 5)"));
    for (const auto &s : samples) {
        const QString name = QStringLiteral("delete%1").arg(s->blocks);
        table.addRatio(QStringLiteral("delete N of 2N blocks, undo, redo vs making and destroying copies"),
                       QStringLiteral("N = %1").arg(s->blocks), collector.milliseconds(name),
                       QStringLiteral("copies"), collector.milliseconds(name + QStringLiteral(":copies")),
                       target, collector.pairedRatio(name, QStringLiteral("copies")));
    }
    const double growth = collector.pairedRatio(QStringLiteral("growth"), QStringLiteral("smaller"));
    table.addValue(QStringLiteral("delete N of 2N blocks, undo, redo: time growth"),
                   QStringLiteral("N = %1 -> %2").arg(first->blocks).arg(last->blocks),
                   QStringLiteral("%1x for %2x the blocks").arg(growth, 0, 'f', 2).arg(last->blocks / first->blocks),
                   growth, growthTarget);
    return table.print() ? 0 : 1;
}
