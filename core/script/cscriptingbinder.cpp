/*
 * Runs a rule's action when its signal arrives, at once or from a schedule of delayed and repeated
 * runs. addReceivedSignal takes the signal's arguments and either calls runDue directly or queues
 * them in two parallel lists, run times and argument sets, that a single-shot timer works off
 * through fire. A run evaluates the rule's arguments, checks its condition and calls the target
 * method through the meta-object. Runs may nest, since an action can raise another rule's signal;
 * a chain shared by all binders measures the depth, and abortLoop stops and bans the binders of a
 * chain that is too deep.
 */
#include "cscriptingbinder.h"

#include "binderbanlist.h"
#include "binderreceiverhelper.h"
#include "callargument.h"
#include "tree/cbase.h"
#include "utilities/cenginecontext.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "cscriptengine.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QScopeGuard>
#include <QTimer>
#include <QVarLengthArray>

#include <algorithm>
#include <climits>
#include <cmath>

// Defined in cbinder.cpp, so both files log under one category.
Q_DECLARE_LOGGING_CATEGORY(lcBinder)

namespace {
// A chain deeper than this many nested immediate runs is taken for an endless loop.
constexpr int chainLimit = 10;
// Runs one event may queue: the repeats are read from documents, so they are bounded before the
// queue grows by them.
constexpr uint maxRunsPerEvent = 100000;

// The binders whose fire() is in progress, outermost first; one entry per nested fire.
QVector<CScriptingBinder *> &firingChain()
{
    static QVector<CScriptingBinder *> chain;
    return chain;
}

// Enters the firing chain for the length of one fire().
class ChainLink
{
public:
    explicit ChainLink(CScriptingBinder *binder)
    {
        firingChain().append(binder);
        qCDebug(lcBinder) << "Added" << binder->description();
    }
    ~ChainLink()
    {
        qCDebug(lcBinder) << "removed" << firingChain().constLast()->description();
        firingChain().removeLast();
    }
    ChainLink(const ChainLink &) = delete;
    ChainLink &operator=(const ChainLink &) = delete;
    // The count includes the binder just entered: ten nested runs pass, the eleventh is refused
    // before its action runs.
    bool tooDeep() const { return firingChain().size() > chainLimit; }
};

// The document object an adaptor or a plugged object belongs to: the object itself or one of its
// nearest four ancestors.
QObject *documentObjectOf(QObject *object)
{
    for (int level = 0; object && level <= 4; ++level, object = object->parent()) {
        if (qobject_cast<CBase *>(object))
            return object;
    }
    return nullptr;
}

// The kind of operands a condition compares, by the types the two values hold.
enum class Common { Double, Bool, Int, Text };

// One side holding the type is enough, and the order of the tests ranks the kinds. The int 3
// against the text "2.5" compares as Int, where 2.5 rounds to 3 and the two are equal; against the
// double 2.5 it compares as Double and is greater. Two texts stay text, so "10" orders before "9".
Common commonKind(const QVariant &left, const QVariant &right)
{
    const auto holds = [&](int type) { return left.userType() == type || right.userType() == type; };
    if (holds(QMetaType::Double))
        return Common::Double;
    if (holds(QMetaType::Bool))
        return Common::Bool;
    if (holds(QMetaType::Int))
        return Common::Int;
    return Common::Text;
}

// Halves round up: 2.5 gives 3 and -2.5 gives -2.
qint64 roundHalfUp(const QVariant &value)
{
    return qint64(std::floor(value.toDouble() + 0.5));
}

// -1, 0 or 1 as left orders before, with or after right in the common kind.
int compare(const QVariant &left, const QVariant &right, Common kind)
{
    const auto order = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    switch (kind) {
    case Common::Double: return order(left.toDouble(), right.toDouble());
    case Common::Bool: return order(left.toBool(), right.toBool());
    case Common::Int: return order(roundHalfUp(left), roundHalfUp(right));
    case Common::Text: break;
    }
    const int result = QString::compare(left.toString(), right.toString(), Qt::CaseSensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// The source's or destination's kind as analytics name it: the class name without "Delegate" and
// "ScriptAdaptor", without its first letter, the project root named "Project".
QString analyticsKind(const QObject *object, bool destination)
{
    QString kind = QString::fromLatin1(object->metaObject()->className());
    // A class CPageScriptAdaptor gives "Page", and CMagazineScriptAdaptor gives "Project".
    kind.remove(QStringLiteral("Delegate")).remove(QStringLiteral("ScriptAdaptor")).remove(0, 1);
    // The longer name goes first, or the last replacement would turn "StyleMagazine" into
    // "StyleProject".
    if (destination)
        kind.replace(QStringLiteral("StyleMagazine"), QStringLiteral("Project"));
    return kind.replace(QStringLiteral("Magazine"), QStringLiteral("Project"));
}

QString titleOf(const QObject *object)
{
    const auto *base = qobject_cast<const CBase *>(object);
    return base ? base->title() : QString();
}
}

CScriptingBinder::CScriptingBinder(QObject *source, int signalIndex, QObject *destination, int methodIndex,
                                   uint delay, QObject *parent)
    : CBinder(source, signalIndex, destination, methodIndex, parent)
    , m_delay(delay)
    , m_receiver(new BinderReceiverHelper(source, signalIndex, this))
{
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CScriptingBinder::onPropertyTypeChanged);
}

CScriptingBinder::~CScriptingBinder()
{
    // The ban list is asked about binders by address, and a later binder may be given the same
    // one.
    BinderBanList::forget(this);
}

QString CScriptingBinder::description() const
{
    const QObject *target = destination();
    const QString method =
        target ? QString::fromLatin1(target->metaObject()->method(destinationIndex()).name()) : QString();
    QStringList arguments;
    arguments.reserve(m_arguments.size());
    for (const CScriptArgument &argument : m_arguments)
        arguments.append(argument.toString());
    // The three texts are filled in by one arg call, so a "%1" inside an argument is not replaced
    // in turn.
    return tr("Invoke method \"%1\" on object \"%2\" with args [%3]")
        .arg(method, objectLabel(target), arguments.join(QStringLiteral(", ")));
}

QString CScriptingBinder::objectLabel(const QObject *object)
{
    if (!object)
        return QString();
    const QString className = QString::fromLatin1(object->metaObject()->className());
    return object->objectName().isEmpty() ? className : className + QLatin1Char('/') + object->objectName();
}

// The operator is a text that contains a marker. The parentheses keep "(>)" from matching inside
// "(>=)", and an empty or unknown operator lets the action run. For left 3, "(>=)" and right "3"
// the kind is Int, compare gives 0 and the condition holds.
bool CScriptingBinder::checkCondition(const QVariant &left, const QString &op, const QVariant &right)
{
    if (op.isEmpty())
        return true;
    const Common kind = commonKind(left, right);
    const auto has = [&op](const char *marker) { return op.contains(QLatin1String(marker)); };
    if (has("(==)"))
        return compare(left, right, kind) == 0;
    if (has("(!=)"))
        return compare(left, right, kind) != 0;
    if (has("(>)"))
        return compare(left, right, kind) > 0;
    if (has("(<)"))
        return compare(left, right, kind) < 0;
    if (has("(>=)"))
        return compare(left, right, kind) >= 0;
    if (has("(<=)"))
        return compare(left, right, kind) <= 0;
    if (has("includes"))
        return left.toString().contains(right.toString(), Qt::CaseSensitive);
    if (has("startsWith"))
        return left.toString().startsWith(right.toString(), Qt::CaseSensitive);
    if (has("endsWith"))
        return left.toString().endsWith(right.toString(), Qt::CaseSensitive);
    return true;
}

void CScriptingBinder::addReceivedSignal(const QVariantList &arguments)
{
    qCDebug(lcBinder) << "CScriptingBinder::addReceivedSignal(): "
                      << "Pending arg sets:" << m_pendingArgSets.size() << this;
    // An inert binder (its target is gone, or it was released) would only pile up runs that never come.
    if (!destination() || m_released)
        return;
    // An endless rule starts over with each new event.
    if (m_repeats == 0)
        shutdown();
    // runDue cancels the schedule unless the selector is on ScriptValue, so the selector is
    // switched before a run is started or queued.
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    const bool immediate = m_delay == 0 && m_repeats == 1;
    uint runs = m_repeats == 0 ? 1 : m_repeats;
    if (runs > maxRunsPerEvent) {
        qCWarning(lcBinder) << "CScriptingBinder::addReceivedSignal(): " << runs << "repeats limited to"
                            << maxRunsPerEvent;
        runs = maxRunsPerEvent;
    }
    // Pending times count from the last start of the timer: make them count from now.
    if (!m_relativeDelays.isEmpty() && m_timer && m_timer->isActive()) {
        // With times 300 and 500 and 100 ms left on the timer, 200 ms have passed and the times
        // become 100 and 300. A new run due in 50 ms can then be sorted in before them.
        const int elapsed = m_relativeDelays.first() - m_timer->remainingTime();
        if (elapsed > 0) {
            for (int &time : m_relativeDelays)
                time = qMax(0, time - elapsed);
        }
    }
    // An immediate run with nothing else pending skips the queue: queued, it would be due at once and
    // alone, which comes to the same.
    if (immediate && m_relativeDelays.isEmpty()) {
        runDue(&arguments);
        return;
    }
    for (uint k = 0; k < runs; ++k) {
        // Delay 100, interval 50 and three repeats give the times 100, 150 and 200. The sum is
        // made in 64 bits and cut to INT_MAX because the timer takes an int.
        const qint64 time = qint64(m_delay) + qint64(k) * m_repeatInterval;
        queueRun(int(qMin<qint64>(time, INT_MAX)), arguments);
    }
    if (immediate) {
        fire();
        return;
    }
    QTimer *runTimer = timer();
    if (!runTimer->isActive() || runTimer->remainingTime() > m_relativeDelays.first())
        runTimer->start(m_relativeDelays.first());
}

// Keeps both lists in step, with the times ascending, which the binary search relies on. Adding
// 100 to 0, 100, 100, 200 puts it at index 3.
void CScriptingBinder::queueRun(int time, const QVariantList &values)
{
    // After every run with the same time, so runs of one time keep their order of arrival.
    const auto position = std::upper_bound(m_relativeDelays.begin(), m_relativeDelays.end(), time);
    const int index = int(position - m_relativeDelays.begin());
    m_relativeDelays.insert(index, time);
    m_pendingArgSets.insert(index, values);
}

QTimer *CScriptingBinder::timer()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        // A coarse timer may fire up to 5 % early; a delayed rule never runs before its delay is over.
        m_timer->setTimerType(Qt::PreciseTimer);
        connect(m_timer, &QTimer::timeout, this, &CScriptingBinder::fire);
    }
    return m_timer;
}

void CScriptingBinder::fire()
{
    runDue(nullptr);
}

// The pointer tells the two kinds of run apart: non-null for an immediate run, whose values never
// enter the queue, and null for a run that takes its values from there.
void CScriptingBinder::runDue(const QVariantList *immediateValues)
{
    if (!destination() || m_released)
        return;
    // The binder may be released by what it runs: it is then deleted only after the outermost run.
    ++m_runDepth;
    const auto leave = qScopeGuard([this] { --m_runDepth; });
    if (CObjectPropertySelector::instance()->type() != CObjectPropertySelector::ScriptValue) {
        shutdown();
        return;
    }
    qCDebug(lcBinder) << "CScriptingBinder::fire(): "
                      << "Pending arg sets:" << m_pendingArgSets.size() << this;
    QVariantList values;
    if (BinderBanList::instance()->isBanned(this)) {
        qCDebug(lcBinder) << "CScriptingBinder::fire(): this (" << this << ") is banned";
        // The runs due while banned are dropped; later ones keep their times.
        if (!immediateValues) {
            rebaseOnFirstRun();
            while (takeDueRun(&values)) {
            }
            restartForPendingRuns();
        }
        return;
    }
    // Entered after the ban check, so a banned binder neither adds to the depth nor appears in a
    // loop report.
    const ChainLink link(this);
    if (link.tooDeep()) {
        abortLoop();
        return;
    }
    if (immediateValues) {
        fireImplementation(*immediateValues);
        return;
    }
    if (m_repeats == 0) {
        fireEndless();
        return;
    }
    rebaseOnFirstRun();
    // An action may release this binder or add runs to it, so both conditions are tested anew
    // before each run.
    while (!m_released && takeDueRun(&values))
        fireImplementation(values);
    restartForPendingRuns();
}

void CScriptingBinder::fireEndless()
{
    if (m_pendingArgSets.isEmpty())
        return;
    // A copy, because the run can clear the list. The set is not taken out, so the next timeout
    // finds it again.
    const QVariantList values = m_pendingArgSets.first();
    fireImplementation(values);
    // A loop abort during the run cleared the schedule: the rule stops instead of reading it.
    if (m_pendingArgSets.isEmpty()) {
        if (m_timer)
            m_timer->stop();
        return;
    }
    timer()->start(int(qMin<uint>(m_repeatInterval, INT_MAX)));
}

// Makes the earliest run due now and the others relative to it: 100, 150, 200 become 0, 50, 100.
// One run is then taken, and the timer restarts with 50.
void CScriptingBinder::rebaseOnFirstRun()
{
    if (m_relativeDelays.isEmpty())
        return;
    const int first = m_relativeDelays.first();
    for (int &time : m_relativeDelays)
        time -= first;
}

bool CScriptingBinder::takeDueRun(QVariantList *values)
{
    if (m_relativeDelays.isEmpty() || m_pendingArgSets.isEmpty() || m_relativeDelays.first() > 0)
        return false;
    m_relativeDelays.removeFirst();
    *values = m_pendingArgSets.takeFirst();
    return true;
}

void CScriptingBinder::restartForPendingRuns()
{
    // Lists of different length no longer pair times with values, so the timer is not restarted.
    if (m_relativeDelays.size() != m_pendingArgSets.size()) {
        qCWarning(lcBinder) << "CScriptingBinder::fire(): "
                            << "Error: Internal relative delay corruption. Args:" << m_pendingArgSets.size()
                            << "delays:" << m_relativeDelays.size() << this;
        return;
    }
    if (!m_relativeDelays.isEmpty())
        timer()->start(m_relativeDelays.first());
}

// The chain includes this binder, which was entered just before the depth test. The signal goes
// out last, when each binder in the chain has been stopped and banned.
void CScriptingBinder::abortLoop()
{
    qCWarning(lcBinder) << "CScriptingBinder::fire(): Loop detected. Aborting";
    QStringList report;
    const QVector<CScriptingBinder *> chain = firingChain();
    for (CScriptingBinder *binder : chain) {
        report.append(binder->description());
        binder->shutdown();
        BinderBanList::instance()->ban(binder);
    }
    const CProject *project = CProject::instance();
    if (project && project->scriptEngine())
        emit project->scriptEngine()->loopDetected(report.join(QLatin1Char('\n')));
}

// Drops the schedule but not the arguments, so the next signal can start the rule again unless the
// binder was released.
void CScriptingBinder::shutdown()
{
    qCDebug(lcBinder) << "CScriptingBinder::shutdown(): " << m_timer << m_pendingArgSets.size()
                      << m_relativeDelays.size() << this;
    if (m_timer)
        m_timer->stop();
    m_pendingArgSets.clear();
    m_relativeDelays.clear();
}

// The flag outlasts the cleared schedule: a signal that arrives before the deferred delete finds
// it set and queues nothing.
void CScriptingBinder::whenReleased()
{
    m_released = true;
    shutdown();
}

void CScriptingBinder::onPropertyTypeChanged(CObjectPropertySelector::PropertyValueType type)
{
    if (type != CObjectPropertySelector::ScriptValue)
        shutdown();
}

// The values are worked out before the condition is looked at, so script code in an argument runs
// even when the action does not. An Animation argument gives two values, type and duration, hence
// the extra reserved place.
void CScriptingBinder::fireImplementation(const QVariantList &signalArgs)
{
    QVariantList values;
    values.reserve(m_arguments.size() + 1);
    for (const CScriptArgument &argument : qAsConst(m_arguments)) {
        if (argument.type() == CScriptArgument::Animation) {
            values.append(argument.animationType());
            values.append(argument.animationDuration());
        } else {
            values.append(processArgument(argument, signalArgs));
        }
    }
    invokeMetaMethod(values);
    if (CEngineContext::appSingle())
        fireToAnalytics();
}

QVariant CScriptingBinder::processArgument(const CScriptArgument &argument,
                                           const QVariantList &signalArgs) const
{
    switch (argument.type()) {
    case CScriptArgument::Event: {
        const int index = argument.value().toInt();
        if (index >= 0 && index < signalArgs.size())
            return signalArgs.at(index);
        qCWarning(lcBinder) << "CScriptingBinder::processArgument(): "
                            << "Argument value is not compatible with event signature.";
        return QVariant();
    }
    case CScriptArgument::Const:
        return argument.value();
    // Read when the run takes place, not when the signal came: a delayed rule sees the property as
    // it is after the delay, while Event arguments keep the values the signal carried.
    case CScriptArgument::Property: {
        CAbstractGeneratedClass *object
            = CBinder::getObject(argument.propertyObjId(), argument.propertySubObject());
        return object ? object->getQObject()->property(argument.propertyName().toLatin1().constData())
                      : QVariant();
    }
    case CScriptArgument::JsCode: {
        const CProject *project = CProject::instance();
        if (!project || !project->scriptEngine())
            return QVariant();
        // The result is text, so a number computed by a script enters a condition as a string.
        return project->scriptEngine()->execScriptCode(argument.jsCode(), documentObjectOf(source()),
                                                       documentObjectOf(destination()));
    }
    default:
        qCWarning(lcBinder) << "CScriptingBinder::processArgument(): "
                            << "Invalid property type" << argument.type() << argument.typeStr();
        return QVariant();
    }
}

void CScriptingBinder::invokeMetaMethod(const QVariantList &arguments)
{
    QObject *target = destination();
    if (!target)
        return;
    // Values come as parameters, then left, operator and right, then for an animated method type
    // and duration. With one parameter and animation there are 6 values: conditionEnd is 4,
    // plainCount 1, and the method's three parameters take values 0, 4 and 5.
    const QMetaMethod method = target->metaObject()->method(destinationIndex());
    const bool animated = method.name().endsWith("WithAnimation");
    const int count = arguments.size();
    const int conditionEnd = count - (animated ? 2 : 0);
    // Values 0 .. plainCount-1 go to the ordinary parameters; the three condition values follow.
    const int plainCount = conditionEnd - 3;
    const int parameters = method.parameterCount();
    // One holder per parameter plus the return value; up to 8 parameters stay on the stack.
    QVarLengthArray<CallArgument, 9> holders(parameters + 1);
    holders[0].prepareReturn(method.returnType());
    for (int p = 0; p < parameters; ++p) {
        int index = p < plainCount ? p : -1;
        if (animated && p >= parameters - 2)
            index = count - (parameters - p);
        const QVariant value = index >= 0 && index < count ? arguments.at(index) : QVariant();
        holders[p + 1].fromValue(method.parameterType(p), value);
    }
    qCDebug(lcBinder) << "CScriptingBinder::invokeMetaMethod" << method.name() << "on" << target
                      << "with args:" << arguments;
    // Fewer than three values before the animation pair means there is no condition to read, and
    // the action runs.
    const bool conditionHolds =
        plainCount < 0
        || checkCondition(arguments.at(conditionEnd - 3), arguments.at(conditionEnd - 2).toString(),
                          arguments.at(conditionEnd - 1));
    if (!conditionHolds) {
        qCDebug(lcBinder) << "CScriptingBinder::invokeMetaMethod"
                          << "NOT CONDITION";
        return;
    }
    // These point into the holders, which therefore must not be resized or go out of scope before
    // the call returns. Place 0 is the return value and may be null.
    QVarLengthArray<void *, 9> pointers(parameters + 1);
    for (int i = 0; i <= parameters; ++i) {
        pointers[i] = holders[i].data();
        if (i > 0 && !pointers[i]) {
            qCWarning(lcBinder) << "CScriptingBinder::invokeMetaMethod" << method.methodSignature()
                                << "has a parameter of a type that cannot be made; not called";
            return;
        }
    }
    // Calls the method directly in the current thread with no check of the types, so each pointer
    // has to match the parameter at its place.
    QMetaObject::metacall(target, QMetaObject::InvokeMetaMethod, destinationIndex(), pointers.data());
}

void CScriptingBinder::fireToAnalytics(const QString &propertyName) const
{
    const QObject *from = source();
    const QObject *to = destination();
    // The action just run may have destroyed either object, which clears both pointers.
    if (!from || !to)
        return;
    const QString sourceKind = analyticsKind(from, false);
    const QString event = QString::fromUtf8(from->metaObject()->method(sourceIndex()).name());
    QString targetKind = analyticsKind(to, true);
    const QString className = QString::fromLatin1(to->metaObject()->className());
    const auto named = [&className](const char *part) { return className.contains(QLatin1String(part)); };
    QString label;
    // An adaptor's destination index names a method, which becomes the label; for other targets
    // the caller supplies the property name.
    if (named("ScriptAdaptor")) {
        label = QString::fromLatin1(to->metaObject()->method(destinationIndex()).name());
        const auto *adaptor = qobject_cast<const CScriptAdaptor *>(to);
        if ((named("Block") || named("Page")) && adaptor)
            targetKind = titleOf(adaptor->base());
    } else {
        label = propertyName;
        // "StyleFont" also contains "Style", so it is tested first; its title is taken two parents
        // up instead of one.
        if (named("StyleFont"))
            targetKind = titleOf(to->parent() ? to->parent()->parent() : nullptr);
        else if (named("Style"))
            targetKind = titleOf(to->parent());
        else if (!named("Delegate") && !named("Magazine") && !named("Parse"))
            targetKind = titleOf(to);
    }
    qCDebug(lcBinder) << Q_FUNC_INFO << sourceKind << event << targetKind << label;
    if (eventHook())
        eventHook()(sourceKind + QLatin1Char(':') + event, targetKind + QLatin1Char(':') + label);
}

CScriptingBinder::EventHook &CScriptingBinder::eventHook()
{
    // One hook for all binders, empty until setEventHook is called; no event is reported before
    // that.
    static EventHook installed;
    return installed;
}

void CScriptingBinder::setEventHook(EventHook hook)
{
    eventHook() = std::move(hook);
}
