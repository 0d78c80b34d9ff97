// The Parse client and its table model against a real parse-server over PostgreSQL, started by
// parse_peer.sh in the build folder. Runs with "./test.sh --peer" (KESTROVA_PEER=1) and skips otherwise,
// or where node, npm or PostgreSQL are missing.
#include "cappaths.h"
#include "cparse.h"
#include "cparsequeriesmodel.h"
#include "cparsetablemodel.h"
#include "parsetesthelpers.h"
#include "testmain.h"

#include <QDateTime>
#include <QJsonArray>
#include <QProcess>

using namespace ParseTest;

namespace {
const int SkipCode = 77;

QString scriptPath()
{
    return qEnvironmentVariable("KESTROVA_SOURCE_DIR") + QStringLiteral("/tests/data/parse_peer.sh");
}

QString peerFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/parse-peer");
}

// Runs the script; the installation may take minutes on a first run.
int runScript(const QString &command, QString *out)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("bash"), {scriptPath(), command, peerFolder()});
    if (!process.waitForFinished(15 * 60 * 1000))
        return -1;
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

int rowOfId(CParseTableModel &model, const QString &id)
{
    return model.dataIdToModelRow(id);
}
}

class TestParsePeer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sessionObjectsTableAndSchema();

private:
    bool m_started = false;
    QString m_url;
    QString m_appId;
    QString m_masterKey;
};

void TestParsePeer::initTestCase()
{
    if (qEnvironmentVariable("KESTROVA_PEER") != QLatin1String("1"))
        QSKIP("The parse-server peer runs with ./test.sh --peer");
    CAppPaths::init();
    QString out;
    const int code = runScript(QStringLiteral("start"), &out);
    if (code == SkipCode)
        QSKIP("node 20.18 or later, npm or PostgreSQL is missing");
    QCOMPARE(code, 0);
    m_started = true;
    const QStringList parts = out.split(QLatin1Char(' '));
    QCOMPARE(parts.size(), 3);
    m_url = parts.at(0);
    m_appId = parts.at(1);
    m_masterKey = parts.at(2);
}

void TestParsePeer::cleanupTestCase()
{
    if (m_started)
        QCOMPARE(runScript(QStringLiteral("stop"), nullptr), 0);
}

void TestParsePeer::sessionObjectsTableAndSchema()
{
    CParse parse;
    parse.setAppUrl(m_url);
    parse.setAppId(m_appId);
    const QString user = QStringLiteral("ann%1").arg(QDateTime::currentMSecsSinceEpoch());

    Result result = await(parse.signup(user, QStringLiteral("p+w&d"), {{"nickname", "A"}}));
    QVERIFY2(result.valid, qPrintable(result.error));
    QVERIFY(parse.isLoggedIn());
    QVERIFY(await(parse.logout()).valid);
    QVERIFY(!parse.isLoggedIn());
    result = await(parse.login(user, QStringLiteral("p+w&d")));
    QVERIFY2(result.valid, qPrintable(result.error));
    QVERIFY(parse.isLoggedIn());
    QCOMPARE(result.json.value("username").toString(), user);

    result = await(parse.createObject(QStringLiteral("Game"), {{"name", "Chess"}, {"score", 5}}));
    QVERIFY2(result.valid, qPrintable(result.error));
    const QString id = result.json.value("objectId").toString();
    QVERIFY(!id.isEmpty());
    result = await(parse.updateObject(QStringLiteral("Game"), id, {{"score", 6}}));
    QVERIFY2(result.valid, qPrintable(result.error));

    CParseQuery query;
    query.name = QStringLiteral("games");
    query.className = QStringLiteral("Game");
    query.query = QJsonObject{{"where", QJsonObject{{"name", "Chess"}}}, {"limit", 10}};
    QVERIFY(parse.queriesModel()->addItem(query));
    CParseTableModel model(&parse);
    model.setQueryId(QString::fromLatin1(query.getHash()));
    QTRY_VERIFY_WITH_TIMEOUT(rowOfId(model, id) >= 0, 10000);
    const int row = rowOfId(model, id);
    QCOMPARE(model.get(row, QStringLiteral("name")).toString(), QStringLiteral("Chess"));
    QCOMPARE(model.get(row, QStringLiteral("score")).toInt(), 6);

    parse.setMasterKey(m_masterKey);
    result = await(parse.getScema());
    QVERIFY2(result.valid, qPrintable(result.error));
    QStringList classes;
    for (const QJsonValue &schema : result.json.value("results").toArray())
        classes << schema.toObject().value("className").toString();
    QVERIFY2(classes.contains(QStringLiteral("Game")), qPrintable(classes.join(',')));
    parse.setMasterKey(QString());

    // A deletion is answered with an empty object, which the client reads as a list without results.
    result = await(parse.deleteObject(QStringLiteral("Game"), id));
    QCOMPARE(result.error, QStringLiteral("Results is not array!"));
    QVERIFY(await(model.update(true)).valid);
    QTRY_COMPARE_WITH_TIMEOUT(rowOfId(model, id), -1, 10000);

    QVERIFY(await(parse.logout()).valid);
    QVERIFY(!parse.isLoggedIn());
}

KESTROVA_TEST_MAIN(TestParsePeer)
#include "tst_parse_peer.moc"
