// The binders: object lookup, property bindings, rule binding and activation, scheduling, conditions,
// the loop guard, set-property rules, run analytics, and the shared helpers of the scripting runtime.
#include "binderbanlist.h"
#include "canalytics.h"
#include "cbinder.h"
#include "tree/cblock.h"
#include "adaptors/cblockscriptadaptor.h"
#include "ccontentcontroller.h"
#include "chttptestserver.h"
#include "tree/cmagazine.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "csampleproject.h"
#include "adaptors/cscriptadaptor.h"
#include "cscriptengine.h"
#include "rules/cscriptentry.h"
#include "cscriptingbinder.h"
#include "rules/cscriptobject.h"
#include "scriptutils.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTimer>

#include <memory>

namespace {
// The earliest a run due after ms may come: Qt's coarse timers fire up to 5 % early, and times are whole
// milliseconds on both sides.
qint64 earliestFor(int ms)
{
    // The product comes before the division, so whole-number arithmetic keeps the percentage: 500
    // ms gives 47500 / 100 - 1 = 474, whereas 95 / 100 taken first would give 0.
    return ms * 95 / 100 - 1;
}

// Signals of shapes no adaptor has yet: a parameter outside the conversion table, nine parameters.
class Shapes : public QObject
{
    Q_OBJECT

signals:
    // Used as the source event; its one value is what the binders under test pass on to the last
    // parameter of the two signals below.
    void fired(double value);
    void withPoint(const QPoint &point, double value);
    void nine(int a, int b, int c, int d, int e, int f, int g, int h, double i);
};

// A target with one property of each kind a script value is assigned to.
class Target : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count MEMBER m_count)
    Q_PROPERTY(double ratio MEMBER m_ratio)
    Q_PROPERTY(QString text MEMBER m_text)
    Q_PROPERTY(int fixed READ fixed CONSTANT)

public:
    // The property has neither a writer nor a member behind it, so the meta-object reports it as
    // not writable. The read-only refusal row depends on that.
    int fixed() const { return 9; }

private:
    int m_count = 0;
    double m_ratio = 0;
    QString m_text;
};

// A registered project with one page of blocks titled B0, B1, ...; scripting and script values are
// switched off again at the end.
class Project
{
public:
    // Starts from an emptied magazine, so the new page holds nothing but the blocks added here and
    // the indices of block() and adaptor() match the titles.
    explicit Project(int blocks = 2)
    {
        m_project.magazine()->resetMagazine();
        m_page = m_project.magazine()->createPage();
        for (int i = 0; i < blocks; ++i)
            addBlock();
    }
    ~Project()
    {
        // The destructor body runs before the members are destroyed, so the project and its
        // adaptors still exist while the binders are released.
        m_project.setScriptingEnabled(false);
        // The selector is one instance shared by the whole process. A test that ran rules leaves
        // it at ScriptValue, and without this reset the next test would start in that state.
        CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    }
    Project(const Project &) = delete;
    Project &operator=(const Project &) = delete;

    CProject &project() { return m_project; }
    CBlock *block(int i) const { return m_blocks.at(i); }
    // The index must be that of a block still in place: the entry of a removed block is null and
    // is dereferenced here.
    CBlockScriptAdaptor *adaptor(int i) const
    {
        return qobject_cast<CBlockScriptAdaptor *>(m_blocks.at(i)->scriptAdaptor());
    }
    // Takes the block out of the page and deletes it.
    void removeBlock(int i)
    {
        // The page hands the block over and the unique_ptr becomes its owner, so the block is
        // deleted when this function returns.
        std::unique_ptr<CBase> taken(m_page->takeChildAt(m_blocks.at(i)->indexInParent()));
        QCOMPARE(taken.get(), m_blocks.at(i));
        // The entry is nulled and not erased, so the indices of the other blocks stay as they
        // were: after removeBlock(1), block(2) is still the block titled B2.
        m_blocks[i] = nullptr;
    }
    CBlock *addBlock()
    {
        auto *block = qobject_cast<CBlock *>(m_page->createChild(CEnums::Block, QStringLiteral("Article")));
        // The size is read before the block is appended, so the number in the title equals the
        // index: the third block becomes B2. Removed blocks keep their entry, so no number is
        // given twice.
        block->setTitle(QStringLiteral("B%1").arg(m_blocks.size()));
        m_blocks.append(block);
        return block;
    }
    // Stores the rules on the first block and switches scripting on.
    void activate(const QVector<CScriptEntry> &rules)
    {
        // All rules are stored on block 0, even those whose source is another block. That is why
        // the tests look for binders among the children of adaptor(0). The rules go in first, so
        // that switching scripting on finds them and binds them.
        adaptor(0)->setEntries(rules);
        m_project.setScriptingEnabled(true);
    }

private:
    CProject m_project{nullptr, true};
    CPage *m_page = nullptr;
    // Plain pointers in order of creation; the page owns the blocks, and an entry is null once
    // removeBlock() has deleted its block.
    QVector<CBlock *> m_blocks;
};

// Describes an object by type and id without holding a pointer to it. The result can therefore
// outlive the object, which lets a test build a rule and delete its target afterwards; the object
// itself must exist during this call.
CScriptObject ref(const CBase *object, CEnums::SubObject subObject = CEnums::BaseSubObject)
{
    return CScriptObject(object->type(), object->subType(), subObject, object->id());
}

CScriptMethod method(const CScriptObject &kind, const QString &name, const QStringList &types,
                     CScriptMethod::Animation animation = CScriptMethod::NotAnimated)
{
    CScriptMethod m(name, types, animation);
    // The description also names the kind of object the method belongs to; objectSpecRef() gives
    // access to that part in place.
    m.objectSpecRef() = kind;
    return m;
}

CScriptArgument value(const QVariant &v)
{
    return CScriptArgument::createConstArg(v);
}

// Condition values that let every run through.
const QVector<CScriptArgument> noCondition = {value(QString()), value(QString()), value(QString())};

// A Connection from the source's event to the target's action, with the given arguments (action values
// and condition); the action's parameter types are those of the catalogue.
CScriptEntry connection(const CScriptObject &source, const QString &event, const QStringList &eventTypes,
                        const CScriptObject &target, const QString &action, const QStringList &actionTypes,
                        const QVector<CScriptArgument> &arguments,
                        CScriptMethod::Animation animation = CScriptMethod::NotAnimated)
{
    CScriptEntry entry(CScriptEntry::Connection);
    entry.setSource(source);
    // The event is described with the source's kind and the action below with the target's, so
    // that each method is looked up on the right end.
    entry.setEvent(method(source, event, eventTypes));
    entry.setTarget(target);
    entry.setAction(method(target, action, actionTypes, animation));
    // The length follows the vector given, not the number of action types, so a caller can build a
    // rule with a surplus argument. The "one argument too many" row does that.
    entry.resizeArgumentsList(arguments.size());
    entry.setArguments(arguments);
    return entry;
}

// The usual rule of these tests: one block's signal to another block's actionSetX with one value.
CScriptEntry setXRule(const CBase *source, const QString &event, const QStringList &eventTypes,
                      const CBase *target, const CScriptArgument &x)
{
    // One double for x and three strings for the condition's left value, operator and right value.
    // The arguments follow the same order, so x is argument 0 and the condition is always the last
    // three.
    return connection(ref(source), event, eventTypes, ref(target), QStringLiteral("actionSetX"),
                      {QStringLiteral("double"), QStringLiteral("QString"), QStringLiteral("QString"),
                       QStringLiteral("QString")},
                      QVector<CScriptArgument>{x} + noCondition);
}

CScriptEntry setPropertyRule(const CBase *source, const CScriptObject &target, const CScriptArgument &name,
                             const CScriptArgument &newValue)
{
    CScriptEntry entry(CScriptEntry::SetProperty);
    entry.setSource(ref(source));
    entry.setEvent(method(ref(source), QStringLiteral("eventChanged"), {}));
    entry.setTarget(target);
    // Name and value have fields of their own in this kind of rule, and no arguments list or
    // condition is filled in.
    entry.setPropertyName(name);
    entry.setPropertyValue(newValue);
    return entry;
}

// Each emission of an adaptor's actionSetX: the value and the milliseconds since the recorder began.
class Runs
{
public:
    explicit Runs(CPageItemScriptAdaptor *adaptor)
    {
        // Times count from here, so a recorder belongs right before the event. An event emitted
        // later can only make the recorded times larger, never smaller than the rule's own delay.
        m_clock.start();
        // The lambda holds this object's address and the connection has no context object, so
        // nothing but the destructor's disconnect ends it before the adaptor goes. For the same
        // reason the recorder can't be copied.
        m_connection = QObject::connect(adaptor, &CPageItemScriptAdaptor::actionSetX,
                                        [this](double x) { m_runs.append({x, m_clock.elapsed()}); });
    }
    ~Runs() { QObject::disconnect(m_connection); }
    Runs(const Runs &) = delete;
    Runs &operator=(const Runs &) = delete;

    int count() const { return m_runs.size(); }
    QList<int> values() const
    {
        QList<int> result;
        // Compares more easily as whole numbers; a fraction would be cut off, so the tests send
        // whole values such as 5.0.
        for (const auto &run : m_runs)
            result.append(int(run.first));
        return result;
    }
    // The index counts emissions from 0 in the order they came, and must be below count().
    qint64 time(int i) const { return m_runs.at(i).second; }
    qint64 elapsed() const { return m_clock.elapsed(); }

private:
    QElapsedTimer m_clock;
    QVector<QPair<double, qint64>> m_runs;
    QMetaObject::Connection m_connection;
};

// Collects the messages of one category while it lives, debug lines included.
class CategoryLog
{
public:
    // Only one log may live at a time: Qt takes a plain function as message handler, so the lambda
    // can capture nothing and category and lines have to be static.
    explicit CategoryLog(const char *category)
    {
        // Category and lines are set before the handler is installed, so the first message it gets
        // is already compared with the right name and lands in an empty list.
        s_category = category;
        s_lines.clear();
        // Debug output of a category can be off by default; the rule turns it on for this one. It
        // replaces the rules set earlier through the same call.
        QLoggingCategory::setFilterRules(QStringLiteral("%1.debug=true").arg(QLatin1String(category)));
        m_previous
            = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &text) {
                  // Messages of other categories are swallowed while the log lives, since nothing
                  // is passed on to the previous handler. A narrow scope around the code under
                  // test keeps that short.
                  if (qstrcmp(context.category, s_category) == 0)
                      s_lines << text;
              });
    }
    ~CategoryLog()
    {
        // The handler and the filter rules go back, but the collected lines stay readable until
        // the next log clears them.
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    CategoryLog(const CategoryLog &) = delete;
    CategoryLog &operator=(const CategoryLog &) = delete;
    static QStringList lines() { return s_lines; }

private:
    static inline const char *s_category = nullptr;
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
}

// Qt Test calls the private slots in order of declaration. A slot ending in _data fills a table,
// and the slot of the same name without the ending then runs once for each row. The process is
// shared, so a test has to put back whatever outlives it, such as settings, message handler or the
// property selector.
class TestBinders : public QObject
{
    Q_OBJECT

private slots:
    void getObject();
    void bindProperties();
    void setPropertyValue_data();
    void setPropertyValue();
    void setPropertyValueExplainsRefusal_data();
    void setPropertyValueExplainsRefusal();
    void bindScript_data();
    void bindScript();
    void activation();
    void immediateRunInsideTheEvent();
    void scheduling_data();
    void scheduling();
    void endlessRuleRestartsWithEachEvent();
    void designValuesEndEveryRun();
    void releasedDuringItsRun_data();
    void releasedDuringItsRun();
    void conditions_data();
    void conditions();
    void conditionGatesTheAction();
    void missingValuesGiveDefaults_data();
    void missingValuesGiveDefaults();
    void parameterShapes();
    void inertBinderIgnoresEvents();
    void loopIsAbortedAndBanned();
    void loopInsideEndlessRuleStopsIt();
    void chainOfTenRulesCompletes();
    void delayedLoopIsNotReported();
    void setPropertyRefusals_data();
    void setPropertyRefusals();
    void setPropertyRepeats();
    void analytics();
    void runScriptEntry();
    void ruleEndOfAnotherKind_data();
    void ruleEndOfAnotherKind();
    void sampleRulesBind();
};

// Lookup works by id together with a sub-object, or by a CScriptObject carrying both. It answers
// null, not an error, when either part matches nothing.
void TestBinders::getObject()
{
    CProject project(nullptr, true);
    CMagazine *magazine = project.magazine();
    magazine->resetMagazine();
    CPage *page = magazine->createPage();
    auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
    QVERIFY(block);
    QCOMPARE(CBinder::getObject(block->id(), CEnums::BaseSubObject), block);
    QCOMPARE(CBinder::getObject(CScriptObject(CEnums::Page, CEnums::BaseSubObject, page->id())), page);
    // The id is valid here, so the null comes from the sub-object alone: without a proper one the
    // lookup doesn't fall back to the object itself.
    QCOMPARE(CBinder::getObject(block->id(), CEnums::NoSubObject), nullptr);
    QCOMPARE(CBinder::getObject(block->id(), CEnums::InvalidSubObject), nullptr);
    // The project holds only a few objects, so an id 1000 higher stands for one that doesn't
    // exist.
    QCOMPARE(CBinder::getObject(block->id() + 1000, CEnums::BaseSubObject), nullptr);
    QObject *adaptor = block->scriptAdaptor();
    QVERIFY(adaptor);
    // The lookup has to give the very adaptor the block hands out, since rules connect to that
    // object's signals.
    QCOMPARE(CBinder::getScriptAdaptor(block->id(), CEnums::BaseSubObject), adaptor);
    QCOMPARE(CBinder::getScriptAdaptor(block->id() + 1000, CEnums::BaseSubObject), nullptr);
}

void TestBinders::bindProperties()
{
    // Declared first and therefore destroyed last: the binder is its child and so outlives both of
    // its ends in this test.
    QObject owner;
    auto source = std::make_unique<QObject>();
    source->setObjectName(QStringLiteral("first"));
    QObject destination;
    // A property name the source doesn't have gives null, and so does a missing source below. No
    // binder is left behind that could never do anything.
    QCOMPARE(CBinder::bindProperties(source.get(), QStringLiteral("objectNme"), &destination,
                                     QStringLiteral("objectName"), &owner), nullptr);
    QCOMPARE(CBinder::bindProperties(nullptr, QStringLiteral("objectName"), &destination,
                                     QStringLiteral("objectName"), &owner), nullptr);
    // Neither refused attempt may have written to the destination.
    QVERIFY(destination.objectName().isEmpty());
    CBinder *binder = CBinder::bindProperties(source.get(), QStringLiteral("objectName"), &destination,
                                              QStringLiteral("objectName"), &owner);
    QVERIFY(binder);
    QCOMPARE(binder->parent(), &owner);
    // Binding copies the current value at once; the destination doesn't wait for the first change.
    QCOMPARE(destination.objectName(), QStringLiteral("first"));
    source->setObjectName(QStringLiteral("second"));
    // From here on the change signal of the source property carries the value over, inside the
    // setter call.
    QCOMPARE(destination.objectName(), QStringLiteral("second"));
    // With its source gone the binder stays, inert.
    source.reset();
    QCOMPARE(binder->source(), nullptr);
    // The destination is still alive, yet the binder lets go of both ends as soon as one of them
    // is gone. The value copied last stays where it is.
    QCOMPARE(binder->destination(), nullptr);
    QCOMPARE(destination.objectName(), QStringLiteral("second"));
}

void TestBinders::setPropertyValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    // Text that reads as a whole number is accepted even with a decimal part of zero, so "3.0" is
    // stored as 3.
    QTest::newRow("whole text to int") << "count" << QVariant("3.0") << QVariant(3);
    QTest::newRow("text 12") << "count" << QVariant("12") << QVariant(12);
    QTest::newRow("bool to int") << "count" << QVariant(true) << QVariant(1);
    QTest::newRow("fraction to double") << "ratio" << QVariant("0.5") << QVariant(0.5);
    // 1e12 lies far above the largest 32-bit int, 2147483647. The value has to remain a double on
    // its way, or it would overflow.
    QTest::newRow("beyond int stays double") << "ratio" << QVariant("1e12") << QVariant(1e12);
    QTest::newRow("word stays text") << "text" << QVariant("red") << QVariant("red");
    // Text that looks like a number passes through a number first, even for a text property: "4.0"
    // becomes 4 and is stored as "4". The row before shows that other text arrives unchanged.
    QTest::newRow("number to text") << "text" << QVariant("4.0") << QVariant("4");
}

void TestBinders::setPropertyValue()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    Target target;
    QVERIFY(ScriptUtils::setPropertyValue(&target, name, value));
    // The members are private, so the stored value is read back through the meta-object, the way
    // the setter reached it.
    QCOMPARE(target.property(name.toLatin1().constData()), stored);
}

void TestBinders::setPropertyValueExplainsRefusal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("explanation");
    // The wording is compared letter for letter with the second logged line, so text and code have
    // to change together.
    QTest::newRow("unknown") << "colour" << "The property doesn't exists. Properties:";
    QTest::newRow("read-only") << "fixed" << "The property \"fixed\" doesn't have a writer";
}

void TestBinders::setPropertyValueExplainsRefusal()
{
    QFETCH(QString, name);
    QFETCH(QString, explanation);
    Target target;
    // Created before the call, because the explanation is written while the assignment is being
    // refused.
    const CategoryLog log("core.scripting.utils");
    QVERIFY(!ScriptUtils::setPropertyValue(&target, name, QStringLiteral("1")));
    const QStringList lines = CategoryLog::lines();
    QVERIFY2(lines.value(0).startsWith(QStringLiteral("setPropertyValue(): Unable to set property")),
             qPrintable(lines.join('\n')));
    // value() gives an empty string when the line is missing, so a shorter log fails the
    // comparison instead of reading past the end.
    QCOMPARE(lines.value(1), explanation);
    // Only the unknown name lists the properties. Target declares four and inherits objectName, so
    // the two opening lines are followed by five more: 7 in all.
    if (name == QLatin1String("colour")) {
        // Every property from index 0 (objectName included), one line each with its type.
        QCOMPARE(lines.size(), 2 + target.metaObject()->propertyCount());
        QVERIFY(lines.contains(QStringLiteral("objectName QString")));
        QVERIFY(lines.contains(QStringLiteral("fixed int")));
    }
}

void TestBinders::bindScript_data()
{
    QTest::addColumn<int>("sourceSubObject");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("extraArguments");
    QTest::addColumn<bool>("animated");
    QTest::addColumn<QByteArray>("boundSignal");
    QTest::addColumn<QVariantList>("received");
    QTest::addColumn<QString>("refusal");
    const int base = CEnums::BaseSubObject;
    // The rule stores four parameter types, but the bound signal has just the double: the three
    // condition values stay with the binder and are not passed to the action.
    QTest::newRow("catalogue signature")
        << base << "actionSetX" << 0 << false << QByteArray("actionSetX(double)") << QVariantList{4.5}
        << QString();
    // An action stored with the do prefix is bound to the signal without it, so both spellings
    // reach the same signal.
    QTest::newRow("stored as doAction") << base << "doActionSetX" << 0 << false
                                        << QByteArray("actionSetX(double)") << QVariantList{4.5} << QString();
    // An animated action is bound to the signal with the WithAnimation ending, and the rule's
    // animation type 3 and duration 250 follow the action's own value.
    QTest::newRow("animated") << base << "actionRotate" << 0 << true
                              << QByteArray("actionRotateWithAnimation(double,int,int)")
                              << QVariantList{4.5, 3, 250} << QString();
    // The arguments are 4.5, 1 and the three condition values. The message counts only what is
    // left for the action, hence 2 arguments against 1 parameter.
    QTest::newRow("one argument too many")
        << base << "actionSetX" << 1 << false << QByteArray() << QVariantList()
        << "Incompatible method call. Method have 1 parameters, but script entry have 2 arguments.";
    // No parameter types are stored for this action, which is why the message shows an empty pair
    // of brackets.
    QTest::newRow("unknown action") << base << "actionFly" << 0 << false << QByteArray() << QVariantList()
                                    << "Could not find method \"actionFly()\"";
    QTest::newRow("style as source") << int(CEnums::StyleSubObject) << "actionSetX" << 0 << false
                                     << QByteArray() << QVariantList() << "Invalid objects";
}

void TestBinders::bindScript()
{
    QFETCH(int, sourceSubObject);
    QFETCH(QString, action);
    QFETCH(int, extraArguments);
    QFETCH(bool, animated);
    QFETCH(QByteArray, boundSignal);
    QFETCH(QVariantList, received);
    QFETCH(QString, refusal);
    Project project;
    const QStringList types = action == QLatin1String("actionFly")
                                  ? QStringList()
                                  : QStringList{"double", "QString", "QString", "QString"};
    QVector<CScriptArgument> arguments{value(4.5)};
    // Surplus arguments go between the action's value and the condition, because the last three
    // arguments are read as the condition.
    for (int i = 0; i < extraArguments; ++i)
        arguments.append(value(1));
    if (!types.isEmpty())
        arguments += noCondition;
    CScriptEntry rule
        = connection(ref(project.block(0), CEnums::SubObject(sourceSubObject)),
                     QStringLiteral("eventChanged"), {}, ref(project.block(1)), action, types, arguments,
                     animated ? CScriptMethod::Animated : CScriptMethod::NotAnimated);
    // Type and duration are set for every row; only the animated row may see them in the received
    // values.
    rule.setAnimationType(3);
    rule.setAnimationDuration(250);
    QObject owner;
    if (!refusal.isEmpty()) {
        // Has to be announced before the call that warns, and the test fails if the warning never
        // comes. The text is escaped because brackets and dots would otherwise act as pattern
        // characters.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(refusal)));
        QCOMPARE(CBinder::bindScript(rule, &owner), nullptr);
        return;
    }
    CBinder *binder = CBinder::bindScript(rule, &owner);
    QVERIFY(binder);
    QCOMPARE(binder->parent(), &owner);
    QCOMPARE(binder->source(), project.adaptor(0));
    QCOMPARE(binder->destination(), project.adaptor(1));
    // QSignalSpy expects the form the SIGNAL() macro produces, which is the signature with a
    // leading "2".
    QSignalSpy spy(project.adaptor(1), QByteArray("2" + boundSignal).constData());
    emit project.adaptor(0)->eventChanged();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first(), received);
}

void TestBinders::activation()
{
    // The third block exists only to be deleted, so that one of the three rules points at nothing.
    Project project(3);
    // Built while block 2 still exists, because ref() reads type and id from the object.
    const CScriptEntry deleted
        = setXRule(project.block(0), QStringLiteral("eventChanged"), {}, project.block(2), value(1.0));
    project.removeBlock(2);
    const QVector<CScriptEntry> rules{
        setXRule(project.block(0), QStringLiteral("eventChanged"), {}, project.block(1), value(1.0)),
        // On another event than the first rule's, so that moving block 1 starts no chain back.
        setXRule(project.block(1), QStringLiteral("eventItemClicked"), {}, project.block(0), value(2.0)),
        deleted};
    QSignalSpy setX(project.adaptor(1), &CPageItemScriptAdaptor::actionSetX);
    {
        // The scope ends the log before the events are emitted, so later messages reach the usual
        // handler again.
        const CategoryLog log("core.scripting.adaptor");
        project.activate(rules);
        const QStringList lines = CategoryLog::lines();
        // Rules are numbered from 0, so the third one is reported as 2, together with its text
        // form.
        QVERIFY2(lines.contains(QStringLiteral("activateEntry: Can not activate script (2): ")
                                + deleted.toString()),
                 qPrintable(lines.join('\n')));
        // The summary gives bound rules over stored rules. One rule that can't be bound doesn't
        // stop the other two.
        QVERIFY2(!lines.filter(QRegularExpression(QStringLiteral("^Incomplete activation: .*\\(2/3\\)$")))
                      .isEmpty(),
                 qPrintable(lines.join('\n')));
    }
    QCOMPARE(project.adaptor(0)->getNumberOfActiveEntries(), 2);
    QCOMPARE(project.adaptor(0)->findChildren<CBinder *>().size(), 2);
    emit project.adaptor(0)->eventChanged();
    // One emission gives one action: the second rule listens to another event, and the broken one
    // has no binder.
    QCOMPARE(setX.size(), 1);

    project.project().setScriptingEnabled(false);
    QCOMPARE(project.adaptor(0)->getNumberOfActiveEntries(), 0);
    // Switching scripting off removes the binders and doesn't merely silence them, so the same
    // event has no effect below.
    QVERIFY(project.adaptor(0)->findChildren<CBinder *>().isEmpty());
    emit project.adaptor(0)->eventChanged();
    QCOMPARE(setX.size(), 1);
    // The rules stay, and bind again with scripting.
    QCOMPARE(project.adaptor(0)->entries().size(), 3);
    project.project().setScriptingEnabled(true);
    emit project.adaptor(0)->eventChanged();
    QCOMPARE(setX.size(), 2);
}

void TestBinders::immediateRunInsideTheEvent()
{
    Project project;
    project.activate(
        {setXRule(project.block(0), QStringLiteral("eventChanged"), {}, project.block(1), value(7))});
    const Runs runs(project.adaptor(1));
    emit project.adaptor(0)->eventChanged();
    // There is no wait between the emission and this check: a rule with no delay and a single run
    // acts before emit returns.
    QCOMPARE(runs.values(), QList<int>{7});
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    auto *binder = project.adaptor(0)->findChild<CScriptingBinder *>();
    QVERIFY(binder);
    // An immediate run goes without a timer; an idle rule of this kind costs no timer object
    // either.
    QVERIFY(binder->findChildren<QTimer *>().isEmpty());
    // The event reaches the binder through its receiver, whose meta-object declares no methods.
    const QList<QObject *> children = binder->children();
    QCOMPARE(children.size(), 1);
    QCOMPARE(children.first()->metaObject()->className(), "BinderHelper");
    // methodCount() includes inherited methods, so a count equal to QObject's means the receiver
    // adds none of its own.
    QCOMPARE(children.first()->metaObject()->methodCount(), QObject::staticMetaObject.methodCount());
}

void TestBinders::scheduling_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<int>("interval");
    // Event k carries the value k + 1 and is emitted at eventTimes[k] ms.
    QTest::addColumn<QList<int>>("eventTimes");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<int>>("earliest");
    // Run n of an event is due at event time + delay + n * interval: 0 + 500, then 700 and 900.
    // Repeats counts all runs, the first included.
    QTest::newRow("delay 500, 3 repeats 200 apart")
        << 500 << 3 << 200 << QList<int>{0} << QList<int>{1, 1, 1} << QList<int>{500, 700, 900};
    // With one repeat the interval adds nothing. Each event keeps its own run and its own value,
    // so the second event doesn't replace the first.
    QTest::newRow("two events 100 ms apart, delay 1000")
        << 1000 << 1 << 1000 << QList<int>{0, 100} << QList<int>{1, 2} << QList<int>{1000, 1100};
    // The event at 0 is due at 300 and 1300, the one at 500 at 800 and 1800. The queue has to be
    // served by due time, which mixes the values to 1, 2, 1, 2.
    QTest::newRow("a later event due before a pending run")
        << 300 << 2 << 1000 << QList<int>{0, 500} << QList<int>{1, 2, 1, 2}
        << QList<int>{300, 800, 1300, 1800};
}

void TestBinders::scheduling()
{
    QFETCH(int, delay);
    QFETCH(int, repeats);
    QFETCH(int, interval);
    QFETCH(QList<int>, eventTimes);
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, earliest);
    Project project;
    // actionSetY serves as the event because it carries a double, and the rule hands that value
    // on. The runs can thus be told apart by the event they came from.
    CScriptEntry rule = setXRule(project.block(0), QStringLiteral("actionSetY"), {QStringLiteral("double")},
                                 project.block(1), CScriptArgument::createEventArg(0));
    rule.setDelay(uint(delay));
    rule.setRepeats(uint(repeats));
    rule.setRepeatInterval(uint(interval));
    project.activate({rule});
    const Runs runs(project.adaptor(1));
    for (int k = 0; k < eventTimes.size(); ++k) {
        // The loop index is captured by value, since each timer fires after the loop has moved on.
        // The adaptor as context drops a timer still open when the project goes.
        QTimer::singleShot(eventTimes.at(k), project.adaptor(0),
                           [&project, k] { emit project.adaptor(0)->actionSetY(k + 1); });
    }
    QTRY_COMPARE_WITH_TIMEOUT(runs.count(), values.size(), earliest.last() + 5000);
    // Gives a run too many the time to show up before the values are compared.
    QTest::qWait(300);
    QCOMPARE(runs.values(), values);
    // Only the earliest time is checked: a busy machine can delay a run by any amount, but nothing
    // may make it come early.
    for (int i = 0; i < earliest.size(); ++i)
        QVERIFY2(runs.time(i) >= earliestFor(earliest.at(i)), qPrintable(QString::number(runs.time(i))));
}

void TestBinders::releasedDuringItsRun_data()
{
    QTest::addColumn<int>("repeats");
    QTest::addColumn<int>("interval");
    QTest::newRow("immediate run") << 1 << 1000;
    // With an interval of 0 all three runs are due together, so the release during the first has
    // to stop the two right behind it.
    QTest::newRow("three runs due at once") << 3 << 0;
    // Repeats of 0 mean that the rule runs on without end, here every 50 ms.
    QTest::newRow("endless rule") << 0 << 50;
}

// A rule whose action switches scripting off releases its own binder while it runs: the binder lives
// until its run is over, runs nothing more, and is deleted afterwards.
void TestBinders::releasedDuringItsRun()
{
    QFETCH(int, repeats);
    QFETCH(int, interval);
    Project project;
    CScriptEntry rule
        = setXRule(project.block(0), QStringLiteral("eventChanged"), {}, project.block(1), value(5.0));
    rule.setRepeats(uint(repeats));
    rule.setRepeatInterval(uint(interval));
    project.activate({rule});
    // A QPointer turns null when its object is deleted, which lets the test watch both sides:
    // still there during the run, gone later.
    QPointer<CScriptingBinder> binder = project.adaptor(0)->findChild<CScriptingBinder *>();
    QVERIFY(binder);
    const Runs runs(project.adaptor(1));
    bool aliveAfterRelease = false;
    const QMetaObject::Connection off
        = connect(project.adaptor(1), &CPageItemScriptAdaptor::actionSetX, this, [&] {
              // Called from inside the binder's own action, so the binder is still on the call
              // stack. Deleting it at once would leave the rest of its run working on freed
              // memory.
              project.project().setScriptingEnabled(false);
              aliveAfterRelease = !binder.isNull();
          });
    // The lambda refers to local variables. The guard is declared after them and so cuts the
    // connection before they go, also when a failed check returns early.
    const auto disconnectOff = qScopeGuard([off] { QObject::disconnect(off); });
    emit project.adaptor(0)->eventChanged();
    QTRY_COMPARE(runs.count(), 1);
    QVERIFY(aliveAfterRelease);
    QCOMPARE(project.adaptor(0)->getNumberOfActiveEntries(), 0);
    // The deletion comes later through the event loop, so the test has to wait for it.
    QTRY_VERIFY(binder.isNull());
    // Covers about four intervals of the endless rule; one further run in that time would raise
    // the count to 2.
    QTest::qWait(200);
    QCOMPARE(runs.count(), 1);
}

void TestBinders::endlessRuleRestartsWithEachEvent()
{
    Project project;
    CScriptEntry rule = setXRule(project.block(0), QStringLiteral("actionSetY"), {QStringLiteral("double")},
                                 project.block(1), CScriptArgument::createEventArg(0));
    rule.setRepeats(0);
    rule.setRepeatInterval(300);
    project.activate({rule});
    const Runs runs(project.adaptor(1));
    emit project.adaptor(0)->actionSetY(1);
    // Runs of an endless rule come 300 ms apart, so the third needs at least about 600 ms; the
    // timeout leaves ample room.
    QTRY_COMPARE_WITH_TIMEOUT(runs.count(), 3, 5000);
    emit project.adaptor(0)->actionSetY(2);
    // Read after the second event, and yet the runs counted so far must all carry 1. The first run
    // of an endless rule therefore doesn't happen inside emit but once the event loop is back.
    const int before = runs.count();
    QTRY_VERIFY_WITH_TIMEOUT(runs.count() >= before + 2, 5000);
    const QList<int> seen = runs.values();
    QCOMPARE(seen.mid(0, before), QVector<int>(before, 1).toList());
    // No run with the value 1 may follow: the new event replaces the running series, whereas rules
    // with a limited number of runs keep one series for each event.
    QCOMPARE(seen.mid(before), QVector<int>(seen.size() - before, 2).toList());
    // Checks the spacing within the first series only, because the restart may come at any point
    // between two runs. For 300 ms the smallest accepted gap is 284.
    for (int i = 1; i < before; ++i)
        QVERIFY(runs.time(i) - runs.time(i - 1) >= earliestFor(300));
}

void TestBinders::designValuesEndEveryRun()
{
    Project project;
    CScriptEntry rule
        = setXRule(project.block(0), QStringLiteral("eventChanged"), {}, project.block(1), value(1));
    // The three runs are due 100, 300 and 500 ms after the event.
    rule.setDelay(100);
    rule.setRepeats(3);
    rule.setRepeatInterval(200);
    project.activate({rule});
    const Runs runs(project.adaptor(1));
    emit project.adaptor(0)->eventChanged();
    QTRY_COMPARE_WITH_TIMEOUT(runs.count(), 1, 5000);
    // Going back to design values ends the series after its first run, though the rule stays
    // bound.
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    // Longer than the 400 ms in which the two remaining runs would have come.
    QTest::qWait(700);
    QCOMPARE(runs.count(), 1);
    // The remaining runs are dropped from the queue, not just passed over when they come due.
    QCOMPARE(project.adaptor(0)->findChild<CScriptingBinder *>()->pendingRunCount(), 0);
}

void TestBinders::conditions_data()
{
    QTest::addColumn<QVariant>("left");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QVariant>("right");
    QTest::addColumn<bool>("holds");
    // The type of the left value decides how both are compared. A double on the left turns the
    // text "5.0" into the number 5.
    QTest::newRow("double 5 >= text 5.0") << QVariant(5.0) << "(>=)" << QVariant("5.0") << true;
    // An int on the left rounds the right value to a whole number first, halves going up: 2.5
    // becomes 3 and, in the next row, -2.5 becomes -2.
    QTest::newRow("int 3 == text 2.5 (rounded up)") << QVariant(3) << "(==)" << QVariant("2.5") << true;
    QTest::newRow("int -2 == text -2.5 (rounded up)") << QVariant(-2) << "(==)" << QVariant("-2.5") << true;
    // 2.4 rounds to 2, so the two count as equal and "not equal" fails.
    QTest::newRow("int 2 != text 2.4") << QVariant(2) << "(!=)" << QVariant("2.4") << false;
    QTest::newRow("double 2 > 1") << QVariant(2.0) << "(>)" << QVariant(1) << true;
    QTest::newRow("double 1 < 1") << QVariant(1.0) << "(<)" << QVariant(1) << false;
    // The text "false" is read as the truth value false; were it judged merely as non-empty text,
    // it would count as true and the row would hold.
    QTest::newRow("bool true == text false") << QVariant(true) << "(==)" << QVariant("false") << false;
    // "Z" has code 90 and "a" has 97, so upper case sorts before lower case; no language rules
    // apply.
    QTest::newRow("text by character codes") << QVariant("Zebra") << "(<)" << QVariant("apple") << true;
    QTest::newRow("includes, other case") << QVariant("Hello") << "includes" << QVariant("hello") << false;
    QTest::newRow("includes") << QVariant("Hello") << "includes" << QVariant("ell") << true;
    QTest::newRow("startsWith") << QVariant("Hello") << "startsWith" << QVariant("He") << true;
    // Text operators turn a number on the left into text first: 12.5 is searched as "12.5".
    QTest::newRow("endsWith, number as text") << QVariant(12.5) << "endsWith" << QVariant(".5") << true;
    // The marker is found anywhere in the operator text, and what surrounds it is ignored. This
    // row and the next prove that the comparison really takes place.
    QTest::newRow("marker inside other text holds") << QVariant(3.0) << "x(<=)y" << QVariant(4.0) << true;
    QTest::newRow("marker inside other text fails") << QVariant(5.0) << "x(<=)y" << QVariant(4.0) << false;
    // An operator without a known marker never blocks a run, although 5 and 4 would fail most
    // comparisons. The empty operator of noCondition relies on the same rule.
    QTest::newRow("no marker") << QVariant(5.0) << "between" << QVariant(4.0) << true;
    QTest::newRow("empty operator") << QVariant(5.0) << "" << QVariant(4.0) << true;
}

void TestBinders::conditions()
{
    QFETCH(QVariant, left);
    QFETCH(QString, op);
    QFETCH(QVariant, right);
    QFETCH(bool, holds);
    // The check is static and needs neither a binder nor a project.
    QCOMPARE(CScriptingBinder::checkCondition(left, op, right), holds);
}

void TestBinders::conditionGatesTheAction()
{
    Project project;
    // The first argument is the value for actionSetX; the other three form the condition "event
    // value (>) 2 + 3". The right side is script code and is evaluated to 5.
    const CScriptEntry rule = connection(
        ref(project.block(0)), QStringLiteral("actionSetY"), {QStringLiteral("double")},
        ref(project.block(1)), QStringLiteral("actionSetX"), {"double", "QString", "QString", "QString"},
        {CScriptArgument::createEventArg(0), CScriptArgument::createEventArg(0), value("(>)"),
         CScriptArgument::createJsCodeArg(QStringLiteral("2 + 3"))});
    project.activate({rule});
    const Runs runs(project.adaptor(1));
    emit project.adaptor(0)->actionSetY(3);
    emit project.adaptor(0)->actionSetY(7);
    // Equal values must not pass a strict comparison, so of 3, 7 and 5 only the 7 gets through.
    emit project.adaptor(0)->actionSetY(5);
    QCOMPARE(runs.values(), QList<int>{7});
}

void TestBinders::missingValuesGiveDefaults_data()
{
    QTest::addColumn<bool>("eventIndex");
    QTest::newRow("event index beyond the values") << true;
    QTest::newRow("property of a deleted object") << false;
}

void TestBinders::missingValuesGiveDefaults()
{
    QFETCH(bool, eventIndex);
    Project project(3);
    // A value other than 0, so that one read from the block and kept would show up as 42 and not
    // pass for the default.
    project.block(2)->setX(42);
    const CScriptArgument argument = eventIndex ? CScriptArgument::createEventArg(3)
                                                : CScriptArgument::createPropertyArg(project.block(2)->id(),
                                                                                     QStringLiteral("x"));
    // Bound while block 2 still exists, so the missing object is first met when the rule runs, not
    // when it is bound.
    project.activate({setXRule(project.block(0), QStringLiteral("actionSetY"), {QStringLiteral("double")},
                               project.block(1), argument)});
    project.removeBlock(2);
    const Runs runs(project.adaptor(1));
    if (eventIndex)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("not compatible with event signature")));
    emit project.adaptor(0)->actionSetY(9);
    // A missing value doesn't cancel the run: the action is still called, with 0 for the double.
    QCOMPARE(runs.values(), QList<int>{0});
}

// Builds binders directly from two objects and signal indices, without a rule, so that parameter
// lists can be tried that no adaptor offers.
void TestBinders::parameterShapes()
{
    const Project project;
    Shapes source;
    Shapes target;
    const QMetaObject *meta = source.metaObject();
    // The signature has to be in normalized form, without spaces or parameter names. Source and
    // target share one class, so indices from this meta-object are valid for both.
    const int fired = meta->indexOfSignal("fired(double)");
    const QVector<CScriptArgument> condition = noCondition;
    // A parameter of a type outside the conversion table gets that type's default value.
    CScriptingBinder point(&source, fired, &target, meta->indexOfSignal("withPoint(QPoint,double)"), 0,
                           nullptr);
    point.setArguments(
        QVector<CScriptArgument>{value(QStringLiteral("1,2")), CScriptArgument::createEventArg(0)}
        + condition);
    QSignalSpy points(&target, &Shapes::withPoint);
    emit source.fired(2.5);
    QCOMPARE(points.size(), 1);
    // The text "1,2" isn't parsed into a point; the parameter gets QPoint(). The 2.5 behind it
    // still arrives in its own place.
    QCOMPARE(points.first(), (QVariantList{QPoint(), 2.5}));
    // More parameters than the call keeps at hand.
    CScriptingBinder nine(&source, fired, &target,
                          meta->indexOfSignal("nine(int,int,int,int,int,int,int,int,double)"), 0, nullptr);
    QVector<CScriptArgument> arguments;
    for (int i = 1; i <= 8; ++i)
        arguments.append(value(i));
    // Eight constants, the event's value as the ninth and the three condition values: twelve
    // arguments for nine parameters.
    nine.setArguments(arguments + QVector<CScriptArgument>{CScriptArgument::createEventArg(0)} + condition);
    QSignalSpy nines(&target, &Shapes::nine);
    // The first binder is still connected and runs on this emission as well, which is why its
    // result was checked before.
    emit source.fired(9.5);
    QCOMPARE(nines.size(), 1);
    // The order matters here: every parameter has to keep its own storage, or values would be
    // repeated or shifted.
    QCOMPARE(nines.first(), (QVariantList{1, 2, 3, 4, 5, 6, 7, 8, 9.5}));
}

void TestBinders::inertBinderIgnoresEvents()
{
    Project project;
    CScriptEntry rule = setXRule(project.block(0), QStringLiteral("eventChanged"), {}, project.block(1), value(1));
    // With a delay an accepted event would leave a run in the queue, which makes the difference
    // between ignored and accepted visible at once.
    rule.setDelay(100);
    project.activate({rule});
    auto *binder = project.adaptor(0)->findChild<CScriptingBinder *>();
    QVERIFY(binder);
    project.removeBlock(1);
    QCOMPARE(binder->destination(), nullptr);
    // (Taking the block out may itself have changed the first block and queued a run before.)
    const int pending = binder->pendingRunCount();
    // Two events that a working binder would have queued as two more runs.
    emit project.adaptor(0)->eventChanged();
    emit project.adaptor(0)->eventChanged();
    QCOMPARE(binder->pendingRunCount(), pending);
}

void TestBinders::loopIsAbortedAndBanned()
{
    Project project;
    // The rule listens to the very signal it emits, so each run starts the next one before it has
    // returned.
    project.activate({setXRule(project.block(0), QStringLiteral("actionSetX"), {QStringLiteral("double")},
                               project.block(0), CScriptArgument::createEventArg(0))});
    // The signal passes the list of nested calls as one text, one call per line.
    QSignalSpy loops(project.project().scriptEngine(), &CScriptEngine::loopDetected);
    const Runs runs(project.adaptor(0));
    QTest::ignoreMessage(QtWarningMsg, "CScriptingBinder::fire(): Loop detected. Aborting");
    emit project.adaptor(0)->actionSetX(1);
    // The first emission and ten nested runs; the eleventh level is cut.
    QCOMPARE(runs.count(), 11);
    QCOMPARE(loops.size(), 1);
    // Ten nested runs plus the call that was cut give eleven lines.
    const QStringList report = loops.first().first().toString().split('\n');
    QCOMPARE(report.size(), 11);
    QVERIFY2(report.first().startsWith(QStringLiteral("Invoke method \"actionSetX\" on object \"")),
             qPrintable(report.first()));
    // All lines are the same, because one rule keeps calling one method on one object.
    QCOMPARE(report.count(report.first()), 11);

    // Banned: the event runs nothing.
    emit project.adaptor(0)->actionSetX(2);
    // Only the emission itself is counted: 11 + 1 = 12.
    QCOMPARE(runs.count(), 12);
    // About 1.1 s later the rule runs (and loops) again.
    const auto *binder = project.adaptor(0)->findChild<CScriptingBinder *>();
    QTRY_VERIFY_WITH_TIMEOUT(!BinderBanList::instance()->isBanned(binder), 5000);
    // One announcement covers one warning, so it is repeated before each emission that is expected
    // to loop.
    QTest::ignoreMessage(QtWarningMsg, "CScriptingBinder::fire(): Loop detected. Aborting");
    emit project.adaptor(0)->actionSetX(3);
    // The earlier 12 plus a full loop of 11.
    QCOMPARE(runs.count(), 23);
    // Rules bound afresh are not banned, even where a new binder takes a banned one's memory.
    project.project().reloadScripts();
    QTest::ignoreMessage(QtWarningMsg, "CScriptingBinder::fire(): Loop detected. Aborting");
    emit project.adaptor(0)->actionSetX(4);
    // Again a full loop, 23 + 11. A ban carried over to the new binder would have left the count
    // at 24.
    QCOMPARE(runs.count(), 34);
    QCOMPARE(loops.size(), 3);
}

void TestBinders::loopInsideEndlessRuleStopsIt()
{
    Project project;
    // An endless rule whose first run starts an immediate loop on the other block.
    CScriptEntry endless
        = setXRule(project.block(0), QStringLiteral("eventChanged"), {}, project.block(1), value(1));
    endless.setRepeats(0);
    endless.setRepeatInterval(100);
    // The second rule loops on block 1 at once whenever the first one acts. Both are stored on
    // block 0, with the endless rule first.
    project.activate({endless,
                      setXRule(project.block(1), QStringLiteral("actionSetX"), {QStringLiteral("double")},
                               project.block(1), CScriptArgument::createEventArg(0))});
    QSignalSpy loops(project.project().scriptEngine(), &CScriptEngine::loopDetected);
    const Runs runs(project.adaptor(1));
    QTest::ignoreMessage(QtWarningMsg, "CScriptingBinder::fire(): Loop detected. Aborting");
    emit project.adaptor(0)->eventChanged();
    // The endless rule starts from the event loop, so the loop is not yet reported when emit
    // returns.
    QTRY_COMPARE_WITH_TIMEOUT(loops.size(), 1, 5000);
    const QStringList report = loops.first().first().toString().split('\n');
    // The endless rule's own call counts as the first level: that one, nine nested runs and the
    // call that was cut.
    QCOMPARE(report.size(), 11);
    // findChild() returns the first match, so the test counts on the endless rule, first in the
    // list, being the first one bound.
    auto *binder = project.adaptor(0)->findChild<CScriptingBinder *>();
    QVERIFY(binder);
    // The loop began inside this rule's action, so its repetition ends too; otherwise it would
    // start the same loop every 100 ms.
    QCOMPARE(binder->pendingRunCount(), 0);
    // While banned, the run an event schedules is dropped when it comes due.
    emit project.adaptor(0)->eventChanged();
    // A banned binder still accepts the event and queues its run; the ban is looked at when the
    // run comes due.
    QCOMPARE(binder->pendingRunCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(binder->pendingRunCount(), 0, 1000);
    // The endless rule's run and nine nested ones; the endless rule stays stopped after its ban.
    QTest::qWait(1500);
    // 1 + 9 = 10 runs. Depth is counted across all rules in the call chain, not for each rule
    // alone. A series revived after the ban would have added more within the wait.
    QCOMPARE(runs.count(), 10);
    QCOMPARE(loops.size(), 1);
}

void TestBinders::chainOfTenRulesCompletes()
{
    // Ten rules need eleven blocks, each rule passing the value from block i to block i + 1. The
    // chain is exactly as deep as the limit allows: ten nested runs pass, an eleventh would be
    // cut.
    Project project(11);
    QVector<CScriptEntry> rules;
    for (int i = 0; i < 10; ++i) {
        rules.append(setXRule(project.block(i), QStringLiteral("actionSetX"), {QStringLiteral("double")},
                              project.block(i + 1), CScriptArgument::createEventArg(0)));
    }
    project.activate(rules);
    QSignalSpy loops(project.project().scriptEngine(), &CScriptEngine::loopDetected);
    const Runs last(project.adaptor(10));
    emit project.adaptor(0)->actionSetX(5);
    // The value reaches the last block unchanged and without waiting, so all ten runs took place
    // inside the one emission.
    QCOMPARE(last.values(), QList<int>{5});
    QCOMPARE(loops.size(), 0);
}

void TestBinders::delayedLoopIsNotReported()
{
    Project project;
    CScriptEntry rule = setXRule(project.block(0), QStringLiteral("actionSetX"), {QStringLiteral("double")},
                                 project.block(0), CScriptArgument::createEventArg(0));
    // Even 1 ms moves each run out of the emission that caused it and into the event loop. The
    // calls no longer nest, and the depth never builds up.
    rule.setDelay(1);
    project.activate({rule});
    QSignalSpy loops(project.project().scriptEngine(), &CScriptEngine::loopDetected);
    const Runs runs(project.adaptor(0));
    emit project.adaptor(0)->actionSetX(1);
    // More runs than the eleven after which an immediate loop is cut.
    QTRY_VERIFY_WITH_TIMEOUT(runs.count() > 15, 5000);
    QCOMPARE(loops.size(), 0);
    // The rule would keep starting itself for as long as events are processed; releasing its
    // binder ends that.
    project.project().setScriptingEnabled(false);
}

void TestBinders::setPropertyRefusals_data()
{
    QTest::addColumn<CScriptArgument>("name");
    QTest::addColumn<QString>("refusal");
    // The name has to be known when the rule is bound, so script code is refused even if it would
    // yield a name.
    QTest::newRow("name from code") << CScriptArgument::createJsCodeArg(QStringLiteral("'x'"))
                                    << "Property name argument type is limited to Const.";
    // The property is looked up on the target while binding, so a wrong name gives no binder
    // instead of failing at each run.
    QTest::newRow("unknown property") << value(QStringLiteral("xx"))
                                      << "Property \"xx\" not found in the target object CBlock";
}

void TestBinders::setPropertyRefusals()
{
    QFETCH(CScriptArgument, name);
    QFETCH(QString, refusal);
    Project project;
    QObject owner;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(refusal)));
    QCOMPARE(
        CBinder::bindScript(setPropertyRule(project.block(0), ref(project.block(1)), name, value(1)), &owner),
        nullptr);
}

void TestBinders::setPropertyRepeats()
{
    // Declared before the project: switching back to design values at its end changes x again.
    QElapsedTimer clock;
    QList<int> xs;
    QList<qint64> times;
    Project project;
    // The value is computed anew for each run: 1, 2, 3.
    const CScriptArgument counter = CScriptArgument::createJsCodeArg(
        QStringLiteral("function() { runs = (typeof runs == 'number' ? runs : 0) + 1;"
                       " return runs; }"));
    // The script's variable is never declared and so becomes a global that survives between the
    // runs: typeof finds no number at first, giving 0 + 1 = 1, then 2 and 3.
    CScriptEntry rule
        = setPropertyRule(project.block(0), ref(project.block(1)), value(QStringLiteral("x")), counter);
    rule.setDelay(200);
    rule.setRepeats(3);
    rule.setRepeatInterval(100);
    project.activate({rule});
    // Connected only after activation, so changes of x during the set-up aren't recorded.
    connect(project.block(1), &CPageItem::xChanged, this, [&] {
        xs.append(int(project.block(1)->x()));
        times.append(clock.elapsed());
    });
    clock.start();
    emit project.adaptor(0)->eventChanged();
    QTRY_COMPARE_WITH_TIMEOUT(xs.size(), 3, 5000);
    QCOMPARE(xs, (QList<int>{1, 2, 3}));
    // The runs are due at 200, 300 and 400 ms; with the timer allowance the limits are 189, 284
    // and 379.
    QVERIFY(times.at(0) >= earliestFor(200) && times.at(1) >= earliestFor(300)
            && times.at(2) >= earliestFor(400));
}

void TestBinders::analytics()
{
    Project project;
    // The title is part of the expected hit, so it must differ from the default B1.
    project.block(1)->setTitle(QStringLiteral("Target"));
    CHttpTestServer server;
    QVERIFY(server.start());
    // The address is stored before analytics is closed and opened again, so that the new session
    // sends to the local server.
    QSettings().setValue(QStringLiteral("analyticsHost"), server.hostAndPort());
    CAnalytics::close();
    QVERIFY(CAnalytics::init(QStringLiteral("T")));
    // One rule of each kind, since both kinds are expected to report their runs.
    project.activate(
        {setXRule(project.block(0), QStringLiteral("eventChanged"), {}, project.block(1), value(1)),
         setPropertyRule(project.block(0), ref(project.project().magazine()), value(QStringLiteral("volume")),
                         value(30))});
    // Keeps only requests of the event type and cuts each body at "&ec="; adding 1 drops the
    // ampersand, so a hit begins with "ec=".
    const auto events = [&server] {
        QStringList hits;
        const QList<CHttpTestServer::Request> records = server.records();
        for (const CHttpTestServer::Request &request : records) {
            const QByteArray body = request.body;
            if (body.contains("t=event"))
                hits << QString::fromUtf8(body.mid(body.indexOf("&ec=") + 1));
        }
        return hits;
    };
    CContentController::setAppSingle(false);
    // Two events with two rules make four runs, yet only two hits are expected: the setting around
    // the emissions decides whether runs are reported.
    emit project.adaptor(0)->eventChanged();
    CContentController::setAppSingle(true);
    emit project.adaptor(0)->eventChanged();
    CContentController::setAppSingle(false);
    QCOMPARE(project.project().magazine()->volume(), 30);
    QTRY_COMPARE(events().size(), 2);
    // Leaves time for unwanted hits of the other event to arrive before the list is read again.
    QTest::qWait(100);
    QStringList hits = events();
    // Hits travel on connections of their own and may arrive in either order.
    hits.sort();
    // %3A is an encoded colon. The category joins the source's kind and the event, the action
    // joins the target's name and the method or property; the magazine appears as Project.
    QCOMPARE(hits, (QStringList{QStringLiteral("ec=Block%3AeventChanged&ea=Project%3Avolume"),
                                 QStringLiteral("ec=Block%3AeventChanged&ea=Target%3AactionSetX")}));
    CAnalytics::close();
    // Settings outlive the test, so the address of a server about to vanish must not stay there.
    QSettings().remove(QStringLiteral("analyticsHost"));
}

// The first column tells which end of the rule is moved, and the method is the event or the action
// that end has before the move.
void TestBinders::ruleEndOfAnotherKind_data()
{
    QTest::addColumn<bool>("source");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("kept");
    QTest::newRow("source: a gallery block has the click") << true << "Gallery" << "eventItemClicked" << true;
    QTest::newRow("source: a group has the click") << true << "group" << "eventItemClicked" << true;
    QTest::newRow("source: a page has the click") << true << "page" << "eventItemClicked" << true;
    QTest::newRow("source: a page has no data events") << true << "page" << "eventDatabaseRowsCount" << false;
    QTest::newRow("source: an unknown object") << true << "none" << "eventItemClicked" << false;
    QTest::newRow("target: a gallery block moves") << false << "Gallery" << "actionSetX" << true;
    QTest::newRow("target: a group moves") << false << "group" << "actionSetX" << true;
    QTest::newRow("target: a page does not move") << false << "page" << "actionSetX" << false;
}

// An end moved to an object of another kind keeps the event or action (and its arguments) when the new
// object has it too, and drops it otherwise.
void TestBinders::ruleEndOfAnotherKind()
{
    QFETCH(bool, source);
    QFETCH(QString, kind);
    QFETCH(QString, method);
    QFETCH(bool, kept);
    Project project(2);
    CPage *page = project.block(0)->page();
    // Stays null for the kind "none", which then selects the made-up object below.
    CBase *other = nullptr;
    if (kind == QLatin1String("page"))
        other = page;
    else if (kind == QLatin1String("group"))
        other = page->createChild(CEnums::BlockGroup, QString());
    else if (kind != QLatin1String("none"))
        other = page->createChild(CEnums::Block, kind);
    // The id 999999 belongs to no object in this small project, so nothing can be found out about
    // what the new end offers.
    const CScriptObject end =
        other ? ref(other) : CScriptObject(CEnums::Page, -1, CEnums::BaseSubObject, 999999);
    // Only a moved source needs the row's method as event. In the target rows the method is
    // actionSetX, the action setXRule() uses anyway.
    const QString event = source ? method : QStringLiteral("eventChanged");
    CScriptEntry rule =
        setXRule(project.block(0), event, {}, project.block(1), CScriptArgument::createEventArg(0));
    QCOMPARE(rule.event().name(), event);
    if (source) {
        rule.setSource(end);
        QCOMPARE(rule.event().name(), kept ? method : QString());
        // Argument 0 refers to a value of the event. Once the event is dropped there is nothing to
        // refer to, so the argument must no longer be of that type.
        QCOMPARE(rule.argument(0).type() == CScriptArgument::Event, kept);
    } else {
        rule.setTarget(end);
        QCOMPARE(rule.action().name(), kept ? method : QString());
        // Four arguments are x and the three condition values; without an action none of them has
        // a meaning, so the list is emptied.
        QCOMPARE(rule.argsCount(), kept ? 4 : 0);
    }
    // The new end is stored in every case, even when it is unknown or costs the rule its event or
    // action.
    QCOMPARE(source ? rule.source() : rule.target(), end);
}

void TestBinders::runScriptEntry()
{
    Project project;
    CScriptEntry rule
        = setXRule(project.block(0), QStringLiteral("eventChanged"), {}, project.block(1), value(6));
    // A delay long enough to fail the check below if it were observed: the run has to be there as
    // soon as the call returns.
    rule.setDelay(2000);
    const Runs runs(project.adaptor(1));
    // Scripting was never switched on here; a single rule can be run by itself, without its event
    // being emitted.
    QVERIFY(ScriptUtils::runScriptEntry(rule));
    QCOMPARE(runs.values(), QList<int>{6});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unable to create a bind")));
    // An empty rule can't be bound, which is reported by a warning and by false.
    QVERIFY(!ScriptUtils::runScriptEntry(CScriptEntry()));
}

namespace {
// The block of a page (not inside a group) with the given title.
CBlock *blockTitled(CMagazine *magazine, const QString &title)
{
    for (int p = 0; p < magazine->pageCount(); ++p) {
        CPage *page = magazine->pageAtAbs(p);
        for (int i = 0; i < page->childCount(); ++i) {
            // Children of other kinds, such as groups, give null here and are passed over. The
            // search doesn't go down into them and ends at the first match.
            auto *block = qobject_cast<CBlock *>(page->childAt(i));
            if (block && block->title() == title)
                return block;
        }
    }
    return nullptr;
}
}

// The sample's rule is a whole connection, its three condition arguments included: scripting binds it,
// and a click on "Next" asks the project for the next page.
void TestBinders::sampleRulesBind()
{
    // Works without the fixture, because the sample builds its own pages and blocks; the clean-up
    // at the end is therefore done by hand.
    CProject project(nullptr, true);
    project.magazine()->resetMagazine();
    CSampleProject::build(project.magazine());
    CBlock *button = blockTitled(project.magazine(), QStringLiteral("Next"));
    QVERIFY(button);
    QCOMPARE(button->scriptAdaptor()->entries().size(), 1);
    // Watches the adaptor of the magazine, as the rule's action goes to the project and not to a
    // block.
    QSignalSpy turned(project.magazine()->scriptAdaptor(), SIGNAL(actionTurnForward()));
    project.setScriptingEnabled(true);
    QCOMPARE(button->scriptAdaptor()->getNumberOfActiveEntries(), 1);
    // Calling the signal by its name emits it, just as a click would, through the string-based
    // meta-object lookup.
    QVERIFY(QMetaObject::invokeMethod(button->scriptAdaptor(), "eventItemClicked"));
    QTRY_COMPARE(turned.size(), 1);
    project.setScriptingEnabled(false);
}

// The moc output included below supplies the meta-objects of Shapes, Target and TestBinders. They
// are declared in a source file and not in a header, so without that include the program wouldn't
// link.
KESTROVA_TEST_MAIN(TestBinders)
#include "tst_binders.moc"
