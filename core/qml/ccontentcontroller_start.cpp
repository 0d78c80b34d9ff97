// The life of the engine inside a host program: prepare, init, initTest, setView, shutdown, the
// command-line options, the single-instance lock, the version bookkeeping and analytics start and end.
#include "ccontentcontroller.h"

#include "canalytics.h"
#include "utilities/cappaths.h"
#include "ccachecontroller.h"
#include "utilities/clogger.h"
#include "tree/cmagazine.h"
#include "copenglprobe.h"
#include "tree/cpageitem.h"
#include "cqmltypetable.h"
#include "csingleinstancelock.h"
#include "utilities/cstartuptimer.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFontDatabase>
#include <QLibrary>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QPixmapCache>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSettings>
#include <QStyleHints>
#include <QSysInfo>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <stdlib.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcEngine, "core.engine")

namespace {
const QString defaultName = QStringLiteral("Kestrova");
const QString playerName = QStringLiteral("KestrovaPlayer");
const QString playerOrganisation = QStringLiteral("KestrovaUser");
const QString versionKey = QStringLiteral("version");
const QString appVersionKey = QStringLiteral("appVersion");

// The player runs without a project identity of its own (no valid identity file: the player's own names)
// as the generic player, which opens whatever it is given: its cache may hold another project's files.
// An exported program always has an identity, also the default one of an unnamed export.
bool runsWithoutIdentity()
{
    return QCoreApplication::applicationName() == playerName
           && QCoreApplication::organizationName() == playerOrganisation;
}

// A step of the start in the program's start-up report, when it keeps one.
void checkpoint(const QString &name)
{
    if (CStartupTimer *timer = CStartupTimer::instance())
        timer->checkpoint(name);
}

QElapsedTimer &startClock()
{
    static QElapsedTimer clock;
    return clock;
}

// Web views render with the application's shared OpenGL contexts. A program that set
// Qt::AA_ShareOpenGLContexts before its application object already has the shared context, and the web
// engine has nothing left to set up; otherwise its library makes it. The library is loaded only then:
// linked, its many dependencies would be loaded and bound at every start, though few projects show a web
// view (the web view's QML module loads it when a page needs it).
void initializeWebEngine()
{
    if (QOpenGLContext::globalShareContext())
        return;
    QLibrary library(QStringLiteral("Qt5WebEngine"), 5);
    using Initialize = void (*)();
    // The symbol of QtWebEngine::initialize().
    const auto initialize = reinterpret_cast<Initialize>(library.resolve("_ZN11QtWebEngine10initializeEv"));
    if (!initialize) {
        qCWarning(lcEngine) << "Web views are not available:" << library.errorString();
        return;
    }
    initialize();
}

// The web engine refuses to start as root unless its sandbox is switched off (it ends the process
// then); the switch is read when the first web view is made, so it is set before.
void allowWebEngineAsRoot()
{
    if (::geteuid() != 0 || !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qCInfo(lcEngine) << "Running as root: web views run without the web engine's sandbox";
}

// An exit() while the application object lives (a library ending the process from inside the event
// loop, as the web engine does when it cannot start) would destroy the static objects of the process
// under the running QML engine, render threads and web engine threads. The process ends at once
// instead, with the status exit() was given, once the standard streams are written out. After main has
// returned (the application object is gone) exit() runs as usual. No leak check runs on this path:
// the QML engine is still alive, and what it holds only from its JavaScript heap (pages it maps itself,
// which the leak checker does not scan) would be reported as lost.
void endAtOnceWhileRunning(int status, void *)
{
    if (!QCoreApplication::instance())
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}

// Exit handlers run in the reverse order of their registration, and a library loaded later registers
// the destruction of its statics later: the guard is registered again once the OpenGL driver's
// libraries are loaded and again when the program's view is set, so it runs before theirs.
void guardExitWhileRunning()
{
    ::on_exit(endAtOnceWhileRunning, nullptr);
}

// Statics made at their first use (Qt's own graphics statics among them) register their destruction only
// when first drawn with, after the view is set: the guard is registered again at the view's 1st, 2nd,
// 4th, ... frame (at most 17 times in a process's life), so it stays ahead of them. An exit() while a
// render thread still draws with such a static crashed otherwise now and then.
void guardExitOnFrames(QQuickWindow *view)
{
    auto frames = std::make_shared<std::atomic<quint32>>(0);
    QObject::connect(
        view, &QQuickWindow::frameSwapped, view,
        [frames] {
            const quint32 frame = ++*frames;
            if (frame <= (1U << 16) && (frame & (frame - 1)) == 0)
                guardExitWhileRunning();
        },
        Qt::DirectConnection);
}

// The controller, and with it the QML engine, goes at the start of the application object's end, while
// the engine's loader threads can still finish: a QML engine deleted after the application object hangs.
void deleteControllerAtApplicationEnd()
{
    delete CContentController::instance();
}

// The controller's owner: the one asked for, else the application. The controller must not be without
// a parent: the QML engine's collector walks every object below a parentless object it marks, and below
// the controller lies the whole project, so each collection would cost as much as the project is large.
// The controller still goes first, at the start of the application's end (deleteControllerAtApplicationEnd).
QObject *ownerFor(QCoreApplication *app, QObject *parent)
{
    return parent ? parent : app;
}

// Held until the process ends; the next start of the application makes it anew.
std::unique_ptr<CSingleInstanceLock> &instanceLock()
{
    static std::unique_ptr<CSingleInstanceLock> lock;
    return lock;
}

// Font files of a folder: *.ttf, *.otf, *.fon; files only, hidden ones included, no symbolic links.
QFileInfoList fontFiles(const QString &folder)
{
    return QDir(folder).entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.fon")},
                                      QDir::Files | QDir::Hidden | QDir::NoSymLinks);
}
}

QPair<QString, QString> CContentController::programNames(AppMode mode)
{
    if (mode == Viewer)
        return {playerOrganisation, playerName};
    return {defaultName, defaultName};
}

void CContentController::prepare(QCoreApplication *app, AppMode mode)
{
    QString organisation = programNames(mode).first;
    QString name = programNames(mode).second;
    QString version = QStringLiteral(KESTROVA_VERSION);
    QString title = QStringLiteral("Kestrova Project");
    if (mode == Viewer) {
        const QStringList identity = getAppId();
        if (identity.size() == 7) {
            name = organisation = identity.at(0);
            version = identity.at(1);
            title = identity.at(4);
            m_splashImage = identity.at(5);
            setAppSingle(true);
        } else {
            m_splashImage = splashImageBase64();
        }
    }
    QCoreApplication::setOrganizationDomain(QStringLiteral("kestrova.example"));
    QCoreApplication::setOrganizationName(organisation);
    m_appTitle = title;
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);

    const QStringList arguments = app ? app->arguments() : QCoreApplication::arguments();
    const bool logToFile = arguments.mid(1).contains(QStringLiteral("logon"));
    CAppPaths::setIsEditor(mode != Viewer);
    CLogger::setOutputDirectory(CAppPaths::logPath());
    if (logToFile)
        CLogger::setOutputFilename(name);
    CLogger::serverRequest(QString());
    if (logToFile)
        CLogger::init();
    else
        qInstallMessageHandler(CLogger::messagesHandler);
    qCInfo(lcEngine).noquote() << "projectId: " << name << ":" << version;

    QSettings settings;
    if (settings.contains(QStringLiteral("basicRenderLoop"))) {
        const bool basic = settings.value(QStringLiteral("basicRenderLoop")).toBool();
        qputenv("QSG_RENDER_LOOP", basic ? "basic" : "threaded");
    }
    // A hidden 3-D scene (a 3-D model on a page that is kept loaded but not shown) would otherwise go on
    // preparing frames that are never drawn, and the next frame then waits for it for good: the window's
    // thread hangs. Qt stops that work for hidden scenes when this variable is set.
    if (!qEnvironmentVariableIsSet("QT3D_SCENE3D_STOP_RENDER_HIDDEN"))
        qputenv("QT3D_SCENE3D_STOP_RENDER_HIDDEN", "1");
    if (!settings.contains(QStringLiteral("pid")))
        settings.setValue(QStringLiteral("pid"), name);
    if (!settings.contains(versionKey)) {
        settings.setValue(versionKey, version);
        setAppUpdatedVersion(version);
    }
}

CContentController::InitCodes CContentController::checkStart(QCoreApplication *&app)
{
    if (m_instance)
        return InitAlreadyInitialized;
    if (!app)
        app = QCoreApplication::instance();
    return app ? InitOk : InitNoApplication;
}

void CContentController::applyOptions(QCoreApplication *app, AppMode mode)
{
    QCommandLineParser parser;
    const QCommandLineOption cacheDirectory(QStringLiteral("cache-directory"),
                                            QStringLiteral("Custom cache directory location"),
                                            QStringLiteral("cache-directory"));
    const QCommandLineOption noCleanup(QStringLiteral("no-cache-cleanup"), QStringLiteral("Disable cache cleanup on exit"));
    const QCommandLineOption forceCursor(QStringLiteral("force-show-cursor"),
                                         QStringLiteral("Ignore presentation settings and for cursor visible"),
                                         QStringLiteral("show-cursor"));
    parser.addOptions({cacheDirectory, noCleanup, forceCursor});
    if (!parser.parse(app->arguments())) {
        qCInfo(lcEngine) << "Engine options ignored:" << parser.errorText();
        return;
    }
    if (parser.isSet(cacheDirectory))
        CAppPaths::setCachePath(parser.value(cacheDirectory));
    if (parser.isSet(noCleanup) || mode == Viewer)
        m_cleanupOnShutdown = false;
    if (parser.isSet(forceCursor)) {
        const bool shown = parser.value(forceCursor) == QLatin1String("true");
        m_forceShowCursor = shown ? 1 : 0;
        if (!shown && qobject_cast<QGuiApplication *>(app))
            QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    }
}

void CContentController::checkVersion()
{
    QSettings settings;
    const QString stored = settings.value(versionKey).toString();
    const QString version = QCoreApplication::applicationVersion();
    if (stored == version && (appSingle() || !runsWithoutIdentity()))
        return;
    qCInfo(lcEngine) << "different versions: " << stored << version << CAppPaths::cachePath();
    settings.setValue(versionKey, version);
    setAppUpdatedVersion(version);
    CCacheController::cleanupCacheSync();
}

CContentController::InitCodes CContentController::init(AppMode mode, QCoreApplication *app, QObject *parent)
{
    const InitCodes start = checkStart(app);
    if (start != InitOk)
        return start;
    applyOptions(app, mode);
    instanceLock() = std::make_unique<CSingleInstanceLock>(QCoreApplication::applicationName());
    if (instanceLock()->acquire() == CSingleInstanceLock::AlreadyRunning)
        return InitAlreadyRunning;
    startClock().start();
    std::srand(uint(QDateTime::currentMSecsSinceEpoch()));
    CAppPaths::init(false);
    checkVersion();
    initAnalytics(mode == Viewer ? QStringLiteral("UA-31827946-6") : QStringLiteral("UA-31827946-5"));
    checkpoint(QStringLiteral("Paths, version and analytics"));
    if (COpenGlProbe::majorVersion() < 2)
        return InitNoOpenGL;
    checkpoint(QStringLiteral("OpenGL probed"));
    guardExitWhileRunning();
    if (auto *gui = qobject_cast<QGuiApplication *>(app))
        gui->styleHints()->setStartDragDistance(2);
    QPixmapCache::setCacheLimit(262144);
    allowWebEngineAsRoot();
    initializeWebEngine();
    checkpoint(QStringLiteral("Web engine initialized"));
    initTypes();
    auto *controller = new CContentController(mode, ownerFor(app, parent));
    qAddPostRoutine(deleteControllerAtApplicationEnd);
    connect(controller->m_qmlEngine, &QQmlEngine::quit, app, &QCoreApplication::quit, Qt::QueuedConnection);
    checkpoint(QStringLiteral("Types registered, controller constructed"));
    if (mode != Viewer)
        loadEditorFonts();
    QFontDatabase::addApplicationFont(CAppPaths::resourcesPath() + QStringLiteral("fonticon/Framework7Icons-Regular.ttf"));
    checkpoint(QStringLiteral("Fonts added"));
    setDisplayFont(QStringLiteral("Segoe UI"));
    setDisplayFontSerif(QStringLiteral("Times New Roman"));
    qCInfo(lcEngine) << "System fonts: " << displayFont() << displayFontSerif();
    qCInfo(lcEngine) << "Controller initialization is done";
    CAnalytics::sendEvent(QStringLiteral("SYSTEM"), QStringLiteral("Startup"));
    addImageProviders(controller->m_qmlEngine);
    return InitOk;
}

CContentController::InitCodes CContentController::initTest(AppMode mode, QCoreApplication *app, QObject *parent)
{
    const InitCodes start = checkStart(app);
    if (start != InitOk)
        return start;
    CAppPaths::init(false);
    initTypes();
    new CContentController(mode, ownerFor(app, parent));
    qAddPostRoutine(deleteControllerAtApplicationEnd);
    return InitOk;
}

void CContentController::initTypes()
{
    qRegisterMetaType<CContentController::AppMode>();
    // Not a QML type of its own, but scenes read page items through the content wrapper's pageItem.
    qRegisterMetaType<CPageItem *>();
    CQmlTypeTable::registerTypes();
}

void CContentController::addImageProviders(QQmlEngine *engine)
{
    CQmlTypeTable::addImageProviders(engine);
}

void CContentController::loadEditorFonts()
{
    qCInfo(lcEngine) << "load resources fonts for Editor";
    for (const QFileInfo &file : fontFiles(CAppPaths::resourcesPath() + QStringLiteral("fonts/"))) {
        qCInfo(lcEngine) << file.fileName();
        QFontDatabase::addApplicationFont(file.absoluteFilePath());
    }
}

void CContentController::initAnalytics(const QString &trackingId)
{
    qCInfo(lcEngine) << "analytics" << trackingId;
    CAnalytics::init(trackingId);
    CAnalytics::setAppName(QCoreApplication::applicationName());
    CAnalytics::generateUserAgentEtc();
    if (appSingle()) {
        CAnalytics::setAppVersion(appUpdatedVersion());
        CAnalytics::sendEvent(QStringLiteral("SYSTEM"), QStringLiteral("BUILD"), QCoreApplication::applicationVersion());
    } else {
        CAnalytics::setAppVersion(QCoreApplication::applicationVersion());
    }
    CAnalytics::sendEvent(QStringLiteral("SYSTEM"), QStringLiteral("OS"), QSysInfo::productType());
    CAnalytics::sendEvent(QStringLiteral("SYSTEM"), QStringLiteral("OSVER"), QSysInfo::prettyProductName());
    CAnalytics::sendEvent(QStringLiteral("SYSTEM"), QStringLiteral("OSARCH"), QSysInfo::currentCpuArchitecture());
}

QString CContentController::getErrorText(InitCodes code)
{
    switch (code) {
    case InitNoOpenGL:
        return QStringLiteral("<center>")
               + tr("OpenGL acceleration is not available.<br>Upgrade your graphics drivers.")
               + QStringLiteral(" <a style=\"color:#08c;\" href=\"") + docsDomain()
               + QStringLiteral("/troubleshooting.html\">") + tr("View instructions") + QStringLiteral("</a></center>");
    case InitAlreadyRunning:
        return tr("Application is already running.");
    default:
        return tr("Unable to initialize.\nError %1.").arg(int(code));
    }
}

QString CContentController::docsDomain()
{
    QString site = QSettings().value(QLatin1String(docsSiteKey), QStringLiteral("https://docs.kestrova.example"))
                       .toString()
                       .trimmed();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}

void CContentController::setView(QQuickView *view)
{
    if (!m_instance || !view)
        return;
    guardExitWhileRunning();
    guardExitOnFrames(view);
    m_instance->m_view = view;
    m_instance->m_rootObject = view->rootObject();
    m_instance->publishGrab(view);
    if (appMode() != Editor) {
        // By name: a view without these signals simply gives no connection.
        if (view->metaObject()->indexOfSignal("mouseMoved()") >= 0)
            connect(view, SIGNAL(mouseMoved()), magazine(), SLOT(resetIdle()));
        if (view->metaObject()->indexOfSignal("touched()") >= 0)
            connect(view, SIGNAL(touched()), magazine(), SLOT(resetIdle()));
    }
}

void CContentController::shutdown()
{
    const qint64 seconds = startClock().isValid() ? startClock().elapsed() / 1000 : 0;
    CAnalytics::sendEvent(QStringLiteral("SYSTEM"), QStringLiteral("Quit"), QString::number(seconds));
    CAnalytics::endSession();
    if (m_cleanupOnShutdown)
        CCacheController::cleanupCacheSync();
    CLogger::shutdown();
    CAnalytics::waitForIdle();
    // The session has ended: the back end and its network manager go now, while the application runs.
    CAnalytics::close();
}

QString CContentController::appUpdatedVersion()
{
    QSettings settings;
    if (settings.contains(appVersionKey))
        m_appUpdatedVersion = settings.value(appVersionKey).toString();
    return m_appUpdatedVersion;
}

void CContentController::setAppUpdatedVersion(const QString &version)
{
    qCInfo(lcEngine) << "updated version" << version;
    m_appUpdatedVersion = version;
    QSettings().setValue(appVersionKey, version);
}

QString CContentController::getAppVersionInfo() const
{
    return QStringLiteral("appTitle: ") + appTitle() + QStringLiteral("\napplicationName: ")
           + QCoreApplication::applicationName() + QStringLiteral("\napplicationVersion: ")
           + QCoreApplication::applicationVersion() + QStringLiteral("\nupdatedVersion: ") + updatedVersion()
           + QStringLiteral("\nsettings.version: ") + QSettings().value(versionKey).toString();
}
