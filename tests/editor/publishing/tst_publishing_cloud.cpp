// The cloud publishing page against a loopback service: the addresses it opens, the package handed to the
// service's own file fields only, and the end of a run with its five strings.
#include "cauthorizationweb.h"
#include "chttptestserver.h"
#include "cwebenginepage.h"
#include "testmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebEngineView>

#include <algorithm>

namespace {

// Every page puts its one field and its button at fixed places, so clicks find them.
QByteArray page(const QByteArray &form)
{
    return "<html><head><style>body{margin:0} input{position:absolute;left:0;width:400px;height:120px}"
           "#field{top:0} #go{top:200px}</style></head><body>"
        + form + "</body></html>";
}

CHttpTestServer::Reply html(const QByteArray &body)
{
    CHttpTestServer::Reply reply;
    reply.body = body;
    reply.contentType = "text/html";
    return reply;
}

const QByteArray SignIn
    = page("<form action='/upload' method='get'><input id='field' name='user' value='ann'>"
           "<input id='go' type='submit' value='Sign in'></form>");
const QByteArray Upload = page("<form action='/received' method='post' enctype='multipart/form-data'>"
                               "<input id='field' type='file' name='package'>"
                               "<input id='go' type='submit' value='Publish'></form>");
const QByteArray Done = "<html><body><script>location.href='/editor/done';</script></body></html>";

// The content of the multipart part named name; a null array when there is none.
QByteArray multipartPart(const CHttpTestServer::Request &request, const QByteArray &name)
{
    const QByteArray type = request.header("Content-Type");
    const int at = type.indexOf("boundary=");
    if (at < 0)
        return QByteArray();
    const QByteArray boundary = "--" + type.mid(at + 9);
    const QByteArray &body = request.body;
    int start = body.indexOf("name=\"" + name + '"');
    if (start < 0)
        return QByteArray();
    start = body.indexOf("\r\n\r\n", start) + 4;
    const int end = body.indexOf("\r\n" + boundary, start);
    return end < 0 ? QByteArray() : body.mid(start, end - start);
}

} // namespace

class TestPublishingCloud : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void startUrl_data();
    void startUrl();
    void runEnd_data();
    void runEnd();
    void runInfo_data();
    void runInfo();
    void exportModeUploadsPackage();
    void fieldOfAnotherOriginGetsNothing();
    void closedLiveRunLeavesEmptyInfo();

private:
    // Clicks the page's field, then its button.
    void clickAt(QWebEngineView *view, const QPoint &point);
    // Records on the view the address of each page it finished loading.
    static void watch(QWebEngineView *view);
    // Waits until the view has loaded path; the view must have been watched from its start.
    bool waitForPage(QWebEngineView *view, const QString &path);
    QString writePackage();

    QTemporaryDir m_dir;
    CHttpTestServer *m_server = nullptr;
};

void TestPublishingCloud::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("KestrovaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_publishing_cloud"));
    QVERIFY(m_dir.isValid());
}

void TestPublishingCloud::init()
{
    delete m_server;
    m_server = new CHttpTestServer(this);
    QVERIFY(m_server->start());
    m_server->setReply(QByteArray(), QStringLiteral("/publish"), html(SignIn));
    m_server->setReply(QByteArray(), QStringLiteral("/upload"), html(Upload));
    m_server->setReply("POST", QStringLiteral("/received"), html(Done));
    QSettings().setValue(
        QStringLiteral("network/cloudPublishUrl"), m_server->url(QStringLiteral("/publish")));
}

void TestPublishingCloud::startUrl_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<bool>("exportMode");
    QTest::addColumn<QString>("url");
    QTest::newRow("export") << "https://cloud.test/publish" << true
                            << "https://cloud.test/publish?mode=export";
    QTest::newRow("live") << "https://cloud.test/publish" << false << "https://cloud.test/publish?mode=live";
    QTest::newRow("own query kept") << "http://c.test:81/p?lang=en" << false
                                    << "http://c.test:81/p?lang=en&mode=live";
    QTest::newRow("mode replaced") << "http://c.test/p?mode=x" << true << "http://c.test/p?mode=export";
}

void TestPublishingCloud::startUrl()
{
    QFETCH(QString, service);
    QFETCH(bool, exportMode);
    QFETCH(QString, url);
    const auto mode = exportMode ? CAuthorizationWeb::Mode::Export : CAuthorizationWeb::Mode::LiveUpdate;
    QCOMPARE(CAuthorizationWeb::startUrl(QUrl(service), mode), QUrl(url));
}

void TestPublishingCloud::runEnd_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("ends");
    QTest::newRow("service page") << "http://127.0.0.1:8080/upload"
                                  << "http://127.0.0.1:8080/editor/done?a=1" << true;
    QTest::newRow("scheme in capitals") << "http://127.0.0.1:8080/x"
                                        << "HTTP://127.0.0.1:8080/editor/done" << true;
    QTest::newRow("other page") << "http://sign.test/login"
                                << "http://127.0.0.1:8080/editor/done" << false;
    QTest::newRow("other target port") << "http://127.0.0.1:8080/x"
                                       << "http://127.0.0.1:8081/editor/done" << false;
    QTest::newRow("other scheme") << "http://127.0.0.1:8080/x"
                                  << "https://127.0.0.1:8080/editor/done" << false;
    QTest::newRow("other path") << "http://127.0.0.1:8080/x"
                                << "http://127.0.0.1:8080/editor/done/x" << false;
}

void TestPublishingCloud::runEnd()
{
    QFETCH(QString, page);
    QFETCH(QString, target);
    QFETCH(bool, ends);
    QCOMPARE(CWebEnginePage::isRunEnd(
                 QUrl(QStringLiteral("http://127.0.0.1:8080/publish")), QUrl(page), QUrl(target)),
        ends);
}

void TestPublishingCloud::runInfo_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("info");
    const QStringList none = {QString(), QString(), QString(), QString(), QString()};
    QTest::newRow("five") << "info0=u&info1=2&info2=&info3=&info4=T" << QStringList {"u", "2", "", "", "T"};
    QTest::newRow("encoded") << "info0=a%20b&info1=%3A&info2=x&info3=y&info4=z"
                             << QStringList {"a b", ":", "x", "y", "z"};
    QTest::newRow("four") << "info0=u&info1=2&info2=&info3=" << none;
    QTest::newRow("none") << "" << none;
}

void TestPublishingCloud::runInfo()
{
    QFETCH(QString, query);
    QFETCH(QStringList, info);
    QUrl url(QStringLiteral("http://127.0.0.1/editor/done"));
    url.setQuery(query);
    QCOMPARE(CAuthorizationWeb::infoFrom(url), info);
}

void TestPublishingCloud::clickAt(QWebEngineView *view, const QPoint &point)
{
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
}

void TestPublishingCloud::watch(QWebEngineView *view)
{
    connect(view, &QWebEngineView::loadFinished, view, [view](bool ok) {
        if (ok)
            view->setProperty("loaded", view->url());
    });
}

bool TestPublishingCloud::waitForPage(QWebEngineView *view, const QString &path)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        if (view->property("loaded").toUrl().path() == path && view->focusProxy()) {
            // The first paint of the page, so clicks land on its fields.
            QTest::qWait(300);
            return true;
        }
        QTest::qWait(50);
    }
    return false;
}

QString TestPublishingCloud::writePackage()
{
    const QString path = m_dir.filePath(QStringLiteral("upload.oka"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QByteArray bytes;
        for (int i = 0; i < 70000; ++i)
            bytes.append(char(i * 7 % 256));
        file.write(bytes);
    }
    return path;
}

void TestPublishingCloud::exportModeUploadsPackage()
{
    const QString package = writePackage();
    CAuthorizationWeb dialog(CAuthorizationWeb::Mode::Export, package);
    watch(dialog.view());
    dialog.show();
    QVERIFY(waitForPage(dialog.view(), QStringLiteral("/publish")));
    QCOMPARE(dialog.view()->url().query(), QStringLiteral("mode=export"));
    clickAt(dialog.view(), QPoint(50, 250));
    QVERIFY(waitForPage(dialog.view(), QStringLiteral("/upload")));
    clickAt(dialog.view(), QPoint(50, 50));
    QTest::qWait(500);
    clickAt(dialog.view(), QPoint(50, 250));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 20000);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.info(), (QStringList {QString(), QString(), QString(), QString(), QString()}));

    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray expected = file.readAll();
    const QList<CHttpTestServer::Request> records = m_server->records();
    auto post = std::find_if(records.cbegin(), records.cend(),
        [](const CHttpTestServer::Request &r) { return r.method == "POST"; });
    QVERIFY(post != records.cend());
    QVERIFY(multipartPart(*post, "package") == expected);
    QVERIFY(!m_server->requests().join(QLatin1Char(' ')).contains(QStringLiteral("/editor/done")));
}

void TestPublishingCloud::fieldOfAnotherOriginGetsNothing()
{
    CHttpTestServer other;
    QVERIFY(other.start());
    other.setReply(QByteArray(), QStringLiteral("/upload"), html(Upload));
    other.setReply("POST", QStringLiteral("/received"), html("<html><body>thanks</body></html>"));
    m_server->setReply(QByteArray(), QStringLiteral("/publish"),
        html("<html><body><script>location.href='" + other.url(QStringLiteral("/upload")).toUtf8()
            + "';</script></body></html>"));
    CAuthorizationWeb dialog(CAuthorizationWeb::Mode::Export, writePackage());
    watch(dialog.view());
    dialog.show();
    QVERIFY(waitForPage(dialog.view(), QStringLiteral("/upload")));
    clickAt(dialog.view(), QPoint(50, 50));
    QTest::qWait(500);
    clickAt(dialog.view(), QPoint(50, 250));
    QTRY_VERIFY_WITH_TIMEOUT(
        !other.records().isEmpty() && other.records().constLast().method == "POST", 20000);
    const CHttpTestServer::Request post = other.records().constLast();
    QVERIFY(post.body.contains("name=\"package\""));
    QVERIFY(multipartPart(post, "package").isEmpty());
    QVERIFY(dialog.isVisible());
}

void TestPublishingCloud::closedLiveRunLeavesEmptyInfo()
{
    CAuthorizationWeb dialog(CAuthorizationWeb::Mode::LiveUpdate, QString());
    watch(dialog.view());
    dialog.show();
    QVERIFY(waitForPage(dialog.view(), QStringLiteral("/publish")));
    QCOMPARE(dialog.view()->url().query(), QStringLiteral("mode=live"));
    dialog.reject();
    QCOMPARE(dialog.info(), (QStringList {QString(), QString(), QString(), QString(), QString()}));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    // The web engine runs as root only without its sandbox, and needs shared OpenGL contexts.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestPublishingCloud test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_publishing_cloud.moc"
