// The editor's undo commands without a window: the command base, the property commands and their
// factories, texts and hooks, the geometry command, the style-set command and the headless edit driver.
#include "kinds/cabstractdelegate.h"
#include "cbasepropertycommand.h"
#include "cbenchproject.h"
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "blockdata/cchartmodel.h"
#include "cdelegatepropertycommand.h"
#include "cgeneratedobjectpropertycommand.h"
#include "cintrospection.h"
#include "tree/cmagazine.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpage.h"
#include "cpageitemgeometrycommand.h"
#include "tree/cproject.h"
#include "cpropertyeditworkload.h"
#include "styles/cstyle.h"
#include "cstylefontpropertycommand.h"
#include "styles/cstylemagazine.h"
#include "cstylepropertycommand.h"
#include "cstylesetcommand.h"
#include "propertycommandfactory.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTranslator>
#include <QUndoStack>
#include <memory>

namespace {
// Records its own steps into a shared log.
class RecordingCommand : public CUndoCommand
{
public:
    // The log is borrowed, not owned: it must outlive the command, so the tests declare it first.
    // Passing a parent hands the new command to that parent, which runs it as a child and deletes
    // it.
    RecordingCommand(const QString &name, QStringList *log, QList<uint> ids = {},
                     QUndoCommand *parent = nullptr)
        : CUndoCommand(parent), m_name(name), m_log(log), m_ids(ids)
    {
    }
    // Hands back the list given to the constructor as it is, duplicates included, so that
    // selectionIds() can be checked for what it does with repeats.
    QList<uint> changedBaseIds() const override { return m_ids; }

protected:
    // The prefix tells the two directions apart in the shared log. Children append to the same
    // list as their parent, so the order of the entries is the order of execution.
    void undoImplementation() override { m_log->append(QStringLiteral("undo ") + m_name); }
    void redoImplementation() override { m_log->append(QStringLiteral("redo ") + m_name); }

private:
    QString m_name;
    QStringList *m_log;
    QList<uint> m_ids;
};

// Until the chart widget's settings exist: a chart delegate with its chart type as row 0.
class ChartDelegateStandIn : public CAbstractDelegate
{
public:
    // Reporting CBlock::Charts as its type is what lets a CDelegatePropertyCommand made for Charts
    // accept this delegate; one made for Article passes it by, as chartTypeHook() checks.
    ChartDelegateStandIn() : CAbstractDelegate(CBlock::Charts, nullptr) {}
    void copy(const CAbstractDelegate *) override {}
    void bind(const CAbstractDelegate *) override {}
    int propertiesCount() const override { return 1; }
    QString propertyName(int index) override { return index == 0 ? QStringLiteral("chartType") : QString(); }
    // Row 0 is an integer, and -1 stands for a row that does not exist. The text getter answers
    // such a row with an empty string and the setter with false.
    int propertyType(int index) const override { return index == 0 ? QMetaType::Int : -1; }
    QString getProperty(int index) override { return index == 0 ? QString::number(m_chartType) : QString(); }
    // The value arrives as text. A text that is no number turns into 0 through toInt() and is
    // still reported as set.
    bool setProperty(int index, const QString &value) override
    {
        if (index != 0)
            return false;
        m_chartType = value.toInt();
        return true;
    }

private:
    int m_chartType = 0;
};

// A registered project with one page of blocks (and a group holding one more block).
struct Fixture
{
    // Blocks are laid out in steps of 0.1 with a size of 0.2 x 0.2, so block 0 starts at x 0,
    // block 1 at 0.1 and block 2 at 0.2. The different x values let a test see whether undo
    // restored the right block. The kind must be one that creates a CBlock, because the cast
    // result is used unchecked.
    explicit Fixture(int blocks = 3, const QString &kind = QStringLiteral("Article"))
    {
        page = project.magazine()->createPage();
        for (int i = 0; i < blocks; ++i) {
            auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, kind));
            block->setGeometry(QRectF(0.1 * i, 0.1, 0.2, 0.2));
            // The count parameter hides the member of the same name, so this-> is needed to reach
            // the vector.
            this->blocks.append(block);
        }
    }
    QString path(int block) const { return blocks.at(block)->path(); }
    // Turns a list such as "0 1" into the paths of blocks 0 and 1, in that order. An empty string
    // gives an empty list, and a number outside the fixture's blocks breaks the vector's bounds.
    QStringList paths(const QString &indexes) const
    {
        QStringList result;
        for (const QString &index : indexes.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            result.append(path(index.toInt()));
        return result;
    }

    // Declared first, so it exists before the constructor body fills the page and the blocks. The
    // pointers below are plain references into this project: the fixture deletes none of them, and
    // they must not be used after it is gone.
    CProject project{nullptr, true};
    CPage *page = nullptr;
    QVector<CBlock *> blocks;
};

// Commands and objects address a property by its row number. Looking it up by name keeps the tests
// independent of where a row stands in its table.
int indexOf(CAbstractGeneratedClass *object, const QString &name)
{
    return object->propertyIndexByName(name);
}

// The style's own border width: "Inherited" when it has none.
QString ownBorderWidth(CBase *base)
{
    // Reads the text form of the object's own style, so a width that comes from elsewhere shows up
    // as the word and not as a number.
    return base->style()->getProperty(indexOf(base->style(), QStringLiteral("pageItemBorderWidth")));
}

// Pushes a command that sets one value and returns it.
CAbstractGeneratedClassCommand *push(QUndoStack &stack, CAbstractGeneratedClassCommand *command, int index,
                                     const QString &value)
{
    // The value has to be set before the push: QUndoStack runs redo() inside push() and then may
    // merge the command into the top entry. A merged command is deleted by the stack, so the
    // returned pointer may be used only where no merge can happen.
    command->setPropertyValue(index, value);
    stack.push(command);
    return command;
}
}

// The class holds no state of its own; a test builds what it needs as locals. What the tests do
// share is process-wide: the property selector, the registered project and the installed
// translators, so a test that changes one of these has to put it back.
class TestEditing : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots in the order of declaration. A slot whose name ends in _data
    // is not a test: it fills the table of rows for the slot it is named after, which then runs
    // once per row.
    void childOrder();
    void selectionIds();
    void designValues();
    void commandIds();
    void commitFlag();

    void propertyMerge_data();
    void propertyMerge();
    void propertyDrag();
    void inheritedUndo();
    void missingPath();
    void destroyedBoundObject();
    void factories_data();
    void factories();

    void texts_data();
    void texts();
    void styleTexts_data();
    void styleTexts();
    void styledMark();
    void chartTypeHook();

    void geometryMerge();
    void geometryMergedDrag_data();
    void geometryMergedDrag();
    void geometryTextTranslated();
    void geometryValuesDiffer();
    void geometryResize_data();
    void geometryResize();
    void geometryRotation();
    void geometryOrigin();
    void geometryResizeDrag();

    void pasteStyle();
    void pageBlocksStyle();
    void projectStyle();
    void styleSetNeverMerges();
    void styleSetOnBlockAsPage();

    void workload();
};

void TestEditing::childOrder()
{
    QStringList log;
    // The parent lives on the stack and the children on the heap, because the parent deletes its
    // children. Building a child with the parent as argument is enough to append it.
    RecordingCommand parent(QStringLiteral("parent"), &log);
    for (const char *name : {"1", "2", "3"})
        new RecordingCommand(QLatin1String(name), &log, {}, &parent);
    parent.undo();
    // Undo mirrors redo: the parent's own step runs first on redo and last on undo, with the
    // children reversed in between. A child may therefore rely on what its parent's step did.
    QCOMPARE(log, QStringList({"undo 3", "undo 2", "undo 1", "undo parent"}));
    log.clear();
    parent.redo();
    QCOMPARE(log, QStringList({"redo parent", "redo 1", "redo 2", "redo 3"}));
}

void TestEditing::selectionIds()
{
    QStringList log;
    RecordingCommand parent(QStringLiteral("parent"), &log, {3});
    new RecordingCommand(QStringLiteral("a"), &log, {5}, &parent);
    new RecordingCommand(QStringLiteral("b"), &log, {7, 5}, &parent);
    // The parent's ids come first, then those of the children in order: {3}, {5} and {7, 5} give
    // 3, 5, 7, 5. The repeated 5 stays, so a caller that wants a set has to remove duplicates
    // itself.
    QCOMPARE(CUndoCommand::selectionIds(&parent), QList<uint>({3, 5, 7, 5}));
    CUndoCommand plain;
    QVERIFY(CUndoCommand::selectionIds(&plain).isEmpty());
}

// A command made during a preview reads and saves the design value.
void TestEditing::designValues()
{
    Fixture f(1);
    CBlock *block = f.blocks.at(0);
    const int zOrder = indexOf(block, "zOrder");
    // The block now carries 5 as its actual value. The 9 written below, with the selector on
    // ScriptValue, must not replace it.
    block->setProperty(zOrder, QStringLiteral("5"));
    CObjectPropertySelector *selector = CObjectPropertySelector::instance();
    selector->setType(CObjectPropertySelector::ScriptValue);
    block->setProperty(zOrder, QStringLiteral("9"));
    CBasePropertyCommand command(QStringList{f.path(0)});
    // Constructing the command is what switches the selector back. It has to happen before
    // setPropertyValue(), which reads the old value: with the selector still on ScriptValue it
    // would save 9 instead of 5.
    QCOMPARE(selector->type(), CObjectPropertySelector::ActualValue);
    command.setPropertyValue(zOrder, 7);
    QCOMPARE(command.oldValues(), QStringList{"5"});
    // The selector is turned away a second time to show that redo() switches it back by itself and
    // does not depend on the state the constructor left. This also leaves the shared selector on
    // ActualValue for the tests that follow.
    selector->setType(CObjectPropertySelector::ScriptValue);
    command.redo();
    QCOMPARE(selector->type(), CObjectPropertySelector::ActualValue);
    QCOMPARE(block->getProperty(zOrder), QStringLiteral("7"));
}

void TestEditing::commandIds()
{
    // Pins the numeric values of the ids. QUndoStack tries to merge two commands only when their
    // ids are equal and not -1, so two kinds that came to share a number would be offered to each
    // other for merging.
    const QList<int> ids{int(CommandId::NoMerge),
                         int(CommandId::DatabaseModel),
                         int(CommandId::MoveItems),
                         int(CommandId::RemoveItem),
                         int(CommandId::InsertItem),
                         int(CommandId::AddPage),
                         int(CommandId::ReplacePage),
                         int(CommandId::AddBlock),
                         int(CommandId::AddGroup),
                         int(CommandId::MapModel),
                         int(CommandId::PageItemGeometry),
                         int(CommandId::PageItemResize),
                         int(CommandId::GeneratedObjectProperty),
                         int(CommandId::DelegateProperty),
                         int(CommandId::PluggedObjectProperty),
                         int(CommandId::BaseProperty),
                         int(CommandId::StyleProperty),
                         int(CommandId::StyleFontProperty),
                         int(CommandId::TransformBlock)};
    QCOMPARE(ids, QList<int>({-1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22}));
    // 19 is missing from the list above because it is a code for the factory: the command made for
    // it reports 15, as the factories table shows.
    QCOMPARE(int(CommandId::ProjectStyle), 19);
    Fixture f(1);
    QCOMPARE(CUndoCommand().id(), -1);
    QCOMPARE(CStylePropertyCommand(QStringList{f.path(0)}).id(), 20);
    QCOMPARE(CStyleFontPropertyCommand(QStringList{f.path(0)}, 0).id(), 21);
    QCOMPARE(CBasePropertyCommand(QStringList{f.path(0)}).id(), 18);
    // The id of this command depends on its state: 16 for a property of the delegate, 17 once a
    // plugged object is named. The name must therefore be set before the push, since the stack
    // reads the id there to decide about merging.
    CDelegatePropertyCommand delegate(QStringList{f.path(0)}, CBlock::Article);
    QCOMPARE(delegate.id(), 16);
    delegate.setPluggedObjectName(QStringLiteral("font"));
    QCOMPARE(delegate.id(), 17);
    QCOMPARE(CPageItemGeometryCommand(QStringList{f.path(0)}).id(), 13);
}

// A committed top command takes no merge; an accepted merge takes the newer command's flag.
void TestEditing::commitFlag()
{
    Fixture f(1);
    QUndoStack stack;
    // Each call pushes a move with the same path and the same kind of value, so the committed flag
    // alone decides whether it merges.
    auto move = [&](bool committed) {
        auto *command = new CPageItemGeometryCommand(QStringList{f.path(0)});
        command->setRelativeMove(0.01, 0.0);
        command->setCommitted(committed);
        stack.push(command);
    };
    // The uncommitted first move takes in the second, which leaves one entry that is now
    // committed. The third move is then refused by that entry and becomes a second one.
    move(false);
    move(true);
    QCOMPARE(stack.count(), 1);
    QVERIFY(static_cast<const CUndoCommand *>(stack.command(0))->isCommitted());
    move(false);
    QCOMPARE(stack.count(), 2);
    // The stack's top is a geometry command with another id, so this push cannot merge and the
    // pointer stays valid. That allows the flag to be set on the entry after it was pushed.
    auto *style = push(stack, new CStylePropertyCommand(QStringList{f.path(0)}),
                       indexOf(f.blocks.at(0)->style(), "pageItemOpacity"), QStringLiteral("0.5"));
    style->setCommitted(true);
    // Same path, property and id as the entry below, with a number as value: without the flag
    // these two would merge and the count would be 3.
    push(stack, new CStylePropertyCommand(QStringList{f.path(0)}),
         indexOf(f.blocks.at(0)->style(), "pageItemOpacity"), QStringLiteral("0.25"));
    QCOMPARE(stack.count(), 4);
}

void TestEditing::propertyMerge_data()
{
    // The kind selects the command class. The columns first and second list the block numbers for
    // the first and second command, values holds what each one sets, and entries is the number of
    // stack entries expected afterwards.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("entries");
    const int base = 0, style = 1, font = 2, bound = 3;
    QTest::newRow("floating point, same blocks")
        << base << "textureX" << "0 1" << "0 1" << QStringList{"0.1", "0.2"} << 1;
    // Id and property match here, but the path lists "0 1" and "1" do not. Merging would lose the
    // old value of block 0 or give block 1 the wrong history.
    QTest::newRow("integer, other selection")
        << base << "zOrder" << "0 1" << "1" << QStringList{"2", "3"} << 2;
    // A text property of a block gives one entry per change, while the style and font rows with
    // text values below do merge. The rule depends on the command class as well as on the type of
    // the property.
    QTest::newRow("text never merges") << base << "title" << "0" << "0" << QStringList{"a", "b"} << 2;
    QTest::newRow("style colour (text type)") << style << "pageItemBorderColor" << "0" << "0"
                                              << QStringList{"#ff0000", "#00ff00"} << 1;
    QTest::newRow("style integer")
        << style << "pageItemBorderWidth" << "0" << "0" << QStringList{"1", "2"} << 1;
    QTest::newRow("font family") << font << "family" << "0" << "0" << QStringList{"A", "B"} << 1;
    QTest::newRow("font colour") << font << "color" << "0" << "0" << QStringList{"#ff0000", "#0000ff"} << 1;
    // Toggling is kept as two entries, so that each switch can be undone by itself.
    QTest::newRow("font boolean") << font << "italic" << "0" << "0" << QStringList{"true", "false"} << 2;
    QTest::newRow("bound, same object")
        << bound << "pageItemOpacity" << "0" << "0" << QStringList{"0.5", "0.25"} << 1;
    // Both commands have the paths [""]: only the bound objects tell them apart.
    QTest::newRow("bound, other objects")
        << bound << "pageItemOpacity" << "0" << "1" << QStringList{"0.5", "0.25"} << 2;
}

void TestEditing::propertyMerge()
{
    QFETCH(int, kind);
    QFETCH(QString, property);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, values);
    QFETCH(int, entries);
    Fixture f(2);
    const QString &name = property;
    QUndoStack stack;
    const QString targets[] = {first, second};
    QStringList before;
    CAbstractGeneratedClass *firstObject = nullptr;
    for (int i = 0; i < 2; ++i) {
        const QStringList paths = f.paths(targets[i]);
        // Takes the first number of the list, so for "0 1" block 0 stands for the whole selection
        // in the checks below.
        CBlock *block = f.blocks.at(targets[i].left(1).toInt());
        CAbstractGeneratedClassCommand *command = nullptr;
        CAbstractGeneratedClass *object = block;
        if (kind == 0) {
            command = new CBasePropertyCommand(paths);
        } else if (kind == 1) {
            command = new CStylePropertyCommand(paths);
            object = block->style();
        } else if (kind == 2) {
            command = new CStyleFontPropertyCommand(paths, CStyle::FontBody);
            object = block->style()->font(CStyle::FontBody);
        } else {
            object = block->style();
            // This command is bound to the object itself and gets no path, so a comparison of
            // paths alone could not separate two of them.
            command = new CGeneratedObjectPropertyCommand(object);
        }
        // Read before the push, which already applies the new value.
        before.append(object->getProperty(indexOf(object, name)));
        if (!firstObject)
            firstObject = object;
        push(stack, command, indexOf(object, name), values.at(i));
        // Holds for merged and unmerged pushes alike: the second command has already been applied
        // when the stack offers it to the first.
        QCOMPARE(object->getProperty(indexOf(object, name)), values.at(i));
    }
    QCOMPARE(stack.count(), entries);
    // Undoes everything, whether that is one entry or two, so a single check covers both outcomes:
    // the first object must be back at the value from before the first command, not at the one
    // between the two.
    stack.setIndex(0);
    QCOMPARE(firstObject->getProperty(indexOf(firstObject, name)), before.at(0));
    // A merged entry keeps the old value of the first command and takes the new value of the
    // second, which is what redo will write.
    if (entries == 1)
        QCOMPARE(static_cast<const CAbstractGeneratedClassCommand *>(stack.command(0))->newValue(),
                 values.at(1));
}

// Ten steps of a drag of x on two blocks: one entry that restores each block and shows the last value.
void TestEditing::propertyDrag()
{
    Fixture f(2);
    const int x = indexOf(f.blocks.at(0), "x");
    // The two blocks start at different x values, 0 and 0.1, while the drag gives both the same
    // one. An undo that restored one shared old value would fail for one of them.
    const QString before[] = {f.blocks.at(0)->getProperty(x), f.blocks.at(1)->getProperty(x)};
    QUndoStack stack;
    // Steps run from 0.05 to 0.5. Each is an absolute value, so the merged entry needs just the
    // last one, and the text ends in 0.5.
    for (int step = 1; step <= 10; ++step)
        push(stack, new CBasePropertyCommand(f.paths(QStringLiteral("0 1"))), x,
             QString::number(step * 0.05));
    QCOMPARE(stack.count(), 1);
    const CScriptObjectSpec spec = CIntrospection::objectSpec(f.blocks.at(0));
    const QString title = CIntrospection::propertyInfo(spec, QStringLiteral("x")).title;
    QCOMPARE(stack.command(0)->text(), QString(title + QLatin1String(": 0.5")));
    QCOMPARE(f.blocks.at(1)->x(), 0.5);
    stack.undo();
    QCOMPARE(f.blocks.at(0)->getProperty(x), before[0]);
    QCOMPARE(f.blocks.at(1)->getProperty(x), before[1]);
    stack.redo();
    QCOMPARE(f.blocks.at(0)->x(), 0.5);
}

void TestEditing::inheritedUndo()
{
    Fixture f(1);
    CStyle *style = f.blocks.at(0)->style();
    const int width = indexOf(style, "pageItemBorderWidth");
    // The style has no width of its own at the start. Undo has to bring back that absence; writing
    // the number the style currently inherits would look the same on screen but cut the item off
    // from later changes above it.
    QCOMPARE(style->getProperty(width), QStringLiteral("Inherited"));
    QUndoStack stack;
    push(stack, new CStylePropertyCommand(QStringList{f.path(0)}), width, QStringLiteral("4"));
    QCOMPARE(style->getProperty(width), QStringLiteral("4"));
    stack.undo();
    QCOMPARE(style->getProperty(width), QStringLiteral("Inherited"));
}

// A path that finds nothing keeps an empty old value and is skipped by redo and undo.
void TestEditing::missingPath()
{
    Fixture f(1);
    const int zOrder = indexOf(f.blocks.at(0), "zOrder");
    f.blocks.at(0)->setProperty(zOrder, QStringLiteral("2"));
    // The unresolved path is put first, so that an old value stored without its placeholder would
    // shift onto the wrong path.
    CBasePropertyCommand command(QStringList{QStringLiteral("0 0 99"), f.path(0)});
    command.setPropertyValue(zOrder, 8);
    // Old values run parallel to the paths, one per path. Undo relies on this pairing to give "2"
    // back to the block, which is the second path.
    QCOMPARE(command.oldValues(), QStringList({QString(), "2"}));
    command.redo();
    QCOMPARE(f.blocks.at(0)->getProperty(zOrder), QStringLiteral("8"));
    command.undo();
    QCOMPARE(f.blocks.at(0)->getProperty(zOrder), QStringLiteral("2"));
    CBasePropertyCommand nothing(QStringList{QStringLiteral("0 0 99")});
    nothing.setPropertyValue(zOrder, 8);
    // With no object found there is nothing to ask for the type of the property. The type is then
    // -1 and the command counts as not mergeable.
    QVERIFY(!nothing.isMergeableCommand());
    QCOMPARE(nothing.propertyType(zOrder), -1);
}

// A bound style that is gone is skipped like a path that finds nothing.
void TestEditing::destroyedBoundObject()
{
    // Held by a unique_ptr so that it can be destroyed while both commands are still alive. The
    // commands refer to the style without owning it.
    auto style = std::make_unique<CStyle>();
    const int width = indexOf(style.get(), QStringLiteral("pageItemBorderWidth"));
    CStylePropertyCommand bound(style.get());
    CGeneratedObjectPropertyCommand generated(style.get());
    const QVector<CAbstractGeneratedClassCommand *> commands{&bound, &generated};
    for (CAbstractGeneratedClassCommand *command : commands) {
        // The old value is read while the style exists; undo later has it at hand but no object to
        // write it to.
        command->setPropertyValue(width, QStringLiteral("5"));
        QCOMPARE(command->oldValues(), QStringList{"Inherited"});
    }
    // From here on both commands point at an object that is gone. Redo and undo must notice that
    // and return without touching it.
    style.reset();
    for (CAbstractGeneratedClassCommand *command : commands) {
        command->redo();
        command->undo();
    }
    QCOMPARE(bound.propertyType(width), -1);
    QCOMPARE(generated.propertyType(width), -1);
}

void TestEditing::factories_data()
{
    // True goes through createPropertyCommand() with a path, false through
    // createObjectPropertyCommand() with an object. The id column uses 0 for a factory that
    // returns no command, since no row expects a real command with that id.
    QTest::addColumn<bool>("onPaths");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("id");
    QTest::newRow("paths 16") << true << 16 << "" << 16;
    QTest::newRow("paths 17") << true << 17 << "" << 17;
    QTest::newRow("paths 18") << true << 18 << "" << 18;
    // The project's style is not reached by a path, so this code gives a command only in the
    // factory that takes objects.
    QTest::newRow("paths 19") << true << 19 << "" << 0;
    QTest::newRow("paths 20") << true << 20 << "" << 20;
    QTest::newRow("paths 21") << true << 21 << "" << 21;
    // Code 15 stands for a command bound to an object and therefore cannot be made from paths.
    QTest::newRow("paths 15") << true << 15 << "" << 0;
    QTest::newRow("object 15") << false << 15 << "style" << 15;
    QTest::newRow("object 16") << false << 16 << "block" << 0;
    QTest::newRow("object 18 block") << false << 18 << "block" << 18;
    // The object factory checks that the target fits the code: a block for 18, a style for 20. A
    // mismatch gives no command instead of one that would write into the wrong table.
    QTest::newRow("object 18 style") << false << 18 << "style" << 0;
    // No target at all is accepted for 19 and means the project's style. Passing that style
    // explicitly gives the same, while a block is refused.
    QTest::newRow("object 19 none") << false << 19 << "" << 15;
    QTest::newRow("object 19 project style") << false << 19 << "project style" << 15;
    QTest::newRow("object 19 block") << false << 19 << "block" << 0;
    QTest::newRow("object 20 style") << false << 20 << "style" << 20;
    QTest::newRow("object 20 block") << false << 20 << "block" << 0;
}

void TestEditing::factories()
{
    QFETCH(bool, onPaths);
    QFETCH(int, code);
    QFETCH(QString, object);
    QFETCH(int, id);
    Fixture f(1);
    CAbstractGeneratedClass *target = nullptr;
    if (object == QLatin1String("block"))
        target = f.blocks.at(0);
    else if (object == QLatin1String("style"))
        target = f.blocks.at(0)->style();
    else if (object == QLatin1String("project style"))
        target = f.project.magazine()->magazineStyle();
    // The command is not pushed on a stack, so the unique_ptr owns it. For the rows without an
    // object the target stays null and is passed on like that.
    std::unique_ptr<CAbstractGeneratedClassCommand> command(
        onPaths ? createPropertyCommand(CommandId(code), QStringList{f.path(0)}, 0, QStringLiteral("font"))
                : createObjectPropertyCommand(CommandId(code), target));
    // Compares with 0 when the factory returned null, which keeps the rows for refused requests in
    // the same table.
    QCOMPARE(command ? command->id() : 0, id);
    if (code == 19 && command) {
        // The project's style is the target: a value set through the command lands there.
        CStyleMagazine *style = f.project.magazine()->magazineStyle();
        const int index = indexOf(style, "splashScreen");
        command->setPropertyValue(index, QStringLiteral("splash.png"));
        command->redo();
        QCOMPARE(style->getProperty(index), QStringLiteral("splash.png"));
    }
}

void TestEditing::texts_data()
{
    // The word "block" stands for the path of the fixture's block, which is not known while the
    // table is built; another entry is used literally. "%1" in the expected text stands for the
    // title of the property.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    const QString longText(65, QLatin1Char('w'));
    // A script gets a fixed text without title and value.
    QTest::newRow("user script") << "block" << "userQml" << "any.qml" << "Set user script";
    // Without an object there is no title to look up, so the command keeps its default text.
    QTest::newRow("missing path") << "0 0 99" << "title" << "a" << "Change base property";
    QTest::newRow("on") << "block" << "visible" << "true" << "%1: on";
    QTest::newRow("off") << "block" << "visible" << "false" << "%1: off";
    const QString shortText(64, QLatin1Char('w'));
    // 64 characters are the longest value shown in full. One more and the value is cut to 61
    // characters plus three dots, which is 64 again.
    QTest::newRow("64 characters") << "block" << "title" << shortText << QString("%1: " + shortText);
    QTest::newRow("65 characters")
        << "block" << "title" << longText << QString("%1: " + longText.left(61) + "...");
}

void TestEditing::texts()
{
    QFETCH(QString, path);
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QString, text);
    Fixture f(1);
    CBlock *block = f.blocks.at(0);
    CBasePropertyCommand command(QStringList{path == QLatin1String("block") ? f.path(0) : path});
    // The default text is there from construction on; setPropertyValue() replaces it when it can
    // find the property.
    QCOMPARE(command.text(), QStringLiteral("Change base property"));
    command.setPropertyValue(indexOf(block, property), value);
    const QString title = CIntrospection::propertyInfo(CIntrospection::objectSpec(block), property).title;
    // Expected texts without a placeholder are compared as they are, because arg() on them would
    // print a warning about the missing place marker.
    QCOMPARE(command.text(), text.contains(QLatin1String("%1")) ? text.arg(title) : text);
}

// The style and font commands name the catalogue title of the row and the value; a value that looks
// like a placeholder is shown as it is.
void TestEditing::styleTexts_data()
{
    QTest::addColumn<bool>("font");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("style width") << false << "pageItemBorderWidth" << "4" << "4";
    QTest::newRow("style colour") << false << "pageItemBorderColor" << "#102030" << "#102030";
    QTest::newRow("font size") << true << "size" << "12" << "12";
    // Style and font commands show a boolean as the plain value, unlike the block property
    // commands, which write on and off.
    QTest::newRow("font italic") << true << "italic" << "true" << "true";
    // Guards against building the text with chained arg() calls: a second call would fill the "%1"
    // that came in with the family name.
    QTest::newRow("font family placeholder") << true << "family" << "Serif %1 %2" << "Serif %1 %2";
}

void TestEditing::styleTexts()
{
    QFETCH(bool, font);
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    Fixture f(1);
    CStyle *style = f.blocks.at(0)->style();
    std::unique_ptr<CAbstractGeneratedClassCommand> command;
    CAbstractGeneratedClass *object = nullptr;
    CScriptObjectSpec spec;
    if (font) {
        command = std::make_unique<CStyleFontPropertyCommand>(QStringList{f.path(0)}, CStyle::FontBody);
        object = style->font(CStyle::FontBody);
        // The title comes from the description of a font as a part of a style, whatever object
        // owns that style. The style branch below does the same one level up.
        spec = CScriptObjectSpec(CEnums::AnyObject, CEnums::StyleFontSubObject);
    } else {
        command = std::make_unique<CStylePropertyCommand>(QStringList{f.path(0)});
        object = style;
        spec = CScriptObjectSpec(CEnums::AnyObject, CEnums::StyleSubObject);
    }
    command->setPropertyValue(indexOf(object, property), value);
    const QString title = CIntrospection::propertyInfo(spec, property).title;
    // An empty title would let the comparison below pass with a text of just a colon and the
    // value.
    QVERIFY(!title.isEmpty());
    QCOMPARE(command->text(), QString(title + QLatin1String(": ") + shown));
}

// A style edit of the background media marks the three items styled; undo keeps the marks.
void TestEditing::styledMark()
{
    Fixture f(3);
    const int media = indexOf(f.blocks.at(0)->style(), "pageItemBackgroundMedia");
    // The row number is fixed here, so a property inserted earlier in the style's table shows up
    // in this check and not as a mark that silently follows another row.
    QCOMPARE(media, 9);
    QUndoStack stack;
    push(stack, new CStylePropertyCommand(f.paths(QStringLiteral("0 1 2"))), media, QStringLiteral("a.png"));
    for (CBlock *block : qAsConst(f.blocks))
        QVERIFY(block->isStyled());
    // The value goes back, the mark does not: the mark records that the item was styled at some
    // time and is not part of what the command saves.
    stack.undo();
    for (CBlock *block : qAsConst(f.blocks))
        QVERIFY(block->isStyled());
    // A fresh block is needed because the marks on the first three stay set. A change of the
    // border width must leave it unmarked, so the mark belongs to certain style rows and not to
    // style edits in general.
    Fixture other(1);
    push(stack, new CStylePropertyCommand(other.paths(QStringLiteral("0"))),
         indexOf(other.blocks.at(0)->style(), "pageItemBorderWidth"), QStringLiteral("3"));
    QVERIFY(!other.blocks.at(0)->isStyled());
}

// The chart type set (and set back) reloads the chart's default data each time.
void TestEditing::chartTypeHook()
{
    Fixture f(1, QStringLiteral("Charts"));
    CBlock *block = f.blocks.at(0);
    QCOMPARE(block->delegateType(), CBlock::Charts);
    // Must come before the model is fetched and watched, so that reloads caused by the exchange
    // itself are not counted.
    block->processor()->replaceDelegate(new ChartDelegateStandIn);
    CChartModel *model = block->processor()->chartModel();
    QVERIFY(model);
    QSignalSpy reloads(model, &CChartModel::defaultDataSetted);
    QUndoStack stack;
    // The push runs redo and takes the type from 0 to 3, the undo takes it back to 0. Both
    // directions go through the hook, which gives one reload and then a second.
    push(stack, new CDelegatePropertyCommand(QStringList{f.path(0)}, CBlock::Charts), 0, QStringLiteral("3"));
    QCOMPARE(reloads.count(), 1);
    QCOMPARE(block->delegate()->getProperty(0), QStringLiteral("3"));
    stack.undo();
    QCOMPARE(reloads.count(), 2);
    QCOMPARE(block->delegate()->getProperty(0), QStringLiteral("0"));
    // Another kind's command finds no delegate on the chart block and reloads nothing.
    push(stack, new CDelegatePropertyCommand(QStringList{f.path(0)}, CBlock::Article), 0,
         QStringLiteral("3"));
    QCOMPARE(reloads.count(), 2);
}

// A drag of relative moves: one entry "Change item position"; undo puts the block back, redo moves it by
// the sum.
void TestEditing::geometryMerge()
{
    Fixture f(1);
    CBlock *block = f.blocks.at(0);
    const QRectF start = block->geometry().rect();
    QUndoStack stack;
    // Relative moves add up when merged: three times (0.1, 0.05) gives one move of (0.3, 0.15).
    for (int i = 0; i < 3; ++i) {
        auto *command = new CPageItemGeometryCommand(QStringList{f.path(0)});
        command->setRelativeMove(0.1, 0.05);
        stack.push(command);
    }
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.command(0)->text(), QStringLiteral("Change item position"));
    stack.undo();
    QCOMPARE(block->geometry().rect(), start);
    stack.redo();
    // Compared with a tolerance, because adding 0.1 three times in floating point does not give
    // exactly 0.3.
    QVERIFY(qFuzzyCompare(block->x(), start.x() + 0.3));
    QVERIFY(qFuzzyCompare(block->y(), start.y() + 0.15));
}

// Merged steps of a drag on one or two blocks: one entry that keeps the text the first step gave it; undo
// puts back what the blocks had before the first step (rectangle, rotations, origins), redo what the
// steps made.
void TestEditing::geometryMergedDrag_data()
{
    // The number selects the setter in the switch of geometryMergedDrag(); 5 has no case of its
    // own and ends up in the default branch, the relative move.
    QTest::addColumn<int>("values");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QString>("text");
    QTest::newRow("x") << 0 << 1 << "Change item x position";
    QTest::newRow("y") << 1 << 1 << "Change item y position";
    QTest::newRow("width") << 2 << 1 << "Change item width";
    QTest::newRow("size") << 3 << 1 << "Change item size";
    QTest::newRow("rotation") << 4 << 1 << "Change item rotation";
    QTest::newRow("relative") << 5 << 1 << "Change item position";
    QTest::newRow("height") << 6 << 1 << "Change item height";
    // The same resize without a base point reads "Change item size". A base point turns it into a
    // handle drag with its own text and its own id.
    QTest::newRow("handle drag about the centre") << 7 << 1 << "Resize item";
    // Origins have no text of their own and share the general one with whole rectangles.
    QTest::newRow("origin") << 8 << 1 << "Change item geometry";
    QTest::newRow("rectangles") << 9 << 1 << "Change item geometry";
    QTest::newRow("relative, two blocks") << 5 << 2 << "Change items position";
    QTest::newRow("rotation, two blocks") << 4 << 2 << "Change items rotation";
    QTest::newRow("handle drag, two blocks") << 7 << 2 << "Resize items";
}

void TestEditing::geometryMergedDrag()
{
    QFETCH(int, values);
    QFETCH(int, blocks);
    QFETCH(QString, text);
    Fixture f(2);
    // Every value a group saves differs from what the steps set.
    for (CBlock *block : qAsConst(f.blocks)) {
        block->setRotationX(10);
        block->setRotationY(20);
        block->setRotationZ(30);
        block->setRotationXOriginX(0.1);
        block->setRotationXOriginY(0.2);
        block->setRotationYOriginX(0.3);
    }
    // Collects ten numbers per block in a fixed order, for the blocks that take part. Reading
    // rectangle, angles and origins together also shows a value that the command changed without
    // being asked to.
    auto state = [&f, blocks] {
        QList<double> numbers;
        for (int b = 0; b < blocks; ++b) {
            CBlock *block = f.blocks.at(b);
            numbers << block->x() << block->y() << block->width() << block->height() << block->rotationX()
                    << block->rotationY() << block->rotationZ() << block->rotationXOriginX()
                    << block->rotationXOriginY() << block->rotationYOriginX();
        }
        return numbers;
    };
    // Both lists come from the state() lambda for the same number of blocks, so their lengths
    // agree and the index into the second one is valid.
    auto near = [](const QList<double> &a, const QList<double> &b) {
        for (int i = 0; i < a.size(); ++i) {
            if (qAbs(a.at(i) - b.at(i)) > 1e-9)
                return false;
        }
        return a.size() == b.size();
    };
    const QList<double> before = state();
    const QStringList paths = f.paths(blocks == 1 ? QStringLiteral("0") : QStringLiteral("0 1"));
    QUndoStack stack;
    for (int i = 1; i <= 3; ++i) {
        auto *command = new CPageItemGeometryCommand(paths);
        // Runs through 0.1, 0.2 and 0.3. For the absolute setters the last one wins; for the
        // relative move the three add up to 0.6.
        const double value = 0.1 * i;
        switch (values) {
        case 0: command->setX(value); break;
        case 1: command->setY(value); break;
        case 2: command->setWidth(value); break;
        // An empty alignment means no base point: the top left corner stays and the command keeps
        // the plain geometry id.
        case 3: command->resize(value, value, Qt::Alignment()); break;
        case 4: command->setRotationZ(value); break;
        case 6: command->setHeight(value); break;
        case 7:
            // Combines both ways of merging in one command: the moves add up to (0.03, 0.06),
            // while of the widths 0.3, 0.4 and 0.5 the last one counts.
            command->setRelativeMove(0.01, 0.02);
            command->resize(0.2 + value, 0.3, Qt::AlignHCenter | Qt::AlignVCenter);
            break;
        case 8: command->setRotationXOriginX(value); break;
        // One rectangle per path is expected, so the vector is as long as the number of blocks.
        case 9: command->setGeometries(QVector<QRectF>(blocks, QRectF(value, value, 0.3, 0.3))); break;
        default: command->setRelativeMove(value, value); break;
        }
        stack.push(command);
    }
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.command(0)->text(), text);
    const QList<double> pushed = state();
    // Without this, a command that does nothing would pass the undo check.
    QVERIFY(pushed != before);
    stack.undo();
    // Undo is held to the saved numbers themselves, while redo below is given a small tolerance: a
    // merged move is applied as one sum, but the pushes added it step by step, and the two round
    // differently.
    QCOMPARE(state(), before);
    stack.redo();
    QVERIFY(near(state(), pushed));
    // The second undo shows that redo did not overwrite the saved old state with the state it
    // found or produced.
    stack.undo();
    QCOMPARE(state(), before);
    QCOMPARE(stack.command(0)->text(), text);
}

// The texts follow a translator installed after a first command had its text.
void TestEditing::geometryTextTranslated()
{
    // Wraps a source text in brackets, so a translated text can be told from an untranslated one
    // without a translation file. A QTranslator with no file loaded reports itself as empty, hence
    // the override.
    class MarkingTranslator : public QTranslator
    {
    public:
        bool isEmpty() const override { return false; }
        QString translate(const char *, const char *sourceText, const char *, int) const override
        {
            return QStringLiteral("[%1]").arg(QLatin1String(sourceText));
        }
    };
    Fixture f(1);
    CPageItemGeometryCommand first(QStringList{f.path(0)});
    // Has to happen before the translator is installed: a text kept in a static variable at its
    // first use would stay untranslated for the second command.
    first.setX(0.3);
    QCOMPARE(first.text(), QStringLiteral("Change item x position"));
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    CPageItemGeometryCommand second(QStringList{f.path(0)});
    QCOMPARE(second.text(), QStringLiteral("[Change item geometry]"));
    second.setX(0.3);
    QCOMPARE(second.text(), QStringLiteral("[Change item x position]"));
    // The translator is a local object and must not stay installed for later tests. The third
    // command also shows that the source texts return, so nothing was kept from the translated
    // round either.
    QCoreApplication::removeTranslator(&translator);
    CPageItemGeometryCommand third(QStringList{f.path(0)});
    third.setX(0.3);
    QCOMPARE(third.text(), QStringLiteral("Change item x position"));
}

void TestEditing::geometryValuesDiffer()
{
    Fixture f(2);
    QUndoStack stack;
    auto *first = new CPageItemGeometryCommand(QStringList{f.path(0)});
    first->setX(0.3);
    QCOMPARE(first->text(), QStringLiteral("Change item x position"));
    stack.push(first);
    auto *second = new CPageItemGeometryCommand(QStringList{f.path(0)});
    // The first command sets x alone, this one x and y. Path and id agree, but the sets of values
    // differ, and a merged entry could not describe both. The text moves from "x position" to
    // "position" as soon as y joins in.
    second->setX(0.4);
    second->setY(0.5);
    QCOMPARE(second->text(), QStringLiteral("Change item position"));
    stack.push(second);
    QCOMPARE(stack.count(), 2);
    // Now the values match those of the entry below and the paths differ, which is the other
    // reason to refuse a merge. Two paths also turn the text into the plural.
    auto *other = new CPageItemGeometryCommand(f.paths(QStringLiteral("0 1")));
    other->setX(0.4);
    other->setY(0.5);
    stack.push(other);
    QCOMPARE(stack.count(), 3);
    QCOMPARE(other->text(), QStringLiteral("Change items position"));
}

void TestEditing::geometryResize_data()
{
    QTest::addColumn<int>("basePoint");
    QTest::addColumn<QRectF>("expected");
    // The block starts at (0.2, 0.2, 0.4, 0.4) and is resized to 0.2 x 0.3.
    QTest::newRow("left top") << 0 << QRectF(0.2, 0.2, 0.2, 0.3);
    // The right edge stays at 0.2 + 0.4 = 0.6, so x becomes 0.6 - 0.2 = 0.4. The alignment says
    // nothing about the vertical direction, so the top stays at 0.2.
    QTest::newRow("right") << int(Qt::AlignRight) << QRectF(0.4, 0.2, 0.2, 0.3);
    // The bottom edge stays at 0.6, so y becomes 0.6 - 0.3 = 0.3.
    QTest::newRow("bottom") << int(Qt::AlignBottom) << QRectF(0.2, 0.3, 0.2, 0.3);
    // The centre stays at (0.4, 0.4), so the corner moves to 0.4 - 0.1 = 0.3 and 0.4 - 0.15 =
    // 0.25.
    QTest::newRow("centre (132)") << int(Qt::AlignHCenter | Qt::AlignVCenter) << QRectF(0.3, 0.25, 0.2, 0.3);
}

void TestEditing::geometryResize()
{
    QFETCH(int, basePoint);
    QFETCH(QRectF, expected);
    Fixture f(1);
    CBlock *block = f.blocks.at(0);
    block->setGeometry(QRectF(0.2, 0.2, 0.4, 0.4));
    CPageItemGeometryCommand command(QStringList{f.path(0)});
    command.resize(0.2, 0.3, Qt::Alignment(basePoint));
    // A resize about a base point has id 14 and a plain one 13, so the stack does not offer one to
    // the other for merging.
    QCOMPARE(command.id(), basePoint ? 14 : 13);
    QCOMPARE(command.text(), basePoint ? QStringLiteral("Resize item") : QStringLiteral("Change item size"));
    command.redo();
    const QRectF rect = block->geometry().rect();
    // The differences are summed and measured against 1e-9, because positions worked out from the
    // base point carry rounding errors. The message prints the real rectangle when the check
    // fails.
    const QPointF corner = rect.topLeft() - expected.topLeft();
    const QSizeF size = rect.size() - expected.size();
    QVERIFY2(corner.manhattanLength() < 1e-9 && qAbs(size.width()) + qAbs(size.height()) < 1e-9,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width())
                            .arg(rect.height())));
    command.undo();
    QCOMPARE(block->geometry().rect(), QRectF(0.2, 0.2, 0.4, 0.4));
}

void TestEditing::geometryRotation()
{
    Fixture f(2);
    for (CBlock *block : qAsConst(f.blocks)) {
        block->setRotationX(10);
        block->setRotationY(20);
        block->setRotationZ(30);
    }
    CPageItemGeometryCommand command(f.paths(QStringLiteral("0 1")));
    command.setRotationZ(90);
    command.redo();
    QCOMPARE(command.text(), QStringLiteral("Change items rotation"));
    // Changes an angle the command did not set, after redo. Undo must still bring x back to 10,
    // which shows that the three angles are saved and restored as one group for each block.
    f.blocks.at(0)->setRotationX(45);
    command.undo();
    for (CBlock *block : qAsConst(f.blocks)) {
        QCOMPARE(block->rotationX(), 10.0);
        QCOMPARE(block->rotationY(), 20.0);
        QCOMPARE(block->rotationZ(), 30.0);
    }
}

void TestEditing::geometryOrigin()
{
    Fixture f(1);
    QUndoStack stack;
    const double before = f.blocks.at(0)->rotationXOriginX();
    // Both pushes set the same single origin, so they merge; undo has to go past 0.25 to the value
    // from before the first one.
    for (double origin : {0.25, 0.75}) {
        auto *command = new CPageItemGeometryCommand(QStringList{f.path(0)});
        command->setRotationXOriginX(origin);
        QCOMPARE(command->text(), QStringLiteral("Change item geometry"));
        stack.push(command);
    }
    QCOMPARE(stack.count(), 1);
    QCOMPARE(f.blocks.at(0)->rotationXOriginX(), 0.75);
    stack.undo();
    QCOMPARE(f.blocks.at(0)->rotationXOriginX(), before);
    stack.redo();
    QCOMPARE(f.blocks.at(0)->rotationXOriginX(), 0.75);
}

// A handle drag (resize about a base point with relative moves) merges and redoes to what the pushes did.
void TestEditing::geometryResizeDrag()
{
    Fixture f(1);
    CBlock *block = f.blocks.at(0);
    block->setGeometry(QRectF(0.2, 0.2, 0.4, 0.4));
    QUndoStack stack;
    for (int step = 1; step <= 3; ++step) {
        auto *command = new CPageItemGeometryCommand(QStringList{f.path(0)});
        command->setRelativeMove(0.01, 0.0);
        // With the left edge as base point the growing width does not shift x. Only the moves do,
        // so x ends at 0.2 + 3 * 0.01 = 0.23 and the width at 0.4 + 3 * 0.05 = 0.55.
        command->resize(0.4 + step * 0.05, 0.4, Qt::AlignLeft);
        stack.push(command);
    }
    QCOMPARE(stack.count(), 1);
    const QRectF pushed = block->geometry().rect();
    stack.undo();
    QCOMPARE(block->geometry().rect(), QRectF(0.2, 0.2, 0.4, 0.4));
    stack.redo();
    const QRectF redone = block->geometry().rect();
    QVERIFY(qFuzzyCompare(redone.x(), pushed.x()));
    QVERIFY(qFuzzyCompare(redone.width(), pushed.width()));
    QVERIFY(qFuzzyCompare(redone.x(), 0.23));
}

void TestEditing::pasteStyle()
{
    Fixture f(2);
    CStyle *target = f.blocks.at(0)->style();
    // The target has a border width of its own but no opacity, while the pasted style sets both.
    // Undo thus has to restore a value in one row and its absence in the other.
    target->setPageItemBorderWidthStr(QStringLiteral("2"));
    // Taken after the set-up, so that it is the state undo must return to. Comparing the whole
    // project's XML also catches changes outside the target's style.
    const QByteArray before = f.project.generateXmlContent();
    const int opacity = indexOf(target, "pageItemOpacity");
    QCOMPARE(target->getProperty(opacity), QStringLiteral("Inherited"));
    CStyle copied;
    copied.setPageItemOpacityStr(QStringLiteral("0.5"));
    copied.setPageItemBorderWidthStr(QStringLiteral("7"));
    QUndoStack stack;
    // Scope 0 applies the style to the one item at the path. The caller sets the text afterwards,
    // before the push.
    auto *command = CStyleSetCommand::create(f.path(0), &copied, 0, true);
    command->setText(QStringLiteral("Paste style"));
    stack.push(command);
    QCOMPARE(target->getProperty(opacity), QStringLiteral("0.5"));
    stack.undo();
    QCOMPARE(target->getProperty(opacity), QStringLiteral("Inherited"));
    QCOMPARE(target->pageItemBorderWidthStr(), QStringLiteral("2"));
    QCOMPARE(f.project.generateXmlContent(), before);
}

void TestEditing::pageBlocksStyle()
{
    Fixture f(3);
    // Different widths on the blocks make a mix-up of saved styles visible in the XML after undo.
    for (CBlock *block : qAsConst(f.blocks))
        block->style()->setPageItemBorderWidthStr(QString::number(block->indexInParent() + 1));
    const QByteArray before = f.project.generateXmlContent();
    CStyle source;
    source.setPageItemOpacityStr(QStringLiteral("0.5"));
    QUndoStack stack;
    auto *command = CStyleSetCommand::create(f.page->path(), &source, 1, false);
    // Scope 1 saves the page's style and those of its three blocks, which makes 4.
    QCOMPARE(command->savedStyleCount(), 4);
    stack.push(command);
    QCOMPARE(f.page->style()->pageItemOpacityStr(), QStringLiteral("0.5"));
    // The page takes the new style and its blocks lose their own widths, although the source sets
    // no width itself.
    for (CBlock *block : qAsConst(f.blocks))
        QCOMPARE(ownBorderWidth(block), QStringLiteral("Inherited"));
    stack.undo();
    QCOMPARE(f.project.generateXmlContent(), before);
}

void TestEditing::projectStyle()
{
    CProject project(nullptr, true);
    CBenchProject::build(project.magazine(), 60);
    const QByteArray before = project.generateXmlContent();
    // Counts the objects that have their own width at the start. If there were none, the check
    // after the push would hold without the command having done anything.
    int styled = 0;
    for (CBase *object : project.magazine()->allItemsVar(CBase::WithPages))
        styled += ownBorderWidth(object) != QLatin1String("Inherited");
    QVERIFY(styled > 0);
    QUndoStack stack;
    // Scope 2 covers the whole project and needs no path. The source is the project's own style,
    // so the command has to cope with a source that is also part of what it works on.
    auto *command = CStyleSetCommand::create(QString(), project.magazine()->style(), 2, false);
    // One saved style per object that countObjects() finds, and one more.
    QCOMPARE(command->savedStyleCount(), CBenchProject::countObjects(project.magazine()) + 1);
    stack.push(command);
    for (CBase *object : project.magazine()->allItemsVar(CBase::WithPages))
        QCOMPARE(ownBorderWidth(object), QStringLiteral("Inherited"));
    stack.undo();
    QCOMPARE(project.generateXmlContent(), before);
}

void TestEditing::styleSetNeverMerges()
{
    Fixture f(1);
    QUndoStack stack;
    CStyle style;
    // Path, style and scope are identical, the closest two such commands can come. The id of -1
    // still keeps the stack from trying a merge.
    stack.push(CStyleSetCommand::create(f.path(0), &style, 0, true));
    stack.push(CStyleSetCommand::create(f.path(0), &style, 0, true));
    QCOMPARE(stack.count(), 2);
    QCOMPARE(stack.command(0)->id(), -1);
}

// Scope 1 on a path that names no page saves nothing and changes nothing.
void TestEditing::styleSetOnBlockAsPage()
{
    Fixture f(2);
    f.blocks.at(0)->style()->setPageItemBorderWidthStr(QStringLiteral("3"));
    const QByteArray before = f.project.generateXmlContent();
    CStyle source;
    source.setPageItemBorderWidthStr(QStringLiteral("9"));
    const QString message = QStringLiteral("Expected page at ") + f.path(0);
    // Must be registered before create(), which prints the warning. Qt Test fails the test if the
    // message does not arrive, so this is a check as well. The text is escaped so that characters
    // in the path are not read as a pattern.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(message)));
    QUndoStack stack;
    auto *command = CStyleSetCommand::create(f.path(0), &source, 1, false);
    QCOMPARE(command->savedStyleCount(), 0);
    // A command that saved nothing can still be pushed and undone; both directions leave the
    // project as it was.
    stack.push(command);
    QCOMPARE(f.project.generateXmlContent(), before);
    stack.undo();
    QCOMPARE(f.project.generateXmlContent(), before);
}

// Undo of all edits gives the project from before; redo of all equals setting the values directly.
void TestEditing::workload()
{
    // Both projects are read from one document, so that they start equal.
    CProject source(nullptr, false);
    CBenchProject::build(source.magazine(), 200);
    const QByteArray document = source.generateFileContent();
    CProject direct(nullptr, false);
    CProject project(nullptr, true);
    QVERIFY2(project.loadFromData(document, false), qPrintable(project.errorText()));
    QVERIFY2(direct.loadFromData(document, false), qPrintable(direct.errorText()));
    // The comparison at the end means something only if both projects start out the same, so this
    // is checked before the first edit.
    QCOMPARE(project.generateXmlContent(), direct.generateXmlContent());
    const QByteArray before = project.generateXmlContent();
    CPropertyEditWorkload workload;
    // No project is passed: the workload acts on the registered one, here the project created with
    // true. The later switch to the other project relies on this.
    workload.prepare(2000, 47);
    QCOMPARE(workload.edits().size(), 2000);
    const QStringList snapshotBefore = workload.snapshot();
    workload.pushAll();
    // As many entries as edits, so no two neighbouring edits were merged and undoAll() steps
    // through each of them.
    QCOMPARE(workload.stack().count(), 2000);
    const QStringList snapshotPushed = workload.snapshot();
    // Makes sure the edits had an effect; otherwise the comparisons after undo and redo would
    // prove nothing.
    QVERIFY(snapshotPushed != snapshotBefore);
    workload.undoAll();
    QCOMPARE(workload.snapshot(), snapshotBefore);
    QCOMPARE(project.generateXmlContent(), before);
    workload.redoAll();
    QCOMPARE(workload.snapshot(), snapshotPushed);

    // From here the same prepared edits and the snapshot go to the second project, which has not
    // been changed since loading.
    CProject::setInstance(&direct);
    workload.applyDirectly();
    const QStringList snapshotDirect = workload.snapshot();
    const QByteArray directContent = direct.generateXmlContent();
    // Switched back before the comparisons, because a failing one returns from the function at
    // once and would leave the other project registered.
    CProject::setInstance(&project);
    QCOMPARE(snapshotPushed, snapshotDirect);
    QCOMPARE(project.generateXmlContent(), directContent);
}

// The selection functions' tests (tst_editing_selection.cpp) and the adding and deleting decisions'
// (tst_editing_pages.cpp) run in the same executable.
int runEditingSelectionTests(int argc, char *argv[]);
int runEditingPagesTests(int argc, char *argv[]);

// Written out instead of using Qt's main macro, because three groups of tests share this
// executable and its single application object.
int main(int argc, char *argv[])
{
    // Comes before the application object, which already reads the environment while it is being
    // built.
    KestrovaTest::isolateEnvironment();
    QGuiApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestEditing test;
    const int failed = QTest::qExec(&test, argc, argv);
    // The sum of the failures is the exit code, so 0 means that the three groups passed. This
    // group has finished by now, but C++ does not fix the order of the two calls, so neither may
    // depend on the other. They receive the same arguments.
    return failed + runEditingSelectionTests(argc, argv) + runEditingPagesTests(argc, argv);
}

#include "tst_editing.moc"
