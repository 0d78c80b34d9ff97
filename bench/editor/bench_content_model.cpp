// The editor's content tree model on generated projects of 1,000, 10,000 and 50,000 objects, each measured
// against a plain walk over the same document in the same run: the duplicate-id check the main window runs
// first after a load (no duplicates; it rebuilds the project's id index) against a childAt walk that fills
// the two tables of an index (id to object, object to row), and a view's first read of the whole tree (each row's index, parent, row count, title
// and check state) against a walk that reads each object's title and visibility; then the growth of the
// time per object from 1,000 to 50,000 objects for both, beside the growth of their baselines, and the
// growth beyond the baseline's.
// Also an insertion of a new block followed by the duplicate-id check (what a Ctrl+D costs the main
// window) against the same insertion alone: the check answers from the project's id index.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchproject.h"
#include "cbenchtable.h"
#include "tree/cblock.h"
#include "ceditorcontentmodel.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QHash>

#include <memory>

namespace {
// The first check after a load builds the project's id index (two tables and a guarded pointer per
// object), which the project's first lookup by id would build anyway; every later check answers from it
// (the insertion row below).
constexpr double duplicateTarget = 3.0;
constexpr double readTarget = 4.0;
constexpr double growthTarget = 2.0;
constexpr double insertCheckTarget = 1.5;
const int sizes[] = {1000, 10000, 50000};

struct Sample
{
    int requested = 0;
    int objects = 0;
    std::unique_ptr<CProject> project;
    std::unique_ptr<CEditorContentModel> model;
};

std::unique_ptr<Sample> makeSample(int objects)
{
    auto sample = std::make_unique<Sample>();
    sample->requested = objects;
    sample->project = std::make_unique<CProject>(nullptr, true);
    CBenchProject::build(sample->project->magazine(), objects);
    sample->objects = CBenchProject::countObjects(sample->project->magazine());
    sample->model = std::make_unique<CEditorContentModel>(nullptr, false);
    sample->model->setProject(sample->project.get());
    sample->model->reset();
    return sample;
}

// The check as it runs first after a load or a reset, when the project's id index does not cover the
// tree yet and one walk rebuilds it (later checks answer from the index).
double checkIds(Sample *s)
{
    s->project->forgetIdIndex();
    const double seconds = CBenchComparison::seconds([s] { s->model->fixDuplicateIds(); });
    return s->model->hasDuplicateIds() ? -1 : seconds;
}

// What an id index holds at least: each id's object and each object's row.
struct IdTables
{
    QHash<uint, CBase *> objects;
    QHash<const CBase *, int> rows;
};

void collectIds(CBase *base, int row, IdTables *tables)
{
    tables->objects.insert(base->id(), base);
    tables->rows.insert(base, row);
    for (int child = 0; child < base->childCount(); ++child)
        collectIds(base->childAt(child), child, tables);
}

double idWalk(Sample *s)
{
    IdTables tables;
    const double seconds = CBenchComparison::seconds([&] { collectIds(s->project->magazine(), 0, &tables); });
    return tables.objects.size() == s->objects + 1 ? seconds : -1;
}

// Inserts a new block at the end of the first page, with or without the duplicate-id check after it, and
// takes it out again (not timed).
double insertBlock(Sample *s, bool check)
{
    CBase *page = s->project->magazine()->childAt(0);
    const QModelIndex parent = s->model->indexOf(page, 0);
    bool repeated = false;
    const double seconds = CBenchComparison::seconds([&] {
        s->model->insertItem(parent, new CBlock(CBlock::Article, nullptr), -1);
        if (check)
            repeated = s->model->hasDuplicateIds();
    });
    const bool ok = s->model->removeRow(page->childCount() - 1, parent) && !repeated;
    return ok ? seconds : -1;
}

// What a tree view reads of every row when it first shows the whole tree expanded.
int readRows(const CEditorContentModel &model, const QModelIndex &parent)
{
    int rows = 0;
    const int count = model.rowCount(parent);
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (model.parent(index) != parent || model.data(index).toString().isNull())
            return -1;
        model.data(index, Qt::CheckStateRole);
        rows += 1 + readRows(model, index);
    }
    return rows;
}

double firstRead(Sample *s)
{
    CEditorContentModel model(nullptr, false);
    model.setProject(s->project.get());
    model.reset();
    int rows = 0;
    const double seconds = CBenchComparison::seconds([&] { rows = readRows(model, QModelIndex()); });
    return rows == s->objects ? seconds : -1;
}

int readObjects(CBase *base)
{
    int objects = 0;
    for (int row = 0; row < base->childCount(); ++row) {
        CBase *child = base->childAt(row);
        if (child->title().isNull())
            return -1;
        if (auto *item = qobject_cast<CPageItem *>(child))
            item->isVisible();
        objects += 1 + readObjects(child);
    }
    return objects;
}

double objectWalk(Sample *s)
{
    int objects = 0;
    const double seconds = CBenchComparison::seconds([&] { objects = readObjects(s->project->magazine()); });
    return objects == s->objects ? seconds : -1;
}

QString idMeasure(int objects)
{
    return QStringLiteral("duplicate-ids%1").arg(objects);
}

QString readMeasure(int objects)
{
    return QStringLiteral("first-read%1").arg(objects);
}

// The growth of the time per object from the smallest to the largest sample.
double growth(const QVector<double> &perObject)
{
    return perObject.constFirst() > 0 && perObject.constLast() > 0
               ? perObject.constLast() / perObject.constFirst()
               : -1;
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    std::vector<std::unique_ptr<Sample>> samples;
    for (int objects : sizes) {
        samples.push_back(makeSample(objects));
        Sample *s = samples.back().get();
        CBenchComparison::add(idMeasure(objects), [s] { return checkIds(s); }, {{QStringLiteral("walk"), [s] {
                                                                                     return idWalk(s);
                                                                                 }}});
        CBenchComparison::add(QStringLiteral("insert-check%1").arg(objects),
                              [s] { return insertBlock(s, true); },
                              {{QStringLiteral("insert"), [s] { return insertBlock(s, false); }}});
        CBenchComparison::add(readMeasure(objects), [s] { return firstRead(s); },
                              {{QStringLiteral("walk"), [s] {
                                    return objectWalk(s);
                                }}});
    }
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Content tree model (medians of 5)"));
    QVector<double> idPerObject;
    QVector<double> readPerObject;
    QVector<double> idWalkPerObject;
    QVector<double> readWalkPerObject;
    const QString walk = QStringLiteral(":walk");
    for (const auto &s : samples) {
        const QString size = QStringLiteral("%1 objects").arg(s->objects);
        const QString ids = idMeasure(s->requested);
        const QString read = readMeasure(s->requested);
        const double idMs = collector.milliseconds(ids);
        const double readMs = collector.milliseconds(read);
        idPerObject.append(idMs / s->objects);
        readPerObject.append(readMs / s->objects);
        idWalkPerObject.append(collector.milliseconds(ids + walk) / s->objects);
        readWalkPerObject.append(collector.milliseconds(read + walk) / s->objects);
        table.addRatio(QStringLiteral("first fixDuplicateIds (none) vs childAt walk into an index"), size, idMs,
                       QStringLiteral("walk"), collector.milliseconds(ids + walk), duplicateTarget,
                       collector.pairedRatio(ids, QStringLiteral("walk")));
        const QString insert = QStringLiteral("insert-check%1").arg(s->requested);
        table.addRatio(QStringLiteral("insert a block + duplicate-id check vs the insertion alone"), size,
                       collector.milliseconds(insert), QStringLiteral("insert"),
                       collector.milliseconds(insert + QStringLiteral(":insert")), insertCheckTarget,
                       collector.pairedRatio(insert, QStringLiteral("insert")));
        table.addRatio(QStringLiteral("view's first read vs walk reading title and visibility"), size, readMs,
                       QStringLiteral("walk"), collector.milliseconds(read + walk), readTarget,
                       collector.pairedRatio(read, QStringLiteral("walk")));
    }
    const QString range =
        QStringLiteral("%1 -> %2 objects").arg(samples.front()->objects).arg(samples.back()->objects);
    // The growth of the time per object, and the same beyond the growth of its baseline walk: a walk over
    // the same objects grows by itself once the document outgrows the machine's caches, so the target is
    // held by the model's growth over the walk's.
    auto addGrowth = [&](const QString &measure, const QString &walkMeasure, const QVector<double> &engine,
                         const QVector<double> &baseline) {
        const double own = growth(engine);
        const double walkGrowth = growth(baseline);
        const double beyond = own > 0 && walkGrowth > 0 ? own / walkGrowth : -1;
        table.addValue(measure + QStringLiteral(", time per object, growth"), range,
                       QStringLiteral("%1 (1.00 is linear)").arg(own, 0, 'f', 2), own, 0);
        table.addValue(walkMeasure + QStringLiteral(", time per object, growth"), range,
                       QStringLiteral("%1 (1.00 is linear)").arg(walkGrowth, 0, 'f', 2), walkGrowth, 0);
        table.addValue(measure + QStringLiteral(", growth over the walk's"), range,
                       QStringLiteral("%1 (1.00: grows as the walk)").arg(beyond, 0, 'f', 2), beyond,
                       growthTarget);
    };
    addGrowth(QStringLiteral("fixDuplicateIds"), QStringLiteral("walk into an index"), idPerObject,
              idWalkPerObject);
    addGrowth(QStringLiteral("first read"), QStringLiteral("walk reading title and visibility"), readPerObject,
              readWalkPerObject);
    return table.print() ? 0 : 1;
}
