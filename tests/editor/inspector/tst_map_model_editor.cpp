// The item-map editor over a gallery block of a registered project, its commands pushed on an undo stack as
// the main window pushes them: edits through the table, refused keys, editable columns, deletion series,
// following the item list's own changes, thumbnails from the media cache, drag and drop.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "cmapmodeleditor.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "ctableview.h"
#include "cundocommand.h"
#include "itemmodelextensions.h"
#include "widgetstestmain.h"

#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QPixmapCache>
#include <QUndoStack>

#include <memory>

namespace {
// Held as a plain int because QModelIndex::data takes its role as an int.
constexpr int fileNameRole = ItemModelExtensions::FileNameRole;

// A registered project with a gallery of `items` items (x = row, y = 10 * row, key "k<row>",
// text "t<row>", file "f<row>.png") shown by an editor whose commands go onto an undo stack.
struct Fixture
{
    // The items go straight into the map before the editor gets it, so they arrive without
    // commands and each test starts with an empty undo stack. With i = 2 the row is 2, 20, k2, t2,
    // f2.png.
    explicit Fixture(int items)
    {
        CPage *page = project.magazine()->createPage();
        block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Gallery")));
        for (int i = 0; i < items; ++i)
            map()->addData(i, 10 * i, QStringLiteral("k%1").arg(i), QStringLiteral("t%1").arg(i),
                           QStringLiteral("f%1.png").arg(i));
        // The path names the block for commands that start in the table itself, where setData and
        // removeRows receive only rows and columns.
        editor.setBlockPath(block->path());
        editor.setModel(map());
        // QUndoStack::push takes ownership of the command and runs its redo at once, so an edit
        // has already reached the map when the editor call returns. Without this connection the
        // editor would only emit commands and the map would stay as it was.
        QObject::connect(&editor, &CMapModelEditor::execCommand, &stack,
                         [this](CUndoCommand *command) { stack.push(command); });
    }
    // Goes through block, so it may be called only after the constructor has assigned that
    // pointer.
    CGenericMapModel *map() const { return block->processor()->mapModel(); }
    // The texts of the items, in order.
    QStringList texts() const
    {
        QStringList result;
        for (int row = 0; row < map()->count(); ++row)
            result.append(map()->getData(row, 3).toString());
        return result;
    }

    // Members are destroyed in reverse order: the stack with its commands first, then the editor,
    // and the project that holds the block last. Keep the project at the top so that nothing
    // outlives what it refers to.
    CProject project{nullptr, true};
    CBlock *block = nullptr;
    CMapModelEditor editor;
    QUndoStack stack;
};
}

// Qt Test calls initTestCase first, then the other private slots in this order. A function with a
// _data partner runs once for each row of its table and so builds a new Fixture each time.
class TestMapModelEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutItemMap();
    void editCell_data();
    void editCell();
    void keyRefused();
    void editableColumns();
    void slotsIssueCommands();
    void deletionSeries();
    void deletionSeriesRules();
    void followsItemMap();
    void thumbnail_data();
    void thumbnail();
    void thumbnailCached();
    void dragReorders();
};

void TestMapModelEditor::initTestCase()
{
    // The editor flag is set before init; the thumbnail tests later take their directory from
    // CAppPaths::cachePath.
    CAppPaths::setIsEditor(true);
    CAppPaths::init();
}

void TestMapModelEditor::withoutItemMap()
{
    // Made without the fixture, so it has neither a block path nor a list. The five columns
    // remain, while whatever would need a row answers empty, null or false.
    CMapModelEditor editor;
    QSignalSpy commands(&editor, &CMapModelEditor::execCommand);
    QCOMPARE(editor.rowCount(), 0);
    QCOMPARE(editor.columnCount(), 5);
    QCOMPARE(editor.property("capabilities").toStringList(), QStringList{QStringLiteral("deletion-series")});
    QCOMPARE(modelCapabilities(&editor), ItemModelExtensions::Capabilities());
    QVERIFY(!editor.headerData(0, Qt::Horizontal).isValid());
    QCOMPARE(editor.flags(editor.index(0, 0)), Qt::NoItemFlags);
    QVERIFY(editor.mimeTypes().isEmpty());
    QVERIFY(!editor.mimeData({}));
    QCOMPARE(editor.supportedDropActions(), Qt::IgnoreAction);
    QVERIFY(!editor.moveRows(QModelIndex(), 0, 1, QModelIndex(), 2));
    QVERIFY(!editor.removeRows(0, 1));
    // The refused move and removal must not leave a command behind either.
    QCOMPARE(commands.count(), 0);

    // A shown list that is destroyed counts as none, and the views are told.
    auto map = std::make_unique<CGenericMapModel>();
    map->addData(0, 0, QString(), QStringLiteral("a"), QString());
    editor.setModel(map.get());
    QCOMPARE(editor.rowCount(), 1);
    // The spy is created after setModel, so the one reset it counts comes from the destruction of
    // the list and not from showing it.
    QSignalSpy reset(&editor, &QAbstractItemModel::modelReset);
    // This is the reset of unique_ptr, which deletes the list while the editor still shows it; it
    // is not a model reset called on the list.
    map.reset();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(editor.rowCount(), 0);
    QVERIFY(!editor.data(editor.index(0, 3)).isValid());
}

void TestMapModelEditor::editCell_data()
{
    // Each row edits one column of item 2, which starts as 2|20|k2|t2|f2.png. The item column
    // holds all five fields expected afterwards, so a command that also disturbs a neighbouring
    // field fails.
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<QString>("item");

    // A move carries both coordinates, so editing x alone must keep the old y of 20.
    QTest::newRow("x") << 0 << QVariant(10) << "Move item on delegate" << "10|20|k2|t2|f2.png";
    // The value comes as a string, as a line edit could deliver it, and must end up as the number
    // 0.5 in y while x stays 2.
    QTest::newRow("y") << 1 << QVariant(QStringLiteral("0.5")) << "Move item on delegate" << "2|0.5|k2|t2|f2.png";
    // The key and file columns are not flagged editable by default, as editableColumns checks, yet
    // setData accepts them. The flag only governs whether views offer an edit.
    QTest::newRow("key") << 2 << QVariant(QStringLiteral("new")) << "Change item key on delegate"
                         << "2|20|new|t2|f2.png";
    QTest::newRow("text") << 3 << QVariant(QStringLiteral("hello")) << "Change item text on delegate"
                          << "2|20|k2|hello|f2.png";
    QTest::newRow("file") << 4 << QVariant(QStringLiteral("g.png")) << "Change item image on delegate"
                          << "2|20|k2|t2|g.png";
}

void TestMapModelEditor::editCell()
{
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(QString, undoText);
    QFETCH(QString, item);

    Fixture fixture(4);
    QVERIFY(fixture.editor.setData(fixture.editor.index(2, column), value));
    QCOMPARE(fixture.stack.count(), 1);
    QCOMPARE(fixture.stack.text(0), undoText);
    QStringList fields;
    // The fields are read from the map and not through the editor, which shows that the command
    // changed the list itself.
    for (int field = 0; field < 5; ++field)
        fields.append(fixture.map()->getData(2, field).toString());
    QCOMPARE(fields.join(QLatin1Char('|')), item);
    QCOMPARE(fixture.editor.index(2, column).data().toString(), fixture.map()->getData(2, column).toString());

    // Only the edit role edits.
    QVERIFY(!fixture.editor.setData(fixture.editor.index(1, column), value, Qt::DisplayRole));
    QCOMPARE(fixture.stack.count(), 1);
    fixture.stack.undo();
    // The list holds the starting fields of row 2, so indexing it by column gives the value that
    // undo has to bring back.
    QCOMPARE(fixture.map()->getData(2, column).toString(),
             QStringList({QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("k2"), QStringLiteral("t2"),
                          QStringLiteral("f2.png")})
                 .at(column));
}

void TestMapModelEditor::keyRefused()
{
    Fixture fixture(3);
    QSignalSpy refused(&fixture.editor, &CMapModelEditor::errorDialog);
    // Row 2 already holds k2. setData still returns true for the refused key, so a caller learns
    // of the refusal only through errorDialog and the missing command.
    QVERIFY(fixture.editor.setData(fixture.editor.index(1, 2), QStringLiteral("k2")));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(fixture.stack.count(), 0);
    QCOMPARE(fixture.map()->getData(1, 2).toString(), QStringLiteral("k1"));

    // The item's own key is no conflict.
    QVERIFY(fixture.editor.setData(fixture.editor.index(1, 2), QStringLiteral("k1")));
    QCOMPARE(refused.count(), 1);
    // Setting the same key again is not filtered out: it still pushes a command.
    QCOMPARE(fixture.stack.count(), 1);
}

void TestMapModelEditor::editableColumns()
{
    Fixture fixture(1);
    CMapModelEditor &editor = fixture.editor;
    // Asks for the flags anew on each call, so the same lambda sees the effect of
    // setEnableKeyChange further down.
    const auto editable = [&editor](int column) {
        return editor.flags(editor.index(0, column)).testFlag(Qt::ItemIsEditable);
    };
    QVERIFY(editable(0) && editable(1) && editable(3));
    QVERIFY(!editable(2));
    QVERIFY(!editable(4));
    for (int column = 0; column < 5; ++column) {
        const Qt::ItemFlags flags = editor.flags(editor.index(0, column));
        QVERIFY(flags.testFlag(Qt::ItemIsDragEnabled) && flags.testFlag(Qt::ItemIsSelectable));
    }
    // The switch affects the key column alone; the file column stays closed to in-place editing in
    // both states.
    editor.setEnableKeyChange(true);
    QVERIFY(editable(2));
    QVERIFY(!editable(4));
    editor.setEnableKeyChange(false);
    QVERIFY(!editable(2));
    QCOMPARE(editor.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Key"));
}

// The slots the page's QML views call, each one command on the path it names.
void TestMapModelEditor::slotsIssueCommands()
{
    Fixture fixture(3);
    CMapModelEditor &editor = fixture.editor;
    const QString path = fixture.block->path();
    // The three additions are appended after the fixture's rows 0 to 2, as rows 3 (text), 4 (key)
    // and 5 (image). The removals below rely on these positions.
    editor.addText(path, 0.1, 0.2, QStringLiteral("text"));
    editor.addKey(path, 0.3, 0.4, QStringLiteral("key"));
    editor.addImage(path, 0.5, 0.6, QStringLiteral("image.png"));
    editor.setItemText(path, 0, QStringLiteral("T"));
    editor.setItemKey(path, 0, QStringLiteral("K"));
    editor.setItemImage(path, 0, QStringLiteral("I.png"));
    editor.moveItem(path, 1, 0.25, 0.75);
    // Row 5 is the image, which leaves five items. The next call then takes two rows from row 3,
    // the text and the key, which brings the count back to 3.
    editor.removeItem(path, 5);
    editor.removeItems(path, 3, 2);
    QStringList texts;
    for (int i = 0; i < fixture.stack.count(); ++i)
        texts.append(fixture.stack.text(i));
    // The command texts appear in call order. A single row gives "Remove item" and two rows give
    // "Remove items", which the deletion series tests also depend on.
    QCOMPARE(texts, QStringList({"Add text item on delegate", "Add key item on delegate",
                                 "Add image item on delegate", "Change item text on delegate",
                                 "Change item key on delegate", "Change item image on delegate",
                                 "Move item on delegate", "Remove item on delegate", "Remove items on delegate"}));
    QCOMPARE(fixture.map()->count(), 3);
    QCOMPARE(fixture.map()->itemAt(0).text, QStringLiteral("T"));
    QCOMPARE(fixture.map()->itemAt(0).key, QStringLiteral("K"));
    QCOMPARE(fixture.map()->itemAt(0).file, QStringLiteral("I.png"));
    QCOMPARE(fixture.map()->itemAt(1).x, 0.25);
    QCOMPARE(fixture.map()->itemAt(1).y, 0.75);
}

// Rows 1-2 and 5 selected in the inspector's table view: one undo step, whose undo puts all three back.
void TestMapModelEditor::deletionSeries()
{
    Fixture fixture(7);
    CMapModelEditor &editor = fixture.editor;
    const QStringList before = fixture.texts();
    // Declared after the fixture, so the view is destroyed before the editor it shows.
    CTableView table;
    table.setModel(&editor);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setDeleteEnabled(true);
    // Selected out of order on purpose: the result must not depend on the order of selection. The
    // numbers all refer to the rows before the removal; were row 1 taken out first, t5 would
    // already sit at row 4.
    for (int row : {5, 1, 2})
        table.selectionModel()->select(editor.index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table.deleteSelectedRows();
    QCOMPARE(fixture.stack.count(), 1);
    QCOMPARE(fixture.stack.text(0), QStringLiteral("Remove items on delegate"));
    QCOMPARE(fixture.texts(), QStringList({"t0", "t3", "t4", "t6"}));
    QCOMPARE(editor.rowCount(), 4);
    fixture.stack.undo();
    QCOMPARE(fixture.texts(), before);
    // Checks through the editor that undo put the item back at its old row, not merely somewhere
    // in the list.
    QCOMPARE(editor.index(5, 3).data().toString(), QStringLiteral("t5"));

    // Nothing goes while a series is open.
    QVERIFY(editor.beginDeletionSeries());
    // Inside a series removeRows only collects the row, and it answers false because nothing has
    // gone yet. The removal happens in endDeletionSeries, where the count drops from 7 to 6.
    QVERIFY(!editor.removeRows(5, 1));
    QCOMPARE(fixture.stack.count(), 1);
    QCOMPARE(editor.rowCount(), 7);
    editor.endDeletionSeries();
    QCOMPARE(editor.rowCount(), 6);

    // Outside a series, removeRows still answers false after its command has removed the rows.
    QVERIFY(!editor.removeRows(0, 2));
    QCOMPARE(fixture.texts(), QStringList({"t2", "t3", "t4", "t6"}));
    // A valid parent is refused. Since the answer is false in either case, the unchanged count of
    // 4 is what tells the two apart.
    QVERIFY(!editor.removeRows(0, 1, editor.index(0, 0)));
    QCOMPARE(fixture.map()->count(), 4);
}

void TestMapModelEditor::deletionSeriesRules()
{
    Fixture fixture(4);
    CMapModelEditor &editor = fixture.editor;
    // Row 3 is collected under a foreign path, the second begin is refused without clearing it,
    // and the removal of zero rows adds nothing. The end therefore removes only t3.
    QVERIFY(editor.beginDeletionSeries());
    editor.removeItem(QStringLiteral("elsewhere"), 3);
    QVERIFY(!editor.beginDeletionSeries());
    editor.removeItems(fixture.block->path(), 0, 0);
    editor.endDeletionSeries();
    // The collected row survived the second begin; the series removes from the shown block whatever path
    // the collected calls named.
    QCOMPARE(fixture.stack.count(), 1);
    QCOMPARE(fixture.texts(), QStringList({"t0", "t1", "t2"}));

    // A series without rows still issues its (empty) removal.
    QVERIFY(editor.beginDeletionSeries());
    editor.endDeletionSeries();
    QCOMPARE(fixture.stack.count(), 2);
    // A series of zero rows takes the singular text, and the map keeps its three items although
    // the stack grows by one.
    QCOMPARE(fixture.stack.text(1), QStringLiteral("Remove item on delegate"));
    QCOMPARE(fixture.map()->count(), 3);
    // A finished series leaves the editor ready for the next one, even if it was empty.
    QVERIFY(editor.beginDeletionSeries());
    editor.endDeletionSeries();
}

void TestMapModelEditor::followsItemMap()
{
    Fixture fixture(3);
    CMapModelEditor &editor = fixture.editor;
    QSignalSpy aboutToReset(&editor, &QAbstractItemModel::modelAboutToBeReset);
    // Setting the list that is already shown must not reset the editor, since a reset would cost
    // the views their selection and scroll position.
    editor.setModel(fixture.map());
    QCOMPARE(aboutToReset.count(), 0);

    QSignalSpy inserted(&editor, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&editor, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&editor, &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(&editor, &QAbstractItemModel::dataChanged);
    QSignalSpy mapChanged(fixture.map(), &QAbstractItemModel::dataChanged);
    fixture.map()->addData(0, 0, QString(), QStringLiteral("t3"), QString());
    QCOMPARE(inserted.count(), 1);
    // The arguments of rowsInserted are parent, first and last, so index 1 is the first new row:
    // 3, after the existing rows 0 to 2.
    QCOMPARE(inserted.first().at(1).toInt(), 3);
    fixture.map()->setItemText(1, QStringLiteral("changed"));
    QVERIFY(mapChanged.count() > 0);
    // Compared with the map's own signals instead of a fixed number, so the test holds however
    // many signals one text change causes.
    QCOMPARE(changed.count(), mapChanged.count());
    for (int i = 0; i < changed.count(); ++i) {
        // Arguments 0 and 1 of dataChanged are the top left and bottom right cells. They must be
        // translated into indexes of the editor, because a view cannot use indexes that belong to
        // another model.
        for (int corner : {0, 1}) {
            const auto ours = changed.at(i).at(corner).value<QModelIndex>();
            const auto theirs = mapChanged.at(i).at(corner).value<QModelIndex>();
            QCOMPARE(ours.model(), &editor);
            QCOMPARE(ours.row(), theirs.row());
            QCOMPARE(ours.column(), theirs.column());
        }
        QCOMPARE(changed.at(i).at(2), mapChanged.at(i).at(2));
    }
    // The destination counts rows before the move, so 4 means behind the last of four rows and t0
    // lands at row 3.
    QVERIFY(fixture.map()->moveRows(QModelIndex(), 0, 1, QModelIndex(), 4));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(editor.index(3, 3).data().toString(), QStringLiteral("t0"));
    fixture.map()->removeItem(0);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(editor.rowCount(), 3);

    fixture.map()->clearModel();
    QCOMPARE(aboutToReset.count(), 1);
    QCOMPARE(editor.rowCount(), 0);

    // Another list replaces the first one, whose changes no longer reach the editor.
    CGenericMapModel other;
    other.addData(0, 0, QString(), QStringLiteral("o"), QString());
    editor.setModel(&other);
    QCOMPARE(aboutToReset.count(), 2);
    QCOMPARE(editor.index(0, 3).data().toString(), QStringLiteral("o"));
    // Adds to the list that is no longer shown; the insert count staying at 1 proves that its
    // signals were disconnected.
    fixture.map()->addData(0, 0, QString(), QString(), QString());
    QCOMPARE(inserted.count(), 1);
    // Detaches the editor while the local list still exists; the list is destroyed before the
    // fixture's editor.
    editor.setModel(nullptr);
    QCOMPARE(editor.rowCount(), 0);
}

void TestMapModelEditor::thumbnail_data()
{
    // The expected size is the picture fitted into iconSize with its proportions kept. An invalid
    // QSize() stands for no thumbnail; QSize(0, 0) would not do, as Qt counts it as valid.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<QSize>("expected");

    // The picture is 200 by 100, so a box of 80 by 80 limits the width: the factor is 0.4 and the
    // result 80 by 40.
    QTest::newRow("wide picture") << "wide.png" << QSize(80, 80) << QSize(80, 40);
    QTest::newRow("other size") << "wide.png" << QSize(40, 40) << QSize(40, 20);
    // Here the height is the limit: 50 by 200 times 0.4 gives 20 by 80.
    QTest::newRow("in a folder") << "folder/tall.png" << QSize(80, 80) << QSize(20, 80);
    // The test does write a readable picture to this place, so the empty result comes from the
    // location and not from a missing file. The same goes for the absolute path below, which names
    // the existing wide.png.
    QTest::newRow("outside the cache") << "../outside.png" << QSize(80, 80) << QSize();
    QTest::newRow("absolute") << CAppPaths::cachePath() + QStringLiteral("wide.png") << QSize(80, 80) << QSize();
    QTest::newRow("missing") << "missing.png" << QSize(80, 80) << QSize();
    QTest::newRow("not a picture") << "broken.png" << QSize(80, 80) << QSize();
    QTest::newRow("no file") << "" << QSize(80, 80) << QSize();
}

void TestMapModelEditor::thumbnail()
{
    QFETCH(QString, name);
    QFETCH(QSize, iconSize);
    QFETCH(QSize, expected);

    const QString cache = CAppPaths::cachePath();
    // Creates the cache directory too if it is not there, and succeeds if both exist. The files
    // are written again for each data row, so a row can also be run on its own.
    QVERIFY(QDir().mkpath(cache + QStringLiteral("folder")));
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    QVERIFY(wide.save(cache + QStringLiteral("wide.png")));
    QVERIFY(wide.save(cache + QStringLiteral("../outside.png")));
    QVERIFY(QImage(50, 200, QImage::Format_RGB32).save(cache + QStringLiteral("folder/tall.png")));
    QFile broken(cache + QStringLiteral("broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing flushes the text to disk before the editor tries to read it as a picture.
    broken.close();

    Fixture fixture(1);
    fixture.map()->setItemFile(0, name);
    fixture.editor.setIconSize(iconSize);
    const QModelIndex cell = fixture.editor.index(0, 4);
    // The name is given under both roles even where no thumbnail can be made, so the cell still
    // shows which file the item refers to.
    QCOMPARE(cell.data(fileNameRole).toString(), name);
    QCOMPARE(cell.data().toString(), name);
    const QVariant decoration = cell.data(Qt::DecorationRole);
    // Without a thumbnail the cell shows what the item list gives: nothing.
    QCOMPARE(decoration.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(decoration.value<QPixmap>().size(), expected);
    QVERIFY(!fixture.editor.index(0, 3).data(Qt::DecorationRole).isValid());
    QVERIFY(!fixture.editor.index(0, 3).data(fileNameRole).isValid());
}

// A picture is read once; later repaints take the cached thumbnail, also after several large pictures
// were read for other rows.
void TestMapModelEditor::thumbnailCached()
{
    // QPixmapCache is shared by the whole process, so thumbnails left by earlier tests are dropped
    // first.
    QPixmapCache::clear();
    const QString cache = CAppPaths::cachePath();
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(cache + QStringLiteral("once.png")));
    // At 4 bytes a pixel each large picture takes 3 MiB, 12 MiB for the four rows, while
    // QPixmapCache holds 10 MiB by default. Were full pictures cached instead of thumbnails, the
    // first one could be pushed out.
    QImage large(1024, 768, QImage::Format_RGB32);
    large.fill(Qt::green);
    Fixture fixture(5);
    fixture.map()->setItemFile(0, QStringLiteral("once.png"));
    // No icon size is set here, so the editor's default applies: 300 by 150 becomes 80 by 40, and
    // 1024 by 768 below becomes 80 by 60.
    QCOMPARE(fixture.editor.index(0, 4).data(Qt::DecorationRole).value<QPixmap>().size(), QSize(80, 40));
    for (int row = 1; row < 5; ++row) {
        const QString name = QStringLiteral("large%1.png").arg(row);
        QVERIFY(large.save(cache + name));
        fixture.map()->setItemFile(row, name);
        QCOMPARE(fixture.editor.index(row, 4).data(Qt::DecorationRole).value<QPixmap>().size(), QSize(80, 60));
    }
    // With the file gone, the thumbnail asked for next can only come from the cache.
    QVERIFY(QFile::remove(cache + QStringLiteral("once.png")));
    QCOMPARE(fixture.editor.index(0, 4).data(Qt::DecorationRole).value<QPixmap>().size(), QSize(80, 40));
}

void TestMapModelEditor::dragReorders()
{
    Fixture fixture(4);
    CMapModelEditor &editor = fixture.editor;
    QVERIFY(editor.mimeTypes().contains(QStringLiteral("application/x-tarnovelkin-map-model")));
    QVERIFY(editor.supportedDropActions().testFlag(Qt::MoveAction));
    // Both cells lie in row 0, as when a whole row is selected, and must count as one dragged
    // item. The caller owns the returned data, hence the unique_ptr.
    std::unique_ptr<QMimeData> drag(editor.mimeData({editor.index(0, 1), editor.index(0, 3)}));
    QVERIFY(drag);
    // The drop goes in front of row 3, counted before the move, so t0 ends up between t2 and t3.
    QVERIFY(editor.dropMimeData(drag.get(), Qt::MoveAction, 3, 0, QModelIndex()));
    QCOMPARE(fixture.texts(), QStringList({"t1", "t2", "t0", "t3"}));
    QVERIFY(editor.moveRows(QModelIndex(), 0, 1, QModelIndex(), 4));
    QCOMPARE(fixture.texts(), QStringList({"t2", "t0", "t3", "t1"}));
    QVERIFY(!editor.moveRows(editor.index(0, 0), 0, 1, QModelIndex(), 4));
    // Reordering by drop or moveRows changes the list directly without issuing a command, so it
    // cannot be undone through the stack.
    QCOMPARE(fixture.stack.count(), 0);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it; otherwise its meta-object code would be missing at link time.
KESTROVA_WIDGETS_TEST_MAIN(TestMapModelEditor)
#include "tst_map_model_editor.moc"
