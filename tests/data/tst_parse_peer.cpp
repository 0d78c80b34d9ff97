// The Parse client, its query cache, its table model and its script adaptor against a real parse-server
// over PostgreSQL, started by parse_peer.sh in the build folder: every call of the client, each checked
// against what the server answers. Runs with "./test.sh --peer" (KESTROVA_PEER=1) and skips otherwise,
// or where node, npm or PostgreSQL are missing.
#include "utilities/cappaths.h"
#include "properties/cobjectpropertyselector.h"
#include "blockdata/cparse.h"
#include "blockdata/cparsequeriesmodel.h"
#include "adaptors/cparsescriptadaptor.h"
#include "cparsetablemodel.h"
#include "parsetesthelpers.h"
#include "cpeerscript.h"
#include "testmain.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>

using namespace ParseTest;

namespace {
// A real server on a loaded machine: generous.
const int Wait = 30000;
// The characters +, &, = and % have a meaning in URL encoding. If the password went unescaped into
// a query string, %41 would be read as "A" and & would end the value, so the logins below would
// fail.
const QString Password = QStringLiteral("p+w&d=%41");

// The server's script, with the server kept in the build folder.
CPeerScript script()
{
    // Start and stop each build their own CPeerScript, so both must get these same arguments to
    // reach the same server folder.
    return CPeerScript(QStringLiteral("parse_peer.sh"), "KESTROVA_PARSE_PEER_DIR",
                       QStringLiteral("parse-peer"));
}

// The value at a path of members ("author/name") of each result, as text ("" where it is missing).
QStringList values(const QJsonObject &reply, const QString &path)
{
    // The list has one entry per result, so its size is the number of rows and a missing field
    // shows as "" rather than as a shorter list.
    QStringList texts;
    for (const QJsonValue &result : reply.value(QStringLiteral("results")).toArray()) {
        // A step into something that is not an object gives an undefined value instead of failing,
        // and it stays undefined to the end of the path. For "author/name" the first step takes
        // the author object and the second its name.
        QJsonValue value = result;
        for (const QString &member : path.split(QLatin1Char('/')))
            value = value.toObject().value(member);
        texts << value.toVariant().toString();
    }
    return texts;
}

// Finds the first row whose "text" column shows the text, or -1. A row number holds only until the
// model reloads, so callers look it up again after each write.
int rowOfText(const CParseTableModel &model, const QString &text)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.data(model.index(row, QStringLiteral("text")), Qt::DisplayRole).toString() == text)
            return row;
    }
    return -1;
}
}

// Qt Test runs the slots in the order declared here, all against one server, so what a test leaves
// there is seen by the later ones. Each test makes its own client, which keeps login state and
// last error apart.
class TestParsePeer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs after each test function and after each data row of queryOptions.
    void cleanup();

    void sessionCalls();
    void objectCalls();
    // Qt Test pairs this with queryOptions by the _data suffix and runs that test once per row.
    void queryOptions_data();
    void queryOptions();
    void schemaAndCloudFunctions();
    void cacheAndTableModel();
    void tableModelWritesDates();
    void adaptorEvents();

private:
    std::unique_ptr<CParse> client(bool master = false) const;

    // Set only once the script has started the server. cleanupTestCase also runs after a skipped
    // or failed initTestCase and must not stop a server that was not started.
    bool m_started = false;
    QString m_url;
    QString m_appId;
    QString m_masterKey;
};

// Gives the caller a new client that is not logged in. With master set it also carries the master
// key, which the tests use for setup and for work on other users' data.
std::unique_ptr<CParse> TestParsePeer::client(bool master) const
{
    auto parse = std::make_unique<CParse>();
    parse->setAppUrl(m_url);
    parse->setAppId(m_appId);
    if (master)
        parse->setMasterKey(m_masterKey);
    return parse;
}

void TestParsePeer::initTestCase()
{
    // A skip inside initTestCase skips every test of the class.
    if (!CPeerScript::asked())
        QSKIP("The parse-server peer runs with ./test.sh --peer");
    CAppPaths::init();
    QString out;
    const int code = script().run(QStringLiteral("start"), &out);
    // This code is kept apart from other failures: missing tools skip the tests, while any other
    // nonzero code fails them at the check below.
    if (code == CPeerScript::skipCode)
        QSKIP("node 18.20.4 or later, npm or PostgreSQL is missing");
    QCOMPARE(code, 0);
    // Set before the output is checked, so that the server is still stopped if the output turns
    // out malformed.
    m_started = true;
    // The script prints the URL, the application id and the master key in this order, separated by
    // single spaces. None of them may contain a space, or the count of three fails.
    const QStringList parts = out.split(QLatin1Char(' '));
    QCOMPARE(parts.size(), 3);
    m_url = parts.at(0);
    m_appId = parts.at(1);
    m_masterKey = parts.at(2);

    // The classes exist before the tests: the server lets only the master key create one.
    const std::unique_ptr<CParse> admin = client(true);
    // queryOptions expects exactly these three rows. By score they come as Draughts, Chess, Go,
    // which differs from the order of creation, so a sort that was ignored would show.
    const QList<QPair<QString, int>> games{{"Chess", 5}, {"Go", 9}, {"Draughts", 3}};
    for (const auto &[name, score] : games) {
        const QJsonObject fields{{"name", name}, {"score", score}};
        const Result game = await(admin->createObject(QStringLiteral("Game"), fields), Wait);
        QVERIFY2(game.valid, qPrintable(game.error));
    }
    // The author comes before the book, because the book's pointer needs the objectId from this
    // reply.
    const Result author = await(admin->createObject(QStringLiteral("Author"), {{"name", "Ann"}}), Wait);
    QVERIFY2(author.valid, qPrintable(author.error));
    const QJsonObject pointer{{"__type", "Pointer"}, {"className", "Author"},
                              {"objectId", author.json.value("objectId")}};
    const QJsonObject book{{"title", "Tales"}, {"author", pointer}};
    QVERIFY(await(admin->createObject(QStringLiteral("Book"), book), Wait).valid);
    QVERIFY(await(admin->createObject(QStringLiteral("Note"), {{"text", "a note"}}), Wait).valid);
    // The first value saved in a field fixes its type on the server. This makes "published" a Date
    // column, just as the games above make "score" a Number.
    const QJsonObject published{{"__type", "Date"}, {"iso", "2020-05-06T07:08:09.000Z"}};
    const QJsonObject event{{"title", "launch"}, {"published", published}};
    QVERIFY(await(admin->createObject(QStringLiteral("Event"), event), Wait).valid);
}

void TestParsePeer::cleanupTestCase()
{
    if (m_started)
        QCOMPARE(script().run(QStringLiteral("stop")), 0);
}

void TestParsePeer::cleanup()
{
    // The selector is one instance shared by the whole process. Resetting it here rather than at
    // the end of a test also covers a test that returned early on a failed check.
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
}

void TestParsePeer::sessionCalls()
{
    const std::unique_ptr<CParse> parse = client();
    const QString user = QStringLiteral("ann");
    // A signup also logs the user in, and the extra fields are stored with the account, as the
    // nickname read back by me() shows.
    Result result = await(parse->signup(user, Password, {{"nickname", "A"}}), Wait);
    QVERIFY2(result.valid, qPrintable(result.error));
    QVERIFY(!result.json.value("objectId").toString().isEmpty());
    QVERIFY(!result.json.value("sessionToken").toString().isEmpty());
    QVERIFY(parse->isLoggedIn());

    result = await(parse->me(), Wait);
    QVERIFY2(result.valid, qPrintable(result.error));
    QCOMPARE(result.json.value("username").toString(), user);
    QCOMPARE(result.json.value("nickname").toString(), QStringLiteral("A"));

    QVERIFY(await(parse->logout(), Wait).valid);
    QVERIFY(!parse->isLoggedIn());
    // After the logout the same call has no session to name a user, so the server refuses it.
    QVERIFY(!await(parse->me(), Wait).valid);
    QCOMPARE(parse->lastError(), QStringLiteral("Permission denied"));

    result = await(parse->signup(user, Password, {}), Wait);
    QVERIFY(!result.valid);
    QCOMPARE(parse->lastError(), QStringLiteral("Account already exists for this username."));
    result = await(parse->login(user, QStringLiteral("wrong")), Wait);
    // Checking done as well as !valid asks for a call that finished with a refusal, not just one
    // without a valid result.
    QVERIFY(result.done && !result.valid);
    // The two error texts differ: the result carries the network layer's message, while lastError
    // has the server's own.
    QVERIFY2(result.error.startsWith(QStringLiteral("Network error: ")), qPrintable(result.error));
    QCOMPARE(parse->lastError(), QStringLiteral("Invalid username/password."));
    QVERIFY(!parse->isLoggedIn());

    result = await(parse->login(user, Password), Wait);
    QVERIFY2(result.valid, qPrintable(result.error));
    QCOMPARE(result.json.value("username").toString(), user);
    QVERIFY(parse->isLoggedIn());
    // Kept because it is what identifies this login's row among the server's sessions.
    const QString token = result.json.value("sessionToken").toString();

    // The session ended on the server (as by a logout elsewhere): the next request is refused and ends
    // it here, and the one after goes out without it.
    const std::unique_ptr<CParse> admin = client(true);
    const QJsonObject ofToken{{"where", QJsonObject{{"sessionToken", token}}}};
    result = await(admin->retriveObjects(QStringLiteral("_Session"), ofToken), Wait);
    const QStringList sessions = values(result.json, QStringLiteral("objectId"));
    // Checked before first(), which must not be called on an empty list. The session of the signup
    // was ended by the logout, and the token matches only the current one.
    QCOMPARE(sessions.size(), 1);
    QVERIFY(await(admin->deleteObject(QStringLiteral("_Session"), sessions.first()), Wait).valid);
    // Reading Game needs no login, so a refusal here can only come from the dead token, and the
    // success of the same call afterwards shows that the token was dropped.
    QVERIFY(!await(parse->retriveObjects(QStringLiteral("Game")), Wait).valid);
    QCOMPARE(parse->lastError(), QStringLiteral("Invalid session token"));
    QVERIFY(!parse->isLoggedIn());
    QVERIFY(await(parse->retriveObjects(QStringLiteral("Game")), Wait).valid);
    // A session ended by the server must leave the client able to log in again.
    QVERIFY(await(parse->login(user, Password), Wait).valid);
    QVERIFY(await(parse->me(), Wait).valid);
    QVERIFY(await(parse->logout(), Wait).valid);
    QVERIFY(!parse->isLoggedIn());
}

// Works on a game of its own and deletes it again, so that queryOptions still finds the three
// games from initTestCase.
void TestParsePeer::objectCalls()
{
    const std::unique_ptr<CParse> parse = client();
    QSignalSpy errors(parse->scriptAdaptor(), &CParseScriptAdaptor::eventError);
    const QJsonObject shogi{{"name", "Shogi"}, {"score", 7}};
    Result result = await(parse->createObject(QStringLiteral("Game"), shogi), Wait);
    QVERIFY2(result.valid, qPrintable(result.error));
    const QString id = result.json.value("objectId").toString();
    QVERIFY(!id.isEmpty());
    QVERIFY(result.json.contains("createdAt"));

    result = await(parse->retriveObject(QStringLiteral("Game"), id), Wait);
    QVERIFY2(result.valid, qPrintable(result.error));
    QCOMPARE(result.json.value("objectId").toString(), id);
    QCOMPARE(result.json.value("name").toString(), QStringLiteral("Shogi"));
    QCOMPARE(result.json.value("score").toInt(), 7);

    result = await(parse->updateObject(QStringLiteral("Game"), id, {{"score", 8}}), Wait);
    QVERIFY2(result.valid, qPrintable(result.error));
    QVERIFY(result.json.contains("updatedAt"));
    // The reply to an update has only the update time, not the object, so the new score has to be
    // read back.
    QCOMPARE(await(parse->retriveObject(QStringLiteral("Game"), id), Wait).json.value("score").toInt(), 8);

    result = await(parse->deleteObject(QStringLiteral("Game"), id), Wait);
    QVERIFY2(result.valid, qPrintable(result.error));
    // The server answers a delete with an empty object, which must still count as a valid result.
    QCOMPARE(result.json, QJsonObject());
    QCOMPARE(errors.count(), 0);
    QVERIFY(parse->lastError().isEmpty());

    // The server's own texts reach lastError, each with eventError.
    QVERIFY(!await(parse->retriveObject(QStringLiteral("Game"), id), Wait).valid);
    QCOMPARE(parse->lastError(), QStringLiteral("Object not found."));
    QVERIFY(!await(parse->deleteObject(QStringLiteral("Game"), id), Wait).valid);
    QCOMPARE(parse->lastError(), QStringLiteral("Object not found."));
    // The score column became a Number with the first game, so text is refused and no row is
    // created.
    QVERIFY(!await(parse->createObject(QStringLiteral("Game"), {{"score", "many"}}), Wait).valid);
    QCOMPARE(parse->lastError(),
             QStringLiteral("schema mismatch for Game.score; expected Number but got String"));
    QCOMPARE(errors.count(), 3);
    // A class the server does not have.
    parse->setLastError(QString());
    QVERIFY(!await(parse->retriveObjects(QStringLiteral("NoSuchClass")), Wait).valid);
    QCOMPARE(parse->lastError(), QStringLiteral("Permission denied"));
    // Both refusals have the same text. Without this reset, the check below would pass on the
    // message left by the first one.
    parse->setLastError(QString());
    QVERIFY(!await(parse->createObject(QStringLiteral("NoSuchClass"), {{"a", 1}}), Wait).valid);
    QCOMPARE(parse->lastError(), QStringLiteral("Permission denied"));
}

void TestParsePeer::queryOptions_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QJsonObject>("options");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("expected");
    // A count of -1 means that the reply must not have a "count" member at all, which is different
    // from a count of 0.
    QTest::addColumn<int>("count");

    // Scores above 4 are 5 and 9, which leaves Chess and Go in order of name.
    QTest::newRow("where, order") << "Game"
                                  << QJsonObject{{"where", QJsonObject{{"score", QJsonObject{{"$gt", 4}}}}},
                                                 {"order", "name"}}
                                  << "name" << QStringList{"Chess", "Go"} << -1;
    QTest::newRow("order descending") << "Game" << QJsonObject{{"order", "-score"}} << "name"
                                      << QStringList{"Go", "Chess", "Draughts"} << -1;
    // Ordered by score the games are 3, 5, 9. Skipping one and taking one leaves 5, which is
    // Chess.
    QTest::newRow("skip, limit") << "Game" << QJsonObject{{"order", "score"}, {"skip", 1}, {"limit", 1}}
                                 << "name" << QStringList{"Chess"} << -1;
    // One empty text means that the row came back without its score. An empty list would mean that
    // the row was not found.
    QTest::newRow("keys") << "Game" << QJsonObject{{"where", QJsonObject{{"name", "Go"}}}, {"keys", "name"}}
                          << "score" << QStringList{""} << -1;
    // With a limit of 0 no rows are returned, but the count still covers every match, here all
    // three games.
    QTest::newRow("count") << "Game" << QJsonObject{{"count", 1}, {"limit", 0}} << "name" << QStringList()
                           << 3;
    // A false value must not turn counting on, so the reply has the lowest score, Draughts with 3,
    // and no "count".
    QTest::newRow("count false") << "Game" << QJsonObject{{"count", false}, {"order", "score"}, {"limit", 1}}
                                 << "name" << QStringList{"Draughts"} << -1;
    QTest::newRow("include") << "Book" << QJsonObject{{"include", "author"}} << "author/name"
                             << QStringList{"Ann"} << -1;
    // Without include the author stays a pointer with only its type, class and id, so the path
    // ends at a missing name and gives "".
    QTest::newRow("without include") << "Book" << QJsonObject() << "author/name" << QStringList{""} << -1;
}

void TestParsePeer::queryOptions()
{
    QFETCH(QString, className);
    QFETCH(QJsonObject, options);
    QFETCH(QString, path);
    QFETCH(QStringList, expected);
    QFETCH(int, count);
    const std::unique_ptr<CParse> parse = client();
    const Result result = await(parse->retriveObjects(className, options), Wait);
    QVERIFY2(result.valid, qPrintable(result.error));
    QCOMPARE(values(result.json, path), expected);
    QCOMPARE(result.json.contains("count"), count >= 0);
    if (count >= 0)
        QCOMPARE(result.json.value("count").toInt(), count);
}

void TestParsePeer::schemaAndCloudFunctions()
{
    const std::unique_ptr<CParse> parse = client();
    // Only the master key reads the classes.
    QVERIFY(!await(parse->getScema(), Wait).valid);
    QCOMPARE(parse->lastError(), QStringLiteral("Permission denied"));
    // The same client gets the master key just for this call. It is cleared again below, so the
    // cloud functions run with an ordinary client's rights.
    parse->setMasterKey(m_masterKey);
    Result result = await(parse->getScema(), Wait);
    QVERIFY2(result.valid, qPrintable(result.error));
    const QStringList classes = values(result.json, QStringLiteral("className"));
    for (const char *name : {"Game", "Author", "Book", "Note", "_User"})
        QVERIFY2(classes.contains(QLatin1String(name)), qPrintable(classes.join(',')));
    parse->setMasterKey(QString());

    result = await(parse->execCloudFunction(QStringLiteral("hello"), {{"name", "Ann"}}), Wait);
    QVERIFY2(result.valid, qPrintable(result.error));
    // The outer parentheses are needed: QCOMPARE is a macro, and the commas inside the braces
    // would otherwise split its arguments.
    QCOMPARE(result.json, (QJsonObject{{"result", QJsonObject{{"greeting", "Hello Ann"}}}}));
    // A function that raises an error passes on its own text, while an unknown name gets the
    // server's text.
    QVERIFY(!await(parse->execCloudFunction(QStringLiteral("fails"), {}), Wait).valid);
    QCOMPARE(parse->lastError(), QStringLiteral("Refused by the function"));
    QVERIFY(!await(parse->execCloudFunction(QStringLiteral("absent"), {}), Wait).valid);
    QCOMPARE(parse->lastError(), QStringLiteral("Invalid function: \"absent\""));
}

// The cache serves a second run from its file; the table model writes through the client and reloads
// after each write with the server's rows, which also renew the cache.
void TestParsePeer::cacheAndTableModel()
{
    const std::unique_ptr<CParse> parse = client();
    QSignalSpy errors(parse->scriptAdaptor(), &CParseScriptAdaptor::eventError);
    CParseQuery query;
    query.name = QStringLiteral("notes");
    query.className = QStringLiteral("Note");
    query.query = QJsonObject{{"order", "text"}};
    query.useCache = true;
    QVERIFY(parse->queriesModel()->addItem(query));
    // The hash serves twice below: as the name of the cache file and as the query id given to the
    // table model.
    const QByteArray hash = query.getHash();
    // A file left by an earlier run could answer the first query in place of the server. Removing
    // a file that does not exist does no harm.
    QFile::remove(CAppPaths::cachePath() + QString::fromLatin1(hash));

    const Result network = await(parse->execQuery(query, false), Wait);
    QVERIFY2(network.valid, qPrintable(network.error));
    // The operation id tells where a result came from: the retrieve operation for a network reply,
    // 0 for one served from the cache.
    QCOMPARE(network.operationId, uint(CParse::RetriveObjectsOperation));
    QCOMPARE(values(network.json, QStringLiteral("text")), QStringList{"a note"});
    QVERIFY(QFileInfo::exists(CAppPaths::cachePath() + QString::fromLatin1(hash)));
    const Result cached = await(parse->execQuery(query, false), Wait);
    QCOMPARE(cached.operationId, 0u);
    QCOMPARE(cached.json, network.json);

    // The model gets a plain pointer to the client. Being declared later, it is destroyed first,
    // so the client outlives it.
    CParseTableModel model(parse.get());
    model.setQueryId(QString::fromLatin1(hash));
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 1, Wait);
    QString id;
    // An empty id makes commitData create an object. The write and the reload after it finish
    // later, so the test waits for the row to appear before going on.
    model.commitData(id, {{"text", "b note"}});
    QTRY_VERIFY_WITH_TIMEOUT(rowOfText(model, QStringLiteral("b note")) >= 0, Wait);
    id = model.modelRowToDataId(rowOfText(model, QStringLiteral("b note")));
    QVERIFY(!id.isEmpty());
    model.commitData(id, {{"text", "c note"}});
    QTRY_VERIFY_WITH_TIMEOUT(rowOfText(model, QStringLiteral("c note")) >= 0, Wait);
    // The id must still lead to the same object after a reload, whatever row it is in now.
    QCOMPARE(model.dataIdToModelRow(id), rowOfText(model, QStringLiteral("c note")));
    QCOMPARE(model.rowCount(), 2);
    model.removeData(id);
    // An id that is no longer in the model maps to -1, which marks the end of the reload after the
    // removal.
    QTRY_COMPARE_WITH_TIMEOUT(model.dataIdToModelRow(id), -1, Wait);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(errors.count(), 0);

    // The forced reloads wrote the cache: a run served from it has the server's last rows.
    const Result renewed = await(parse->execQuery(query, false), Wait);
    QCOMPARE(renewed.operationId, 0u);
    QCOMPARE(values(renewed.json, QStringLiteral("text")), QStringList{"a note"});
}

// The table model's writes in the server's types: a date as its Date type, a flattened column
// ("published:iso") inside its field. The server refuses a date as text and a field named with ":".
void TestParsePeer::tableModelWritesDates()
{
    const std::unique_ptr<CParse> parse = client();
    QSignalSpy errors(parse->scriptAdaptor(), &CParseScriptAdaptor::eventError);
    CParseQuery query;
    query.name = QStringLiteral("events");
    query.className = QStringLiteral("Event");
    query.query = QJsonObject{{"order", "title"}};
    QVERIFY(parse->queriesModel()->addItem(query));
    CParseTableModel model(parse.get());
    model.setQueryId(QString::fromLatin1(query.getHash()));
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 1, Wait);
    // Taken once and used for both updates, since an object keeps its id across reloads.
    QString id = model.modelRowToDataId(0);
    // Reads the date as the server's text through the flattened column, so each write is checked
    // by what came back after the reload.
    const auto published = [&model](int row) {
        return model.get(row, QStringLiteral("published:iso")).toString();
    };
    QCOMPARE(published(0), QStringLiteral("2020-05-06T07:08:09.000Z"));

    model.commitData(id, {{"published:iso", "2021-03-04T05:06:07.000Z"}});
    QTRY_COMPARE_WITH_TIMEOUT(published(0), QStringLiteral("2021-03-04T05:06:07.000Z"), Wait);
    // The time is given in UTC so that the expected text does not depend on the machine's time
    // zone. The 6 milliseconds must come back as .006.
    model.commitData(id, {{"published", QDateTime(QDate(2022, 1, 2), QTime(3, 4, 5, 6), Qt::UTC)}});
    QTRY_COMPARE_WITH_TIMEOUT(published(0), QStringLiteral("2022-01-02T03:04:05.006Z"), Wait);
    QString none;
    const QDateTime next(QDate(2023, 5, 6), QTime(7, 8), Qt::UTC);
    model.commitData(none, {{"title", "next"}, {"published", next}});
    // Waiting for the second row comes before reading it. Rows are ordered by title and "launch"
    // sorts before "next", so the new event is row 1.
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 2, Wait);
    QCOMPARE(model.get(1, QStringLiteral("title")).toString(), QStringLiteral("next"));
    QCOMPARE(published(1), QStringLiteral("2023-05-06T07:08:00.000Z"));
    QCOMPARE(errors.count(), 0);
}

// Emits the action signals as a script would. They return no result, so the test waits on the
// event signals, whose counts add up over the whole test.
void TestParsePeer::adaptorEvents()
{
    const std::unique_ptr<CParse> parse = client();
    CParseScriptAdaptor *adaptor = parse->scriptAdaptor();
    QSignalSpy loggedIn(adaptor, &CParseScriptAdaptor::eventLoggedInChanged);
    QSignalSpy errors(adaptor, &CParseScriptAdaptor::eventError);
    // Extra fields are passed as JSON text here, not as an object. The user name differs from the
    // one in sessionCalls, whose account still exists on the server.
    emit adaptor->actionSignUp(QStringLiteral("bob"), Password, QStringLiteral(R"({"nickname":"B"})"));
    QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, Wait);
    QVERIFY(parse->isLoggedIn());
    QCOMPARE(await(parse->me(), Wait).json.value("nickname").toString(), QStringLiteral("B"));

    emit adaptor->actionLogout();
    QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 2, Wait);
    QVERIFY(!parse->isLoggedIn());
    emit adaptor->actionLogin(QStringLiteral("bob"), QStringLiteral("wrong"));
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, Wait);
    QCOMPARE(parse->lastError(), QStringLiteral("Invalid username/password."));
    // A refused login does not change the login state, so the count stays at 2 from the signup and
    // the logout, and the next good login makes it 3.
    QCOMPARE(loggedIn.count(), 2);
    emit adaptor->actionLogin(QStringLiteral("bob"), Password);
    QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 3, Wait);
    QVERIFY(parse->isLoggedIn());

    // The empty text stands for a call without parameters. The function's refusal is the second
    // error, after the wrong password.
    emit adaptor->actionExecCloudCode(QStringLiteral("fails"), QString());
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 2, Wait);
    QCOMPARE(parse->lastError(), QStringLiteral("Refused by the function"));
    QCOMPARE(errors.count(), 2);
}

KESTROVA_TEST_MAIN(TestParsePeer)
#include "tst_parse_peer.moc"
