// The HTTP request kind on loopback: the request view with the engine's HTTP client sends what the block's
// settings say, writes the results into the block's settings object and raises the adaptor's events in
// order; time-outs, certificate pins, aborts and the logs. Rows in general are walked by
// tst_generated_tables.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "chttpclientrequest.h"
#include "kinds/httprequest/chttprequestdelegate.h"
#include "kinds/httprequest/chttprequestdelegatescriptadaptor.h"
#include "chttptestserver.h"
#include "properties/cobjectpropertyselector.h"
#include "cqmltypetable.h"
#include "csignalrecorder.h"
#include "testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <memory>

namespace {
// The recorder subscribes to these signals by name. ended() depends on eventHttpEnd being in the
// list, and an event left out here could never show up in a test's records.
const QStringList eventNames = {"eventHttpEnd", "eventHttpSuccess", "eventHttpError", "eventHttpRequest",
                                "eventHttpSsl", "eventHttpErrorSsl", "eventHttpErrorTimeout"};

// One HTTP request block with its request view on an engine of its own.
struct HttpView
{
    // Members are destroyed in reverse order, so the block outlives the view, which holds a plain
    // pointer to it through blockData.
    CBlock block{CBlock::HttpRequest, nullptr};
    QQmlEngine engine;
    // Declared after the engine, so the view is deleted before the engine that created it.
    std::unique_ptr<QObject> view;
    CSignalRecorder events;

    HttpView()
    {
        // The types must be registered before the component is created, because the QML file is
        // resolved against them. This runs once per fixture, so it has to bear repeated calls.
        CQmlTypeTable::registerTypes();
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qml/delegates/HttpDelegate.qml")));
        view.reset(component.create());
        // A constructor cannot use QVERIFY, so a failed load only prints the QML errors and leaves
        // the view null with nothing watched. initTestCase() turns that into a failure before
        // other tests run.
        if (!view) {
            qWarning() << component.errorString();
            return;
        }
        // The value is wrapped as a plain QObject pointer. The block must be handed over before a
        // test emits an action, since it is the view that carries requests out.
        view->setProperty("blockData", QVariant::fromValue<QObject *>(&block));
        events.watch(adaptor(), eventNames);
    }
    // The cast gives null for a delegate of another class; adaptor() uses the result unchecked and
    // so relies on the block being of the HttpRequest kind.
    CHttpRequestDelegate *http() const { return qobject_cast<CHttpRequestDelegate *>(block.delegate()); }
    CHttpRequestDelegateScriptAdaptor *adaptor() const
    {
        return qobject_cast<CHttpRequestDelegateScriptAdaptor *>(http()->scriptAdaptor());
    }
    // This searches the whole record, not just the latest request. A test that sends a second
    // request must clear the events first, or the wait ends at once on the first request's event.
    bool ended() const { return events.records().contains(QStringLiteral("eventHttpEnd()")); }
};

QStringList lines(const char *text)
{
    // Names stand without parentheses here so that rows stay short; withCall() adds them. Empty
    // pieces are dropped, so an empty text gives an empty list.
    return QString::fromLatin1(text).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QStringList withCall(const QStringList &names)
{
    // The recorder writes an event without arguments as a call, so "eventHttpEnd" has to become
    // "eventHttpEnd()" before the lists can be compared.
    QStringList result;
    for (const QString &name : names)
        result.append(name + QStringLiteral("()"));
    return result;
}

CHttpTestServer::Reply reply(int status, const QByteArray &body, const QByteArray &type, int delayMs = 0)
{
    // Fields not set here, such as the headers and the piece size, keep the defaults of Reply, and
    // callers change them afterwards.
    CHttpTestServer::Reply result;
    result.status = status;
    result.body = body;
    result.contentType = type;
    result.delayMs = delayMs;
    return result;
}
}

class TestHttpRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // The selector is one instance shared by the whole process and script actions leave it on
    // ScriptValue. Without this reset the next test would set its design values in script mode.
    void cleanup() { CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue); }

    void addresses_data();
    void addresses();
    void responses_data();
    void responses();
    void progress();
    void designValuesEmptyResults();
    void requestBodies_data();
    void requestBodies();
    void attachmentsInsideProjectFolders_data();
    void attachmentsInsideProjectFolders();
    void headersAndCookies();
    void cache();
    void timeout_data();
    void timeout();
    void abortCallsNoHandler();
    void certificates_data();
    void certificates();
    void logsHideSecrets();
    void setUrlStoresNothing();
    void toolRows();

private:
    // Plays the part of a user's folder outside the project: the attachment tests put secret.txt
    // here. It lives as long as the test object, so its path stays the same for all rows.
    QTemporaryDir m_files;
};

void TestHttpRequest::initTestCase()
{
    QVERIFY(m_files.isValid());
    // The attachment tests read the data and downloads folders from CAppPaths, so the paths are
    // set up before any of them runs.
    CAppPaths::init();
    // The default configuration is a copy, so it has to be set again after the change. Connections
    // that use the default then accept the server's trusted certificate, while the untrusted one
    // still fails because it is not added.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificate(CHttpTestServer::trustedCertificate());
    QSslConfiguration::setDefaultConfiguration(tls);
    // The other tests use the view without checking it, so a QML file that does not load is
    // reported once here.
    HttpView probe;
    QVERIFY(probe.view);
}

void TestHttpRequest::addresses_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("httpUrl");
    QTest::addColumn<QString>("path");
    QTest::newRow("empty argument uses httpUrl") << "" << "/setting" << "/setting";
    QTest::newRow("argument wins") << "/argument" << "/setting" << "/argument";
    QTest::newRow("both empty send nothing") << "" << "" << "";
}

void TestHttpRequest::addresses()
{
    QFETCH(QString, argument);
    QFETCH(QString, httpUrl);
    QFETCH(QString, path);
    CHttpTestServer server;
    QVERIFY(server.start());
    HttpView fixture;
    // Rows hold paths because the server's address is known only after start(). An empty path must
    // stay empty: passing it through url() would give a usable address and miss the case.
    fixture.http()->setHttpUrl(httpUrl.isEmpty() ? QString() : server.url(httpUrl));
    emit fixture.adaptor()->actionHttpGet(argument.isEmpty() ? QString() : server.url(argument));
    // With no address at all the error is there as soon as emit returns. Neither eventHttpRequest
    // nor eventHttpEnd is raised, so waiting for ended() would run into the time-out.
    if (path.isEmpty()) {
        QCOMPARE(fixture.http()->httpError(), QStringLiteral("Error: Empty url"));
        QCOMPARE(fixture.events.records(), withCall({"eventHttpError"}));
        // Gives a request sent by mistake time to reach the server before the empty record is
        // checked.
        QTest::qWait(100);
        QVERIFY(server.records().isEmpty());
        return;
    }
    QTRY_VERIFY(fixture.ended());
    QCOMPARE(server.requests(), QStringList{QStringLiteral("GET ") + path});
}

void TestHttpRequest::responses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("statusType");
    QTest::addColumn<QString>("httpBody");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("events");
    // httpBody holds the JSON laid out again with four spaces of indent, while httpText keeps the
    // text as received. The status type is the first digit of the status, so 200 gives 2.
    QTest::newRow("json") << 200 << QByteArray("{\"a\":1}") << QByteArray("application/json") << 2
                          << "{\n    \"a\": 1\n}" << ""
                          << lines("eventHttpRequest,eventHttpEnd,eventHttpSuccess");
    // A body that is not JSON is shown as a quoted JSON string, so gone becomes "gone" with its
    // quotes. The end event comes before the success or error event in both rows.
    QTest::newRow("not found") << 404 << QByteArray("gone") << QByteArray("text/plain") << 4 << "\"gone\""
                               << "Error: Test" << lines("eventHttpRequest,eventHttpEnd,eventHttpError");
}

void TestHttpRequest::responses()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, type);
    QFETCH(int, statusType);
    QFETCH(QString, httpBody);
    QFETCH(QString, error);
    QFETCH(QStringList, events);
    CHttpTestServer server;
    QVERIFY(server.start());
    // The charset is sent as part of the content type and must come back split: the type alone in
    // httpResponseContentType, utf-8 in httpCharset.
    server.setDefaultReply(reply(status, body, type + "; charset=utf-8"));
    HttpView fixture;
    emit fixture.adaptor()->actionHttpGet(server.url(QStringLiteral("/r")));
    QTRY_VERIFY(fixture.ended());
    QCOMPARE(fixture.events.records(), withCall(events));
    CHttpRequestDelegate *http = fixture.http();
    QCOMPARE(http->httpStatusCode(), status);
    QCOMPARE(http->httpStatusType(), statusType);
    QCOMPARE(http->httpBody(), httpBody);
    QCOMPARE(http->httpText(), QString::fromUtf8(body));
    QCOMPARE(http->httpResponseContentType(), QString::fromLatin1(type));
    QCOMPARE(http->httpCharset(), QStringLiteral("utf-8"));
    // The headers are kept as text with lower-case names and quoted values. The JSON body has 7
    // bytes, so the text must contain "content-length": "7".
    QVERIFY(http->httpHeader().contains(QStringLiteral("\"content-length\": \"%1\"").arg(body.size())));
    QCOMPARE(http->httpError(), error);
    QVERIFY(!http->isHttpFromCache());
}

void TestHttpRequest::progress()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    // 200 bytes in pieces of 50 make four pieces, a quarter of the body each. The pause between
    // them lets the client report progress before the body is complete.
    CHttpTestServer::Reply pieces = reply(200, QByteArray(200, 'x'), "text/plain");
    pieces.pieceSize = 50;
    pieces.pieceDelayMs = 250;
    server.setDefaultReply(pieces);
    HttpView fixture;
    QSignalSpy progress(fixture.http(), &CHttpRequestDelegate::httpProgressChanged);
    emit fixture.adaptor()->actionHttpGet(server.url());
    QTRY_VERIFY(fixture.ended());
    QList<int> values;
    for (const QList<QVariant> &args : qAsConst(progress))
        values.append(args.at(0).toInt());
    // The first piece gives 50 of 200, which is 25. Only this value and the final 100 are
    // required, so reports that merge the middle pieces do no harm. The check also proves the list
    // is not empty before last() is called.
    QVERIFY2(values.contains(25), qPrintable(QString::number(values.value(0))));
    QCOMPARE(values.last(), 100);

    // A report without a known total keeps the value and divides nothing.
    QJSValue report = fixture.engine.newObject();
    // The object imitates a progress event of the HTTP client and is made by the view's own
    // engine, since a script object cannot be passed between engines.
    report.setProperty(QStringLiteral("loaded"), 10);
    report.setProperty(QStringLiteral("total"), 0);
    // Functions written in QML take their arguments as QVariant, so the script value is wrapped.
    // invokeMethod returns false when the view has no function of this name, which keeps the check
    // from passing by accident.
    QVERIFY(QMetaObject::invokeMethod(fixture.view.get(), "whenProgress", Q_ARG(QVariant, QVariant::fromValue(report))));
    report.setProperty(QStringLiteral("total"), -1);
    QVERIFY(QMetaObject::invokeMethod(fixture.view.get(), "whenProgress", Q_ARG(QVariant, QVariant::fromValue(report))));
    // The 100 from the finished download must still stand. Computing from the reports would have
    // meant 10 divided by 0, or -1000 for a total of -1.
    QCOMPARE(fixture.http()->httpProgress(), 100);
}

void TestHttpRequest::designValuesEmptyResults()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setReply(200, "hello");
    HttpView fixture;
    emit fixture.adaptor()->actionHttpGet(server.url());
    QTRY_VERIFY(fixture.ended());
    QCOMPARE(fixture.http()->httpText(), QStringLiteral("hello"));
    // The spy is created after the reply has arrived, so it counts just the change caused by the
    // switch below.
    QSignalSpy text(fixture.http(), &CHttpRequestDelegate::httpTextChanged);
    // The reply was written as a script value. Going back to the design value signals the text
    // once and shows the design text, which was never set and is therefore empty.
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(text.count(), 1);
    QCOMPARE(fixture.http()->httpText(), QString());
}

void TestHttpRequest::requestBodies_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("attachment");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArrayList>("parts");
    // JSON is parsed and written again without white space, so the spaces and the line feed of the
    // setting do not reach the server.
    QTest::newRow("json without attachment") << "  {\"k\": [1, 2]}\n" << false << QByteArray("application/json")
                                            << QByteArrayList{"{\"k\":[1,2]}"};
    // Data that is not JSON is read line by line as fields and sent as multipart. In "b: x:y" the
    // value ends at the second colon, so the server gets x and the y is dropped.
    QTest::newRow("fields, value between the first two colons")
        << "a: 1\nb: x:y" << false << QByteArray("multipart/form-data")
        << QByteArrayList{"name=\"a\"\r\n\r\n1\r\n", "name=\"b\"\r\n\r\nx\r\n"};
    // Quotes of either sort around a name or value are removed: 'b': "x" arrives as the field b
    // with the value x. The file follows as a part named "0" with its file name.
    QTest::newRow("json with attachment goes as fields")
        << "a: 1\n'b': \"x\"" << true << QByteArray("multipart/form-data")
        << QByteArrayList{"name=\"a\"\r\n\r\n1\r\n", "name=\"b\"\r\n\r\nx\r\n", "name=\"0\"; filename=\"up.txt\"",
                          "attached text"};
}

void TestHttpRequest::requestBodies()
{
    QFETCH(QString, data);
    QFETCH(bool, attachment);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArrayList, parts);
    CHttpTestServer server;
    QVERIFY(server.start());
    HttpView fixture;
    fixture.http()->setHttpRequestData(data);
    if (attachment) {
        // The name is appended without a separator, so dataPath() has to end in one.
        QFile file(CAppPaths::dataPath() + QStringLiteral("up.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("attached text");
        file.close();
        fixture.http()->setHttpAttachment(QStringLiteral("up.txt"));
    }
    emit fixture.adaptor()->actionHttpPost(server.url(QStringLiteral("/form")));
    QTRY_VERIFY(fixture.ended());
    QCOMPARE(server.records().size(), 1);
    const CHttpTestServer::Request request = server.records().first();
    QCOMPARE(request.method, QByteArray("POST"));
    // Only the start is compared because a multipart type is followed by its boundary, which the
    // test cannot know.
    QVERIFY2(request.header("Content-Type").startsWith(contentType), request.header("Content-Type").constData());
    for (const QByteArray &part : qAsConst(parts))
        QVERIFY2(request.body.contains(part), request.body.constData());
}

void TestHttpRequest::attachmentsInsideProjectFolders_data()
{
    // A project names its attachments: the data folder's files by name, and absolute paths inside its
    // data, downloads and temporary folders. Anything else (the user's other files) is refused before a
    // request is made. DATA, DOWNLOADS and OUTSIDE stand for those folders and one of the user's.
    QTest::addColumn<QString>("attachment");
    QTest::addColumn<bool>("sent");
    QTest::newRow("name in the data folder") << "one.txt" << true;
    QTest::newRow("two names") << "one.txt\nsub/two.txt" << true;
    QTest::newRow("absolute in the data folder") << "DATA/one.txt" << true;
    QTest::newRow("absolute in the downloads folder") << "DOWNLOADS/down.txt" << true;
    // The name is relative, but resolved from the data folder it leads out of it.
    QTest::newRow("climbing out") << "../secret.txt" << false;
    // A single refused name stops the whole request; the good file is not sent on its own.
    QTest::newRow("one good, one outside") << "one.txt\nOUTSIDE/secret.txt" << false;
    QTest::newRow("absolute outside") << "OUTSIDE/secret.txt" << false;
    // The link itself lies in the data folder and only its target is outside, so the decision must
    // rest on the resolved path.
    QTest::newRow("link in the data folder to outside") << "link.txt" << false;
    // The line feed at the end makes a second, empty name, which is refused and not skipped.
    QTest::newRow("empty line") << "one.txt\n" << false;
}

void TestHttpRequest::attachmentsInsideProjectFolders()
{
    QFETCH(QString, attachment);
    QFETCH(bool, sent);
    // Cleaning removes a trailing slash, so the joins below add exactly one.
    const QString data = QDir::cleanPath(CAppPaths::dataPath());
    const QString downloads = QDir::cleanPath(CAppPaths::downloadsDir().absolutePath());
    // Creates the parent folders first, which sub/two.txt needs, and reports a short write as a
    // failure.
    const auto write = [](const QString &path, const QByteArray &text) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    QVERIFY(write(data + QStringLiteral("/one.txt"), "one"));
    QVERIFY(write(data + QStringLiteral("/sub/two.txt"), "two"));
    QVERIFY(write(downloads + QStringLiteral("/down.txt"), "down"));
    QVERIFY(write(m_files.filePath(QStringLiteral("secret.txt")), "secret"));
    // The function runs once per row, and link() fails when the name exists, so the link of the
    // previous row is removed. On the first run there may be none, hence the ignored result.
    QFile::remove(data + QStringLiteral("/link.txt"));
    QVERIFY(QFile::link(m_files.filePath(QStringLiteral("secret.txt")), data + QStringLiteral("/link.txt")));
    attachment.replace(QStringLiteral("DOWNLOADS"), downloads);
    attachment.replace(QStringLiteral("DATA"), data);
    attachment.replace(QStringLiteral("OUTSIDE"), m_files.path());

    CHttpTestServer server;
    QVERIFY(server.start());
    HttpView fixture;
    fixture.http()->setHttpAttachment(attachment);
    emit fixture.adaptor()->actionHttpPost(server.url(QStringLiteral("/upload")));
    if (sent) {
        QTRY_VERIFY(fixture.ended());
        QCOMPARE(fixture.http()->httpError(), QString());
        QCOMPARE(server.records().size(), 1);
        QVERIFY(!server.records().first().body.contains("secret"));
        return;
    }
    // A refusal raises the error event but no end event, so the wait is for the error. The last
    // line of the test checks that the end really stayed out.
    QTRY_VERIFY(fixture.events.records().contains(QStringLiteral("eventHttpError()")));
    QVERIFY2(fixture.http()->httpError().startsWith(QLatin1String("Error: Attachment refused: ")),
             qPrintable(fixture.http()->httpError()));
    // Leaves time for a request to arrive if one had been sent despite the error.
    QTest::qWait(100);
    QVERIFY(server.records().isEmpty());
    QVERIFY(!fixture.ended());
}

void TestHttpRequest::headersAndCookies()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    HttpView fixture;
    // Header lines follow the same rules as form fields: quotes are removed and the value ends at
    // the second colon, so 'X-B': c:d is sent as X-B with the value c.
    fixture.http()->setHttpRequestHeader(QStringLiteral("\"X-A\": \"b\"\n'X-B': c:d"));
    fixture.http()->setHttpCookies(QStringLiteral("session=abc"));
    fixture.http()->setHttpRequestUserName(QStringLiteral("user"));
    fixture.http()->setHttpRequestUserPassword(QStringLiteral("pass"));
    fixture.http()->setHttpContentType(CEnums::xml);
    emit fixture.adaptor()->actionHttpPut(server.url());
    QTRY_VERIFY(fixture.ended());
    // value(0) gives an empty request when nothing was recorded, so a failure shows in the
    // comparisons and does not crash the test.
    const CHttpTestServer::Request request = server.records().value(0);
    QCOMPARE(request.method, QByteArray("PUT"));
    QCOMPARE(request.header("X-A"), QByteArray("b"));
    QCOMPARE(request.header("X-B"), QByteArray("c"));
    QCOMPARE(request.header("Cookie"), QByteArray("session=abc"));
    // Basic authentication is the word Basic and the Base64 form of user:pass. It must be in the
    // first request, without the server asking for it.
    QCOMPARE(request.header("Authorization"), "Basic " + QByteArray("user:pass").toBase64());
    QCOMPARE(request.header("Content-Type"), QByteArray("application/xml"));

    // Both sources are emptied, the cookies held by the client and the cookie setting; one left
    // behind could still put a Cookie header into the next request.
    emit fixture.adaptor()->actionHttpClearCookies();
    fixture.http()->setHttpCookies(QString());
    // Without this the wait below would be satisfied by the end event of the PUT.
    fixture.events.clear();
    emit fixture.adaptor()->actionHttpDel(server.url());
    QTRY_VERIFY(fixture.ended());
    QCOMPARE(server.records().value(1).method, QByteArray("DELETE"));
    QCOMPARE(server.records().value(1).header("Cookie"), QByteArray());
}

void TestHttpRequest::cache()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    CHttpTestServer::Reply cacheable = reply(200, "cached", "text/plain");
    // max-age lets the client store the reply and use it for 600 seconds without asking the server
    // again.
    cacheable.headers = {{"Cache-Control", "max-age=600"}};
    server.setReply("GET", QStringLiteral("/c"), cacheable);
    HttpView fixture;
    emit fixture.adaptor()->actionHttpGet(server.url(QStringLiteral("/c")));
    QTRY_VERIFY(fixture.ended());
    QVERIFY(!fixture.http()->isHttpFromCache());
    fixture.events.clear();
    // The first request was answered by the server and filled the cache. PreferCache now takes the
    // stored copy, so the server still has one record at the end.
    fixture.http()->setHttpCacheLoad(CEnums::PreferCache);
    emit fixture.adaptor()->actionHttpGet(server.url(QStringLiteral("/c")));
    QTRY_VERIFY(fixture.ended());
    QVERIFY(fixture.http()->isHttpFromCache());
    QCOMPARE(fixture.http()->httpText(), QStringLiteral("cached"));
    QCOMPARE(server.records().size(), 1);
}

void TestHttpRequest::timeout_data()
{
    QTest::addColumn<int>("timeout");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("events");
    // The limit of 100 ms runs out well before the reply, which is held back for 1000 ms. The end
    // comes first, then the general error, then the time-out event.
    QTest::newRow("exceeded") << 100 << "Error: Timeout of 100 ms exceeded"
                              << lines("eventHttpRequest,eventHttpEnd,eventHttpError,eventHttpErrorTimeout");
    // Zero means no limit, so the same late reply is received as a success.
    QTest::newRow("zero waits") << 0 << "" << lines("eventHttpRequest,eventHttpEnd,eventHttpSuccess");
}

void TestHttpRequest::timeout()
{
    QFETCH(int, timeout);
    QFETCH(QString, error);
    QFETCH(QStringList, events);
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setDefaultReply(reply(200, "late", "text/plain", 1000));
    HttpView fixture;
    fixture.http()->setHttpTimeout(timeout);
    emit fixture.adaptor()->actionHttpGet(server.url());
    QTRY_VERIFY_WITH_TIMEOUT(fixture.ended(), 10000);
    QCOMPARE(fixture.events.records(), withCall(events));
    QCOMPARE(fixture.http()->httpError(), error);
}

void TestHttpRequest::abortCallsNoHandler()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    // The server reads the request but does not answer, so it is still open when the abort comes.
    server.setSilent(true);
    HttpView fixture;
    emit fixture.adaptor()->actionHttpGet(server.url());
    // The abort must hit a request that has really been sent, so the test waits until the server
    // has it.
    QTRY_COMPARE(server.records().size(), 1);
    emit fixture.adaptor()->actionHttpAbort();
    QTest::qWait(200);
    // After the abort not even the end event is raised; the record still holds just the start of
    // the request.
    QCOMPARE(fixture.events.records(), withCall({"eventHttpRequest"}));
}

void TestHttpRequest::certificates_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("serverReads");
    // The pin is computed from the DER bytes of the server's certificate by the client's own
    // function, so the row follows the certificate when that is replaced.
    const QString rightPin = CHttpClientRequest::fingerprint(CHttpTestServer::trustedCertificate().toDer());
    QTest::newRow("no pin") << true << QString() << lines("eventHttpRequest,eventHttpSsl,eventHttpEnd,eventHttpSuccess")
                            << 1;
    QTest::newRow("right pin") << true << rightPin
                               << lines("eventHttpRequest,eventHttpSsl,eventHttpEnd,eventHttpSuccess") << 1;
    // The certificate is valid but does not match the pin. The connection stops after eventHttpSsl
    // and before the request is delivered, so the server reads nothing, and no end event follows.
    QTest::newRow("wrong pin") << true << "AB:CD"
                               << lines("eventHttpRequest,eventHttpSsl,eventHttpError,eventHttpErrorSsl") << 0;
    // Here the handshake itself fails, so there is no eventHttpSsl and no fingerprint. The failure
    // ends like an ordinary network error, with the end event before the error.
    QTest::newRow("untrusted, no pin") << false << QString()
                                       << lines("eventHttpRequest,eventHttpEnd,eventHttpError") << 0;
}

void TestHttpRequest::certificates()
{
    QFETCH(bool, trusted);
    QFETCH(QString, pin);
    QFETCH(QStringList, events);
    QFETCH(int, serverReads);
    CHttpTestServer server;
    server.setTls(trusted ? CHttpTestServer::Tls::Trusted : CHttpTestServer::Tls::Untrusted);
    QVERIFY(server.start());
    server.setReply(200, "secret reply");
    HttpView fixture;
    fixture.http()->setHttpSslFingerprintAllowed(pin);
    emit fixture.adaptor()->actionHttpGet(server.url(QStringLiteral("/tls")));
    // The wrong pin raises no end event, so the test waits for the expected number of events. The
    // pause after it catches any that come in excess.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.events.records().size(), events.size(), 10000);
    QTest::qWait(200);
    QCOMPARE(fixture.events.records(), withCall(events));
    QCOMPARE(server.records().size(), serverReads);
    const QString fingerprint = fixture.http()->httpSslFingerprint();
    if (!trusted) {
        QVERIFY(!fixture.http()->httpError().isEmpty());
        QVERIFY(fingerprint.isEmpty());
        return;
    }
    QCOMPARE(fingerprint, CHttpClientRequest::fingerprint(CHttpTestServer::trustedCertificate().toDer()));
    // A request the server has read means the pin was accepted and there is no error; otherwise,
    // with a trusted certificate, the pin must be the reason.
    QCOMPARE(fixture.http()->httpError(),
             serverReads ? QString() : QStringLiteral("Error: Certificate fingerprint wrong"));
}

namespace {
// Qt takes a plain function as message handler, which cannot carry a list of its own. The pointer
// must be set before the handler is installed and cleared only after it is removed.
QStringList *logLines = nullptr;
void recordLine(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    logLines->append(QString::fromLatin1(context.category) + QLatin1Char(' ') + text);
}
}

void TestHttpRequest::logsHideSecrets()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setReply(404, "no");
    HttpView fixture;
    fixture.http()->setHttpRequestUserName(QStringLiteral("user"));
    fixture.http()->setHttpRequestUserPassword(QStringLiteral("pa55word"));
    fixture.http()->setHttpCookies(QStringLiteral("session=c00kie"));
    QStringList seen;
    logLines = &seen;
    // The last matching rule wins, so all debug lines are on except those of Qt's own categories.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\nqt.*.debug=false"));
    const QtMessageHandler previous = qInstallMessageHandler(recordLine);
    emit fixture.adaptor()->actionHttpGet(server.url(QStringLiteral("/q?token=s3cret")));
    QTRY_VERIFY(fixture.ended());
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    logLines = nullptr;
    // Proves that the request was logged at all; with an empty log the loop below would pass
    // without checking anything.
    QVERIFY(seen.join(QLatin1Char('\n')).contains(QStringLiteral("/q")));
    for (const QString &line : qAsConst(seen)) {
        // The name token is searched for as well as its value, so the whole query has to stay out
        // of the log.
        for (const char *secret : {"s3cret", "pa55word", "c00kie", "token"})
            QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
    }
    // The query is left out of the log only; the server must still receive it in full.
    QCOMPARE(server.records().value(0).query, QStringLiteral("token=s3cret"));
}

void TestHttpRequest::setUrlStoresNothing()
{
    HttpView fixture;
    fixture.http()->setHttpUrl(QStringLiteral("http://127.0.0.1:1/"));
    QSignalSpy changed(fixture.http(), &CHttpRequestDelegate::httpUrlChanged);
    emit fixture.adaptor()->actionHttpSetUrl(QStringLiteral("http://127.0.0.1:2/"));
    // The action switches to script mode like other actions, but the address is neither stored nor
    // signalled, and no request event follows.
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    QCOMPARE(fixture.http()->httpUrl(), QStringLiteral("http://127.0.0.1:1/"));
    QCOMPARE(changed.count(), 0);
    QVERIFY(fixture.events.records().isEmpty());
}

void TestHttpRequest::toolRows()
{
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("kinds"), QStringLiteral("httprequest")});
    QCOMPARE(run.exitCode, 0);
    const QStringList printed = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line is printed for each row of the settings object, so adding or removing a property
    // changes this number.
    QCOMPARE(printed.size(), 24);
    // A line holds the row, the name, the Qt type number (1 bool, 2 int, 10 QString) and the
    // quoted default, then any marks. So "1 httpTimeout 2 "5000"" is row 1, an int of 5000.
    for (const char *line : {"1 httpTimeout 2 \"5000\"", "2 httpCacheSave 1 \"true\"", "3 httpCacheLoad 2 \"1\" enum",
                             "5 httpContentType 2 \"-1\" enum", "12 httpCookies 10 \"\"",
                             "13 httpProgress 2 \"0\" unwritten", "23 httpFromCache 1 \"false\" unwritten"})
        QVERIFY2(printed.contains(QLatin1String(line)), line);
}

KESTROVA_TEST_MAIN(TestHttpRequest)
#include "tst_http_request.moc"
