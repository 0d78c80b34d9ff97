// The cloud publishing page against a loopback service: the addresses it opens, the package handed to the
// service's own file fields only, and the end of a run with its five strings. Also the editor's Export to
// Mobile through its menu: the saved package uploaded, then removed; no service configured, no request.
#include "utilities/cappaths.h"
#include "cauthorizationweb.h"
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "cfaketool.h"
#include "chttptestserver.h"
#include "tree/cmagazine.h"
#include "cwebenginepage.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEngineView>

#include <algorithm>
#include <functional>

namespace {

// Every page puts its one field and its button at fixed places, so clicks find them.
QByteArray page(const QByteArray &form)
{
    // The field covers y 0 to 120 and the button y 200 to 320, both 400 pixels wide from the left
    // edge. The tests rely on this: a click at (50, 50) hits the field and one at (50, 250) the
    // button.
    return "<html><head><style>body{margin:0} input{position:absolute;left:0;width:400px;height:120px}"
           "#field{top:0} #go{top:200px}</style></head><body>"
        + form + "</body></html>";
}

// The content type makes the web engine render the body as a page, which the scripts and forms
// need.
CHttpTestServer::Reply html(const QByteArray &body)
{
    CHttpTestServer::Reply reply;
    reply.body = body;
    reply.contentType = "text/html";
    return reply;
}

// The form's address is relative, so it goes back to the server that sent the page. Being a GET
// form it adds "?user=ann" to /upload, which is why the waits compare the path alone.
const QByteArray SignIn
    = page("<form action='/upload' method='get'><input id='field' name='user' value='ann'>"
           "<input id='go' type='submit' value='Sign in'></form>");
// The file is sent in a part named "package", the name under which the tests look for it in the
// request. The relative action matters again: the POST reaches the server that delivered the form,
// also inside a frame.
const QByteArray Upload = page("<form action='/received' method='post' enctype='multipart/form-data'>"
                               "<input id='field' type='file' name='package'>"
                               "<input id='go' type='submit' value='Publish'></form>");
// The answer to the upload moves on to the address that ends a run. It carries no query, so such a
// run brings no strings.
const QByteArray Done = "<html><body><script>location.href='/editor/done';</script></body></html>";

// The content of the multipart part named name; a null array when there is none.
QByteArray multipartPart(const CHttpTestServer::Request &request, const QByteArray &name)
{
    const QByteArray type = request.header("Content-Type");
    // The boundary is whatever follows "boundary=", nine characters long, up to the end of the
    // header. In the body each delimiter has two more dashes in front: boundary=XY appears as
    // --XY.
    const int at = type.indexOf("boundary=");
    if (at < 0)
        return QByteArray();
    const QByteArray boundary = "--" + type.mid(at + 9);
    const QByteArray &body = request.body;
    int start = body.indexOf("name=\"" + name + '"');
    if (start < 0)
        return QByteArray();
    // The part's headers end with an empty line, so the content starts four bytes after the
    // beginning of that CR LF CR LF.
    start = body.indexOf("\r\n\r\n", start) + 4;
    // The line break before the delimiter belongs to the delimiter and not to the content.
    // Searching for both together keeps line breaks inside a binary package intact, and the result
    // can be compared byte for byte.
    const int end = body.indexOf("\r\n" + boundary, start);
    return end < 0 ? QByteArray() : body.mid(start, end - start);
}

} // namespace

// Most tests let a real web page talk to a server on this machine and look at two ends: what the
// dialog reports and what the server recorded. The URL rules are tested on their own, without a
// page.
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
    void fieldInFrameOfAnotherOriginGetsNothing();
    void closedLiveRunLeavesEmptyInfo();
    void exportToMobileThroughMenu();
    void exportToMobileWithoutService();
    void liveUpdateInfo_data();
    void liveUpdateInfo();

private:
    // Clicks the page's field, then its button.
    void clickAt(QWebEngineView *view, const QPoint &point);
    // Records on the view the address of each page it finished loading.
    static void watch(QWebEngineView *view);
    // Waits until the view has loaded path (false once its window is closed); the view must have been
    // watched from its start.
    bool waitForPage(QWebEngineView *view, const QString &path);
    // Waits until the page's file field holds a file: the field gets it only after its frame was checked.
    static bool waitForChosenFile(QWebEngineView *view);
    QString writePackage();
    // The sample, open in the editor and idle.
    void openDemo(CEditor &editor);
    // Triggers the editor's export action, drives the cloud page when it comes, and waits for the end.
    void exportThrough(
        CEditor &editor, const char *action, const std::function<void(CAuthorizationWeb *)> &drive);

    // Holds the sample, the packages and the fake packer, and is removed with the test object.
    QTemporaryDir m_dir;
    QString m_demo;
    // The texts of the message boxes since the last exportThrough, which clears the list before it
    // triggers its action.
    QStringList m_boxes;
    // While this is set, the message box hook answers Yes wherever Yes is offered, which takes the
    // export into its live update.
    bool m_liveUpdate = false;
    // Replaced before each test and each data row, so the recorded requests belong to the current
    // one alone.
    CHttpTestServer *m_server = nullptr;
};

void TestPublishingCloud::initTestCase()
{
    // Both names decide where QSettings keeps its values, so they are set before the first use of
    // the settings and keep the test's values apart from those of the application.
    QCoreApplication::setOrganizationName(QStringLiteral("KestrovaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_publishing_cloud"));
    QVERIFY(m_dir.isValid());
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    m_demo = m_dir.filePath(QStringLiteral("demo.oka"));
    // The sample is made by the test tool, not taken from a file in the sources; if that fails,
    // its error text becomes the test's message.
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), m_demo});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
    // Every question (nested pages among them) is answered No; a box is counted.
    CEditorHooks::setMessageBoxHook([this](QMessageBox &box) {
        // The text is noted before the answer is chosen, so a box counts whatever the reply is.
        // Without live update a box with Yes and No gets No, and one that offers no No gets Ok.
        m_boxes.append(box.text());
        if (m_liveUpdate && box.standardButtons().testFlag(QMessageBox::Yes))
            return int(QMessageBox::Yes);
        return int(box.standardButtons().testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
    });
}

void TestPublishingCloud::init()
{
    // On the first call the pointer is null, which delete accepts.
    delete m_server;
    m_server = new CHttpTestServer(this);
    QVERIFY(m_server->start());
    m_server->setReply(QByteArray(), QStringLiteral("/publish"), html(SignIn));
    m_server->setReply(QByteArray(), QStringLiteral("/upload"), html(Upload));
    m_server->setReply("POST", QStringLiteral("/received"), html(Done));
    // Written anew each time, since the new server has its own address and
    // exportToMobileWithoutService leaves the setting empty.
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
    // The service's own query stays in front and the mode is added after it.
    QTest::newRow("own query kept") << "http://c.test:81/p?lang=en" << false
                                    << "http://c.test:81/p?lang=en&mode=live";
    // A mode already in the configured address is replaced; adding a second one would leave the
    // service with two answers.
    QTest::newRow("mode replaced") << "http://c.test/p?mode=x" << true << "http://c.test/p?mode=export";
}

void TestPublishingCloud::startUrl()
{
    QFETCH(QString, service);
    QFETCH(bool, exportMode);
    QFETCH(QString, url);
    const auto mode = exportMode ? CAuthorizationWeb::Mode::Export : CAuthorizationWeb::Mode::LiveUpdate;
    // The function is static, so the addresses are checked without opening a page or asking the
    // server.
    QCOMPARE(CAuthorizationWeb::startUrl(QUrl(service), mode), QUrl(url));
}

// A run ends when the page that is showing and the address it goes to both have the scheme, host
// and port of the service, and the path is exactly /editor/done. The rows change one of these at a
// time.
void TestPublishingCloud::runEnd_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("ends");
    QTest::newRow("service page") << "http://127.0.0.1:8080/upload"
                                  << "http://127.0.0.1:8080/editor/done?a=1" << true;
    // A scheme has no case, so capitals must not keep the run from ending.
    QTest::newRow("scheme in capitals") << "http://127.0.0.1:8080/x"
                                        << "HTTP://127.0.0.1:8080/editor/done" << true;
    // The target is right, but the page leading there is on another host, for example a separate
    // sign-in site, and cannot end the run.
    QTest::newRow("other page") << "http://sign.test/login"
                                << "http://127.0.0.1:8080/editor/done" << false;
    QTest::newRow("other target port") << "http://127.0.0.1:8080/x"
                                       << "http://127.0.0.1:8081/editor/done" << false;
    QTest::newRow("other scheme") << "http://127.0.0.1:8080/x"
                                  << "https://127.0.0.1:8080/editor/done" << false;
    // The path has to match as a whole; a longer one that begins with it is an ordinary page.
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
    // A result always has five entries, so callers can read all positions even when the service
    // gave nothing.
    const QStringList none = {QString(), QString(), QString(), QString(), QString()};
    // A key with an empty value counts as given: info2 and info3 are empty here and the set is
    // still complete.
    QTest::newRow("five") << "info0=u&info1=2&info2=&info3=&info4=T" << QStringList {"u", "2", "", "", "T"};
    QTest::newRow("encoded") << "info0=a%20b&info1=%3A&info2=x&info3=y&info4=z"
                             << QStringList {"a b", ":", "x", "y", "z"};
    // With info4 missing the whole set is dropped, including the values that did arrive. The
    // caller gets either all of the service's strings or none.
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
    // The web view passes its input to an inner widget, its focus proxy, which takes the mouse
    // events. Sent to the view itself, a click would not reach the page.
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
}

void TestPublishingCloud::watch(QWebEngineView *view)
{
    // The address is kept as a property of the view, so nothing else has to outlive the
    // connection. A failed load leaves the previous address in place.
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
        // The path is compared without the query, as the pages are opened with a mode or a user in
        // it. The focus proxy is needed as well, because clickAt sends its clicks there.
        if (view->property("loaded").toUrl().path() == path && view->focusProxy()) {
            // The first paint of the page, so clicks land on its fields.
            QTest::qWait(300);
            return true;
        }
        // A closed window shows no page any more: the wait ends there, not at its limit.
        if (!view->window()->isVisible())
            return false;
        // The wait runs the event loop, without which neither the load signal nor the page itself
        // would make progress.
        QTest::qWait(50);
    }
    return false;
}

bool TestPublishingCloud::waitForChosenFile(QWebEngineView *view)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        // -1 means that no answer has come yet, 0 that the field is still empty. runJavaScript
        // returns at once and delivers its answer through the event loop, so the inner loop keeps
        // that turning.
        int files = -1;
        view->page()->runJavaScript(QStringLiteral("document.getElementById('field').files.length"),
            [&files](const QVariant &answer) { files = answer.toInt(); });
        while (files < 0 && waited.elapsed() < 20000)
            QTest::qWait(20);
        if (files > 0)
            return true;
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
        // The bytes run 0, 7, 14 and so on, modulo 256. As 7 and 256 have no common factor, all
        // 256 values occur, zero bytes and line breaks among them, so an upload that treated the
        // package as text would show. The length of 70000 is checked again in the frame test.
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
    // The recording has to start before the event loop runs, or the load of the first page could
    // be missed.
    watch(dialog.view());
    dialog.show();
    QVERIFY(waitForPage(dialog.view(), QStringLiteral("/publish")));
    QCOMPARE(dialog.view()->url().query(), QStringLiteral("mode=export"));
    clickAt(dialog.view(), QPoint(50, 250));
    QVERIFY(waitForPage(dialog.view(), QStringLiteral("/upload")));
    // A click on the file field makes the page ask for a file, and the dialog answers with the
    // package without showing a file chooser.
    clickAt(dialog.view(), QPoint(50, 50));
    // Submitting before the field has its file would send an empty part, so the button has to
    // wait.
    QVERIFY(waitForChosenFile(dialog.view()));
    clickAt(dialog.view(), QPoint(50, 250));
    // Nobody closes the dialog here: the script in the upload's answer leads to the end address,
    // and the dialog accepts itself.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 20000);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.info(), (QStringList {QString(), QString(), QString(), QString(), QString()}));

    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray expected = file.readAll();
    const QList<CHttpTestServer::Request> records = m_server->records();
    // Signing in is a GET, so the upload is the one POST of this run.
    auto post = std::find_if(records.cbegin(), records.cend(),
        [](const CHttpTestServer::Request &r) { return r.method == "POST"; });
    QVERIFY(post != records.cend());
    QVERIFY(multipartPart(*post, "package") == expected);
    // The end address is recognised before it is requested, so the service never sees it.
    QVERIFY(!m_server->requests().join(QLatin1Char(' ')).contains(QStringLiteral("/editor/done")));
}

void TestPublishingCloud::fieldOfAnotherOriginGetsNothing()
{
    // A second server on the same machine has another port, and that alone makes it another
    // origin.
    CHttpTestServer other;
    QVERIFY(other.start());
    other.setReply(QByteArray(), QStringLiteral("/upload"), html(Upload));
    other.setReply("POST", QStringLiteral("/received"), html("<html><body>thanks</body></html>"));
    // The service's first page sends the browser straight on to the other server, whose form looks
    // just like the service's own.
    m_server->setReply(QByteArray(), QStringLiteral("/publish"),
        html("<html><body><script>location.href='" + other.url(QStringLiteral("/upload")).toUtf8()
            + "';</script></body></html>"));
    CAuthorizationWeb dialog(CAuthorizationWeb::Mode::Export, writePackage());
    watch(dialog.view());
    dialog.show();
    QVERIFY(waitForPage(dialog.view(), QStringLiteral("/upload")));
    clickAt(dialog.view(), QPoint(50, 50));
    // The field is expected to stay empty, so waitForChosenFile would use up its whole limit. A
    // fixed pause gives a package the time to arrive if one were handed over.
    QTest::qWait(500);
    clickAt(dialog.view(), QPoint(50, 250));
    QTRY_VERIFY_WITH_TIMEOUT(
        !other.records().isEmpty() && other.records().constLast().method == "POST", 20000);
    const CHttpTestServer::Request post = other.records().constLast();
    // The part must be there, or its emptiness would prove nothing: multipartPart returns an empty
    // array for a missing part as well.
    QVERIFY(post.body.contains("name=\"package\""));
    QVERIFY(multipartPart(post, "package").isEmpty());
    QVERIFY(dialog.isVisible());
}

// The service's own page holds a frame of another site with a file field where the service's field
// would be: that field gets no package; a frame of the service's own origin does.
void TestPublishingCloud::fieldInFrameOfAnotherOriginGetsNothing()
{
    CHttpTestServer other;
    QVERIFY(other.start());
    // Both servers offer the same form under the same path, so the two passes of the loop differ
    // in the frame's origin alone.
    for (CHttpTestServer *server : {&other, m_server}) {
        server->setReply(QByteArray(), QStringLiteral("/field"), html(Upload));
        server->setReply("POST", QStringLiteral("/received"), html("<html><body>thanks</body></html>"));
    }
    for (CHttpTestServer *framed : {&other, m_server}) {
        // Without margin and border the frame starts at the page's corner, so the fixed click
        // positions hold inside it; its height of 400 covers the button, which ends at 320.
        m_server->setReply(QByteArray(), QStringLiteral("/upload"),
            html("<html><body style='margin:0'><iframe src='" + framed->url(QStringLiteral("/field")).toUtf8()
                + "' style='border:0;width:600px;height:400px'></iframe></body></html>"));
        CAuthorizationWeb dialog(CAuthorizationWeb::Mode::Export, writePackage());
        watch(dialog.view());
        dialog.show();
        QVERIFY(waitForPage(dialog.view(), QStringLiteral("/publish")));
        clickAt(dialog.view(), QPoint(50, 250));
        QVERIFY(waitForPage(dialog.view(), QStringLiteral("/upload")));
        QTest::qWait(500);
        clickAt(dialog.view(), QPoint(50, 50));
        // The field belongs to the frame's document, while waitForChosenFile asks the outer page,
        // which has no such element. Hence the fixed pauses in this test.
        QTest::qWait(500);
        clickAt(dialog.view(), QPoint(50, 250));
        QTRY_VERIFY_WITH_TIMEOUT(
            !framed->records().isEmpty() && framed->records().constLast().method == "POST", 20000);
        // The form inside the frame posts to the server it came from, so the upload is looked up
        // there and not at the service in both passes.
        const QByteArray sent = multipartPart(framed->records().constLast(), "package");
        if (framed == &other)
            QVERIFY(sent.isEmpty());
        else
            QCOMPARE(sent.size(), 70000);
    }
}

void TestPublishingCloud::closedLiveRunLeavesEmptyInfo()
{
    CAuthorizationWeb dialog(CAuthorizationWeb::Mode::LiveUpdate, QString());
    watch(dialog.view());
    dialog.show();
    QVERIFY(waitForPage(dialog.view(), QStringLiteral("/publish")));
    QCOMPARE(dialog.view()->url().query(), QStringLiteral("mode=live"));
    // Closing by hand before the end address still leaves five empty strings, not an empty list.
    dialog.reject();
    QCOMPARE(dialog.info(), (QStringList {QString(), QString(), QString(), QString(), QString()}));
}

void TestPublishingCloud::openDemo(CEditor &editor)
{
    editor.openMagazine(m_demo);
    // Opening goes on after the call returns. The page count is part of the condition because an
    // idle cache alone does not tell that the sample has been loaded.
    QTRY_VERIFY_WITH_TIMEOUT(editor.cacheController()->currentOperation() == CCacheController::Idle
            && !editor.resetInProgress() && editor.magazine()->pageCount() > 0,
        30000);
}

void TestPublishingCloud::exportThrough(
    CEditor &editor, const char *action, const std::function<void(CAuthorizationWeb *)> &drive)
{
    // The page runs modally inside the export: it is driven from the event loop it keeps turning.
    bool driven = false;
    QTimer watcher;
    // The export may block inside trigger for as long as its page is open, so the page has to be
    // found by a timer started beforehand.
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto *dialog = editor.findChild<CAuthorizationWeb *>();
        if (driven || !dialog || !dialog->isVisible())
            return;
        // Set before drive, which turns the event loop while it waits: the timer fires again
        // during that time and must not start a second drive on the same page.
        driven = true;
        drive(dialog);
        // A failed step leaves no page waiting for an answer.
        if (dialog->isVisible())
            dialog->reject();
    });
    watcher.start(1);
    m_boxes.clear();
    editor.findChild<QAction *>(QLatin1String(action))->trigger();
    // An export that stops with a message never opens a page, so a box ends this wait too.
    QTRY_VERIFY_WITH_TIMEOUT(driven || !m_boxes.isEmpty(), 30000);
    // The export continues after its page has closed. The caller looks at files and requests,
    // which are final when the dialog is gone and the cache is idle again.
    QTRY_VERIFY_WITH_TIMEOUT(!editor.findChild<CAuthorizationWeb *>()
            && editor.cacheController()->currentOperation() == CCacheController::Idle,
        30000);
}

void TestPublishingCloud::exportToMobileThroughMenu()
{
    CEditor editor;
    openDemo(editor);
    const QString package = CAppPaths::tempDir().absoluteFilePath(QStringLiteral("demo.oka"));
    QByteArray saved;
    // A failed check in this lambda leaves the lambda only, not the test. exportThrough then
    // closes the page, and the checks after it report what is missing.
    exportThrough(editor, "actionExport_to_mobile", [&](CAuthorizationWeb *dialog) {
        watch(dialog->view());
        QVERIFY(waitForPage(dialog->view(), QStringLiteral("/publish")));
        QCOMPARE(dialog->view()->url().query(), QStringLiteral("mode=export"));
        // The package exists only while the export runs, so its bytes are read while the page is
        // open and compared with the upload afterwards.
        QFile file(package);
        QVERIFY(file.open(QIODevice::ReadOnly));
        saved = file.readAll();
        clickAt(dialog->view(), QPoint(50, 250));
        QVERIFY(waitForPage(dialog->view(), QStringLiteral("/upload")));
        clickAt(dialog->view(), QPoint(50, 50));
        QVERIFY(waitForChosenFile(dialog->view()));
        clickAt(dialog->view(), QPoint(50, 250));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 20000);
    });
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(!saved.isEmpty());
    // The export removes its temporary package after the upload.
    QVERIFY(!QFileInfo::exists(package));
    const QList<CHttpTestServer::Request> records = m_server->records();
    auto post = std::find_if(records.cbegin(), records.cend(),
        [](const CHttpTestServer::Request &r) { return r.method == "POST"; });
    QVERIFY(post != records.cend());
    QVERIFY(multipartPart(*post, "package") == saved);
}

void TestPublishingCloud::exportToMobileWithoutService()
{
    // Overwrites the address that init has just stored.
    QSettings().setValue(QStringLiteral("network/cloudPublishUrl"), QString());
    CEditor editor;
    openDemo(editor);
    // No page is expected; should one come up, it is closed at once so that the test does not hang
    // in it.
    exportThrough(editor, "actionExport_to_mobile", [](CAuthorizationWeb *dialog) { dialog->reject(); });
    QCOMPARE(m_boxes, QStringList {QStringLiteral("The cloud service is not configured.")});
    // Gives a request that was sent late the time to reach the server before its absence is
    // checked.
    QTest::qWait(300);
    QVERIFY(m_server->records().isEmpty());
}

void TestPublishingCloud::liveUpdateInfo_data()
{
    QTest::addColumn<QString>("query");
    // The four values are the entries 0, 1, 2 and 4 of the stored list. Entry 3 is left out, since
    // the test merely asks that it is not empty, also when the service sent an empty info3.
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("five") << "info0=u&info1=2&info2=&info3=&info4=T" << QStringList {"u", "2", "", "T"};
    // The editor's own values: a fixed user, the program's version, an empty string and the
    // project name set in the test.
    const QStringList own = {"KestrovaUser", QCoreApplication::applicationVersion(), "", "demo"};
    // Four strings are an incomplete set, so the result is the same as for a page closed by hand.
    QTest::newRow("four") << "info0=u&info1=2&info2=&info3=" << own;
    QTest::newRow("closed") << "" << own;
}

// Windows export with live update: the service's five strings, or the editor's own values when the run
// ends without them, in the "project.info" the export writes (the export itself fails here without 7z).
void TestPublishingCloud::liveUpdateInfo()
{
    QFETCH(QString, query);
    QFETCH(QStringList, fields);
    // The service's first page leads straight to the end address with the row's query, so this run
    // needs no clicks. The row without a query keeps the sign-in page from init and closes it.
    if (!query.isEmpty()) {
        m_server->setReply(QByteArray(), QStringLiteral("/publish"),
            html("<html><body><script>location.href='/editor/done?" + query.toUtf8()
                + "';</script></body></html>"));
    }
    const QString info = CAppPaths::tempPath() + QStringLiteral("project.info");
    // A file left by the previous row would otherwise pass for the result of this one.
    QFile::remove(info);
    CEditorHooks::setFileDialogHook(
        [this](CEditorHooks::FileDialogKind, const QString &, const QString &, const QString &) {
            return m_dir.filePath(QStringLiteral("demo.exe"));
        });
    // A packer that fails at once: the export stops after writing the file, in no time.
    const QString packer = m_dir.filePath(QStringLiteral("failing-7z"));
    QVERIFY(CFakeTool::write(packer, QStringLiteral("7-Zip (fake) 16.02"), QStringLiteral("exit 2"),
        m_dir.filePath(QStringLiteral("7z.log"))));
    // The export takes its packer from the settings, so the real program is not needed and not
    // started.
    QSettings().setValue(QStringLiteral("tools/7z"), packer);
    m_liveUpdate = true;
    CEditor editor;
    openDemo(editor);
    // This name is expected back as the title when the editor uses its own values.
    editor.magazine()->setProjectName(QStringLiteral("demo"));
    exportThrough(editor, "actionExport_to_windows", [&](CAuthorizationWeb *dialog) {
        watch(dialog->view());
        // With a query the page may end its run before it counts as loaded. The window is then
        // closed and waitForPage gives false, so a closed window is accepted here too.
        QVERIFY(waitForPage(dialog->view(), QStringLiteral("/publish")) || !dialog->isVisible());
        if (query.isEmpty())
            dialog->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 20000);
    });
    m_liveUpdate = false;
    CEditorHooks::setFileDialogHook({});
    // Shows that the live page was really requested; the editor's own values could also appear if
    // no page had been opened.
    QVERIFY(m_server->requests().join(QLatin1Char(' ')).contains(QStringLiteral("mode=live")));

    QFile file(info);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is one line of fields joined by colons, which are decoded after splitting, so a
    // colon inside a value cannot shift the fields.
    const QStringList stored
        = CContentController::decodeCloudInfo(QString::fromUtf8(file.readAll()).split(QLatin1Char(':')));
    QCOMPARE(stored.size(), 7);
    QVERIFY(!stored.at(3).isEmpty());
    QCOMPARE((QStringList {stored.at(0), stored.at(1), stored.at(2), stored.at(4)}), fields);
    QVERIFY(!stored.at(5).isEmpty());
    QCOMPARE(stored.at(6), editor.magazine()->videoRenderer());
    // The test tool reads the same file, so its format is checked by a second reader besides the
    // editor's decoder. For the first row it must print the name u, the version 2 and the title T.
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("identity"), "read", info});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
    QVERIFY2(tool.out.startsWith(QStringLiteral("name: %1\nversion: %2\ntitle: %3\n")
                                     .arg(fields.at(0), fields.at(1), fields.at(3))),
        qPrintable(tool.out));
}

int main(int argc, char *argv[])
{
    // Comes before the application object and the first use of the settings, so that both start in
    // the isolated environment; the display is kept for the web pages.
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    // The web engine runs as root only without its sandbox, and needs shared OpenGL contexts.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt reads this attribute while the application object is constructed, so setting it
    // afterwards would be too late.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Declared after the application, so the test object and its server are destroyed while the
    // application still exists.
    TestPublishingCloud test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_publishing_cloud.moc"
