// The Parse client against a loopback stand-in server: request paths, query items, headers and bodies,
// replies and errors, the session, reset, the property table, and the script adaptor's actions. No
// password, key or session token may reach an error text or the log.
#include "chttptestserver.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "cmessagelog.h"
#include "properties/cobjectpropertyselector.h"
#include "blockdata/cparse.h"
#include "blockdata/cparsequeriesmodel.h"
#include "adaptors/cparsescriptadaptor.h"
#include "parsetesthelpers.h"
#include "testmain.h"

#include <QUrlQuery>

#include <functional>

using namespace ParseTest;

namespace {
using Call = std::function<JsonPendingOperation *(CParse &)>;

// Each special character would damage a query if sent unescaped: "&" would end the item, "=" could
// be taken for a separator, and "%41" would be decoded to "A".
const QString Password = QStringLiteral("pa+ss&w=rd%41");
const QString MasterKey = QStringLiteral("master-secret");
const QString Token = QStringLiteral("r:token-secret");

// Fully decoded items can be compared with the original text: an escaped "&" inside a value comes
// back as "&" and does not split the item.
QList<QPair<QString, QString>> queryItems(const CHttpTestServer::Request &request)
{
    return QUrlQuery(request.query).queryItems(QUrl::FullyDecoded);
}
}

// Lets a std::function be stored in a QVariant, which test data columns and QFETCH rely on. It has
// to stand at global scope, before the first use.
Q_DECLARE_METATYPE(Call)

class TestParse : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void requests_data();
    void requests();
    void namesThatWouldLeaveTheirSegment_data();
    void namesThatWouldLeaveTheirSegment();
    void queryItemsOfOptions_data();
    void queryItemsOfOptions();
    void headers();
    void loginAndSession();
    void failedLoginKeepsSecretsOut();
    void signUpArgumentsWin();
    void logoutWithoutSession();
    void replyShapes_data();
    void replyShapes();
    void refusedSessionEnds();
    void refusalOfAnOlderSessionKeepsTheNewOne();
    void failures_data();
    void failures();
    void resetKeepsClientKeyAndLoginUntilReply();
    void propertyTable();
    void changesRaiseEvents();

    void adaptorLoginOnlyWhenLoggedOut();
    void adaptorLoginRaisesEventOnce();
    void adaptorSignUpAndCloudCode_data();
    void adaptorSignUpAndCloudCode();
    void adaptorLogoutBySignal();

private:
    // Replaces the client with a new one, which has no session and no keys beyond the application
    // id.
    void startClient(const QString &suffix = QString());

    // Declared before the client, so that by the reverse order of destruction the client goes
    // first.
    std::unique_ptr<CHttpTestServer> m_server;
    std::unique_ptr<CParse> m_parse;
};

void TestParse::init()
{
    m_server = std::make_unique<CHttpTestServer>();
    QVERIFY(m_server->start());
    // An empty result list is a valid answer for requests without a reply of their own, so a test
    // sets up just the replies it cares about.
    m_server->setDefaultReply(json(R"({"results":[]})"));
    startClient();
}

void TestParse::cleanup()
{
    // The client goes before the server, so it is not left talking to a server that no longer
    // exists.
    m_parse.reset();
    m_server.reset();
    // The selector is one object shared by the whole program. Tests that use script values leave
    // it switched, and the next test would then read and write the wrong set of values.
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
}

// The suffix is appended to the server address, so the tests can try base addresses that end in a
// slash or have a path. init calls this with none, and requests calls it again with the suffix of
// its row.
void TestParse::startClient(const QString &suffix)
{
    m_parse = std::make_unique<CParse>();
    m_parse->setAppUrl(m_server->url(QString()) + suffix);
    m_parse->setAppId(QStringLiteral("app"));
}

// A row gives a call, the method and path expected on the wire, and the exact body. An empty body
// column means that nothing is sent.
void TestParse::requests_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QByteArray>("body");

    // One slash between the base and the path, however the base ends.
    const QJsonObject data{{"b", "x y"}, {"a", 1}};
    const Call object = [](CParse &p) { return p.retriveObject("Game", "x1"); };
    QTest::newRow("object") << "" << object << "GET /classes/Game/x1" << QByteArray();
    QTest::newRow("object, URL ending in /") << "/" << object << "GET /classes/Game/x1" << QByteArray();
    // The two slashes at the end collapse into one and the path before them is kept: "/parse//"
    // gives "/parse/classes/Game/x1".
    QTest::newRow("object, URL with a path ending in //") << "/parse//" << object
                                                        << "GET /parse/classes/Game/x1" << QByteArray();
    QTest::newRow("objects") << "" << Call([](CParse &p) { return p.retriveObjects("Game"); })
                             << "GET /classes/Game" << QByteArray();
    // QJsonObject keeps its members sorted by name, so b and a, given in that order, are sent as a
    // and then b. That makes the body comparable byte by byte.
    QTest::newRow("create") << "" << Call([data](CParse &p) { return p.createObject("Game", data); })
                            << "POST /classes/Game" << QByteArray(R"({"a":1,"b":"x y"})");
    QTest::newRow("update") << "" << Call([data](CParse &p) { return p.updateObject("Game", "x1", data); })
                            << "PUT /classes/Game/x1" << QByteArray(R"({"a":1,"b":"x y"})");
    QTest::newRow("delete") << "" << Call([](CParse &p) { return p.deleteObject("Game", "x1"); })
                            << "DELETE /classes/Game/x1" << QByteArray();
    QTest::newRow("schemas") << "" << Call([](CParse &p) { return p.getScema(); }) << "GET /schemas" << QByteArray();
    QTest::newRow("me") << "" << Call([](CParse &p) { return p.me(); }) << "GET /users/me" << QByteArray();
    QTest::newRow("function") << "" << Call([](CParse &p) { return p.execCloudFunction("f", {{"n", 2}}); })
                              << "POST /functions/f" << QByteArray(R"({"n":2})");
    // The extra fields and the credentials form one object, sorted by name like the others.
    QTest::newRow("sign up") << "" << Call([](CParse &p) { return p.signup("ann", "pw", {{"age", 3}}); })
                             << "POST /users" << QByteArray(R"({"age":3,"password":"pw","username":"ann"})");
    // The slashes in the id are escaped, so it stays a single path segment and its ".." cannot
    // climb to another path.
    QTest::newRow("id with slashes") << ""
                                     << Call([](CParse &p) { return p.retriveObject("Game", "a/../../schemas"); })
                                     << "GET /classes/Game/a%2F..%2F..%2Fschemas" << QByteArray();
    // Unescaped, "?" would start the query, "#" would cut off the rest as a fragment, and "%"
    // would be read as the start of an escape.
    QTest::newRow("class with ?, # and %") << "" << Call([](CParse &p) { return p.retriveObjects("G?a#m%e"); })
                                           << "GET /classes/G%3Fa%23m%25e" << QByteArray();
    // "../x" is accepted because its slash is escaped: "..%2Fx" is an ordinary segment, unlike a
    // bare "..". Empty arguments are still sent as an object, "{}".
    QTest::newRow("function with a slash") << "" << Call([](CParse &p) { return p.execCloudFunction("../x", {}); })
                                           << "POST /functions/..%2Fx" << QByteArray("{}");
}

void TestParse::requests()
{
    QFETCH(QString, suffix);
    QFETCH(Call, call);
    QFETCH(QString, request);
    QFETCH(QByteArray, body);
    // Replaces the client from init, so that the base address of this row is used.
    startClient(suffix);
    CMessageLog log;
    const Result result = await(call(*m_parse));
    QVERIFY(result.done);
    // Comparing the whole list also shows that the call made one request and no more.
    QCOMPARE(m_server->requests(), QStringList{request});
    // Takes what follows the first space, so "GET /classes/Game/x1" leaves "/classes/Game/x1",
    // which the log must contain as part of the full address.
    const QString target = request.section(QLatin1Char(' '), 1);
    QVERIFY2(log.contains(m_server->url(target)), qPrintable(log.lines().join('\n')));
    QCOMPARE(m_server->records().first().body, body);
}

// Escaping cannot help with "." and "..": dots need no escape, and a segment made of them alone is
// resolved as a step in the path, so "/classes/Game/.." would mean "/classes/". Such names, and
// empty ones, are refused instead.
void TestParse::namesThatWouldLeaveTheirSegment_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("name");
    QTest::newRow("id ..") << Call([](CParse &p) { return p.retriveObject("Game", ".."); }) << "..";
    QTest::newRow("id .") << Call([](CParse &p) { return p.deleteObject("Game", "."); }) << ".";
    QTest::newRow("class ..") << Call([](CParse &p) { return p.retriveObjects(".."); }) << "..";
    QTest::newRow("class . in update") << Call([](CParse &p) { return p.updateObject(".", "x", {}); }) << ".";
    QTest::newRow("class .. in create") << Call([](CParse &p) { return p.createObject("..", {}); }) << "..";
    QTest::newRow("function ..") << Call([](CParse &p) { return p.execCloudFunction("..", {}); }) << "..";
    // An empty name would send the path of the level above it, with a trailing "/".
    QTest::newRow("empty id in retrieve") << Call([](CParse &p) { return p.retriveObject("Game", ""); }) << "";
    QTest::newRow("empty id in update") << Call([](CParse &p) { return p.updateObject("Game", "", {}); }) << "";
    QTest::newRow("empty id in delete") << Call([](CParse &p) { return p.deleteObject("Game", QString()); })
                                        << "";
    QTest::newRow("empty class") << Call([](CParse &p) { return p.createObject("", {}); }) << "";
}

// A refused name is reported like any other failure: through the operation, lastError and one
// eventError. No request goes out.
void TestParse::namesThatWouldLeaveTheirSegment()
{
    QFETCH(Call, call);
    QFETCH(QString, name);
    QSignalSpy errors(m_parse->scriptAdaptor(), &CParseScriptAdaptor::eventError);
    const Result result = await(call(*m_parse));
    QVERIFY(result.done && !result.valid);
    QCOMPARE(result.error, QStringLiteral("Invalid name: \"%1\"").arg(name));
    QCOMPARE(m_parse->lastError(), result.error);
    QCOMPARE(errors.count(), 1);
    // Gives a request sent by mistake time to arrive; checked at once, the list could be empty
    // just because it was too early.
    QTest::qWait(50);
    QVERIFY(m_server->requests().isEmpty());
}

// Known options are sent in a fixed order that does not depend on the order given, and unknown
// ones such as "foo" are dropped. Values of the wrong type are not converted.
void TestParse::queryItemsOfOptions_data()
{
    QTest::addColumn<QJsonObject>("options");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("where, limit, other") << QJsonObject{{"foo", 1}, {"limit", 10}, {"where", QJsonObject{{"b", 2}, {"a", "x y"}}}}
                                         << QStringList{R"(where={"a":"x y","b":2})", "limit=10"};
    // The text "10" is not parsed as a number: a limit that is not a JSON number goes out as 0. In
    // the same way, a where that is not an object becomes "{}".
    QTest::newRow("limit as text") << QJsonObject{{"limit", "10"}} << QStringList{"limit=0"};
    QTest::newRow("where not an object") << QJsonObject{{"where", 3}} << QStringList{"where={}"};
    // The options are given here in another order than they are sent: where, order, skip, keys,
    // include, count.
    QTest::newRow("every member, in order")
        << QJsonObject{{"count", 1}, {"include", "p"}, {"keys", "a,b"}, {"skip", 5}, {"order", "-score"},
                       {"where", QJsonObject()}}
        << QStringList{"where={}", "order=-score", "skip=5", "keys=a,b", "include=p", "count=1"};
    // The server counts for any true value, so a false one goes out as 0.
    QTest::newRow("count true") << QJsonObject{{"count", true}} << QStringList{"count=1"};
    QTest::newRow("count false") << QJsonObject{{"count", false}} << QStringList{"count=0"};
    QTest::newRow("count 0") << QJsonObject{{"count", 0}} << QStringList{"count=0"};
}

void TestParse::queryItemsOfOptions()
{
    QFETCH(QJsonObject, options);
    QFETCH(QStringList, items);
    QVERIFY(await(m_parse->retriveObjects(QStringLiteral("Game"), options)).valid);
    QStringList sent;
    // The list keeps the order in which the items were sent, so the comparison checks order as
    // well as content.
    for (const auto &item : queryItems(m_server->records().first()))
        sent << item.first + QLatin1Char('=') + item.second;
    QCOMPARE(sent, items);
}

// Sends the same request twice on one client, before and after the keys are set. Headers for
// values that are not set are expected to be missing, and new keys take effect on the next
// request.
void TestParse::headers()
{
    QVERIFY(await(m_parse->me()).done);
    m_parse->setMasterKey(MasterKey);
    m_parse->setClientKey(QStringLiteral("client"));
    QVERIFY(await(m_parse->me()).done);
    const QList<CHttpTestServer::Request> records = m_server->records();
    QCOMPARE(records.at(0).header("X-Parse-Application-Id"), QByteArray("app"));
    QCOMPARE(records.at(0).header("Content-Type"), QByteArray("application/json"));
    // Passing the header name as the message tells which of the three was sent by mistake.
    for (const char *absent : {"X-Parse-Master-Key", "X-Parse-Session-Token", "X-Parse-Client-Key"})
        QVERIFY2(records.at(0).header(absent).isEmpty(), absent);
    QCOMPARE(records.at(1).header("X-Parse-Master-Key"), MasterKey.toLatin1());
    QCOMPARE(records.at(1).header("X-Parse-Client-Key"), QByteArray("client"));
    QVERIFY(records.at(1).header("X-Parse-Session-Token").isEmpty());
}

void TestParse::loginAndSession()
{
    // The reply is put together from the token constant so that the later header and log checks
    // look for the same text.
    m_server->setReply("GET", "/login", json(R"({"objectId":"u1","sessionToken":")" + Token.toLatin1() + "\"}"));
    CMessageLog log;
    QSignalSpy loggedIn(m_parse.get(), &CParse::loggedInChanged);
    const Result result = await(m_parse->login(QStringLiteral("ann"), Password));
    QVERIFY(result.valid);
    QCOMPARE(result.operationId, uint(CParse::LoginOperation));
    QCOMPARE(result.json.value("objectId").toString(), QStringLiteral("u1"));
    QVERIFY(m_parse->isLoggedIn());
    // The event is counted once, although the login both stores a token and changes the state.
    QCOMPARE(loggedIn.count(), 1);
    const CHttpTestServer::Request login = m_server->records().first();
    QCOMPARE(login.method, QByteArray("GET"));
    QCOMPARE(login.path, QStringLiteral("/login"));
    const QList<QPair<QString, QString>> expected{{"username", "ann"}, {"password", Password}};
    // Decoding gives back the exact password, so its "+", "&", "=" and "%41" were escaped
    // correctly on the way.
    QCOMPARE(queryItems(login), expected);
    // There is no session yet, so the login itself carries no token; the request that follows it
    // does.
    QVERIFY(login.header("X-Parse-Session-Token").isEmpty());

    QVERIFY(await(m_parse->retriveObject(QStringLiteral("Game"), QStringLiteral("x1"))).valid);
    QCOMPARE(m_server->records().last().header("X-Parse-Session-Token"), Token.toLatin1());
    QVERIFY(!log.contains(Password) && !log.contains(Token) && !log.contains(QStringLiteral("password=")));
    // The login request does appear in the log, so the missing password and token are not due to
    // an empty log.
    QVERIFY(log.contains(QStringLiteral("/login")));
}

// The failure has two texts: the operation's error names the network problem and the address,
// while lastError holds the message from the server's JSON. Neither the operation's error nor the
// log may contain the password or the master key.
void TestParse::failedLoginKeepsSecretsOut()
{
    m_parse->setMasterKey(MasterKey);
    m_server->setReply("GET", "/login", json(R"({"code":101,"error":"Invalid username/password."})", 404));
    CMessageLog log;
    QSignalSpy errors(m_parse->scriptAdaptor(), &CParseScriptAdaptor::eventError);
    const Result result = await(m_parse->login(QStringLiteral("ann"), Password));
    QVERIFY(result.done && !result.valid);
    QVERIFY2(result.error.startsWith(QStringLiteral("Network error: ")), qPrintable(result.error));
    // The path is still named, so the address was shortened by its query and not left out.
    QVERIFY2(result.error.contains(QStringLiteral("/login")), qPrintable(result.error));
    QCOMPARE(m_parse->lastError(), QStringLiteral("Invalid username/password."));
    QCOMPARE(errors.count(), 1);
    QVERIFY(!m_parse->isLoggedIn());
    // The fragment "ss&w" catches a password that was partly escaped: if just its "+" were
    // changed, a search for the whole password would find nothing, but the fragment would still
    // match.
    for (const QString &secret : {Password, QStringLiteral("ss&w"), MasterKey, QStringLiteral("password=")}) {
        QVERIFY2(!result.error.contains(secret), qPrintable(result.error));
        QVERIFY2(!log.contains(secret), qPrintable(log.lines().join('\n')));
    }
}

// The username and password arguments replace members of the same name in the extra fields: "bob"
// gives way to "ann", while age is kept.
void TestParse::signUpArgumentsWin()
{
    m_server->setReply("POST", "/users", json(R"({"objectId":"u2","sessionToken":"t2"})", 201));
    const Result result
        = await(m_parse->signup(QStringLiteral("ann"), QStringLiteral("pw"), {{"username", "bob"}, {"age", 3}}));
    QVERIFY(result.valid);
    QCOMPARE(parsed(m_server->records().first().body),
             (QJsonObject{{"username", "ann"}, {"password", "pw"}, {"age", 3}}));
    // Signing up also starts a session: the token from the 201 reply is sent with the next
    // request.
    QVERIFY(m_parse->isLoggedIn());
    QVERIFY(await(m_parse->me()).valid);
    QCOMPARE(m_server->records().last().header("X-Parse-Session-Token"), QByteArray("t2"));
}

// With no session to end, logout reports success without contacting the server.
void TestParse::logoutWithoutSession()
{
    JsonPendingOperation *operation = m_parse->logout();
    // The operation has no parent, so no other object will delete it as its child.
    QVERIFY(!operation->parent());
    const Result result = await(operation);
    QVERIFY(result.valid);
    QCOMPARE(result.operationId, 4294967295u);
    // Waits before looking, so that a request sent late would still be noticed.
    QTest::qWait(50);
    QVERIFY(m_server->requests().isEmpty());
}

// Each call's reply as a Parse server sends it: the operation carries it and no error is raised.
void TestParse::replyShapes_data()
{
    // The body is given as raw bytes, so replyShapes can send it and also parse it to get the
    // object it expects.
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("object") << Call([](CParse &p) { return p.retriveObject("Game", "x1"); }) << 200
                            << QByteArray(R"({"objectId":"x1","name":"Chess","score":5})");
    // Asks for the count, so the reply has a second member beside the results, and that member
    // must come through too.
    const Call counted = [](CParse &p) { return p.retriveObjects("Game", {{"count", 1}}); };
    QTest::newRow("objects with count") << counted << 200
                                        << QByteArray(R"({"results":[{"objectId":"x1"}],"count":1})");
    // A created object is answered with 201, which has to count as success just like 200.
    QTest::newRow("create") << Call([](CParse &p) { return p.createObject("Game", {{"a", 1}}); }) << 201
                            << QByteArray(R"({"objectId":"x2","createdAt":"2026-01-01T00:00:00.000Z"})");
    QTest::newRow("update") << Call([](CParse &p) { return p.updateObject("Game", "x1", {{"a", 2}}); }) << 200
                            << QByteArray(R"({"updatedAt":"2026-01-01T00:00:00.000Z"})");
    QTest::newRow("delete") << Call([](CParse &p) { return p.deleteObject("Game", "x1"); }) << 200
                            << QByteArray("{}");
    QTest::newRow("current user") << Call([](CParse &p) { return p.me(); }) << 200
                                  << QByteArray(R"({"objectId":"u1","username":"ann","sessionToken":"t"})");
    QTest::newRow("function") << Call([](CParse &p) { return p.execCloudFunction("f", {}); }) << 200
                              << QByteArray(R"({"result":{"n":2}})");
}

void TestParse::replyShapes()
{
    QFETCH(Call, call);
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    m_server->setDefaultReply(json(reply, status));
    QSignalSpy errors(m_parse->scriptAdaptor(), &CParseScriptAdaptor::eventError);
    const Result result = await(call(*m_parse));
    QVERIFY(result.done);
    QVERIFY2(result.valid, qPrintable(result.error));
    // The whole object is compared, so a member that was dropped, renamed or unwrapped on the way
    // would show.
    QCOMPARE(result.json, parsed(reply));
    QCOMPARE(errors.count(), 0);
    QVERIFY(m_parse->lastError().isEmpty());
}

// A server that no longer knows the session refuses every request that carries it, a login and a
// logout too: the client ends the session, and the next login starts a new one.
void TestParse::refusedSessionEnds()
{
    // The first login stores "t1", so the logout below has a session to end and therefore sends a
    // request.
    m_server->setReply("GET", "/login", json(R"({"sessionToken":"t1"})"));
    QVERIFY(await(m_parse->login(QStringLiteral("ann"), QStringLiteral("pw"))).valid);
    m_server->setReply("POST", "/logout", json(R"({"code":209,"error":"Invalid session token"})", 400));
    QSignalSpy errors(m_parse->scriptAdaptor(), &CParseScriptAdaptor::eventError);
    // The logout fails with code 209, yet the client is logged out afterwards. Keeping the token
    // would have every later request refused, and the user could not get out of the dead session.
    const Result refused = await(m_parse->logout());
    QVERIFY(refused.done && !refused.valid);
    QCOMPARE(m_parse->lastError(), QStringLiteral("Invalid session token"));
    QCOMPARE(errors.count(), 1);
    QVERIFY(!m_parse->isLoggedIn());

    QVERIFY(await(m_parse->login(QStringLiteral("ann"), QStringLiteral("pw"))).valid);
    // The new login goes out without the old token, which the server would have refused again.
    QVERIFY(m_server->records().last().header("X-Parse-Session-Token").isEmpty());
    QVERIFY(m_parse->isLoggedIn());
    // The same code without a session (the current user asked for while logged out) changes nothing.
    m_server->setReply("POST", "/logout", json("{}"));
    // This logout is answered normally, so the client is really without a session for the request
    // that follows.
    QVERIFY(await(m_parse->logout()).valid);
    m_server->setReply("GET", "/users/me", json(R"({"code":209,"error":"Permission denied"})", 400));
    // The error is still reported, here with another message, although there is no session that
    // code 209 could end.
    QVERIFY(!await(m_parse->me()).valid);
    QCOMPARE(m_parse->lastError(), QStringLiteral("Permission denied"));
}

// A refusal counts against the session that sent the request, not the one in use when the reply
// arrives. The slow request is sent with "t1", the client logs in again and gets "t2", and then
// the refusal comes in. Ending the current session on any 209 would throw away the good "t2".
void TestParse::refusalOfAnOlderSessionKeepsTheNewOne()
{
    m_server->setReply("GET", "/login", json(R"({"sessionToken":"t1"})"));
    QVERIFY(await(m_parse->login(QStringLiteral("ann"), QStringLiteral("pw"))).valid);
    CHttpTestServer::Reply late = json(R"({"code":209,"error":"Invalid session token"})", 400);
    late.delayMs = 300;
    m_server->setReply("GET", "/classes/Game", late);
    // watch returns at once with a result that is filled in later, so the second login can run
    // while this request is pending; await would block here.
    const std::shared_ptr<Result> slow = watch(m_parse->retriveObjects(QStringLiteral("Game")));
    m_server->setReply("GET", "/login", json(R"({"sessionToken":"t2"})"));
    QVERIFY(await(m_parse->login(QStringLiteral("ann"), QStringLiteral("pw"))).valid);
    // By now the second login has finished, so the refusal meets the new token.
    QTRY_VERIFY(slow->done);
    QVERIFY(!slow->valid);
    QVERIFY(m_parse->isLoggedIn());
    // This request shows which token survived; its answer does not matter, so it just has to
    // finish.
    QVERIFY(await(m_parse->retriveObject(QStringLiteral("Game"), QStringLiteral("x1"))).done);
    QCOMPARE(m_server->records().last().header("X-Parse-Session-Token"), QByteArray("t2"));
}

// A row has two expected texts, because the operation's error and lastError differ when the server
// sends a message of its own. Without one, both begin alike.
void TestParse::failures_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("lastError");

    // The call carries a where condition so that its address has a query, which failures then
    // looks for in the error texts.
    const Call objects = [](CParse &p) { return p.retriveObjects("Game", {{"where", QJsonObject{{"a", 1}}}}); };
    QTest::newRow("400 with error member") << objects << 400 << QByteArray(R"({"error":"bad"})")
                                           << "Network error: " << "bad";
    QTest::newRow("404, no JSON") << objects << 404 << QByteArray("nothing here") << "Network error: "
                                  << "Network error: ";
    // An array is valid JSON, but the client expects an object at the top level. An empty body
    // fails in the same way, despite the status 200.
    QTest::newRow("200, array") << objects << 200 << QByteArray("[]") << "Expected json object!"
                                << "Expected json object!";
    QTest::newRow("200, empty") << objects << 200 << QByteArray() << "Expected json object!"
                                << "Expected json object!";
    // For schemas an object alone is not enough: it must have a "results" array.
    QTest::newRow("schema without results") << Call([](CParse &p) { return p.getScema(); }) << 200
                                            << QByteArray(R"({"classes":[]})") << "Results is not array!"
                                            << "Results is not array!";
    QTest::newRow("object not found") << Call([](CParse &p) { return p.retriveObject("Game", "x1"); }) << 404
                                      << QByteArray(R"({"code":101,"error":"Object not found."})")
                                      << "Network error: " << "Object not found.";
}

// Error texts name the URL without its query (which may carry a password).
void TestParse::failures()
{
    QFETCH(Call, call);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    QFETCH(QString, lastError);
    m_server->setDefaultReply(json(body, status));
    QSignalSpy errors(m_parse->scriptAdaptor(), &CParseScriptAdaptor::eventError);
    const Result result = await(call(*m_parse));
    QVERIFY(result.done && !result.valid);
    // Only the beginning is compared, because a network error goes on with details such as the
    // address.
    QVERIFY2(result.error.startsWith(error), qPrintable(result.error));
    QVERIFY2(m_parse->lastError().startsWith(lastError), qPrintable(m_parse->lastError()));
    QVERIFY2(!result.error.contains(QStringLiteral("where")), qPrintable(result.error));
    QVERIFY2(!m_parse->lastError().contains(QStringLiteral("where")), qPrintable(m_parse->lastError()));
    // Whatever the cause, a failure raises one event, not one for the network and another for the
    // content.
    QCOMPARE(errors.count(), 1);
}

// Reset clears the address, the application id and the master key at once, but it also has to log
// out. The logout request must therefore be prepared with the old address and token before they
// are gone.
void TestParse::resetKeepsClientKeyAndLoginUntilReply()
{
    m_server->setReply("GET", "/login", json(R"({"sessionToken":"t1"})"));
    m_server->setReply("POST", "/logout", json("{}"));
    m_parse->setMasterKey(MasterKey);
    m_parse->setClientKey(QStringLiteral("client"));
    m_parse->queriesModel()->addItem(CParseQuery{QString(), QStringLiteral("Game"), {}, QString(), false});
    QVERIFY(await(m_parse->login(QStringLiteral("ann"), QStringLiteral("pw"))).valid);
    // Skips the login request, so that the check below sees what reset itself sends.
    const int before = m_server->requests().size();

    m_parse->reset();
    QVERIFY(m_parse->appId().isEmpty() && m_parse->appUrl().isEmpty() && m_parse->masterKey().isEmpty());
    QCOMPARE(m_parse->clientKey(), QStringLiteral("client"));
    QCOMPARE(m_parse->queriesModel()->rowCount(), 0);
    // The state does not change at the moment of the reset; the session ends when the reply to the
    // logout has arrived, which the next line waits for.
    QVERIFY(m_parse->isLoggedIn());
    QTRY_VERIFY(!m_parse->isLoggedIn());
    QCOMPARE(m_server->requests().mid(before), QStringList{"POST /logout"});
    // The logout carried the old token, so the server can tell which session to end.
    QCOMPARE(m_server->records().last().header("X-Parse-Session-Token"), QByteArray("t1"));
}

// Properties are reached by index, from 0 for appUrl to 5 for lastError. The checks fix this
// order, so inserting or moving an entry breaks them.
void TestParse::propertyTable()
{
    CParse &p = *m_parse;
    QCOMPARE(p.propertiesCount(), 6);
    QStringList names;
    for (int i = 0; i < 6; ++i)
        names << p.propertyName(i);
    QCOMPARE(names, QStringList({"appUrl", "appId", "masterKey", "clientKey", "loggedIn", "lastError"}));
    QCOMPARE(p.propertyType(4), 1);
    QCOMPARE(p.propertyType(0), 10);
    QCOMPARE(p.propertyType(6), -1);
    // Indexes just outside the range, -1 and 6, give empty texts or false and do not fail harder.
    QVERIFY(p.propertyName(-1).isEmpty() && p.getProperty(6).isEmpty() && !p.setProperty(6, "x"));
    // The filter holds for loggedIn and lastError, which describe a running client, and not for
    // clientKey, which is a setting.
    QVERIFY(!p.xmlFilterProperty(3) && p.xmlFilterProperty(4) && p.xmlFilterProperty(5));
    QVERIFY(p.setProperty(4, QStringLiteral("true")));
    QCOMPARE(p.getProperty(4), QStringLiteral("true"));
    // The text must be exactly "true": "True" is read as false. The property was set to true first
    // so that the change is visible.
    p.setProperty(4, QStringLiteral("True"));
    QVERIFY(!p.isLoggedIn());
    QVERIFY(p.setProperty(2, QStringLiteral("k")));
    QCOMPARE(p.masterKey(), QStringLiteral("k"));
    QVERIFY(p.haveSpecialData());
    QCOMPARE(p.pluggedObjectNames(), QStringList{"scriptAdaptor"});
    // Starting from a plain QObject makes this a run-time check through the meta-object, not a
    // conversion the compiler could settle by itself.
    QVERIFY(qobject_cast<CAbstractGeneratedClass *>(static_cast<QObject *>(&p)));

    // Script values go back to design values with the selector.
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    // The text is stored as a script value, apart from the design value. After the selector is
    // switched back, the design value is read again, and it was not touched.
    p.setLastError(QStringLiteral("script"));
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    QVERIFY(p.lastError().isEmpty());
}

// A setter announces a real change, so setting the same address twice raises one signal. The
// client of a magazine also passes its changes on to the magazine's script adaptor.
void TestParse::changesRaiseEvents()
{
    CMagazine root;
    CParse *parse = root.parseClient();
    QSignalSpy changed(root.scriptAdaptor(), &CScriptAdaptor::eventChanged);
    QSignalSpy urls(parse, &CParse::appUrlChanged);
    parse->setAppUrl(QStringLiteral("http://127.0.0.1:1"));
    parse->setAppUrl(QStringLiteral("http://127.0.0.1:1"));
    QCOMPARE(urls.count(), 1);
    QCOMPARE(changed.count(), 1);
    // Changes the address that appUrl returns but raises no appUrlChanged: the count stays at 1.
    parse->setServiceUrl(QStringLiteral("http://127.0.0.1:2"));
    QCOMPARE(parse->appUrl(), QStringLiteral("http://127.0.0.1:2"));
    QCOMPARE(urls.count(), 1);

    // The same error twice: lastError changes once, eventError follows each time.
    m_server->setDefaultReply(json(R"({"error":"bad"})", 400));
    QSignalSpy errors(m_parse->scriptAdaptor(), &CParseScriptAdaptor::eventError);
    QSignalSpy lastErrors(m_parse.get(), &CParse::lastErrorChanged);
    QVERIFY(await(m_parse->me()).done);
    QVERIFY(await(m_parse->me()).done);
    // Two failures give two events but one change of lastError, because the text is the same the
    // second time. A script that counts failures must listen to eventError.
    QCOMPARE(errors.count(), 2);
    QCOMPARE(lastErrors.count(), 1);
}

// A script's login or sign-up is ignored while the client is logged in. The state is set by hand
// after switching to script values, since those are the values the adaptor's actions work with.
void TestParse::adaptorLoginOnlyWhenLoggedOut()
{
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    m_parse->setLoggedIn(true);
    // Created after setLoggedIn, so that change is not counted.
    QSignalSpy loggedIn(m_parse->scriptAdaptor(), &CParseScriptAdaptor::eventLoggedInChanged);
    emit m_parse->scriptAdaptor()->actionLogin(QStringLiteral("ann"), QStringLiteral("pw"));
    emit m_parse->scriptAdaptor()->actionSignUp(QStringLiteral("ann"), QStringLiteral("pw"), QString());
    // The actions return nothing to wait for, so a fixed pause gives a wrong request or event time
    // to show up.
    QTest::qWait(100);
    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE(loggedIn.count(), 0);
}

// Beyond the number of events this checks their timing: a script that handles the event must
// already see the new state.
void TestParse::adaptorLoginRaisesEventOnce()
{
    m_server->setReply("GET", "/login", json(R"({"sessionToken":"t1"})"));
    CParseScriptAdaptor *adaptor = m_parse->scriptAdaptor();
    // Records the state as seen inside each event. An event raised before the change would add
    // false, and a repeated one a second entry.
    QList<bool> loggedInAtEvent;
    connect(adaptor, &CParseScriptAdaptor::eventLoggedInChanged, this,
            [&]() { loggedInAtEvent << m_parse->isLoggedIn(); });
    CMessageLog log;
    emit adaptor->actionLogin(QStringLiteral("ann"), Password);
    // The action itself switches the selector to script values, and it does so before the emit
    // returns.
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    QTRY_COMPARE(loggedInAtEvent, QList<bool>{true});
    // The wait above ends with the first event; this pause lets a second one arrive before the
    // list is compared again.
    QTest::qWait(50);
    QCOMPARE(loggedInAtEvent, QList<bool>{true});
    QVERIFY(log.contains(QStringLiteral("doActionLogin")));
    QVERIFY(!log.contains(Password));
}

// Arguments come from scripts as text. Text that is empty or holds something other than an object
// counts as no arguments, so "[1]" still calls the function, with an empty object as its body.
void TestParse::adaptorSignUpAndCloudCode_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QJsonObject>("body");
    QTest::newRow("cloud code, no arguments") << "cloud" << "" << "POST /functions/f" << QJsonObject();
    QTest::newRow("cloud code, arguments") << "cloud" << R"({"n":1})" << "POST /functions/f" << QJsonObject{{"n", 1}};
    QTest::newRow("cloud code, not an object") << "cloud" << "[1]" << "POST /functions/f" << QJsonObject();
    // Extra fields are merged with the credentials; an array in their place is ignored and the
    // sign-up is sent without it.
    QTest::newRow("sign up, extra fields") << "signup" << R"({"age":3})" << "POST /users"
                                           << QJsonObject{{"age", 3}, {"username", "ann"}, {"password", "pw"}};
    QTest::newRow("sign up, array") << "signup" << "[1,2]" << "POST /users"
                                    << QJsonObject{{"username", "ann"}, {"password", "pw"}};
}

void TestParse::adaptorSignUpAndCloudCode()
{
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(QString, request);
    QFETCH(QJsonObject, body);
    CParseScriptAdaptor *adaptor = m_parse->scriptAdaptor();
    // Any action other than "cloud" is taken as a sign-up.
    if (action == QLatin1String("cloud"))
        emit adaptor->actionExecCloudCode(QStringLiteral("f"), text);
    else
        emit adaptor->actionSignUp(QStringLiteral("ann"), QStringLiteral("pw"), text);
    // The signals hand back no operation, so the test polls until the request has reached the
    // server.
    QTRY_COMPARE(m_server->requests(), QStringList{request});
    QCOMPARE(parsed(m_server->records().first().body), body);
}

void TestParse::adaptorLogoutBySignal()
{
    m_server->setReply("GET", "/login", json(R"({"sessionToken":"t1"})"));
    m_server->setReply("POST", "/logout", json("{}"));
    CParseScriptAdaptor *adaptor = m_parse->scriptAdaptor();
    // Logged out, the action sends nothing, just as a direct logout call does.
    emit adaptor->actionLogout();
    QTest::qWait(50);
    QVERIFY(m_server->requests().isEmpty());

    QSignalSpy loggedIn(adaptor, &CParseScriptAdaptor::eventLoggedInChanged);
    emit adaptor->actionLogin(QStringLiteral("ann"), QStringLiteral("pw"));
    // The login must have finished before the next action, because a logout without a session
    // would be dropped.
    QTRY_COMPARE(loggedIn.count(), 1);
    emit adaptor->actionLogout();
    QTRY_COMPARE(loggedIn.count(), 2);
    QVERIFY(!m_parse->isLoggedIn());
    // The full list shows that the first logout left no trace. Here the login is listed with its
    // query, since the server records what it was really sent.
    QCOMPARE(m_server->requests(), QStringList({"GET /login?username=ann&password=pw", "POST /logout"}));
}

KESTROVA_TEST_MAIN(TestParse)
#include "tst_parse.moc"
