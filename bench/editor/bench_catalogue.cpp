// The property catalogue is built anew on every call (nothing is cached): the catalogue of a table block and
// one lookup by name in it, each measured against copying a prebuilt vector of the same entries, the least a
// caller that receives its own vector pays, in the same run. The ratio is printed without a target.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "tree/cblock.h"
#include "cintrospection.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {
// Calls per measured run, so one run is long enough for the clock.
constexpr int calls = 20;
const CScriptObjectSpec tableBlock(CEnums::Block, CBlock::Table, CEnums::NoSubObject);
// The last entry of the table block's catalogue: a lookup walks the whole built vector.
const QString lookedUp = QStringLiteral("systemFont");

double buildInfos()
{
    int entries = 0;
    const double s = CBenchComparison::seconds([&] {
        for (int i = 0; i < calls; ++i)
            entries += CIntrospection::propertyInfos(tableBlock).size();
    });
    return entries == calls * 262 ? s : -1;
}

double lookUp()
{
    int found = 0;
    const double s = CBenchComparison::seconds([&] {
        for (int i = 0; i < calls; ++i)
            found += CIntrospection::propertyInfo(tableBlock, lookedUp).name == lookedUp;
    });
    return found == calls ? s : -1;
}

// Every entry copied into a vector of the caller's own, as a build hands it over.
double copyPrebuilt(const QVector<CIntrospectionProperty> &prebuilt)
{
    int entries = 0;
    const double s = CBenchComparison::seconds([&] {
        for (int i = 0; i < calls; ++i) {
            QVector<CIntrospectionProperty> copy = prebuilt;
            copy.detach();
            entries += copy.size();
        }
    });
    return entries == calls * prebuilt.size() ? s : -1;
}

const QString infosMeasure = QStringLiteral("property-infos");
const QString infoMeasure = QStringLiteral("property-info");
const QString copy = QStringLiteral("copy");
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const QVector<CIntrospectionProperty> prebuilt = CIntrospection::propertyInfos(tableBlock);
    CBenchComparison::add(infosMeasure, buildInfos, {{copy, [&prebuilt] { return copyPrebuilt(prebuilt); }}});
    CBenchComparison::add(infoMeasure, lookUp, {{copy, [&prebuilt] { return copyPrebuilt(prebuilt); }}});
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(
        QStringLiteral("Property catalogue of a table block (%1 entries, %2 calls a run; medians of 5)")
            .arg(prebuilt.size())
            .arg(calls));
    const QString size = QStringLiteral("%1 entries").arg(prebuilt.size());
    for (const QString &measure : {infosMeasure, infoMeasure}) {
        const QString what = measure == infosMeasure
            ? QStringLiteral("propertyInfos vs copying the entries")
            : QStringLiteral("propertyInfo (last entry) vs copying the entries");
        table.addRatio(what, size, collector.milliseconds(measure), copy,
                       collector.milliseconds(measure + QLatin1Char(':') + copy), 0,
                       collector.pairedRatio(measure, copy));
    }
    return table.print() ? 0 : 1;
}
