// Document load and save against the floor of the same bytes, measured in the same run:
// load (CProject::loadFromData) against qUncompress + QDomDocument::setContent (what a tree-building
// reader must do at least) and against qUncompress + one QXmlStreamReader pass, each baseline in an
// alternation of its own with the load, every run starting from the same trimmed heap; save
// (CXmlData::generateFileContent) against QXmlStreamWriter + qCompress of the same tree. Also prints,
// per size, the peak resident memory of a load and the resident memory after it, per object, and how the
// time of closing a loaded project (CProject::reset) grows from the smallest size to the largest. The load
// is also measured against a bare expat pass (no handlers) over the same inflated XML, and at four times
// the largest size, where its time must grow no faster than the objects.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchmemory.h"
#include "cbenchproject.h"
#include "cbenchtable.h"
#include "cbenchxmltree.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "cxmldata.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <QDomDocument>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include <malloc.h>

#include <memory>

namespace {
constexpr double loadTarget = 1.5;
// The document reader's own scanner is faster than QXmlStreamReader: the load may beat one pass of it.
constexpr double streamTarget = 1.0;
constexpr double expatTarget = 2.5;
// Four times the objects of the largest size: at most 4.4 times the load's time.
constexpr int linearFactor = 4;
constexpr double linearGrowthTarget = 4.4;
// KiB per document object.
constexpr double peakTarget = 12;
constexpr double afterLoadTarget = 10;
constexpr int repetitions = 9;
constexpr double saveTarget = 2.0;
// Ten times the objects: at most twelve times the time of closing them.
constexpr double closeGrowthTarget = 12;
// Header of the written form: magic and version byte.
constexpr int headerSize = 9;

struct Sample
{
    int objects = 0;
    std::unique_ptr<CProject> source;
    QByteArray document;
    QByteArray body;
    qint64 xmlSize = 0;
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
    return {5000, 20000, 50000};
}

// A sample for loads only keeps the document alone (no source project, no tree for the save's baseline).
enum class SampleUse { Everything, LoadOnly };

std::unique_ptr<Sample> makeSample(int objects, SampleUse use = SampleUse::Everything)
{
    auto sample = std::make_unique<Sample>();
    sample->objects = objects;
    sample->source = std::make_unique<CProject>();
    CBenchProject::build(sample->source->magazine(), objects);
    sample->document = CXmlData::generateFileContent(sample->source->magazine());
    sample->body = sample->document.mid(headerSize);
    if (use == SampleUse::LoadOnly) {
        sample->source.reset();
        return sample;
    }
    const QByteArray xml = CXmlData::generateXmlContent(sample->source->magazine());
    sample->xmlSize = xml.size();
    if (!sample->tree.read(xml))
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

// Every measured run starts from the same state: the heap trimmed of what the run before freed, and the
// document's bytes (and the body the baselines uncompress) read once, so that no run inherits a cache
// or a heap that the other one left.
void settle(const Sample *s)
{
    malloc_trim(0);
    char sum = 0;
    for (const QByteArray *bytes : {&s->document, &s->body}) {
        for (const char byte : *bytes)
            sum = char(sum ^ byte);
    }
    benchmark::DoNotOptimize(sum);
}

double loadOnce(const Sample *s)
{
    settle(s);
    auto project = std::make_unique<CProject>();
    bool ok = false;
    const double seconds = CBenchComparison::seconds([&] { ok = project->loadFromData(s->document, false); });
    return ok ? seconds : -1;
}

// The read into the model alone: a preload checks the document first (not timed), then
// finishLoading reads it and moves what it read into the project.
double buildOnce(const Sample *s)
{
    settle(s);
    auto project = std::make_unique<CProject>();
    CXmlData reader;
    if (!reader.preload(s->document))
        return -1;
    bool ok = false;
    const double seconds =
        CBenchComparison::seconds([&] { ok = reader.finishLoading(project->magazine(), false); });
    return ok ? seconds : -1;
}

double parseOnce(const Sample *s)
{
    settle(s);
    auto document = std::make_unique<QDomDocument>();
    bool ok = false;
    const double seconds = CBenchComparison::seconds([&] { ok = document->setContent(uncompressedXml(s), true); });
    return ok ? seconds : -1;
}

double streamOnce(const Sample *s)
{
    settle(s);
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

// A bare expat pass: the parser with no handlers over the inflated XML, as one buffer.
double expatOnce(const Sample *s)
{
    settle(s);
    bool ok = false;
    const double seconds = CBenchComparison::seconds([&] {
        const QByteArray xml = uncompressedXml(s);
        XML_Parser parser = XML_ParserCreate(nullptr);
        ok = XML_Parse(parser, xml.constData(), xml.size(), 1) == XML_STATUS_OK;
        XML_ParserFree(parser);
    });
    return ok ? seconds : -1;
}

// Closing a loaded project, as the editor does before it opens another one.
double closeOnce(const Sample *s)
{
    auto project = std::make_unique<CProject>();
    if (!project->loadFromData(s->document, false))
        return -1;
    settle(s);
    const double seconds = CBenchComparison::seconds([&] { project->reset(); });
    return project->magazine()->childCount() == 0 ? seconds : -1;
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
    // Each baseline alternates with a load of its own (load, baseline, load, baseline): a baseline run
    // right after another baseline's (the stream pass after the DOM parse) ran slower than after a load.
    CBenchComparison::add(key("load-dom", s->objects), [s] { return loadOnce(s); },
                          {{QStringLiteral("dom"), [s] { return parseOnce(s); }}}, repetitions);
    CBenchComparison::add(key("load-stream", s->objects), [s] { return loadOnce(s); },
                          {{QStringLiteral("stream"), [s] { return streamOnce(s); }}}, repetitions);
    CBenchComparison::add(key("load-expat", s->objects), [s] { return loadOnce(s); },
                          {{QStringLiteral("expat"), [s] { return expatOnce(s); }}}, repetitions);
    CBenchComparison::add(key("build", s->objects), [s] { return buildOnce(s); },
                          {{QStringLiteral("stream"), [s] { return streamOnce(s); }}}, repetitions);
    CBenchComparison::add(key("save", s->objects), [s] { return saveOnce(s); },
                          {{QStringLiteral("writer"), [s] { return writeOnce(s); }}}, repetitions);
    // Each run loads the project first (not timed): three repetitions keep the program short.
    CBenchComparison::add(key("close", s->objects), [s] { return closeOnce(s); }, {}, 3);
}

void addRows(CBenchTable *table, const CBenchCollector &collector, int objects)
{
    const QString size = QStringLiteral("%1 objects").arg(objects);
    const QString loadDom = key("load-dom", objects);
    const QString loadStream = key("load-stream", objects);
    const QString loadExpat = key("load-expat", objects);
    const QString save = key("save", objects);
    const QString build = key("build", objects);
    auto addRatio = [&](const QString &measure, const QString &name, const QString &label,
                        const QString &baseline, double target) {
        table->addRatio(measure, size, collector.milliseconds(name), label,
                        collector.milliseconds(name + QLatin1Char(':') + baseline), target,
                        collector.pairedRatio(name, baseline));
    };
    addRatio(QStringLiteral("load vs DOM parse floor"), loadDom, QStringLiteral("DOM"), QStringLiteral("dom"),
             loadTarget);
    addRatio(QStringLiteral("load vs one stream-reader pass"), loadStream, QStringLiteral("stream"),
             QStringLiteral("stream"), streamTarget);
    addRatio(QStringLiteral("load vs a bare expat pass"), loadExpat, QStringLiteral("expat"), QStringLiteral("expat"),
             expatTarget);
    // The load is this read and the container's checks; the two stay close.
    addRatio(QStringLiteral("reading into the model alone vs one stream-reader pass"), build,
             QStringLiteral("stream"), QStringLiteral("stream"), 0);
    addRatio(QStringLiteral("save vs stream writer + compress"), save, QStringLiteral("writer"), QStringLiteral("writer"),
             saveTarget);
    const double closeMs = collector.milliseconds(key("close", objects));
    if (closeMs == CBenchTable::notRun)
        return;
    table->addValue(QStringLiteral("closing a loaded project (median of 3)"), size,
                    QStringLiteral("%1 ms").arg(closeMs, 0, 'f', 2), closeMs, 0);
}

// How the time of closing grows from the smallest size to the largest, beside the growth of the objects.
void addCloseGrowth(CBenchTable *table, const CBenchCollector &collector, const QList<int> &sizes)
{
    if (sizes.size() < 2)
        return;
    const double first = collector.milliseconds(key("close", sizes.constFirst()));
    const double last = collector.milliseconds(key("close", sizes.constLast()));
    if (first == CBenchTable::notRun || last == CBenchTable::notRun)
        return;
    const double growth = first > 0 && last > 0 ? last / first : -1;
    table->addValue(QStringLiteral("closing a loaded project, time growth"),
                    QStringLiteral("%1 -> %2 objects").arg(sizes.constFirst()).arg(sizes.constLast()),
                    QStringLiteral("%1x for %2x the objects")
                        .arg(growth, 0, 'f', 2)
                        .arg(double(sizes.constLast()) / sizes.constFirst(), 0, 'f', 0),
                    growth, closeGrowthTarget);
}

// The load at linearFactor times the largest size, its time against the load's at that size (the median of
// its runs against the stream pass).
void addLinearGrowth(CBenchTable *table, CBenchCollector *collector, int largest)
{
    const double first = collector->milliseconds(key("load-stream", largest));
    if (first == CBenchTable::notRun)
        return;
    const int objects = largest * linearFactor;
    std::unique_ptr<Sample> sample = makeSample(objects, SampleUse::LoadOnly);
    const Sample *s = sample.get();
    // Each load of this size takes seconds: three repetitions keep the program short.
    CBenchComparison::add(key("load", objects), [s] { return loadOnce(s); }, {}, 3);
    benchmark::RunSpecifiedBenchmarks(collector);
    benchmark::ClearRegisteredBenchmarks();
    const double last = collector->milliseconds(key("load", objects));
    if (last == CBenchTable::notRun)
        return;
    table->addValue(QStringLiteral("load time growth"), QStringLiteral("%1 -> %2 objects").arg(largest).arg(objects),
                    QStringLiteral("%1x for %2x the objects (%3 ms -> %4 ms)")
                        .arg(first > 0 && last > 0 ? last / first : -1, 0, 'f', 2)
                        .arg(linearFactor)
                        .arg(first, 0, 'f', 0)
                        .arg(last, 0, 'f', 0),
                    first > 0 && last > 0 ? last / first : -1, linearGrowthTarget);
}

// Child mode: loads one document file and prints the resident size before the load, its peak and the
// resident size after it (the heap trimmed, the project alive), in bytes.
int measureMemory(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray document = file.readAll();
    file.close();
    malloc_trim(0);
    const qint64 before = CBenchMemory::residentBytes();
    CProject project;
    if (!project.loadFromData(document, false))
        return 1;
    malloc_trim(0);
    const qint64 after = CBenchMemory::residentBytes();
    QTextStream(stdout) << before << ' ' << CBenchMemory::peakResidentBytes() << ' ' << after << '\n';
    return 0;
}

// Profile mode: builds a generated project of the given size, loads its document once with the given
// tokenizer ("scanner" or "stream") in loadForProfile and closes it in closeForProfile, for a profiler
// that counts one of them (valgrind --tool=callgrind --toggle-collect=*loadForProfile*).
Q_NEVER_INLINE bool loadForProfile(const QByteArray &document, CXmlData::Tokenizer tokenizer, CProject *project)
{
    CXmlData reader;
    reader.setTokenizer(tokenizer);
    return reader.readDocument(document) && reader.finishLoading(project->magazine(), false);
}

Q_NEVER_INLINE void closeForProfile(CProject *project)
{
    project->reset();
}

int profileLoad(int objects, const QString &tokenizer)
{
    const std::unique_ptr<Sample> sample = makeSample(objects, SampleUse::LoadOnly);
    CProject project;
    const bool ok = loadForProfile(sample->document,
                                   tokenizer == QLatin1String("stream") ? CXmlData::Tokenizer::StreamReader
                                                                        : CXmlData::Tokenizer::Scanner,
                                   &project);
    closeForProfile(&project);
    return ok ? 0 : 1;
}

// Runs the child mode on the sample's document: before, peak and after-load bytes (empty on failure).
QList<qint64> loadMemory(const Sample &sample)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("project.mgp"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(sample.document) != sample.document.size())
        return {};
    file.close();
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--load-memory"), fileName});
    child.waitForFinished(-1);
    QList<qint64> numbers;
    for (const QByteArray &number : child.readAllStandardOutput().simplified().split(' '))
        numbers.append(number.toLongLong());
    return child.exitCode() == 0 && numbers.size() == 3 ? numbers : QList<qint64>();
}

void addMemory(CBenchTable *table, const Sample &sample)
{
    const QList<qint64> numbers = loadMemory(sample);
    const QString size = QStringLiteral("%1 objects").arg(sample.objects);
    const double xmlPerObject = double(sample.xmlSize) / 1024 / sample.objects;
    auto addRow = [&](const QString &measure, qint64 bytes, double target) {
        const double perObject = numbers.isEmpty() ? -1 : double(bytes - numbers.at(0)) / 1024 / sample.objects;
        const QString value = numbers.isEmpty()
            ? QStringLiteral("failed")
            : QStringLiteral("%1 KiB per object (%2 MiB above the process before loading; XML text "
                             "%3 KiB per object)")
                  .arg(perObject, 0, 'f', 1)
                  .arg(double(bytes - numbers.at(0)) / (1 << 20), 0, 'f', 0)
                  .arg(xmlPerObject, 0, 'f', 1);
        table->addValue(measure, size, value, perObject, target);
    };
    addRow(QStringLiteral("peak memory of a load"), numbers.value(1), peakTarget);
    addRow(QStringLiteral("memory after a load (heap trimmed)"), numbers.value(2), afterLoadTarget);
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--load-memory"))
        return measureMemory(args.at(2));
    if (args.size() == 4 && args.at(1) == QLatin1String("--profile-load"))
        return profileLoad(args.at(2).toInt(), args.at(3));

    benchmark::Initialize(&argc, argv);
    CBenchCollector collector;
    CBenchTable table(QStringLiteral("Project documents (generated projects; medians of 9 repetitions, "
                                     "engine and baselines alternating; ratio: median of the ratios of "
                                     "adjacent runs)"));
    // One size at a time, so the inputs of one size do not share the heap with the measurements of another.
    std::unique_ptr<Sample> sample;
    const QList<int> sizes = sizesFrom(args);
    for (int objects : sizes) {
        sample.reset();
        sample = makeSample(objects);
        registerSample(sample.get());
        benchmark::RunSpecifiedBenchmarks(&collector);
        benchmark::ClearRegisteredBenchmarks();
        addRows(&table, collector, objects);
        addMemory(&table, *sample);
    }
    addCloseGrowth(&table, collector, sizes);
    sample.reset();
    if (!sizes.isEmpty())
        addLinearGrowth(&table, &collector, sizes.constLast());
    return table.print() ? 0 : 1;
}
