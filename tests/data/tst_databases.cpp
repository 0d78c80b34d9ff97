// Project databases as the engine controller sets them up (initTest, offscreen): the record, the registry
// model, the row actions on fixture files (checked with the sqlite3 program), backups during a preview,
// the table-change notices and the table layout model.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "blockdata/cdatabasesmodel.h"
#include "tree/cmagazine.h"
#include "properties/cobjectpropertyselector.h"
#include "csqlactionsprocessor.h"
#include "csqltablelayoutmodel.h"
#include "csqlupdateinformator.h"
#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QDir>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using DatabaseInfo = CSqlActionsProcessor::DatabaseInfo;
using Selector = CObjectPropertySelector;

// Drives one shared processor and its registry model through the public calls and then compares
// the resulting files, signals and records. The tests share state: initTestCase() fetches the
// pointers once, and cleanup() puts mode, registry and connections back after each test, so a test
// may switch to the player or leave a preview on. File results are read with a separate sqlite3
// process, so they show what reached the disk and not what an open connection holds.
class TestDatabases : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void controllerSetsUpProcessor();
    void record();
    void modelColumnsAndRoles();
    void fullPathByMode();
    void modelTesterOverChanges();
    void registration();
    void localCopyKept();
    void removeRowsRanges();
    void blocksFollowRecords();
    void rootResetEmptiesRegistry();
    void files_data();
    void files();
    void unsafeNamesRefused_data();
    void unsafeNamesRefused();
    void setValueByName_data();
    void setValueByName();
    void removeAllRows();
    void removeRow_data();
    void removeRow();
    void removeRowsById_data();
    void removeRowsById();
    void unregisteredName();
    void backupAndRestore();
    void noBackupInPlayer();
    void missingBackupKeepsDatabase();
    void failedRestoreKeepsBackup();
    void foreignBackupKeptAside_data();
    void foreignBackupKeptAside();
    void replacedFileIsReopened();
    void layoutModel();
    void layoutModelRefreshes();
    void layoutModelInQml();
    void notices();

private:
    // Runs the sqlite3 program on a database file; its output without the trailing line feed.
    static QString sqlite(const QString &path, const QString &sql);
    // A database file in the cache folder, registered, without a backup: its table "data" has the rows
    // 1..rows (a = the id as text, b = "k" + id). Returns its full path.
    QString fixture(const QString &fileName, int rows = 600, DatabaseInfo info = DatabaseInfo());
    // The whole file as bytes, or an empty array when it cannot be opened. Two missing files
    // therefore compare equal, so a test that relies on a match needs to know that one of them
    // exists.
    static QByteArray contents(const QString &path);

    // Holds the cache folder and the files placed beside it; the directory is deleted with this
    // object, so nothing is left over for another run.
    QTemporaryDir m_root;
    // Not owned: the processor is a child of the content controller. It stays null until
    // initTestCase() has run, as does m_model.
    CSqlActionsProcessor *m_processor = nullptr;
    CDatabasesModel *m_model = nullptr;
};

// The path and the SQL go to the program as separate arguments, without a shell, so quotes in the
// SQL need no escaping. A failure or a run over 30 seconds only logs a warning and returns what
// was printed, so it shows up in the caller's comparison. Several result rows come back separated
// by line feeds, as in "599\nLAST".
QString TestDatabases::sqlite(const QString &path, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {path, sql});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qWarning() << "sqlite3 failed:" << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Must run in editor mode, where the databases folder is the cache folder; otherwise the
// registered name would not lead to the file made here. The record is taken by value, so callers
// can preset flags such as keyValuePair while the file name is always set here.
QString TestDatabases::fixture(const QString &fileName, int rows, DatabaseInfo info)
{
    const QString path = CAppPaths::cachePath() + fileName;
    QFile::remove(path);
    // A backup from an earlier data row would otherwise count as already present and change what
    // the next test sees.
    QFile::remove(path + ".backup");
    // The recursive query counts up from 1 while x is below the limit: with rows = 3 it yields 1,
    // 2, 3. The start value is inserted unconditionally, so even rows = 0 would give one row. The
    // default of 600 puts high ids beyond the first block of rows that Qt's SQL models fetch from
    // SQLite, which catches code that searches only the rows loaded so far.
    sqlite(path, QStringLiteral("CREATE TABLE data(oka_id integer NOT NULL PRIMARY KEY AUTOINCREMENT, a text, "
                                "b text); WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                "WHERE x < %1) INSERT INTO data(a, b) SELECT x, 'k' || x FROM c;")
                     .arg(rows));
    info.fileName = fileName;
    m_processor->registerDatabase(info, nullptr);
    return path;
}

QByteArray TestDatabases::contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The cache path and editor mode are set before the controller starts, so that it starts with the
// temporary folder. The processor and the model are fetched only afterwards, since the controller
// is what sets them up. The last check is a precondition of fixture(), which writes to the cache
// folder and expects the processor to look there.
void TestDatabases::initTestCase()
{
    QVERIFY(m_root.isValid());
    CAppPaths::setCachePath(m_root.filePath(QStringLiteral("cache")));
    CAppPaths::setIsEditor(true);
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    m_processor = CSqlActionsProcessor::instance();
    QVERIFY(m_processor);
    m_model = m_processor->model();
    QVERIFY(m_model);
    QCOMPARE(CAppPaths::databasesPath(), CAppPaths::cachePath());
}

// Runs after each test and each data row, also after a failed one. The order matters: returning to
// ActualValue comes first, while the records and connections that a restore works with still
// exist; then the mode is reset, the registry is emptied and the connections are dropped.
void TestDatabases::cleanup()
{
    Selector::instance()->setType(Selector::ActualValue);
    m_processor->setInViewer(false);
    CAppPaths::setIsEditor(true);
    m_model->clear();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The temporary handle is gone at the end of this statement. Qt warns about a connection
        // that is still in use when removeDatabase() is called while a handle to it exists, so the
        // handle must not be kept in a variable here.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

// The same model must be reachable by three ways: from the processor, from the magazine's accessor
// and by the plugged object name "databasesModel". If one of them gave another instance, changes
// made through it would not show in the others.
void TestDatabases::controllerSetsUpProcessor()
{
    QCOMPARE(m_processor->parent(), CContentController::instance());
    QCOMPARE(m_model, CContentController::magazine()->databasesModel());
    QCOMPARE(m_model, static_cast<CAbstractGeneratedClass *>(CContentController::magazine())
                          ->getPluggedObject(QStringLiteral("databasesModel")));
    QVERIFY(m_model->haveSpecialData());
    QCOMPARE(m_model->getQObject(), static_cast<QObject *>(m_model));
}

// A default record has empty strings and all flags false; other tests set only the fields they
// need and count on that. Copying and assigning must carry the list of using objects and the hash
// along, because records are passed by value.
void TestDatabases::record()
{
    const DatabaseInfo empty;
    QVERIFY(empty.name.isEmpty() && empty.fileName.isEmpty() && empty.images.isEmpty());
    QVERIFY(!empty.isLocal && !empty.hasBackup && !empty.downloadOnStartup && !empty.isRecursive);
    QVERIFY(!empty.firebaseUpdate && !empty.keyValuePair && !empty.fieldNames);
    QVERIFY(empty.bases.isEmpty() && empty.dataHash.isEmpty());

    // Declared before the records that hold its address, so it is destroyed after them.
    CBlock block(CBlock::Controls, nullptr);
    DatabaseInfo info;
    info.fileName = QStringLiteral("x.sqlite");
    info.dataHash = "digest";
    info.bases << &block;
    const DatabaseInfo copy = info;
    QCOMPARE(copy.bases, info.bases);
    QCOMPARE(copy.dataHash, QByteArray("digest"));
    DatabaseInfo assigned;
    assigned = info;
    QCOMPARE(assigned.fileName, info.fileName);
}

// Ties columns to roles by one rule, role = 257 + column: column 0 is role 257 (name), column 13
// is role 270 (here "rows") and column 17 is role 274. A new column has to keep this rule and
// raise the count of 18 here.
void TestDatabases::modelColumnsAndRoles()
{
    DatabaseInfo info;
    info.name = QStringLiteral("Shop");
    info.fileName = QStringLiteral("shop.sqlite");
    info.folderPath = QStringLiteral("folder");
    info.isLocal = info.isRecursive = info.fieldNames = info.firebaseUpdate = true;
    info.downloadUrl = QStringLiteral("http://127.0.0.1/x");
    info.images = QStringLiteral("p.png");
    info.xmlTagName = QStringLiteral("item");
    info.csvDelimiter = QStringLiteral(";");
    info.jsonElement = QStringLiteral("rows");
    info.csvQualifer = QStringLiteral("\"");
    m_model->addItem(info);
    QCOMPARE(m_model->columnCount(), 18);
    for (int c = 0; c < 18; ++c)
        QCOMPARE(m_model->data(m_model->index(0, c)), m_model->getData(0, 257 + c));
    QCOMPARE(m_model->data(m_model->index(0, 0)).toString(), QStringLiteral("Shop"));
    QCOMPARE(m_model->data(m_model->index(0, 13)).toString(), QStringLiteral("rows"));
    QCOMPARE(m_model->data(m_model->index(0, 17)).toBool(), true);
    QVERIFY(!m_model->data(QModelIndex()).isValid());
    // Just outside the valid range on both sides: row 1 when only row 0 exists, and role 275, one
    // past the last role 274. Both must give an invalid value.
    QVERIFY(!m_model->getData(1, 257).isValid());
    QVERIFY(!m_model->getData(0, 275).isValid());
    // Column 4 is role 261, named isLocal below, and the record has that flag set.
    QCOMPARE(m_model->data(m_model->index(0, 4), Qt::BackgroundRole).value<QBrush>().color(), QColor(64, 64, 64));

    // Only these four columns have a title. For the others value(c) returns an empty string, so
    // the loop also checks that no further column has gained one.
    const QMap<int, QString> headers{{0, "Name"}, {1, "Database file"}, {3, "Folder"}, {9, "URL"}};
    for (int c = 0; c < 18; ++c)
        QCOMPARE(m_model->headerData(c, Qt::Horizontal).toString(), headers.value(c));
    QVERIFY(!m_model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    // Vertical headers count from 1, so row 0 is shown as 1.
    QCOMPARE(m_model->headerData(0, Qt::Vertical).toInt(), 1);
    QVERIFY(m_model->flags(m_model->index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(!(m_model->flags(m_model->index(0, 1)) & Qt::ItemIsEditable));

    // The whole map is compared, so adding or renaming a role fails here. It names 9 of the 18
    // roles; the others can be read by number but have no name in this map.
    const QHash<int, QString> names{{257, "name"}, {258, "fileName"}, {261, "isLocal"},
                                    {265, "downloadOnStartup"}, {266, "downloadUrl"}, {268, "xmlTagName"},
                                    {269, "csvDelimiter"}, {271, "csvDelimiterOther"}, {272, "csvQualifer"}};
    QCOMPARE(m_model->databaseRoleNames(), names);
}

// The same record leads to different folders by mode. In the editor the local database lies in the
// common databases folder; in the player it moves to the local folder, while a shared one lies
// under "databases" in the application data path. Column 2 holds the full path.
void TestDatabases::fullPathByMode()
{
    DatabaseInfo info;
    info.fileName = QStringLiteral("mine.sqlite");
    info.isLocal = true;
    m_model->addItem(info);
    info.fileName = QStringLiteral("shared.sqlite");
    info.isLocal = false;
    m_model->addItem(info);
    QCOMPARE(m_model->data(m_model->index(0, 2)).toString(), CAppPaths::databasesPath() + "mine.sqlite");

    // Player mode takes both switches; cleanup() sets both back.
    CAppPaths::setIsEditor(false);
    m_processor->setInViewer(true);
    QCOMPARE(m_model->data(m_model->index(0, 2)).toString(), CAppPaths::localDatabasesPath() + "mine.sqlite");
    QCOMPARE(m_processor->getDatabasePath("shared.sqlite"), CAppPaths::appDataPath() + "databases/shared.sqlite");
}

// The tester listens to the model's signals and fails the test when the row signals do not match
// the actual change, for instance when a row is added without being announced. Four records are
// added, "b" at row 1 is renamed, and removing two rows from row 1 takes "b" and "c". The final
// clear() also drops the records that point to the local block.
void TestDatabases::modelTesterOverChanges()
{
    QAbstractItemModelTester tester(m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    CBlock block(CBlock::Controls, nullptr);
    for (const char *name : {"a.sqlite", "b.sqlite", "c.sqlite"}) {
        DatabaseInfo info;
        info.fileName = QString::fromLatin1(name);
        m_model->registerDatabase(info, &block);
    }
    m_model->registerDatabase(QStringLiteral("d.sqlite"), &block);
    m_model->setName(1, QStringLiteral("renamed"));
    QVERIFY(m_model->removeRows(1, 2));
    m_model->clear();
    QCOMPARE(m_model->rowCount(), 0);
}

// One file name means one record. Registering "same.sqlite" a second time keeps the row count at
// 1, takes over the new name and adds the second block to the users of the record.
void TestDatabases::registration()
{
    CBlock first(CBlock::Controls, nullptr);
    CBlock second(CBlock::Controls, nullptr);
    first.setId(12);
    first.setTitle(QStringLiteral("Table"));
    DatabaseInfo info;
    info.fileName = QStringLiteral("same.sqlite");
    m_processor->registerDatabase(info, &first);
    // The first record came without a name, so one is built from the block's id 12 and title
    // "Table".
    QCOMPARE(m_model->getData(0, 257).toString(), QStringLiteral("12.Table-Database"));
    DatabaseInfo again;
    again.fileName = QStringLiteral("same.sqlite");
    again.name = QStringLiteral("Again");
    m_processor->registerDatabase(again, &second);
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_model->getData(0, 257).toString(), QStringLiteral("Again"));
    const QList<CBase *> bases = m_processor->getDatabaseInfo("same.sqlite").bases;
    QCOMPARE(bases.size(), 2);
    QVERIFY(bases.contains(&first) && bases.contains(&second));
    QCOMPARE(m_model->databaseInfoIndex(&second), 0);

    // By file name: a new name makes a record, an empty name ends the object's use.
    m_processor->registerDatabase(&first, QStringLiteral("other.sqlite"));
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->getData(1, 257).toString(), QStringLiteral("12.Table-Database"));
    // The first block now uses two records, and the lookup gives the first of them: making the new
    // record did not take it out of "same.sqlite". The second block, registered next under the now
    // existing record, does leave the old one, so the users of "same.sqlite" drop from 2 to 1.
    QCOMPARE(m_model->databaseInfoIndex(&first), 0);
    m_processor->registerDatabase(&second, QStringLiteral("other.sqlite"));
    QCOMPARE(m_model->databaseInfoIndex(&second), 1);
    QCOMPARE(m_processor->getDatabaseInfo("same.sqlite").bases.size(), 1);
    m_processor->registerDatabase(&second, QString());
    QCOMPARE(m_model->databaseInfoIndex(&second), -1);

    m_processor->setDatabaseUrl("other.sqlite", QStringLiteral("http://127.0.0.1/db"));
    QCOMPARE(m_processor->getDatabaseUrl("other.sqlite"), QStringLiteral("http://127.0.0.1/db"));
    QCOMPARE(m_processor->getDatabaseInfoIndex("other.sqlite"), 1);
}

// Two rules for the player. A local database holds the user's own data, so registering it must
// leave an existing file untouched byte for byte. A shared one is copied from the project when the
// player has no file yet.
void TestDatabases::localCopyKept()
{
    // The path is read while editor mode is still on, before the switch below.
    const QString source = CAppPaths::dataPath() + "local.sqlite";
    sqlite(source, QStringLiteral("CREATE TABLE data(oka_id integer PRIMARY KEY, a text); "
                                  "INSERT INTO data(a) VALUES('project');"));
    CAppPaths::setIsEditor(false);
    m_processor->setInViewer(true);
    const QString local = CAppPaths::localDatabasesDir().filePath("local.sqlite");
    // sqlite3 would open an existing file, and CREATE TABLE would then fail on the table that is
    // already there.
    QFile::remove(local);
    sqlite(local, QStringLiteral("CREATE TABLE data(oka_id integer PRIMARY KEY, a text); "
                                 "INSERT INTO data(a) VALUES('user');"));
    const QByteArray before = contents(local);
    DatabaseInfo info;
    info.fileName = QStringLiteral("local.sqlite");
    info.isLocal = true;
    m_processor->registerDatabase(info, nullptr);
    QCOMPARE(contents(local), before);
    QCOMPARE(m_processor->getDatabasePath("local.sqlite"), local);

    // A shared database gets its writable copy in the player's databases folder.
    info.isLocal = false;
    info.fileName = QStringLiteral("local.sqlite");
    // The record for this file name is still registered as local, so it has to go before the name
    // is registered as shared.
    m_model->clear();
    const QString shared = CAppPaths::databasesDir().filePath("local.sqlite");
    QFile::remove(shared);
    m_processor->registerDatabase(info, nullptr);
    QCOMPARE(contents(shared), contents(source));
    QVERIFY(QFileInfo(shared).isWritable());
}

// With two rows, a count of 0, a range of rows 1 to 2 that runs past the end, a negative start and
// a valid parent are each refused as a whole: no row is removed, not even the valid part of the
// range. Afterwards removing row 1 leaves "a.sqlite".
void TestDatabases::removeRowsRanges()
{
    for (const char *name : {"a.sqlite", "b.sqlite"}) {
        DatabaseInfo info;
        info.fileName = QString::fromLatin1(name);
        m_model->addItem(info);
    }
    QVERIFY(!m_model->removeRows(0, 0));
    QVERIFY(!m_model->removeRows(1, 2));
    QVERIFY(!m_model->removeRows(-1, 1));
    QVERIFY(!m_model->removeRows(0, 1, m_model->index(0, 0)));
    QCOMPARE(m_model->rowCount(), 2);
    QVERIFY(m_model->removeRows(1, 1));
    QCOMPARE(m_model->getData(0, 258).toString(), QStringLiteral("a.sqlite"));
}

// Records and blocks refer to each other, so the link must end from both sides. Removing a record
// clears the database name of the block that used it; deleting a block takes it out of the
// record's list, which would otherwise keep a dangling pointer. The record itself stays.
void TestDatabases::blocksFollowRecords()
{
    CBlock block(CBlock::Controls, nullptr);
    block.setDatabase(QStringLiteral("used.sqlite"));
    m_processor->registerDatabase(&block, QStringLiteral("used.sqlite"));
    QVERIFY(m_model->removeRows(0, 1));
    QVERIFY(block.database().isEmpty());

    auto *gone = new CBlock(CBlock::Controls, nullptr);
    m_processor->registerDatabase(gone, QStringLiteral("used.sqlite"));
    // A repeated registration must not list the block twice.
    m_processor->registerDatabase(gone, QStringLiteral("used.sqlite"));
    QCOMPARE(m_processor->getDatabaseInfo("used.sqlite").bases.size(), 1);
    delete gone;
    QVERIFY(m_processor->getDatabaseInfo("used.sqlite").bases.isEmpty());
    QCOMPARE(m_model->rowCount(), 1);
}

// Records can arrive through the processor, here without a using object, or directly through the
// model. Resetting the root must drop both kinds.
void TestDatabases::rootResetEmptiesRegistry()
{
    m_processor->registerDatabase(nullptr, QStringLiteral("any.sqlite"));
    DatabaseInfo info;
    info.fileName = QStringLiteral("more.sqlite");
    m_model->addItem(info);
    CContentController::magazine()->resetMagazine();
    QCOMPARE(m_model->rowCount(), 0);
}

// The expected list starts with the database file, and then each image is followed by its preview:
// "v.mp4" by "v.mp4.jpeg" and "p.png" by "p.png.jpg". A file of another kind has no preview. An
// empty image string still gives one empty entry, as splitting an empty string does. Names that
// lead out of the folder are skipped without stopping the rest.
void TestDatabases::files_data()
{
    QTest::addColumn<QString>("images");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("video and image") << "v.mp4\np.png"
                                     << QStringList{"x.sqlite", "v.mp4", "v.mp4.jpeg", "p.png", "p.png.jpg"};
    QTest::newRow("no images") << QString() << QStringList{"x.sqlite", ""};
    QTest::newRow("other kind") << "notes.txt" << QStringList{"x.sqlite", "notes.txt"};
    QTest::newRow("outside names left out") << "../p.png\n/tmp/q.png\nr.png"
                                            << QStringList{"x.sqlite", "r.png", "r.png.jpg"};
}

// addItem() is enough because only names are built, so no files need to exist. The comparison
// includes the order of the list.
void TestDatabases::files()
{
    QFETCH(QString, images);
    QFETCH(QStringList, files);
    DatabaseInfo info;
    info.fileName = QStringLiteral("x.sqlite");
    info.images = images;
    m_model->addItem(info);
    QCOMPARE(m_model->files(), files);
}

// The cache folder lies directly in the temporary root, so "../evil.sqlite" and the absolute name
// both lead to the same file there. A subfolder and a backslash are refused as well: a name must
// be a plain file name.
void TestDatabases::unsafeNamesRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../evil.sqlite";
    QTest::newRow("absolute") << QDir(m_root.path()).filePath("evil.sqlite");
    QTest::newRow("folder") << "sub/evil.sqlite";
    QTest::newRow("backslash") << "..\\evil.sqlite";
}

// The same name is passed to each way in: registering by record and by block, looking up, writing,
// removing and switching preview on and off. Nothing may be registered, and the file outside must
// keep its contents and permissions and get no backup beside it.
void TestDatabases::unsafeNamesRefused()
{
    QFETCH(QString, name);
    // A read-only file outside the databases folders, where the name would lead from the cache folder.
    const QString outside = QDir(m_root.path()).filePath("evil.sqlite");
    QFile::remove(outside);
    sqlite(outside, QStringLiteral("CREATE TABLE data(oka_id integer PRIMARY KEY, a text); "
                                   "INSERT INTO data(a) VALUES('keep');"));
    // Read-only, so that code which makes a database writable before using it would leave a
    // visible trace in the permissions checked below.
    QFile::setPermissions(outside, QFile::ReadOwner);
    const QByteArray before = contents(outside);

    DatabaseInfo info;
    info.fileName = name;
    m_processor->registerDatabase(info, nullptr);
    CBlock block(CBlock::Controls, nullptr);
    m_processor->registerDatabase(&block, name);
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_processor->getDatabaseInfoIndex(name), -1);
    QVERIFY(m_processor->getDatabasePath(name).isEmpty());
    QVERIFY(m_processor->setValueByName(name, 1, {{"a", "x"}}).isEmpty());
    m_processor->removeAllRows(name, QString());
    // Starting and ending a preview must not create or restore a backup for the refused name
    // either.
    Selector::instance()->setType(Selector::ScriptValue);
    Selector::instance()->setType(Selector::ActualValue);

    // A record that reached the model by another way still gives no path.
    m_model->addItem(info);
    QVERIFY(m_processor->getDatabasePath(name).isEmpty());
    QVERIFY(m_processor->removeRow(name, 1).isEmpty());

    QCOMPARE(QFile::permissions(outside) & QFile::WriteOwner, QFileDevice::Permissions());
    QCOMPARE(contents(outside), before);
    QVERIFY(!QFile::exists(outside + ".backup"));
    // Writable again, so that the next data row can remove and rebuild the file even where a
    // read-only file cannot be deleted.
    QFile::setPermissions(outside, QFile::ReadOwner | QFile::WriteOwner);
}

// The row id has two special values: 0 means the last row (600 here) and -1 appends a row, which
// gets id 601. An id that is not found writes nothing, marked by a written id of -1. Keys that are
// no column are ignored while the others are still written. Most queries also read the written row
// back, and the append case checks that rows 257 and 600 kept their values.
void TestDatabases::setValueByName_data()
{
    QTest::addColumn<int>("rowId");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<int>("writtenId");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("result");
    QTest::newRow("last row") << 0 << QVariantMap{{"a", "LAST"}} << 600
                              << "SELECT a FROM data WHERE oka_id >= 599" << "599\nLAST";
    QTest::newRow("append") << -1 << QVariantMap{{"a", "NEW"}} << 601
                            << "SELECT oka_id || a FROM data WHERE oka_id IN (257, 600, 601)"
                            << "257257\n600600\n601NEW";
    QTest::newRow("id past a block") << 595 << QVariantMap{{"b", "found"}} << 595
                                     << "SELECT b FROM data WHERE oka_id = 595" << "found";
    QTest::newRow("unknown key ignored") << 10 << QVariantMap{{"a", "A"}, {"nope", "N"}, {"b", "B"}} << 10
                                         << "SELECT a || b FROM data WHERE oka_id = 10" << "AB";
    QTest::newRow("no values") << 5 << QVariantMap() << 5 << "SELECT a || b FROM data WHERE oka_id = 5"
                               << "5k5";
    QTest::newRow("unknown id") << 9999 << QVariantMap{{"a", "X"}} << -1
                                << "SELECT count(*) FROM data WHERE a = 'X'" << "0";
}

// A successful write returns the full record, with its id, and sends exactly one notice with the
// full file path and the table name. That holds for the empty value map too. A failed write
// returns an empty record and stays silent.
void TestDatabases::setValueByName()
{
    QFETCH(int, rowId);
    QFETCH(QVariantMap, values);
    QFETCH(int, writtenId);
    QFETCH(QString, query);
    QFETCH(QString, result);
    const QString path = fixture(QStringLiteral("rows.sqlite"));
    // Created after the fixture, so that only notices of the write are counted.
    QSignalSpy notices(CSqlUpdateInformator::instance(), &CSqlUpdateInformator::tableChanged);
    const QSqlRecord written = m_processor->setValueByName("rows.sqlite", rowId, values);
    QCOMPARE(sqlite(path, query), result);
    if (writtenId < 0) {
        QVERIFY(written.isEmpty());
        QCOMPARE(notices.count(), 0);
        return;
    }
    QCOMPARE(written.value(QStringLiteral("oka_id")).toInt(), writtenId);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first(), QVariantList({path, QStringLiteral("data")}));
    // The count covers the whole table and includes an appended row, not just the rows loaded so
    // far.
    QCOMPARE(m_processor->rowCount(), rowId < 0 ? 601 : 600);
}

// The second argument is an SQL condition, and an empty one deletes all rows. Of the ids 1 to 600,
// those starting with 1 are 1, 10 to 19 and 100 to 199, which makes 111, so 489 remain. Each call
// sends one notice, however many rows it deletes.
void TestDatabases::removeAllRows()
{
    const QString path = fixture(QStringLiteral("all.sqlite"));
    QSignalSpy notices(CSqlUpdateInformator::instance(), &CSqlUpdateInformator::tableChanged);
    m_processor->removeAllRows("all.sqlite", QStringLiteral("a LIKE '1%'"));
    QCOMPARE(sqlite(path, "SELECT count(*) FROM data WHERE a LIKE '1%'"), QStringLiteral("0"));
    QCOMPARE(sqlite(path, "SELECT count(*) FROM data"), QStringLiteral("489"));
    QCOMPARE(notices.count(), 1);
    m_processor->removeAllRows("all.sqlite", QString());
    QCOMPARE(sqlite(path, "SELECT count(*) FROM data"), QStringLiteral("0"));
    QCOMPARE(notices.count(), 2);
    QCOMPARE(notices.last(), QVariantList({path, QStringLiteral("data")}));
}

// With both cloud flags set, the call returns the key from column a, which is "400" for row 400. A
// row whose key is empty is then kept, so 600 remain. Without the flags the row is deleted and the
// returned key is empty.
void TestDatabases::removeRow_data()
{
    QTest::addColumn<bool>("cloudKeys");
    QTest::addColumn<int>("rowId");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("remaining");
    QTest::newRow("plain") << false << 300 << QString() << 599;
    QTest::newRow("id past a block") << false << 599 << QString() << 599;
    QTest::newRow("unknown id") << false << 9999 << QString() << 600;
    QTest::newRow("cloud key") << true << 400 << "400" << 599;
    QTest::newRow("cloud row without key") << true << 7 << QString() << 600;
}

void TestDatabases::removeRow()
{
    QFETCH(bool, cloudKeys);
    QFETCH(int, rowId);
    QFETCH(QString, key);
    QFETCH(int, remaining);
    DatabaseInfo info;
    info.firebaseUpdate = info.keyValuePair = cloudKeys;
    const QString path = fixture(QStringLiteral("remove.sqlite"), 600, info);
    // Needed by the last data row only; in the others row 7 just has an empty text.
    sqlite(path, QStringLiteral("UPDATE data SET a = '' WHERE oka_id = 7"));
    QSignalSpy notices(CSqlUpdateInformator::instance(), &CSqlUpdateInformator::tableChanged);
    QCOMPARE(m_processor->removeRow("remove.sqlite", rowId), key);
    QCOMPARE(sqlite(path, "SELECT count(*) FROM data").toInt(), remaining);
    // A notice is sent only when a row has really gone, so an unknown id or a kept cloud row stays
    // silent.
    QCOMPARE(notices.count(), remaining < 600 ? 1 : 0);
    if (remaining < 600)
        QCOMPARE(m_processor->rowCount(), remaining);
}

// "kept" lists which of the ids 2, 3, 4, 300 and 599 survive. Unknown ids are skipped and repeated
// ones count once: 2, 9999, 2 leaves 599 rows. For cloud records, rows 3 and 4 have no key and are
// kept, so 2, 3, 4, 300 removes two rows, returns the keys "2" and "300" and leaves 598.
void TestDatabases::removeRowsById_data()
{
    QTest::addColumn<bool>("cloudKeys");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<QString>("kept");
    QTest::newRow("ids past a block") << false << QList<int>{3, 300, 599} << QStringList() << 597 << "2,4";
    QTest::newRow("unknown and repeated ids") << false << QList<int>{2, 9999, 2} << QStringList() << 599
                                              << "3,4,300,599";
    QTest::newRow("none") << false << QList<int>() << QStringList() << 600 << "2,3,4,300,599";
    QTest::newRow("cloud keys") << true << QList<int>{2, 3, 4, 300} << QStringList{"2", "300"} << 598
                                << "3,4,599";
    QTest::newRow("cloud rows without key") << true << QList<int>{3, 4} << QStringList() << 600
                                            << "2,3,4,300,599";
}

void TestDatabases::removeRowsById()
{
    QFETCH(bool, cloudKeys);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, keys);
    QFETCH(int, remaining);
    QFETCH(QString, kept);
    DatabaseInfo info;
    info.firebaseUpdate = info.keyValuePair = cloudKeys;
    const QString path = fixture(QStringLiteral("ids.sqlite"), 600, info);
    // Rows 3 and 4 have no key: NULL and empty.
    sqlite(path, "UPDATE data SET a = NULL WHERE oka_id = 3; UPDATE data SET a = '' WHERE oka_id = 4");
    QSignalSpy notices(CSqlUpdateInformator::instance(), &CSqlUpdateInformator::tableChanged);
    QCOMPARE(m_processor->removeRowsById("ids.sqlite", ids), keys);
    QCOMPARE(sqlite(path, "SELECT count(*) FROM data").toInt(), remaining);
    QCOMPARE(sqlite(path, "SELECT group_concat(oka_id) FROM data WHERE oka_id IN (2, 3, 4, 300, 599)"), kept);
    // One notice for the whole batch, and none when no row was deleted.
    QCOMPARE(notices.count(), remaining < 600 ? 1 : 0);
    if (remaining < 600) {
        QCOMPARE(notices.first(), QVariantList({path, QStringLiteral("data")}));
        QCOMPARE(m_processor->rowCount(), remaining);
    }
    // The backup depends on the request and not on its outcome: cloud rows without a key delete
    // nothing but still leave a backup, while an empty id list touches no file.
    QCOMPARE(QFile::exists(path + ".backup"), !ids.isEmpty());
}

// An unknown or empty name must be harmless in each call: no notice, no change to the registered
// database and no new record.
void TestDatabases::unregisteredName()
{
    const QString path = fixture(QStringLiteral("known.sqlite"), 3);
    const QByteArray before = contents(path);
    QSignalSpy notices(CSqlUpdateInformator::instance(), &CSqlUpdateInformator::tableChanged);
    QVERIFY(m_processor->setValueByName("unknown.sqlite", -1, {{"a", "x"}}).isEmpty());
    QVERIFY(m_processor->removeRow("unknown.sqlite", 1).isEmpty());
    m_processor->removeAllRows("unknown.sqlite", QString());
    QVERIFY(m_processor->setValueByName(QString(), 1, {{"a", "x"}}).isEmpty());
    QCOMPARE(notices.count(), 0);
    QCOMPARE(contents(path), before);
    // SQLite creates a missing file when it opens it, so a file here would mean that the unknown
    // name was opened.
    QVERIFY(!QFile::exists(CAppPaths::cachePath() + "unknown.sqlite"));

    // An unknown name still gives a reference that can be written to. What is written there must
    // not show up in the answer for the next unknown name.
    DatabaseInfo &empty = m_processor->getDatabaseInfo("unknown.sqlite");
    QVERIFY(empty.fileName.isEmpty() && empty.bases.isEmpty());
    empty.downloadUrl = QStringLiteral("stale");
    QVERIFY(m_processor->getDatabaseInfo("other.sqlite").downloadUrl.isEmpty());
    QVERIFY(m_processor->getDatabaseUrl("unknown.sqlite").isEmpty());
    m_processor->setDatabaseUrl("unknown.sqlite", QStringLiteral("http://127.0.0.1/"));
    QCOMPARE(m_model->rowCount(), 1);
}

// A preview (ScriptValue) may change the database, and the return to ActualValue must undo that
// byte for byte. The backup is made before the first write and not renewed by later ones;
// otherwise it would contain preview changes and the restore would bring those back.
void TestDatabases::backupAndRestore()
{
    const QString path = fixture(QStringLiteral("preview.sqlite"));
    const QString backup = path + ".backup";
    // Kept outside the cache folder, so it does not match the "preview*" listing below.
    const QString original = m_root.filePath("original.sqlite");
    QVERIFY(QFile::copy(path, original));

    Selector::instance()->setType(Selector::ScriptValue);
    QVERIFY(!m_processor->setValueByName("preview.sqlite", 1, {{"a", "first"}}).isEmpty());
    QVERIFY(QFile::exists(backup));
    QCOMPARE(contents(backup), contents(original));
    m_processor->removeRow("preview.sqlite", 2);
    QCOMPARE(contents(backup), contents(original));
    // The exact listing shows that no temporary or journal file is left beside the two.
    QCOMPARE(QDir(CAppPaths::cachePath()).entryList({"preview*"}),
             QStringList({"preview.sqlite", "preview.sqlite.backup"}));
    QVERIFY(m_processor->getDatabaseInfo("preview.sqlite").hasBackup);

    QSignalSpy notices(CSqlUpdateInformator::instance(), &CSqlUpdateInformator::tableChanged);
    Selector::instance()->setType(Selector::ActualValue);
    QCOMPARE(QProcess::execute(QStringLiteral("cmp"), {path, original}), 0);
    QVERIFY(!QFile::exists(backup));
    // The restore changes the table as well, so views must be told once to read it again.
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first(), QVariantList({path, QStringLiteral("data")}));
    QVERIFY(!m_processor->getDatabaseInfo("preview.sqlite").hasBackup);

    // The restored file is usable and the next preview backs it up again.
    Selector::instance()->setType(Selector::ScriptValue);
    QVERIFY(!m_processor->setValueByName("preview.sqlite", 0, {{"a", "again"}}).isEmpty());
    QVERIFY(QFile::exists(backup));
    Selector::instance()->setType(Selector::ActualValue);
    QCOMPARE(QProcess::execute(QStringLiteral("cmp"), {path, original}), 0);
}

// In the player, changes belong to the user: they survive the return to ActualValue, and no backup
// is made in either folder. The fixture is made in editor mode and serves as the project's file,
// from which registering in the player makes its own copy.
void TestDatabases::noBackupInPlayer()
{
    fixture(QStringLiteral("player.sqlite"));
    CAppPaths::setIsEditor(false);
    m_processor->setInViewer(true);
    // The fixture has registered the name already; clearing lets it be registered anew under the
    // player's paths.
    m_model->clear();
    DatabaseInfo info;
    info.fileName = QStringLiteral("player.sqlite");
    m_processor->registerDatabase(info, nullptr);
    const QString path = m_processor->getDatabasePath("player.sqlite");
    QCOMPARE(path, CAppPaths::databasesDir().filePath("player.sqlite"));
    QCOMPARE(contents(path), contents(CAppPaths::cachePath() + "player.sqlite"));
    // Without this the comparison above would also pass if both files were missing, since
    // contents() gives an empty array for each.
    QVERIFY(QFile::exists(path));

    Selector::instance()->setType(Selector::ScriptValue);
    QVERIFY(!m_processor->setValueByName("player.sqlite", 3, {{"a", "played"}}).isEmpty());
    m_processor->removeRow("player.sqlite", 4);
    Selector::instance()->setType(Selector::ActualValue);
    QCOMPARE(sqlite(path, "SELECT a FROM data WHERE oka_id = 3"), QStringLiteral("played"));
    QVERIFY(QDir(CAppPaths::databasesPath()).entryList({"*.backup"}).isEmpty());
    QVERIFY(QDir(CAppPaths::cachePath()).entryList({"player*.backup"}).isEmpty());
}

// When the backup has vanished, there is nothing to go back to. The changed database must then
// stay usable and must not be deleted to make room for a file that does not exist.
void TestDatabases::missingBackupKeepsDatabase()
{
    const QString path = fixture(QStringLiteral("kept.sqlite"));
    Selector::instance()->setType(Selector::ScriptValue);
    QVERIFY(!m_processor->setValueByName("kept.sqlite", 1, {{"a", "changed"}}).isEmpty());
    QVERIFY(QFile::remove(path + ".backup"));
    Selector::instance()->setType(Selector::ActualValue);
    QVERIFY(QFile::exists(path));
    QCOMPARE(sqlite(path, "SELECT a FROM data WHERE oka_id = 1"), QStringLiteral("changed"));
}

// A restore that fails halfway must lose neither file: the changed database stays in place, the
// backup stays complete and hasBackup stays set, so that a later return to ActualValue can try
// again.
void TestDatabases::failedRestoreKeepsBackup()
{
    const QString path = fixture(QStringLiteral("blocked.sqlite"));
    const QByteArray original = contents(path);
    Selector::instance()->setType(Selector::ScriptValue);
    QVERIFY(!m_processor->setValueByName("blocked.sqlite", 1, {{"a", "changed"}}).isEmpty());
    // A folder where the changed file would step aside makes putting the backup in place fail.
    const QString blocker = path + ".restoring/inside";
    QVERIFY(QDir().mkpath(blocker));
    Selector::instance()->setType(Selector::ActualValue);
    QCOMPARE(sqlite(path, "SELECT a FROM data WHERE oka_id = 1"), QStringLiteral("changed"));
    QCOMPARE(contents(path + ".backup"), original);
    QVERIFY(m_processor->getDatabaseInfo("blocked.sqlite").hasBackup);

    // The next return to design values puts it back.
    QVERIFY(QDir(path + ".restoring").removeRecursively());
    Selector::instance()->setType(Selector::ScriptValue);
    Selector::instance()->setType(Selector::ActualValue);
    QCOMPARE(contents(path), original);
    QVERIFY(!QFile::exists(path + ".backup"));
}

void TestDatabases::foreignBackupKeptAside_data()
{
    QTest::addColumn<bool>("duringPreview");
    QTest::newRow("left by a crash before the preview") << false;
    QTest::newRow("replaced during the preview") << true;
}

// Covers a backup file that this session did not write. If it is there before the preview, the
// first write moves it aside and makes its own backup, so the restore works. If it replaces the
// session's backup during the preview, it is not put back and the database keeps the changed
// value. The foreign file has 7 rows instead of 3, so the two cannot be confused.
void TestDatabases::foreignBackupKeptAside()
{
    QFETCH(bool, duringPreview);
    const QString path = fixture(QStringLiteral("crashed.sqlite"), 3);
    const QString backup = path + ".backup";
    const QByteArray original = contents(path);
    const QString other = fixture(QStringLiteral("other.sqlite"), 7);
    const QByteArray foreign = contents(other);
    if (!duringPreview)
        QVERIFY(QFile::copy(other, backup));
    Selector::instance()->setType(Selector::ScriptValue);
    QVERIFY(!m_processor->setValueByName("crashed.sqlite", 1, {{"a", "changed"}}).isEmpty());
    if (duringPreview) {
        QVERIFY(QFile::remove(backup));
        QVERIFY(QFile::copy(other, backup));
    } else {
        QCOMPARE(contents(backup), original); // this session's own backup
    }
    Selector::instance()->setType(Selector::ActualValue);
    // Only this session's backup is put back; the other one is kept under a name that says what it is.
    if (duringPreview)
        QCOMPARE(sqlite(path, "SELECT a FROM data WHERE oka_id = 1"), QStringLiteral("changed"));
    else
        QCOMPARE(contents(path), original);
    QVERIFY(!QFile::exists(backup));
    const QStringList aside = QDir(CAppPaths::cachePath()).entryList({"crashed.sqlite.backup.stale-*"});
    // Exactly one file is kept aside per run; removing it at the end keeps this count right for
    // the next data row.
    QCOMPARE(aside.size(), 1);
    QCOMPARE(contents(CAppPaths::cachePath() + aside.first()), foreign);
    QVERIFY(!m_processor->getDatabaseInfo("crashed.sqlite").hasBackup);
    QFile::remove(CAppPaths::cachePath() + aside.first());
}

void TestDatabases::replacedFileIsReopened()
{
    // A database removed and written again under its name is read and changed in the new file, not
    // through the connection still open on the old one.
    const QString path = fixture(QStringLiteral("replaced.sqlite"), 5);
    QVERIFY(!m_processor->setValueByName("replaced.sqlite", 1, {{"a", "old"}}).isEmpty());
    // The connection must still be open on the old file, or the replacement below would prove
    // nothing.
    QVERIFY(m_processor->getDatabase("replaced.sqlite").isOpen());
    QVERIFY(QFile::remove(path));
    sqlite(path, QStringLiteral("CREATE TABLE data(oka_id integer NOT NULL PRIMARY KEY AUTOINCREMENT, a text, "
                                "b text); INSERT INTO data(a, b) VALUES ('n1', 'new'), ('n2', 'new');"));
    // The old file had 5 rows and the new one has 2, so the count tells which of them the
    // connection reads. The write that follows must land in the new file too.
    QSqlQuery count(QStringLiteral("SELECT count(*) FROM data"), m_processor->getDatabase("replaced.sqlite"));
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 2);
    QVERIFY(!m_processor->setValueByName("replaced.sqlite", 2, {{"a", "written"}}).isEmpty());
    QCOMPARE(sqlite(path, "SELECT a FROM data ORDER BY oka_id"), QStringLiteral("n1\nwritten"));
}

// The model reads the table "settings" of the named database. Its columns become roles from 257 on
// in table order: id 257, field 258, visible 259. It is enabled only when that table can be read,
// and a later database without it empties the model again.
void TestDatabases::layoutModel()
{
    const QString path = fixture(QStringLiteral("layout.sqlite"), 1);
    sqlite(path, QStringLiteral("CREATE TABLE settings(id integer, field text, visible text); "
                                "INSERT INTO settings VALUES(1, 'first', '1'), (2, 'Fifth', '0'), "
                                "(3, 'second', '1');"));
    CSqlTableLayoutModel model;
    QSignalSpy enabled(&model, &CSqlTableLayoutModel::isEnableChanged);
    model.whenDatabaseChanged(QStringLiteral("layout.sqlite"));
    QVERIFY(model.isEnable());
    QCOMPARE(model.userRoleNames(), QStringList({"id", "field", "visible"}));
    QCOMPARE(model.roleNames().keys().size(), 3);
    QCOMPARE(model.roleNames().value(257), QByteArray("id"));
    QCOMPARE(model.roleNames().value(259), QByteArray("visible"));
    QCOMPARE(model.rowCount(), 3);
    // The text search looks at the column "field", ignores case and takes the first match in row
    // order: "FI" fits both "first" and "Fifth" and gives row 0, while "fif" fits only "Fifth".
    QCOMPARE(model.get(QStringLiteral("FI")).value("id").toInt(), 1);
    QCOMPARE(model.get(QStringLiteral("fif")).value("field").toString(), QStringLiteral("Fifth"));
    QVERIFY(model.get(QStringLiteral("zzz")).isEmpty());
    QCOMPARE(model.get(2).value("field").toString(), QStringLiteral("second"));
    QCOMPARE(model.get(1, 2).toString(), QStringLiteral("0"));
    QCOMPARE(model.get(1, QStringLiteral("visible")).toString(), QStringLiteral("0"));
    // An unknown column name falls back to column 0, which is the id 2 in row 1.
    QCOMPARE(model.get(1, QStringLiteral("nope")).toInt(), 2);
    QCOMPARE(model.data(model.index(2, 0), 258).toString(), QStringLiteral("second"));
    // Role 256 is one below the first column role, and row 7 in the next check lies past the end;
    // both give invalid values.
    QVERIFY(!model.data(model.index(0, 0), 256).isValid());
    QVERIFY(!model.get(7).value("field").isValid());
    QCOMPARE(enabled.count(), 1);

    // A database without the table "settings", then one that is not registered.
    fixture(QStringLiteral("plain.sqlite"), 1);
    model.whenDatabaseChanged(QStringLiteral("plain.sqlite"));
    QVERIFY(!model.isEnable());
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.get(QStringLiteral("fi")).isEmpty());
    model.whenDatabaseChanged(QStringLiteral("missing.sqlite"));
    QVERIFY(!model.isEnable());
}

// Setting the same database again does nothing, so bindings are not disturbed. refresh() is the
// way to read it again: it switches the model off and on, which adds the signals false and true to
// the first one and makes 3.
void TestDatabases::layoutModelRefreshes()
{
    const QString path = fixture(QStringLiteral("refresh.sqlite"), 1);
    sqlite(path, QStringLiteral("CREATE TABLE settings(field text); INSERT INTO settings VALUES('a');"));
    CSqlTableLayoutModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy enabled(&model, &CSqlTableLayoutModel::isEnableChanged);
    model.whenDatabaseChanged(QStringLiteral("refresh.sqlite"));
    // The number of resets for one load is taken as found, because only its not growing matters
    // here.
    const int resetsOfOne = resets.count();
    QVERIFY(resetsOfOne > 0);
    model.whenDatabaseChanged(QStringLiteral("refresh.sqlite"));
    QCOMPARE(resets.count(), resetsOfOne);
    QCOMPARE(enabled.count(), 1);
    model.refresh();
    QCOMPARE(enabled.count(), 3);
    QCOMPARE(enabled.at(1), QVariantList{false});
    QCOMPARE(enabled.at(2), QVariantList{true});
}

// The import works without a registration in this test, so the type must have been registered with
// QML before. A model created without a database must start disabled.
void TestDatabases::layoutModelInQml()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import SqlTableLayoutModel 1.0\nSqlTableLayoutModel {}", QUrl());
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QVERIFY(qobject_cast<CSqlTableLayoutModel *>(object.data()));
    QCOMPARE(object->property("isEnable").toBool(), false);
}

// Equal notices are not merged: two identical calls give two signals, because each stands for a
// change of its own and a listener that missed the second would show old data.
void TestDatabases::notices()
{
    QCOMPARE(CSqlUpdateInformator::instance(), CSqlUpdateInformator::instance());
    QSignalSpy notices(CSqlUpdateInformator::instance(), &CSqlUpdateInformator::tableChanged);
    CSqlUpdateInformator::setTableChanged(QStringLiteral("db"), QStringLiteral("data"));
    CSqlUpdateInformator::setTableChanged(QStringLiteral("db"), QStringLiteral("data"));
    QCOMPARE(notices.count(), 2);
    QCOMPARE(notices.at(1), QVariantList({"db", "data"}));
}

KESTROVA_TEST_MAIN(TestDatabases)
#include "tst_databases.moc"
