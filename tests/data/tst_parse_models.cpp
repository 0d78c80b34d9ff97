// The models over the Parse client: the named queries with their hashes and signals, the file cache of
// query results, and the table model of a block bound to a query. A loopback server stands in for the
// Parse server.
#include "utilities/cappaths.h"
#include "chttptestserver.h"
#include "blockdata/cparse.h"
#include "blockdata/cparsecachecontroller.h"
#include "blockdata/cparsequeriesmodel.h"
#include "cparsetablemodel.h"
#include "parsetesthelpers.h"
#include "testmain.h"

#include <QDir>
#include <QFile>

using namespace ParseTest;

namespace {
// The hash the tests look queries up by depends on the class name and the query object. The name
// and the cache flag leave it unchanged, so makeQuery("", "Game").getHash() finds a query added as
// "first" with its cache on.
CParseQuery makeQuery(const QString &name, const QString &className, const QJsonObject &query = {},
                      bool useCache = false)
{
    CParseQuery result;
    result.name = name;
    result.className = className;
    result.query = query;
    result.useCache = useCache;
    return result;
}

// Reads names in row order, so one comparison checks both which queries are left and where they
// stand.
QStringList names(const CParseQueriesModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.queryAt(row).name;
    return result;
}

// Takes the hash from the model's cell, not from the query, so that a test can compare the two.
QByteArray hashAt(const CParseQueriesModel &model, int row)
{
    return model.data(model.index(row, CParseQueriesModel::Hash)).toByteArray();
}

// A file that can't be opened and one whose content fails validation both give an empty object, so
// a comparison with the expected rows fails in either case.
QJsonObject readCacheFile(const QByteArray &hash)
{
    QFile file(CParseCacheController::cacheFilePath(hash));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    // Binary JSON is deprecated in Qt 5.15. The warning is turned off for this call alone, and the
    // pop after the return still counts because it acts at compile time.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QJsonDocument::fromBinaryData(file.readAll(), QJsonDocument::Validate).object();
    QT_WARNING_POP
}

// QVERIFY returns from the function it stands in, so a failed open ends this helper and marks the
// test failed, but the calling test runs on.
void writeCacheFile(const QByteArray &hash, const QJsonObject &json)
{
    QFile file(CParseCacheController::cacheFilePath(hash));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    file.write(QJsonDocument(json).toBinaryData());
    QT_WARNING_POP
}

// Both rows have a Date field and only d1 has an author. Writes to d2 or to a new object can
// therefore show what is taken from the loaded rows.
const QByteArray DatedRows = R"({"results":[
    {"objectId":"d1","published":{"__type":"Date","iso":"2020-05-06T07:08:09.000Z"},
     "author":{"last":"Doe","first":"Ann"}},
    {"objectId":"d2","published":{"__type":"Date","iso":"2020-01-01T00:00:00.000Z"}}]})";

// The two rows share only objectId, so the columns must be gathered from both. The list in "tags"
// yields no column, and "last" stands before "first" in the text although the columns come out
// sorted.
const QByteArray GameRows = R"({"results":[
    {"objectId":"a1","name":"Chess","author":{"last":"Doe","first":"Ann"}},
    {"objectId":"a2","age":7,"tags":["x","y"]}]})";
}

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each row of a _data slot. Every run thus gets its own server, client and emptied cache.
class TestParseModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void queriesRefuseRepeats();
    void queriesKeepHashesInStep();
    void queriesRemoveLastFirst();
    void queriesSetItem();
    void queriesCellsAndFlags();
    void queriesUseCacheLoads();

    void cacheJoinsThenServesFile();
    void cacheServesFileOfEarlierRun();
    void cacheFailedLoad_data();
    void cacheFailedLoad();
    void cacheForcedRunRewrites();
    void cacheWaiterFailsWhenClientGoes();

    void tableColumnsAndCells();
    void tableUnknownHashSendsNothing();
    void tableWritesThenReloads_data();
    void tableWritesThenReloads();
    void tableWritesServerTypes_data();
    void tableWritesServerTypes();
    void tableRemovalWithoutIdSendsNothing();
    void tableForcedUpdateRerunsEveryModel();
    void tableFollowsItsQuery();

private:
    // Belongs to the current client, so it can't be used once m_parse has been reset.
    CParseQueriesModel *queries() const { return m_parse->queriesModel(); }
    // Counts entries equal to the whole "METHOD /path" text, so a request for a single object
    // isn't counted with those for its class.
    int requestCount(const QString &request) const { return m_server->requests().count(request); }

    // Declared before the client because members are destroyed in reverse order: the client goes
    // first, as in cleanup().
    std::unique_ptr<CHttpTestServer> m_server;
    std::unique_ptr<CParse> m_parse;
};

void TestParseModels::initTestCase()
{
    CAppPaths::init();
}

void TestParseModels::init()
{
    m_server = std::make_unique<CHttpTestServer>();
    QVERIFY(m_server->start());
    // Answers paths that have no reply of their own. Queries on "Other" therefore succeed with no
    // rows.
    m_server->setDefaultReply(json(R"({"results":[]})"));
    m_server->setReply("GET", "/classes/Game", json(GameRows));
    m_parse = std::make_unique<CParse>();
    m_parse->setAppUrl(m_server->url(QString()));
    m_parse->setAppId(QStringLiteral("app"));
}

void TestParseModels::cleanup()
{
    // The client goes before the server it talks to, so no client is left with requests to a
    // server that has gone.
    m_parse.reset();
    m_server.reset();
    // Many tests run the same query on "Game" and so share one hash. A file left behind would
    // answer the next test's run in place of the server.
    QDir cache(CAppPaths::cachePath());
    for (const QString &name : cache.entryList(QDir::Files))
        cache.remove(name);
}

void TestParseModels::queriesRefuseRepeats()
{
    const QJsonObject where{{"where", QJsonObject{{"a", 1}}}};
    // Repeats are judged by hash: "second" and "third" differ from this query in name only and are
    // refused, by adding and by inserting alike. "other" has the same class but no condition, so
    // it is a different query.
    QVERIFY(queries()->addItem(makeQuery("first", "Game", where)));
    QVERIFY(!queries()->addItem(makeQuery("second", "Game", where)));
    QVERIFY(!queries()->insertItem(makeQuery("third", "Game", where), 0));
    QVERIFY(queries()->addItem(makeQuery("other", "Game")));
    QCOMPARE(names(*queries()), QStringList({"first", "other"}));
}

void TestParseModels::queriesKeepHashesInStep()
{
    for (const char *name : {"a", "b", "c"})
        QVERIFY(queries()->addItem(makeQuery(name, QString::fromLatin1(name).toUpper())));
    // Inserting at the front moves every later row, and the removal below moves them back in part.
    // Both must update the lookup from hash to row, or query() would return a neighbour.
    QVERIFY(queries()->insertItem(makeQuery("z", "Z"), 0));
    QCOMPARE(names(*queries()), QStringList({"z", "a", "b", "c"}));
    QVERIFY(queries()->removeRows(1, 1));
    QCOMPARE(names(*queries()), QStringList({"z", "b", "c"}));
    for (int row = 0; row < 3; ++row) {
        const CParseQuery &query = queries()->queryAt(row);
        QCOMPARE(hashAt(*queries(), row), query.getHash());
        // Compares addresses, not values: the lookup by hash must reach the very object that is
        // stored in the row.
        QCOMPARE(&queries()->query(query.getHash()), &query);
    }
    // A removed hash and a row past the end both give the one shared empty query, so callers get a
    // valid reference in either case.
    QCOMPARE(&queries()->query(makeQuery("a", "A").getHash()), &CParseQuery::empty());
    QCOMPARE(&queries()->queryAt(3), &CParseQuery::empty());
}

void TestParseModels::queriesRemoveLastFirst()
{
    for (const char *name : {"A", "B", "C", "D"})
        QVERIFY(queries()->addItem(makeQuery(name, name)));
    QStringList seen;
    // Notes the state at the moment of the signal: the query must already be out of the lookup and
    // the row count already lowered when listeners hear of it.
    connect(queries(), &CParseQueriesModel::queryRemoved, this, [&](const QByteArray &hash) {
        seen << QStringLiteral("%1 of %2").arg(queries()->query(hash).isValid() ? "kept" : "gone").arg(queries()->rowCount());
        seen << QString::fromLatin1(hash);
    });
    const QByteArray b = makeQuery("B", "B").getHash();
    const QByteArray c = makeQuery("C", "C").getHash();
    // Rows 3 and 4 are asked for but the last row is 3. The whole call is refused, so D stays and
    // no signal is noted.
    QVERIFY(!queries()->removeRows(3, 2));
    QVERIFY(queries()->removeRows(1, 2));
    // Rows 1 and 2 go from the back: C leaves first with 3 of 4 rows left, then B with 2 left.
    // Going backwards keeps the numbers of the rows still to be removed valid.
    QCOMPARE(seen, QStringList({"gone of 3", QString::fromLatin1(c), "gone of 2", QString::fromLatin1(b)}));
    QCOMPARE(names(*queries()), QStringList({"A", "D"}));
}

void TestParseModels::queriesSetItem()
{
    QVERIFY(queries()->addItem(makeQuery("first", "Game", {}, true)));
    QVERIFY(queries()->addItem(makeQuery("other", "Other")));
    // Built with another name and without the cache flag, yet equal to the hash of row 0, since
    // neither is part of it.
    const QByteArray oldHash = makeQuery("", "Game").getHash();
    // A run with the cache on gets the hash listed in files(), which the end of this test needs to
    // see it dropped.
    QVERIFY(await(m_parse->execQuery(queries()->queryAt(0), false)).valid);
    QVERIFY(m_parse->files().contains(QString::fromLatin1(oldHash)));

    QSignalSpy changed(queries(), &QAbstractItemModel::dataChanged);
    QSignalSpy replaced(queries(), &CParseQueriesModel::queryChanged);
    // Setting an equal query counts as success but sends no signal.
    QVERIFY(queries()->setItem(makeQuery("first", "Game", {}, true), 0));
    QCOMPARE(changed.count(), 0);
    // A new name leaves the hash as it is, so only the name cell is reported and queryChanged
    // stays silent.
    QVERIFY(queries()->setItem(makeQuery("renamed", "Game", {}, true), 0));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), queries()->index(0, CParseQueriesModel::Name));
    QCOMPARE(changed.first().at(1).toModelIndex(), queries()->index(0, CParseQueriesModel::Name));
    QCOMPARE(replaced.count(), 0);

    // This would give row 0 the hash that row 1 already has, so it is refused. The next call fails
    // for another reason: row 2 is past the end.
    QVERIFY(!queries()->setItem(makeQuery("x", "Other"), 0));
    QVERIFY(!queries()->setItem(makeQuery("x", "New"), 2));
    changed.clear();
    const CParseQuery next = makeQuery("next", "Game", {{"limit", 5}});
    // A new query object changes the hash. The whole row is reported, and queryChanged carries the
    // old hash and then the new one, so that those bound to the old one can follow.
    QVERIFY(queries()->setItem(next, 0));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), queries()->index(0, CParseQueriesModel::Name));
    QCOMPARE(changed.first().at(1).toModelIndex(), queries()->index(0, CParseQueriesModel::QueryJson));
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(replaced.first(), QVariantList({oldHash, next.getHash()}));
    QCOMPARE(hashAt(*queries(), 0), next.getHash());
    // Nothing can ask for the old hash through this model any more, so its entry in the cache list
    // goes with it.
    QVERIFY(!m_parse->files().contains(QString::fromLatin1(oldHash)));
}

void TestParseModels::queriesCellsAndFlags()
{
    // The keys are given as b, a and come out as a, b, because QJsonObject keeps them sorted. The
    // order in which a query is written therefore doesn't affect its text.
    QVERIFY(queries()->addItem(makeQuery("q", "Game", {{"where", QJsonObject{{"b", 1}, {"a", 2}}}})));
    CParseQueriesModel &model = *queries();
    QCOMPARE(model.columnCount(), 6);
    QCOMPARE(model.data(model.index(0, CParseQueriesModel::QueryJson)).toByteArray(),
             QByteArray(R"({"where":{"a":2,"b":1}})"));
    QCOMPARE(model.data(model.index(0, CParseQueriesModel::Hash)).toByteArray().size(), 40);
    QCOMPARE(model.data(model.index(0, CParseQueriesModel::UseCache)).userType(), int(QMetaType::Bool));
    QVERIFY(!model.data(model.index(0, CParseQueriesModel::Name), Qt::ToolTipRole).isValid());
    // Row headers count from 1 while rows count from 0.
    QCOMPARE(model.headerData(0, Qt::Vertical), QVariant(1));
    QCOMPARE(model.headerData(5, Qt::Horizontal), QVariant(QStringLiteral("QueryJson")));
    QVERIFY(!model.headerData(5, Qt::Horizontal, Qt::EditRole).isValid());
    QVERIFY(model.flags(model.index(0, CParseQueriesModel::Name)) & Qt::ItemIsEditable);
    // Only the name is offered for editing. The cache flag isn't either, although setData()
    // accepts it from code, as queriesUseCacheLoads relies on.
    for (int column = 1; column < 6; ++column)
        QCOMPARE(model.flags(model.index(0, column)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QVERIFY(!model.setData(model.index(0, CParseQueriesModel::ClassName), QStringLiteral("Other")));
    QVERIFY(!model.setData(model.index(0, CParseQueriesModel::Name), QStringLiteral("n"), Qt::DisplayRole));
    QVERIFY(model.setData(model.index(0, CParseQueriesModel::Name), QStringLiteral("n")));
    // Writing the value already there returns false, unlike setItem(), which returns true for an
    // equal query.
    QVERIFY(!model.setData(model.index(0, CParseQueriesModel::Name), QStringLiteral("n")));
    QCOMPARE(model.queryAt(0).name, QStringLiteral("n"));
}

void TestParseModels::queriesUseCacheLoads()
{
    QVERIFY(queries()->addItem(makeQuery("q", "Game")));
    QVERIFY(queries()->addItem(makeQuery("r", "Other")));
    QSignalSpy updated(queries(), &CParseQueriesModel::queryUpdated);
    // Turning the flag on starts a load by itself; queryUpdated comes when that load has ended.
    QVERIFY(queries()->setData(queries()->index(0, CParseQueriesModel::UseCache), true));
    QTRY_COMPARE(updated.count(), 1);
    QCOMPARE(updated.first().first().toByteArray(), makeQuery("", "Game").getHash());
    QCOMPARE(requestCount("GET /classes/Game"), 1);

    // Removed before its load ended: nothing is announced.
    m_server->setReply("GET", "/classes/Other", [] { auto r = json(R"({"results":[]})"); r.delayMs = 200; return r; }());
    // The 200 ms delay keeps the load in flight while the next line removes its query.
    QVERIFY(queries()->setData(queries()->index(1, CParseQueriesModel::UseCache), true));
    QVERIFY(queries()->removeRows(1, 1));
    QTRY_COMPARE(requestCount("GET /classes/Other"), 1);
    // Waits twice the reply's delay, so a late announcement would have arrived before the count is
    // checked.
    QTest::qWait(400);
    QCOMPARE(updated.count(), 1);
}

void TestParseModels::cacheJoinsThenServesFile()
{
    const CParseQuery query = makeQuery("q", "Game", {}, true);
    // Both runs start before the event loop turns, so the first can't have ended when the second
    // asks for the same hash.
    const std::shared_ptr<Result> first = watch(m_parse->execQuery(query, false));
    const std::shared_ptr<Result> second = watch(m_parse->execQuery(query, false));
    QTRY_VERIFY(first->done && second->done);
    QVERIFY(first->valid && second->valid);
    QCOMPARE(second->json, first->json);
    // The run that joined has no network operation of its own, which shows as id 0.
    QCOMPARE(second->operationId, 0u);
    QCOMPARE(first->json, parsed(GameRows));
    QCOMPARE(readCacheFile(query.getHash()), first->json);
    QCOMPARE(m_server->requests().size(), 1);

    // With the load over, the answer comes from the file: the request count stays at 1.
    const Result third = await(m_parse->execQuery(query, false));
    QVERIFY(third.valid);
    QCOMPARE(third.json, first->json);
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_parse->files(), QStringList{QString::fromLatin1(query.getHash())});
}

void TestParseModels::cacheServesFileOfEarlierRun()
{
    const CParseQuery query = makeQuery("q", "Game", {}, true);
    const QJsonObject stored{{"results", QJsonArray{QJsonObject{{"objectId", "old"}}}}};
    writeCacheFile(query.getHash(), stored);
    // files() starts empty for a new client even when the file is on disk, while hasCache() does
    // see the file. Serving it is what adds the hash to the list.
    QVERIFY(m_parse->files().isEmpty());
    QVERIFY(m_parse->cacheController()->hasCache(query));
    const Result result = await(m_parse->execQuery(query, false));
    QVERIFY(result.valid);
    QCOMPARE(result.json, stored);
    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE(m_parse->files(), QStringList{QString::fromLatin1(query.getHash())});
    // Forgetting clears the list entry but leaves the file. The run below still gets the stored
    // row "old", where the server would have sent the two game rows.
    m_parse->cacheController()->forgetCache(query.getHash());
    QVERIFY(m_parse->files().isEmpty());
    QCOMPARE(await(m_parse->execQuery(query, false)).json, stored);
}

void TestParseModels::cacheFailedLoad_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::newRow("no file") << false;
    QTest::newRow("file") << true;
}

void TestParseModels::cacheFailedLoad()
{
    QFETCH(bool, withFile);
    const CParseQuery query = makeQuery("q", "Game", {}, true);
    // The "from" member marks this content, so a waiter's result can be told from an empty server
    // reply.
    const QJsonObject stored{{"results", QJsonArray()}, {"from", "file"}};
    m_server->setReply("GET", "/classes/Game", json(R"({"error":"down"})", 500));
    // The forced run goes to the server and fails with status 500. The file is written only after
    // it has started, and the two waiters come after that.
    const std::shared_ptr<Result> load = watch(m_parse->execQuery(query, true));
    if (withFile)
        writeCacheFile(query.getHash(), stored);
    const std::shared_ptr<Result> waiterA = watch(m_parse->execQuery(query, false));
    const std::shared_ptr<Result> waiterB = watch(m_parse->execQuery(query, false));
    QTRY_VERIFY(load->done && waiterA->done && waiterB->done);
    QVERIFY(load->error.startsWith(QStringLiteral("Network error: ")));
    // The failed load doesn't decide the waiters' outcome: they succeed if the file can be read
    // and fail otherwise. Neither sends a request of its own, so the count stays at 1.
    for (const auto &waiter : {waiterA, waiterB}) {
        QCOMPARE(waiter->valid, withFile);
        QCOMPARE(waiter->error, withFile ? QString() : QStringLiteral("Error while loading json!"));
        QCOMPARE(waiter->json, withFile ? stored : QJsonObject());
    }
    QCOMPARE(m_server->requests().size(), 1);
}

void TestParseModels::cacheForcedRunRewrites()
{
    const CParseQuery query = makeQuery("q", "Game", {}, true);
    // Holds no rows, so it differs from the server's reply and shows whether the forced run
    // replaced it.
    writeCacheFile(query.getHash(), QJsonObject{{"results", QJsonArray()}});
    const Result forced = await(m_parse->execQuery(query, true));
    QVERIFY(forced.valid);
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(readCacheFile(query.getHash()), parsed(GameRows));

    // A second forced run while the first is in flight: runs that waited get the newer result.
    m_server->setReply("GET", "/classes/Game", [] { auto r = json(GameRows); r.delayMs = 150; return r; }());
    const std::shared_ptr<Result> firstLoad = watch(m_parse->execQuery(query, true));
    const std::shared_ptr<Result> waiter = watch(m_parse->execQuery(query, false));
    const std::shared_ptr<Result> secondLoad = watch(m_parse->execQuery(query, true));
    QTRY_VERIFY(firstLoad->done && waiter->done && secondLoad->done);
    QVERIFY(waiter->valid);
    // One request from the run above and one from each forced run here make 3; the waiter adds
    // none.
    QCOMPARE(m_server->requests().size(), 3);
}

void TestParseModels::cacheWaiterFailsWhenClientGoes()
{
    const CParseQuery query = makeQuery("q", "Game", {}, true);
    // The reply is held back for 2 seconds so that the client is destroyed while the load is still
    // in flight.
    m_server->setReply("GET", "/classes/Game", [] { auto r = json(GameRows); r.delayMs = 2000; return r; }());
    watch(m_parse->execQuery(query, true));
    const std::shared_ptr<Result> waiter = watch(m_parse->execQuery(query, false));
    // Destroying the client must end the waiting run with an error, or whoever awaits it would
    // hang. cleanup() resets the empty pointer again, which does nothing.
    m_parse.reset();
    QTRY_VERIFY(waiter->done);
    QVERIFY(!waiter->valid);
    QCOMPARE(waiter->error, QStringLiteral("Error while loading json!"));
}

void TestParseModels::tableColumnsAndCells()
{
    QVERIFY(queries()->addItem(makeQuery("q", "Game")));
    // A local, so it is destroyed before cleanup() removes the client it was built on.
    CParseTableModel model(m_parse.get());
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setQueryId(QString::fromLatin1(queries()->queryAt(0).getHash()));
    QTRY_COMPARE(model.rowCount(), 2);
    QStringList columns;
    for (int c = 0; c < model.columnCount(); ++c)
        columns << model.headerData(c, Qt::Horizontal).toString();
    // Objects are flattened to "field:member". The columns of the first row come first, and "age",
    // found only in the second row, is appended.
    QCOMPARE(columns, QStringList({"author:first", "author:last", "name", "objectId", "age"}));
    const QHash<int, QByteArray> roles = model.roleNames();
    QCOMPARE(roles.size(), 5);
    // Roles start one above Qt::UserRole, which is 256: column 0 has role 257 and column 4 has
    // 261.
    QCOMPARE(roles.value(257), QByteArray("author:first"));
    QCOMPARE(roles.value(261), QByteArray("age"));
    QCOMPARE(model.get(0, QStringLiteral("author:first")), QVariant(QStringLiteral("Ann")));
    QVERIFY(!model.get(1, QStringLiteral("author:first")).isValid());
    // JSON numbers are read as doubles, hence 7.0 and not an integer.
    QCOMPARE(model.get(1, 4), QVariant(7.0));
    QCOMPARE(model.headerData(3, Qt::Vertical), QVariant(4));
    // The first argument is the row, and the whole object comes back, with the "tags" list that
    // has no column.
    QCOMPARE(model.getById(1, QStringLiteral("x")).toMap(), parsed(GameRows)["results"].toArray()[1].toObject().toVariantMap());
    QCOMPARE(model.get(0).value("author").toMap().value("last"), QVariant(QStringLiteral("Doe")));
    QVERIFY(model.get(2).isEmpty());
    QVERIFY(model.getColumnNames().isEmpty());
    QCOMPARE(model.dataIdToModelRow(QStringLiteral("a2")), 1);
    QCOMPARE(model.dataIdToModelRow(QString()), -1);
    QCOMPARE(model.modelRowToDataId(0), QStringLiteral("a1"));
    QVERIFY(!model.forceUpdate() && !model.updateFromRaw(QStringLiteral("x")));

    // A failed run keeps the rows.
    m_server->setReply("GET", "/classes/Game", json("{}", 500));
    // Taken before the failing run, since the loads so far have already reset the model.
    const int resets = reset.count();
    QVERIFY(await(model.update(true)).done);
    QTest::qWait(50);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(reset.count(), resets);
}

void TestParseModels::tableUnknownHashSendsNothing()
{
    QVERIFY(queries()->addItem(makeQuery("q", "Game")));
    CParseTableModel model(m_parse.get());
    const QString id = QString::fromLatin1(queries()->queryAt(0).getHash());
    model.setQueryId(id);
    QTRY_COMPARE(model.rowCount(), 2);
    QSignalSpy ids(&model, &CParseTableModel::queryIdChanged);
    // Setting the same id again is no change and sends no signal.
    model.setQueryId(id);
    QCOMPARE(ids.count(), 0);
    const int sent = m_server->requests().size();
    // No query has this id, yet the model takes it: it signals the change, drops its rows and
    // columns, and update() returns nothing to wait for.
    model.setQueryId(QString(40, QLatin1Char('0')));
    QCOMPARE(ids.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    QVERIFY(model.roleNames().isEmpty());
    QVERIFY(!model.update(false));
    QTest::qWait(50);
    QCOMPARE(m_server->requests().size(), sent);
}

void TestParseModels::tableWritesThenReloads_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("request");
    // The loaded rows decide between creating and updating: "zz" isn't among a1 and a2, so it is
    // posted as a new object, while "a2" is put to its own path.
    QTest::newRow("unknown id creates") << "commit" << "zz" << "POST /classes/Game";
    QTest::newRow("empty id creates") << "commit" << "" << "POST /classes/Game";
    QTest::newRow("loaded id updates") << "commit" << "a2" << "PUT /classes/Game/a2";
    QTest::newRow("by number") << "commitByNum" << "a1" << "PUT /classes/Game/a1";
    QTest::newRow("remove") << "remove" << "a1" << "DELETE /classes/Game/a1";
}

void TestParseModels::tableWritesThenReloads()
{
    QFETCH(QString, action);
    QFETCH(QString, id);
    QFETCH(QString, request);
    m_server->setReply("", "/classes/Game/a1", json(R"({"updatedAt":"now"})"));
    m_server->setReply("", "/classes/Game/a2", json(R"({"updatedAt":"now"})"));
    m_server->setReply("POST", "/classes/Game", json(R"({"objectId":"n1"})", 201));
    // With the cache on, the first load leaves a file. An unforced reload would be answered from
    // it and the third request would never come.
    QVERIFY(queries()->addItem(makeQuery("q", "Game", {}, true)));
    CParseTableModel model(m_parse.get());
    model.setQueryId(QString::fromLatin1(queries()->queryAt(0).getHash()));
    QTRY_COMPARE(model.rowCount(), 2);
    QCOMPARE(m_server->requests(), QStringList{"GET /classes/Game"});

    QMap<QString, QVariant> values{{"name", "Go"}};
    if (action == QLatin1String("commit"))
        model.commitData(id, values);
    else if (action == QLatin1String("commitByNum"))
        model.commitDataByNum(id, values);
    else
        model.removeData(id);
    // The reload is forced: past the cache file.
    QTRY_COMPARE(m_server->requests(), QStringList({"GET /classes/Game", request, "GET /classes/Game"}));
    if (action != QLatin1String("remove"))
        QCOMPARE(parsed(m_server->records().at(1).body), QJsonObject({{"name", "Go"}}));
}

void TestParseModels::tableWritesServerTypes_data()
{
    // What the table writes is what the server takes: a date as its Date type (a date as text is refused
    // with "expected Date but got String"), a flattened column back inside its field (the server refuses
    // "published:iso" as a field name), keeping what else the field holds.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QByteArray>("body");
    // The 6 milliseconds check that the fraction is written with three digits, as .006.
    const QDateTime moment(QDate(2024, 1, 2), QTime(3, 4, 5, 6), Qt::UTC);
    QTest::newRow("a date") << "d1" << QVariantMap{{"when", moment}}
                            << QByteArray(R"({"when":{"__type":"Date","iso":"2024-01-02T03:04:05.006Z"}})");
    // The offset is 7200 seconds, so 05:04:05.006 local time is 03:04:05.006 in UTC, the same text
    // as in the row above.
    QTest::newRow("a date of another zone, in UTC")
        << "d1" << QVariantMap{{"when", QDateTime(QDate(2024, 1, 2), QTime(5, 4, 5, 6), Qt::OffsetFromUTC, 7200)}}
        << QByteArray(R"({"when":{"__type":"Date","iso":"2024-01-02T03:04:05.006Z"}})");
    // A day without a time is written as midnight UTC.
    QTest::newRow("a day") << "d1" << QVariantMap{{"when", QDate(2024, 1, 2)}}
                           << QByteArray(R"({"when":{"__type":"Date","iso":"2024-01-02T00:00:00.000Z"}})");
    // Conversion goes down into lists and maps, and the plain 3 beside a date stays a number.
    QTest::newRow("dates in a list and a map")
        << "d1" << QVariantMap{{"days", QVariantList{moment, 3}}, {"m", QVariantMap{{"at", moment}}}}
        << QByteArray(R"({"days":[{"__type":"Date","iso":"2024-01-02T03:04:05.006Z"},3],)"
                      R"("m":{"at":{"__type":"Date","iso":"2024-01-02T03:04:05.006Z"}}})");
    // The loaded author of d1 is the starting point: "first" is replaced and "last" keeps "Doe".
    QTest::newRow("a flattened column keeps its field's other members")
        << "d1" << QVariantMap{{"author:first", "Bo"}}
        << QByteArray(R"({"author":{"first":"Bo","last":"Doe"}})");
    QTest::newRow("two columns of one field") << "d1" << QVariantMap{{"author:first", "Bo"}, {"author:last", "Li"}}
                                              << QByteArray(R"({"author":{"first":"Bo","last":"Li"}})");
    QTest::newRow("a date's text") << "d2" << QVariantMap{{"published:iso", "2021-03-04T05:06:07.000Z"}}
                                   << QByteArray(R"({"published":{"__type":"Date",)"
                                                 R"("iso":"2021-03-04T05:06:07.000Z"}})");
    // A date put into the "iso" member becomes its text. Converting it as a whole Date would nest
    // one Date object in another.
    QTest::newRow("a date's text given as a date") << "d2" << QVariantMap{{"published:iso", moment}}
                                                   << QByteArray(R"({"published":{"__type":"Date",)"
                                                                 R"("iso":"2024-01-02T03:04:05.006Z"}})");
    // There is no row to start from, so the Date type is learned from the loaded rows. Their
    // values aren't copied: the new author has no "last".
    QTest::newRow("a new object's date takes the field's type")
        << "" << QVariantMap{{"published:iso", "2021-03-04T05:06:07.000Z"}, {"author:first", "Cy"}}
        << QByteArray(R"({"author":{"first":"Cy"},)"
                      R"("published":{"__type":"Date","iso":"2021-03-04T05:06:07.000Z"}})");
}

void TestParseModels::tableWritesServerTypes()
{
    QFETCH(QString, id);
    QFETCH(QVariantMap, values);
    QFETCH(QByteArray, body);
    m_server->setReply("GET", "/classes/Game", json(DatedRows));
    m_server->setReply("", QStringLiteral("/classes/Game/") + id, json(R"({"updatedAt":"now"})"));
    m_server->setReply("POST", "/classes/Game", json(R"({"objectId":"n1"})", 201));
    QVERIFY(queries()->addItem(makeQuery("q", "Game")));
    CParseTableModel model(m_parse.get());
    model.setQueryId(QString::fromLatin1(queries()->queryAt(0).getHash()));
    QTRY_COMPARE(model.rowCount(), 2);
    model.commitData(id, values);
    // The write, then the forced reload.
    QTRY_VERIFY(m_server->records().size() >= 3);
    // Record 0 is the first load and record 2 the reload, so the write is record 1.
    const CHttpTestServer::Request written = m_server->records().at(1);
    QCOMPARE(QString::fromLatin1(written.method) + ' ' + written.path,
             id.isEmpty() ? QStringLiteral("POST /classes/Game") : QStringLiteral("PUT /classes/Game/") + id);
    // Both sides are parsed first, so key order and spacing don't matter.
    QCOMPARE(parsed(written.body), parsed(body));
}

void TestParseModels::tableRemovalWithoutIdSendsNothing()
{
    // An empty id is refused, not sent as the collection's path with a trailing "/".
    QVERIFY(queries()->addItem(makeQuery("q", "Game")));
    CParseTableModel model(m_parse.get());
    model.setQueryId(QString::fromLatin1(queries()->queryAt(0).getHash()));
    QTRY_COMPARE(model.rowCount(), 2);
    QString none;
    model.removeData(none);
    // The refusal is followed by the reload, as any write is; nothing else goes out.
    QTRY_VERIFY(m_server->requests().size() >= 2);
    // Leaves time for a stray DELETE to arrive before the list is checked.
    QTest::qWait(50);
    QCOMPARE(m_server->requests().filter(QStringLiteral("GET /classes/Game")), m_server->requests());
}

void TestParseModels::tableForcedUpdateRerunsEveryModel()
{
    QVERIFY(queries()->addItem(makeQuery("q", "Game")));
    QVERIFY(queries()->addItem(makeQuery("r", "Other")));
    CParseTableModel game(m_parse.get());
    CParseTableModel other(m_parse.get());
    game.setQueryId(QString::fromLatin1(queries()->queryAt(0).getHash()));
    other.setQueryId(QString::fromLatin1(queries()->queryAt(1).getHash()));
    QTRY_COMPARE(m_server->requests().size(), 2);
    QVERIFY(game.update(true));
    // Two first loads and three more requests: the forced update sends two for its own query and
    // one for the other model's.
    QTRY_COMPARE(m_server->requests().size(), 5);
    // Shows that the reruns don't set off further reruns; otherwise the counts would keep growing.
    QTest::qWait(100);
    QCOMPARE(requestCount("GET /classes/Game"), 3);
    QCOMPARE(requestCount("GET /classes/Other"), 2);
}

void TestParseModels::tableFollowsItsQuery()
{
    QVERIFY(queries()->addItem(makeQuery("q", "Game")));
    QVERIFY(queries()->addItem(makeQuery("r", "Other")));
    CParseTableModel game(m_parse.get());
    CParseTableModel other(m_parse.get());
    game.setQueryId(QString::fromLatin1(queries()->queryAt(0).getHash()));
    other.setQueryId(QString::fromLatin1(queries()->queryAt(1).getHash()));
    QTRY_COMPARE(game.rowCount(), 2);

    const CParseQuery limited = makeQuery("q", "Game", {{"limit", 1}});
    // Replacing the query gives it a new hash. The bound model takes over the new id without being
    // told and loads again, which shows as limit=1 in the last request.
    QVERIFY(queries()->setItem(limited, 0));
    QCOMPARE(game.queryId(), QString::fromLatin1(limited.getHash()));
    QCOMPARE(game.query().query, limited.query);
    QTRY_COMPARE(m_server->records().last().query, QStringLiteral("limit=1"));

    const QString otherId = other.queryId();
    // The removal empties the model bound to row 0. The other query moves from row 1 to row 0, but
    // its model is bound by hash and keeps its id.
    QVERIFY(queries()->removeRows(0, 1));
    QVERIFY(game.queryId().isEmpty());
    QCOMPARE(game.rowCount(), 0);
    QCOMPARE(other.queryId(), otherId);
}

// The moc output is included below because a class with Q_OBJECT is declared in this .cpp and not
// in a header.
KESTROVA_TEST_MAIN(TestParseModels)
#include "tst_parse_models.moc"
