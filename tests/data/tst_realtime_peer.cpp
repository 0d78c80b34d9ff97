// The SQL model's realtime cloud tree against a real server of the tree's REST interface (firebase-server
// from npm, started by realtime_peer.sh in the build folder): downloads of the tree and of changes others
// made, row writes, removals, a creation the server refuses, and a server that went away. Each check reads
// the tree back from the server. Runs with "./test.sh --peer" (KESTROVA_PEER=1) and skips otherwise, or
// where node or npm are missing.
#include "cdatabasewarning.h"
#include "cpeerscript.h"
#include "csqlmodel.h"
#include "databasefixture.h"
#include "testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

namespace {
using KestrovaTest::outcome;
using KestrovaTest::sqlite;

// A real server on a loaded machine: generous.
const int Wait = 30000;
const QString keyed = QStringLiteral("peer-keyed.sqlite");
const QString table = QStringLiteral("peer-table.sqlite");

// The server's script, with the server kept in the build folder.
CPeerScript script()
{
    return CPeerScript(QStringLiteral("realtime_peer.sh"), "KESTROVA_REALTIME_PEER_DIR",
                       QStringLiteral("realtime-peer"));
}

// One answer of the server: its status (0 without one) and its JSON text parsed (undefined if none).
struct Answer
{
    int status = 0;
    QJsonValue value = QJsonValue::Undefined;
};
}

class TestRealtimePeer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void downloadsTheTreeAndLaterChanges();
    void keyedRowWrites();
    void tableRowWrites();
    void refusedCreation();
    void serverGone();

private:
    // What another client of the tree does: one request straight to the server, e.g. "GET" "items/k1".
    Answer peer(const QByteArray &method, const QString &path, const QByteArray &body = QByteArray());
    // A registered database mirrored at the server's "/items.json?x=1", table "data" with the columns
    // oka_id, key, name and the rows given with their keys. Returns its full path.
    QString fixture(const QString &fileName, bool keyValuePair, const QList<QPair<QString, QString>> &rows);

    bool m_started = false;
    QString m_url;
    QTemporaryDir m_root;
    CSqlActionsProcessor *m_registry = nullptr;
    QNetworkAccessManager m_network;
    QStringList m_warnings;
};

Answer TestRealtimePeer::peer(const QByteArray &method, const QString &path, const QByteArray &body)
{
    QNetworkRequest request(QUrl(m_url + QLatin1Char('/') + path + QStringLiteral(".json")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
    Answer answer;
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, Wait)) {
        reply->abort();
        reply->deleteLater();
        return answer;
    }
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + reply->readAll() + ']');
    if (wrapped.isArray() && wrapped.array().size() == 1)
        answer.value = wrapped.array().at(0);
    reply->deleteLater();
    return answer;
}

QString TestRealtimePeer::fixture(const QString &fileName, bool keyValuePair,
                                  const QList<QPair<QString, QString>> &rows)
{
    return KestrovaTest::createMirroredDatabase(fileName, m_url + QStringLiteral("/items.json?x=1"), rows,
                                                keyValuePair);
}

void TestRealtimePeer::initTestCase()
{
    if (!CPeerScript::asked())
        QSKIP("The realtime tree peer runs with ./test.sh --peer");
    QString out;
    const int code = script().run(QStringLiteral("start"), &out);
    if (code == CPeerScript::skipCode)
        QSKIP("node 18 or later or npm is missing");
    QCOMPARE(code, 0);
    m_started = true;
    m_url = out;
    QVERIFY2(m_url.startsWith(QLatin1String("http://127.0.0.1:")), qPrintable(m_url));

    QVERIFY(m_root.isValid());
    m_registry = KestrovaTest::startDatabaseEditor(m_root.filePath(QStringLiteral("cache")));
    QVERIFY(m_registry);
    CDatabaseWarning::setHook([this](const QString &text) { m_warnings.append(text); });
}

void TestRealtimePeer::cleanupTestCase()
{
    if (m_started)
        QCOMPARE(script().run(QStringLiteral("stop")), 0);
}

void TestRealtimePeer::init()
{
    // Every test starts from the same tree: two children of "items" and a node beside them. The children
    // have the same members: a downloaded child's values fill the columns in the order of the first's.
    const QByteArray tree = R"({"items": {"k1": {"name": "Ann", "city": "Oslo"}, "k2": {"name": "Bo", "city": "Rome"}},
                                "other": {"kept": true}})";
    QCOMPARE(peer("PUT", QString(), tree).status, 200);
}

void TestRealtimePeer::cleanup()
{
    KestrovaTest::clearDatabases();
    m_warnings.clear();
}

// The tree comes down as rows, one a child; what others change on the server comes with the next download.
void TestRealtimePeer::downloadsTheTreeAndLaterChanges()
{
    const QString path = fixture(keyed, true, {});
    CSqlModel model;
    model.setDatabase(keyed);
    QCOMPARE(outcome(model.update(true)), QString());
    QCOMPARE(sqlite(path, "SELECT group_concat(key || '=' || name) FROM data"),
             QStringLiteral("k1=Ann,k2=Bo"));

    QCOMPARE(peer("PATCH", "items/k2", R"({"name": "Cy"})").status, 200);
    QCOMPARE(peer("PUT", "items/k3", R"({"name": "Dan", "city": "Pisa"})").status, 200);
    QCOMPARE(peer("DELETE", "items/k1").status, 200);
    QCOMPARE(outcome(model.update(true)), QString());
    QCOMPARE(sqlite(path, "SELECT group_concat(key || '=' || name) FROM data"),
             QStringLiteral("k2=Cy,k3=Dan"));
    QCOMPARE(sqlite(path, "SELECT group_concat(city) FROM data"), QStringLiteral("Rome,Pisa"));
    QCOMPARE(model.rowCount(), 2);
}

// Rows with keys: a write merges the given fields into the child, a removal drops the child, removing
// all rows empties the tree at the address and leaves the rest of the tree alone.
void TestRealtimePeer::keyedRowWrites()
{
    const QString path = fixture(keyed, true, {{"k1", "Ann"}, {"k2", "Bo"}});
    CSqlModel model;
    model.setDatabase(keyed);
    QSignalSpy success(&model, &CSqlModel::querySuccessSignal);
    QSignalSpy failure(&model, &CSqlModel::queryErrorSignal);

    model.setValueByName(keyed, 1, {{"name", "Eve"}});
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, Wait);
    QCOMPARE(peer("GET", "items/k1").value.toObject(), QJsonObject({{"name", "Eve"}, {"city", "Oslo"}}));

    QString id = QStringLiteral("2");
    model.removeData(id);
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 2, Wait);
    QCOMPARE(peer("GET", "items").value.toObject().keys(), QStringList({"k1"}));
    QCOMPARE(sqlite(path, "SELECT group_concat(key) FROM data"), QStringLiteral("k1"));

    model.removeAllData();
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 3, Wait);
    QCOMPARE(peer("GET", "items").value, QJsonValue(QJsonValue::Null));
    QCOMPARE(peer("GET", "other/kept").value, QJsonValue(true));
    QCOMPARE(sqlite(path, "SELECT count(*) FROM data"), QStringLiteral("0"));
    QCOMPARE(failure.count(), 0);
    QVERIFY(m_warnings.isEmpty());
}

// Rows of a database without keys: a write of an existing row merges its fields into the collection,
// whose other members stay.
void TestRealtimePeer::tableRowWrites()
{
    fixture(table, false, {{"", "Ann"}});
    CSqlModel model;
    model.setDatabase(table);
    QSignalSpy success(&model, &CSqlModel::querySuccessSignal);
    model.setValueByName(table, 1, {{"name", "Eve"}});
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, Wait);
    QCOMPARE(peer("GET", "items/name").value, QJsonValue("Eve"));
    QCOMPARE(peer("GET", "items/k1/name").value, QJsonValue("Ann"));
}

// This server takes no creations (its REST interface has no POST): the refusal reaches the model as an
// error, the editor shows the server's answer, and the local row keeps its write without a key.
void TestRealtimePeer::refusedCreation()
{
    const QString path = fixture(keyed, true, {{"k1", "Ann"}});
    CSqlModel model;
    model.setDatabase(keyed);
    QSignalSpy success(&model, &CSqlModel::querySuccessSignal);
    QSignalSpy failure(&model, &CSqlModel::queryErrorSignal);
    model.setValueByName(keyed, -1, {{"name", "Cy"}});
    QTRY_COMPARE_WITH_TIMEOUT(failure.count(), 1, Wait);
    QCOMPARE(success.count(), 0);
    QCOMPARE(m_warnings.size(), 1);
    QVERIFY2(m_warnings.first().startsWith("Reply from server:\n" + m_url + "/items/.json?d="),
             qPrintable(m_warnings.first()));
    QCOMPARE(sqlite(path, "SELECT group_concat(ifnull(key, '') || '=' || name) FROM data"),
             QStringLiteral("k1=Ann,=Cy"));
    QCOMPARE(peer("GET", "items").value.toObject().keys(), QStringList({"k1", "k2"}));
}

// The server stops after a first answer (its connection to the model closes): writes and downloads fail
// as errors, and the local rows keep what they had. Runs last: the server stays stopped.
void TestRealtimePeer::serverGone()
{
    const QString path = fixture(keyed, true, {{"k1", "Ann"}, {"k2", "Bo"}});
    CSqlModel model;
    model.setDatabase(keyed);
    QSignalSpy success(&model, &CSqlModel::querySuccessSignal);
    QSignalSpy failure(&model, &CSqlModel::queryErrorSignal);
    model.setValueByName(keyed, 1, {{"name", "Eve"}});
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, Wait);

    QCOMPARE(script().run(QStringLiteral("stop")), 0);
    m_started = false;
    QTRY_COMPARE_WITH_TIMEOUT(peer("GET", "items").status, 0, Wait);
    model.setValueByName(keyed, 2, {{"name", "Flo"}});
    QTRY_COMPARE_WITH_TIMEOUT(failure.count(), 1, Wait);
    QCOMPARE(success.count(), 1);
    QVERIFY(!outcome(model.update(true)).isEmpty());
    QCOMPARE(sqlite(path, "SELECT group_concat(key || '=' || name) FROM data"),
             QStringLiteral("k1=Eve,k2=Flo"));
}

KESTROVA_TEST_MAIN(TestRealtimePeer)
#include "tst_realtime_peer.moc"
