// The property catalogue of an object kind is built once and kept: what a call costs with the kept list.
// The catalogue of a table block and one lookup by name in it, each measured against the least the same
// answer costs a caller that holds the list itself, in the same run: a hash lookup by object kind handing
// over a shared copy, and a walk of the held list to the name. Without the kept list every call builds the
// entries again, a hundred times and more what either baseline costs, and misses the target. Every benchmark
// runs a fixed number of iterations, so a call far cheaper than its baseline does not drive the count (and
// the baseline's time with it) up to the library's limit.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "tree/cblock.h"
#include "cintrospection.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QPair>

namespace {
// Calls per measured run, so that one run is long enough for the clock: the list handed over takes
// nanoseconds, the lookup walks it.
constexpr int infosCalls = 20000;
constexpr int infoCalls = 1000;
// Measured runs per repetition.
constexpr int iterations = 500;
// The ratio that keeping the list meets with room for a busy machine; building anew is far above it.
constexpr double target = 10;
const CScriptObjectSpec tableBlock(CEnums::Block, CBlock::Table, CEnums::NoSubObject);
// The last entry of the table block's catalogue: a lookup walks the whole list.
const QString lookedUp = QStringLiteral("systemFont");

using Key = QPair<int, QPair<int, int>>;
using HeldLists = QHash<Key, QVector<CIntrospectionProperty>>;

Key keyOf(const CScriptObjectSpec &spec)
{
    return Key(int(spec.type()), qMakePair(spec.subType(), int(spec.subObject())));
}

double infos()
{
    int entries = 0;
    const double s = CBenchComparison::seconds([&] {
        for (int i = 0; i < infosCalls; ++i)
            entries += CIntrospection::propertyInfos(tableBlock).size();
    });
    return entries == infosCalls * 262 ? s : -1;
}

// The list found by its object kind and handed over shared, as a kept list is at the least.
double heldInfos(const HeldLists &held)
{
    int entries = 0;
    const double s = CBenchComparison::seconds([&] {
        for (int i = 0; i < infosCalls; ++i) {
            const QVector<CIntrospectionProperty> list = held.value(keyOf(tableBlock));
            entries += list.size();
        }
    });
    return entries == infosCalls * 262 ? s : -1;
}

double info()
{
    int found = 0;
    const double s = CBenchComparison::seconds([&] {
        for (int i = 0; i < infoCalls; ++i)
            found += CIntrospection::propertyInfo(tableBlock, lookedUp).name == lookedUp;
    });
    return found == infoCalls ? s : -1;
}

// The held list walked to the name and the entry copied out, as the lookup answers.
double heldInfo(const HeldLists &held)
{
    int found = 0;
    const double s = CBenchComparison::seconds([&] {
        for (int i = 0; i < infoCalls; ++i) {
            const QVector<CIntrospectionProperty> list = held.value(keyOf(tableBlock));
            CIntrospectionProperty entry;
            for (const CIntrospectionProperty &property : list) {
                if (property.name == lookedUp) {
                    entry = property;
                    break;
                }
            }
            found += entry.name == lookedUp;
        }
    });
    return found == infoCalls ? s : -1;
}

const QString infosMeasure = QStringLiteral("property-infos");
const QString infoMeasure = QStringLiteral("property-info");
const QString held = QStringLiteral("held");
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    HeldLists lists;
    lists.insert(keyOf(tableBlock), CIntrospection::propertyInfos(tableBlock));
    const int entries = lists.value(keyOf(tableBlock)).size();
    const int repetitions = 5;
    CBenchComparison::add(infosMeasure, infos, {{held, [&lists] { return heldInfos(lists); }}}, repetitions,
                          iterations);
    CBenchComparison::add(infoMeasure, info, {{held, [&lists] { return heldInfo(lists); }}}, repetitions,
                          iterations);
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(
        QStringLiteral("Property catalogue of a table block, kept (%1 entries; %2 runs; medians of 5)")
            .arg(entries)
            .arg(iterations));
    for (const QString &measure : {infosMeasure, infoMeasure}) {
        const bool list = measure == infosMeasure;
        const QString what = list ? QStringLiteral("propertyInfos vs a held list by kind")
                                  : QStringLiteral("propertyInfo (last entry) vs walking a held list");
        const QString size =
            QStringLiteral("%1 entries, %2 calls").arg(entries).arg(list ? infosCalls : infoCalls);
        table.addRatio(what, size, collector.milliseconds(measure), held,
                       collector.milliseconds(measure + QLatin1Char(':') + held), target,
                       collector.pairedRatio(measure, held));
    }
    return table.print() ? 0 : 1;
}
