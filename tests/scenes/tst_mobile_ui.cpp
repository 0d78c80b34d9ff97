// The companion player's start screen with stand-ins for the objects the player root gives it (viewer,
// download manager, live-preview receiver, controller), and the example scenes over the local modules.
#include "cmessagelog.h"
#include "cqmlfunctions.h"
#include "csceneharness.h"
#include "platformshareutils.h"
#include "shareutils.h"
#include "testmain.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

namespace {
QStringList stringList(const QVariant &value)
{
    return value.toStringList();
}
}

class TestMobileUi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loadsAndInitialises();
    void trustedDeviceDownloadsAtOnce();
    void untrustedDevice_data();
    void untrustedDevice();
    void leavesOpenProjectForTrustQuestion();
    void projectPassword();
    void exampleScenes_data();
    void exampleScenes();
    void imagePickerMessages();

private:
    QObject *child(const char *name) const;
    // Looked up anew at each call and valid only between init() and cleanup(), while m_standIns
    // lives. A pointer kept across tests would dangle.
    QObject *viewer() const { return m_standIns->property("viewer").value<QObject *>(); }
    QObject *importer() const { return m_standIns->property("importer").value<QObject *>(); }
    void announce(const QString &device, bool trusted);
    void click(const char *button);

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_standIns;
    std::unique_ptr<PlatformShareUtils> m_backEnd;
    std::unique_ptr<ShareUtils> m_shareUtils;
    std::unique_ptr<CQmlFunctions> m_functions;
    std::unique_ptr<QObject> m_mobileUi;
    // Filled by the lambda that init() connects to the engine. It holds what the whole fixture has
    // reported since init(), not just what the scene under test reported.
    QStringList m_warnings;
};

void TestMobileUi::initTestCase()
{
    // The program names its settings file before the start screen exists.
    QCoreApplication::setOrganizationName(QStringLiteral("KestrovaTest"));
    // A QSettings made without arguments takes its storage from the organisation and application
    // names, so both have to be set before such an object is made.
    QCoreApplication::setApplicationName(QStringLiteral("tst_mobile_ui"));
}

void TestMobileUi::init()
{
    m_engine = std::make_unique<QQmlEngine>();
    m_warnings.clear();
    connect(m_engine.get(), &QQmlEngine::warnings, this, [this](const QList<QQmlError> &errors) {
        for (const QQmlError &error : errors)
            m_warnings << error.toString();
    });
    QQmlComponent standIns(m_engine.get(), QUrl::fromLocalFile(QFINDTESTDATA("data/MobileUiStandIns.qml")));
    m_standIns.reset(standIns.create());
    QVERIFY2(m_standIns, qPrintable(standIns.errorString()));
    m_backEnd = std::make_unique<PlatformShareUtils>();
    m_shareUtils = std::make_unique<ShareUtils>(m_backEnd.get());
    m_functions = std::make_unique<CQmlFunctions>();
    QQmlContext *context = m_engine->rootContext();
    // The context names are set before the screen is created, because its bindings and handlers
    // look names up in this context from the moment it is made.
    context->setContextProperty(QStringLiteral("viewerMainQml"), viewer());
    context->setContextProperty(QStringLiteral("downloadManager"),
                                m_standIns->property("downloadManager").value<QObject *>());
    context->setContextProperty(QStringLiteral("controller"),
                                m_standIns->property("controller").value<QObject *>());
    context->setContextProperty(QStringLiteral("shareUtils"), m_shareUtils.get());
    context->setContextProperty(QStringLiteral("qmlFunctions"), m_functions.get());

    // A scene at a qrc address is compiled within the constructor, so the status is already final
    // here and no waiting is needed.
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/qml/MobileUi.qml")));
    QCOMPARE(component.status(), QQmlComponent::Ready);
    m_mobileUi.reset(component.create());
    QVERIFY2(m_mobileUi, qPrintable(component.errorString()));
    // The importer is a property of the screen and not a context name, so it can only be handed
    // over once the screen exists.
    m_mobileUi->setProperty("networkImporter", QVariant::fromValue(importer()));
}

void TestMobileUi::cleanup()
{
    // The order matters: the screen goes before the objects it refers to, the engine goes before
    // shareUtils and qmlFunctions, which its root context still names, and ShareUtils goes before
    // the back end it was given as a pointer.
    m_mobileUi.reset();
    m_standIns.reset();
    m_engine.reset();
    m_shareUtils.reset();
    m_backEnd.reset();
    m_functions.reset();
}

// Searches the whole QObject tree below the screen for an objectName. An unknown name gives null,
// which the callers here mostly use directly, so a renamed element in the scene has to be renamed
// here too.
QObject *TestMobileUi::child(const char *name) const
{
    return m_mobileUi->findChild<QObject *>(QLatin1String(name));
}

// Raises the importer's signal by name. The number and types of the arguments must match its
// declaration or invokeMethod() returns false. The call is direct, so the screen has reacted by
// the time this returns and the tests check the result without waiting.
void TestMobileUi::announce(const QString &device, bool trusted)
{
    QVERIFY(QMetaObject::invokeMethod(importer(), "readyToGetFile", Q_ARG(QString, "http://127.0.0.1:9/p.oka"),
                                      Q_ARG(QString, device), Q_ARG(bool, trusted)));
}

// Emits the button's clicked signal directly, which needs no window or mouse position. An
// invisible button would accept that as well, so its visibility is checked first.
void TestMobileUi::click(const char *button)
{
    QObject *target = child(button);
    QVERIFY2(target && target->property("visible").toBool(), button);
    QVERIFY(QMetaObject::invokeMethod(target, "clicked"));
}

void TestMobileUi::loadsAndInitialises()
{
    CMessageLog log;
    CSceneHarness::call(m_mobileUi.get(), "initMobileUi");
    // Covers the loading of the screen in init() as well as the call above, since both report to
    // the same list.
    QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join(QLatin1Char('\n'))));
    QVERIFY(CMessageLog::contains(QStringLiteral("***   MobileUi initMobileUi")));
    QVERIFY(CMessageLog::contains(QStringLiteral("downloadManager.previewList.length 1")));
    QVERIFY(CMessageLog::contains(QStringLiteral("previewList i(0), j(0) = http://127.0.0.1:9/live/one.oka")));
    // The cloud's addresses are unset: no sign-in view exists and the screen says so.
    QVERIFY(!m_mobileUi->property("serverIface").value<QObject *>());
    QCOMPARE(m_mobileUi->property("cloudConfigured").toBool(), false);
    QCOMPARE(CSceneHarness::call(m_mobileUi.get(), "cloudStatusText").toString(),
             QStringLiteral("The cloud is not configured."));
}

void TestMobileUi::trustedDeviceDownloadsAtOnce()
{
    announce(QStringLiteral("127.0.0.1"), true);
    const QStringList downloads = stringList(viewer()->property("downloads"));
    QCOMPARE(downloads.size(), 1);
    // An entry is the address, a space and a second part. Here only the beginning of that part,
    // "0.", is fixed, while projectPassword() finds the date it passed in the same place.
    QVERIFY(downloads.first().startsWith(QStringLiteral("http://127.0.0.1:9/p.oka 0.")));
    QCOMPARE(child("alert")->property("visible").toBool(), false);
}

void TestMobileUi::untrustedDevice_data()
{
    QTest::addColumn<bool>("trust");
    QTest::newRow("trust") << true;
    QTest::newRow("don't trust") << false;
}

// Both rows share the first half: the question names the address and nothing is downloaded until
// it is answered. "Trust" puts the address on the importer's list and starts the one download.
// "Don't Trust" resets the importer once and leaves no memory of the refusal, so the next
// announcement asks again.
void TestMobileUi::untrustedDevice()
{
    QFETCH(bool, trust);
    announce(QStringLiteral("10.0.0.7"), false);
    QVERIFY(child("alert")->property("visible").toBool());
    QCOMPARE(child("alertTitle")->property("text").toString(), QStringLiteral("Trust this computer?"));
    QCOMPARE(child("alertText")->property("text").toString(),
             QStringLiteral("This computer will run projects when this app is running.\n"
                            " (IP Address: 10.0.0.7)"));
    QCOMPARE(child("alertOk")->property("text").toString(), QStringLiteral("Trust"));
    QCOMPARE(child("alertCancel")->property("text").toString(), QStringLiteral("Don't Trust"));
    QVERIFY(stringList(viewer()->property("downloads")).isEmpty());
    click(trust ? "alertOk" : "alertCancel");
    QCOMPARE(child("alert")->property("visible").toBool(), false);
    if (trust) {
        QCOMPARE(stringList(importer()->property("trusted")), QStringList{QStringLiteral("10.0.0.7")});
        QCOMPARE(stringList(viewer()->property("downloads")).size(), 1);
        QCOMPARE(m_mobileUi->property("trustedCount").toInt(), 1);
        return;
    }
    QCOMPARE(importer()->property("resets").toInt(), 1);
    QVERIFY(stringList(viewer()->property("downloads")).isEmpty());
    // The same announcement again is offered again.
    announce(QStringLiteral("10.0.0.7"), false);
    QVERIFY(child("alert")->property("visible").toBool());
}

// The question belongs to the start screen, so an open project has to make way for it: the state
// goes from 5 to 0 with one abort, and refusing brings it back to 5.
void TestMobileUi::leavesOpenProjectForTrustQuestion()
{
    viewer()->setProperty("viewerState", 5);
    announce(QStringLiteral("10.0.0.8"), false);
    QCOMPARE(viewer()->property("aborts").toInt(), 1);
    QCOMPARE(viewer()->property("viewerState").toInt(), 0);
    QVERIFY(child("alert")->property("visible").toBool());
    click("alertCancel");
    QCOMPARE(viewer()->property("viewerState").toInt(), 5);
}

// The screen receives the hash of the password and not the password, so a typed entry can match
// only if it is hashed in the same way as getHash() does here.
void TestMobileUi::projectPassword()
{
    const QString hash = m_functions->getHash(QStringLiteral("secret"));
    CSceneHarness::call(m_mobileUi.get(), "projectPasswordShow",
                        {QStringLiteral("http://127.0.0.1:9/locked.oka"), QStringLiteral("2026-01-02"),
                         QStringLiteral("Locked"), hash});
    QObject *popup = child("popupPasswordAlert");
    QObject *input = child("popupPasswordInput");
    QVERIFY(popup->property("visible").toBool());
    // An empty entry does nothing; a wrong one only clears the field.
    click("popupPasswordNext");
    QVERIFY(popup->property("visible").toBool());
    input->setProperty("text", QStringLiteral("wrong"));
    click("popupPasswordNext");
    QCOMPARE(input->property("text").toString(), QString());
    QVERIFY(popup->property("visible").toBool());
    QVERIFY(stringList(viewer()->property("downloads")).isEmpty());
    input->setProperty("text", QStringLiteral("secret"));
    click("popupPasswordNext");
    // The address and date given to projectPasswordShow() reach the viewer unchanged, and only
    // once, although "Next" was pressed three times.
    QCOMPARE(stringList(viewer()->property("downloads")),
             QStringList{QStringLiteral("http://127.0.0.1:9/locked.oka 2026-01-02")});
    QCOMPARE(popup->property("visible").toBool(), false);
    // The field is emptied after the right entry too, so the password is not left in the hidden
    // popup.
    QCOMPARE(input->property("text").toString(), QString());
}

void TestMobileUi::exampleScenes_data()
{
    QTest::addColumn<QString>("scene");
    for (const char *scene :
         {"AndroidImagePickerDemo", "FirebaseExample", "IOSImagePickerDemo", "ImagePicker", "ShareExample"})
        QTest::newRow(scene) << QString::fromLatin1(scene);
}

// Compiling and creating are checked apart, so a failure tells a broken import from an error while
// the object is made. The warnings include those of the start screen from init(), so a warning
// there fails these rows as well.
void TestMobileUi::exampleScenes()
{
    QFETCH(QString, scene);
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/qml/examples/%1.qml").arg(scene)));
    QVERIFY2(component.status() == QQmlComponent::Ready, qPrintable(component.errorString()));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join(QLatin1Char('\n'))));
}

void TestMobileUi::imagePickerMessages()
{
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/qml/examples/ImagePicker.qml")));
    std::unique_ptr<QObject> picker(component.create());
    QVERIFY2(picker, qPrintable(component.errorString()));
    QQmlComponent probe(m_engine.get());
    // SystemDispatcher is a singleton and a QML engine has its own instance of each, so the probe
    // is made on the engine of the picker. On another engine it would see none of the picker's
    // messages.
    probe.setData("import QtQml 2.12\nimport AndroidNative 1.0\nQtObject {\n"
                  "    function types() { return SystemDispatcher.messages.map(function(m) { return m.type }) }\n"
                  "    function reply(type, message) { SystemDispatcher.dispatch(type, message) }\n}\n",
                  QUrl(QStringLiteral("qrc:/qml/Probe.qml")));
    std::unique_ptr<QObject> dispatcher(probe.create());
    QVERIFY2(dispatcher, qPrintable(probe.errorString()));
    for (const char *function : {"pickImage", "takePhoto", "pickVideo", "recordVideo"})
        CSceneHarness::call(picker.get(), function);
    // The messages are compared as a whole list, so the order of the calls above counts, and so
    // would a message sent twice.
    QCOMPARE(stringList(CSceneHarness::call(dispatcher.get(), "types")),
             QStringList({QStringLiteral("com.kestrova.ImagePicker.pickImage"),
                          QStringLiteral("com.kestrova.ImagePicker.takePhoto"),
                          QStringLiteral("com.kestrova.ImagePicker.pickVideo"),
                          QStringLiteral("com.kestrova.ImagePicker.recordVideo")}));
    // The Android side's answer sets the chosen addresses.
    QSignalSpy ready(picker.get(), SIGNAL(ready()));
    CSceneHarness::call(dispatcher.get(), "reply",
                        {QStringLiteral("com.kestrova.ImagePicker.chosen"),
                         QVariantMap{{QStringLiteral("imageUrls"),
                                      QStringList{QStringLiteral("file:///a.png")}}}});
    // The reply is delivered within the call, so the address and the signal are checked at once. A
    // list with one address also fills the single imageUrl.
    QCOMPARE(picker->property("imageUrl").toString(), QStringLiteral("file:///a.png"));
    QCOMPARE(ready.count(), 1);
}

KESTROVA_TEST_MAIN(TestMobileUi)
#include "tst_mobile_ui.moc"
