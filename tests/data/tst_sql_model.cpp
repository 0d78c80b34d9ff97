// The SQL model over fixture databases (checked with the sqlite3 program): the statement and its search,
// filter and sort layer, refused input, lookups by row id, writes, updates, and the mirroring of rows to
// a realtime cloud tree kept by a loopback server.
#include "ccontentcontroller.h"
#include "blockdata/cdatabasesmodel.h"
#include "cdatabasewarning.h"
#include "properties/cobjectpropertyselector.h"
#include "blockdata/cqmltablemodel.h"
#include "crealtimetreeserver.h"
#include "csqlmodel.h"
#include "databasefixture.h"
#include "utilities/pendingoperation.h"
#include "testmain.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <memory>

namespace {
using DatabaseInfo = CSqlActionsProcessor::DatabaseInfo;
using Selector = CObjectPropertySelector;
using KestrovaTest::createDatabase;
using KestrovaTest::outcome;
using KestrovaTest::sqlite;

// These names do double duty: the fixtures create the files under them, and models and the
// registry address the databases by them.
const QString people = QStringLiteral("people.sqlite");
const QString cloud = QStringLiteral("cloud.sqlite");
const QString cloud2 = QStringLiteral("cloud2.sqlite");

// The values of one column in row order, joined by ",".
QString column(CSqlModel &model, const QString &field)
{
    // Reads through get(), which falls back to the first column for a field it doesn't know: a
    // mistyped name here yields row ids, not empty text.
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.get(row, field).toString());
    return values.join(QLatin1Char(','));
}

// Opens the request sender to the tests.
class Model : public CSqlModel
{
public:
    using CSqlModel::sendRequest;
};
}

class TestSqlModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void statementAndSearch();
    void rolesAndReads();
    void selectorClearsFilters();
    void databaseSetOnce();
    void throughTableModel();
    void badInput_data();
    void badInput();
    void removeShownRows_data();
    void removeShownRows();
    void lookups();
    void refreshSignalsByMode();
    void writes();
    void updates();
    void cloudRows();
    void cloudFollowsWrittenDatabase();
    void cloudRefusals();
    void cloudCreationReplies_data();
    void cloudCreationReplies();
    void cloudKeysGoWhereTheirRepliesSay();
    void cloudRemoveAll();
    void cloudRemoveAllFailedLocally();
    void cloudKeylessRemovals();
    void cloudUrls_data();
    void cloudUrls();

private:
    // A registered database whose table "data" holds Ann 25, Dan 35, Bob 41, Jane 19 (ids 1 to 4) in
    // the columns oka_id, name, age; returns its full path.
    QString peopleFixture(DatabaseInfo info = DatabaseInfo());
    // A registered database mirrored at the tree's "/items.json?x=1" (by default a key-value one):
    // columns oka_id, key, name; the rows given are added with their keys. Returns its full path.
    QString cloudFixture(const QList<QPair<QString, QString>> &keyedNames = {}, bool keyValuePair = true,
                         const QString &fileName = cloud);
    // The requests the tree has received, in the order recorded, one line each: method, path with
    // any query, and body, parted by single spaces.
    QStringList requests() const;

    QTemporaryDir m_root;
    CSqlActionsProcessor *m_registry = nullptr;
    // Made anew for each test, so its content, its recorded requests and the keys it hands out
    // start over.
    std::unique_ptr<CRealtimeTreeServer> m_tree;
    // Filled by the warning hook with the texts the editor would show; cleared after each test so
    // that counts start at zero.
    QStringList m_warnings;
};

// Runs once for all tests. The hook captures this object and stays set for the whole run, so it is
// cleanup() that separates one test's warnings from the next.
void TestSqlModel::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_registry = KestrovaTest::startDatabaseEditor(m_root.filePath(QStringLiteral("cache")));
    QVERIFY(m_registry);
    CDatabaseWarning::setHook([this](const QString &text) { m_warnings.append(text); });
}

void TestSqlModel::init()
{
    // The cloud tests expect the first created child to be called "-N1", which holds only with a
    // server that has created nothing yet.
    m_tree = std::make_unique<CRealtimeTreeServer>();
    QVERIFY(m_tree->start());
}

void TestSqlModel::cleanup()
{
    // App mode and selector type are shared by the whole process, and a failed check leaves its
    // test function at once, so they are reset here and not at the end of the tests that change
    // them.
    CContentController::setAppMode(CContentController::Editor);
    Selector::instance()->setType(Selector::ActualValue);
    KestrovaTest::clearDatabases();
    m_tree.reset();
    m_warnings.clear();
}

// The ages are text, so SQLite compares them as text, even with a bare number such as 30. All four
// have two digits, which makes text order and number order agree; an age of 7 or 100 would break
// the expected orders.
QString TestSqlModel::peopleFixture(DatabaseInfo info)
{
    return createDatabase(people,
                          QStringLiteral("CREATE TABLE data(oka_id integer PRIMARY KEY AUTOINCREMENT, "
                                         "name text, age text); INSERT INTO data(name, age) VALUES "
                                         "('Ann', '25'), ('Dan', '35'), ('Bob', '41'), ('Jane', '19');"),
                          info);
}

QString TestSqlModel::cloudFixture(const QList<QPair<QString, QString>> &keyedNames, bool keyValuePair,
                                  const QString &fileName)
{
    // The address carries a query, "x=1", on purpose: the URLs built for row writes must drop it.
    // Needs the server of init(), whose port is part of the address.
    return KestrovaTest::createMirroredDatabase(fileName, m_tree->url(QStringLiteral("/items.json?x=1")),
                                                keyedNames, keyValuePair);
}

QStringList TestSqlModel::requests() const
{
    QStringList lines;
    for (const CHttpTestServer::Request &request : m_tree->records()) {
        const QString query = request.query.isEmpty() ? QString() : QLatin1Char('?') + request.query;
        // The space before the body is added even if the body is empty, so a removal reads "DELETE
        // /items/k1/.json " with a blank at its end.
        lines.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path + query
                     + QLatin1Char(' ') + QString::fromUtf8(request.body));
    }
    return lines;
}

void TestSqlModel::statementAndSearch()
{
    peopleFixture();
    CSqlModel model;
    // Created before the database is set, so setting it counts as well: with two searches and one
    // raw condition that makes the four signals checked below.
    QSignalSpy changed(&model, &CSqlModel::sqlQueryChanged);
    model.setDatabase(people);
    QCOMPARE(column(model, "name"), QStringLiteral("Ann,Dan,Bob,Jane"));
    QCOMPARE(model.sqlQuery(), QStringLiteral("SELECT * FROM data"));
    QVERIFY(model.isEnable());

    // Without an operator the search looks for a substring and ignores case: "an" finds Ann as
    // well as Dan and Jane.
    model.search("name", "an");
    QCOMPARE(column(model, "name"), QStringLiteral("Ann,Dan,Jane"));
    // The age is compared while the rows are ordered by name: 35 and 41 pass "> 30", and
    // descending names put Dan before Bob.
    model.search("age", "30", "name", Qt::DescendingOrder, ">");
    QCOMPARE(column(model, "name"), QStringLiteral("Dan,Bob"));
    // The raw condition replaces the field filter; the sort stays.
    model.filterSql("  WHERE age < 30 ");
    // Ages 19 and 25 could not pass the earlier "> 30", so the old filter is gone, while Jane
    // before Ann shows the descending name order still at work. The leading WHERE and the blanks
    // around the condition are accepted.
    QCOMPARE(column(model, "name"), QStringLiteral("Jane,Ann"));
    QCOMPARE(changed.count(), 4);
    // An empty condition is no request to clear: rows and signal count stay as they were.
    model.filterSql("");
    QCOMPARE(column(model, "name"), QStringLiteral("Jane,Ann"));
    QCOMPARE(changed.count(), 4);
    // A field search in turn replaces the raw condition: Bob, aged 41, would fail "age < 30".
    model.search("name", "o");
    QCOMPARE(column(model, "name"), QStringLiteral("Bob"));
    model.sortData("age", true);
    // The quoted value is taken as the text 35, and the bound is included: 19, 25 and 35 pass, in
    // the ascending age order set just before.
    model.filterData("age", "'35'", "<=");
    QCOMPARE(column(model, "name"), QStringLiteral("Jane,Ann,Dan"));

    model.clearFilter();
    QCOMPARE(column(model, "name"), QStringLiteral("Ann,Dan,Bob,Jane"));
    // Four more since the last count: the search, the sort, the filter and the clearing. Clearing
    // again has nothing to change and stays silent.
    QCOMPARE(changed.count(), 8);
    model.clearFilter();
    QCOMPARE(changed.count(), 8);

    // A new base statement; an empty one stands for the default.
    model.whenQueryChanged("SELECT name FROM data WHERE age > 30");
    QCOMPARE(column(model, "name"), QStringLiteral("Dan,Bob"));
    model.whenQueryChanged("");
    QCOMPARE(model.sqlQuery(), QStringLiteral("SELECT * FROM data"));
    QCOMPARE(model.rowCount(), 4);
}

void TestSqlModel::rolesAndReads()
{
    peopleFixture();
    CSqlModel model;
    model.setDatabase(people);
    // Roles start one above Qt::UserRole (256) and follow the column order of the statement, so
    // another statement may give a field another number.
    const QHash<int, QByteArray> roles{{257, "oka_id"}, {258, "name"}, {259, "age"}};
    QCOMPARE(model.roleNames(), roles);
    QCOMPARE(model.userRoleNames(), QStringList({"oka_id", "name", "age"}));
    QCOMPARE(model.getColumnNames(), model.userRoleNames());
    const QModelIndex first = model.index(0, 0);
    // With a user role it is the role that picks the column: the index lies in column 0, yet 258
    // reads the name and 259 the age.
    QCOMPARE(model.data(first, 258).toString(), QStringLiteral("Ann"));
    QCOMPARE(model.data(first, 259).toString(), QStringLiteral("25"));
    // 256 and 260 lie just outside the three roles 257 to 259 and must give an invalid value, not
    // a neighbouring column.
    QVERIFY(!model.data(first, 256).isValid());
    QVERIFY(!model.data(first, 260).isValid());
    // Without a role the column of the index counts: row 1, column 1 is Dan.
    QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("Dan"));
    QCOMPARE(model.get(2), (QMap<QString, QVariant>{{"oka_id", 3}, {"name", "Bob"}, {"age", "41"}}));
    // Four rows end at row 3, so row 4 is past the end and gives an empty map.
    QVERIFY(model.get(4).isEmpty());
    // The second argument may be a column number, here 2 for the age, or a field name. An unknown
    // name reads column 0, so callers can't tell a misspelt field from the row id by the result.
    QCOMPARE(model.get(3, 2).toString(), QStringLiteral("19"));
    QCOMPARE(model.get(3, "nosuch"), model.get(3, 0));

    // An empty database name leaves the rows and only clears isEnable.
    QSignalSpy enabled(&model, &CSqlModel::isEnableChanged);
    model.setDatabase(QString());
    QCOMPARE(enabled.count(), 1);
    QVERIFY(!model.isEnable());
    QCOMPARE(model.rowCount(), 4);
}

void TestSqlModel::selectorClearsFilters()
{
    peopleFixture();
    CSqlModel model;
    model.setDatabase(people);
    // Substring filter and sort together: Ann, Dan and Jane match, and ages 19, 25, 35 put Jane
    // first.
    model.search("name", "an", "age", Qt::AscendingOrder);
    QCOMPARE(column(model, "name"), QStringLiteral("Jane,Ann,Dan"));
    // Created after the search, so that it counts just what the selector's changes cause.
    QSignalSpy changed(&model, &CSqlModel::sqlQueryChanged);
    Selector::instance()->setType(Selector::ScriptValue);
    QCOMPARE(column(model, "name"), QStringLiteral("Ann,Dan,Bob,Jane"));
    // Filter and sort are dropped together in one change of the statement. Switching the selector
    // back afterwards leaves nothing to drop, and no second signal comes.
    QCOMPARE(changed.count(), 1);
    Selector::instance()->setType(Selector::ActualValue);
    QCOMPARE(changed.count(), 1);
}

void TestSqlModel::databaseSetOnce()
{
    peopleFixture();
    CSqlModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &CSqlModel::databaseChanged);
    model.setDatabase(people);
    // The same name again must do nothing: a second reset would make attached views rebuild for
    // unchanged rows.
    model.setDatabase(people);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(resets.count(), 1);
}

void TestSqlModel::throughTableModel()
{
    // The block's table model hands the operations on in the interface's argument order.
    peopleFixture();
    CSqlModel model;
    model.setDatabase(people);
    CQmlTableModel table;
    table.setSourceObject(&model);
    QCOMPARE(table.roleNames().value(258), QByteArray("name"));
    // Field, value and operator are all texts, so a swapped pair would still compile; only the
    // result, Bob alone with age 41, shows the order is kept.
    table.filterData("name", "'Bob'", "=");
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.get(0, QStringLiteral("age")).toString(), QStringLiteral("41"));
    table.sortData("age", false);
    table.clearFilter();
    // Jane can be found by her id only once clearFilter(), called through the table model, has
    // lifted the filter on Bob from the source model.
    QCOMPARE(table.getById(4, QStringLiteral("name")).toString(), QStringLiteral("Jane"));
    QCOMPARE(table.dataIdToModelRow("4"), 3);
}

// Each row fills one of three inputs: a condition, an order field, or a field with value and
// operator. "shown" lists the names expected in row order; it is empty where the input is refused
// or matches nothing.
void TestSqlModel::badInput_data()
{
    QTest::addColumn<QString>("whereField");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<QString>("orderField");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("shown");
    // Placed in the statement as it stands, this value would be true for all rows. No row may
    // show.
    QTest::newRow("text with an OR") << "name" << "'x' OR '1'='1'" << "=" << "" << "" << "";
    // Quotes around a value are optional: this row and the next must find the same Bob.
    QTest::newRow("quoted text") << "name" << "'Bob'" << "=" << "" << "" << "Bob";
    QTest::newRow("unquoted text") << "name" << "Bob" << "=" << "" << "" << "Bob";
    // Doubled quotes make this one proper SQL text, x' OR '1'='1, which is compared as a whole and
    // equals no name.
    QTest::newRow("doubled quote") << "name" << "'x'' OR ''1''=''1'" << "=" << "" << "" << "";
    // An empty operator asks for a substring match, where the quote has to stay part of the text
    // searched for.
    QTest::newRow("quote in a substring") << "name" << "' OR 1=1 --" << "" << "" << "" << "";
    // Ann (25) and Jane (19) are below 30; without a sort they come in id order.
    QTest::newRow("number") << "age" << "30" << "<" << "" << "" << "Ann,Jane";
    // Operator words are recognized in small letters and with extra blanks around and between
    // them. The % signs work as wildcards, so all names without an "o" remain.
    QTest::newRow("words in any case") << "name" << "'%o%'" << " not  like " << "" << "" << "Ann,Dan,Jane";
    QTest::newRow("field in another case") << "NAME" << "an" << "" << "" << "" << "Ann,Dan,Jane";
    QTest::newRow("no such where field") << "nosuch" << "x" << "=" << "" << "" << "";
    // A field must be the name of a column; as an expression this one would hold for all rows.
    QTest::newRow("expression as field") << "1=1 OR name" << "x" << "" << "" << "" << "";
    QTest::newRow("operator with SQL") << "age" << "1" << "= 1 OR 1 =" << "" << "" << "";
    // The same rule for the sort: an unknown column or added SQL leaves the model without rows
    // instead of unsorted.
    QTest::newRow("no such order field") << "" << "" << "" << "nosuch" << "" << "";
    QTest::newRow("order with SQL") << "" << "" << "" << "name; DROP TABLE data" << "" << "";
    // The closing bracket tries to end a bracket around the condition so that the rest runs as a
    // statement of its own; the next row tries it without one.
    QTest::newRow("condition closing the base") << "" << "" << "" << "" << "1); DROP TABLE data; --" << "";
    QTest::newRow("second statement") << "" << "" << "" << "" << "1; DROP TABLE data" << "";
}

void TestSqlModel::badInput()
{
    QFETCH(QString, whereField);
    QFETCH(QString, value);
    QFETCH(QString, comparison);
    QFETCH(QString, orderField);
    QFETCH(QString, condition);
    QFETCH(QString, shown);
    const QString path = peopleFixture();
    CSqlModel model;
    model.setDatabase(people);
    // The first input filled decides the call, a condition before an order field; rows with
    // neither go through filterData().
    if (!condition.isEmpty())
        model.filterSql(condition);
    else if (!orderField.isEmpty())
        model.sortData(orderField, true);
    else
        model.filterData(whereField, value, comparison);
    QCOMPARE(column(model, "name"), shown);
    // The model counts as enabled exactly where the expected list has rows, so refused input also
    // shows in isEnable().
    QCOMPARE(model.isEnable(), !shown.isEmpty());
    // Read with the sqlite3 program and not through the model: whatever the model shows, the table
    // must still exist with its four rows.
    QCOMPARE(sqlite(path, "SELECT group_concat(name) FROM data"), QStringLiteral("Ann,Dan,Bob,Jane"));
}

void TestSqlModel::removeShownRows_data()
{
    QTest::addColumn<QString>("whereField");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("left");
    QTest::newRow("search") << "name" << "" << "Bob";
    QTest::newRow("condition") << "" << "age < 30" << "Dan,Bob";
    // With nothing left group_concat gives NULL, which the sqlite3 program prints as empty text.
    QTest::newRow("no filter") << "" << "" << "";
}

void TestSqlModel::removeShownRows()
{
    QFETCH(QString, whereField);
    QFETCH(QString, condition);
    QFETCH(QString, left);
    const QString path = peopleFixture();
    CSqlModel model;
    model.setDatabase(people);
    if (!whereField.isEmpty())
        model.search(whereField, "an");
    if (!condition.isEmpty())
        model.filterSql(condition);
    QSignalSpy removed(&model, &CSqlModel::rowRemoved);
    // Removes what the filter lets through, not the whole table: a search for "an" takes Ann, Dan
    // and Jane and spares Bob.
    model.removeAllData();
    // One notice for the whole removal, however many rows went: three in the search case, four
    // without a filter.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(sqlite(path, "SELECT group_concat(name) FROM data"), left);
    // The notice refreshed the model under its filter.
    QCOMPARE(model.rowCount(), 0);
}

void TestSqlModel::lookups()
{
    // Six hundred rows, so that the row count and the lookups near the end can't be answered from
    // a first batch of fetched rows. Column "a" repeats the id as text and "b" puts a "k" before
    // it.
    createDatabase(QStringLiteral("many.sqlite"),
                   QStringLiteral("CREATE TABLE data(oka_id integer PRIMARY KEY AUTOINCREMENT, a text, "
                                  "b text); WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                  "WHERE x < 600) INSERT INTO data(a, b) SELECT x, 'k' || x FROM c;"),
                   DatabaseInfo());
    CSqlModel model;
    model.setDatabase(QStringLiteral("many.sqlite"));
    QCOMPARE(model.rowCount(), 600);
    QCOMPARE(model.getById(595, "b").toString(), QStringLiteral("k595"));
    // Ids start at 1 and rows at 0, so in id order id 595 is row 594 and the last row, 599, has id
    // 600.
    QCOMPARE(model.dataIdToModelRow("595"), 594);
    QCOMPARE(model.modelRowToDataId(599), QStringLiteral("600"));
    QVERIFY(!model.getById(601, "a").isValid());
    QCOMPARE(model.dataIdToModelRow("601"), -1);
    // The id must be a number as a whole. Reading just the leading digits of "5x" would wrongly
    // answer row 4.
    QCOMPARE(model.dataIdToModelRow("5x"), -1);
    QCOMPARE(model.modelRowToDataId(600), QString());
    QCOMPARE(model.get(0, "nosuch").toString(), QStringLiteral("1"));

    // Sorted, the ids still find their rows.
    model.sortData("oka_id", false);
    // In descending order id 600 is row 0, so id 595 moves to row 600 - 595 = 5.
    QCOMPARE(model.dataIdToModelRow("595"), 5);

    // A sort by a column the new statement lacks fails, as the statement would.
    model.whenQueryChanged("SELECT a, b FROM data");
    // The sort by oka_id outlives the change of statement, and the new one selects no such column.
    // Clearing the sort brings the rows back.
    QCOMPARE(model.rowCount(), 0);
    model.clearFilter();
    QCOMPARE(model.rowCount(), 600);
    // Lookups by id need the oka_id column in the result. Without it they answer "not found" (-1,
    // an invalid value, empty text) although all 600 rows are there.
    QCOMPARE(model.dataIdToModelRow("1"), -1);
    QVERIFY(!model.getById(1, "a").isValid());
    QCOMPARE(model.modelRowToDataId(0), QString());
}

void TestSqlModel::refreshSignalsByMode()
{
    peopleFixture();
    // The processor's count before the model: 4.
    QVERIFY(!m_registry->setValueByName(people, 0, {}).isEmpty());
    // In the player a refresh of an unchanged statement reports nothing.
    CContentController::setAppMode(CContentController::Viewer);
    CSqlModel model;
    model.setDatabase(people);
    // Both spies start after the database is set, so its own signals stay out of the counts.
    QSignalSpy changed(&model, &CSqlModel::sqlQueryChanged);
    QSignalSpy counted(&model, &CSqlModel::sqlRowCountChanged);
    model.refresh();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(counted.count(), 0);
    // A write elsewhere refreshes it with the processor's row count.
    m_registry->setValueByName(people, -1, {{"name", "Eve"}});
    // The write goes through the registry and not through this model, so the signals prove that
    // the processor's notice reaches the models showing the database.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(counted.count(), 1);
    // The count travels as the signal's first argument: four rows of the fixture and Eve.
    QCOMPARE(counted.first().first().toInt(), 5);
    // The editor reports the count on every refresh.
    CContentController::setAppMode(CContentController::Editor);
    model.refresh();
    // The statement is unchanged, so only the row count is reported again, with the same 5.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(counted.count(), 2);
    QCOMPARE(counted.last().first().toInt(), 5);
}

void TestSqlModel::writes()
{
    const QString path = peopleFixture();
    CSqlModel model;
    // A second model on the same database. Reading through it shows that a write made by one model
    // refreshes the others.
    CSqlModel other;
    model.setDatabase(people);
    other.setDatabase(people);

    QString id = QStringLiteral("2");
    model.commitData(id, {{"name", "Zed"}});
    QCOMPARE(column(other, "name"), QStringLiteral("Ann,Zed,Bob,Jane"));
    // A text that is no id changes no row.
    id = QStringLiteral("two");
    model.commitData(id, {{"name", "Nope"}});
    QCOMPARE(sqlite(path, "SELECT group_concat(name) FROM data"), QStringLiteral("Ann,Zed,Bob,Jane"));

    // Row id -1 asks for a new row; the table numbers it 5, after the four of the fixture.
    model.setValueByName(people, -1, {{"name", "Eve"}, {"age", "50"}});
    QCOMPARE(column(other, "name"), QStringLiteral("Ann,Zed,Bob,Jane,Eve"));
    QCOMPARE(other.getById(5, "age").toString(), QStringLiteral("50"));

    QSignalSpy removed(&model, &CSqlModel::rowRemoved);
    id = QStringLiteral("1");
    model.removeData(id);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(column(other, "name"), QStringLiteral("Zed,Bob,Jane,Eve"));

    // The same kind of write in steps: start names the database and the row (-1 for a new one),
    // field calls gather values, and end writes them together. AUTOINCREMENT goes on after 5, so
    // the row gets id 6 although id 1 is free by now.
    model.sqlQueryStart(people, -1);
    model.sqlQueryField(people, "name", "Kim");
    model.sqlQueryField(people, "age", "7");
    model.sqlQueryEnd(people);
    QCOMPARE(sqlite(path, "SELECT name || '|' || age FROM data WHERE oka_id = 6"), QStringLiteral("Kim|7"));
    // Four rows, plus Eve, minus Ann, plus Kim.
    QCOMPARE(sqlite(path, "SELECT count(*) FROM data"), QStringLiteral("5"));
    // The fields were used up.
    model.sqlQueryStart(people, 6);
    model.sqlQueryEnd(people);
    QCOMPARE(sqlite(path, "SELECT name || '|' || age FROM data WHERE oka_id = 6"), QStringLiteral("Kim|7"));
}

void TestSqlModel::updates()
{
    const QString source = m_root.filePath(QStringLiteral("source.csv"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first line holds the column names, which fieldNames announces, and the semicolon is the
    // delimiter set below.
    file.write("a;b\n1;2\n");
    file.close();
    DatabaseInfo info;
    // Takes the full path of a single CSV file here.
    info.folderPath = source;
    info.fieldNames = true;
    info.csvDelimiter = QStringLiteral(";");
    // The table starts with oka_id alone; columns "a" and "b" come into being when the source is
    // read in.
    const QString path = createDatabase(QStringLiteral("csv.sqlite"),
                                        QStringLiteral("CREATE TABLE data(oka_id integer);"), info);
    CSqlModel model;
    model.setDatabase(QStringLiteral("csv.sqlite"));
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.isEnable());

    // Without the argument true the operation is finished by the time it is returned, so its state
    // can be checked without waiting.
    PendingOperation *plain = model.update(false);
    QVERIFY(plain->isFinished() && !plain->isError());
    QCOMPARE(outcome(model.update(true)), QString());
    // Column "a" holds 1 and "b" holds 2; the texts are joined with nothing between them.
    QCOMPARE(column(model, "a") + column(model, "b"), QStringLiteral("12"));
    QVERIFY(model.isEnable());

    // Unchanged source: no refill, unless forced.
    sqlite(path, "UPDATE data SET a = 'edited'");
    QCOMPARE(outcome(model.update(true)), QString());
    QCOMPARE(sqlite(path, "SELECT a FROM data"), QStringLiteral("edited"));
    QCOMPARE(outcome(model.forceUpdate()), QString());
    QCOMPARE(sqlite(path, "SELECT a FROM data"), QStringLiteral("1"));
    QCOMPARE(column(model, "a"), QStringLiteral("1"));

    QCOMPARE(outcome(model.updateFromRaw("a;b\n5;6\n7;8\n")), QString());
    // Two columns joined without a separator: "5,7" from "a" and "6,8" from "b" read "5,76,8".
    QCOMPARE(column(model, "a") + column(model, "b"), QStringLiteral("5,76,8"));
    // The text was used once; the next update reads the source again.
    QCOMPARE(outcome(model.update(true)), QString());
    QCOMPARE(column(model, "a"), QStringLiteral("1"));

    CSqlModel unregistered;
    unregistered.setDatabase(QStringLiteral("nosuch.sqlite"));
    // A name the registry doesn't know must end in an error for both kinds of update, not in an
    // operation that never finishes or a silent success.
    QVERIFY(!outcome(unregistered.update(true)).isEmpty());
    QVERIFY(!outcome(unregistered.forceUpdate()).isEmpty());
}

void TestSqlModel::cloudRows()
{
    const QString path = cloudFixture();
    // The registry's number of the database. Creation URLs carry it as "d" next to the row id,
    // which is how an answer finds its row.
    const int index = m_registry->getDatabaseInfoIndex(cloud);
    Model model;
    model.setDatabase(cloud);
    QSignalSpy success(&model, &CSqlModel::querySuccessSignal);
    QSignalSpy failure(&model, &CSqlModel::queryErrorSignal);

    // The row is stored locally first and gets its key later, from the server's answer. The
    // success signal marks that moment, hence the wait before the key is read.
    model.setValueByName(cloud, -1, {{"name", "Ann"}});
    QTRY_COMPARE(success.count(), 1);
    QCOMPARE(sqlite(path, "SELECT key FROM data WHERE oka_id = 1"), QStringLiteral("-N1"));
    QCOMPARE(model.getById(1, "key").toString(), QStringLiteral("-N1"));
    QCOMPARE(m_tree->value("items/-N1/name").toString(), QStringLiteral("Ann"));
    const CHttpTestServer::Request created = m_tree->records().constFirst();
    QCOMPARE(created.header("Content-Type"), QByteArray("application/json"));

    // A row that has a key is changed in place: a PATCH to its own child, with only the fields
    // given.
    model.setValueByName(cloud, 1, {{"name", "Bo"}});
    QTRY_COMPARE(success.count(), 2);
    QCOMPARE(m_tree->value("items/-N1/name").toString(), QStringLiteral("Bo"));
    // A new row without fields is still created in the cloud, so that it gets a key. Its body is
    // an empty JSON text, which is why the child holds a text and not an object.
    model.setValueByName(cloud, -1, {});
    QTRY_COMPARE(success.count(), 3);
    QCOMPARE(sqlite(path, "SELECT key FROM data WHERE oka_id = 2"), QStringLiteral("-N2"));
    QVERIFY(m_tree->value("items/-N2").isString());

    QSignalSpy removed(&model, &CSqlModel::rowRemoved);
    QString id = QStringLiteral("1");
    model.removeData(id);
    // The local removal is reported before removeData() returns; the cloud's answer comes later
    // and needs the wait.
    QCOMPARE(removed.count(), 1);
    QTRY_COMPARE(success.count(), 4);
    QVERIFY(m_tree->value("items/-N1").isUndefined());

    // A creation answer for row 0 writes no key and succeeds.
    model.sendRequest(CSqlModel::cloudCreateUrl(m_tree->url("/items.json"), index, 0), "POST", "{}");
    QTRY_COMPARE(success.count(), 5);
    QCOMPARE(sqlite(path, "SELECT group_concat(key) FROM data"), QStringLiteral("-N2"));

    const QString d = QString::number(index);
    // The full list in order also rules out extra requests. The creations go to the collection
    // with "d" and "id", the change and the removal to the child by its key.
    QCOMPARE(requests(), QStringList({"POST /items/.json?d=" + d + "&id=1 {\"name\":\"Ann\"}",
                                      "PATCH /items/-N1/.json {\"name\":\"Bo\"}",
                                      "POST /items/.json?d=" + d + "&id=2 \"\"",
                                      "DELETE /items/-N1/.json ",
                                      "POST /items/.json?d=" + d + "&id=0 {}"}));
    QCOMPARE(failure.count(), 0);
    QVERIFY(m_warnings.isEmpty());
}

void TestSqlModel::cloudFollowsWrittenDatabase()
{
    // A row goes to the cloud tree of the database it was written to, whichever database the model shows.
    const QString cloudPath = cloudFixture();
    // Registered without a cloud address, so nothing written to it may cause a request.
    const QString peoplePath = peopleFixture();
    CSqlModel model;
    model.setDatabase(people);
    QSignalSpy success(&model, &CSqlModel::querySuccessSignal);
    // The model shows one database and writes to the other. Mirroring has to go by the name passed
    // in the call; going by the shown database would send nothing here and something wrong below.
    model.setValueByName(cloud, -1, {{"name", "Ann"}});
    QTRY_COMPARE(success.count(), 1);
    QCOMPARE(sqlite(cloudPath, "SELECT key || name FROM data"), QStringLiteral("-N1Ann"));

    CSqlModel mirrored;
    mirrored.setDatabase(cloud);
    mirrored.setValueByName(people, 1, {{"name", "Eve"}});
    QCOMPARE(sqlite(peoplePath, "SELECT name FROM data WHERE oka_id = 1"), QStringLiteral("Eve"));
    // A request that should not come can't be waited for, so a stray one is given 200 ms to arrive
    // before the count. The one request expected is Ann's creation.
    QTest::qWait(200);
    QCOMPARE(m_tree->requests().size(), 1);
}

void TestSqlModel::cloudRefusals()
{
    const QString path = cloudFixture({{"k1", "Ann"}});
    Model model;
    model.setDatabase(cloud);
    QSignalSpy success(&model, &CSqlModel::querySuccessSignal);
    QSignalSpy failure(&model, &CSqlModel::queryErrorSignal);
    // From here on the tree refuses whatever it is sent, so both the change and the creation below
    // fail.
    m_tree->setStatus(404);

    // The editor shows the server's answer; the player does not.
    model.setValueByName(cloud, 1, {{"name", "Bo"}});
    QTRY_COMPARE(failure.count(), 1);
    QCOMPARE(m_warnings.size(), 1);
    // The text names the request's URL first and then the server's JSON answer.
    QVERIFY(m_warnings.first().startsWith("Reply from server:\n" + m_tree->url("/items/k1/.json") + "\n{"));
    // Not set back here: cleanup() returns to the editor's mode.
    CContentController::setAppMode(CContentController::Viewer);
    model.setValueByName(cloud, -1, {{"name", "Cy"}});
    QTRY_COMPARE(failure.count(), 2);
    QCOMPARE(m_warnings.size(), 1);
    // The local rows keep the writes; the new row has no key.
    QCOMPARE(sqlite(path, "SELECT group_concat(ifnull(key, '') || '=' || name) FROM data"),
             QStringLiteral("k1=Bo,=Cy"));

    // A failed network request is an error too.
    CRealtimeTreeServer closed;
    QVERIFY(closed.start());
    const QString url = closed.url("/items.json");
    closed.close();
    model.sendRequest(url, "PATCH", "{}");
    QTRY_COMPARE(failure.count(), 3);
    QCOMPARE(success.count(), 0);
}

// "key" is what the local row holds in the end, empty for none, and "success" tells which of the
// two signals the model gives.
void TestSqlModel::cloudCreationReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("success");
    QTest::newRow("name") << 200 << QByteArray("{\"name\":\"-Nx\"}") << "-Nx" << true;
    // An accepted creation without a usable name, as here and in the next row, is a success; the
    // row just stays without a key.
    QTest::newRow("no name") << 200 << QByteArray("{\"other\":\"-Nx\"}") << "" << true;
    QTest::newRow("no JSON") << 200 << QByteArray("<html>") << "" << true;
    // The name becomes part of the child's address in later writes and removals. One with a slash
    // would point at another node, so it is refused as an error and not stored.
    QTest::newRow("name leaving the node") << 200 << QByteArray("{\"name\":\"../..\"}") << "" << false;
    QTest::newRow("name with a slash") << 200 << QByteArray("{\"name\":\"a/b\"}") << "" << false;
    QTest::newRow("name not text") << 200 << QByteArray("{\"name\":7}") << "" << false;
    // The status comes before the body: a name in a refused answer is not taken.
    QTest::newRow("refused") << 500 << QByteArray("{\"name\":\"-Nx\"}") << "" << false;
    // Only 200 counts as accepted; 201 with a well-formed name is an error too.
    QTest::newRow("created, not 200") << 201 << QByteArray("{\"name\":\"-Nx\"}") << "" << false;
}

void TestSqlModel::cloudCreationReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, key);
    QFETCH(bool, success);
    const QString path = cloudFixture();
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setReply(status, answer, "application/json");
    // Points the mirrored database from the tree to a server with a fixed answer. Has to happen
    // before the write, which takes the address from the registry.
    m_registry->setDatabaseUrl(cloud, server.url("/items.json"));
    CSqlModel model;
    model.setDatabase(cloud);
    QSignalSpy succeeded(&model, &CSqlModel::querySuccessSignal);
    QSignalSpy failed(&model, &CSqlModel::queryErrorSignal);
    model.setValueByName(cloud, -1, {{"name", "Ann"}});
    // Waits for either signal, so that a wrong outcome is reported at once by the next check and
    // not by a timeout.
    QTRY_COMPARE(succeeded.count() + failed.count(), 1);
    QCOMPARE(succeeded.count(), success ? 1 : 0);
    QCOMPARE(sqlite(path, "SELECT ifnull(key, '') FROM data WHERE oka_id = 1"), key);
    // One request whatever the answer: a refused creation is not repeated.
    QCOMPARE(server.requests().size(), 1);
}

// Creations of two databases in flight at once, then a write elsewhere: each answer's key reaches the
// row it was sent for.
void TestSqlModel::cloudKeysGoWhereTheirRepliesSay()
{
    const QString first = cloudFixture();
    const QString second = cloudFixture({}, true, cloud2);
    peopleFixture();
    CSqlModel model;
    model.setDatabase(cloud);
    QSignalSpy success(&model, &CSqlModel::querySuccessSignal);
    // Three writes in a row without a return to the event loop, so neither creation has its answer
    // when the last write is made. A key stored by "the last written database" or "the last row"
    // would go astray.
    model.setValueByName(cloud, -1, {{"name", "Ann"}});
    model.setValueByName(cloud2, -1, {{"name", "Bob"}});
    model.setValueByName(people, 1, {{"name", "Eve"}});
    QTRY_COMPARE(success.count(), 2);
    // The two creations may reach the server in either order, so the keys are read back and looked
    // up in the tree instead of expecting fixed names.
    const QString firstKey = sqlite(first, "SELECT ifnull(key, '') FROM data WHERE oka_id = 1");
    const QString secondKey = sqlite(second, "SELECT ifnull(key, '') FROM data WHERE oka_id = 1");
    QVERIFY(!firstKey.isEmpty() && !secondKey.isEmpty());
    QCOMPARE(m_tree->value("items/" + firstKey + "/name").toString(), QStringLiteral("Ann"));
    QCOMPARE(m_tree->value("items/" + secondKey + "/name").toString(), QStringLiteral("Bob"));
}

void TestSqlModel::cloudRemoveAll()
{
    // Stan has no key: a row the cloud doesn't know under any address.
    const QString path =
        cloudFixture({{"k1", "Ann"}, {"k2", "Dan"}, {"k3", "Bob"}, {"k4", "Jane"}, {"", "Stan"}});
    // "other" lies beside the mirrored node and must outlive even the removal of all rows.
    m_tree->setTree(QJsonDocument::fromJson(R"({"items": {"k1": {"name": "Ann"}, "k2": {"name": "Dan"},
        "k3": {"name": "Bob"}, "k4": {"name": "Jane"}}, "other": {"kept": true}})")
                       .object());
    Model model;
    model.setDatabase(cloud);
    QSignalSpy success(&model, &CSqlModel::querySuccessSignal);

    // Under a filter: only the shown keyed rows leave, locally and in the cloud; the keyless row stays.
    model.search("name", "an");
    model.removeAllData();
    // Four rows match "an", but only Ann, Dan and Jane have keys, so three removals are sent and
    // Stan stays in the local table.
    QTRY_COMPARE(success.count(), 3);
    QCOMPARE(sqlite(path, "SELECT group_concat(name) FROM data"), QStringLiteral("Bob,Stan"));
    QStringList deletes = requests();
    // The removals are under way together and may arrive in any order; sorting makes the
    // comparison independent of it.
    deletes.sort();
    QCOMPARE(deletes,
             QStringList({"DELETE /items/k1/.json ", "DELETE /items/k2/.json ", "DELETE /items/k4/.json "}));
    QCOMPARE(m_tree->value("items").toObject().keys(), QStringList({"k3"}));

    // Without one: everything, and one request for the whole tree at the address.
    model.clearFilter();
    model.removeAllData();
    QTRY_COMPARE(success.count(), 4);
    // Writing an empty object to the mirrored address empties the node in one step, whatever keys
    // it holds. The URL is the plain address, not the collection's "/items/.json".
    QCOMPARE(requests().last(), QStringLiteral("PUT /items.json {}"));
    QCOMPARE(requests().size(), 4);
    // Without a filter the keyless row goes as well: Bob and Stan were left, and now none.
    QCOMPARE(sqlite(path, "SELECT count(*) FROM data"), QStringLiteral("0"));
    QVERIFY(m_tree->value("items").isUndefined());
    QVERIFY(m_tree->value("other/kept").toBool());
    // The "x=1" of the registered address must not turn up in any of the four requests.
    for (const CHttpTestServer::Request &request : m_tree->records())
        QVERIFY(!request.query.contains("x=1"));
}

// A local removal that fails sends nothing: the cloud tree keeps its copy, and the failure is reported.
void TestSqlModel::cloudRemoveAllFailedLocally()
{
    const QString path = cloudFixture({{"k1", "Ann"}});
    // The trigger aborts each deletion inside SQLite, which makes the local step fail while the
    // file stays readable and the server reachable.
    sqlite(path, "CREATE TRIGGER kept BEFORE DELETE ON data BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    m_tree->setTree(QJsonDocument::fromJson(R"({"items": {"k1": {"name": "Ann"}}})").object());
    CSqlModel model;
    model.setDatabase(cloud);
    QSignalSpy removed(&model, &CSqlModel::rowRemoved);
    QSignalSpy failure(&model, &CSqlModel::queryErrorSignal);
    model.removeAllData();
    // No wait: the failure is known before removeAllData() returns. The order matters, since a
    // cloud removal sent first could not be taken back.
    QCOMPARE(failure.count(), 1);
    QCOMPARE(removed.count(), 0);
    QTest::qWait(200);
    QVERIFY(m_tree->requests().isEmpty());
    QCOMPARE(sqlite(path, "SELECT name FROM data"), QStringLiteral("Ann"));
    QCOMPARE(m_tree->value("items/k1/name").toString(), QStringLiteral("Ann"));
}

void TestSqlModel::cloudKeylessRemovals()
{
    // Removals of a mirrored database without keys must not reach more of the tree than the rows: nothing
    // is sent for them.
    const QString path = cloudFixture({{"", "Ann"}, {"", "Dan"}, {"", "Bob"}}, false);
    CSqlModel model;
    model.setDatabase(cloud);
    model.filterSql("name = 'Ann'");
    // Both ways of removing are tried: Ann goes through the filter, Dan by his id 2, and Bob must
    // be left.
    model.removeAllData();
    QString id = QStringLiteral("2");
    model.removeData(id);
    QCOMPARE(sqlite(path, "SELECT group_concat(name) FROM data"), QStringLiteral("Bob"));
    QTest::qWait(200);
    QCOMPARE(requests(), QStringList());
}

void TestSqlModel::cloudUrls_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");
    // The query at the end must be gone from the plain, collection, child and creation addresses.
    const QString url = QStringLiteral("https://host/items.json?x=1");
    QTest::newRow("plain") << CSqlModel::cloudPlainUrl(url) << "https://host/items.json";
    // The name "items.json" becomes the folder "items/" with a bare ".json" in it, the form to
    // which child keys and creation parameters are added.
    QTest::newRow("collection") << CSqlModel::cloudCollectionUrl(url) << "https://host/items/.json";
    QTest::newRow("child") << CSqlModel::cloudChildUrl(url, "k1") << "https://host/items/k1/.json";
    // Keys are percent-encoded: a bare "?" would start the query and cut the path short at "a b".
    QTest::newRow("child, encoded") << CSqlModel::cloudChildUrl(url, "a b?c")
                                    << "https://host/items/a%20b%3Fc/.json";
    // 2 is the database's number in the registry and 7 the row id, the pair an answer's key is
    // stored by.
    QTest::newRow("create") << CSqlModel::cloudCreateUrl(url, 2, 7) << "https://host/items/.json?d=2&id=7";
    const QString normalized = QStringLiteral("https://host/a/.json");
    // Both spellings of one node, with ".json" at the name or with a closing slash, end in the
    // same address.
    QTest::newRow("normalize file") << CSqlModel::firebaseUrlNormalize("https://host/a.json") << normalized;
    QTest::newRow("normalize folder") << CSqlModel::firebaseUrlNormalize("https://host/a/") << normalized;
    // The path inside the tree: host, leading slashes and the ".json" ending are dropped, so
    // "/a/.json" and "//a" both give "a".
    QTest::newRow("path") << CSqlModel::firebasePathByUrl("https://host/a/b.json") << "a/b";
    QTest::newRow("path, doubled slash") << CSqlModel::firebasePathByUrl("https://host//a") << "a";
    QTest::newRow("path, http") << CSqlModel::firebasePathByUrl("http://host/a/.json") << "a";
    // For this address the result is the input, its query included.
    QTest::newRow("auth") << CSqlModel::firebaseUrlAuth(url) << url;
}

// The results were computed while the data rows were built, as the functions are static and need
// neither a model nor a server.
void TestSqlModel::cloudUrls()
{
    QFETCH(QString, result);
    QFETCH(QString, expected);
    QCOMPARE(result, expected);
}

KESTROVA_TEST_MAIN(TestSqlModel)
#include "tst_sql_model.moc"
