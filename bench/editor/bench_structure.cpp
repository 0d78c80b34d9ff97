// Deleting the first N of 2N blocks of one page as one "Delete items" entry, undone and redone (N = 200 and
// 2,000; the selection search walks the whole deleted run), against the same copies removed and inserted
// through the content model directly.
#include "caddremoveitemcommand.h"
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "cblock.h"
#include "ceditorcontentmodel.h"
#include "cmagazine.h"
#include "cpage.h"
#include "cproject.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>

namespace {
constexpr double target = 2.0;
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

double direct(Sample *s)
{
    activate(s);
    const uint firstId = s->page->childAt(0)->id();
    const double seconds = CBenchComparison::seconds([&] {
        QVector<CBase *> copies;
        for (int i = 0; i < s->blocks; ++i)
            copies.append(s->page->childAt(i)->clone());
        const QModelIndex parent = s->model->indexOf(s->page);
        for (int round = 0; round < 2; ++round) {
            for (int i = s->blocks - 1; i >= 0; --i)
                s->model->removeRow(i, parent);
            for (int i = 0; i < s->blocks; ++i)
                s->model->insertItem(parent, copies.at(i)->clone(), i);
        }
        qDeleteAll(copies);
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
                              {{QStringLiteral("model"), [s] { return direct(s); }}});
    }
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Structural commands (medians of 5)"));
    for (const auto &s : samples) {
        const QString name = QStringLiteral("delete%1").arg(s->blocks);
        table.addRatio(QStringLiteral("delete N of 2N blocks, undo, redo vs the model directly"),
                       QStringLiteral("N = %1").arg(s->blocks), collector.milliseconds(name),
                       QStringLiteral("model"), collector.milliseconds(name + QStringLiteral(":model")),
                       target, collector.pairedRatio(name, QStringLiteral("model")));
    }
    return table.print() ? 0 : 1;
}
