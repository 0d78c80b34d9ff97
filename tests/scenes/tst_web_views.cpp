// The web views under a display: the code editor page with texts and search terms that look like code, the
// cloud sign-in against pages of a loopback server, the web view component of the widget views and the views
// of the web page and map kinds on a block.
#include "utilities/cappaths.h"
#include "cblocksceneharness.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "chttptestserver.h"
#include "cmessagelog.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"
#include "kinds/googlemaps/cgooglemapsdelegate.h"
#include "kinds/googlemaps/cgooglemapsdelegatescriptadaptor.h"
#include "kinds/web/cwebdelegate.h"
#include "kinds/web/cwebdelegatescriptadaptor.h"
#include "testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QQuickItem>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <memory>

namespace {
// The ticked checkbox has no value attribute, so a browser submits it as "on" and leaves it out
// when it is not ticked. signInAndProjectList reads the submitted fields back by the name
// attributes given here, so names and test must change together.
const char *const SignInPage = "<!DOCTYPE html><html><body><form method=\"post\" action=\"/session\">"
                               "<input id=\"username\" name=\"username\">"
                               "<input id=\"password\" name=\"password\" type=\"password\">"
                               "<input id=\"remember_me\" name=\"remember_me\" type=\"checkbox\">"
                               "<button id=\"login_submit\" type=\"submit\">Go</button></form></body></html>";

// Two root elements stand in the page on purpose: the project list is expected to be the first one
// alone, ending at its own closing tag. Taking everything from the first opening tag to the last
// closing tag would also bring in the entry "2" and fail the test.
const char *const ListPage = "<!DOCTYPE html><html><body><p>Projects</p>"
                             "<root><entry><name>One</name></entry></root><root><entry>2</entry></root>"
                             "</body></html>";

// Holds both kinds of quote, so that a script that pasted it unescaped between either kind would
// break. The same value is later looked for in the posted form, the settings, the files and the
// log.
const QString Password = QStringLiteral("p'\"x");

// Wraps a body as an HTML reply. The fields not set here, such as the status and the headers, keep
// the defaults of Reply.
CHttpTestServer::Reply page(const QByteArray &body)
{
    CHttpTestServer::Reply reply;
    reply.body = body;
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

// Points the cloud sign-in at the given server, or takes both addresses away when the pointer is
// null. The values outlive the calling test, so a test that depends on them, set or absent, calls
// this itself before it creates the sign-in scene.
void setCloudAddresses(const CHttpTestServer *server)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("cloud"));
    if (server) {
        settings.setValue(QStringLiteral("signInUrl"), server->url(QStringLiteral("/login")));
        settings.setValue(QStringLiteral("projectListUrl"), server->url(QStringLiteral("/project/all")));
    } else {
        // The keys are removed rather than set to empty text, which gives the state of an
        // installation where they were never configured.
        settings.remove(QStringLiteral("signInUrl"));
        settings.remove(QStringLiteral("projectListUrl"));
    }
}

// Files under HOME outside the web engine's own profile that hold the text.
QStringList filesHolding(const QString &text)
{
    QStringList found;
    // The Hidden flag matters twice: it lists hidden files and it lets the iterator enter hidden
    // folders, where settings are commonly kept on Unix systems.
    QDirIterator it(KestrovaTest::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The test is on the whole path, so everything below a folder with this text in its name
        // is passed over as well.
        if (path.contains(QLatin1String("QtWebEngine")))
            continue;
        QFile file(path);
        // Files of 4194304 bytes (4 MiB) or more are not read. The size is checked first, so a
        // large file is not even opened, and the text is compared as UTF-8 bytes.
        if (file.size() < 4 * 1024 * 1024 && file.open(QIODevice::ReadOnly)
            && file.readAll().contains(text.toUtf8()))
            found << path;
    }
    return found;
}

// The stub map page: it records the calls the view makes and reports that it is ready half a second after
// loading.
const char *const MapStub =
    "<!DOCTYPE html><html><head><title></title></head><body><script>\n"
    "var calls = [];\n"
    "['setLatLng','setCenter','setZoom','setDissableDefaultUi','setMapType','showUserLocation',\n"
    " 'setupSearchBox','searchPlaces','gotoPlace','addMarker','removeMarkers','getAddress','getPlaces',\n"
    " 'selectPlace','selectFoundPlace','clearSearchbox','gotoCurrentPosition'].forEach(function (n) {\n"
    "  window[n] = function () { calls.push([n, Array.prototype.slice.call(arguments)]); };\n"
    "});\n"
    "window.onload = function () { setTimeout(function () { document.title = 'ready=1'; }, 500); };\n"
    "</script></body></html>";

// The stub map page in a resources folder of its own, set as the engine's while it lives.
struct MapStubPage
{
    // A constructor cannot end the test through QVERIFY, so the outcome goes into written, which
    // the tests check before they show a block. The page has to be in place before the view loads
    // it, so this object is created ahead of the show call.
    MapStubPage()
    {
        // QFile does not create missing folders; without this step the open below would fail.
        QDir(folder.path()).mkpath(QStringLiteral("html"));
        QFile stub(file());
        written = stub.open(QIODevice::WriteOnly) && stub.write(MapStub) > 0;
        // The path is handed over with a closing slash, the same form as the resources path given
        // to the code editor page.
        CBlockSceneHarness::setResourcesPath(folder.path() + QLatin1Char('/'));
    }
    // The body runs before the members are destroyed, so the old path is back before QTemporaryDir
    // deletes the folder.
    ~MapStubPage() { CBlockSceneHarness::setResourcesPath(oldResources); }
    // Also the expected value for the path part of the address that the map view opens.
    QString file() const { return folder.filePath(QStringLiteral("html/googlemaps.html")); }

    // Member initializers run before the constructor's body, so this takes the path that was set
    // before the body replaces it.
    const QString oldResources = CAppPaths::resourcesPath();
    QTemporaryDir folder;
    bool written = false;
};
}

// Drives the web scenes in two ways: the editor, the sign-in and the bare web view are created in
// a QQmlEngine of the test's own, while the web page and map kinds are shown on a block through
// CBlockSceneHarness. Settings, the resources path and the application mode are process-wide, so
// the tests that change them either set what they need at the start or restore it at the end.
class TestWebViews : public QObject
{
    Q_OBJECT

private slots:
    void aceEditorKeepsTextAsData();
    void signInUnconfiguredSendsNothing();
    void signInAndProjectList();
    void webViewComponent();
    void webPageView();
    void mapView();
    void mapPageAddress_data();
    void mapPageAddress();

private:
    std::unique_ptr<QObject> create(QQmlEngine *engine, const char *scene);
};

// Creates a scene from the compiled resources by its path below qrc:/qml/. On failure it prints
// the component's errors and returns null, which the callers check. The object is created in the
// engine's root context, so context properties have to be set before the call, and the engine must
// outlive the result.
std::unique_ptr<QObject> TestWebViews::create(QQmlEngine *engine, const char *scene)
{
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qml/") + QLatin1String(scene)));
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning() << component.errorString();
    return object;
}

// Sends text to the page and reads it back: setting text hands it over, getText asks for it, and
// the answer arrives later in modifiedText. Text taken as code instead of data would come back
// changed or leave a script error in the log.
void TestWebViews::aceEditorKeepsTextAsData()
{
    QQmlEngine engine;
    QQmlComponent paths(&engine);
    // A small QML object is enough for the scene's appPaths, as resourcesPath is the property it
    // is given here.
    paths.setData("import QtQml 2.12\nQtObject { property string resourcesPath }\n", QUrl());
    std::unique_ptr<QObject> appPaths(paths.create());
    // The resources folder staged beside the tests: the page and the editor's scripts from their package.
    const QString resources = QCoreApplication::applicationDirPath() + QStringLiteral("/resources/");
    appPaths->setProperty("resourcesPath", resources);
    // Set before the scene is created, so that its bindings find the name on first evaluation. The
    // engine does not own the object; it is declared ahead of the editor and is therefore
    // destroyed after it.
    engine.rootContext()->setContextProperty(QStringLiteral("appPaths"), appPaths.get());
    std::unique_ptr<QObject> editor = create(&engine, "AceEditor.qml");
    QVERIFY(editor);
    QCOMPARE(editor->objectName(), QStringLiteral("AceEditor"));
    // The page's script errors reach the log under the category "js".
    CMessageLog log;
    QTRY_VERIFY_WITH_TIMEOUT(editor->property("reallyLoaded").toBool(), 60000);
    // Mixes what could end a script literal or block: both quotes, backslashes, a closing script
    // tag, a CRLF line end, and a piece that would close a string and a call and then run x().
    const QString text = QStringLiteral("say(\"hi\"); path = 'C:\\\\dir\\n';\n</script><b>x</b>\r\n'); x(); ('\n"
                                        "last \\ line");
    editor->setProperty("text", text);
    QVERIFY(QMetaObject::invokeMethod(editor.get(), "getText"));
    // The editor returns its lines joined by a bare line feed, so the CRLF in the text is expected
    // back as one. The copy is needed because replace changes the string it is called on.
    QTRY_COMPARE_WITH_TIMEOUT(editor->property("modifiedText").toString(), QString(text).replace("\r\n", "\n"),
                              20000);
    // If this term escaped from its string literal, x() would run. The test defines no such
    // function, so the call would raise a script error and show up in the log check below.
    editor->setProperty("searchTerm", QStringLiteral("\"hi\"'); x(); ('"));
    QVERIFY(QMetaObject::invokeMethod(editor.get(), "findNext"));
    QVERIFY(QMetaObject::invokeMethod(editor.get(), "getText"));
    // modifiedText already holds the expected value from the first getText, so a retrying
    // comparison would pass at once. The fixed wait gives the second answer time to arrive.
    QTest::qWait(500);
    QCOMPARE(editor->property("modifiedText").toString(), QString(text).replace("\r\n", "\n"));
    const QStringList scriptMessages = CMessageLog::lines().filter(QRegularExpression(QStringLiteral("^js: ")));
    QVERIFY2(scriptMessages.isEmpty(), qPrintable(scriptMessages.join(QLatin1Char('\n'))));
}

// The server runs and would record a request, but its address is not in the settings. Both the
// list reload and the sign-in are called, and neither may reach it.
void TestWebViews::signInUnconfiguredSendsNothing()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setReply(200, SignInPage, "text/html");
    setCloudAddresses(nullptr);
    QQmlEngine engine;
    std::unique_ptr<QObject> auth = create(&engine, "Authorization.qml");
    QVERIFY(auth);
    QVERIFY(QMetaObject::invokeMethod(auth.get(), "reloadProjectListXml"));
    QVERIFY(QMetaObject::invokeMethod(auth.get(), "logIn", Q_ARG(QVariant, "u"), Q_ARG(QVariant, Password)));
    // There is no event to wait for when nothing should happen, so the test lets the event loop
    // run for a fixed time before it looks at the record.
    QTest::qWait(1500);
    QCOMPARE(server.requests(), QStringList());
    QCOMPARE(auth->property("projectListUrl").toString(), QString());
}

// Follows the whole sign-in: the list address first answers with the form, so the scene asks for
// authentication; then the list is put in place, logIn posts the form, the redirect leads back to
// the list address and the list is read from that page. After that the posted values and the
// traces left on disk and in the log are checked.
void TestWebViews::signInAndProjectList()
{
    CMessageLog log;
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setReply("GET", QStringLiteral("/login"), page(SignInPage));
    // Before sign-in the cloud shows its sign-in form in place of the list.
    server.setReply("GET", QStringLiteral("/project/all"), page(SignInPage));
    // A browser follows a 302 after a form post with a GET request, so the sign-in ends at the
    // list address with fromapp=1 in the query.
    CHttpTestServer::Reply redirect;
    redirect.status = 302;
    redirect.headers = {{"Location", server.url(QStringLiteral("/project/all?fromapp=1")).toUtf8()}};
    server.setReply("POST", QStringLiteral("/session"), redirect);
    setCloudAddresses(&server);

    QQmlEngine engine;
    std::unique_ptr<QObject> auth = create(&engine, "Authorization.qml");
    QVERIFY(auth);
    // The signal is declared in QML and the test knows the object only as a QObject, hence the
    // signature in text form.
    QSignalSpy required(auth.get(), SIGNAL(authenticationRequired()));
    QTRY_VERIFY_WITH_TIMEOUT(required.count() >= 1, 60000);
    QCOMPARE(auth->property("authenticated").toBool(), false);

    // This swap plays the part of the signed-in session. It must come before logIn, or the
    // redirect would lead to the form again.
    server.setReply("GET", QStringLiteral("/project/all"), page(ListPage));
    QVERIFY(QMetaObject::invokeMethod(auth.get(), "logIn", Q_ARG(QVariant, "u"), Q_ARG(QVariant, Password)));
    QTRY_VERIFY_WITH_TIMEOUT(!auth->property("listXmlContent").toString().isEmpty(), 30000);
    QCOMPARE(auth->property("listXmlContent").toString(),
             QStringLiteral("<root><entry><name>One</name></entry></root>"));
    QCOMPARE(auth->property("authenticated").toBool(), true);

    // The page's form went out with exactly the values given, the box ticked.
    CHttpTestServer::Request posted;
    // Page loads are recorded too, so the posts are picked out by method and the last one is kept.
    // Without a post the path stays empty and the next comparison fails.
    for (const CHttpTestServer::Request &request : server.records()) {
        if (request.method == "POST")
            posted = request;
    }
    QCOMPARE(posted.path, QStringLiteral("/session"));
    // Form encoding sends a space as a plus sign, which QUrlQuery leaves alone. The replacement
    // has to come before percent decoding: a real plus arrives as %2B and so is not touched.
    const QUrlQuery form(QString::fromUtf8(posted.body).replace(QLatin1Char('+'), QLatin1Char(' ')));
    QCOMPARE(form.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded), QStringLiteral("u"));
    QCOMPARE(form.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded), Password);
    QCOMPARE(form.queryItemValue(QStringLiteral("remember_me")), QStringLiteral("on"));
    // Only the user name is remembered; the password is in no settings or log file, nor in the log.
    auth.reset();
    // The scene is destroyed before this point, so anything it stores on its way out is included
    // in the checks. The sync brings settings and file into line before the files are searched.
    QSettings settings;
    settings.sync();
    QCOMPARE(settings.value(QStringLiteral("cloud/savedLogin")).toString(), QStringLiteral("u"));
    QCOMPARE(filesHolding(Password), QStringList());
    QVERIFY(!CMessageLog::contains(Password));
    // Shows that the log did receive the scene's messages; otherwise the absence of the password
    // would prove nothing.
    QVERIFY(CMessageLog::contains(QStringLiteral("Loading:")));
}

// Checks the component on a local file: addresses, title and progress of a load, the two ways to
// run a script, a change of fragment and a failed load.
void TestWebViews::webViewComponent()
{
    CContentController::initTypes();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // This local name hides the helper function page() for the rest of the test.
    QFile page(dir.filePath(QStringLiteral("page.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<!DOCTYPE html><html><head><title>Local page</title></head>"
               "<body><script>function twice(v) { return v + v; }</script></body></html>");
    // Closing flushes the buffered text, so the web engine reads a complete file.
    page.close();

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // A JavaScript callback cannot easily be passed from C++, so the small wrapper adds proxy(),
    // which calls proxyRunJs with a callback of its own and keeps the result in proxied.
    component.setData("import QtQuick 2.12\nimport \"qrc:/qml/delegates\" as Views\n"
                      "Views.WebView { width: 200; height: 100; property var proxied\n"
                      "    function proxy(script) { proxyRunJs(script, function (r) { proxied = r }) } }\n",
                      QUrl());
    std::unique_ptr<QObject> view(component.create());
    QVERIFY2(view, qPrintable(component.errorString()));
    QVERIFY(view->property("backendItem").value<QObject *>());
    QSignalSpy loaded(view.get(), SIGNAL(loaded()));
    QSignalSpy ran(view.get(), SIGNAL(javaScriptRunned(QVariant)));
    const QUrl address = QUrl::fromLocalFile(page.fileName());
    view->setProperty("url", address);
    // The requested address changes at once, without the event loop; the current address is
    // compared only after the load has finished.
    QCOMPARE(view->property("requestedUrl").toUrl(), address);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 60000);
    QCOMPARE(view->property("title").toString(), QStringLiteral("Local page"));
    QCOMPARE(view->property("loadProgress").toInt(), 100);
    QCOMPARE(view->property("currentUrl").toUrl(), address);

    QVERIFY(QMetaObject::invokeMethod(view.get(), "runJavascript", Q_ARG(QVariant, "6*7")));
    QTRY_COMPARE_WITH_TIMEOUT(ran.count(), 1, 20000);
    QCOMPARE(ran.at(0).at(0).toInt(), 42);
    // The caller's callback gets the result; the component reports nothing of its own.
    QVERIFY(QMetaObject::invokeMethod(view.get(), "proxy", Q_ARG(QVariant, "twice('a\\'b')")));
    // The page receives twice('a\'b'), where the escaped quote is part of the string, so a'b is
    // doubled to a'ba'b.
    QTRY_COMPARE_WITH_TIMEOUT(view->property("proxied").toString(), QStringLiteral("a'ba'b"), 20000);
    QCOMPARE(ran.count(), 1);

    // The fragment shows in the current address.
    QVERIFY(QMetaObject::invokeMethod(view.get(), "runJavascript", Q_ARG(QVariant, "location.hash = 'part'")));
    // A copy of the file address with #part added. Apart from the fragment the current address
    // must stay the same.
    QUrl withFragment = address;
    withFragment.setFragment(QStringLiteral("part"));
    QTRY_COMPARE_WITH_TIMEOUT(view->property("currentUrl").toUrl(), withFragment, 20000);

    // A closed port reports an error.
    QSignalSpy failed(view.get(), SIGNAL(error(QString)));
    // The inner block starts a server only to get a port; it is destroyed at the closing brace, so
    // nothing of the test listens there when the address is opened.
    QString closedUrl;
    {
        CHttpTestServer closed;
        QVERIFY(closed.start());
        closedUrl = closed.url(QStringLiteral("/none"));
    }
    view->setProperty("url", QUrl(closedUrl));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
    QVERIFY(!failed.at(0).at(0).toString().isEmpty());

    // The platform back-end offers the same signals.
    QQmlComponent platform(&engine, QUrl(QStringLiteral("qrc:/qml/delegates/WebBackends/WebView.qml")));
    std::unique_ptr<QObject> platformView(platform.create());
    QVERIFY2(platformView, qPrintable(platform.errorString()));
    // indexOfSignal returns -1 for an unknown signature, so this checks the name and the parameter
    // type without loading a page.
    QVERIFY(platformView->metaObject()->indexOfSignal("loadFailed(QString)") >= 0);
}

// The web page view on a loopback page: title, progress and the loaded event, a script's result, and the
// error of a closed port.
void TestWebViews::webPageView()
{
    QVERIFY(CBlockSceneHarness::startEngine());
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setReply("GET", QStringLiteral("/page"),
                    page("<!DOCTYPE html><html><head><title>Loopback page</title></head><body>x</body></html>"));
    const QString address = server.url(QStringLiteral("/page"));
    CBlockSceneHarness harness;
    QVERIFY2(harness.show(CBlock::Web, [&](CBlock *block) {
        qobject_cast<CWebDelegate *>(block->delegate())->setWebUrl(address);
    }), qPrintable(harness.errors()));
    // Confirms that the block kind chose the expected QML file before its properties are relied
    // on.
    QCOMPARE(harness.viewFile(), QStringLiteral("WebDelegate.qml"));
    auto *web = qobject_cast<CWebDelegate *>(harness.delegate());
    auto *adaptor = qobject_cast<CWebDelegateScriptAdaptor *>(harness.adaptor());
    QVERIFY(web && adaptor);
    QSignalSpy loadedEvent(adaptor, &CWebDelegateScriptAdaptor::eventLoaded);
    QTRY_VERIFY_WITH_TIMEOUT(loadedEvent.count() >= 1, 60000);
    QCOMPARE(web->webPageTitle(), QStringLiteral("Loopback page"));
    QCOMPARE(web->loadProgress(), 100);
    QCOMPARE(web->currentUrl(), address);

    QSignalSpy ranEvent(adaptor, &CWebDelegateScriptAdaptor::eventJavaScriptRunned);
    emit adaptor->actionRunJavaScript(QStringLiteral("6*7"));
    QTRY_COMPARE_WITH_TIMEOUT(ranEvent.count(), 1, 20000);
    // The delegate keeps the script's result as text, so the number 42 is compared as "42".
    QCOMPARE(web->javaScripResult(), QStringLiteral("42"));

    QString closedUrl;
    {
        CHttpTestServer closed;
        QVERIFY(closed.start());
        closedUrl = closed.url(QStringLiteral("/none"));
    }
    QSignalSpy errorEvent(adaptor, &CWebDelegateScriptAdaptor::eventError);
    // From here the address comes through the adaptor's action, not through the delegate's
    // property as in the setup above.
    emit adaptor->actionSetUrl(closedUrl);
    QTRY_VERIFY_WITH_TIMEOUT(errorEvent.count() >= 1, 30000);
    QVERIFY(!web->error().isEmpty());
    harness.close();
}

// The map view over a stub page that records the calls: once the page is ready the start calls, the calls
// collected before, then the search box; a searched text with quotes arrives unchanged.
void TestWebViews::mapView()
{
    QVERIFY(CBlockSceneHarness::startEngine());
    // Must exist before the block is shown, as the view takes the page from the resources path. It
    // is declared before the harness and so outlives it.
    MapStubPage stub;
    QVERIFY(stub.written);

    CBlockSceneHarness harness;
    QVERIFY2(harness.show(CBlock::GoogleMaps, [](CBlock *block) {
        auto *map = qobject_cast<CGoogleMapsDelegate *>(block->delegate());
        map->setGoogleApiKey(QStringLiteral("K"));
        map->setZoom(7);
        // The quote in the map type checks that start values, too, reach the page unchanged.
        map->setMapType(QStringLiteral("sat'ellite"));
        map->setSearchBox(true);
        map->setSearchBoxPlaceholder(QStringLiteral("Find"));
        // Eight digits are read as alpha, red, green, blue: 80 is the alpha and 102030 the colour,
        // which is why the search box is expected to get #102030.
        block->style()->setPageItemBackgroundColorStr(QStringLiteral("#80102030"));
        block->style()->font()->setColorStr(QStringLiteral("#405060"));
    }), qPrintable(harness.errors()));
    QCOMPARE(harness.viewFile(), QStringLiteral("GoogleMapsDelegate.qml"));
    auto *adaptor = qobject_cast<CGoogleMapsDelegateScriptAdaptor *>(harness.adaptor());
    QVERIFY(adaptor);
    QSignalSpy init(adaptor, &CGoogleMapsDelegateScriptAdaptor::eventMapInit);
    // Contains both quotes, a piece that would close the call and run another, a backslash and a
    // line feed.
    const QString searched = QStringLiteral("a \"b\" 'c'); alert(1); ('\\\n");
    // Both actions are sent before the test has seen the map's init event, so the view has to hold
    // them and pass them on, in order, once the page reports ready.
    emit adaptor->actionSetZoom(5);
    emit adaptor->actionSearchPlaces(searched);
    QTRY_COMPARE_WITH_TIMEOUT(init.count(), 1, 60000);

    auto *webView = harness.view()->property("webView").value<QObject *>();
    QVERIFY(webView);
    QSignalSpy ran(webView, SIGNAL(javaScriptRunned(QVariant)));
    // The page's array is fetched as JSON text. Each entry is a pair of the function's name and
    // the list of its arguments, for example ["setZoom",[7]].
    QVERIFY(QMetaObject::invokeMethod(webView, "runJavascript", Q_ARG(QVariant, "JSON.stringify(calls)")));
    QTRY_COMPARE_WITH_TIMEOUT(ran.count(), 1, 20000);
    const QJsonArray calls = QJsonDocument::fromJson(ran.at(0).at(0).toString().toUtf8()).array();
    QStringList names;
    for (const QJsonValue &entry : calls)
        names << entry.toArray().at(0).toString();
    // The order is the rule under test: four start calls from the delegate's values, then the two
    // held actions, then the search box. setZoom therefore appears twice, first with the
    // delegate's 7 and then with the action's 5, so the later wish wins.
    QCOMPARE(names, QStringList({"setDissableDefaultUi", "setMapType", "setZoom", "showUserLocation", "setZoom",
                                 "searchPlaces", "setupSearchBox"}));
    QCOMPARE(calls.at(1).toArray().at(1).toArray().at(0).toString(), QStringLiteral("sat'ellite"));
    QCOMPARE(calls.at(2).toArray().at(1).toArray().at(0).toInt(), 7);
    QCOMPARE(calls.at(3).toArray().at(1).toArray(), QJsonArray({true}));
    QCOMPARE(calls.at(4).toArray().at(1).toArray().at(0).toInt(), 5);
    QCOMPARE(calls.at(5).toArray().at(1).toArray(), QJsonArray({searched}));
    // The search box in the block style's font colour on its background, the alpha dropped.
    const QJsonArray searchBox = calls.at(6).toArray().at(1).toArray();
    QCOMPARE(searchBox.size(), 6);
    QCOMPARE(searchBox.at(0).toBool(), true);
    QVERIFY(searchBox.at(1).toInt() > 0);
    QCOMPARE(searchBox.at(2).toString(), QStringLiteral("#405060"));
    QCOMPARE(searchBox.at(3).toString(), QStringLiteral("#102030"));
    QCOMPARE(searchBox.at(4).toString(), QStringLiteral("Find"));
    QCOMPARE(searchBox.at(5).toString(), QStringLiteral("Marked Location"));
    // The page address carries the key and the start position.
    const QUrl address = webView->property("currentUrl").toUrl();
    QCOMPARE(address.path(), stub.file());
    // Only the beginning of the query is compared; what follows language= is not set by this test.
    QVERIFY(address.query().startsWith(QLatin1String("key=K&language=")));
    harness.close();
}

// Each row combines mode, project key, map address and built-in key with the query expected from
// them. The rows pin the order of choice: a project key goes before the built-in one, the built-in
// key counts in the editor and its preview but not in the player, and only the editor with no key
// and no map address asks for one.
void TestWebViews::mapPageAddress_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("projectKey");
    QTest::addColumn<QString>("mapUrl");
    QTest::addColumn<QString>("builtInKey");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("asksForKey");
    // The column is declared as int, so the enum values are converted before they go into the
    // rows; a different type would not match the column.
    const int viewer = CContentController::Viewer;
    const int editor = CContentController::Editor;
    const QString embed = QStringLiteral("https://maps.example/embed?pb=1");
    QTest::newRow("player") << viewer << "" << "" << "B" << "" << false;
    QTest::newRow("player, project key") << viewer << "K" << "" << "B" << "key=K&language=" << false;
    QTest::newRow("editor") << editor << "" << "" << "" << "" << true;
    QTest::newRow("editor, built-in key") << editor << "" << "" << "B" << "key=B&language=" << false;
    QTest::newRow("preview, built-in key") << int(CContentController::EditorPreview) << "" << "" << "B"
                                           << "key=B&language=" << false;
    QTest::newRow("editor, project key") << editor << "K" << "" << "B" << "key=K&language=" << false;
    QTest::newRow("editor, map address") << editor << "" << embed << "B" << "????" + embed << false;
}

// The map page's address by mode, key and map address; in the editor a map without either asks for a key
// instead of showing the page.
void TestWebViews::mapPageAddress()
{
    QFETCH(int, mode);
    QFETCH(QString, projectKey);
    QFETCH(QString, mapUrl);
    QFETCH(QString, builtInKey);
    QFETCH(QString, query);
    QFETCH(bool, asksForKey);
    QVERIFY(CBlockSceneHarness::startEngine());
    MapStubPage stub;
    QVERIFY(stub.written);
    // Stored before the block is shown, so that the key is there when the view works out its
    // address.
    QSettings().setValue(CGoogleMapsDelegateScriptAdaptor::builtInKeyKey, builtInKey);
    CContentController::setAppMode(CContentController::AppMode(mode));
    // A failed check returns from the function early; the guard puts the mode and the settings
    // back in that case too. It is declared before the harness, so the harness is destroyed first.
    const auto restore = qScopeGuard([] {
        CContentController::setAppMode(CContentController::Viewer);
        QSettings().remove(CGoogleMapsDelegateScriptAdaptor::builtInKeyKey);
    });
    CBlockSceneHarness harness;
    QVERIFY2(harness.show(CBlock::GoogleMaps, [&](CBlock *block) {
        auto *map = qobject_cast<CGoogleMapsDelegate *>(block->delegate());
        map->setGoogleApiKey(projectKey);
        map->setMapUrl(mapUrl);
    }), qPrintable(harness.errors()));
    QQuickItem *view = harness.view();
    auto *webView = view->property("webView").value<QQuickItem *>();
    QVERIFY(webView);
    // Waits only until an address has been set; the page need not have finished loading for the
    // checks below.
    QTRY_VERIFY(!webView->property("url").toUrl().isEmpty());
    const QUrl address = webView->property("url").toUrl();
    QCOMPARE(address.path(), stub.file());
    // Taking the query fully encoded and decoding it once gives plain text, so an address carried
    // inside the query can be compared as written in the table.
    const QString shownQuery = QUrl::fromPercentEncoding(address.query(QUrl::FullyEncoded).toUtf8());
    // Every string contains the empty string, so a row that expects no query needs an exact
    // comparison.
    if (query.isEmpty())
        QCOMPARE(shownQuery, QString());
    else
        QVERIFY2(shownQuery.contains(query), qPrintable(shownQuery));
    QCOMPARE(view->property("asksForKey").toBool(), asksForKey);
    auto *hint = view->property("keyHint").value<QQuickItem *>();
    QVERIFY(hint);
    // The hint and the web view exclude each other: exactly one of them is visible, depending on
    // asksForKey.
    QCOMPARE(hint->isVisible(), asksForKey);
    QCOMPARE(webView->isVisible(), !asksForKey);
    QCOMPARE(hint->property("text").toString(), QStringLiteral("Enter your Google Api key"));
    harness.close();
}

// A main function of its own is needed because the environment and the OpenGL attribute must be
// set before the application object exists.
int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    // The web engine runs as root only without its sandbox, and needs shared OpenGL contexts.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt takes this attribute into account only if it is set before the application object is
    // constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The block views run on the engine, which needs the widgets application.
    QApplication app(argc, argv);
    // A QSettings made without arguments finds its storage by these two names, so they are set
    // before a test reads or writes settings.
    QCoreApplication::setOrganizationName(QStringLiteral("KestrovaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_web_views"));
    QTest::setMainSourcePath(__FILE__);
    // The compiled scenes register when the engine library loads; this use keeps the library linked.
    CAppPaths::instance();
    TestWebViews test;
    // The return value is the number of failed checks as Qt Test counts them, so the process exits
    // with zero only when the run passed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_web_views.moc"
