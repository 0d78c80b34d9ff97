// The web page and map kinds: their own rows and exceptions to the property pattern (the single-valued
// local site of the web page), the web page's script actions, and the road of a local site from a web
// block into the package export. Rows in general are walked by tst_generated_tables.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "kinds/googlemaps/cgooglemapsdelegate.h"
#include "kinds/googlemaps/cgooglemapsdelegatescriptadaptor.h"
#include "chttptestserver.h"
#include "cmessagelog.h"
#include "ccachecontroller.h"
#include "ccachepackage.h"
#include "ccachepackageitem.h"
#include "ccontentcontroller.h"
#include "kinds/controls/ccontrolsdelegate.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "utilities/cvariables.h"
#include "kinds/web/cwebdelegate.h"
#include "kinds/web/cwebdelegatescriptadaptor.h"
#include "cxmldata.h"
#include "kindtesthelpers.h"
#include "utilities/pendingoperation.h"
#include "testmain.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSettings>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

using KindTest::adaptorOf;
using KindTest::delegateOf;
using KindTest::setMode;

// Each slot builds its own blocks and servers, but the value mode, the application mode, the
// settings, the log rules and the position source factory are shared by the whole process. A test
// that changes one of them has to put it back, by cleanup() or by a guard of its own.
class TestWebMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this after each test function and each data row, also when a failed check
    // returned early. Tests such as webSetUrl and geoIp end on script values, and without this the
    // next test would write its design values into the script layer.
    void cleanup() { setMode(CObjectPropertySelector::ActualValue); }

    void webRows();
    void webArchiveIsSingle();
    void webFiles();
    void webDocument();
    void webSetUrl();
    void webArchiveExport();

    void mapRows();
    void mapCopy();
    void geoIp_data();
    void geoIp();
    void geocoding_data();
    void geocoding();
    void cityLookupKeepsAddress();
    void positionSource();
    void noPositionSource();
    void keysAndHosts_data();
    void keysAndHosts();
    void loadAsksForCity();

private:
    // Holds the cache folder and the exported package; the folder is deleted together with the
    // test object.
    QTemporaryDir m_root;
};

namespace {
// The two keys differ so that a recorded request shows which one was sent, and each is distinctive
// enough to be searched for in the log.
const QString ProjectKey = QStringLiteral("projectKey-7f3a");
const QString BuiltInKey = QStringLiteral("builtInKey-91c2");

// A position source whose positions and errors the test hands out.
class CFakePositionSource : public QGeoPositionInfoSource
{
public:
    // The adaptor passes the parent through the factory, so the source belongs to that parent and
    // the tests never delete it.
    explicit CFakePositionSource(QObject *parent) : QGeoPositionInfoSource(parent) {}

    // An invalid position: there is no remembered location to start from, so coordinates come only
    // from send().
    QGeoPositionInfo lastKnownPosition(bool = false) const override { return QGeoPositionInfo(); }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return NoError; }
    // Starting and stopping only set a flag, which lets a test see that the adaptor stops the
    // updates after a position or an error.
    void startUpdates() override { running = true; }
    void stopUpdates() override { running = false; }
    void requestUpdate(int = 0) override {}

    // The signal is emitted directly, so a test can check the coordinates right after the call
    // without waiting.
    void send(double latitude, double longitude)
    {
        emit positionUpdated(QGeoPositionInfo(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTime()));
    }
    // The class name is needed: the error() getter overridden above hides the base class's signal
    // of the same name.
    void fail() { emit QGeoPositionInfoSource::error(ClosedError); }

    bool running = false;
};

// The GeoIP and geocoding services on loopback servers, set in the settings while it lives.
struct Services
{
    // Declare a Services before the block under test. Locals are destroyed in reverse order, so
    // the adaptor then goes before the servers it talks to.
    Services()
    {
        geoIp.start();
        geocoding.start();
        QSettings settings;
        settings.setValue(CGoogleMapsDelegateScriptAdaptor::geoIpUrlKey, geoIp.url(QStringLiteral("/")));
        settings.setValue(CGoogleMapsDelegateScriptAdaptor::geocodingUrlKey, geocoding.url(QStringLiteral("/")));
    }
    // The addresses are removed before the member servers are destroyed, so a later test does not
    // find the address of a stopped server in the settings.
    ~Services()
    {
        QSettings settings;
        settings.remove(CGoogleMapsDelegateScriptAdaptor::geoIpUrlKey);
        settings.remove(CGoogleMapsDelegateScriptAdaptor::geocodingUrlKey);
    }
    // An empty body stands for a failing service and is sent with status 500; any other body,
    // valid JSON or not, goes out with 200.
    void answerGeoIp(const QByteArray &body)
    {
        CHttpTestServer::Reply reply;
        reply.status = body.isEmpty() ? 500 : 200;
        reply.body = body;
        reply.contentType = "application/json";
        geoIp.setReply("GET", QStringLiteral("/json/"), reply);
    }
    // No status is set here, so the reply keeps its default one; bad answers are expressed by the
    // body alone.
    void answerGeocoding(const QByteArray &body)
    {
        CHttpTestServer::Reply reply;
        reply.body = body;
        reply.contentType = "application/json";
        geocoding.setReply("GET", QStringLiteral("/maps/api/geocode/json"), reply);
    }
    CHttpTestServer geoIp;
    CHttpTestServer geocoding;
};

// Gives the line the test server records, with the coordinates already as text: "7,2.35" and
// ProjectKey give "GET /maps/api/geocode/json?latlng=7,2.35&key=projectKey-7f3a". Both values go
// into one arg() call, so a percent sign in the first could not be taken for a placeholder.
QString geocodingRequest(const QString &latlng, const QString &key)
{
    return QStringLiteral("GET /maps/api/geocode/json?latlng=%1&key=%2").arg(latlng, key);
}

// Adaptors made while it lives get the source the function makes.
struct SourceFactory
{
    // The factory is a static setting of the adaptor class. A lambda that captures locals by
    // reference needs those locals declared before this object, so that they outlive the factory.
    explicit SourceFactory(CGoogleMapsDelegateScriptAdaptor::PositionSourceFactory factory)
    {
        CGoogleMapsDelegateScriptAdaptor::setPositionSourceFactory(std::move(factory));
    }
    // An empty function takes the test's factory out again, so no captured reference stays behind
    // after the test.
    ~SourceFactory() { CGoogleMapsDelegateScriptAdaptor::setPositionSourceFactory({}); }
};

// A null source means that the platform has no positioning. It also keeps the tests independent of
// the device they run on.
QGeoPositionInfoSource *noSource(QObject *)
{
    return nullptr;
}

}

// The cache path is set before init(), so the tests work in the temporary folder and not in the
// user's cache. If a check fails here, Qt Test skips the test functions.
void TestWebMap::initTestCase()
{
    QVERIFY(m_root.isValid());
    CAppPaths::setCachePath(m_root.filePath(QStringLiteral("cache")));
    CAppPaths::init();
}

void TestWebMap::webRows()
{
    CWebDelegate web;
    // The valid indexes run from 0 to 9. The checks below take one index on each side of that
    // range, 10 and -1, and both have to answer -1 as their type.
    QCOMPARE(web.propertiesCount(), 10);
    QStringList texts;
    for (int i = 0; i < web.propertiesCount(); ++i)
        texts << web.getProperty(i);
    // The default texts are compared as one list, so a row that is added, removed or moved shows
    // up as well as a changed default. Only rows 1 and 7 start with a text, "1" and "0".
    QCOMPARE(texts, QStringList({"", "1", "", "", "", "", "", "0", "", ""}));
    QCOMPARE(web.propertyType(1), 2);
    QCOMPARE(web.propertyType(7), 2);
    QCOMPARE(web.propertyType(9), 10);
    QCOMPARE(web.propertyType(10), -1);
    QCOMPARE(web.propertyType(-1), -1);
    QCOMPARE(web.propertyEnumType(1), CAbstractGeneratedClass::EnumType);
    QCOMPARE(web.propertyEnumType(0), CAbstractGeneratedClass::NoEnumType);
    // No range check: any integer is kept.
    QVERIFY(web.setProperty(1, QStringLiteral("7")));
    QCOMPARE(web.getProperty(1), QStringLiteral("7"));
    for (int i = 0; i < 10; ++i)
        QVERIFY(!web.xmlFilterProperty(i));
}

// Scripts change the address and the local site; the return to design values restores the address with
// one signal and leaves the local site as the script set it, silently.
void TestWebMap::webArchiveIsSingle()
{
    CBlock block(CBlock::Web, nullptr);
    auto *web = delegateOf<CWebDelegate>(block);
    QVERIFY(web);
    // Written while design values are active, so this is the address that the return from script
    // values has to bring back.
    web->setWebUrl(QStringLiteral("https://design.example/"));
    setMode(CObjectPropertySelector::ScriptValue);
    web->setWebUrl(QStringLiteral("https://script.example/"));
    web->setWebArchive(QStringLiteral("site"));
    QCOMPARE(web->webUrl(), QStringLiteral("https://script.example/"));
    // The spies are made after the script's writes, so they count only what the return to design
    // values emits.
    QSignalSpy urlChanged(web, &CWebDelegate::webUrlChanged);
    QSignalSpy archiveChanged(web, &CWebDelegate::webArchiveChanged);
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(web->webUrl(), QStringLiteral("https://design.example/"));
    QCOMPARE(urlChanged.count(), 1);
    QCOMPARE(urlChanged.at(0).at(0).toString(), QStringLiteral("https://design.example/"));
    QCOMPARE(web->webArchive(), QStringLiteral("site"));
    QCOMPARE(archiveChanged.count(), 0);
    // The block's own getter gives the same local site, so the value left by the script is also
    // what the block reports.
    QCOMPARE(block.getWebArchive(), QStringLiteral("site"));
}

// The snapshot is listed among the files and the local site is not: "snap.png" and "site" give
// just "snap.png". The site is collected separately, through the magazine's webArchives(), as
// webArchiveExport shows.
void TestWebMap::webFiles()
{
    CWebDelegate web;
    QCOMPARE(web.files(), QStringList());
    web.setSnapshot(QStringLiteral("snap.png"));
    web.setWebArchive(QStringLiteral("site"));
    QCOMPARE(web.files(), QStringList({"snap.png"}));
}

// The pop-up behaviour is written by its key.
void TestWebMap::webDocument()
{
    CMagazine magazine;
    magazine.resetMagazine();
    // This page stays empty; the block goes on the page returned by the second call.
    magazine.createPage();
    auto *block = qobject_cast<CBlock *>(magazine.createPage()->createChild(CEnums::Block,
                                                                            QStringLiteral("Web")));
    QVERIFY(block);
    QCOMPARE(block->delegateType(), CBlock::Web);
    delegateOf<CWebDelegate>(*block)->setWebUrl(QStringLiteral("https://a.example/?q=1&r=2"));
    const QByteArray document = CXmlData::generateXmlContent(&magazine);
    QVERIFY(document.contains("<popupBehavior>CEnums::OpenInTheSameWindow</popupBehavior>"));
    // The address holds an ampersand on purpose: in the document it has to appear escaped, or the
    // XML would be malformed.
    QVERIFY(document.contains("https://a.example/?q=1&amp;r=2"));
}

// Set-URL switches to script values and sets the address; the same address changes nothing.
void TestWebMap::webSetUrl()
{
    CBlock block(CBlock::Web, nullptr);
    auto *web = delegateOf<CWebDelegate>(block);
    auto *adaptor = adaptorOf<CWebDelegateScriptAdaptor>(block);
    QVERIFY(adaptor);
    // Set on design values, before the action switches the mode. The first action then repeats
    // this address, so neither the switch nor the write may signal a change.
    web->setWebUrl(QStringLiteral("https://one.example/"));
    QSignalSpy urlChanged(web, &CWebDelegate::webUrlChanged);
    QSignalSpy blockChanged(block.scriptAdaptor(), SIGNAL(eventChanged()));
    // The test emits the action signal as a script would, and the adaptor's own connection does
    // the work. It runs at once, so the mode can be checked on the next line.
    emit adaptor->actionSetUrl(QStringLiteral("https://one.example/"));
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    QCOMPARE(urlChanged.count(), 0);
    QCOMPARE(blockChanged.count(), 0);
    emit adaptor->actionSetUrl(QStringLiteral("https://two.example/"));
    QCOMPARE(urlChanged.count(), 1);
    QCOMPARE(web->webUrl(), QStringLiteral("https://two.example/"));
    // The other actions only switch the mode; the view performs them.
    emit adaptor->actionReload();
    emit adaptor->actionRunJavaScript(QStringLiteral("1"));
    // Still the one change from the second address: reloading and running a script do not touch
    // the address.
    QCOMPARE(urlChanged.count(), 1);
}

// A web block's local site, a folder of the cache folder, travels in the package as "<name>.zip".
void TestWebMap::webArchiveExport()
{
    const QString name = QStringLiteral("a1b2c3d4e5f6a1b2c3d4e5f6a1b2c3d4");
    // The name is appended without a separator, so cachePath() has to end with one. The same holds
    // for the document file further down.
    const QString site = CAppPaths::cachePath() + name;
    QVERIFY(QDir().mkpath(site));
    QFile index(site + QStringLiteral("/index.html"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("<html><body>local</body></html>");
    // Closing flushes the page to disk before the export reads the folder.
    index.close();

    CMagazine magazine;
    magazine.resetMagazine();
    magazine.createPage();
    auto *block = qobject_cast<CBlock *>(magazine.createPage()->createChild(CEnums::Block,
                                                                            QStringLiteral("Web")));
    QVERIFY(block);
    delegateOf<CWebDelegate>(*block)->setWebArchive(name);
    // The magazine finds the site by going through its blocks' local sites; the name is the bare
    // folder name, without a path or ".zip".
    QCOMPARE(magazine.webArchives(), QStringList({name}));
    // The document is written into the cache folder beforehand because saveCacheFile() is given
    // only the output path. What goes into the package has to be in that folder or reachable from
    // the registered magazine.
    QFile document(CAppPaths::cachePath() + CVariables::magazineFilename());
    QVERIFY(document.open(QIODevice::WriteOnly));
    document.write(CXmlData::generateFileContent(&magazine));
    document.close();

    CContentController::setMagazine(&magazine);
    // The controller holds a plain pointer to a local magazine. The guard is declared after the
    // magazine and so runs before its destruction, also when a check returns early.
    const auto unregister = qScopeGuard([] { CContentController::setMagazine(nullptr); });
    const QString output = m_root.filePath(QStringLiteral("web.oka"));
    CCacheController controller;
    bool finished = false;
    QString error;
    PendingOperation *save = controller.saveCacheFile(output);
    // The operation may already be finished when it is returned, and its signal would then never
    // reach the connection made below. Both ways fill in the same flag and error text.
    if (save->isFinished()) {
        finished = true;
        error = save->error();
    }
    connect(save, &PendingOperation::finished, this, [&](PendingOperation *op) {
        finished = true;
        error = op->error();
    });
    // The wait runs the event loop, which lets the save proceed and deliver its signal. The limit
    // is 30 seconds in place of the usual five, as packing can be slow.
    QTRY_VERIFY_WITH_TIMEOUT(finished, 30000);
    QCOMPARE(error, QString());
    QString listError;
    const CCachePackage::ItemList items = CCachePackage::getItemsList(output, &listError);
    QVERIFY2(listError.isEmpty(), qPrintable(listError));
    QStringList names;
    for (const auto &item : items)
        names << item->fileName();
    // Only the presence of the site's archive is checked, not the full list; on failure the
    // message shows the names that were found.
    QVERIFY2(names.contains(name + QStringLiteral(".zip")), qPrintable(names.join(QLatin1Char(' '))));
}

void TestWebMap::mapRows()
{
    CGoogleMapsDelegate map;
    // The valid indexes run from 0 to 41, which is why 42 and -1 serve as the outside cases below.
    QCOMPARE(map.propertiesCount(), 42);
    QCOMPARE(map.getProperty(4), QStringLiteral("roadmap"));
    QCOMPARE(map.getProperty(9), QStringLiteral("13"));
    QCOMPARE(map.getProperty(12), QStringLiteral("Marked Location"));
    QCOMPARE(map.getProperty(29), QStringLiteral("-1"));
    QCOMPARE(map.getProperty(13), QStringLiteral("true"));
    QCOMPARE(map.getProperty(41), QStringLiteral("false"));
    QVERIFY(map.htmlCode().startsWith(QLatin1String("<!DOCTYPE html>")));
    QVERIFY(map.htmlCode().contains(QLatin1String("initMap")));
    // The page keeps a placeholder for the key, so the default code carries no real one.
    QVERIFY(map.htmlCode().contains(QLatin1String("YOUR_API_KEY")));
    map.setLat(55.755826);
    // Numbers become text with six significant digits, so 55.755826 reads back as "55.7558". The
    // geocoding requests show the same rounding.
    QCOMPARE(map.getProperty(7), QStringLiteral("55.7558"));
    // Text that is not a number is accepted and stored as 0; the row does not fall back to its
    // default of -1.
    QVERIFY(map.setProperty(29, QStringLiteral("abc")));
    QCOMPARE(map.getProperty(29), QStringLiteral("0"));
    // The filter begins at row 15: row 14 is not filtered, rows 15 and 41 are, and indexes outside
    // the table answer false.
    QVERIFY(!map.xmlFilterProperty(14));
    QVERIFY(map.xmlFilterProperty(15));
    QVERIFY(map.xmlFilterProperty(41));
    QVERIFY(!map.xmlFilterProperty(42));
    QVERIFY(!map.xmlFilterProperty(-1));
    QCOMPARE(map.propertyType(42), -1);
    QCOMPARE(map.propertyType(-1), -1);
    QCOMPARE(map.propertyType(41), 1);
    QCOMPARE(map.propertyType(31), 6);
    QVERIFY(!map.setProperty(42, QStringLiteral("x")));
    QCOMPARE(map.files(), QStringList());
}

// Copy takes the design values silently and leaves the script values; another kind changes nothing.
void TestWebMap::mapCopy()
{
    CGoogleMapsDelegate source;
    source.setZoom(5);
    CGoogleMapsDelegate map;
    // From here the map has a script zoom of 9 over its untouched design zoom, while the source
    // has a design zoom of 5. Copying in this mode shows which of the two layers is written.
    setMode(CObjectPropertySelector::ScriptValue);
    map.setZoom(9);
    QSignalSpy zoomChanged(&map, &CGoogleMapsDelegate::zoomChanged);
    map.copy(&source);
    QCOMPARE(map.zoom(), 9);
    QCOMPARE(zoomChanged.count(), 0);
    setMode(CObjectPropertySelector::ActualValue);
    // The copied 5 appears only now, because copy() wrote the design layer under the script's 9.
    QCOMPARE(map.zoom(), 5);
    CWebDelegate web;
    map.copy(&web);
    QCOMPARE(map.zoom(), 5);
    QCOMPARE(map.getProperty(4), QStringLiteral("roadmap"));
}

// The test starts at latitude 7 and longitude 3, so a 7 or a 3 in the expected columns means that
// the answer left that coordinate alone. The last column holds the exact geocoding requests, where
// an empty list means none.
void TestWebMap::geoIp_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QStringList>("geocoding");
    // The nested city object has to be skipped without harm to the coordinates. The values are
    // stored in full, but the request carries them rounded: 48.856613 becomes 48.8566.
    QTest::newRow("numbers") << QByteArray("{\"ip\":\"1.2.3.4\",\"city\":{\"n\":1},\"latitude\":48.856613,"
                                           "\"longitude\":2.3522}")
                             << 48.856613 << 2.3522
                             << QStringList({geocodingRequest(QStringLiteral("48.8566,2.3522"), ProjectKey)});
    // A latitude given as a string is read as 0, while the longitude is taken. A latitude of 0
    // counts as no position, so no address is asked for.
    QTest::newRow("string latitude") << QByteArray("{\"latitude\":\"48.85\",\"longitude\":2.35}") << 0.0 << 2.35
                                     << QStringList();
    // A latitude given as an object is ignored and the old 7 stays. Together with the new
    // longitude that is a usable position, so the request goes out for "7,2.35".
    QTest::newRow("object latitude") << QByteArray("{\"latitude\":{\"v\":1},\"longitude\":2.35}") << 7.0 << 2.35
                                     << QStringList({geocodingRequest(QStringLiteral("7,2.35"), ProjectKey)});
    QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << 7.0 << 3.0 << QStringList();
    // The empty body makes the server answer with status 500, so this row covers a failed request.
    QTest::newRow("empty body") << QByteArray() << 7.0 << 3.0 << QStringList();
}

// The city lookup asks the GeoIP service; its answer sets the coordinates and asks for the address.
void TestWebMap::geoIp()
{
    QFETCH(QByteArray, body);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QStringList, geocoding);
    SourceFactory factory(noSource);
    Services services;
    services.answerGeoIp(body);
    services.answerGeocoding("{\"results\":[]}");
    CBlock block(CBlock::GoogleMaps, nullptr);
    auto *map = delegateOf<CGoogleMapsDelegate>(block);
    auto *adaptor = adaptorOf<CGoogleMapsDelegateScriptAdaptor>(block);
    map->setGoogleApiKey(ProjectKey);
    setMode(CObjectPropertySelector::ScriptValue);
    // The start values are written in script mode because the action works on script values; set
    // earlier, they would be design values.
    map->setUserLatitude(7);
    map->setUserLongitude(3);
    emit adaptor->actionRetrieveUserCity();
    QTRY_COMPARE(services.geoIp.requests(), QStringList({"GET /json/"}));
    QTRY_COMPARE(map->userLongitude(), longitude);
    QCOMPARE(map->userLatitude(), latitude);
    QTRY_COMPARE(services.geocoding.requests(), geocoding);
    // Rows that expect no geocoding pass the comparison above at once. The extra wait gives an
    // unwanted request time to arrive before the list is compared again.
    QTest::qWait(200);
    QCOMPARE(services.geocoding.requests(), geocoding);
    QVERIFY(!map->isUserLocationFine());
}

// The city starts as "Old" and the other values start empty. A row that still expects "Old"
// therefore means that the answer was ignored as a whole, and in those rows the event is not
// raised either.
void TestWebMap::geocoding_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("raised");
    const QByteArray paris = "{\"long_name\":\"Paris\",\"short_name\":\"Paris\",\"types\":[\"locality\",\"political\"]}";
    const QByteArray region = "{\"long_name\":\"Ile-de-France\",\"types\":[\"administrative_area_level_1\"]}";
    const QByteArray france = "{\"long_name\":\"France\",\"short_name\":\"FR\",\"types\":[\"country\",\"political\"]}";
    const QByteArray usa = "{\"long_name\":\"United States\",\"short_name\":\"US\",\"types\":[\"country\"]}";
    // city, country, country code, city address, address, place, global code
    QTest::newRow("locality, region and country")
        << QByteArray("{\"plus_code\":{\"global_code\":\"8FW4V75V+8Q\"},\"results\":[{\"address_components\":[" + paris
                      + "," + region + "," + france
                      + "],\"formatted_address\":\"1 Rue \\\"A\\\", Paris\",\"place_id\":\"P1\"}]}")
        << QStringList({"Paris", "France", "FR", "Paris, Ile-de-France, France", "1 Rue \"A\", Paris", "P1",
                        "8FW4V75V+8Q"})
        << true;
    // Without a region the city address is the country alone: "France", not "Paris, France". The
    // fields missing from the answer end up empty.
    QTest::newRow("no region")
        << QByteArray("{\"results\":[{\"address_components\":[" + paris + "," + france + "]}]}")
        << QStringList({"Paris", "France", "FR", "France", "", "", ""}) << true;
    // No component is a locality here, so the city is taken from the compound code: "XXXX+XX
    // Paris, France" has one comma after the code and gives "Paris".
    QTest::newRow("city of the compound code")
        << QByteArray("{\"plus_code\":{\"compound_code\":\"XXXX+XX Paris, France\"},"
                      "\"results\":[{\"address_components\":[" + france + "]}]}")
        << QStringList({"Paris", "France", "FR", "France", "", "", ""}) << true;
    // With a region in between, "New York, NY, USA" has two commas, and the city is left empty
    // rather than guessed.
    QTest::newRow("compound code with a region")
        << QByteArray("{\"plus_code\":{\"compound_code\":\"XXXX+XX New York, NY, USA\"},"
                      "\"results\":[{\"address_components\":[" + usa + "]}]}")
        << QStringList({"", "United States", "US", "United States", "", "", ""}) << true;
    // An empty result list is a valid answer: it clears the old city and raises the event.
    QTest::newRow("empty results") << QByteArray("{\"results\":[]}")
                                   << QStringList({"", "", "", "", "", "", ""}) << true;
    // Components that are null, unlike an empty list, make the answer unusable: the old city stays
    // and no event is raised.
    QTest::newRow("components null") << QByteArray("{\"results\":[{\"address_components\":null}]}")
                                     << QStringList({"Old", "", "", "", "", "", ""}) << false;
    QTest::newRow("not JSON") << QByteArray("{") << QStringList({"Old", "", "", "", "", "", ""}) << false;
}

void TestWebMap::geocoding()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, values);
    QFETCH(bool, raised);
    SourceFactory factory(noSource);
    Services services;
    services.answerGeocoding(body);
    CBlock block(CBlock::GoogleMaps, nullptr);
    auto *map = delegateOf<CGoogleMapsDelegate>(block);
    auto *adaptor = adaptorOf<CGoogleMapsDelegateScriptAdaptor>(block);
    map->setGoogleApiKey(ProjectKey);
    map->setUserLocationCity(QStringLiteral("Old"));
    // The street address is written only for a fine location, so without this the first row's
    // address would stay empty.
    map->setIsUserLocationFine(true);
    // Both coordinates have to be set before the call, since a latitude of 0 would keep the
    // request from being sent.
    map->setUserLatitude(48.85);
    map->setUserLongitude(2.35);
    QSignalSpy retrieved(adaptor, &CGoogleMapsDelegateScriptAdaptor::eventRetrievedUserLocation);
    adaptor->getGeoLocation();
    QTRY_COMPARE(services.geocoding.requests().size(), 1);
    // An event that should not come cannot be waited for, so the test allows time for the reply to
    // be handled and then counts.
    QTest::qWait(200);
    QCOMPARE(retrieved.count(), raised ? 1 : 0);
    QCOMPARE(QStringList({map->userLocationCity(), map->userLocationCountry(), map->userLocationCountryCode(),
                          map->userLocationCityAddress(), map->userLocationAddress(),
                          map->userLocationGooglePlace(), map->userLocationGlobalCode()}),
             values);
}

// The city lookup marks the location as not fine, so the street address is left alone.
void TestWebMap::cityLookupKeepsAddress()
{
    SourceFactory factory(noSource);
    Services services;
    services.answerGeoIp("{\"latitude\":48.85,\"longitude\":2.35}");
    services.answerGeocoding("{\"results\":[{\"address_components\":[],\"formatted_address\":\"New\"}]}");
    CBlock block(CBlock::GoogleMaps, nullptr);
    auto *map = delegateOf<CGoogleMapsDelegate>(block);
    auto *adaptor = adaptorOf<CGoogleMapsDelegateScriptAdaptor>(block);
    map->setGoogleApiKey(ProjectKey);
    // The location starts as fine, so the final check proves that the lookup itself cleared the
    // mark.
    map->setIsUserLocationFine(true);
    map->setUserLocationAddress(QStringLiteral("Kept"));
    QSignalSpy retrieved(adaptor, &CGoogleMapsDelegateScriptAdaptor::eventRetrievedUserLocation);
    emit adaptor->actionRetrieveUserCity();
    // The event comes at the end of the chain, after the GeoIP answer and the geocoding answer
    // that follows it. Only then does an unchanged address show that "New" was passed over.
    QTRY_COMPARE(retrieved.count(), 1);
    QCOMPARE(map->userLocationAddress(), QStringLiteral("Kept"));
    QVERIFY(!map->isUserLocationFine());
}

// The device's position sets the location and asks for its address; an error falls back to GeoIP. The
// source is made at the first request, once.
void TestWebMap::positionSource()
{
    // Both locals are captured by reference and so are declared before the factory that uses them.
    CFakePositionSource *fake = nullptr;
    int made = 0;
    SourceFactory factory([&](QObject *parent) {
        ++made;
        return fake = new CFakePositionSource(parent);
    });
    Services services;
    services.answerGeocoding("{\"results\":[{\"address_components\":[],\"formatted_address\":\"Street 1\"}]}");
    // The fallback's answer has no coordinates; the test only needs to see that the GeoIP service
    // is asked.
    services.answerGeoIp("{}");
    CBlock block(CBlock::GoogleMaps, nullptr);
    auto *map = delegateOf<CGoogleMapsDelegate>(block);
    auto *adaptor = adaptorOf<CGoogleMapsDelegateScriptAdaptor>(block);
    // Creating the block and its adaptor must not touch the platform's positioning; the source is
    // made by the first action.
    QCOMPARE(made, 0);
    QCOMPARE(adaptor->positionSource(), nullptr);
    map->setGoogleApiKey(ProjectKey);
    emit adaptor->actionRetrieveUserLocation();
    QVERIFY(fake);
    QCOMPARE(adaptor->positionSource(), fake);
    QVERIFY(fake->running);
    // A position on the equator marks the location as fine and stops the updates, but a latitude
    // of 0 sends no geocoding request.
    fake->send(0, 2.35);
    QVERIFY(map->isUserLocationFine());
    QVERIFY(!fake->running);
    QTest::qWait(200);
    QCOMPARE(services.geocoding.requests(), QStringList());

    // The updates were stopped after the first position, so each new request has to start the same
    // source again.
    emit adaptor->actionRetrieveUserLocation();
    fake->send(48.85, 2.35);
    QCOMPARE(map->userLatitude(), 48.85);
    QCOMPARE(map->userLongitude(), 2.35);
    QTRY_COMPARE(map->userLocationAddress(), QStringLiteral("Street 1"));
    // The list holds this one request, which also confirms that the earlier position with latitude
    // 0 sent none.
    QCOMPARE(services.geocoding.requests(),
             QStringList({geocodingRequest(QStringLiteral("48.85,2.35"), ProjectKey)}));

    emit adaptor->actionRetrieveUserLocation();
    // The error stops the updates, clears the fine mark and asks the GeoIP service instead.
    fake->fail();
    QVERIFY(!fake->running);
    QVERIFY(!map->isUserLocationFine());
    QTRY_COMPARE(services.geoIp.requests(), QStringList({"GET /json/"}));
    QCOMPARE(made, 1);
}

void TestWebMap::noPositionSource()
{
    // The checks below read debug lines of this category, which would not be logged without the
    // rule. The guard clears the rule again on any way out of the test.
    QLoggingCategory::setFilterRules(QStringLiteral("core.scripting.adaptor.delegate.debug=true"));
    const auto rules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    int asked = 0;
    SourceFactory factory([&asked](QObject *parent) {
        ++asked;
        return noSource(parent);
    });
    CMessageLog log;
    CBlock block(CBlock::GoogleMaps, nullptr);
    auto *adaptor = adaptorOf<CGoogleMapsDelegateScriptAdaptor>(block);
    // A map that does not ask for the user's position asks the platform for nothing.
    QCOMPARE(asked, 0);
    QVERIFY(!CMessageLog::contains(QStringLiteral("QGeoPositionInfoSource")));
    emit adaptor->actionRetrieveUserLocation();
    QVERIFY(CMessageLog::contains(QStringLiteral("QGeoPositionInfoSource FAIL")));
    QCOMPARE(adaptor->positionSource(), nullptr);
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    // A missing source must not disable the adaptor: another action still gets through.
    emit adaptor->actionSetZoom(4);
    QVERIFY(CMessageLog::contains(QStringLiteral("doActionSetZoom 4")));
    // Found missing once, the source is not asked for again, by this map nor by another.
    CBlock other(CBlock::GoogleMaps, nullptr);
    emit adaptorOf<CGoogleMapsDelegateScriptAdaptor>(other)->actionRetrieveUserLocation();
    emit adaptor->actionRetrieveUserLocation();
    // Three location requests from two maps led to a single call of the factory, so the result "no
    // source" is remembered for the class and not for one adaptor.
    QCOMPARE(asked, 1);
    QCOMPARE(CMessageLog::lines().filter(QStringLiteral("QGeoPositionInfoSource FAIL")).size(), 1);
}

// The project key is set in all rows, and an empty sent key means that no geocoding request may go
// out. The player uses the project key even when a built-in key is stored. The editor without a
// built-in key sends nothing and does not fall back to the project's.
void TestWebMap::keysAndHosts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("builtInKey");
    QTest::addColumn<bool>("hosts");
    QTest::addColumn<QString>("sentKey");
    QTest::newRow("player") << int(CContentController::Viewer) << BuiltInKey << true << ProjectKey;
    QTest::newRow("editor") << int(CContentController::Editor) << BuiltInKey << true << BuiltInKey;
    QTest::newRow("preview") << int(CContentController::EditorPreview) << BuiltInKey << true << BuiltInKey;
    QTest::newRow("editor without key") << int(CContentController::Editor) << QString() << true << QString();
    QTest::newRow("hosts unset") << int(CContentController::Viewer) << BuiltInKey << false << QString();
}

// The key of the application mode goes out, and only there: no log line holds it.
void TestWebMap::keysAndHosts()
{
    QFETCH(int, mode);
    QFETCH(QString, builtInKey);
    QFETCH(bool, hosts);
    QFETCH(QString, sentKey);
    // Debug output is switched on so that the lines that might hold a key are really written; the
    // search for the keys at the end depends on it.
    QLoggingCategory::setFilterRules(QStringLiteral("core.scripting.adaptor.delegate.debug=true"));
    CContentController::setAppMode(CContentController::AppMode(mode));
    QSettings().setValue(CGoogleMapsDelegateScriptAdaptor::builtInKeyKey, builtInKey);
    // The application mode and the stored key outlive the test, so the guard returns to the viewer
    // mode and removes the key even after a failed check.
    const auto restore = qScopeGuard([] {
        QLoggingCategory::setFilterRules(QString());
        CContentController::setAppMode(CContentController::Viewer);
        QSettings().remove(CGoogleMapsDelegateScriptAdaptor::builtInKeyKey);
    });
    SourceFactory factory(noSource);
    Services services;
    // The Services constructor has just stored both addresses, so they can only be removed after
    // it.
    if (!hosts) {
        QSettings().remove(CGoogleMapsDelegateScriptAdaptor::geoIpUrlKey);
        QSettings().remove(CGoogleMapsDelegateScriptAdaptor::geocodingUrlKey);
    }
    services.answerGeoIp("{\"latitude\":48.85,\"longitude\":2.35}");
    services.answerGeocoding("{\"results\":[]}");
    CMessageLog log;
    CBlock block(CBlock::GoogleMaps, nullptr);
    auto *map = delegateOf<CGoogleMapsDelegate>(block);
    auto *adaptor = adaptorOf<CGoogleMapsDelegateScriptAdaptor>(block);
    map->setGoogleApiKey(ProjectKey);
    // The map view's page gets the built-in key in the modes that use it.
    QCOMPARE(CGoogleMapsDelegateScriptAdaptor::builtInKey(),
             mode == CContentController::Viewer ? QString() : builtInKey);
    emit adaptor->actionRetrieveUserCity();
    // For the editor row this is the request for "48.85,2.35" with the key builtInKey-91c2; the
    // rows without a key to send expect an empty list.
    const QStringList expected = sentKey.isEmpty() ? QStringList()
                                 : QStringList({geocodingRequest(QStringLiteral("48.85,2.35"), sentKey)});
    if (hosts)
        QTRY_COMPARE(services.geoIp.requests().size(), 1);
    QTRY_COMPARE(services.geocoding.requests(), expected);
    QTest::qWait(200);
    QCOMPARE(services.geocoding.requests(), expected);
    // Without an address in the settings the lookup must not reach the local server at all.
    if (!hosts)
        QCOMPARE(services.geoIp.requests(), QStringList());
    // This shows that the log was recording during the request; otherwise the two checks below
    // would pass on an empty log.
    QVERIFY(CMessageLog::contains(QStringLiteral("getGeoLocation")) || !hosts);
    QVERIFY(!CMessageLog::contains(ProjectKey));
    QVERIFY(!CMessageLog::contains(BuiltInKey));
}

// A loaded map that shows the user's location asks the GeoIP service for the city, and the load leaves the
// project on design values: the run-time values of the blocks after the map are design values too.
void TestWebMap::loadAsksForCity()
{
    SourceFactory factory(noSource);
    Services services;
    // The answer has no coordinates, so the test stays with the one GeoIP request and no address
    // lookup follows.
    services.answerGeoIp("{}");
    CMagazine source;
    source.resetMagazine();
    source.createPage();
    CPage *page = source.createPage();
    // The order matters: the map comes first, so the controls block is loaded after it and would
    // be the one to suffer if the map's request left the project on script values.
    QVERIFY(page->createChild(CEnums::Block, QStringLiteral("GoogleMaps")));
    QVERIFY(page->createChild(CEnums::Block, QStringLiteral("Controls")));
    CProject project;
    QVERIFY(project.loadFromData(CXmlData::generateFileContent(&source), false));
    // The map's request switches to script values, as any action does, so the load has to restore
    // the mode before it returns.
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ActualValue);
    QTRY_COMPARE(services.geoIp.requests(), QStringList({"GET /json/"}));
    // Pages count from 0, so this is the second page, the one with the blocks. On it the map is
    // block 0 and the controls block is block 1.
    CPage *loaded = project.magazine()->pageAtAbs(1);
    QVERIFY(loaded && loaded->blockAt(1));
    auto *control = delegateOf<CControlsDelegate>(*loaded->blockAt(1));
    QVERIFY(control);
    // The round trip makes the control drop its script values and take back its design values, so
    // the text checked next is what the load stored as design value.
    setMode(CObjectPropertySelector::ScriptValue);
    setMode(CObjectPropertySelector::ActualValue);
    QVERIFY(control->isTextEmpty());
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
KESTROVA_TEST_MAIN(TestWebMap)
#include "tst_web_map.moc"
