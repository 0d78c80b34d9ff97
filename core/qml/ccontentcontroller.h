// The engine controller: the start and end of the engine inside a host program (prepare, init, shutdown),
// the object that owns the QML engine and the shared services and publishes them to QML, and the
// process-wide presentation state (display fonts, system text styles and colours, dark mode, cursor,
// splash image) that styles read without a controller object. The mode, fonts, colours, project root and
// current page are stored in CEngineContext, which the layers below read; the statics here forward to it.
#pragma once

#include "coreglobal.h"
#include "utilities/cenginecontext.h"

#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

class CCacheController;
class CGrabScreen;
class CMagazine;
class CPage;
class CPointersModel;
class CProject;
class CResourceManager;
class CSqlActionsProcessor;
class PendingOperation;
class QCoreApplication;
class QQmlEngine;
class QQuickItem;
class QQuickView;
class QTimer;

class CORE_EXPORT CContentController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CCacheController *cacheController READ cacheController CONSTANT)
    Q_PROPERTY(AppMode appMode READ appMode NOTIFY appModeChanged)
    Q_PROPERTY(bool devMode READ devMode NOTIFY devModeChanged)
    Q_PROPERTY(bool singleMode READ singleMode NOTIFY singleModeChanged)
    Q_PROPERTY(bool companionMode READ companionMode NOTIFY companionModeChanged)
    Q_PROPERTY(QString splashImage READ splashImage NOTIFY splashImageChanged)
    Q_PROPERTY(PreferredWebBackend preferredWebBackend READ preferredWebBackend CONSTANT)
    Q_PROPERTY(QString masterPagePath READ masterPagePath NOTIFY masterPagePathChanged)
    Q_PROPERTY(bool needInitPush READ needInitPush NOTIFY needInitPushChanged)
    Q_PROPERTY(int currentPageNumber READ currentPageNumber WRITE setCurrentPageNumber
                   NOTIFY currentPageNumberChanged)
    Q_PROPERTY(CPage *currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(QString currentPath READ currentPath WRITE setCurrentPath NOTIFY currentPathChanged)
    Q_PROPERTY(bool pageChangingInProgress READ pageChangingInProgress NOTIFY pageChangingInProgressChanged)

public:
    // The system text styles, numbered as a font style's `systemFont` value (0 = none).
    enum SystemFontStyle {
        SystemFontNone = 0,
        SystemFontTitleLarge = 1,
        SystemFontTitle = 2,
        SystemFontParagraph = 3,
        SystemFontParagraphSerif = 4,
        SystemFontLink = 5,
        SystemFontSecondary = 6,
        SystemFontCaption = 7,
        SystemFontAction = 8,
        SystemFontStyleCount = 9
    };
    Q_ENUM(SystemFontStyle)

    enum AppMode { Viewer = 0, Editor = 1, EditorPreview = 2 };
    Q_ENUM(AppMode)

    enum InitCodes {
        InitOk = 0,
        InitAlreadyInitialized = 1,
        InitNoApplication = 2,
        InitNoOpenGL = 3,
        InitSceneNotReady = 4,
        InitAlreadyRunning = 5
    };
    Q_ENUM(InitCodes)

    enum PreferredWebBackend { NoWebBackend = 0, WebEngineBackend = 1, WebViewBackend = 2 };
    Q_ENUM(PreferredWebBackend)

    // A bare controller for tests and tools that need its state only (app mode, pointers model,
    // instance): no QML engine, no project, no services. The first controller made becomes the instance.
    explicit CContentController(QObject *parent = nullptr);
    ~CContentController() override;

    // --- Start and end of the engine (ccontentcontroller_start.cpp) ---
    static void prepare(QCoreApplication *app, AppMode mode);
    // The organisation and application names a program runs under, which choose its settings and
    // folders: the editor's for the editor modes, the player's without an application identity for Viewer.
    static QPair<QString, QString> programNames(AppMode mode);
    static InitCodes init(AppMode mode, QCoreApplication *app = nullptr, QObject *parent = nullptr);
    // init without options, lock, version check, analytics, OpenGL probe and fonts.
    static InitCodes initTest(AppMode mode, QCoreApplication *app = nullptr, QObject *parent = nullptr);
    static QString getErrorText(InitCodes code);
    static void setView(QQuickView *view);
    static void shutdown();
    // Registers the engine's QML types once per process (the table of cqmltypetable.cpp).
    static void initTypes();
    static void initAnalytics(const QString &trackingId);
    static QString appTitle() { return m_appTitle; }
    static void setAppTitle(const QString &title) { m_appTitle = title; }
    static QString appRevision() { return QStringLiteral("Unknown"); }
    static QString appUpdatedVersion();
    static void setAppUpdatedVersion(const QString &version);
    static bool appSingle() { return CEngineContext::appSingle(); }
    static void setAppSingle(bool single) { CEngineContext::setAppSingle(single); }
    // The documentation site every Help link and error page points into: the setting "network/helpSiteUrl"
    // (a placeholder host by default), without a trailing "/".
    static QString docsDomain();
    static constexpr const char *docsSiteKey = "network/helpSiteUrl";
    // True unless "no-cache-cleanup" or the player's mode turned the shut-down clean-up off.
    static bool cleanupOnShutdown() { return m_cleanupOnShutdown; }
    QString updatedVersion() const { return m_appUpdatedVersion; }

    // --- Project identity (ccontentcontroller_identity.cpp) ---
    static QStringList encodeCloudInfo(QStringList plain);
    // The plain list, or an empty list when it does not check out.
    static QStringList decodeCloudInfo(QStringList stored);
    // The decoded "project.info" beside the program, or an empty list.
    static QStringList getAppId();
    // Setting "appSecret"; the built-in 128 hexadecimal digits when it is not set.
    static QString appSecret();

    // --- Accessors ---
    static CContentController *instance() { return m_instance; }
    // The root of the open project; null while no project is registered, and once the registered root
    // is destroyed.
    static CMagazine *magazine();
    static void setMagazine(CMagazine *magazine);
    static AppMode appMode() { return AppMode(CEngineContext::appMode()); }
    // Stores a changed mode; the controller, when there is one, announces it.
    static void setAppMode(AppMode mode);
    CProject *project() const { return m_project; }
    QQmlEngine *qmlEngine() const { return m_qmlEngine; }
    CCacheController *cacheController() const { return m_cacheController; }
    CResourceManager *resourceManager() const { return m_resourceManager; }
    CPointersModel *pointersModel() const { return m_pointersModel; }
    // The view's root item and the view set by setView; null once they are destroyed.
    QQuickItem *rootObject() const;
    QQuickView *view() const;
    bool devMode() const { return m_devMode; }
    static bool singleMode() { return CEngineContext::appSingle(); }
    static bool companionMode() { return CEngineContext::companionMode(); }
    static bool needInitPush() { return m_needInitPush; }
    static QString splashImage() { return m_splashImage; }
    PreferredWebBackend preferredWebBackend() const { return WebEngineBackend; }
    QString masterPagePath() const { return m_masterPagePath; }

    // --- Presentation (ccontentcontroller_presentation.cpp) ---
    Q_INVOKABLE static QString displayFont() { return CEngineContext::displayFont(); }
    static QString displayFontSerif() { return CEngineContext::displayFontSerif(); }
    static void setDisplayFont(const QString &family) { CEngineContext::setDisplayFont(family); }
    static void setDisplayFontSerif(const QString &family) { CEngineContext::setDisplayFontSerif(family); }

    // [size, weight, colour name] of a system text style; empty for SystemFontNone or an unknown number.
    static QStringList systemFont(int style) { return CEngineContext::systemFont(style); }
    static void setSystemFont(int style, const QStringList &preset)
    {
        CEngineContext::setSystemFont(style, preset);
    }

    static QStringList systemFontTitleLarge() { return systemFont(SystemFontTitleLarge); }
    static QStringList systemFontTitle() { return systemFont(SystemFontTitle); }
    static QStringList systemFontParagraph() { return systemFont(SystemFontParagraph); }
    static QStringList systemFontParagraphSerif() { return systemFont(SystemFontParagraphSerif); }
    static QStringList systemFontLink() { return systemFont(SystemFontLink); }
    static QStringList systemFontSecondary() { return systemFont(SystemFontSecondary); }
    static QStringList systemFontCaption() { return systemFont(SystemFontCaption); }
    static QStringList systemFontAction() { return systemFont(SystemFontAction); }
    static void setSystemFontTitleLarge(const QStringList &v) { setSystemFont(SystemFontTitleLarge, v); }
    static void setSystemFontTitle(const QStringList &v) { setSystemFont(SystemFontTitle, v); }
    static void setSystemFontParagraph(const QStringList &v) { setSystemFont(SystemFontParagraph, v); }
    static void setSystemFontParagraphSerif(const QStringList &v) { setSystemFont(SystemFontParagraphSerif, v); }
    static void setSystemFontLink(const QStringList &v) { setSystemFont(SystemFontLink, v); }
    static void setSystemFontSecondary(const QStringList &v) { setSystemFont(SystemFontSecondary, v); }
    static void setSystemFontCaption(const QStringList &v) { setSystemFont(SystemFontCaption, v); }
    static void setSystemFontAction(const QStringList &v) { setSystemFont(SystemFontAction, v); }

    // Replaces both colour maps. Colour lists shorter than the names give empty colours; a later
    // name equal to an earlier one wins.
    static void setSystemColor(const QStringList &names, const QStringList &lightColors,
                               const QStringList &darkColors)
    {
        CEngineContext::setSystemColor(names, lightColors, darkColors);
    }
    // The light or dark colour (by the dark-mode flag) of a system colour name; other text unchanged.
    Q_INVOKABLE static QString systemColor(const QString &color)
    {
        return CEngineContext::systemColor(color);
    }
    static bool systemDarkMode() { return CEngineContext::systemDarkMode(); }
    static void setSystemDarkMode(bool dark) { CEngineContext::setSystemDarkMode(dark); }

    // Base64 of a file's bytes; an empty path means the built-in splash image; "" when it cannot be read.
    static QString splashImageBase64(const QString &path = QString());

    Q_INVOKABLE void setCursorEnabled(bool newEnabled);
    Q_INVOKABLE bool isCursorEnabled() const { return m_cursorEnabled; }
    Q_INVOKABLE bool setCustomCursorToItem(QQuickItem *item, const QString &newCustomCursor);
    Q_INVOKABLE bool setOverrideCursor(const QString &newCustomCursor);
    Q_INVOKABLE bool setOverrideCursor(Qt::CursorShape newCursor);
    Q_INVOKABLE void resetOverrideCursor();
    // Chooses the render loop for the next start and asks (through CUserQuestion) whether to quit now.
    Q_INVOKABLE void setBasicRenderLoop(bool newEnabled, bool forced = false);

    // --- Navigation (ccontentcontroller_navigation.cpp) ---
    static int currentPageNumber() { return CEngineContext::currentPageNumber(); }
    static CPage *currentPage() { return CEngineContext::currentPage(); }
    QObject *currentPageObject() const;
    QString currentPath() const { return m_context->currentPath(); }
    bool pageChangingInProgress() const { return m_context->pageChangingInProgress(); }
    // The context object this controller announces its navigation on (CEngineContext::instance() while
    // this controller is the instance).
    CEngineContext *context() const { return m_context; }
    // The path of the page with that absolute number, "" when there is none.
    Q_INVOKABLE QString pageNumberToPath(int pageNumber) const;
    // The screen grabber of the view (setView), or null before a view is set.
    CGrabScreen *grabScreen() const { return m_grab; }

    // --- Model answers (ccontentcontroller_model.cpp) ---
    // False for a block of a non-visual widget kind at that path of the open project; true otherwise.
    Q_INVOKABLE static bool blockVisibleByPath(const QString &path);
    static void addDebugObj(QObject *object);

signals:
    void appModeChanged(CContentController::AppMode newMode);
    void devModeChanged(bool newDevMode);
    void singleModeChanged(bool newSingleMode);
    void companionModeChanged(bool newCompanionMode);
    void splashImageChanged(bool newSplashImage);
    void masterPagePathChanged(const QString &newPath);
    void needInitPushChanged(bool newInitPush);
    // Navigation announces these; the project root follows them.
    void currentPageNumberChanged(int newPageNumber);
    void pageChangingInProgressChanged(bool newPageChangingInProgress);
    void currentPageChanged(CPage *newPage);
    void currentPathChanged(const QString &newPath);
    // Ask the page-changer scene to animate to the current path; it answers with whenPageTurned().
    void rqTurnPage(const QString &newPath);
    void rqTurnPageForward(const QString &newPath);
    void rqTurnPageBackward(const QString &newPath);

public slots:
    void setDevMode(bool newMode);
    PendingOperation *loadPackedProject(const QString &okaFileName);
    // Starts reading the package the scene will ask loadPackedProject for, before the scene exists.
    void preparePackedProject(const QString &okaFileName);
    bool loadProjectFromFile(const QString &xmlFileName);
    bool loadUnpackedProject(const QString &xmlFileName);
    // Why the file cannot be opened as a project, in a sentence for the user: no file there, a folder,
    // unreadable, or (for a package) not one; empty when nothing speaks against opening it.
    QString projectFileProblem(const QString &fileName) const;
    void openCachePackage(const QString &fileName);
    void openCachePackage(const QUrl &url);
    QString getUnpackedProject() const;
    void clearNetworkCache();
    void setNetworkCacheSize(int sizeMb);
    // Removes the device's downloaded and cached data, only from folders the program owns.
    void clearCompanionData();
    // Starts a program with arguments split from cmd, detached and without a shell.
    void execShellCmd(const QString &cmd);
    bool setObjectProperty(QObject *object, const QString &propertyName, const QVariant &newPropertyValue);
    void setItemSize(QQuickItem *item, double width, double height);
    int px(int sp) const { return int(sp * 1.3); }
    int sp(int px) const { return px; }
    void reloadCustomFonts();
    void unloadCustomFonts();
    QString getAppVersionInfo() const;
    static void dumpDebug();
    // Navigation: requests refused while a transition runs keep the last one and replay it at its end.
    bool setCurrentPageNumber(int newNumber, bool force = false);
    bool setCurrentPath(const QString &newPath);
    bool showObjectById(uint id, bool force = false);
    void initStartPage(uint id);
    bool turnLeft();
    bool turnRight();
    void whenPageTurned();
    void delayedFinishPageChanging();

private slots:
    void setPageChangingInProgress(bool newState);
    void requestPageTurning();
    void onTurnTimedOut();
    void onPageCountChanged(int newCount);
    void onProjectStructureChanged(const QString &basePath);
    void onResetInProgressChanged(bool inProgress);
    void onCurrentPageDestroyed();

    void onCacheImported(const QString &magazineFileName);
    void onProjectDataLoaded(bool success);

private:
    // The full controller of init and initTest: QML engine, project, services, context properties.
    CContentController(AppMode mode, QObject *parent);
    void connectServices();
    void publishContextProperties();
    // Gives the database actions the project's registry and the program they run in.
    void setUpDatabases();
    // Makes this controller the instance, with its context.
    void becomeInstance();
    // Lets the readers below ask this controller for navigation through its context.
    void setUpContextRequests();
    static InitCodes checkStart(QCoreApplication *&app);
    static void applyOptions(QCoreApplication *app, AppMode mode);
    static void checkVersion();
    static void loadEditorFonts();
    static void addImageProviders(QQmlEngine *engine);
    void connectNavigation();
    void publishGrab(QQuickView *view);
    void privateSetCurrentPageNumber(int newNumber);
    void privateSetCurrentPage(CPage *page);
    void privateSetCurrentPath(const QString &path);
    // Each writes the context's value where it has one, then emits the context's signal and this
    // controller's of the same name, in that order.
    void announcePageChanging(bool changing);
    void announceCurrentPage(CPage *page);
    void announceCurrentPath();
    // The page of a page or block object with that id; logs and gives null for anything else.
    CPage *pageOfObject(uint id) const;
    // Page 0 is the master page: outside the editor a request for it means page 1.
    static int skipMasterPage(int number);

    static inline CContentController *m_instance = nullptr;
    static inline QString m_appTitle = QStringLiteral("Kestrova Project");
    static inline QString m_appUpdatedVersion = QStringLiteral("0");
    static inline bool m_needInitPush = false;
    static inline QString m_splashImage;
    static inline bool m_cleanupOnShutdown = true;
    static inline int m_forceShowCursor = -1;

    // Made first, so it exists before anything the controller makes reads it, and goes first.
    CEngineContext *m_context = nullptr;
    // Children, made in this order and deleted in it: the QML engine goes before the resource manager
    // whose factory it uses.
    QQmlEngine *m_qmlEngine = nullptr;
    CPointersModel *m_pointersModel = nullptr;
    CProject *m_project = nullptr;
    CResourceManager *m_resourceManager = nullptr;
    CCacheController *m_cacheController = nullptr;
    CSqlActionsProcessor *m_sqlActionsProcessor = nullptr;
    // Not owned; guarded, so a view or root scene destroyed during the run is never used afterwards.
    QPointer<QQuickView> m_view;
    QPointer<QQuickItem> m_rootObject;
    QList<QPointer<QObject>> m_debugObjects;
    QList<int> m_customFontIds;
    QString m_masterPagePath = QStringLiteral("0");
    bool m_devMode = false;
    bool m_cursorEnabled = true;
    CGrabScreen *m_grab = nullptr;
    int m_pendingPageNumber = -1;
    bool m_turnForward = true;
    // Ends a turn whose page changer never reports it (made at the first turn).
    QTimer *m_turnTimeout = nullptr;
};
