// The cloud-storage image provider against a loopback server: the rewritten download address, scaling,
// undecodable data, a server that never answers, the managers it takes from the factory, and logs that
// keep the address's access token out.
#include "cfirebaseimageprovider.h"
#include "chttptestserver.h"
#include "cmessagelog.h"
#include "cqmltypetable.h"
#include "testmain.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QSettings>

namespace {
// Encodes a plain image in memory, so the tests need no picture files. The fill matters because a
// new QImage has uninitialised pixels.
QByteArray pngOf(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before the image is saved into it; the encoded data
    // ends up in bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

CHttpTestServer::Reply reply(const QByteArray &body, const QByteArray &contentType = "image/png")
{
    CHttpTestServer::Reply result;
    result.body = body;
    result.contentType = contentType;
    return result;
}

// Counts the managers it makes and remembers the last one.
class CountingFactory : public QQmlNetworkAccessManagerFactory
{
public:
    // The manager gets the parent passed in and the factory does not delete it. Its lifetime is up
    // to the caller, which the tests follow through last.
    QNetworkAccessManager *create(QObject *parent) override
    {
        ++created;
        auto *manager = new QNetworkAccessManager(parent);
        last = manager;
        return manager;
    }
    int created = 0;
    // Becomes null by itself when the manager is destroyed, so a test can check that the provider
    // let go of it.
    QPointer<QNetworkAccessManager> last;
};
}

class TestImageProvider : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storageAddress_data();
    void storageAddress();
    void rewritesScalesAndKeepsTokenOutOfLog();
    void failures_data();
    void failures();
    void silentServerTimesOut();
    void engineProviderUsesEngineFactory();

private:
    // Made anew for each test and data row, so request counts start from zero and replies do not
    // carry over.
    std::unique_ptr<CHttpTestServer> m_server;
};

void TestImageProvider::init()
{
    m_server = std::make_unique<CHttpTestServer>();
    QVERIFY(m_server->start());
}

// The setting is removed here too, because a failed check in silentServerTimesOut returns early
// and would otherwise leave the 300 ms limit to later tests.
void TestImageProvider::cleanup()
{
    m_server.reset();
    QSettings().remove(QStringLiteral("network/imageRequestTimeoutMs"));
}

// What follows the first "/o/" up to the query is one object name, so its slashes become %2F: in
// "/o/a/o/b" the name is "a/o/b", sent as "a%2Fo%2Fb". The query stays as it is, the match is
// case-sensitive, and an address without "/o/" is returned unchanged.
void TestImageProvider::storageAddress_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("address");
    QTest::newRow("object path") << "https://h/v0/b/x/o/a/b/c.png?alt=media&token=T"
                                 << "https://h/v0/b/x/o/a%2Fb%2Fc.png?alt=media&token=T";
    QTest::newRow("first /o/ only") << "https://h/o/a/o/b" << "https://h/o/a%2Fo%2Fb";
    QTest::newRow("no /o/") << "https://h/a/b.png?x=1" << "https://h/a/b.png?x=1";
    QTest::newRow("upper case /O/") << "https://h/O/a/b" << "https://h/O/a/b";
}

void TestImageProvider::storageAddress()
{
    QFETCH(QString, id);
    QFETCH(QString, address);
    QCOMPARE(CFirebaseImageProvider::storageAddress(id), address);
}

void TestImageProvider::rewritesScalesAndKeepsTokenOutOfLog()
{
    // The reply is registered under the encoded path, while the request below is made with plain
    // slashes.
    m_server->setReply("GET", "/o/a%2Fb%2Fc.png", reply(pngOf(QSize(20, 10))));
    CountingFactory factory;
    CFirebaseImageProvider provider(&factory);
    QCOMPARE(provider.imageType(), QQmlImageProviderBase::Image);
    CMessageLog log;
    QSize size;
    // The two sizes differ on purpose: the returned image is scaled from 20x10 to the requested
    // 100x50, while the size argument reports the image's own 20x10.
    const QImage image = provider.requestImage(m_server->url("/o/a/b/c.png?alt=media&token=T"), &size, QSize(100, 50));
    QCOMPARE(image.size(), QSize(100, 50));
    QCOMPARE(size, QSize(20, 10));
    QCOMPARE(m_server->records().size(), 1);
    QCOMPARE(m_server->records().first().path, QStringLiteral("/o/a%2Fb%2Fc.png"));
    QCOMPARE(m_server->records().first().query, QStringLiteral("alt=media&token=T"));
    QCOMPARE(factory.created, 1);
    // The manager made for this request is already destroyed when requestImage returns.
    QVERIFY(!factory.last);
    // Shows that the request was logged at all; without this the check for the missing token could
    // pass on an empty log.
    QVERIFY(log.contains(QStringLiteral("Reaching URL")));
    QVERIFY2(!log.contains(QStringLiteral("token=T")), qPrintable(log.lines().join('\n')));

    // Without a requested size the image keeps its own.
    QCOMPARE(provider.requestImage(m_server->url("/o/a/b/c.png"), nullptr, QSize()).size(), QSize(20, 10));
}

// The last two rows have a valid PNG as the body, so it must be the 404 status or the empty id,
// and not the data, that makes the request fail.
void TestImageProvider::failures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not an image") << "/o/x.png" << 200 << QByteArray("<html>no</html>");
    QTest::newRow("not found") << "/o/x.png" << 404 << pngOf(QSize(4, 4));
    QTest::newRow("empty id") << "" << 200 << pngOf(QSize(4, 4));
}

void TestImageProvider::failures()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    m_server->setReply(status, body, "image/png");
    // Without a factory the provider has to manage its network access itself.
    CFirebaseImageProvider provider;
    // Starting from 7x7 shows that a failure sets the size to 0x0 and does not just leave the
    // caller's value.
    QSize size(7, 7);
    const QImage image = provider.requestImage(path.isEmpty() ? QString() : m_server->url(path), &size, QSize(10, 10));
    QVERIFY(image.isNull());
    QCOMPARE(size, QSize(0, 0));
}

void TestImageProvider::silentServerTimesOut()
{
    // A short limit keeps the test quick; the silent server would otherwise hold it for the
    // default 30000 ms.
    QSettings().setValue(QStringLiteral("network/imageRequestTimeoutMs"), 300);
    QCOMPARE(CFirebaseImageProvider::timeoutMs(), 300);
    m_server->setSilent(true);
    CFirebaseImageProvider provider;
    QSize size;
    QVERIFY(provider.requestImage(m_server->url("/o/x.png?token=T"), &size, QSize()).isNull());
    QCOMPARE(size, QSize(0, 0));
    QSettings().remove(QStringLiteral("network/imageRequestTimeoutMs"));
    // With the setting removed the default applies again, so the limit is read at the time of the
    // call and not cached.
    QCOMPARE(CFirebaseImageProvider::timeoutMs(), 30000);
}

// The provider the engine registers as "Firebase" takes its managers from the engine's factory.
void TestImageProvider::engineProviderUsesEngineFactory()
{
    m_server->setReply(200, pngOf(QSize(3, 3)), "image/png");
    // Declared before the engine so that it is destroyed after it: the engine uses the factory but
    // does not own it.
    CountingFactory factory;
    QQmlEngine engine;
    engine.setNetworkAccessManagerFactory(&factory);
    CQmlTypeTable::addImageProviders(&engine);
    // The cast gives null both when no provider has that name and when it is of another type.
    auto *provider = dynamic_cast<CFirebaseImageProvider *>(engine.imageProvider(QStringLiteral("Firebase")));
    QVERIFY(provider);
    // The engine may have asked the factory for managers of its own, so the check counts from
    // here.
    const int before = factory.created;
    QCOMPARE(provider->requestImage(m_server->url("/o/x.png"), nullptr, QSize()).size(), QSize(3, 3));
    QCOMPARE(factory.created, before + 1);
}

KESTROVA_TEST_MAIN(TestImageProvider)
#include "tst_image_provider.moc"
