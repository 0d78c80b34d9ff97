// The scripts table's filter switched off and on with a group current: a page of 200 blocks (40 of them in
// 10 groups) and 10,000 rules among them, the proxy sorted as the scripts editor sorts it, against a plain
// sort-filter proxy over a standard item model of the same rows (source and event texts), sorted on the
// event column, whose fixed-string filter keeps as many rows and is switched alike.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "cintrospection.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "cscriptsfiltermodel.h"
#include "cscriptsmodel.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <memory>

namespace {
constexpr double target = 2.0;
constexpr int blockCount = 200;
constexpr int groupCount = 10;
// With groupCount this puts 10 * 4 = 40 blocks into groups. The product must stay within
// blockCount: buildPage only tops the page up to that number, and rules pick their blocks modulo
// it.
constexpr int blocksPerGroup = 4;
constexpr int ruleCount = 10000;
// Put before the source text of a row the plain filter has to keep. The source texts themselves
// must not contain it, or the plain proxy would keep more rows than keptRows.
const QString keptMark = QStringLiteral("kept ");

// The order of the members matters: they are destroyed from the last to the first, so each proxy
// goes before the model it reads, and the scripts model before the project.
struct Sample
{
    std::unique_ptr<CProject> project;
    std::unique_ptr<CScriptsModel> model;
    CScriptsFilterModel filter;
    QStandardItemModel plain;
    QSortFilterProxyModel plainFilter;
    // Rows the scripts filter shows with the first group current. Both measurements check their
    // filtered row count against it.
    int keptRows = 0;
};

CScriptEntry rule(const CBase *source, const QString &event, const CBase *target, const QString &action)
{
    CScriptEntry entry(CScriptEntry::Connection);
    entry.setSource(CScriptObject(CIntrospection::objectSpec(source), source->id()));
    entry.setEvent(CIntrospection::eventInfo(CIntrospection::objectSpec(source), event));
    entry.setTarget(CScriptObject(CIntrospection::objectSpec(target), target->id()));
    CScriptMethod method = CIntrospection::methodInfo(CIntrospection::objectSpec(target), action);
    // The spec comes from the introspection of the target's class; its type is then set from the
    // target block itself.
    method.objectSpecRef().setType(target->type());
    entry.setAction(method);
    return entry;
}

// The page, its blocks (those in groups first) and the rules, each stored on its source.
QVector<CBlockGroup *> buildPage(CMagazine *magazine)
{
    CPage *page = magazine->createPage();
    QVector<CBlockGroup *> groups;
    QVector<CBlock *> blocks;
    // Blocks in groups come first, so group g holds the blocks 4g to 4g + 3 and the current group,
    // the first, holds 0 to 3.
    for (int g = 0; g < groupCount; ++g) {
        auto *group = qobject_cast<CBlockGroup *>(page->createChild(CEnums::BlockGroup, QString()));
        group->setTitle(QStringLiteral("Group %1").arg(g));
        groups.append(group);
        for (int b = 0; b < blocksPerGroup; ++b)
            blocks.append(qobject_cast<CBlock *>(group->createChild(CEnums::Block, QStringLiteral("Article"))));
    }
    while (blocks.size() < blockCount)
        blocks.append(qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article"))));
    for (int b = 0; b < blocks.size(); ++b)
        blocks.at(b)->setTitle(QStringLiteral("Block %1").arg(b));
    const QStringList events{QStringLiteral("eventChanged"), QStringLiteral("eventItemPressed"),
                             QStringLiteral("eventItemClicked")};
    QVector<QVector<CScriptEntry>> stored(blocks.size());
    for (int i = 0; i < ruleCount; ++i) {
        // 37 and 11 share no factor with 200, so each block is the source of 50 rules and the
        // target of 50. Rule 1, for example, goes from block 37 to block 16 with the second event.
        // The two indices differ by 26i - 5, which is odd, so no rule targets its own source.
        const int source = (i * 37) % blockCount;
        const int target = (i * 11 + 5) % blockCount;
        stored[source].append(rule(blocks.at(source), events.at(i % events.size()), blocks.at(target),
                                   QStringLiteral("actionShowControls")));
    }
    // The rules were gathered per source first, so that each adaptor gets its whole list in one
    // call.
    for (int b = 0; b < blocks.size(); ++b)
        blocks.at(b)->scriptAdaptor()->setEntries(stored.at(b));
    return groups;
}

// The same rows for the plain proxy: the source text (marked where the scripts filter keeps the rule)
// and the event text.
void fillPlain(Sample *s)
{
    // The scripts proxy must be filtered and sorted already, since its present rows decide which
    // ones get the mark. Its row numbers follow the sorting, hence the mapping back to source
    // rows.
    QSortFilterProxyModel &kept = s->filter;
    QVector<bool> shown(s->model->rowCount());
    for (int row = 0; row < kept.rowCount(); ++row)
        shown[kept.mapToSource(kept.index(row, 0)).row()] = true;
    s->plain.setColumnCount(2);
    for (int row = 0; row < s->model->rowCount(); ++row) {
        const QString source = s->model->index(row, CScriptsModel::SourceColumn).data().toString();
        QList<QStandardItem *> items{new QStandardItem(shown.at(row) ? keptMark + source : source),
                                     new QStandardItem(s->model->index(row, CScriptsModel::EventColumn).data().toString())};
        // The plain model takes ownership of the items.
        s->plain.appendRow(items);
    }
    s->keptRows = kept.rowCount();
    s->plainFilter.setSourceModel(&s->plain);
    s->plainFilter.setFilterKeyColumn(0);
    s->plainFilter.setFilterFixedString(keptMark);
    // The proxy keeps this sorting when its filter changes, so rows that come back are sorted in
    // again, which is part of the time measured.
    s->plainFilter.sort(1);
}

std::unique_ptr<Sample> makeSample()
{
    auto sample = std::make_unique<Sample>();
    sample->project = std::make_unique<CProject>(nullptr, true);
    const QVector<CBlockGroup *> groups = buildPage(sample->project->magazine());
    sample->model = std::make_unique<CScriptsModel>(nullptr);
    sample->model->setMagazine(sample->project->magazine());
    // The group becomes the current base before the proxy is attached and fillPlain counts the
    // kept rows.
    sample->model->setBase(groups.first());
    sample->filter.setScriptsModel(sample->model.get());
    sample->filter.sort(0);
    fillPlain(sample.get());
    return sample;
}

// Ends with the filter on, as it began, so that runs can follow one another. A wrong row count in
// either state gives -1 instead of a time.
double scriptsFilter(Sample *s)
{
    bool ok = true;
    const double seconds = CBenchComparison::seconds([&] {
        s->filter.setBaseFilterEnabled(false);
        ok = ok && s->filter.rowCount() == ruleCount;
        s->filter.setBaseFilterEnabled(true);
        ok = ok && s->filter.rowCount() == s->keptRows;
    });
    return ok ? seconds : -1;
}

// The same two switches and count checks on the plain proxy, which also ends filtered by the mark.
double plainFilter(Sample *s)
{
    bool ok = true;
    const double seconds = CBenchComparison::seconds([&] {
        s->plainFilter.setFilterFixedString(QString());
        ok = ok && s->plainFilter.rowCount() == ruleCount;
        s->plainFilter.setFilterFixedString(keptMark);
        ok = ok && s->plainFilter.rowCount() == s->keptRows;
    });
    return ok ? seconds : -1;
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const std::unique_ptr<Sample> sample = makeSample();
    // The benchmarks registered below keep this bare pointer and run only in
    // RunSpecifiedBenchmarks, so the sample has to live until then.
    Sample *s = sample.get();
    CBenchComparison::add(QStringLiteral("filter"), [s] { return scriptsFilter(s); },
                          {{QStringLiteral("plain"), [s] { return plainFilter(s); }}});
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Scripts table filter (medians of 5)"));
    table.addRatio(QStringLiteral("base filter off and on, sorted, group current vs a plain proxy"),
                   QStringLiteral("%1 rules, %2 kept").arg(ruleCount).arg(s->keptRows),
                   collector.milliseconds(QStringLiteral("filter")), QStringLiteral("plain"),
                   collector.milliseconds(QStringLiteral("filter:plain")), target,
                   collector.pairedRatio(QStringLiteral("filter"), QStringLiteral("plain")));
    return table.print() ? 0 : 1;
}
