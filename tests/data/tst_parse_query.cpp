// Saved Parse queries: the hash that identifies them (also through "kestrova-tool parse hash"), equality
// and validity, and the query text that replaces the constraints.
#include "blockdata/cparsequery.h"
#include "testmain.h"

#include <QCryptographicHash>

namespace {
// Sets just the two parts that the hash and equality depend on; name, cacheFileName and useCache
// keep their defaults.
CParseQuery query(const QString &className, const QString &text)
{
    CParseQuery q;
    q.className = className;
    q.setQueryAsString(text);
    return q;
}

QByteArray sha1Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}
}

class TestParseQuery : public QObject
{
    Q_OBJECT

private slots:
    void hash_data();
    void hash();
    void textThatIsNoObject_data();
    void textThatIsNoObject();
    void equality();
    void validity();
    void hashByTool();
};

void TestParseQuery::hash_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("hash");
    // A literal digest, so a change of the hashed text shows up here even if a helper changed
    // along with it. The text is the class name followed directly by the query's JSON, here
    // "Item{}".
    QTest::newRow("empty query") << "Item" << "{}" << QByteArray("fa07db509c31a91445592969a16480aa49b20f9f");
    QTest::newRow("members in key order") << "Game" << R"({"where":{"b":2,"a":1},"limit":10})"
                                          << QByteArray("0c5ff693a15a94a951874a6092c45678993f8986");
    // QJsonObject keeps its members sorted by key, at the outer level and inside "where", so both
    // spellings serialize to one text and share one digest.
    QTest::newRow("same members, other order") << "Game" << R"({"limit":10,"where":{"a":1,"b":2}})"
                                               << QByteArray("0c5ff693a15a94a951874a6092c45678993f8986");
    // The class name enters the hash as UTF-8, where the accented letter takes two bytes; a
    // Latin-1 conversion would give another digest.
    QTest::newRow("non-ASCII class name") << QString::fromUtf8("Jeu\u00e9") << "{}"
                                          << sha1Hex(QString::fromUtf8("Jeu\u00e9{}").toUtf8());
}

void TestParseQuery::hash()
{
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QByteArray, hash);
    QCOMPARE(query(className, text).getHash(), hash);
}

void TestParseQuery::textThatIsNoObject_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("array") << "[1,2]";
    QTest::newRow("broken") << R"({"where":)";
    QTest::newRow("empty") << "";
}

void TestParseQuery::textThatIsNoObject()
{
    QFETCH(QString, text);
    // Starts from a query with a member, so that text which is merely ignored would leave "limit"
    // behind and fail the check below.
    CParseQuery q = query("Item", R"({"limit":3})");
    q.setQueryAsString(text);
    QVERIFY(q.query.isEmpty());
    QCOMPARE(q.getHash(), sha1Hex("Item{}"));
}

void TestParseQuery::equality()
{
    CParseQuery a = query("Game", R"({"limit":10})");
    // The copy differs in its name and cache settings alone. These don't identify a query, so
    // neither equality nor the hash may take them in.
    CParseQuery b = a;
    b.name = QStringLiteral("other name");
    b.cacheFileName = QStringLiteral("games.cache");
    b.useCache = true;
    QVERIFY(a == b);
    QCOMPARE(a.getHash(), b.getHash());
    // One part differs at a time: first the query under the same class name, then the class name
    // over the same query.
    QVERIFY(a != query("Game", R"({"limit":11})"));
    QVERIFY(a != query("Item", R"({"limit":10})"));
}

void TestParseQuery::validity()
{
    const CParseQuery &empty = CParseQuery::empty();
    QVERIFY(!empty.isValid());
    QVERIFY(empty.query.isEmpty() && !empty.useCache && empty.name.isEmpty());
    // With no class name the hashed text is the bare "{}". A class name with an empty query is
    // enough to be valid, as the last check shows.
    QCOMPARE(empty.getHash(), sha1Hex("{}"));
    QVERIFY(query("Item", "{}").isValid());
}

void TestParseQuery::hashByTool()
{
    const KestrovaTest::ToolResult game
        = KestrovaTest::runTool({"parse", "hash", "Game", R"({"where":{"b":2,"a":1},"limit":10})"});
    // The digest printed must be the one getHash() gives for the same members in hash_data(),
    // followed by a single newline.
    QCOMPARE(game.exitCode, 0);
    QCOMPARE(game.out, QStringLiteral("0c5ff693a15a94a951874a6092c45678993f8986\n"));
    QCOMPARE(KestrovaTest::runTool({"parse", "hash", "Item", "{}"}).out,
             QStringLiteral("fa07db509c31a91445592969a16480aa49b20f9f\n"));
    // Without the query argument the tool reports failure through its exit code and doesn't fall
    // back to "{}".
    QCOMPARE(KestrovaTest::runTool({"parse", "hash", "Item"}).exitCode, 1);
}

KESTROVA_TEST_MAIN(TestParseQuery)
#include "tst_parse_query.moc"
