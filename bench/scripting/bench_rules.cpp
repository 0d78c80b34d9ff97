// Script rules at run time. (a) Dispatch: an event carrying a new double each time reaches an
// immediate set-property rule that sets another block's x, against the same emission reaching a
// functor that calls setX directly. (b) Growth: the same dispatch in projects that also hold 100, 1,000
// and 10,000 other active rules that never fire. (c) Activation: scripting switched on with one rule
// per block, 500 and 5,000 blocks. Scripts on, script values shown throughout.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchproject.h"
#include "cbenchtable.h"
#include "tree/cblock.h"
#include "adaptors/cblockscriptadaptor.h"
#include "tree/cmagazine.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cproject.h"
#include "rules/cscriptentry.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLoggingCategory>

#include <memory>

namespace {
constexpr int emissions = 100000;
constexpr double dispatchTarget = 5.0;
constexpr double growthTarget = 1.5;
const int otherRuleCounts[] = {100, 1000, 10000};
const int activationSizes[] = {500, 5000};
// Blocks 0 to 3 take part in the dispatch; the blocks after them carry the other rules.
constexpr int dispatchBlocks = 4;

CScriptObject ref(const CBase *object)
{
    return CScriptObject(object->type(), object->subType(), CEnums::BaseSubObject, object->id());
}

CScriptMethod method(const CBase *object, const QString &name, const QStringList &types)
{
    CScriptMethod m(name, types, CScriptMethod::NotAnimated);
    m.objectSpecRef() = ref(object);
    return m;
}

// An immediate rule from the source's actionSetY(double) that sets the target's x to the event's value.
CScriptEntry setXFromEvent(const CBase *source, const CBase *target)
{
    CScriptEntry entry(CScriptEntry::SetProperty);
    entry.setSource(ref(source));
    entry.setEvent(method(source, QStringLiteral("actionSetY"), {QStringLiteral("double")}));
    entry.setTarget(ref(target));
    entry.setPropertyName(CScriptArgument::createConstArg(QStringLiteral("x")));
    entry.setPropertyValue(CScriptArgument::createEventArg(0));
    return entry;
}

// A connection rule from the source's change event to the target's actionSetX.
CScriptEntry setXOnChange(const CBase *source, const CBase *target)
{
    CScriptEntry entry(CScriptEntry::Connection);
    entry.setSource(ref(source));
    entry.setEvent(method(source, QStringLiteral("eventChanged"), {}));
    entry.setTarget(ref(target));
    entry.setAction(method(target, QStringLiteral("actionSetX"),
                           {QStringLiteral("double"), QStringLiteral("QString"), QStringLiteral("QString"),
                            QStringLiteral("QString")}));
    entry.setConstArgument(0, 10.0);
    for (int i = 1; i < 4; ++i)
        entry.setConstArgument(i, QString());
    return entry;
}

// A project of `blocks` blocks on pages of eighteen, scripts on, with the rules set by the caller.
struct Sample
{
    std::unique_ptr<CProject> project;
    QVector<CBlock *> blocks;
    double next = 0;

    explicit Sample(int blockCount)
        : project(std::make_unique<CProject>())
    {
        CBenchProject::buildBlocks(project->magazine(), blockCount);
        project->magazine()->setMagazineLoaded(true);
        for (CBase *object : project->magazine()->allItemsVar(CBase::WithPages)) {
            if (auto *block = qobject_cast<CBlock *>(object))
                blocks.append(block);
        }
    }
    // Through the typed getter, as code that emits an adaptor's actions reaches it: the adaptor's own
    // action slots are connected, on the rule side (the binder does the same) and on the functor side.
    CBlockScriptAdaptor *adaptor(int i) const
    {
        return blocks.at(i)->blockScriptAdaptor();
    }
    void setScripting(bool on)
    {
        CProject::setInstance(project.get());
        project->setScriptingEnabled(on);
    }
};

// Block 0's event sets block 1's x through a rule; block 2's event sets block 3's x through a functor;
// every further block holds a rule from an event that is never raised.
std::unique_ptr<Sample> makeDispatchSample(int otherRules)
{
    auto sample = std::make_unique<Sample>(dispatchBlocks + otherRules);
    sample->adaptor(0)->setEntries({setXFromEvent(sample->blocks.at(0), sample->blocks.at(1))});
    CBlock *direct = sample->blocks.at(3);
    QObject::connect(sample->adaptor(2), &CPageItemScriptAdaptor::actionSetY, direct,
                     [direct](double y) { direct->setX(y); });
    for (int i = dispatchBlocks; i < sample->blocks.size(); ++i) {
        CScriptEntry idle = setXOnChange(sample->blocks.at(i), sample->blocks.at(i));
        idle.setEvent(method(sample->blocks.at(i), QStringLiteral("eventItemReleased"), {}));
        sample->adaptor(i)->setEntries({idle});
    }
    sample->setScripting(true);
    return sample;
}

// One rule per block, from its change event to the next block's actionSetX.
std::unique_ptr<Sample> makeActivationSample(int blocks)
{
    auto sample = std::make_unique<Sample>(blocks);
    for (int i = 0; i < blocks; ++i)
        sample->adaptor(i)->setEntries(
            {setXOnChange(sample->blocks.at(i), sample->blocks.at((i + 1) % blocks))});
    return sample;
}

double dispatch(Sample *s, int source)
{
    CBlockScriptAdaptor *adaptor = s->adaptor(source);
    const double first = s->next;
    s->next += emissions;
    return CBenchComparison::seconds([&] {
        for (int i = 0; i < emissions; ++i)
            emit adaptor->actionSetY(first + i + 0.5);
    });
}

double viaRule(Sample *s)
{
    return dispatch(s, 0);
}

double viaFunctor(Sample *s)
{
    return dispatch(s, 2);
}

// Checks that the rule did its work: the target's x is the last value sent.
double checked(Sample *s, double seconds)
{
    return s->blocks.at(1)->x() == s->next - 0.5 ? seconds : -1;
}

double activate(Sample *s)
{
    s->setScripting(false);
    CProject::setInstance(s->project.get());
    const double seconds = CBenchComparison::seconds([&] { s->project->setScriptingEnabled(true); });
    return s->adaptor(0)->getNumberOfActiveEntries() == 1 ? seconds : -1;
}

QString name(const char *what, int size)
{
    return QStringLiteral("%1%2").arg(QLatin1String(what)).arg(size);
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);

    std::vector<std::unique_ptr<Sample>> dispatchSamples;
    for (int others : otherRuleCounts)
        dispatchSamples.push_back(makeDispatchSample(others));
    Sample *few = dispatchSamples.front().get();
    Sample *some = dispatchSamples.at(1).get();
    Sample *many = dispatchSamples.back().get();
    const std::unique_ptr<Sample> small = makeActivationSample(activationSizes[0]);
    const std::unique_ptr<Sample> large = makeActivationSample(activationSizes[1]);
    Sample *s = small.get();
    Sample *l = large.get();
    // Script adaptors switch their debug lines on when they are made; a released program has them off.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));

    const auto rule = [](Sample *sample) { return [sample] { return checked(sample, viaRule(sample)); }; };
    const auto functor = [](Sample *sample) { return [sample] { return viaFunctor(sample); }; };
    CBenchComparison::add(name("dispatch", otherRuleCounts[0]), rule(few),
                          {{QStringLiteral("functor"), functor(few)}});
    CBenchComparison::add(name("dispatch", otherRuleCounts[2]), rule(many),
                          {{name("rules", otherRuleCounts[0]), rule(few)},
                           {name("rules", otherRuleCounts[1]), rule(some)},
                           {QStringLiteral("functor"), functor(many)}});
    const QString activation = name("activation", l->blocks.size());
    CBenchComparison::add(activation, [l] { return activate(l); },
                          {{name("activation", s->blocks.size()), [s] { return activate(s); }}}, 7);
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    const auto ms = [&collector](const QString &measure, const QString &baseline = QString()) {
        return collector.milliseconds(baseline.isEmpty() ? measure : measure + QLatin1Char(':') + baseline);
    };
    const auto perEvent = QStringLiteral("%1 events").arg(emissions);
    CBenchTable table(QStringLiteral("Script rules: dispatch, growth with other rules, activation"));
    for (int others : {otherRuleCounts[0], otherRuleCounts[2]}) {
        const QString measure = name("dispatch", others);
        table.addRatio(QStringLiteral("(a) rule dispatch vs direct functor"),
                       QStringLiteral("%1, %2 other rules").arg(perEvent).arg(others), ms(measure),
                       QStringLiteral("functor"), ms(measure, QStringLiteral("functor")), dispatchTarget,
                       collector.pairedRatio(measure, QStringLiteral("functor")));
    }
    const QString manyMeasure = name("dispatch", otherRuleCounts[2]);
    for (int others : {otherRuleCounts[1], otherRuleCounts[0]}) {
        const QString baseline = name("rules", others);
        table.addRatio(QStringLiteral("(b) time per event with 10000 other rules"),
                       QStringLiteral("vs %1 other rules").arg(others), ms(manyMeasure), baseline,
                       ms(manyMeasure, baseline), others == otherRuleCounts[0] ? growthTarget : 0,
                       collector.pairedRatio(manyMeasure, baseline));
    }
    const QString smallActivation = name("activation", s->blocks.size());
    const double factor = double(l->blocks.size()) / s->blocks.size();
    const double paired = collector.pairedRatio(activation, smallActivation);
    const double growth = paired > 0 ? paired / factor : -1;
    table.addRatio(QStringLiteral("(c) activation"),
                   QStringLiteral("%1 vs %2 rules").arg(l->blocks.size()).arg(s->blocks.size()),
                   ms(activation), smallActivation, ms(activation, smallActivation), 0, paired);
    table.addValue(QStringLiteral("(c) time per rule, growth"),
                   QStringLiteral("%1 -> %2 rules").arg(s->blocks.size()).arg(l->blocks.size()),
                   QStringLiteral("%1 (1.00 is linear)").arg(growth, 0, 'f', 2), growth, growthTarget);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    return table.print() ? 0 : 1;
}
