// The geometry editor item of the view without a window: the selection it follows, the values it shows,
// the commands its slots send (with the anchor rules) into an undo stack, and the end of a gesture.
#include "tree/cblock.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cpageitemeditor.h"
#include "cpageitemgeometrycommand.h"
#include "tree/cproject.h"
#include "csignalrecorder.h"
#include "testmain.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QUndoStack>

namespace {
// A registered project with one page of blocks at (0.1 i, 0.1, 0.2, 0.2), and an editor whose commands
// go on an undo stack.
struct Fixture
{
    explicit Fixture(int blocks = 2)
    {
        CPage *page = project.magazine()->createPage();
        for (int i = 0; i < blocks; ++i) {
            // Inside this loop the plain name blocks is the constructor's count; the vector of the
            // same name needs this->. Block 0 lies at x 0 and block 1 at x 0.1, so they overlap
            // but differ in x.
            auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
            block->setGeometry(QRectF(0.1 * i, 0.1, 0.2, 0.2));
            this->blocks.append(block);
        }
        // The push runs the command's redo() at once, so a test can read the new geometry right
        // after calling a slot. The stack owns the command from here on and deletes it if it
        // merges into the previous one, so the pointer must not be used after the push.
        QObject::connect(&editor, &CPageItemEditor::execCommand, &editor, [this](CUndoCommand *command) {
            ++sent;
            stack.push(command);
        });
    }
    // Paths of the first count blocks in creation order; count must not exceed the number of
    // blocks left in the vector.
    QStringList paths(int count) const
    {
        QStringList result;
        for (int i = 0; i < count; ++i)
            result.append(blocks.at(i)->path());
        return result;
    }
    // Entry texts from oldest to newest, undone entries included. Merged commands show up as one
    // text.
    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < stack.count(); ++i)
            texts.append(stack.command(i)->text());
        return texts;
    }

    // Members are destroyed in reverse order: the stack with its commands goes first, then the
    // editor, and the project with the blocks last. Keep the project at the top so that it
    // outlives both.
    CProject project{nullptr, true};
    QVector<CBlock *> blocks;
    CPageItemEditor editor;
    QUndoStack stack;
    // Counts commands before any merging, so it can exceed stack.count(); the difference shows a
    // command that left no entry of its own.
    int sent = 0;
};

// Compares the summed differences of the four values, since repeated steps such as six additions
// of 0.01 leave rounding errors.
bool near(const QRectF &a, const QRectF &b)
{
    return qAbs(a.x() - b.x()) + qAbs(a.y() - b.y()) + qAbs(a.width() - b.width())
               + qAbs(a.height() - b.height())
           < 1e-9;
}

QString text(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
}

class TestGeometryEditor : public QObject
{
    Q_OBJECT

private slots:
    void samePathsOnce();
    void followsFirstItem();
    void newCurrentItemSignals();
    void changes_data();
    void changes();
    void deletedItem();
    void gesture_data();
    void gesture();
    void finishWithoutCommand();
    void fromQml();
};

void TestGeometryEditor::samePathsOnce()
{
    Fixture f;
    QSignalSpy spy(&f.editor, &CPageItemEditor::itemPathsChanged);
    f.editor.setItemPaths(f.paths(2));
    f.editor.setItemPaths(f.paths(2));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(f.editor.items().size(), 2);
    // Clearing the selection counts as a change of paths, hence the second signal, and leaves no
    // current item.
    f.editor.setItemPaths({});
    QCOMPARE(spy.count(), 2);
    QVERIFY(!f.editor.currentItem());
}

// Two selected items show the first one's geometry and follow its changes, not the second one's.
void TestGeometryEditor::followsFirstItem()
{
    Fixture f;
    f.editor.setItemPaths(f.paths(2));
    QCOMPARE(f.editor.x(), 0.0);
    QCOMPARE(f.editor.width(), 0.2);
    QSignalSpy xSpy(&f.editor, &CPageItemEditor::xChanged);
    // The change is made on the block itself, not through the editor, and the signal carries the
    // new value.
    f.blocks.at(0)->setX(0.3);
    QCOMPARE(xSpy.count(), 1);
    QCOMPARE(xSpy.at(0).at(0).toDouble(), 0.3);
    QCOMPARE(f.editor.x(), 0.3);
    f.blocks.at(1)->setX(0.6);
    f.blocks.at(1)->setRotationZ(30);
    QCOMPARE(xSpy.count(), 1);
    QCOMPARE(f.editor.rotationZ(), 0.0);
    f.blocks.at(0)->setRotationZ(45);
    QCOMPARE(f.editor.rotationZ(), 45.0);

    // Once the second block is current the first one is no longer heard.
    f.editor.setItemPaths(QStringList{f.blocks.at(1)->path()});
    // Selecting the second block announced its x of 0.6, so the spy is emptied before the first
    // block moves again.
    xSpy.clear();
    f.blocks.at(0)->setX(0.1);
    QCOMPARE(xSpy.count(), 0);
    QCOMPARE(f.editor.x(), 0.6);
}

// A new current item announces its ten values once, in a fixed order; the same item again announces none.
void TestGeometryEditor::newCurrentItemSignals()
{
    Fixture f;
    CBlock *block = f.blocks.at(1);
    // The rotations and origins all get different values, so a signal sent with a neighbour's
    // value or out of order shows in the records.
    block->setRotationX(1);
    block->setRotationY(2);
    block->setRotationZ(3);
    block->setRotationXOriginX(0.25);
    block->setRotationXOriginY(0.5);
    block->setRotationYOriginX(0.75);
    CSignalRecorder recorder;
    recorder.watch(&f.editor);
    f.editor.setItemPaths(QStringList{block->path()});
    QCOMPARE(recorder.takeRecords(),
             QStringList({"xChanged(0.1)", "yChanged(0.1)", "widthChanged(0.2)", "heightChanged(0.2)",
                          "rotationXChanged(1)", "rotationYChanged(2)", "rotationZChanged(3)",
                          "rotationXOriginXChanged(0.25)", "rotationXOriginYChanged(0.5)",
                          "rotationYOriginXChanged(0.75)",
                          QStringLiteral("itemPathsChanged(%1)").arg(block->path())}));
    // The block stays first in the list, so the current item is the same and the longer path list
    // is all there is to announce. The recorder prints a list of two paths by its type name.
    f.editor.setItemPaths(QStringList{block->path(), f.blocks.at(0)->path()});
    QCOMPARE(recorder.takeRecords(), QStringList{QStringLiteral("itemPathsChanged(QStringList)")});
}

void TestGeometryEditor::changes_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("anchors");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QRectF>("first");
    QTest::addColumn<QRectF>("second");
    // Where block 1 starts. Rows with one selected item pass it as a filler, because changes()
    // compares the second block when two are selected.
    const QRectF second(0.1, 0.1, 0.2, 0.2);
    // The x is absolute, not an offset: blocks starting at 0 and 0.1 both end at 0.4.
    QTest::newRow("x on two items") << 2 << "" << "setX" << QStringList{"Change items x position"}
                                    << QRectF(0.4, 0.1, 0.2, 0.2) << QRectF(0.4, 0.1, 0.2, 0.2);
    // Left and right anchors drop the horizontal part of the move (0.1, 0.05), so x stays 0 and y
    // goes from 0.1 to 0.15.
    QTest::newRow("move anchored left and right") << 1 << "left right" << "relativeMove"
                                                  << QStringList{"Change item position"}
                                                  << QRectF(0, 0.15, 0.2, 0.2) << second;
    QTest::newRow("move anchored top") << 1 << "top" << "relativeMove" << QStringList{"Change item position"}
                                       << QRectF(0.1, 0.1, 0.2, 0.2) << second;
    // The number is a Qt::Alignment naming the base point that stays put: 64 is AlignBottom, so
    // the top edge is the one dragged. That edge is anchored, so no command is sent at all.
    QTest::newRow("drag of an edge anchored top") << 1 << "top" << "relativeMoveAndResize 64" << QStringList()
                                                  << QRectF(0, 0.1, 0.2, 0.2) << second;
    // With 32, AlignTop, the bottom edge is dragged and may move. The offset still applies: y
    // becomes 0.1 + 0.05 = 0.15 and the size 0.3 by 0.4.
    QTest::newRow("drag of the free bottom edge, anchored top")
        << 1 << "top" << "relativeMoveAndResize 32" << QStringList{"Resize item"}
        << QRectF(0, 0.15, 0.3, 0.4) << second;
    // Base point 1 is AlignLeft, which makes the anchored right edge the dragged one, so again
    // nothing is sent.
    QTest::newRow("drag of an edge anchored right")
        << 1 << "right" << "relativeMoveAndResize 1" << QStringList() << QRectF(0, 0.1, 0.2, 0.2) << second;
    // Anchors on opposite edges fix the size between them: the height stays 0.2 while the width
    // follows to 0.3. The next row is the same with the axes swapped.
    QTest::newRow("resize anchored top and bottom") << 1 << "top bottom" << "resize"
                                                    << QStringList{"Change item size"}
                                                    << QRectF(0, 0.1, 0.3, 0.2) << second;
    QTest::newRow("resize anchored left and right") << 1 << "left right" << "resize"
                                                    << QStringList{"Change item size"}
                                                    << QRectF(0, 0.1, 0.2, 0.9) << second;
    // Each block keeps its own centre. Block 0 is centred on (0.1, 0.2), so a size of 0.3 by 0.9
    // puts its corner at (0.1 - 0.15, 0.2 - 0.45) = (-0.05, -0.25); negative positions are not
    // clamped.
    QTest::newRow("resize from the centre on two items")
        << 2 << "" << "resizeFromCenter" << QStringList{"Resize items"} << QRectF(-0.05, -0.25, 0.3, 0.9)
        << QRectF(0.05, -0.25, 0.3, 0.9);
    QTest::newRow("geometry: position, then size")
        << 1 << "" << "setGeometry" << QStringList{"Change item position", "Change item size"}
        << QRectF(0.5, 0.6, 0.3, 0.2) << second;
    // A rotation leaves the rectangles as they were; the angles are checked at the end of
    // changes().
    QTest::newRow("rotation") << 2 << "" << "setRotationZ" << QStringList{"Change items rotation"}
                              << QRectF(0, 0.1, 0.2, 0.2) << second;
}

// Each slot sends one command on all selected paths (two for a whole geometry), after the anchor rules of
// the first item; the blocks end where the commands put them.
void TestGeometryEditor::changes()
{
    QFETCH(int, items);
    QFETCH(QString, anchors);
    QFETCH(QString, change);
    QFETCH(QStringList, entries);
    QFETCH(QRectF, first);
    QFETCH(QRectF, second);
    Fixture f;
    CBlock *block = f.blocks.at(0);
    // Skipping empty parts turns "" into an empty list, so all four anchors are switched off. The
    // anchors go on the first block alone, whose rules decide for the whole selection.
    const QStringList edges = anchors.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    block->setAnchorLeft(edges.contains(QLatin1String("left")));
    block->setAnchorRight(edges.contains(QLatin1String("right")));
    block->setAnchorTop(edges.contains(QLatin1String("top")));
    block->setAnchorBottom(edges.contains(QLatin1String("bottom")));
    f.editor.setItemPaths(f.paths(items));
    // A second word, the base point, is present just in the relativeMoveAndResize rows, the one
    // branch that reads it.
    const QStringList words = change.split(QLatin1Char(' '));
    const QString slot = words.first();
    if (slot == QLatin1String("setX"))
        f.editor.setX(0.4);
    else if (slot == QLatin1String("relativeMove"))
        f.editor.relativeMove(0.1, 0.05);
    else if (slot == QLatin1String("relativeMoveAndResize"))
        f.editor.relativeMoveAndResize(0, 0.05, 0.3, 0.4, Qt::Alignment(words.at(1).toInt()));
    else if (slot == QLatin1String("resize"))
        f.editor.resize(0.3, 0.9);
    else if (slot == QLatin1String("resizeFromCenter"))
        f.editor.resizeFromCenter(0.3, 0.9);
    else if (slot == QLatin1String("setGeometry"))
        f.editor.setGeometry(0.5, 0.6, 0.3, 0.2);
    else if (slot == QLatin1String("setRotationZ"))
        f.editor.setRotationZ(90);
    // An empty list here proves that a refused drag sent nothing, which the unchanged rectangle
    // alone would not show.
    QCOMPARE(f.entries(), entries);
    QVERIFY2(near(block->geometry().rect(), first), qPrintable(text(block->geometry().rect())));
    if (items > 1)
        QVERIFY2(near(f.blocks.at(1)->geometry().rect(), second),
                 qPrintable(text(f.blocks.at(1)->geometry().rect())));
    if (slot == QLatin1String("setRotationZ")) {
        QCOMPARE(f.blocks.at(0)->rotationZ(), 90.0);
        QCOMPARE(f.blocks.at(1)->rotationZ(), 90.0);
    }
}

// With its item deleted the editor reads 0 everywhere and stops following it.
void TestGeometryEditor::deletedItem()
{
    Fixture f;
    f.blocks.at(1)->setRotationZ(20);
    f.editor.setItemPaths(QStringList{f.blocks.at(1)->path()});
    QCOMPARE(f.editor.x(), 0.1);
    // The block is taken out of the vector as it is deleted, so the fixture keeps no dangling
    // pointer. Its x of 0.1 and rotation of 20 make the zeros below a real change.
    delete f.blocks.takeLast();
    QVERIFY(!f.editor.currentItem());
    for (const char *name : {"x", "y", "width", "height", "rotationX", "rotationY", "rotationZ",
                             "rotationXOriginX", "rotationXOriginY", "rotationYOriginX"})
        QCOMPARE(f.editor.property(name).toDouble(), 0.0);
}

void TestGeometryEditor::gesture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("finish");
    QTest::addColumn<int>("entries");
    // Steps of one kind merge until the gesture is finished, so six steps give two entries with a
    // finish in the middle and one without.
    QTest::newRow("moves, finished") << "move" << true << 2;
    QTest::newRow("moves, not finished") << "move" << false << 1;
    QTest::newRow("handle drags, finished") << "handle" << true << 2;
    QTest::newRow("handle drags, not finished") << "handle" << false << 1;
    QTest::newRow("rotations, finished") << "rotate" << true << 2;
}

// Three steps, maybe the end of the gesture, three more steps: the finish closes the first entry without
// changing anything; undo of every entry gives the start back.
void TestGeometryEditor::gesture()
{
    QFETCH(QString, kind);
    QFETCH(bool, finish);
    QFETCH(int, entries);
    Fixture f(1);
    CBlock *block = f.blocks.at(0);
    f.editor.setItemPaths(f.paths(1));
    const QRectF start = block->geometry().rect();
    // Lives outside the lambda because the slot takes the full new width, not a difference: it
    // must go on growing from 0.2 over 0.23 to 0.26 across the finish.
    double width = start.width();
    auto step = [&]() {
        if (kind == QLatin1String("move")) {
            f.editor.relativeMove(0.01, 0.02);
        } else if (kind == QLatin1String("handle")) {
            width += 0.01;
            // The right base point already shifts x by -0.01 to make room for the added width, and
            // the explicit offset of -0.01 comes on top, so a step moves x by -0.02.
            f.editor.relativeMoveAndResize(-0.01, 0, width, start.height(), Qt::AlignRight);
        } else {
            // Reads the angle back from the block, which works because the previous command has
            // already run: 15 after three steps, 30 after six.
            f.editor.setRotationZ(block->rotationZ() + 5);
        }
    };
    for (int i = 0; i < 3; ++i)
        step();
    const QRectF afterFirst = block->geometry().rect();
    const double rotation = block->rotationZ();
    if (finish) {
        f.editor.finishGesture();
        QCOMPARE(block->geometry().rect(), afterFirst);
        QCOMPARE(block->rotationZ(), rotation);
        // Three steps and the closing command sent by finishGesture().
        QCOMPARE(f.sent, 4);
    }
    for (int i = 0; i < 3; ++i)
        step();
    QCOMPARE(f.stack.count(), entries);
    if (kind == QLatin1String("move"))
        QVERIFY(near(block->geometry().rect(), start.translated(0.06, 0.12)));
    // Six steps of -0.02 bring x to -0.12, and six of 0.01 bring the width to 0.26.
    if (kind == QLatin1String("handle"))
        QVERIFY2(near(block->geometry().rect(), QRectF(-0.12, 0.1, 0.26, 0.2)),
                 qPrintable(text(block->geometry().rect())));
    if (finish) {
        // Takes back the second gesture alone and must stop exactly where the first one ended.
        f.stack.undo();
        QVERIFY(near(block->geometry().rect(), afterFirst));
        QCOMPARE(block->rotationZ(), rotation);
    }
    // Loops because the rows leave one or two entries on the stack.
    while (f.stack.canUndo())
        f.stack.undo();
    QCOMPARE(block->geometry().rect(), start);
    QCOMPARE(block->rotationZ(), 0.0);
}

// A finish with nothing sent since the last one sends nothing; so does a second finish.
void TestGeometryEditor::finishWithoutCommand()
{
    Fixture f(1);
    f.editor.setItemPaths(f.paths(1));
    f.editor.finishGesture();
    QCOMPARE(f.sent, 0);
    f.editor.relativeMove(0.1, 0);
    f.editor.finishGesture();
    f.editor.finishGesture();
    // The move and its closing command were sent, the latter without an entry of its own; the
    // second finish found nothing left to close.
    QCOMPARE(f.sent, 2);
    QCOMPARE(f.stack.count(), 1);
}

// The view calls the slots with base points written as Qt's alignment values and sets the properties.
void TestGeometryEditor::fromQml()
{
    Fixture f(1);
    f.editor.setItemPaths(f.paths(1));
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("itemEditor"), &f.editor);
    // The statements run in one evaluation, whose result is the last one, the x read back after
    // the commands have run.
    QQmlExpression drag(engine.rootContext(), nullptr,
                        QStringLiteral("itemEditor.relativeMoveAndResize(0, 0, 0.3, 0.2, Qt.AlignRight);"
                                       "itemEditor.finishGesture(); itemEditor.x += 0.5; itemEditor.x"));
    const QVariant x = drag.evaluate();
    QVERIFY2(!drag.hasError(), qPrintable(drag.error().toString()));
    QCOMPARE(f.entries(), QStringList({"Resize item", "Change item x position"}));
    // Growing from 0.2 to 0.3 with the right edge held moves x from 0 to -0.1; adding 0.5 then
    // gives 0.4.
    QVERIFY(near(f.blocks.at(0)->geometry().rect(), QRectF(0.4, 0.1, 0.3, 0.2)));
    QVERIFY(qAbs(x.toDouble() - 0.4) < 1e-9);
}

KESTROVA_TEST_MAIN(TestGeometryEditor)
#include "tst_geometry_editor.moc"
