// The engine controller started as tests and tools start it (initTest), offscreen: the QML type table,
// the context properties, loading projects, the analytics client, the identity, the event filter.
#include "canalytics.h"
#include "capplicationeventfilter.h"
#include "utilities/cappaths.h"
#include "ccachecontroller.h"
#include "ccachepackage.h"
#include "ccachepackageitem.h"
#include "ccontentcontroller.h"
#include "kinds/cdelegatesinfo.h"
#include "chttptestserver.h"
#include "tree/cblock.h"
#include "tree/cmagazine.h"
#include "styles/cstylemagazine.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpointersmodel.h"
#include "tree/cproject.h"
#include "utilities/cqrcreader.h"
#include "csampleproject.h"
#include "cuserquestion.h"
#include "utilities/cvariables.h"
#include "cxmldata.h"
#include "ganalytics.h"
#include "utilities/pendingoperation.h"
#include "widgetstestmain.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QImage>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

using KestrovaTest::runTool;
using KestrovaTest::ToolResult;

// Runs the engine controller's tests in one process, sharing a single controller and one temporary
// folder. Qt Test calls the private slots in the order they are declared, so the cache path is set
// first, startsOnce then creates the controller in m_controller, and the tests below it use that
// object until cleanupTestCase deletes it. Tests that touch the controller first check the
// pointer, so a failed start shows up as failed checks and not as a crash. Packages, probe files
// and the tools' home lie under m_root. Project, application mode and QSettings values carry over
// from one test to the next, which is why several tests put back or remove what they set.
class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsOnce();
    void qmlTypes_data();
    void qmlTypes();
    void typeTableListing();
    void contextProperties();
    void cachePackageImage();
    void qmlCheckTool();
    void dataPathOfPackage_data();
    void dataPathOfPackage();
    void importThenLoad();
    void truncatedPackage();
    void units();
    void appModeSignal();
    void cursor();
    void basicRenderLoop();
    void splashImage();
    void identity_data();
    void identity();
    void identityTool();
    void identitySecretSetting();
    void shellCommandWithoutShell();
    void networkCacheSize();
    void analyticsHits_data();
    void analyticsHits();
    void analyticsRefused();
    void analyticsWithoutHost();
    void analyticsBoundedWait();
    void analyticsClientId();
    void fileOpenEvents_data();
    void fileOpenEvents();
    void pressesOutsideQuickView();
    void cleanupTestCase();

private:
    // A package with the document of a small project and a 20 x 10 "image.png"; its path.
    QString writePackage(const QString &name);
    // What waitFor saw. A time-out leaves both defaults, finished false and an empty error, so a
    // caller that expects success has to check finished as well as error.
    struct Outcome
    {
        bool finished = false;
        QString error;
    };
    // Waits until the operation (which deletes itself once it has reported) and the cache controller
    // are done.
    Outcome waitFor(PendingOperation *operation);

    // Qt removes this folder with the test object, which is after cleanupTestCase has deleted the
    // controller whose cache lies in it.
    QTemporaryDir m_root;
    // Null until startsOnce has run. Deleted by hand in cleanupTestCase, as nothing here gives it
    // a parent.
    CContentController *m_controller = nullptr;
};

// The cache path has to be set before startsOnce creates the controller, so that the engine starts
// with its cache inside the temporary folder.
void TestEngine::initTestCase()
{
    QVERIFY(m_root.isValid());
    CAppPaths::setCachePath(m_root.filePath(QStringLiteral("cache")));
}

// The first call creates the controller and the second must be turned away with its own code,
// leaving the same instance in place. The static magazine() and the project's magazine must be one
// object, because later tests reach it through the project.
void TestEngine::startsOnce()
{
    QCOMPARE(CContentController::initTest(CContentController::Viewer), CContentController::InitOk);
    m_controller = CContentController::instance();
    QVERIFY(m_controller && m_controller->qmlEngine());
    QCOMPARE(CContentController::initTest(CContentController::Viewer), CContentController::InitAlreadyInitialized);
    QCOMPARE(CContentController::instance(), m_controller);
    QCOMPARE(CContentController::magazine(), m_controller->project()->magazine());
}

// Each row is a small QML document and a part of the error expected from it; an empty error means
// that the type can be created.
void TestEngine::qmlTypes_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QString>("error");
    QTest::newRow("C++-only") << QByteArray("import CPage 1.0\nCPage {}") << "You try to construct C++-only class!";
    QTest::newRow("selector") << QByteArray("import ObjectPropertySelector 1.0\nObjectPropertySelector {}")
                              << "ObjectPropertySelector is a singleton class";
    QTest::newRow("enums") << QByteArray("import Enums 1.0\nEnums {}") << "Unable to construct uncreatable type.";
    QTest::newRow("adaptor") << QByteArray("import ScriptAdaptor 1.0\nBlockScriptAdaptor {}")
                             << "Script adaptor creation is not allowed";
    QTest::newRow("barcode") << QByteArray("import QZXing 1.0\nQZXing {}") << QString();
    QTest::newRow("pointers") << QByteArray("import CPointersModel 1.0\nCPointersModel {}") << QString();
    QTest::newRow("page model") << QByteArray("import PageModel 1.0\nPageModel {}") << QString();
    QTest::newRow("sql model") << QByteArray("import SqlModel 1.0\nSqlModel {}") << QString();
}

// create() returns null when the document has errors, so an uncreatable type is recognised by a
// null object together with the reason text in errorString().
void TestEngine::qmlTypes()
{
    QFETCH(QByteArray, qml);
    QFETCH(QString, error);
    QVERIFY(m_controller);
    QQmlComponent component(m_controller->qmlEngine());
    // The file need not exist: the text comes from setData, and the URL only names it in messages
    // and serves as its base address.
    component.setData(qml, QUrl(QStringLiteral("file:///probe.qml")));
    std::unique_ptr<QObject> object(component.create());
    if (error.isEmpty()) {
        QVERIFY2(object, qPrintable(component.errorString()));
    } else {
        QVERIFY(!object);
        QVERIFY2(component.errorString().contains(error), qPrintable(component.errorString()));
    }
}

// Checks the whole listing of registered types as the tool prints it: the number of rows, the
// order of the kinds' rows, and a sample of single rows with module, version and reason.
void TestEngine::typeTableListing()
{
    const ToolResult result = runTool({QStringLiteral("qml"), QStringLiteral("types")});
    QCOMPARE(result.exitCode, 0);
    QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // takeLast also removes the provider line, so the counts and positions below are about type
    // rows alone.
    QCOMPARE(lines.takeLast(), QStringLiteral("provider Firebase"));
    // The engine's own 52 rows, then a row for the delegate class of every kind of the kinds table, in the
    // kinds' order with the PDF viewer's last.
    const int kinds = CBlock::DelegateTypeCount;
    QCOMPARE(lines.size(), 52 + kinds);
    QCOMPARE(lines.first(), QStringLiteral("CPointersModel CPointersModel 1.0 creatable"));
    QVector<int> kindOrder;
    // Builds the expected order by leaving the PDF viewer out and appending it afterwards. With
    // four kinds and the viewer at 1, the order would be 0, 2, 3, 1.
    for (int kind = 0; kind < kinds; ++kind) {
        if (kind != CBlock::PdfViewer)
            kindOrder.append(kind);
    }
    kindOrder.append(CBlock::PdfViewer);
    // The kinds' rows end the listing, so the last "kinds" lines are matched one to one with
    // kindOrder.
    const QStringList kindLines = lines.mid(lines.size() - kinds);
    for (int i = 0; i < kinds; ++i) {
        const QString className = QString::fromLatin1(CDelegatesInfo::className(kindOrder.at(i)));
        QVERIFY2(kindLines.at(i).startsWith(QStringLiteral("%1 %1 1.0 uncreatable ").arg(className)),
                 qPrintable(kindLines.at(i)));
    }
    QVERIFY(lines.last().startsWith(QStringLiteral("CPdfViewerDelegate CPdfViewerDelegate 1.0 uncreatable")));
    QCOMPARE(lines.filter(QStringLiteral(" ScriptAdaptor 1.0 uncreatable Script adaptor creation")).size(), 5);
    // Of the engine's own 52 rows 26 are uncreatable, and so is the row of every kind. filter()
    // counts lines, not matches, so the Enums row counts once although its reason repeats the
    // word. A newly registered type changes this number or only the total above, depending on
    // whether QML may create it.
    QCOMPARE(lines.filter(QStringLiteral(" uncreatable ")).size(), 26 + kinds);
    QVERIFY(lines.contains(QStringLiteral("Request Kestrova.Http 1.0 uncreatable You try to construct singletone class!")));
    QVERIFY(lines.contains(QStringLiteral("QZXingFilter QZXing 1.0 creatable")));
    QVERIFY(lines.contains(QStringLiteral("LottieAnimation Kestrova.Lottie 1.0 creatable")));
    QVERIFY(lines.contains(QStringLiteral("Enums Enums 1.0 uncreatable Unable to construct uncreatable type.")));
    QVERIFY(lines.contains(QStringLiteral("QmlTableModel QmlTableModel 1.0 creatable")));
    QVERIFY(lines.contains(QStringLiteral("SqlModel SqlModel 1.0 creatable")));
}

// QML finds the engine's objects by these names, so each name must lead to the very object the C++
// side uses; pointers are compared, not contents. "magazineData" and "document" are two names for
// one magazine.
void TestEngine::contextProperties()
{
    QVERIFY(m_controller);
    CMagazine *magazine = m_controller->project()->magazine();
    const QList<QPair<QString, QObject *>> expected = {
        {QStringLiteral("controller"), m_controller},
        {QStringLiteral("project"), m_controller->project()},
        {QStringLiteral("cacheController"), m_controller->cacheController()},
        {QStringLiteral("magazineData"), magazine},
        {QStringLiteral("document"), magazine},
        {QStringLiteral("magazineStyle"), magazine->magazineStyle()},
        {QStringLiteral("qrcReader"), CQrcReader::instance()},
        {QStringLiteral("appPaths"), CAppPaths::instance()},
        {QStringLiteral("variables"), CVariables::instance()},
        {QStringLiteral("pointersModel"), m_controller->pointersModel()},
        {QStringLiteral("propertySelector"), CObjectPropertySelector::instance()},
    };
    QQmlContext *context = m_controller->qmlEngine()->rootContext();
    for (const auto &pair : expected)
        QVERIFY2(context->contextProperty(pair.first).value<QObject *>() == pair.second, qPrintable(pair.first));
    // The swipe of the pointers model reaches the project root.
    QLoggingCategory::setFilterRules(QStringLiteral("core.magazine.services.debug=true"));
    // Qt Test fails the function if this message never comes, so the expectation is itself the
    // check that the signal emitted next arrives with 5 and -3.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^swipe 5 -3 ")));
    emit m_controller->pointersModel()->swipeChanged(5, -3);
}

// Writes the document and the image to a folder of their own, "source-" plus the name, and packs
// both into one file under m_root. Any failure gives an empty string, which callers check before
// they use the path.
QString TestEngine::writePackage(const QString &name)
{
    const QString source = m_root.filePath(QStringLiteral("source-") + name);
    QDir().mkpath(source);
    CMagazine magazine;
    magazine.resetMagazine();
    CSampleProject::build(&magazine);
    QFile document(source + QStringLiteral("/magazine.mgp"));
    if (!document.open(QIODevice::WriteOnly) || document.write(CXmlData::generateFileContent(&magazine)) <= 0)
        return QString();
    // Closing flushes the document to disk; the package reads it by its file name further down.
    document.close();
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    if (!image.save(source + QStringLiteral("/image.png")))
        return QString();
    const QString output = m_root.filePath(name);
    CCachePackage package;
    QString error;
    // The connection is made before exportItems, as a failure is known here only through this
    // signal. The error is read as soon as exportItems returns, so a failure has to be reported
    // within the call to be seen.
    connect(&package, &CCachePackage::operationFailed, [&error](const QString &text) { error = text; });
    const QList<CCachePackageItem *> items = {
        new CCachePackageItem(document.fileName(), CCachePackageItem::DocumentItem, &package),
        new CCachePackageItem(source + QStringLiteral("/image.png"), CCachePackageItem::DataItem, &package)};
    package.exportItems(output, items);
    return error.isEmpty() ? output : QString();
}

// Spins the event loop in steps of 50 ms, at most 600 times, so for about 30 seconds. Both
// conditions must hold together: the operation has reported and the cache controller is idle, so
// that the next load does not meet one still running.
TestEngine::Outcome TestEngine::waitFor(PendingOperation *operation)
{
    Outcome outcome;
    // Context object of the connection below. It is declared after outcome and so destroyed before
    // it, which cuts the connection when the function returns; a report that comes after a
    // time-out cannot write to a dead local.
    QObject guard;
    // An operation may have finished before this call, and its signal would then not come again,
    // so the state is read first. Once connected, the operation is not touched any more, since it
    // may delete itself during the loop.
    if (operation->isFinished())
        outcome = {true, operation->error()};
    else
        connect(operation, &PendingOperation::finished, &guard,
                [&outcome](PendingOperation *finished) { outcome = {true, finished->error()}; });
    CCacheController *cache = m_controller->cacheController();
    for (int i = 0; i < 600 && !(outcome.finished && cache->currentOperation() == CCacheController::Idle); ++i)
        QTest::qWait(50);
    return outcome;
}

// Opens a package and shows its picture through the "cache:" address, the way a page's QML would.
// The page count is compared right after openCachePackage, with no waiting, so the document must
// be loaded when that call returns.
void TestEngine::cachePackageImage()
{
    QVERIFY(m_controller);
    const QString package = writePackage(QStringLiteral("image.oka"));
    QVERIFY(!package.isEmpty());
    m_controller->openCachePackage(package);
    // The expected page count comes from building the same sample again, so the test holds when
    // the sample project changes.
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);
    QCOMPARE(m_controller->project()->magazine()->pageCountAbs(), sample.pageCountAbs());
    QQmlComponent component(m_controller->qmlEngine());
    component.setData("import QtQuick 2.0\nImage { source: \"cache:/image.png\" }", QUrl());
    std::unique_ptr<QObject> image(component.create());
    QVERIFY2(image, qPrintable(component.errorString()));
    // The image may become ready only after the event loop has run, so the status is polled
    // instead of being read once.
    QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
    // 20 x 10 is the size writePackage draws, which shows that the picture came from the package
    // and is not a substitute.
    QCOMPARE(image->property("sourceSize").toSize(), QSize(20, 10));
}

// Runs the tool's "qml check" twice as a separate process: once on a file whose properties bind to
// the context objects, where the values are printed, and once on a file that creates a C++-only
// type, which must be refused.
void TestEngine::qmlCheckTool()
{
    const QString folder = m_root.filePath(QStringLiteral("check"));
    QVERIFY(QDir().mkpath(folder));
    const QString package = folder + QStringLiteral("/s.oka");
    QCOMPARE(runTool({QStringLiteral("sample"), package}).exitCode, 0);
    QFile probe(folder + QStringLiteral("/probe.qml"));
    QVERIFY(probe.open(QIODevice::WriteOnly));
    probe.write("import QtQuick 2.0\nItem {\n    property int pages: magazineData.pageCountAbs\n"
                "    property int appMode: controller.appMode\n}\n");
    // The tool is another process, so the text has to be on disk before it starts.
    probe.close();
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);
    const ToolResult result =
        runTool({QStringLiteral("qml"), QStringLiteral("check"), QStringLiteral("--project"), package, probe.fileName()},
                m_root.filePath(QStringLiteral("tool-home")));
    QCOMPARE(result.exitCode, 0);
    // The properties are printed in the order the file declares them, and an appMode of 0 is
    // expected from the tool's engine.
    QCOMPARE(result.out, QStringLiteral("pages: %1\nappMode: 0\n").arg(sample.pageCountAbs()));

    QFile bad(folder + QStringLiteral("/bad.qml"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("import QtQuick 2.0\nimport CPage 1.0\nItem { CPage {} }\n");
    bad.close();
    const ToolResult refused = runTool({QStringLiteral("qml"), QStringLiteral("check"), bad.fileName()},
                                       m_root.filePath(QStringLiteral("tool-home")));
    QCOMPARE(refused.exitCode, 1);
    // A refused file prints nothing on standard output; the reason goes to standard error alone.
    QVERIFY(refused.out.isEmpty());
    QVERIFY2(refused.err.contains(QStringLiteral("You try to construct C++-only class!")), qPrintable(refused.err));
}

// The data path is the package's folder with "cache/" added. The folder keeps its own separators,
// so "C:\p\a.oka" gives "C:\p\cache/" with both kinds of slash, and a bare name with no folder
// gives just "cache/".
void TestEngine::dataPathOfPackage_data()
{
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("dataPath");
    QTest::newRow("backslashes") << "C:\\p\\a.oka" << "C:\\p\\cache/";
    QTest::newRow("bare name") << "a.oka" << "cache/";
    QTest::newRow("slashes") << "/x/y/a.oka" << "/x/y/cache/";
}

// loadPackedProject must set the data path at once, before its operation has done any work, so the
// path is read without running the event loop in between.
void TestEngine::dataPathOfPackage()
{
    QFETCH(QString, package);
    QFETCH(QString, dataPath);
    QVERIFY(m_controller);
    PendingOperation *operation = m_controller->loadPackedProject(package);
    // dataPath() is read with this switch on, and the switch goes off again before the comparison:
    // QCOMPARE leaves the function when it fails, and later tests would then run with the switch
    // still on.
    CAppPaths::setUseDataFromResources(true);
    const QString set = CAppPaths::dataPath();
    CAppPaths::setUseDataFromResources(false);
    QCOMPARE(set, dataPath);
    // None of the rows' packages is expected to exist, so the load must end with an error. Waiting
    // for it also leaves the cache controller idle for the next row.
    QVERIFY(!waitFor(operation).error.isEmpty());
}

// Loading a packed project takes two steps: the operation unpacks it into the cache and announces
// the document's path through cacheImported, then loadProjectFromFile opens that document.
void TestEngine::importThenLoad()
{
    QVERIFY(m_controller);
    const QString package = writePackage(QStringLiteral("import.oka"));
    QVERIFY(!package.isEmpty());
    // An earlier test has already opened the same sample. Without the reset the page count at the
    // end would match even if nothing were loaded.
    m_controller->project()->reset();
    // The spy has to exist before the load starts, or an early signal would be missed.
    QSignalSpy imported(m_controller->cacheController(), &CCacheController::cacheImported);
    const Outcome outcome = waitFor(m_controller->loadPackedProject(package));
    QVERIFY(outcome.finished);
    QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
    QCOMPARE(imported.count(), 1);
    const QString document = imported.first().first().toString();
    QCOMPARE(document, CAppPaths::cachePath() + CVariables::magazineFilename());
    QVERIFY(m_controller->loadProjectFromFile(document));
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);
    QCOMPARE(m_controller->project()->magazine()->pageCountAbs(), sample.pageCountAbs());
}

// Half a package must end in an error and must not be announced as imported, so that nobody goes
// on to open an incomplete document.
void TestEngine::truncatedPackage()
{
    QVERIFY(m_controller);
    const QString package = writePackage(QStringLiteral("whole.oka"));
    QFile whole(package);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(m_root.filePath(QStringLiteral("cut.oka")));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    QSignalSpy imported(m_controller->cacheController(), &CCacheController::cacheImported);
    const Outcome outcome = waitFor(m_controller->loadPackedProject(cut.fileName()));
    // Checked apart from the error so that an operation which hangs is told from one that ends
    // without reporting a problem.
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.error.isEmpty());
    QCOMPARE(imported.count(), 0);
}

// Negative lengths mirror positive ones: 10 gives 13 and -10 gives -13. sp leaves 10 as it is.
void TestEngine::units()
{
    QVERIFY(m_controller);
    QCOMPARE(m_controller->px(10), 13);
    QCOMPARE(m_controller->px(-10), -13);
    QCOMPARE(m_controller->sp(10), 10);
}

// Three calls but two signals: Viewer to EditorPreview, the same mode again, which must stay
// silent, and back to Viewer. The count relies on the mode being Viewer on entry, so tests that
// change the mode return to it.
void TestEngine::appModeSignal()
{
    QVERIFY(m_controller);
    QSignalSpy changed(m_controller, &CContentController::appModeChanged);
    CContentController::setAppMode(CContentController::EditorPreview);
    CContentController::setAppMode(CContentController::EditorPreview);
    CContentController::setAppMode(CContentController::Viewer);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(m_controller->property("appMode").toInt(), int(CContentController::Viewer));
}

// Hiding the cursor works by a blank override cursor and only outside the editor: in Editor mode
// the same call must leave the application without an override.
void TestEngine::cursor()
{
    QVERIFY(m_controller);
    CContentController::setAppMode(CContentController::Editor);
    m_controller->setCursorEnabled(false);
    QVERIFY(!QGuiApplication::overrideCursor());
    // Enables the cursor again while still in Editor mode, so that the Viewer half begins from the
    // enabled state.
    m_controller->setCursorEnabled(true);
    CContentController::setAppMode(CContentController::Viewer);
    m_controller->setCursorEnabled(false);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    m_controller->setCursorEnabled(true);
    QVERIFY(!QGuiApplication::overrideCursor());
    // An image that cannot be read is reported by false and must leave no override cursor behind.
    QVERIFY(!m_controller->setOverrideCursor(m_root.filePath(QStringLiteral("missing.png"))));
    QVERIFY(!QGuiApplication::overrideCursor());
}

// Covers where the choice is stored, when the user is asked to restart, and that a stored choice
// gives way only to the force argument.
void TestEngine::basicRenderLoop()
{
    QVERIFY(m_controller);
    QStringList asked;
    // Stands in for the dialog, which would block the test. Each question adds three texts, so a
    // list of 3 means one question and 6 means two. Returning false declines the offer to exit, so
    // the process goes on.
    CUserQuestion::setHook([&asked](const QString &text, const QString &yes, const QString &no) {
        asked << text << yes << no;
        return false;
    });
    const QString name = QCoreApplication::applicationName();
    // A stored choice would make the first call do nothing, so the test begins without one.
    QSettings().remove(QStringLiteral("basicRenderLoop"));
    m_controller->setBasicRenderLoop(true);
    QCOMPARE(QSettings().value(QStringLiteral("basicRenderLoop")).toBool(), true);
    // The choice must also reach the settings of a second application name of the same
    // organization, while the running application's own name is unchanged afterwards.
    QCOMPARE(QSettings(QCoreApplication::organizationName(), QStringLiteral("KestrovaPlayer"))
                 .value(QStringLiteral("basicRenderLoop"))
                 .toBool(),
             true);
    QCOMPARE(QCoreApplication::applicationName(), name);
    QCOMPARE(asked.size(), 3);
    QVERIFY(asked.at(0).startsWith(QStringLiteral("<h3>Restart to apply changes</h3>")));
    QCOMPARE(asked.at(1), QStringLiteral("Exit now"));
    // An existing choice is kept unless forced.
    m_controller->setBasicRenderLoop(false);
    // The value is still true and no question was added, so a call that changes nothing does not
    // ask for a restart either.
    QCOMPARE(QSettings().value(QStringLiteral("basicRenderLoop")).toBool(), true);
    QCOMPARE(asked.size(), 3);
    m_controller->setBasicRenderLoop(false, true);
    QCOMPARE(QSettings().value(QStringLiteral("basicRenderLoop")).toBool(), false);
    QCOMPARE(asked.size(), 6);
    // The hook refers to the local list, so it must be gone before this function returns.
    CUserQuestion::setHook(nullptr);
}

// Without an argument the built-in picture comes back as Base64 text that decodes to a real image;
// a path to a missing file gives an empty string and not the built-in picture.
void TestEngine::splashImage()
{
    const QString builtIn = CContentController::splashImageBase64();
    QVERIFY(!builtIn.isEmpty());
    QVERIFY(!QImage::fromData(QByteArray::fromBase64(builtIn.toLatin1())).isNull());
    QCOMPARE(CContentController::splashImageBase64(m_root.filePath(QStringLiteral("none.png"))), QString());
}

// "field" is the index of the stored text to alter, -1 for none. Altering name, version, title or
// splash must make the whole list undecodable; the editor values at 2 and 6 may change without
// that effect.
void TestEngine::identity_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("valid");
    QTest::newRow("untouched") << -1 << true;
    QTest::newRow("name") << 0 << false;
    QTest::newRow("version") << 1 << false;
    QTest::newRow("editor value 2") << 2 << true;
    QTest::newRow("title") << 4 << false;
    QTest::newRow("splash") << 5 << false;
    QTest::newRow("editor value 6") << 6 << true;
}

// Encodes seven texts, alters one character of one of them and decodes the list again. A list that
// does not hold together decodes to an empty list, not to a partial one.
void TestEngine::identity()
{
    QFETCH(int, field);
    QFETCH(bool, valid);
    const QStringList plain = {QStringLiteral("Acme Läufer"), QStringLiteral("3.1"), QStringLiteral("e2"),
                               QString(), QStringLiteral("Title"), QStringLiteral("aGVsbG8="), QStringLiteral("e6")};
    QStringList stored = CContentController::encodeCloudInfo(plain);
    QCOMPARE(stored.size(), 7);
    if (field >= 0) {
        QString text = stored.at(field);
        // Puts "A" in the first place, or "B" if "A" is there already, so the text really differs
        // in every row. The rows name only fields with a text in them, as at(0) needs a character.
        text[0] = text.at(0) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        stored[field] = text;
    }
    const QStringList decoded = CContentController::decodeCloudInfo(stored);
    QCOMPARE(decoded.isEmpty(), !valid);
    if (field < 0) {
        // Index 3 is left out of the comparison: it goes in empty and comes back as 128
        // characters, which are checked by length only.
        QCOMPARE(decoded.mid(0, 3), plain.mid(0, 3));
        QCOMPARE(decoded.mid(4), plain.mid(4));
        QCOMPARE(decoded.at(3).size(), 128);
    }
    // Six texts are one too few. Encoding then gives six empty strings and decoding an empty list.
    QCOMPARE(CContentController::encodeCloudInfo(plain.mid(0, 6)), QStringList(QVector<QString>(6).toList()));
    QVERIFY(CContentController::decodeCloudInfo(plain.mid(0, 6)).isEmpty());
}

// The same round trip through the command-line tool and a file: write, read back, change one
// character, and see the read refused with exit code 1 and a message.
void TestEngine::identityTool()
{
    const QString file = m_root.filePath(QStringLiteral("project.info"));
    const QString home = m_root.filePath(QStringLiteral("tool-home"));
    QCOMPARE(runTool({QStringLiteral("identity"), QStringLiteral("write"), file, QStringLiteral("Acme"),
                      QStringLiteral("1.2"), QStringLiteral("My App")},
                     home)
                 .exitCode,
             0);
    const ToolResult read = runTool({QStringLiteral("identity"), QStringLiteral("read"), file}, home);
    QCOMPARE(read.exitCode, 0);
    QVERIFY2(read.out.startsWith(QStringLiteral("name: Acme\nversion: 1.2\ntitle: My App\nsplash: ")),
             qPrintable(read.out));
    QFile info(file);
    QVERIFY(info.open(QIODevice::ReadWrite));
    QByteArray content = info.readAll();
    // Six colons separate the seven stored texts.
    QCOMPARE(content.count(':'), 6);
    // readAll has left the position at the end. One character is exchanged for another, so the
    // length stays the same and writing from the start replaces the whole content.
    info.seek(0);
    info.write(content.replace(0, 1, content.at(0) == 'Q' ? "R" : "Q"));
    info.close();
    const ToolResult changed = runTool({QStringLiteral("identity"), QStringLiteral("read"), file}, home);
    QCOMPARE(changed.exitCode, 1);
    QVERIFY(!changed.err.isEmpty());
}

// The "appSecret" setting takes part in the encoding: a list stored while it is set decodes with
// it, and no longer decodes once the setting is removed and appSecret() gives another value of 128
// characters.
void TestEngine::identitySecretSetting()
{
    const QStringList plain = {QStringLiteral("A"), QStringLiteral("1"), QString(), QString(),
                               QStringLiteral("T"), QString(), QString()};
    QSettings().setValue(QStringLiteral("appSecret"), QString(128, QLatin1Char('0')));
    const QStringList stored = CContentController::encodeCloudInfo(plain);
    // value(4) gives an empty string for a list that is too short, so a failed decoding ends in a
    // failed comparison and not in an access beyond the end.
    QCOMPARE(CContentController::decodeCloudInfo(stored).value(4), QStringLiteral("T"));
    QSettings().remove(QStringLiteral("appSecret"));
    QCOMPARE(CContentController::appSecret().size(), 128);
    QVERIFY(CContentController::decodeCloudInfo(stored).isEmpty());
}

// The command is split into arguments with the quotes respected but is not handed to a shell: "a
// b" stays one file name, and "c$(echo x)" is created under that literal name where a shell would
// have made "cx".
void TestEngine::shellCommandWithoutShell()
{
    QVERIFY(m_controller);
    const QString spaced = m_root.filePath(QStringLiteral("a b"));
    const QString literal = m_root.filePath(QStringLiteral("c$(echo x)"));
    m_controller->execShellCmd(QStringLiteral("touch \"%1\" \"%2\"").arg(spaced, literal));
    // touch runs as a process of its own, so its files may appear only after the call has
    // returned.
    QTRY_VERIFY(QFile::exists(spaced) && QFile::exists(literal));
    // Nothing to compare here; an empty command just has to return.
    m_controller->execShellCmd(QString());
}

void TestEngine::networkCacheSize()
{
    QVERIFY(m_controller);
    m_controller->setNetworkCacheSize(12);
    QCOMPARE(QSettings().value(QStringLiteral("projectCacheSize")).toInt(), 12);
    // The same size again (every opened project sets its own) leaves the settings file as it was.
    const QString file = QSettings().fileName();
    const QDateTime written = QFileInfo(file).lastModified();
    // A missing file would give an invalid time, and comparing with that below would prove
    // nothing.
    QVERIFY(written.isValid());
    // Lets the clock move on, so that a second write would leave a different time on the file.
    QTest::qWait(20);
    m_controller->setNetworkCacheSize(12);
    QCOMPARE(QFileInfo(file).lastModified(), written);
    m_controller->setNetworkCacheSize(0);
    QCOMPARE(QSettings().value(QStringLiteral("projectCacheSize")).toInt(), 0);
}

// Each row pairs a case of the switch in analyticsHits with the exact body expected. Empty texts
// and a value of 0 are left out: row 1 has no "ea" or "el" but has "ev=7", and row 0 has no "ev".
// An exception is fatal unless said otherwise, and only the other kind adds "exf=0". In the last
// row "&", "=" and the space become %26, %3D and %20, so a text cannot break up the form's fields.
void TestEngine::analyticsHits_data()
{
    QTest::addColumn<int>("hit");
    QTest::addColumn<QByteArray>("body");
    const QByteArray start = "v=1&tid=T&cid=c1&t=";
    QTest::newRow("event") << 0 << start + "event&an=A&av=1&ec=SYSTEM&ea=OS&el=x";
    QTest::newRow("event with value") << 1 << start + "event&an=A&av=1&ec=Settings&ev=7";
    QTest::newRow("fatal exception") << 2 << start + "exception&exd=boom";
    QTest::newRow("exception") << 3 << start + "exception&exd=boom&exf=0";
    QTest::newRow("appview, stored name") << 4 << start + "appview&an=A&av=1&cd=Main";
    QTest::newRow("appview, given name") << 5 << start + "appview&an=B&av=1&cd=Main";
    QTest::newRow("end of session") << 6 << start + "event&sc=end";
    QTest::newRow("encoded") << 7 << start + "event&an=A&av=1&ec=a%26b%3Dc%20d";
}

// Sends one hit to a local server and compares the request byte for byte, so the order of the
// fields counts too.
void TestEngine::analyticsHits()
{
    QFETCH(int, hit);
    QFETCH(QByteArray, body);
    CHttpTestServer server;
    QVERIFY(server.start());
    // The host comes from the settings, and the server's port is known only after start().
    QSettings().setValue(QStringLiteral("analyticsHost"), server.hostAndPort());
    GAnalytics backend(nullptr, QStringLiteral("T"), QStringLiteral("c1"));
    backend.setAppName(QStringLiteral("A"));
    backend.setAppVersion(QStringLiteral("1"));
    switch (hit) {
    case 0: backend.sendEvent(QStringLiteral("SYSTEM"), QStringLiteral("OS"), QStringLiteral("x"), 0); break;
    case 1: backend.sendEvent(QStringLiteral("Settings"), QString(), QString(), 7); break;
    case 2: backend.sendException(QStringLiteral("boom")); break;
    case 3: backend.sendException(QStringLiteral("boom"), false); break;
    case 4: backend.sendAppview2(QStringLiteral("Main")); break;
    case 5: backend.sendAppview2(QStringLiteral("Main"), QStringLiteral("B")); break;
    case 6: backend.endSession(); break;
    case 7: backend.sendEvent(QStringLiteral("a&b=c d")); break;
    }
    // Sending only starts the request: the client is busy at once, and the hit arrives when the
    // event loop runs.
    QVERIFY(backend.isBusy());
    QTRY_COMPARE(server.records().size(), 1);
    const CHttpTestServer::Request request = server.records().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QStringLiteral("/collect"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(request.body, body);
    QTRY_VERIFY(!backend.isBusy());
}

// A 404 answer switches the client off for good measure of the test's second event: that event is
// dropped without a request, so the server's count stays at one.
void TestEngine::analyticsRefused()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setReply(404, QByteArray());
    QSettings().setValue(QStringLiteral("analyticsHost"), server.hostAndPort());
    GAnalytics backend(nullptr, QStringLiteral("T"), QStringLiteral("c1"));
    backend.sendEvent(QStringLiteral("SYSTEM"));
    QTRY_VERIFY(!backend.isBusy());
    QVERIFY(backend.isDisabled());
    backend.sendEvent(QStringLiteral("SYSTEM"));
    QVERIFY(!backend.isBusy());
    // Gives a request that should not exist the time to arrive before the records are counted.
    QTest::qWait(100);
    QCOMPARE(server.records().size(), 1);
}

// Without a host the client drops the hit and does not become busy, so nothing waits for it at the
// end of a program.
void TestEngine::analyticsWithoutHost()
{
    QSettings().remove(QStringLiteral("analyticsHost"));
    GAnalytics backend(nullptr, QStringLiteral("T"), QStringLiteral("c1"));
    backend.sendEvent(QStringLiteral("SYSTEM"));
    QVERIFY(!backend.isBusy());
    // A host text with a path of its own is refused, so hits never go elsewhere than /collect.
    QSettings().setValue(QStringLiteral("analyticsHost"), QStringLiteral("127.0.0.1:1/other?x="));
    QVERIFY(GAnalytics::collectUrl().isEmpty());
    QSettings().remove(QStringLiteral("analyticsHost"));
    // The facade without a back end answers nothing.
    CAnalytics::close();
    QVERIFY(!CAnalytics::isBusy());
    QVERIFY(CAnalytics::getClientID().isEmpty());
}

// The server takes the request but does not answer, so the client would stay busy. waitForIdle
// must come back when its limit of 200 is used up and leave the client idle, so that a dead host
// cannot hold up the end of a program.
void TestEngine::analyticsBoundedWait()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setSilent(true);
    QSettings().setValue(QStringLiteral("analyticsHost"), server.hostAndPort());
    GAnalytics backend(nullptr, QStringLiteral("T"), QStringLiteral("c1"));
    backend.sendEvent(QStringLiteral("SYSTEM"));
    // Makes sure that the hit is under way and waiting for its answer, not still waiting to be
    // sent.
    QTRY_COMPARE(server.records().size(), 1);
    QVERIFY(backend.isBusy());
    backend.waitForIdle(200);
    QVERIFY(!backend.isBusy());
    QSettings().remove(QStringLiteral("analyticsHost"));
}

// The first client without an id makes one in braces and stores it in the settings; the next one
// must find it there and use the same. The key is removed first so that a new id really is made.
void TestEngine::analyticsClientId()
{
    QSettings().remove(QStringLiteral("GAnalytics-cid"));
    const QString first = GAnalytics(nullptr, QStringLiteral("T")).clientId();
    QVERIFY(first.startsWith(QLatin1Char('{')) && first.endsWith(QLatin1Char('}')));
    QCOMPARE(GAnalytics(nullptr, QStringLiteral("T")).clientId(), first);
    QCOMPARE(QSettings().value(QStringLiteral("GAnalytics-cid")).toString(), first);
}

// An event made from a file name also carries the file's URL, and the filter must report it once,
// as a file. An event with neither gives no signal.
void TestEngine::fileOpenEvents_data()
{
    QTest::addColumn<bool>("byFile");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file (with its URL)") << true << "/tmp/a.oka" << "file(/tmp/a.oka)";
    QTest::newRow("address") << false << "http://127.0.0.1/a.oka" << "url(http://127.0.0.1/a.oka)";
    QTest::newRow("neither") << false << QString() << QString();
}

// The filter turns file-open events into its own signals. It returns false in each case, so the
// event still travels on, and it marks the event accepted only when it had something to report.
void TestEngine::fileOpenEvents()
{
    QFETCH(bool, byFile);
    QFETCH(QString, target);
    QFETCH(QString, expected);
    CApplicationEventFilter filter;
    QStringList seen;
    connect(&filter, &CApplicationEventFilter::fileEvent, [&seen](const QString &f) { seen << "file(" + f + ")"; });
    connect(&filter, &CApplicationEventFilter::urlEvent,
            [&seen](const QUrl &url) { seen << "url(" + url.toString() + ")"; });
    QFileOpenEvent event = byFile ? QFileOpenEvent(target) : QFileOpenEvent(QUrl(target));
    // Qt events start out accepted, so without this the check at the end could not tell whether
    // the filter had accepted it.
    event.ignore();
    QVERIFY(!filter.eventFilter(qApp, &event));
    QCOMPARE(seen.join(QLatin1Char(',')), expected);
    QCOMPARE(event.isAccepted(), !expected.isEmpty());
}

// Counts mouse presses on windows other than Qt Quick ones. The filter is called directly, so no
// event has to be delivered and no window shown.
void TestEngine::pressesOutsideQuickView()
{
    CApplicationEventFilter filter;
    QSignalSpy pressed(&filter, &CApplicationEventFilter::pressedOutOfQuickView);
    QWidget widget;
    // Asking for the id creates the native window; before that windowHandle() would be null.
    widget.winId();
    QQuickWindow quick;
    quick.create();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QVERIFY(!filter.eventFilter(widget.windowHandle(), &press));
    // A release on the same window, and after it a press on the Quick window, must not count, so
    // the total stays at 1 until the last press.
    QVERIFY(!filter.eventFilter(widget.windowHandle(), &release));
    QVERIFY(!filter.eventFilter(&quick, &press));
    QCOMPARE(pressed.count(), 1);
    QVERIFY(!filter.eventFilter(widget.windowHandle(), &press));
    QCOMPARE(pressed.count(), 2);
}

void TestEngine::cleanupTestCase()
{
    // The QML engine goes while the application still runs (its image loader thread needs the loop).
    delete m_controller;
    // Deleting the controller must also clear the static instance, or later callers would be given
    // a dangling pointer.
    QVERIFY(!CContentController::instance());
}

// The moc output is included below because the class with Q_OBJECT is declared in a source file
// and not in a header.
KESTROVA_WIDGETS_TEST_MAIN(TestEngine)
#include "tst_engine.moc"
