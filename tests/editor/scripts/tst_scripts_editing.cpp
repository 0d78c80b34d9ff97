// Editing through the scripts table model: cells set by role and column, rows added, duplicated and
// removed, the quick actions, and drag and drop of rules and content-tree objects. An undo stack runs the
// commands the model emits, as the editor does.
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "ccontenttreedragdata.h"
#include "ceditorutils.h"
#include "cintrospection.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "adaptors/cscriptadaptor.h"
#include "cscriptsmodel.h"
#include "cscriptstestproject.h"
#include "cundocommand.h"
#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QMimeData>
#include <QUndoStack>

#include <memory>

namespace {
// Shared by the drag test, which reads this format from the model, and the drop test, which hands
// it to the model, so both hold the model to one name for it.
const QString scriptsMime = QStringLiteral("application/x-varnholmskade-script-entries");
const QString changed = QStringLiteral("eventChanged");
const QString setPosition = QStringLiteral("actionSetPosition");
const QString showControls = QStringLiteral("actionShowControls");

// The model on the test project, following the intro block, with an undo stack pushing what it emits.
struct Editing : CScriptsTestProject
{
    // The tests put their rules on the objects before calling this, so the rows are there when it
    // returns. Without a base the model follows the intro block; addRows() passes the inner block
    // instead to have new rules land there.
    CScriptsModel &start(CBase *base = nullptr)
    {
        model = std::make_unique<CScriptsModel>(nullptr);
        // In Warning mode the tester reports a broken model signal as a message and lets the test
        // run on; cleanup() turns what was collected into a failure.
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
        // The stack takes ownership of the command and runs its redo() inside push(). The signal
        // is delivered directly, so by the time setData() or removeRows() returns, the change is
        // made and the tests can check it at once.
        QObject::connect(model.get(), &CScriptsModel::execCommand, &stack,
                         [this](CUndoCommand *command) { stack.push(command); });
        model->setMagazine(magazine);
        model->setBase(base ? base : intro);
        return *model;
    }
    // The pointer is dereferenced unchecked, so r must be a row of the table. What comes back is a
    // reference to the model's entry; copy it where the value has to outlast a later edit, as
    // sourceOwnedElsewhereMoves() does with its rule "back".
    const CScriptEntry &row(int r) const { return *model->entryAt(r); }
    QModelIndex cell(int r, int column) const { return model->index(r, column); }

    // Members are destroyed from the last to the first: the tester goes before the model it
    // watches, then the stack with its commands, and the project in the base class last.
    QUndoStack stack;
    std::unique_ptr<CScriptsModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The rules of every object of the project, as one list of texts.
QStringList allRules(const CMagazine *magazine)
{
    // The project's own rules come first, then those of the objects in the order allItems() gives.
    // Two lists taken at different times can therefore be compared directly, and a rule that
    // changed its owner can show up as a difference too.
    QStringList texts;
    for (const CScriptEntry &entry : magazine->scriptAdaptor()->entries())
        texts.append(entry.toString());
    for (const CBase *object : magazine->allItems(CBase::WithPages)) {
        for (const CScriptEntry &entry : object->scriptAdaptor()->entries())
            texts.append(entry.toString());
    }
    return texts;
}

// Builds the data of a rules drag by hand: a 16-bit count, then one string per rule. The count is
// passed apart from the rules so that a test can make the two disagree, as dropRules() does with a
// count of 5 for two rules.
QByteArray ruleStream(int claimed, const QVector<CScriptEntry> &rules)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint16(claimed);
    for (const CScriptEntry &rule : rules)
        stream << rule.toString();
    return bytes;
}

// The (first, last) pairs of the rowsRemoved signals recorded.
QVector<QPair<int, int>> ranges(const QSignalSpy &spy)
{
    // Argument 0 of rowsRemoved is the parent index, so the first and last row are arguments 1 and
    // 2. The pairs stay in the order the signals came, which removeRows() relies on.
    QVector<QPair<int, int>> result;
    for (const QList<QVariant> &arguments : spy)
        result.append({arguments.at(1).toInt(), arguments.at(2).toInt()});
    return result;
}
}

// Each test builds its own Editing, so no rule or undo step passes from one to the next. A
// function ending in _data fills the table for the test of the same name, which then runs once per
// row, with cleanup() after every run.
class TestScriptsEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void currentValue_data();
    void currentValue();
    void newAction_data();
    void newAction();
    void refused_data();
    void refused();
    void cellsByRole();
    void newTargetKeepsArguments();
    void sourceOwnedElsewhereMoves();
    void setPropertyTargetKeepsSubObject_data();
    void setPropertyTargetKeepsSubObject();
    void removeRows();
    void addRows();
    void quickActions();
    void dragRules();
    void dropRules();
    void dropContentTree();
};

// The spies on execCommand record its argument as a QVariant, which needs the command's pointer
// type registered under the name used in the signal. Collecting the model findings has to begin
// before the first model is made, or its warnings would be missed.
void TestScriptsEditing::initTestCase()
{
    qRegisterMetaType<CBase *>();
    qRegisterMetaType<CUndoCommand *>("CUndoCommand*");
    CScriptsTestProject::collectModelFindings();
}

// Runs after each test and each data row. Taking the findings here ties a warning of the model
// tester to the run that caused it, and the failure text lists them one to a line.
void TestScriptsEditing::cleanup()
{
    const QStringList findings = CScriptsTestProject::takeModelFindings();
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
}

// Column and role name the cell and the way it is written. The last flag picks a second form of
// the rule, whose event is looked up from the block's own object spec.
void TestScriptsEditing::currentValue_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("ownKindEvent"); // the event names the source's kind, as a ready-made rule's

    QTest::newRow("source id") << 1 << 258 << false;
    QTest::newRow("event value") << 2 << 257 << false;
    QTest::newRow("target value") << 3 << 257 << false;
    QTest::newRow("action value") << 4 << 257 << false;
    QTest::newRow("source name") << 1 << int(Qt::EditRole) << false;
    QTest::newRow("event title") << 2 << int(Qt::EditRole) << false;
    QTest::newRow("action title") << 4 << int(Qt::EditRole) << false;
    QTest::newRow("delay") << 5 << int(Qt::EditRole) << false;
    QTest::newRow("animation duration") << 15 << int(Qt::EditRole) << false;
    QTest::newRow("argument") << 8 << 257 << false;
    QTest::newRow("event value of the source's kind") << 2 << 257 << true;
    QTest::newRow("event title of the source's kind") << 2 << int(Qt::EditRole) << true;
}

// Setting a cell to what it holds is true and makes no undo step; an event cell's value is among its
// choices, so that its editor shows it chosen.
void TestScriptsEditing::currentValue()
{
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(bool, ownKindEvent);
    Editing f;
    CScriptEntry rule = f.connection(f.intro, changed, f.intro, setPosition);
    // The argument and the duration get values of their own, so the "argument" and "animation
    // duration" rows write back something that was set here.
    rule.setArgument(0, CScriptArgument::createConstArg(0.5));
    rule.setAnimationDuration(300);
    if (ownKindEvent)
        rule.setEvent(CIntrospection::eventInfo(CIntrospection::objectSpec(f.intro), QStringLiteral("eventItemPressed")));
    f.intro->scriptAdaptor()->setEntries({rule});
    CScriptsModel &model = f.start();
    QCOMPARE(model.rowCount(), 1);
    QVariant value = model.data(f.cell(0, column), role);
    // In columns 1 to 4 the edit role takes a title, the text the cell displays, so the value to
    // write back is read through the display role. The delay and duration cells give their number
    // through the edit role itself.
    if (role == Qt::EditRole && column >= 1 && column <= 4)
        value = model.data(f.cell(0, column), Qt::DisplayRole);
    // A source is written by its name in the model's list of objects. The names and ids are
    // parallel lists, so the position of the block's id gives its name, and this replaces the
    // display text read above.
    if (column == 1 && role == Qt::EditRole)
        value = model.objectNames().at(model.objectIds().indexOf(f.intro->id()));
    QVERIFY(value.isValid());
    // The value is compared with the choices in the same form, whichever role the data row writes
    // with. An event whose value is missing from the list would leave its editor with nothing to
    // select.
    if (column == 2) {
        const QVariantList choices = model.data(f.cell(0, column), CScriptsModel::DataListRole).toList();
        QVERIFY(choices.contains(model.data(f.cell(0, column), CScriptsModel::ValueRole)));
    }
    QSignalSpy commands(&model, &CScriptsModel::execCommand);
    // Accepting the value and emitting no command are checked separately: a false here would look
    // like a refusal to the view, and a command would leave an undo step that changes nothing.
    QVERIFY(model.setData(f.cell(0, column), value, role));
    QCOMPARE(commands.count(), 0);
    QCOMPARE(f.row(0), rule);
}

// "own" leaves out the three condition arguments that newAction() adds itself: "Set position" has
// 2 of its own, so the entry must hold 5.
void TestScriptsEditing::newAction_data()
{
    QTest::addColumn<bool>("onProject"); // the rule's target is the project, else the intro block
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("own"); // the action's own arguments, before the condition triple
    QTest::addColumn<QVariant>("first"); // the first argument's constant; -1: the first page's id
    QTest::addColumn<bool>("animated");
    QTest::newRow("numbers held to their range") << false << "Set position" << setPosition << 2 << QVariant(0.0)
                                                 << true;
    QTest::newRow("switch") << false << "Set visibility" << "actionSetVisible" << 1 << QVariant(false) << false;
    QTest::newRow("page number from 1") << true << "Go to page by number" << "actionShowObjectByNum" << 1
                                        << QVariant(1) << false;
    QTest::newRow("page among the pages") << true << "Go to page" << "actionShowObjectById" << 1 << QVariant(-1)
                                          << false;
}

// A new action in one undo step: each argument starts as the constant its editor shows for no value (the
// first of its choices, a number held to its range, false), the condition triple without value; an
// animated one gets type -1 and 250 ms.
void TestScriptsEditing::newAction()
{
    QFETCH(bool, onProject);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(int, own);
    QFETCH(QVariant, first);
    QFETCH(bool, animated);
    Editing f;
    // The rule starts with a different action from the one being set, and with the project or the
    // block as target, since the titles on offer depend on the target.
    const CScriptEntry before =
        onProject ? f.connection(f.intro, changed, f.magazine, QStringLiteral("actionTurnForward"))
                  : f.connection(f.intro, changed, f.intro, showControls);
    f.intro->scriptAdaptor()->setEntries({before});
    CScriptsModel &model = f.start();
    QVERIFY(model.actionTitles(onProject ? static_cast<CBase *>(f.magazine) : f.intro).contains(title));
    QVERIFY(model.setData(f.cell(0, 4), title, Qt::EditRole));
    QCOMPARE(f.stack.count(), 1);
    const CScriptEntry &entry = f.row(0);
    QCOMPARE(entry.action().name(), name);
    QCOMPARE(entry.argsCount(), own + 3);
    // The project is built anew for each data row, so the table cannot know the page's id. It
    // holds -1 as a mark, replaced here before the arguments are compared.
    if (first == QVariant(-1))
        first = f.magazine->pageAtAbs(1)->id();
    for (int i = 0; i < own; ++i)
        QCOMPARE(entry.argument(i), CScriptArgument::createConstArg(first));
    // These arguments must be there although they are empty: their type is constant and their
    // value is invalid, which is not the same as an empty text or zero.
    for (int i = own; i < entry.argsCount(); ++i) {
        QCOMPARE(entry.argument(i).type(), CScriptArgument::Const);
        QVERIFY(!entry.argument(i).value().isValid());
    }
    QCOMPARE(entry.isAnimated(), animated);
    if (animated) {
        QCOMPARE(entry.animationType(), -1);
        QCOMPARE(entry.animationDuration(), 250);
    }
    // The table and the block that owns the rule must agree after the edit; the row alone would
    // not show that the command reached the block.
    QCOMPARE(f.intro->scriptAdaptor()->entries(), QVector<CScriptEntry>{entry});
    QCOMPARE(model.data(f.cell(0, 4)).toString(), title);
    // A single undo has to bring back the old action together with its arguments and animation,
    // since all of them were replaced in one step.
    f.stack.undo();
    QCOMPARE(f.row(0), before);
}

// Each row is a write the model must turn down. An empty warning means that none is announced to
// the test; the first row expects the exact text.
void TestScriptsEditing::refused_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("warning");

    const int value = 257;
    QTest::newRow("set property without a number") << 4 << value << QVariant("setPropertyXX02")
                                                    << "setData(): Unable to encode setProperty action";
    QTest::newRow("content property of a page item") << 4 << value << QVariant("setProperty0005") << QString();
    QTest::newRow("animation type, not animated") << 14 << value << QVariant(3) << QString();
    QTest::newRow("animation duration, not animated") << 15 << value << QVariant(400) << QString();
    QTest::newRow("type") << 0 << value << QVariant("Connection") << QString();
    QTest::newRow("spare") << 16 << value << QVariant("x") << QString();
    // Column 8 holds argument 0 and column 9 argument 1, so column 12 asks for argument 4, which
    // this rule does not have.
    QTest::newRow("argument past the count") << 12 << value << QVariant("Const|1") << QString();
    QTest::newRow("argument by edit role") << 8 << int(Qt::EditRole) << QVariant(1) << QString();
    QTest::newRow("unknown object id") << 3 << 258 << QVariant(987654u) << QString();
    QTest::newRow("unknown object name") << 3 << int(Qt::EditRole) << QVariant("Nobody") << QString();
    QTest::newRow("unknown event title") << 2 << int(Qt::EditRole) << QVariant("No such event") << QString();
    QTest::newRow("event without a name") << 2 << value << QVariant("{}") << QString();
    QTest::newRow("display role") << 5 << int(Qt::DisplayRole) << QVariant(5) << QString();
}

// A refusal has to leave no trace in three places: no command is emitted, the row keeps its rule,
// and so does the block that owns it.
void TestScriptsEditing::refused()
{
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(QString, warning);
    Editing f;
    const CScriptEntry rule = f.connection(f.intro, changed, f.intro, showControls);
    f.intro->scriptAdaptor()->setEntries({rule});
    CScriptsModel &model = f.start();
    // The message has to be announced before the call that prints it. An announced message that
    // never comes fails the test, so this also checks that the warning is given.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QSignalSpy commands(&model, &CScriptsModel::execCommand);
    QVERIFY(!model.setData(f.cell(0, column), value, role));
    QCOMPARE(commands.count(), 0);
    QCOMPARE(f.row(0), rule);
    QCOMPARE(f.intro->scriptAdaptor()->entries(), QVector<CScriptEntry>{rule});
}

// Delay, repeats, interval, animation and an argument, each one undo step.
void TestScriptsEditing::cellsByRole()
{
    Editing f;
    f.intro->scriptAdaptor()->setEntries({f.connection(f.intro, changed, f.intro, setPosition)});
    CScriptsModel &model = f.start();
    QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(f.cell(0, 5), 700, Qt::EditRole));
    QCOMPARE(cells.count(), 1);
    // One changed cell is reported as the whole row, from column 0 to column 16, so the other
    // cells of the rule are redrawn too.
    QCOMPARE(cells.first().at(0).toModelIndex(), f.cell(0, 0));
    QCOMPARE(cells.first().at(1).toModelIndex(), f.cell(0, 16));
    QVERIFY(model.setData(f.cell(0, 6), 3, 257));
    QVERIFY(model.setData(f.cell(0, 7), 500, Qt::EditRole));
    QVERIFY(model.setData(f.cell(0, 14), 2, 257));
    QVERIFY(model.setData(f.cell(0, 15), 900, Qt::EditRole));
    QVERIFY(model.setData(f.cell(0, 9), QStringLiteral("Const|0.25"), 257));
    // Six cells were written, and none of the steps was merged with another: delay, repeats,
    // interval, animation type, duration and argument.
    QCOMPARE(f.stack.count(), 6);
    const CScriptEntry &entry = f.row(0);
    QCOMPARE(entry.delay(), 700u);
    QCOMPARE(entry.repeats(), 3u);
    QCOMPARE(entry.repeatInterval(), 500u);
    QCOMPARE(entry.animationType(), 2);
    QCOMPARE(entry.animationDuration(), 900);
    // The text before the bar gives the argument's type and the rest its value. The expected
    // constant is built from the text "0.25", not from the number.
    QCOMPARE(entry.argument(1), CScriptArgument::createConstArg(QStringLiteral("0.25")));
    QCOMPARE(f.intro->scriptAdaptor()->entries().first(), entry);
    // Undoing all the steps must end at the rule as first built, so a step that restored too
    // little would show here.
    while (f.stack.canUndo())
        f.stack.undo();
    QCOMPARE(f.row(0), f.connection(f.intro, changed, f.intro, setPosition));
}

// A target with the same action and argument types keeps the arguments and the animation.
void TestScriptsEditing::newTargetKeepsArguments()
{
    Editing f;
    CScriptEntry rule = f.connection(f.intro, changed, f.intro, setPosition);
    rule.setArgument(0, CScriptArgument::createConstArg(0.25));
    rule.setArgument(1, CScriptArgument::createConstArg(0.75));
    rule.setAnimationType(3);
    rule.setAnimationDuration(600);
    f.intro->scriptAdaptor()->setEntries({rule});
    CScriptsModel &model = f.start();
    // The target is given by the object's id. Both blocks know the action, so the two positions,
    // the animation type and the duration must come through unchanged.
    QVERIFY(model.setData(f.cell(0, 3), f.inner->id(), 258));
    QCOMPARE(f.stack.count(), 1);
    const CScriptEntry &entry = f.row(0);
    QCOMPARE(entry.target().id(), f.inner->id());
    QCOMPARE(entry.action().name(), setPosition);
    QCOMPARE(entry.getArguments(), rule.getArguments());
    QCOMPARE(entry.animationType(), 3);
    QCOMPARE(entry.animationDuration(), 600);
    QCOMPARE(model.data(f.cell(0, 3)).toString(), QStringLiteral("Inner"));

    // A target without the action keeps the rule's kind of target: the action goes, as the record drops it.
    QVERIFY(model.setData(f.cell(0, 3), f.page->id(), 258));
    QCOMPARE(f.row(0).target().id(), f.page->id());
    QVERIFY(f.row(0).action().name().isEmpty());
}

// A new source owned by an object later on the page moves the row where a reload puts it; the rows
// highlighted stay on their rules.
void TestScriptsEditing::sourceOwnedElsewhereMoves()
{
    Editing f;
    const CScriptEntry first = f.connection(f.intro, changed, f.intro, showControls);
    const CScriptEntry second = f.connection(f.inner, changed, f.inner, setPosition);
    const CScriptEntry third = f.connection(f.inner, changed, f.intro, showControls);
    // The table lists the rules object by object in page order: the intro block's rule is row 0,
    // the inner block's two are rows 1 and 2. That is why highlighting the inner block gives 1 and
    // 2.
    f.intro->scriptAdaptor()->setEntries({first});
    f.inner->scriptAdaptor()->setEntries({second, third});
    CScriptsModel &model = f.start();
    model.setHighlightBase(f.inner);
    QCOMPARE(model.highlightedRows(), (QVector<int>{1, 2}));
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    QVERIFY(model.setData(f.cell(0, 1), f.inner->id(), 258));
    // A move keeps the view's selection and current row on their rules; a reset would drop them.
    QCOMPARE(resets.count(), 0);
    QCOMPARE(moves.count(), 1);
    // In rowsMoved, arguments 1 and 2 are the first and last row moved and argument 4 is the
    // destination, counted before the row is taken out. Row 0 going to the end of three rows
    // therefore gives 3, though it ends up as row 2.
    QCOMPARE(moves.first().at(1).toInt(), 0);
    QCOMPARE(moves.first().at(2).toInt(), 0);
    // Downwards: the destination is one past the final row.
    QCOMPARE(moves.first().at(4).toInt(), 3);
    QCOMPARE(f.row(0), second);
    QCOMPARE(f.row(1), third);
    QCOMPARE(f.row(2).source().id(), f.inner->id());
    QCOMPARE(f.row(2).event().name(), changed);
    // Changing the source also changes the owner: the rule leaves the intro block's list and joins
    // the inner block's, which grows from two to three.
    QVERIFY(f.intro->scriptAdaptor()->entries().isEmpty());
    QCOMPARE(f.inner->scriptAdaptor()->entries().size(), 3);
    QVector<int> highlighted = model.highlightedRows();
    // The test holds the model to which rows are highlighted, not to the order in which it lists
    // them after a move.
    std::sort(highlighted.begin(), highlighted.end());
    QCOMPARE(highlighted, (QVector<int>{0, 1, 2}));

    // Back to the intro block: upwards the destination is the final row.
    QVERIFY(model.setData(f.cell(2, 1), f.intro->id(), 258));
    QCOMPARE(moves.count(), 2);
    QCOMPARE(moves.last().at(1).toInt(), 2);
    QCOMPARE(moves.last().at(4).toInt(), 0);
    QCOMPARE(f.row(0).source().id(), f.intro->id());
    QCOMPARE(f.row(0).event().name(), changed);
    QCOMPARE(f.row(0).target(), first.target());
    // A copy, because the next change takes this row out of the table while the rule is still
    // needed for the check after the undo.
    const CScriptEntry back = f.row(0);
    highlighted = model.highlightedRows();
    std::sort(highlighted.begin(), highlighted.end());
    QCOMPARE(highlighted, (QVector<int>{1, 2}));

    // A source on another page takes the rule out of the table.
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QVERIFY(model.setData(f.cell(0, 1), f.outside->id(), 258));
    QCOMPARE(removals.count(), 1);
    QCOMPARE(model.rowCount(), 2);
    // With row 0 gone the highlighted rows 1 and 2 become 0 and 1, so the highlight follows the
    // rules and not the row numbers.
    QCOMPARE(model.highlightedRows(), (QVector<int>{0, 1}));
    QCOMPARE(f.outside->scriptAdaptor()->entries().size(), 1);
    // The undo reaches beyond the table: the rule goes back to the intro block's list, and the row
    // appears again although its owner had been on another page.
    f.stack.undo();
    QCOMPARE(f.intro->scriptAdaptor()->entries(), QVector<CScriptEntry>{back});
    QCOMPARE(model.rowCount(), 3);
}

// "accepted" is the answer expected from setData(), and "key" the action cell's value, which must
// be the same before and after whether or not the target changes.
void TestScriptsEditing::setPropertyTargetKeepsSubObject_data()
{
    QTest::addColumn<int>("subObject");
    QTest::addColumn<bool>("toGroup");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("key");

    QTest::newRow("style, block") << int(CEnums::StyleSubObject) << false << true << "setProperty0002";
    QTest::newRow("style, group") << int(CEnums::StyleSubObject) << true << true << "setProperty0002";
    QTest::newRow("content, block") << int(CEnums::DelegateSubObject) << false << true << "setProperty0004";
    QTest::newRow("content, group") << int(CEnums::DelegateSubObject) << true << false << "setProperty0004";
}

// The property set belongs to the sub-object: a new target keeps it (a widget's with the new block's
// kind), or the change is refused.
void TestScriptsEditing::setPropertyTargetKeepsSubObject()
{
    QFETCH(int, subObject);
    QFETCH(bool, toGroup);
    QFETCH(bool, accepted);
    QFETCH(QString, key);
    Editing f;
    const CScriptEntry rule =
        f.setProperty(f.intro, CEnums::SubObject(subObject), QStringLiteral("pageItemBorderColor"));
    f.intro->scriptAdaptor()->setEntries({rule});
    CScriptsModel &model = f.start();
    // The cast gives both branches one type, since pointers to two different classes do not
    // combine in a conditional expression.
    const CBase *target = toGroup ? static_cast<CBase *>(f.group) : f.inner;
    QCOMPARE(model.setData(f.cell(0, 3), target->id(), 258), accepted);
    QCOMPARE(model.data(f.cell(0, 4), 257).toString(), key);
    QCOMPARE(f.row(0).target().id(), accepted ? target->id() : f.intro->id());
    QCOMPARE(f.row(0).propertyName(), rule.propertyName());
    // For the content sub-object the target also records the kind of widget. It must be that of
    // the new block; keeping the old one would describe a widget the new target may not have.
    if (subObject == CEnums::DelegateSubObject && accepted)
        QCOMPARE(f.row(0).target().subType(), int(f.inner->delegateType()));
    QCOMPARE(f.stack.count(), accepted ? 1 : 0);
}

// Six rules are cut to three and then to two, after which wrong rows are tried and both removals
// undone.
void TestScriptsEditing::removeRows()
{
    Editing f;
    QVector<CScriptEntry> rules;
    for (int i = 0; i < 6; ++i) {
        CScriptEntry rule = f.connection(f.intro, changed, f.intro, showControls);
        // The rules are otherwise equal, so the delays 0 to 500 are what tells them apart when the
        // survivors are compared.
        rule.setDelay(uint(100 * i));
        rules.append(rule);
    }
    f.intro->scriptAdaptor()->setEntries(rules);
    CScriptsModel &model = f.start();
    model.setHighlightBase(f.intro);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    QVERIFY(model.removeRowList({2, 3, 5}));
    QCOMPARE(f.stack.count(), 1);
    QCOMPARE(f.stack.text(0), QStringLiteral("Remove triggers"));
    // Rows next to each other leave as one range, and the ranges go from the bottom up: 5 first,
    // then 2 to 3. Starting at the top would shift row 5 to row 3 before its turn.
    QCOMPARE(ranges(removed), (QVector<QPair<int, int>>{{5, 5}, {2, 3}}));
    QCOMPARE(resets.count(), 0);
    QCOMPARE(model.rowCount(), 3);
    // Rows 0, 1 and 4 survive, so the former row 4 is now row 2.
    QCOMPARE(f.row(2), rules.at(4));
    QCOMPARE(model.highlightedRows(), (QVector<int>{0, 1, 2}));
    const QVector<CScriptEntry> left{rules.at(0), rules.at(1), rules.at(4)};
    QCOMPARE(f.intro->scriptAdaptor()->entries(), left);

    removed.clear();
    QVERIFY(model.removeRows(1, 1));
    QCOMPARE(f.stack.text(1), QStringLiteral("Remove trigger"));
    QCOMPARE(ranges(removed), (QVector<QPair<int, int>>{{1, 1}}));

    // Rows past the end: false and nothing emitted.
    removed.clear();
    QSignalSpy commands(&model, &CScriptsModel::execCommand);
    // Two rows are left, 0 and 1, so removing two from row 1 on would reach past the end. A
    // request that is partly valid is refused whole: in the list 0 and 7, row 0 stays as well.
    QVERIFY(!model.removeRows(1, 2));
    QVERIFY(!model.removeRows(-1, 1));
    QVERIFY(!model.removeRowList({0, 7}));
    QCOMPARE(commands.count(), 0);
    QCOMPARE(removed.count(), 0);

    // The first undo brings back one rule and the second the other three: 2, 3, then 6 rows.
    f.stack.undo();
    f.stack.undo();
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(f.intro->scriptAdaptor()->entries().size(), 6);
}

void TestScriptsEditing::addRows()
{
    {
        // Nothing known to put a rule on.
        CScriptsModel model(nullptr);
        QTest::ignoreMessage(QtWarningMsg,
                             "addRow(): Unable to add row, because there is no any CBase known.");
        QCOMPARE(model.addRow(), -1);
    }
    Editing f;
    f.intro->scriptAdaptor()->setEntries({f.connection(f.intro, changed, f.intro, showControls)});
    // The model follows the inner block while the one existing rule belongs to the intro block.
    // The new rule must go to the followed block, and its row comes after the intro block's, hence
    // row 1.
    CScriptsModel &model = f.start(f.inner);
    model.setHighlightBase(f.inner);
    const int row = model.addRow();
    QCOMPARE(row, 1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(f.stack.count(), 1);
    const CScriptEntry &entry = f.row(row);
    QCOMPARE(entry.type(), CScriptEntry::Connection);
    QCOMPARE(entry.source(), CScriptObject(CEnums::Block, CEnums::BaseSubObject, f.inner->id()));
    // A new rule points at its own block on both sides and has no event yet, so the event cell
    // shows its prompt.
    QCOMPARE(entry.target(), entry.source());
    QCOMPARE(model.data(f.cell(row, 2)).toString(), QStringLiteral("<Select event>"));
    QCOMPARE(model.highlightedRows(), QVector<int>{1});
    QCOMPARE(f.inner->scriptAdaptor()->entries().size(), 1);
    f.stack.undo();
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(f.inner->scriptAdaptor()->entries().isEmpty());

    // After the undo row 0 is the single row left, so -1 and 1 both lie outside the table and
    // nothing is copied.
    QCOMPARE(model.duplicateRow(-1), -1);
    QCOMPARE(model.duplicateRow(1), -1);
    // The copy goes below its original, and its row number is returned. It belongs to the same
    // block, whose list grows to two.
    QCOMPARE(model.duplicateRow(0), 1);
    QCOMPARE(f.row(1), f.row(0));
    QCOMPARE(f.intro->scriptAdaptor()->entries().size(), 2);
}

// A quick action added and removed leaves every object's rules as they were.
void TestScriptsEditing::quickActions()
{
    Editing f;
    f.intro->scriptAdaptor()->setEntries({f.connection(f.intro, changed, f.intro, showControls)});
    CScriptsModel &model = f.start();
    const QStringList before = allRules(f.magazine);
    const QString pressed = QStringLiteral("eventItemPressed");
    const QString expand = QStringLiteral("actionExpand");
    model.addAction(f.intro, pressed, f.intro, expand);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(f.row(1).event().name(), pressed);
    QCOMPARE(f.row(1).action().name(), expand);
    QCOMPARE(f.intro->scriptAdaptor()->entries().size(), 2);
    // The rule to remove is described by its source, event, target and action, not by a row, so
    // the caller need not know where it stands. The first rule has another event and action and
    // must survive.
    model.removeFastAction(f.intro, pressed, f.intro, expand);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(allRules(f.magazine), before);
    QCOMPARE(f.stack.count(), 2);

    // With arguments: constants, when they are as many as the action takes.
    model.addAction(f.intro, pressed, f.intro, setPosition, {0.5, 0.25, QString(), QString(), QString()});
    QCOMPARE(f.row(1).argument(0), CScriptArgument::createConstArg(0.5));
    // Everything matches but the target, the inner block in place of the intro block, so no rule
    // may be removed.
    model.removeFastAction(f.intro, pressed, f.inner, setPosition);
    QCOMPARE(model.rowCount(), 2);
}

void TestScriptsEditing::dragRules()
{
    Editing f;
    f.intro->scriptAdaptor()->setEntries({f.connection(f.intro, changed, f.intro, showControls),
                                          f.connection(f.intro, changed, f.intro, setPosition)});
    CScriptsModel &model = f.start();
    QVERIFY(model.mimeTypes().contains(scriptsMime));
    QVERIFY(model.mimeTypes().contains(CEditorUtils::contentTreeMimeType));
    // With no cells there is nothing to drag, and a null pointer says so.
    QVERIFY(!model.mimeData({}));
    // The three cells lie in one row, so the rule must be written once and not three times. The
    // caller owns the data returned.
    std::unique_ptr<QMimeData> data(model.mimeData({f.cell(1, 1), f.cell(1, 4), f.cell(1, 8)}));
    QVERIFY(data);
    QDataStream stream(data->data(scriptsMime));
    quint16 count = 0;
    QString text;
    stream >> count >> text;
    QCOMPARE(count, quint16(1));
    QCOMPARE(text, f.row(1).toString());
    // Nothing may follow the announced rules, or a reader that goes by the count would leave part
    // of the data unread.
    QVERIFY(stream.atEnd());
}

void TestScriptsEditing::dropRules()
{
    Editing f;
    const CScriptEntry kept = f.connection(f.intro, changed, f.intro, showControls);
    f.intro->scriptAdaptor()->setEntries({kept});
    CScriptsModel &model = f.start();
    const CScriptEntry a = f.connection(f.inner, changed, f.intro, setPosition);
    const CScriptEntry b = f.connection(f.group, changed, f.inner, showControls);
    QMimeData data;
    data.setData(scriptsMime, ruleStream(2, {a, b}));
    // The data is valid and would be accepted as a copy; the move action alone makes the model
    // refuse it.
    QVERIFY(!model.dropMimeData(&data, Qt::MoveAction, 0, 0, QModelIndex()));
    QCOMPARE(model.rowCount(), 1);

    // Copied rules enter the table only, before the row dropped on.
    QVERIFY(model.dropMimeData(&data, Qt::CopyAction, -1, -1, f.cell(0, 2)));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(f.row(0), a);
    QCOMPARE(f.row(1), b);
    QCOMPARE(f.row(2), kept);
    // The objects' lists still hold the one old rule and there is no step to undo, so reset(),
    // which loads the table from the objects again, makes the two copied rows disappear.
    QCOMPARE(f.stack.count(), 0);
    QCOMPARE(allRules(f.magazine), QStringList{kept.toString()});
    model.reset();
    QCOMPARE(model.rowCount(), 1);

    // The count is a claim: only the rules the data holds are inserted, at the end for no row.
    data.setData(scriptsMime, ruleStream(5, {a, b}));
    // The count says 5 but the stream ends after two rules. One row plus two makes 3, with the
    // second rule last in row 2.
    QVERIFY(model.dropMimeData(&data, Qt::CopyAction, -1, -1, QModelIndex()));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(f.row(2), b);
    data.setData(scriptsMime, ruleStream(0, {}));
    // A count of zero with no rules inserts nothing, and the answer is false.
    QVERIFY(!model.dropMimeData(&data, Qt::CopyAction, -1, -1, QModelIndex()));
}

// One object dragged from the content tree onto a source or target cell becomes that side in one undo
// step; anything else changes nothing. The drop itself always answers false.
void TestScriptsEditing::dropContentTree()
{
    Editing f;
    const CScriptEntry rule = f.connection(f.intro, changed, f.intro, showControls);
    f.intro->scriptAdaptor()->setEntries({rule});
    CScriptsModel &model = f.start();
    CContentTreeDragData drag;
    drag.pathList = QStringList{f.inner->path()};
    drag.typeList = QList<int>{int(CEnums::Block)};
    std::unique_ptr<QMimeData> one(drag.toMimeData(CEditorUtils::contentTreeMimeType));
    // Column 4 holds the action, which cannot take an object. The next call names no cell at all,
    // so there is no side to set.
    QVERIFY(!model.dropMimeData(one.get(), Qt::CopyAction, -1, -1, f.cell(0, 4)));
    QVERIFY(!model.dropMimeData(one.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    QCOMPARE(f.stack.count(), 0);
    QVERIFY(!model.dropMimeData(one.get(), Qt::MoveAction, -1, -1, f.cell(0, 3)));
    // The false above does not mean that nothing happened: the undo step and the new target show
    // that the drop was carried out. Code calling dropMimeData() cannot tell from the answer
    // alone.
    QCOMPARE(f.stack.count(), 1);
    QCOMPARE(f.row(0).target().id(), f.inner->id());
    QCOMPARE(f.row(0).action().name(), showControls);

    // With a second path the data holds two objects, and a source cell has room for one, so
    // neither is taken.
    drag.pathList.append(f.group->path());
    std::unique_ptr<QMimeData> two(drag.toMimeData(CEditorUtils::contentTreeMimeType));
    QVERIFY(!model.dropMimeData(two.get(), Qt::CopyAction, -1, -1, f.cell(0, 1)));
    std::unique_ptr<QMimeData> imported(drag.toMimeData(CEditorUtils::importContentTreeMimeType));
    QVERIFY(!model.dropMimeData(imported.get(), Qt::CopyAction, -1, -1, f.cell(0, 1)));
    // The count is still 1 from the accepted drop, so a single undo brings the rule back to its
    // first state.
    QCOMPARE(f.stack.count(), 1);
    f.stack.undo();
    QCOMPARE(f.row(0), rule);
}

KESTROVA_TEST_MAIN(TestScriptsEditing)
#include "tst_scripts_editing.moc"
