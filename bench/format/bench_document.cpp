// Document load and save against the floor of the same bytes, measured in the same run:
// load (CProject::loadFromData) against qUncompress + QDomDocument::setContent (the reader's own first
// step) and against one QXmlStreamReader pass; save (CXmlData::generateFileContent) against
// QXmlStreamWriter + qCompress of the same tree. Also prints the peak memory of a loaded project.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchmemory.h"
#include "cbenchproject.h"
#include "cbenchtable.h"
#include "cbenchxmltree.h"
#include "cmagazine.h"
#include "cproject.h"
#include "cxmldata.h"

#include <benchmark/benchmark.h>

#include <QDomDocument>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include <memory>

namespace {
constexpr double loadTarget = 1.5;
constexpr int repetitions = 9;
constexpr double saveTarget = 2.0;
// Header of the written form: magic and version byte.
constexpr int headerSize = 9;

struct Sample
{
    int objects = 0;
    std::unique_ptr<CProject> source;
    QByteArray document;
    QByteArray body;
    CBenchXmlTree tree;
};

QList<int> sizesFrom(const QStringList &args)
{
    for (const QString &arg : args) {
        if (!arg.startsWith(QLatin1String("--sizes=")))
            continue;
        QList<int> sizes;
        for (const QString &part : arg.mid(8).split(QLatin1Char(','), Qt::SkipEmptyParts))
            sizes.append(part.toInt());
        return sizes;
    }
    return {1000, 10000, 50000};
}

std::unique_ptr<Sample> makeSample(int objects)
{
    auto sample = std::make_unique<Sample>();
    sample->objects = objects;
    sample->source = std::make_unique<CProject>();
    CBenchProject::build(sample->source->magazine(), objects);
    sample->document = CXmlData::generateFileContent(sample->source->magazine());
    sample->body = sample->document.mid(headerSize);
    if (!sample->tree.read(CXmlData::generateXmlContent(sample->source->magazine())))
        qFatal("The generated document does not parse");
    return sample;
}

QString key(const char *measure, int objects)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(measure)).arg(objects);
}

// The document's XML, as the reader's first step gets it.
QByteArray uncompressedXml(const Sample *s)
{
    QByteArray xml = qUncompress(s->body);
    xml.remove(0, 1); // the flag byte
    return xml;
}

double loadOnce(const Sample *s)
{
    auto project = std::make_unique<CProject>();
    bool ok = false;
    const double seconds = CBenchComparison::seconds([&] { ok = project->loadFromData(s->document, false); });
    return ok ? seconds : -1;
}

double parseOnce(const Sample *s)
{
    auto document = std::make_unique<QDomDocument>();
    bool ok = false;
    const double seconds = CBenchComparison::seconds([&] { ok = document->setContent(uncompressedXml(s), true); });
    return ok ? seconds : -1;
}

double streamOnce(const Sample *s)
{
    bool ok = false;
    const double seconds = CBenchComparison::seconds([&] {
        const QByteArray xml = uncompressedXml(s);
        QXmlStreamReader reader(xml);
        while (!reader.atEnd())
            reader.readNext();
        ok = !reader.hasError();
    });
    return ok ? seconds : -1;
}

double saveOnce(const Sample *s)
{
    QByteArray bytes;
    const double seconds =
        CBenchComparison::seconds([&] { bytes = CXmlData::generateFileContent(s->source->magazine()); });
    return bytes.isEmpty() ? -1 : seconds;
}

double writeOnce(const Sample *s)
{
    QByteArray bytes;
    const double seconds = CBenchComparison::seconds([&] {
        bytes = CXmlData::magic;
        bytes.append(char(CXmlData::latestFormat));
        bytes.append(qCompress(QByteArray(1, 'r') + s->tree.write(), -1));
    });
    return bytes.isEmpty() ? -1 : seconds;
}

void registerSample(const Sample *s)
{
    // Single runs of the same pair differ by a third on a shared machine: nine repetitions make
    // the median of their ratios steady.
    CBenchComparison::add(key("load", s->objects), [s] { return loadOnce(s); },
                          {{QStringLiteral("dom"), [s] { return parseOnce(s); }},
                           {QStringLiteral("stream"), [s] { return streamOnce(s); }}},
                          repetitions);
    CBenchComparison::add(key("save", s->objects), [s] { return saveOnce(s); },
                          {{QStringLiteral("writer"), [s] { return writeOnce(s); }}}, repetitions);
}

void addRows(CBenchTable *table, const CBenchCollector &collector, int objects)
{
    const QString size = QStringLiteral("%1 objects").arg(objects);
    const QString load = key("load", objects);
    const QString save = key("save", objects);
    auto addRatio = [&](const QString &measure, const QString &name, const QString &label,
                        const QString &baseline, double target) {
        table->addRatio(measure, size, collector.milliseconds(name), label,
                        collector.milliseconds(name + QLatin1Char(':') + baseline), target,
                        collector.pairedRatio(name, baseline));
    };
    addRatio(QStringLiteral("load vs DOM parse floor"), load, QStringLiteral("DOM"), QStringLiteral("dom"), loadTarget);
    addRatio(QStringLiteral("load vs one stream-reader pass"), load, QStringLiteral("stream"), QStringLiteral("stream"), 0);
    addRatio(QStringLiteral("save vs stream writer + compress"), save, QStringLiteral("writer"), QStringLiteral("writer"),
             saveTarget);
}

// Child mode: loads one document file and prints the peak and the growth of resident memory.
int measurePeak(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray document = file.readAll();
    file.close();
    const qint64 before = CBenchMemory::residentBytes();
    CProject project;
    if (!project.loadFromData(document, false))
        return 1;
    QTextStream(stdout) << CBenchMemory::peakResidentBytes() << ' ' << before << '\n';
    return 0;
}

void addPeakMemory(CBenchTable *table, const Sample &sample)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("project.mgp"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(sample.document) != sample.document.size())
        return;
    file.close();
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak-memory"), fileName});
    child.waitForFinished(-1);
    const QList<QByteArray> numbers = child.readAllStandardOutput().simplified().split(' ');
    const double peak = numbers.value(0).toDouble() / (1 << 20);
    const double before = numbers.value(1).toDouble() / (1 << 20);
    const QString value = child.exitCode() == 0 && numbers.size() == 2
        ? QStringLiteral("%1 MiB peak RSS (%2 MiB above the process before loading; document %3 MiB)")
              .arg(peak, 0, 'f', 0)
              .arg(peak - before, 0, 'f', 0)
              .arg(double(sample.document.size()) / (1 << 20), 0, 'f', 1)
        : QStringLiteral("failed");
    table->addValue(QStringLiteral("memory of a loaded project"), QString::number(sample.objects), value,
                    child.exitCode() == 0 ? peak : -1, 0);
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--peak-memory"))
        return measurePeak(args.at(2));

    benchmark::Initialize(&argc, argv);
    CBenchCollector collector;
    CBenchTable table(QStringLiteral("Project documents (generated projects; medians of 9 repetitions, "
                                     "engine and baselines alternating; ratio: median of the ratios of "
                                     "adjacent runs)"));
    // One size at a time, so the inputs of one size do not share the heap with the measurements of another.
    std::unique_ptr<Sample> sample;
    for (int objects : sizesFrom(args)) {
        sample.reset();
        sample = makeSample(objects);
        registerSample(sample.get());
        benchmark::RunSpecifiedBenchmarks(&collector);
        benchmark::ClearRegisteredBenchmarks();
        addRows(&table, collector, objects);
    }
    if (sample)
        addPeakMemory(&table, *sample);
    return table.print() ? 0 : 1;
}
