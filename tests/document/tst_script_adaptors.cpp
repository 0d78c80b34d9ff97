// The script adaptors: the rule list of the base with its bindings, the reset check and the page-item
// marks, id mapping on copy, and the page-item and group actions and events.
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "adaptors/cblockgroupscriptadaptor.h"
#include "adaptors/cblockscriptadaptor.h"
#include "cbinder.h"
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "cmessagelog.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptentry.h"
#include "csignalrecorder.h"
#include "styles/cstyle.h"
#include "testmain.h"

#include <QMetaMethod>

#include <memory>

namespace {
// Takes type, sub-type and id from the live object through objectForBase, so a rule built here
// refers to its object just as the adaptors do. Callers pass another sub-object to aim at a part
// of the object, such as its style.
CScriptObject ref(const CBase *object, CEnums::SubObject subObject = CEnums::BaseSubObject)
{
    return CScriptAdaptor::objectForBase(object, subObject);
}

// The constructor takes no object kind, so the kind is written through objectSpecRef afterwards. A
// CScriptObject is passed in, but just its spec part is stored; the id stays with the rule's
// source or target.
CScriptMethod method(const CScriptObject &kind, const QString &name, const QStringList &types,
                     CScriptMethod::Animation animation = CScriptMethod::NotAnimated)
{
    CScriptMethod m(name, types, animation);
    m.objectSpecRef() = kind;
    return m;
}

// These three types end the parameter list of the actions built here. rule() and marks() add three
// matching constants, so the two places must change together if the number of types changes.
const QStringList conditionTypes = {QStringLiteral("QString"), QStringLiteral("QString"),
                                    QStringLiteral("QString")};

// A rule from the source's eventChanged to the target's action with one argument (none for an
// argument-less action), and a property argument naming extra when given.
CScriptEntry rule(const CBase *source, const CBase *target,
                  const QString &action = QStringLiteral("actionSetX"),
                  const QString &type = QStringLiteral("double"), const QVariant &value = 1.0,
                  CScriptMethod::Animation animation = CScriptMethod::NotAnimated)
{
    CScriptEntry entry(CScriptEntry::Connection);
    // Source goes in before event and target before action. CScriptEntry ties each method to the
    // kind of its object: a change of source type drops the event, a change of target type drops
    // the action, and an action of another kind is refused.
    entry.setSource(ref(source));
    entry.setEvent(method(ref(source), QStringLiteral("eventChanged"), {}));
    entry.setTarget(ref(target));
    // With type "double" the action gets four parameters, double plus three QStrings. With an
    // empty type it gets just the three.
    const QStringList types = type.isEmpty() ? conditionTypes : QStringList{type} + conditionTypes;
    entry.setAction(method(ref(target), action, types, animation));
    QVector<CScriptArgument> arguments;
    if (!type.isEmpty())
        arguments << CScriptArgument::createConstArg(value);
    // One constant for each of the conditionTypes, after the optional value, so positions and
    // types line up.
    for (int i = 0; i < 3; ++i)
        arguments << CScriptArgument::createConstArg(QString());
    // The list is brought to the right length first, because setArguments refuses a list whose
    // length does not fit the rule.
    entry.resizeArgumentsList(arguments.size());
    entry.setArguments(arguments);
    return entry;
}

// A rule whose action value is the x of the given object (a property argument).
CScriptEntry ruleReading(const CBase *source, const CBase *target, const CBase *read)
{
    CScriptEntry entry = rule(source, target);
    // The text of a property argument is object id, sub-object and name, with bars between them.
    // For a block with id 12 it is "12|1|x", where 1 is the base sub-object; a null object gives
    // id 0. It replaces the constant that rule() put at index 0.
    entry.setArgument(0, CScriptArgument(CScriptArgument::Property,
                                         QStringLiteral("%1|1|x").arg(read ? read->id() : 0)));
    return entry;
}

// A SetProperty rule has no action; it carries the property's name and value as its two arguments.
// The sub-object goes into the target, which is how a style property and a property of the item
// itself are told apart.
CScriptEntry setPropertyRule(const CBase *source, const CBase *target, CEnums::SubObject subObject,
                             const QString &name)
{
    CScriptEntry entry(CScriptEntry::SetProperty);
    entry.setSource(ref(source));
    entry.setEvent(method(ref(source), QStringLiteral("eventChanged"), {}));
    entry.setTarget(ref(target, subObject));
    entry.setPropertyName(CScriptArgument::createConstArg(name));
    entry.setPropertyValue(CScriptArgument::createConstArg(QStringLiteral("1")));
    return entry;
}

// A project whose reset flag the tests can raise.
class Project : public CProject
{
public:
    // The page is created after resetMagazine, so nothing in the constructor changes the magazine
    // once the pointer has been taken.
    Project()
        : CProject(nullptr, true)
    {
        magazine()->resetMagazine();
        page = magazine()->createPage();
    }
    // Scripting is switched off while the page and its items still exist, since this body runs
    // before the CProject destructor. The property selector is a singleton that outlives the
    // project, so it is put back here; otherwise the ScriptValue set by stacking() would carry
    // over into the next test.
    ~Project() override
    {
        setScriptingEnabled(false);
        CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    }
    using CProject::setResetInProgress;

    // The new block is handed to its parent at index -1, which appends it. Tests rely on that
    // order: resetInProgressDefersBinding finds its newest block at childCount() - 1, and
    // pageCopyMapping finds its objects by position.
    CBlock *addBlock(CBase *parent = nullptr)
    {
        auto *block = new CBlock(CBlock::Article, nullptr);
        (parent ? parent : page)->insertChild(block, -1);
        return block;
    }
    // Works as addBlock does. Passing a group as parent gives nested groups, which the stacking,
    // colour and copy tests need.
    CBlockGroup *addGroup(CBase *parent = nullptr)
    {
        auto *group = new CBlockGroup(nullptr);
        (parent ? parent : page)->insertChild(group, -1);
        return group;
    }

    // Parent used by addBlock and addGroup when the caller names none.
    CPage *page = nullptr;
};

// Binders are direct QObject children of their adaptor, and an address serves as the identity of
// one. Comparing two lists shows whether a binder was kept or replaced. Addresses are stored as
// text, so a list can still be compared after a binder in it has been deleted.
QStringList binderAddresses(const CScriptAdaptor *adaptor)
{
    QStringList result;
    for (CBinder *binder : adaptor->findChildren<CBinder *>(QString(), Qt::FindDirectChildrenOnly))
        result << QString::number(quintptr(binder));
    return result;
}

// The names of the methods a class declares itself, of one kind and with a prefix.
QStringList ownMethods(const QMetaObject &metaObject, QMetaMethod::MethodType type, const char *prefix)
{
    QStringList names;
    for (int i = metaObject.methodOffset(); i < metaObject.methodCount(); ++i) {
        const QMetaMethod m = metaObject.method(i);
        if (m.methodType() == type && m.name().startsWith(prefix))
            names << QString::fromLatin1(m.methodSignature());
    }
    return names;
}
}

// Each test builds its own Project with blocks or groups and works on their adaptors. Actions are
// signals connected to slots of the same adaptor, so a test runs one by emitting it and can check
// the result on the next line. Some state is shared by the whole process and must be put back: the
// property selector, reset by ~Project, and the magazine of CContentController, cleared in
// expansionAndVisibility.
class TestScriptAdaptors : public QObject
{
    Q_OBJECT

private slots:
    void addAndRemoveRules();
    void ruleHolders();
    void objectForBase();
    void resetInProgressDefersBinding();
    // Qt Test calls the function ending in _data first, then runs the test of the same name once
    // per row.
    void marks_data();
    void marks();
    void recursiveMapping();
    void pageCopyMapping();
    void stacking();
    void look();
    void expansionAndVisibility();
    void animatedFallback();
    void metaObjects();
    void actionsRunWhereverTheAdaptorIsReached_data();
    void actionsRunWhereverTheAdaptorIsReached();
};

void TestScriptAdaptors::addAndRemoveRules()
{
    Project project;
    CBlock *a = project.addBlock();
    CBlock *b = project.addBlock();
    CScriptAdaptor *adaptor = a->scriptAdaptor();
    const CScriptEntry first = rule(a, b);
    // Differs from first in the action alone, so finding one of them in the list has to take the
    // action into account.
    const CScriptEntry second = rule(a, b, QStringLiteral("actionSetY"));

    CSignalRecorder recorder;
    recorder.watch(adaptor, {QStringLiteral("entriesChanged")});
    // Scripting is still off: the rule is stored and announced, but no binder is made for it.
    adaptor->addEntry(first);
    QCOMPARE(adaptor->getNumberOfActiveEntries(), 0);
    QCOMPARE(recorder.takeRecords(), QStringList{QStringLiteral("entriesChanged()")});

    // Enabling scripting for the project activates the adaptor, and the stored rule gets its
    // binder.
    project.setScriptingEnabled(true);
    QCOMPARE(adaptor->getNumberOfActiveEntries(), 1);
    const QStringList before = binderAddresses(adaptor);
    // The list becomes first, second, first. On an active adaptor a rule is bound as it is added,
    // and the unchanged address below shows that the existing binder is left in place.
    adaptor->addEntry(second);
    adaptor->addEntry(first);
    QCOMPARE(adaptor->getNumberOfActiveEntries(), 3);
    const QStringList after = binderAddresses(adaptor);
    QCOMPARE(after.size(), 3);
    QCOMPARE(after.first(), before.first());
    // One entriesChanged for each of the two additions; takeRecords had emptied the recorder
    // before them.
    QCOMPARE(recorder.takeRecords().size(), 2);

    // Stored twice: the first one goes, with its binder.
    QVERIFY(adaptor->removeEntry(first));
    // From first, second, first the entry at index 0 went. Removing the last match instead would
    // have left first, second.
    QCOMPARE(adaptor->entries(), (QVector<CScriptEntry>{second, first}));
    QCOMPARE(adaptor->getNumberOfActiveEntries(), 2);
    QVERIFY(!binderAddresses(adaptor).contains(before.first()));
    QCOMPARE(recorder.takeRecords(), QStringList{QStringLiteral("entriesChanged()")});

    // A rule that was not stored gives false and no signal.
    QVERIFY(!adaptor->removeEntry(rule(b, a)));
    QVERIFY(recorder.records().isEmpty());

    // Clearing removes rules and binders but leaves the adaptor active, so the rule added next is
    // bound at once.
    adaptor->clear();
    QVERIFY(adaptor->isActive());
    QCOMPARE(adaptor->getNumberOfActiveEntries(), 0);
    adaptor->addEntry(first);
    QCOMPARE(adaptor->getNumberOfActiveEntries(), 1);
}

// The rule holders are listed exactly while they hold rules, and never once deleted.
void TestScriptAdaptors::ruleHolders()
{
    Project project;
    CBlock *a = project.addBlock();
    CBlock *b = project.addBlock();
    // Looks the adaptor up by pointer without dereferencing it, so it can also be asked about an
    // adaptor that has been deleted.
    const auto listed = [](const CScriptAdaptor *adaptor) {
        return CScriptAdaptor::adaptorsWithRules().contains(adaptor);
    };
    CScriptAdaptor *adaptor = a->scriptAdaptor();
    QVERIFY(!listed(adaptor));
    adaptor->addEntry(rule(a, b));
    QVERIFY(listed(adaptor));
    adaptor->addEntry(rule(a, b, QStringLiteral("actionSetY")));
    // The rule is built anew here, so it is found by value. One of two rules is left, and the
    // adaptor has to stay listed.
    QVERIFY(adaptor->removeEntry(rule(a, b)));
    QVERIFY(listed(adaptor));
    adaptor->clear();
    QVERIFY(!listed(adaptor));
    // setEntries has to keep the list of holders up to date as well, both when it fills the
    // adaptor and when it empties it.
    adaptor->setEntries({rule(a, b)});
    QVERIFY(listed(adaptor));
    adaptor->setEntries({});
    QVERIFY(!listed(adaptor));

    b->scriptAdaptor()->setEntries({rule(b, a)});
    const CScriptAdaptor *gone = b->scriptAdaptor();
    QVERIFY(listed(gone));
    // takeChildAt detaches the block from the page and the delete destroys it together with its
    // adaptor. That adaptor still held a rule, so its destruction has to take it off the list.
    delete project.page->takeChildAt(b->indexInParent());
    QVERIFY(!listed(gone));
}

void TestScriptAdaptors::objectForBase()
{
    // A null object gives an invalid reference with id 0. Both comparisons here use the equality
    // of CScriptObject, which looks at id and type.
    QCOMPARE(CScriptAdaptor::objectForBase(nullptr, CEnums::StyleSubObject),
             CScriptObject(CEnums::InvalidObject, -1, CEnums::BaseSubObject, 0));
    Project project;
    CBlock *block = project.addBlock();
    QCOMPARE(CScriptAdaptor::objectForBase(block, CEnums::DelegateSubObject),
             CScriptObject(CEnums::Block, block->subType(), CEnums::DelegateSubObject, block->id()));
}

// During a project reset an activation binds nothing; the rules are bound when the reset ends.
void TestScriptAdaptors::resetInProgressDefersBinding()
{
    Project project;
    CBlock *a = project.addBlock();
    CBlock *b = project.addBlock();
    CScriptAdaptor *adaptor = a->scriptAdaptor();
    adaptor->setEntries({rule(a, b)});
    {
        // An adaptor that is merely inactive binds nothing and has nothing to report.
        struct Activation : CScriptAdaptor
        {
            // Reaches tryActivate, which the test cannot name on CScriptAdaptor itself. Naming it
            // through a derived struct is allowed, and the resulting member pointer can be applied
            // to the real adaptor. No Activation object is ever created.
            static void tryOn(CScriptAdaptor *adaptor) { (adaptor->*(&Activation::tryActivate))(); }
        };
        CMessageLog log;
        Activation::tryOn(adaptor);
        QCOMPARE(adaptor->getNumberOfActiveEntries(), 0);
        QVERIFY(!CMessageLog::contains(QStringLiteral("skipped")));
    }
    project.setResetInProgress(true);
    // Has to be registered before the call that logs. Qt Test fails the test if the message does
    // not arrive, so this line also checks that the skip is reported.
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression("tryActivate \\(skipped due to reset in progress\\)"));
    // The active flag is set at once even though binding is put off. The end of the reset goes by
    // this flag.
    adaptor->setActive(true);
    QVERIFY(adaptor->isActive());
    QCOMPARE(adaptor->getNumberOfActiveEntries(), 0);
    // The rules are bound when the reset ends, once, as a load leaves them.
    project.setResetInProgress(false);
    QCOMPARE(adaptor->getNumberOfActiveEntries(), 1);
    const QStringList bound = binderAddresses(adaptor);
    QCOMPARE(bound.size(), 1);
    // A second reset with no activation waiting. The same binder address afterwards shows that
    // rules already bound are not bound again.
    project.setResetInProgress(true);
    project.setResetInProgress(false);
    QCOMPARE(binderAddresses(adaptor), bound);
    // One switched off during the reset stays unbound.
    CScriptAdaptor *other = b->scriptAdaptor();
    other->setEntries({rule(b, a)});
    project.setResetInProgress(true);
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression("tryActivate \\(skipped due to reset in progress\\)"));
    // Switched on and off within one reset. The waiting activation must look at the flag again
    // when the reset ends, or it would bind an adaptor that is inactive by then.
    other->setActive(true);
    other->setActive(false);
    project.setResetInProgress(false);
    QCOMPARE(other->getNumberOfActiveEntries(), 0);
    // Outside a reset, switching off and on rebinds directly and ends with one binder, not two.
    adaptor->setActive(false);
    adaptor->setActive(true);
    QCOMPARE(adaptor->getNumberOfActiveEntries(), 1);
    // An object deleted while its activation waits is passed over; the others still bind.
    CBlock *gone = project.addBlock();
    gone->scriptAdaptor()->setEntries({rule(gone, a)});
    other->setActive(false);
    project.setResetInProgress(true);
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression("tryActivate \\(skipped due to reset in progress\\)"));
    // The block that will be deleted is activated ahead of other, so its entry comes up before the
    // one that must still be bound.
    gone->scriptAdaptor()->setActive(true);
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression("tryActivate \\(skipped due to reset in progress\\)"));
    other->setActive(true);
    // gone was appended last, so the last child is that block. It is deleted while the reset is
    // still running.
    delete project.page->takeChildAt(project.page->childCount() - 1);
    project.setResetInProgress(false);
    QCOMPARE(other->getNumberOfActiveEntries(), 1);
}

void TestScriptAdaptors::marks_data()
{
    // kind is the index into the rules vector of marks(), so rows and vector must keep the same
    // order. marks() also tests for 4 and 6 by number.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("styled");
    QTest::addColumn<bool>("haveScripts");
    // 0 colour, 1 style row, 2 x property, 3 animated x, 4 size and position, 5 show, 6 colour on a group
    QTest::newRow("actionSetColor") << 0 << true << false;
    QTest::newRow("set-property style row") << 1 << true << false;
    QTest::newRow("set-property x") << 2 << false << false;
    // Setting x through the animated action marks the target as having scripts, while setting it
    // as a property, the row above, leaves no mark.
    QTest::newRow("animatable action") << 3 << false << true;
    QTest::newRow("actionSetSizeAndPosition") << 4 << false << true;
    QTest::newRow("actionShow") << 5 << false << false;
    QTest::newRow("group target") << 6 << true << false;
}

void TestScriptAdaptors::marks()
{
    QFETCH(int, kind);
    QFETCH(bool, styled);
    QFETCH(bool, haveScripts);
    Project project;
    CBlock *a = project.addBlock();
    // A group for kind 6, otherwise a block. The cast gives both branches of the conditional a
    // common type.
    CPageItem *target = kind == 6 ? static_cast<CPageItem *>(project.addGroup()) : project.addBlock();
    const QString colour = QStringLiteral("QString");
    // Builds the seven rules for each row and then uses the one at index kind.
    const QVector<CScriptEntry> rules = {
        rule(a, target, QStringLiteral("actionSetColor"), colour, QStringLiteral("red")),
        setPropertyRule(a, target, CEnums::StyleSubObject, QStringLiteral("pageItemOpacity")),
        setPropertyRule(a, target, CEnums::BaseSubObject, QStringLiteral("x")),
        rule(a, target, QStringLiteral("actionSetX"), QStringLiteral("double"), 1.0, CScriptMethod::Animated),
        rule(a, target, QStringLiteral("actionSetSizeAndPosition"), QStringLiteral("double"), 1.0),
        rule(a, target, QStringLiteral("actionShow"), QString()),
        rule(a, target, QStringLiteral("actionSetColor"), colour, QStringLiteral("red")),
    };
    CScriptEntry chosen = rules.at(kind);
    // rule() supplies one value parameter, but this action has two. The action is replaced by one
    // with two doubles and three strings, 2 + 3 = 5 parameters, and the list is sized and filled
    // to match.
    if (kind == 4) {
        chosen.setAction(
            method(ref(target), QStringLiteral("actionSetSizeAndPosition"),
                   QStringList{QStringLiteral("double"), QStringLiteral("double")} + conditionTypes));
        chosen.resizeArgumentsList(5);
        chosen.setConstArgument(1, 0.0);
        for (int i = 2; i < 5; ++i)
            chosen.setConstArgument(i, QString());
    }
    a->scriptAdaptor()->setEntries({chosen});
    project.setScriptingEnabled(true);
    QCOMPARE(a->scriptAdaptor()->getNumberOfActiveEntries(), 1);
    QCOMPARE(target->isStyled(), styled);
    QCOMPARE(target->isHaveScripts(), haveScripts);
    // The marks stay on the target after the rules are gone; clearing the source's adaptor does
    // not take them back.
    a->scriptAdaptor()->clear();
    QCOMPARE(target->isStyled(), styled);
    QCOMPARE(target->isHaveScripts(), haveScripts);
}

void TestScriptAdaptors::recursiveMapping()
{
    Project project;
    CBlockGroup *group = project.addGroup();
    CBlock *a = project.addBlock(group);
    CBlock *b = project.addBlock(group);
    CBlock *c = project.addBlock();
    // One rule stays inside the group and one points out of it to c, so the copy has a target to
    // remap and a target to leave alone.
    a->scriptAdaptor()->setEntries({rule(a, b), rule(a, c)});

    QMap<uint, uint> map;
    // copy() fills map with the new id for each old one. The copy is not inserted into the page,
    // so the unique_ptr owns it.
    std::unique_ptr<CBase> copy(static_cast<const CBase *>(group)->copy(&map));
    QVERIFY(copy);
    CBase *copyA = copy->childAt(0);
    CBase *copyB = copy->childAt(1);
    CSignalRecorder recorder;
    // Watches the adaptors of the whole copied tree, so a signal from an object without rules
    // would be recorded too.
    for (CBase *object : copy->allItemsVar(CBase::WithPages))
        recorder.watch(object->scriptAdaptor(), {QStringLiteral("entriesChanged")});
    // An empty map changes nothing, so there is nothing to announce.
    CScriptAdaptor::recursiveApplyScriptMapping(copy.get(), {});
    QVERIFY(recorder.records().isEmpty());

    CScriptAdaptor::recursiveApplyScriptMapping(copy.get(), map);
    const QVector<CScriptEntry> mapped = copyA->scriptAdaptor()->entries();
    QCOMPARE(mapped.size(), 2);
    QCOMPARE(mapped.at(0).source().id(), copyA->id());
    QCOMPARE(mapped.at(0).target().id(), copyB->id());
    QCOMPARE(mapped.at(1).source().id(), copyA->id());
    // c was not copied and its id is not in the map, so the rule keeps pointing at the original.
    QCOMPARE(mapped.at(1).target().id(), c->id());
    // A single signal: both rules of the adaptor are replaced in one step, and adaptors without
    // rules stay silent.
    QCOMPARE(recorder.records(), QStringList{QStringLiteral("entriesChanged()")});
}

void TestScriptAdaptors::pageCopyMapping()
{
    Project project;
    CBlock *direct = project.addBlock();
    CBlockGroup *group = project.addGroup();
    CBlock *nested = project.addBlock(group);
    CPage *otherPage = project.magazine()->createPage();
    CBlock *elsewhere = project.addBlock(otherPage);
    // Four rules that differ in the object they read: the source itself, an item nested in a
    // group, the page, and an item on another page.
    const QVector<CScriptEntry> old = {ruleReading(direct, direct, direct),
                                       ruleReading(direct, direct, nested),
                                       ruleReading(direct, direct, project.page),
                                       ruleReading(direct, direct, elsewhere)};
    direct->scriptAdaptor()->setEntries(old);

    QMap<uint, uint> map;
    std::unique_ptr<CBase> pasted(static_cast<const CBase *>(project.page)->copy(&map));
    QVERIFY(pasted);
    auto *newPage = static_cast<CPage *>(pasted.get());
    // mapEntriesPageCopy works on the result of mapEntries and gets the old rules beside it, so
    // this step comes first.
    const QVector<CScriptEntry> copied = CScriptAdaptor::mapEntries(old, map);
    const auto readIds = [](const QVector<CScriptEntry> &entries) {
        QList<uint> ids;
        for (const CScriptEntry &entry : entries)
            ids << entry.argument(0).propertyObjId();
        return ids;
    };
    // The first names the rule's source and follows it with mapEntries already; the page and the other
    // page's item keep what mapEntries gave them.
    QCOMPARE(readIds(CScriptAdaptor::mapEntriesPageCopy(copied, old, project.page->id(), newPage)),
             (QList<uint>{newPage->childAt(0)->id(), newPage->childAt(1)->childAt(0)->id(), newPage->id(),
                          elsewhere->id()}));
    // With page id 0 the list comes back with the ids that mapEntries gave it.
    QCOMPARE(readIds(CScriptAdaptor::mapEntriesPageCopy(copied, old, 0, newPage)), readIds(copied));
}

void TestScriptAdaptors::stacking()
{
    Project project;
    CBlock *a = project.addBlock();
    CBlockGroup *outer = project.addGroup();
    // outer holds inner and inner holds deep, so deep is two groups away from the page.
    CBlockGroup *inner = project.addGroup(outer);
    CBlock *deep = project.addBlock(inner);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    a->setZOrder(150);
    outer->setZOrder(120);
    emit a->pageItemScriptAdaptor()->actionSendToBack();
    // 99 is below the 120 of outer, so a has gone from the front to the back.
    QCOMPARE(a->zOrder(), 99);

    // Once a is at 99 the highest value is the 120 of outer, so the front is 121. The enclosing
    // groups are raised along with the item, because raising deep alone would leave it at the
    // level of its group.
    emit deep->pageItemScriptAdaptor()->actionBringToFront();
    QCOMPARE(deep->zOrder(), 121);
    QCOMPARE(inner->zOrder(), 121);
    QCOMPARE(outer->zOrder(), 121);
}

void TestScriptAdaptors::look()
{
    Project project;
    CBlockGroup *group = project.addGroup();
    CBlock *child = project.addBlock(group);
    CBlock *grandChild = project.addBlock(project.addGroup(group));
    // Both colours are read before the action runs, to be compared with later.
    const QString design = child->style()->pageItemBackgroundColorStr();
    const QString groupColour = group->style()->pageItemBackgroundColorStr();

    emit group->pageItemScriptAdaptor()->actionSetColor(QStringLiteral("#ff0000"));
    // The colour set on a group goes to the blocks inside it, also through a nested group. The
    // group's own style keeps its colour.
    QCOMPARE(child->style()->pageItemBackgroundColorStr(), QStringLiteral("#ff0000"));
    QCOMPARE(grandChild->style()->pageItemBackgroundColorStr(), QStringLiteral("#ff0000"));
    QCOMPARE(group->style()->pageItemBackgroundColorStr(), groupColour);
    // With ActualValue selected the getter returns the design colour again: the action stored a
    // script value next to it and did not overwrite it.
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(child->style()->pageItemBackgroundColorStr(), design);

    emit child->pageItemScriptAdaptor()->actionSetOpacity(0.25);
    emit child->pageItemScriptAdaptor()->actionSetBlur(7);
    QCOMPARE(child->style()->pageItemOpacityStr(), QStringLiteral("0.25"));
    QCOMPARE(child->style()->pageItemEffectStrengthStr(), QStringLiteral("7"));
}

void TestScriptAdaptors::expansionAndVisibility()
{
    Project project;
    CBlock *block = project.addBlock();
    CPageItemScriptAdaptor *adaptor = block->pageItemScriptAdaptor();
    CSignalRecorder recorder;
    recorder.watch(adaptor);
    // What the action emitted, without eventChanged (it follows every property change) and without
    // the action itself (recorded after its slot ran).
    const auto emitted = [&recorder](const QString &action) {
        // takeRecords empties the recorder, so each call covers what happened since the previous
        // one. Signals whose names start with neither "event" nor "action" are dropped as well.
        QStringList result;
        for (const QString &record : recorder.takeRecords()) {
            if (record != QLatin1String("eventChanged()") && record != action
                && (record.startsWith(QLatin1String("event")) || record.startsWith(QLatin1String("action"))))
                result << record;
        }
        return result;
    };

    // The block starts out not expanded, so the toggle expands it. Size, position and stacking are
    // dealt with before the two events go out.
    emit adaptor->actionToggleExpand();
    QCOMPARE(emitted(QStringLiteral("actionToggleExpand()")),
             (QStringList{QStringLiteral("actionSetSizeAndPosition(0,0)"),
                          QStringLiteral("actionBringToFront()"), QStringLiteral("eventExpand()"),
                          QStringLiteral("eventToggleExpand()")}));
    // The block is already expanded, so the action emits nothing further.
    emit adaptor->actionExpand();
    QVERIFY(emitted(QStringLiteral("actionExpand()")).isEmpty());
    emit adaptor->actionShrink();
    QCOMPARE(emitted(QStringLiteral("actionShrink()")),
             (QStringList{QStringLiteral("actionSetSizeAndPositionCancel()"), QStringLiteral("eventShrink()"),
                          QStringLiteral("eventToggleExpand()")}));

    // Expanding asks the project root to shrink every other item first.
    CContentController::setMagazine(project.magazine());
    CSignalRecorder root;
    // Watches this one action of the project root, so other signals from the root do not get into
    // the comparison.
    root.watch(project.magazine()->magazineScriptAdaptor(), {QStringLiteral("actionShrinkAll")});
    emit adaptor->actionExpand();
    QCOMPARE(root.records(), QStringList{QStringLiteral("actionShrinkAll()")});
    // Shrinks the block again, because expanding an expanded block has no effect and would prove
    // nothing below.
    emit adaptor->actionShrink();

    // No project root registered with the engine: expanding still works, without the shrink-all.
    CContentController::setMagazine(nullptr);
    // Clearing the magazine above also leaves no pointer to this project's magazine in
    // CContentController once the project is gone.
    emit adaptor->actionExpand();
    QVERIFY(block->isIncreased());

    block->setVisible(false);
    // Drops the signals caused by the direct setVisible call, so what follows belongs to the
    // action.
    recorder.clear();
    emit adaptor->actionSetVisible(false);
    QVERIFY(emitted(QStringLiteral("actionSetVisible(false)")).isEmpty());
    block->setVisible(true);
    recorder.clear();
    // The block is visible at this point, so the toggle hides it: the event for hiding comes
    // first, then the one for toggling.
    emit adaptor->actionToggleVisible();
    QCOMPARE(emitted(QStringLiteral("actionToggleVisible()")),
             (QStringList{QStringLiteral("eventHided()"), QStringLiteral("eventToggleVisible()")}));
}

void TestScriptAdaptors::animatedFallback()
{
    Project project;
    CBlock *block = project.addBlock();
    CPageItemScriptAdaptor *adaptor = block->pageItemScriptAdaptor();
    // No QML instance is registered, so there is no view to run the animation and the value is set
    // directly.
    emit adaptor->actionSetXWithAnimation(120, 0, 100);
    QCOMPARE(block->x(), 120.0);
    adaptor->addQmlInstance();
    // With an instance registered the C++ side leaves x alone, so it stays at 120 instead of
    // becoming 60.
    emit adaptor->actionSetXWithAnimation(60, 0, 100);
    QCOMPARE(block->x(), 120.0);
    adaptor->removeQmlInstance();
}

void TestScriptAdaptors::metaObjects()
{
    const QMetaObject &item = CPageItemScriptAdaptor::staticMetaObject;
    // Order is checked along with number, since method indexes in a meta-object follow the order
    // of declaration.
    const QStringList events = ownMethods(item, QMetaMethod::Signal, "event");
    QCOMPARE(events.size(), 19);
    QCOMPARE(events.first(), QStringLiteral("eventToggleExpand()"));
    QCOMPARE(events.last(), QStringLiteral("eventSwipeDown()"));
    QStringList actions = ownMethods(item, QMetaMethod::Signal, "action");
    QCOMPARE(actions.size(), 58);
    QCOMPARE(actions.at(1), QStringLiteral("actionSetPositionWithAnimation(double,double,int,int)"));
    QCOMPARE(actions.last(), QStringLiteral("actionSetTextureYWithAnimation(double,int,int)"));
    // Every signal comes before the slots, and the slots follow the signals' order.
    QStringList slotNames = ownMethods(item, QMetaMethod::Slot, "doAction");
    for (QString &slot : slotNames)
        slot = QLatin1Char('a') + slot.mid(3);
    QCOMPARE(slotNames, actions);
    // 19 events and 58 actions take the first 77 places, so the method at offset 77 is the first
    // slot. Another signal declared among them would move it.
    QCOMPARE(item.method(item.methodOffset() + 19 + 58).name(), QByteArray("doActionSetPosition"));

    const QMetaObject &group = CBlockGroupScriptAdaptor::staticMetaObject;
    // Counts what the group adaptor declares itself, without inherited events and actions.
    QCOMPARE(ownMethods(group, QMetaMethod::Signal, "event").size(), 8);
    actions = ownMethods(group, QMetaMethod::Signal, "action");
    QCOMPARE(actions.size(), 13);
    QCOMPARE(actions.first(), QStringLiteral("actionScrollToWidget(int)"));
    QCOMPARE(actions.last(), QStringLiteral("actionGroupPrev()"));
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included below it.
KESTROVA_TEST_MAIN(TestScriptAdaptors)
#include "tst_script_adaptors.moc"

// An adaptor connects its actions to their slots when it is first handed out; every way of reaching it
// gives one whose actions run.
void TestScriptAdaptors::actionsRunWhereverTheAdaptorIsReached_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("QML property scriptAdaptor") << QStringLiteral("scriptAdaptor");
    QTest::newRow("QML property script") << QStringLiteral("script");
    QTest::newRow("page item getter") << QStringLiteral("pageItem");
    QTest::newRow("rule binder") << QStringLiteral("binder");
}

void TestScriptAdaptors::actionsRunWhereverTheAdaptorIsReached()
{
    QFETCH(QString, way);
    Project project;
    CBlock *block = project.addBlock();
    QObject *adaptor = nullptr;
    if (way == QLatin1String("pageItem"))
        adaptor = block->pageItemScriptAdaptor();
    else if (way == QLatin1String("binder"))
        adaptor = CBinder::getScriptAdaptor(block->id(), CEnums::BaseSubObject);
    else
        adaptor = block->property(way.toLatin1().constData()).value<QObject *>();
    // An unknown property name would give an invalid variant and so a null pointer, which stops
    // the test here.
    QVERIFY(adaptor);
    QVERIFY(block->isVisible());
    // Invoking the signal by name emits it. The block is hidden only if the adaptor has already
    // been connected to its slot.
    QVERIFY(QMetaObject::invokeMethod(adaptor, "actionHide"));
    QVERIFY(!block->isVisible());
    // Reached again: still one connection, so one toggle per action.
    QVERIFY(QMetaObject::invokeMethod(block->pageItemScriptAdaptor(), "actionToggleVisible"));
    // The block was hidden, so one toggle shows it. With two connections it would be toggled twice
    // and end up hidden again.
    QVERIFY(block->isVisible());
}
