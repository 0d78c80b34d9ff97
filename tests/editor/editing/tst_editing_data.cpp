// The item-map, block transform and data commands without a window: item list edits with their texts,
// merges and undo; conversions of blocks to other widget kinds with their carried content and full undo;
// cells and rows of a database table, the Parse query list and the list of databases.
#include "kinds/cabstractdelegate.h"
#include "kinds/animation/canimationdelegate.h"
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "cdatabasemodelcommand.h"
#include "blockdata/cdatabasesmodel.h"
#include "kinds/controls/ccontrolsdelegate.h"
#include "kinds/cdelegatesinfo.h"
#include "kinds/diorama/cdioramadelegate.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "cmapmodelcommand.h"
#include "tree/cpage.h"
#include "blockdata/cparse.h"
#include "blockdata/cparsequeriesmodel.h"
#include "cparsequeriesmodelcommand.h"
#include "tree/cproject.h"
#include "csqlactionsprocessor.h"
#include "csqldatacommand.h"
#include "csqldatarowcommand.h"
#include "csqlupdateinformator.h"
#include "ctransformblockcommand.h"
#include "kinds/web/cwebdelegate.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QUndoStack>
#include <memory>

namespace {
// A registered project with one page.
struct Fixture
{
    // The body runs once both members are initialised, so project is complete here and the nullptr
    // default of page is replaced at once.
    Fixture() { page = project.magazine()->createPage(); }
    // Item i gets x = i, y = 10 * i, key "k<i>", text "t<i>" and file "f<i>.png"; item 2, for
    // instance, is (2, 20, "k2", "t2", "f2.png"). The tests count on these values when they look
    // for a field by name or number. With the default of 0 the block stays without items.
    CBlock *addBlock(const QString &kind, int items = 0)
    {
        auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, kind));
        for (int i = 0; i < items; ++i)
            block->processor()->mapModel()->addData(i, 10 * i, QStringLiteral("k%1").arg(i),
                                                    QStringLiteral("t%1").arg(i),
                                                    QStringLiteral("f%1.png").arg(i));
        return block;
    }

    CProject project{nullptr, true};
    CPage *page = nullptr;
};

// The model is looked up through the processor at each call, so the tests can go on using this
// after a conversion without holding an old model pointer.
CGenericMapModel *items(CBlock *block)
{
    return block->processor()->mapModel();
}

// Every field of every item, one line per item.
QStringList itemLines(CBlock *block)
{
    QStringList lines;
    for (int row = 0; row < items(block)->count(); ++row) {
        QStringList fields;
        // The field numbers are 0 for x, 1 for y, 2 for the key, 3 for the text and 4 for the
        // image file. Item 1 made by addBlock becomes "1|10|k1|t1|f1.png".
        for (int field = 0; field < 5; ++field)
            fields.append(items(block)->getData(row, field).toString());
        lines.append(fields.join(QLatin1Char('|')));
    }
    return lines;
}

// The text of every property of the delegate, by index.
QStringList propertyTexts(CAbstractGeneratedClass *delegate)
{
    // The texts are matched by position, so two lists can be compared meaningfully only for
    // delegates of the same kind.
    QStringList texts;
    for (int index = 0; index < delegate->propertiesCount(); ++index)
        texts.append(delegate->getProperty(index));
    return texts;
}

// A database file in the databases folder with table "data": rows (a, b) = (i, "v<i>") for i from 0.
void makeDatabase(const QString &fileName, int rows)
{
    const QString path = CAppPaths::databasesPath() + fileName;
    // A file left by an earlier call has to go, because CREATE TABLE fails when the table "data"
    // already exists.
    QFile::remove(path);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        database.setDatabaseName(path);
        // A failing QVERIFY leaves this helper but not the test that called it; the failure is
        // recorded and the caller carries on.
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE data(a INTEGER, b TEXT)")));
        // The recursion starts with 0 and adds x + 1 while x is below rows - 1: with rows = 3 the
        // limit is 2 and the table gets 0, 1 and 2. The starting row is inserted whatever the
        // limit is, so rows must be at least 1.
        QVERIFY(query.exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c "
                                          "WHERE x < %1) INSERT INTO data(a, b) SELECT x, 'v' || x FROM c;")
                               .arg(rows - 1)));
    }
    // The block above ends the lives of the query and the database object first.
    // QSqlDatabase::removeDatabase warns that the connection is still in use while such objects
    // exist.
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
}

// Every row of the table, read through a connection of its own: "a|b" per row.
QStringList tableRows(const QString &fileName)
{
    // The list stays empty when the file cannot be opened, so a failed open looks the same as an
    // empty table.
    QStringList rows;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        database.setDatabaseName(CAppPaths::databasesPath() + fileName);
        if (database.open()) {
            // There is no ORDER BY: SQLite scans this plain table in rowid order, so an appended
            // row is read last. The tests on undone deletions and insertions depend on that.
            QSqlQuery query(QStringLiteral("SELECT a, b FROM data"), database);
            while (query.next())
                rows.append(query.value(0).toString() + QLatin1Char('|') + query.value(1).toString());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return rows;
}

// The end is exclusive: rowsBetween(0, 2) gives "0|v0" and "1|v1", and equal bounds give an empty
// list. The format matches tableRows, so the two lists can be compared directly and parts can be
// joined with +.
QStringList rowsBetween(int first, int end)
{
    QStringList rows;
    // arg replaces both occurrences of %1 with the same number.
    for (int i = first; i < end; ++i)
        rows.append(QStringLiteral("%1|v%1").arg(i));
    return rows;
}

// The name is the class name in lower case, "D" giving "d", so a test can tell which of the two
// fields was changed or restored.
CParseQuery parseQuery(const QString &className)
{
    CParseQuery query;
    query.name = className.toLower();
    query.className = className;
    return query;
}

// The caller owns the command until it is pushed; QUndoStack::push then takes it over and deletes
// it when it is merged, dropped or cleared.
CMapModelCommand *mapCommand(const QString &path)
{
    return new CMapModelCommand(path);
}
}

// Qt Test runs the private slots in the order of their declaration on one object. They share
// m_root, the static CAppPaths settings and the CSqlUpdateInformator instance, so the database
// tests use file names of their own and those that count changes create their own spy.
class TestEditingData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Qt Test calls a slot with the suffix _data before the slot of the same name and then runs
    // that test once for each row added. The column names and types must match the QFETCH lines.
    void removeItems_data();
    void removeItems();
    void addUndoRemovesItsRow();
    void moveMerges();
    void additionsStayApart();
    void editsOfTwoBlocksStayApart();
    void setOrAddImageItem();
    void missingBlock();

    void convertGalleryToAnimation();
    void convertKeepsDefaults();
    void convertToImageButton();
    void convertTextToWeb();
    void convertWithoutCarryOver();
    void convertToDiorama_data();
    void convertToDiorama();
    void convertStopsAtMissingBlock();

    void deleteRowComesBackAtEnd_data();
    void deleteRowComesBackAtEnd();
    void insertRow();
    void cellUndo();
    void refusedDatabase_data();
    void refusedDatabase();

    void queries();
    void databaseSettings();
    void createDatabase_data();
    void createDatabase();

private:
    // The directory is deleted together with the test object, and with it the cache folder, the
    // pictures and the databases made by the tests.
    QTemporaryDir m_root;
};

// Qt Test calls this once before the other slots, and a failure here keeps the tests from running,
// so none of them works on paths outside m_root.
void TestEditingData::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The cache lies one level below m_root, so a name such as "../x.png" leaves the cache but
    // still lands in the temporary directory, where the tests can put a file or look for one.
    QDir().mkpath(m_root.filePath(QStringLiteral("cache")));
    // The closing slash is needed because the paths are built by plain joining, as in cachePath()
    // + "picture.png".
    CAppPaths::setCachePath(m_root.filePath(QStringLiteral("cache")) + QLatin1Char('/'));
    CAppPaths::setIsEditor(true);
    CAppPaths::init();
    // Databases and cached pictures share one folder in this setup; the tests rely on it when they
    // expect "../x.sqlite" to mean a file directly in m_root.
    QCOMPARE(CAppPaths::databasesPath(), CAppPaths::cachePath());
}

void TestEditingData::removeItems_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QString>("text");
    // The rows are given unsorted on purpose of the check: {1, 5, 3} has to come out as {5, 3, 1},
    // highest first, and the text has to use the plural for more than one row.
    QTest::newRow("three") << QList<int>{1, 5, 3} << QList<int>{5, 3, 1}
                           << QStringLiteral("Remove items on delegate");
    QTest::newRow("one") << QList<int>{2} << QList<int>{2} << QStringLiteral("Remove item on delegate");
}

void TestEditingData::removeItems()
{
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, order);
    QFETCH(QString, text);
    Fixture fixture;
    CBlock *gallery = fixture.addBlock(QStringLiteral("Gallery"), 7);
    const QStringList before = itemLines(gallery);
    QUndoStack stack;
    auto *command = mapCommand(gallery->path());
    command->removeItems(rows);
    // The order is already settled before the push, when removeItems has been called.
    QCOMPARE(command->rows(), order);
    QCOMPARE(command->text(), text);
    // QUndoStack::push calls redo on the command, so the items are gone when it returns.
    stack.push(command);
    QStringList expected = before;
    // Going from the highest row down keeps the remaining numbers valid: taking 5, 3 and 1 from
    // seven items leaves 0, 2, 4 and 6. Had row 1 gone first, the old row 5 would already be at 4.
    for (int row : order)
        expected.removeAt(row);
    QCOMPARE(itemLines(gallery), expected);
    stack.undo();
    QCOMPARE(itemLines(gallery), before);
    stack.redo();
    QCOMPARE(itemLines(gallery), expected);
}

void TestEditingData::addUndoRemovesItsRow()
{
    Fixture fixture;
    CBlock *gallery = fixture.addBlock(QStringLiteral("Gallery"), 3);
    const QStringList before = itemLines(gallery);
    QUndoStack stack;
    auto *command = mapCommand(gallery->path());
    command->addImageItem(0.5, 0.25, QStringLiteral("new.png"));
    QCOMPARE(command->text(), QStringLiteral("Add image item on delegate"));
    stack.push(command);
    // Rows 0 to 2 are taken, so the new item is appended at 3. The row is read after the push, and
    // undo has to remove exactly this one.
    QCOMPARE(command->row(), 3);
    QCOMPARE(items(gallery)->getData(3, 4).toString(), QStringLiteral("new.png"));
    QCOMPARE(items(gallery)->getData(3, 0).toDouble(), 0.5);
    stack.undo();
    QCOMPARE(itemLines(gallery), before);
}

void TestEditingData::moveMerges()
{
    Fixture fixture;
    CBlock *gallery = fixture.addBlock(QStringLiteral("Gallery"), 4);
    const QStringList before = itemLines(gallery);
    QUndoStack stack;
    // Each command sets an absolute position and does not add to the last one, so after ten steps
    // the item is at (10, 20).
    for (int step = 1; step <= 10; ++step) {
        auto *command = mapCommand(gallery->path());
        command->moveItem(2, step, 2 * step);
        // From the second step on, the command is merged into the entry on the stack and deleted
        // by push, so its pointer must not be used afterwards.
        stack.push(command);
    }
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.text(0), QStringLiteral("Move item on delegate"));
    QCOMPARE(items(gallery)->itemAt(2).x, 10.0);
    QCOMPARE(items(gallery)->itemAt(2).y, 20.0);
    // One undo has to go back to the position before the first step, (2, 20), and not to that of
    // the ninth, (9, 18).
    stack.undo();
    QCOMPARE(itemLines(gallery), before);
}

void TestEditingData::additionsStayApart()
{
    Fixture fixture;
    CBlock *gallery = fixture.addBlock(QStringLiteral("Gallery"), 1);
    QUndoStack stack;
    for (const QString &key : {QStringLiteral("a"), QStringLiteral("b")}) {
        auto *command = mapCommand(gallery->path());
        command->addKeyItem(0, 0, key);
        stack.push(command);
    }
    // Merged additions would let a single undo remove both items, which the next checks rule out:
    // the original item and "a" must remain.
    QCOMPARE(stack.count(), 2);
    QCOMPARE(stack.text(0), QStringLiteral("Add key item on delegate"));
    stack.undo();
    QCOMPARE(items(gallery)->count(), 2);
    QCOMPARE(items(gallery)->getData(1, 2).toString(), QStringLiteral("a"));
}

// The same row on two blocks: two entries, and undo of the second leaves the first block's edit.
void TestEditingData::editsOfTwoBlocksStayApart()
{
    Fixture fixture;
    CBlock *first = fixture.addBlock(QStringLiteral("Gallery"), 3);
    CBlock *second = fixture.addBlock(QStringLiteral("Gallery"), 3);
    QUndoStack stack;
    for (CBlock *block : {first, second}) {
        auto *command = mapCommand(block->path());
        // Row and operation are the same for both commands; only the block path differs, and that
        // has to be enough to keep them from merging.
        command->setItemText(2, QStringLiteral("edited"));
        stack.push(command);
    }
    QCOMPARE(stack.count(), 2);
    stack.undo();
    QCOMPARE(items(first)->getData(2, 3).toString(), QStringLiteral("edited"));
    QCOMPARE(items(second)->getData(2, 3).toString(), QStringLiteral("t2"));

    // Typing into one item's text stays one entry.
    auto *again = mapCommand(second->path());
    again->setItemText(2, QStringLiteral("e"));
    // Pushing after an undo deletes the undone entry, so the stack holds the edit of the first
    // block and this one.
    stack.push(again);
    auto *more = mapCommand(second->path());
    more->setItemText(2, QStringLiteral("ed"));
    stack.push(more);
    // "ed" was merged into the entry of "e", so the count is still 2 and the undo below skips "e"
    // and restores "t2".
    QCOMPARE(stack.count(), 2);
    stack.undo();
    QCOMPARE(items(second)->getData(2, 3).toString(), QStringLiteral("t2"));
}

void TestEditingData::setOrAddImageItem()
{
    Fixture fixture;
    CBlock *gallery = fixture.addBlock(QStringLiteral("Gallery"), 4);
    QUndoStack stack;
    // The suffix ":2" names the item within the block. With it the command changes the image of
    // row 2; without it, as further down, the same call adds an item.
    auto *change = mapCommand(gallery->path() + QStringLiteral(":2"));
    change->setOrAddImageItem(QStringLiteral("other.png"), 1, 1);
    // The choice between changing and adding is made by the call itself, so operation, row and
    // text can be checked before the push.
    QCOMPARE(change->operation(), int(CMapModelCommand::SetItemImage));
    QCOMPARE(change->row(), 2);
    QCOMPARE(change->text(), QStringLiteral("Change item image on delegate"));
    stack.push(change);
    QCOMPARE(items(gallery)->count(), 4);
    QCOMPARE(items(gallery)->getData(2, 4).toString(), QStringLiteral("other.png"));
    stack.undo();
    QCOMPARE(items(gallery)->getData(2, 4).toString(), QStringLiteral("f2.png"));

    auto *add = mapCommand(gallery->path());
    add->setOrAddImageItem(QStringLiteral("added.png"), 1, 1);
    QCOMPARE(add->operation(), int(CMapModelCommand::AddImageItem));
    stack.push(add);
    // Four items take rows 0 to 3, so the added one is found at row 4.
    QCOMPARE(items(gallery)->getData(4, 4).toString(), QStringLiteral("added.png"));
}

void TestEditingData::missingBlock()
{
    Fixture fixture;
    CBlock *gallery = fixture.addBlock(QStringLiteral("Gallery"), 2);
    const QStringList before = itemLines(gallery);
    QUndoStack stack;
    auto *command = mapCommand(QStringLiteral("no/such/block"));
    command->removeItems({0});
    // The expected message has to be announced before the call that writes it. Qt Test also fails
    // the test when it does not appear, so this line checks that redo reached the branch for a
    // missing block.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("redoImplementation.*Not a block")));
    stack.push(command);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("undoImplementation.*Not a block")));
    // The command stays on the stack although its redo found no block, so undo is called too and
    // has to report the same condition without touching the gallery.
    stack.undo();
    QCOMPARE(itemLines(gallery), before);
}

void TestEditingData::convertGalleryToAnimation()
{
    Fixture fixture;
    CBlock *gallery = fixture.addBlock(QStringLiteral("Gallery"), 5);
    // Settings away from their defaults, which undo must give back.
    CAbstractGeneratedClass *settings = gallery->delegate();
    settings->setProperty(3, QStringLiteral("2"));
    settings->setProperty(7, QStringLiteral("4.5"));
    settings->setProperty(10, QStringLiteral("#e0a030"));
    // Taken after the three settings were changed, so the comparison after undo fails if the
    // command restores a delegate with default values.
    const QStringList properties = propertyTexts(gallery->delegate());
    const QStringList before = itemLines(gallery);
    QUndoStack stack;
    auto *command = new CTransformBlockCommand({gallery->path()});
    command->setTargetKind(CBlock::Animation);
    QCOMPARE(command->text(), QStringLiteral("Convert"));
    stack.push(command);
    QCOMPARE(gallery->delegateType(), CBlock::Animation);
    // The files of the items become one text in row order, separated by line breaks.
    QCOMPARE(gallery->processor()->animationDelegate()->imagesList(),
             QStringLiteral("f0.png\nf1.png\nf2.png\nf3.png\nf4.png"));
    // The images are moved and not copied: the list holds them now and the item map is empty.
    QCOMPARE(items(gallery)->count(), 0);
    stack.undo();
    QCOMPARE(gallery->delegateType(), CBlock::Gallery);
    // The delegate is asked for again; the pointer in settings was obtained before the conversion
    // and is not used after it.
    QCOMPARE(propertyTexts(gallery->delegate()), properties);
    QCOMPARE(itemLines(gallery), before);
    stack.redo();
    QCOMPARE(gallery->delegateType(), CBlock::Animation);

    // Never merging: a second conversion is its own entry.
    auto *back = new CTransformBlockCommand({gallery->path()});
    back->setTargetKind(CBlock::Gallery);
    stack.push(back);
    QCOMPARE(stack.count(), 2);
    // Converting back splits the image list into items again, one for each of its five lines.
    QCOMPARE(items(gallery)->count(), 5);
}

void TestEditingData::convertKeepsDefaults()
{
    Fixture fixture;
    CBlock *text = fixture.addBlock(QStringLiteral("Article"));
    QUndoStack stack;
    auto *command = new CTransformBlockCommand({text->path()});
    command->setTargetKind(CBlock::Controls);
    stack.push(command);
    // Created without an owner, so the unique_ptr can delete it. An article whose settings were
    // not touched must give the same property texts as this new delegate.
    std::unique_ptr<CAbstractDelegate> fresh(CDelegatesInfo::createDelegate(CBlock::Controls, nullptr));
    QCOMPARE(propertyTexts(text->delegate()), propertyTexts(fresh.get()));
}

void TestEditingData::convertToImageButton()
{
    Fixture fixture;
    CBlock *gallery = fixture.addBlock(QStringLiteral("Gallery"), 1);
    QUndoStack stack;
    auto *command = new CTransformBlockCommand({gallery->path()});
    command->setTargetKind(CBlock::Controls);
    stack.push(command);
    CControlsDelegate *controls = gallery->processor()->controlsDelegate();
    QVERIFY(controls);
    QCOMPARE(controls->buttonImage(), QStringLiteral("f0.png"));
    // The gallery has a single item, so there is an image for the button itself but none for its
    // selected state.
    QCOMPARE(controls->buttonSelectedImage(), QString());
    QCOMPARE(int(controls->controlType()), 10);
    QCOMPARE(items(gallery)->count(), 0);
}

void TestEditingData::convertTextToWeb()
{
    Fixture fixture;
    CBlock *text = fixture.addBlock(QStringLiteral("Article"));
    CAbstractGeneratedClass *settings = text->delegate();
    // Property 0 of the article delegate is what the conversion carries over as the web address.
    // The loopback address keeps any loading on this machine.
    settings->setProperty(0, QStringLiteral("http://127.0.0.1:9/"));
    QUndoStack stack;
    auto *command = new CTransformBlockCommand({text->path()});
    command->setTargetKind(CBlock::Web);
    stack.push(command);
    QCOMPARE(text->processor()->webDelegate()->webUrl(), QStringLiteral("http://127.0.0.1:9/"));
}

void TestEditingData::convertWithoutCarryOver()
{
    Fixture fixture;
    CBlock *web = fixture.addBlock(QStringLiteral("Web"));
    web->processor()->webDelegate()->setWebUrl(QStringLiteral("http://127.0.0.1:9/page"));
    QUndoStack stack;
    auto *command = new CTransformBlockCommand({web->path()});
    command->setTargetKind(CBlock::Calendar);
    stack.push(command);
    QCOMPARE(web->delegateType(), CBlock::Calendar);
    std::unique_ptr<CAbstractDelegate> fresh(CDelegatesInfo::createDelegate(CBlock::Calendar, nullptr));
    // Nothing of the web block goes into the calendar, so the address checked after undo cannot
    // come from the new delegate; the command must have kept it.
    QCOMPARE(propertyTexts(web->delegate()), propertyTexts(fresh.get()));
    stack.undo();
    QCOMPARE(web->delegateType(), CBlock::Web);
    QCOMPARE(web->processor()->webDelegate()->webUrl(), QStringLiteral("http://127.0.0.1:9/page"));
}

void TestEditingData::convertToDiorama_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("in the cache") << QStringLiteral("picture.png") << 64 << 32;
    // Width and height are expected to be 0 here, although the file exists and could be measured.
    QTest::newRow("outside the cache") << QStringLiteral("../x.png") << 0 << 0;
}

// A name reaching outside the cache is carried over unmeasured.
void TestEditingData::convertToDiorama()
{
    QFETCH(QString, file);
    QFETCH(int, width);
    QFETCH(int, height);
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(CAppPaths::cachePath() + QStringLiteral("picture.png")));
    // The same 64 by 32 picture is saved inside and outside the cache. A size of 0 in the second
    // case therefore comes from the name being refused and not from a missing file.
    QVERIFY(picture.save(m_root.filePath(QStringLiteral("x.png"))));
    Fixture fixture;
    CBlock *gallery = fixture.addBlock(QStringLiteral("Gallery"));
    items(gallery)->addData(0, 0, QString(), QString(), file);
    QUndoStack stack;
    auto *command = new CTransformBlockCommand({gallery->path()});
    command->setTargetKind(CBlock::Diorama);
    stack.push(command);
    CDioramaDelegate *diorama = gallery->processor()->dioramaDelegate();
    QVERIFY(diorama);
    // The name is carried over unchanged in both cases; only the size depends on where it leads.
    QCOMPARE(diorama->backgroundImage(), file);
    QCOMPARE(diorama->imageWidth(), width);
    QCOMPARE(diorama->imageHeight(), height);
    QCOMPARE(items(gallery)->count(), 0);
}

void TestEditingData::convertStopsAtMissingBlock()
{
    Fixture fixture;
    CBlock *first = fixture.addBlock(QStringLiteral("Gallery"), 2);
    CBlock *third = fixture.addBlock(QStringLiteral("Gallery"), 2);
    QUndoStack stack;
    // The paths are handled in this order. The missing one stands between two valid ones to show
    // that the work ends there: the first block is converted, the third keeps its kind and its
    // items.
    const QStringList paths{first->path(), QStringLiteral("no/such/block"), third->path()};
    auto *command = new CTransformBlockCommand(paths);
    command->setTargetKind(CBlock::Animation);
    stack.push(command);
    QCOMPARE(first->delegateType(), CBlock::Animation);
    QCOMPARE(third->delegateType(), CBlock::Gallery);
    QCOMPARE(items(third)->count(), 2);
    // Undo has to cope with a conversion that stopped half way and give back the one block that
    // was changed.
    stack.undo();
    QCOMPARE(first->delegateType(), CBlock::Gallery);
    QCOMPARE(items(first)->count(), 2);
}

void TestEditingData::deleteRowComesBackAtEnd_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::newRow("short table") << 5 << 2;
    // Longer than the model's first batch: the row and the count mean the whole table.
    QTest::newRow("600 rows") << 600 << 400;
}

void TestEditingData::deleteRowComesBackAtEnd()
{
    QFETCH(int, rows);
    QFETCH(int, row);
    // A file of its own: the commands' connection to a file stays open.
    const QString file = QStringLiteral("rows%1.sqlite").arg(rows);
    makeDatabase(file, rows);
    // The spy must exist before the first push, because it records only signals sent after its
    // creation.
    QSignalSpy changes(CSqlUpdateInformator::instance(), &CSqlUpdateInformator::tableChanged);
    QUndoStack stack;
    auto *command = new CSqlDataRowCommand(file);
    command->removeRow(row);
    QCOMPARE(command->text(), QStringLiteral("Delete row"));
    stack.push(command);
    // With 5 rows and row 2 this expects 0, 1, 3, 4: the two ranges meet where the deleted row
    // was.
    QCOMPARE(tableRows(file), rowsBetween(0, row) + rowsBetween(row + 1, rows));
    stack.undo();
    // Undo appends the row instead of putting it back in its place, so the order is now 0, 1, 3,
    // 4, 2.
    QCOMPARE(tableRows(file), rowsBetween(0, row) + rowsBetween(row + 1, rows) + rowsBetween(row, row + 1));
    // The command follows its row to the new place, from 2 to 4 in the short table. Redo depends
    // on it: deleting at the old number would remove "3|v3".
    QCOMPARE(command->row(), rows - 1);
    stack.redo();
    QCOMPARE(tableRows(file), rowsBetween(0, row) + rowsBetween(row + 1, rows));
    // One signal each for the push, the undo and the redo; the arguments are the full path of the
    // file and the table name.
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes.last().at(0).toString(), CAppPaths::databasesPath() + file);
    QCOMPARE(changes.last().at(1).toString(), QStringLiteral("data"));

    // Undoing "Insert row" removes the appended row only.
    auto *insert = new CSqlDataRowCommand(file);
    insert->insertRow();
    QCOMPARE(insert->text(), QStringLiteral("Insert row"));
    stack.push(insert);
    // The deletion is still in effect, so the table had rows - 1 rows and the inserted one brings
    // it back to rows.
    QCOMPARE(tableRows(file).size(), rows);
    // A NULL value converts to an empty text, so a row without values reads as the bare separator.
    QCOMPARE(tableRows(file).constLast(), QStringLiteral("|"));
    stack.undo();
    QCOMPARE(tableRows(file), rowsBetween(0, row) + rowsBetween(row + 1, rows));
}

void TestEditingData::insertRow()
{
    const QString file = QStringLiteral("insert.sqlite");
    makeDatabase(file, 3);
    QUndoStack stack;
    auto *command = new CSqlDataRowCommand(file);
    command->insertRow();
    stack.push(command);
    QCOMPARE(tableRows(file), rowsBetween(0, 3) + QStringList{QStringLiteral("|")});
    // Rows 0 to 2 exist already, so the appended row is number 3, known once the push has run
    // redo.
    QCOMPARE(command->row(), 3);
    stack.undo();
    QCOMPARE(tableRows(file), rowsBetween(0, 3));
    stack.redo();
    QCOMPARE(tableRows(file), rowsBetween(0, 3) + QStringList{QStringLiteral("|")});
}

void TestEditingData::cellUndo()
{
    const QString file = QStringLiteral("cell.sqlite");
    makeDatabase(file, 3);
    QSignalSpy changes(CSqlUpdateInformator::instance(), &CSqlUpdateInformator::tableChanged);
    QUndoStack stack;
    auto *command = new CSqlDataCommand(file);
    {
        // The caller's model goes away before the push: the command keeps the row and the column.
        const QString connection = QStringLiteral("caller");
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(CAppPaths::databasesPath() + file);
        QVERIFY(database.open());
        QSqlTableModel model(nullptr, database);
        model.setTable(QStringLiteral("data"));
        QVERIFY(model.select());
        // Row 1 and column 1 name the cell b of the second row, which holds "v1".
        command->setData(model.index(1, 1), QStringLiteral("new"));
    }
    // The model and the database object ended with the block above, as removing a connection
    // requires. From here on, the command has to reach the file without them.
    QSqlDatabase::removeDatabase(QStringLiteral("caller"));
    stack.push(command);
    QCOMPARE(tableRows(file).at(1), QStringLiteral("1|new"));
    stack.undo();
    QCOMPARE(tableRows(file), rowsBetween(0, 3));
    // One signal for the push and one for the undo.
    QCOMPARE(changes.count(), 2);
}

void TestEditingData::refusedDatabase_data()
{
    QTest::addColumn<QString>("name");
    // Relative to the databases folder this is x.sqlite in m_root, the file the second existence
    // check looks for.
    QTest::newRow("outside the folder") << QStringLiteral("../x.sqlite");
    QTest::newRow("missing file") << QStringLiteral("missing.sqlite");
}

// A refused name or a missing file changes nothing and creates no empty database.
void TestEditingData::refusedDatabase()
{
    QFETCH(QString, name);
    QSignalSpy changes(CSqlUpdateInformator::instance(), &CSqlUpdateInformator::tableChanged);
    QUndoStack stack;
    auto *command = new CSqlDataRowCommand(name);
    command->insertRow();
    // The pattern accepts either message, since the two data rows are turned down for different
    // reasons. The test fails if neither is written.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused|No database file")));
    stack.push(command);
    // Opening a missing file with SQLite normally creates it, so a command that went as far as
    // opening the database would leave a file behind.
    QVERIFY(!QFile::exists(CAppPaths::databasesPath() + name));
    QVERIFY(!QFile::exists(m_root.filePath(QStringLiteral("x.sqlite"))));
    QCOMPARE(changes.count(), 0);
}

void TestEditingData::queries()
{
    Fixture fixture;
    CParseQueriesModel *model = fixture.project.magazine()->parseClient()->queriesModel();
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        QVERIFY(model->addItem(parseQuery(name)));
    QUndoStack stack;

    // The command is given no model, yet it changes that of the fixture's project, so the Fixture
    // has to exist before the command is pushed.
    auto *add = new CParseQueriesModelCommand;
    add->addQuery(parseQuery(QStringLiteral("D")));
    stack.push(add);
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(add->row(), 3);
    stack.undo();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->queryAt(2).className, QStringLiteral("C"));

    auto *remove = new CParseQueriesModelCommand;
    remove->removeQuery(1);
    // The undone addition is deleted by this push, so add must not be used from here on. The same
    // holds for each earlier command of this test.
    stack.push(remove);
    // Removing row 1 moves "C" up from row 2; undo has to insert "B" between its old neighbours
    // again.
    QCOMPARE(model->queryAt(1).className, QStringLiteral("C"));
    stack.undo();
    QCOMPARE(model->queryAt(1).className, QStringLiteral("B"));
    QCOMPARE(model->queryAt(1).name, QStringLiteral("b"));

    auto *cell = new CParseQueriesModelCommand;
    cell->setCell(0, CParseQueriesModel::Name, QStringLiteral("renamed"));
    stack.push(cell);
    QCOMPARE(model->queryAt(0).name, QStringLiteral("renamed"));
    // After redo the command holds the replaced value "a", and after undo it holds "renamed"
    // again: each step swaps the cell with the stored value.
    QCOMPARE(cell->value().toString(), QStringLiteral("a"));
    stack.undo();
    QCOMPARE(model->queryAt(0).name, QStringLiteral("a"));
    QCOMPARE(cell->value().toString(), QStringLiteral("renamed"));

    auto *replace = new CParseQueriesModelCommand;
    replace->setQuery(2, parseQuery(QStringLiteral("E")));
    stack.push(replace);
    QCOMPARE(model->queryAt(2).className, QStringLiteral("E"));
    stack.undo();
    QCOMPARE(model->queryAt(2).className, QStringLiteral("C"));
}

void TestEditingData::databaseSettings()
{
    CDatabasesModel model;
    CSqlActionsProcessor processor(nullptr, true);
    // The factory calls below take only a row and a value, and their commands act on this model.
    // The processor is declared after the model, so it is destroyed first and does not outlive
    // what it points to.
    processor.setModel(&model);
    for (const QString &name : {QStringLiteral("a.sqlite"), QStringLiteral("b.sqlite")}) {
        CSqlActionsProcessor::DatabaseInfo info;
        info.fileName = name;
        info.name = name.left(1);
        model.addItem(info);
    }
    QUndoStack stack;
    auto *rename = CDatabaseModelCommand::setDatabaseName(1, QStringLiteral("renamed"));
    QCOMPARE(rename->text(), QStringLiteral("Set name database"));
    stack.push(rename);
    QCOMPARE(model.databases().at(1).name, QStringLiteral("renamed"));
    // A change made after the redo: undo restores the name saved at the redo.
    model.setName(1, QStringLiteral("later"));
    stack.undo();
    QCOMPARE(model.databases().at(1).name, QStringLiteral("b"));

    auto *download = CDatabaseModelCommand::setDatabaseDownloadOnStartup(0, true);
    QCOMPARE(download->text(), QStringLiteral("Set database download on startup"));
    stack.push(download);
    QVERIFY(model.databases().at(0).downloadOnStartup);
    auto *local = CDatabaseModelCommand::setDatabaseIsLocal(0, true);
    QCOMPARE(local->text(), QStringLiteral("Set database is local"));
    stack.push(local);
    // The undone renaming was dropped when the download command was pushed, which leaves the
    // download and the local entry.
    QCOMPARE(stack.count(), 2);
    QVERIFY(model.databases().at(0).isLocal);
    stack.undo();
    QVERIFY(!model.databases().at(0).isLocal);
    stack.undo();
    QVERIFY(!model.databases().at(0).downloadOnStartup);

    auto *remove = CDatabaseModelCommand::removeDatabase(0);
    QCOMPARE(remove->text(), QStringLiteral("Delete database"));
    stack.push(remove);
    QCOMPARE(model.rowCount(), 1);
    stack.undo();
    // The database returns to row 0, its old place, unlike a deleted table row, which comes back
    // at the end.
    QCOMPARE(model.databases().at(0).fileName, QStringLiteral("a.sqlite"));
    QCOMPARE(model.rowCount(), 2);
}

void TestEditingData::createDatabase_data()
{
    QTest::addColumn<int>("before");
    // The number of databases already listed is also the row the new one gets, so both the first
    // place and a later one are tried.
    QTest::newRow("row 0") << 0;
    QTest::newRow("row 2") << 2;
}

void TestEditingData::createDatabase()
{
    QFETCH(int, before);
    CDatabasesModel model;
    CSqlActionsProcessor processor(nullptr, true);
    processor.setModel(&model);
    for (int i = 0; i < before; ++i) {
        CSqlActionsProcessor::DatabaseInfo info;
        info.fileName = QStringLiteral("old%1.sqlite").arg(i);
        model.addItem(info);
    }
    // The maker registers the new database, then pushes the command.
    CSqlActionsProcessor::DatabaseInfo created;
    created.fileName = QStringLiteral("new.sqlite");
    created.name = QStringLiteral("New");
    model.addItem(created);
    QUndoStack stack;
    auto *command = CDatabaseModelCommand::createDatabase(QStringLiteral("new.sqlite"));
    QCOMPARE(command->text(), QStringLiteral("Create new database"));
    stack.push(command);
    // The database was added before the push, so the first redo must not add it a second time.
    QCOMPARE(model.rowCount(), before + 1);
    stack.undo();
    QCOMPARE(model.rowCount(), before);
    QCOMPARE(model.databaseInfoIndex(QStringLiteral("new.sqlite")), -1);
    stack.redo();
    // Here redo does have to insert, because undo took the entry away; row and name must be the
    // ones it had before.
    QCOMPARE(model.databaseInfoIndex(QStringLiteral("new.sqlite")), before);
    QCOMPARE(model.databases().at(before).name, QStringLiteral("New"));

    // Found no longer: undo changes nothing.
    model.removeRows(before, 1);
    stack.undo();
    QCOMPARE(model.rowCount(), before);

    // Never merging: two database commands stay two entries.
    stack.clear();
    // In the case "row 0" the model is empty at this point, so only the number of entries on the
    // stack is checked and not their effect.
    stack.push(CDatabaseModelCommand::setDatabaseDownloadOnStartup(0, true));
    stack.push(CDatabaseModelCommand::setDatabaseDownloadOnStartup(0, false));
    QCOMPARE(stack.count(), 2);
}

// The .moc file follows at the end because the Q_OBJECT class is defined in this source file, and
// its generated code can be compiled only after the class.
KESTROVA_TEST_MAIN(TestEditingData)
#include "tst_editing_data.moc"
