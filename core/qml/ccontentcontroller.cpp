// The controller object: construction, the services it owns and wires, and the loading operations.
#include "ccontentcontroller.h"

#include "canalytics.h"
#include "utilities/cappaths.h"
#include "ccachecontroller.h"
#include "ccachepackage.h"
#include "tree/cmagazine.h"
#include "styles/cstylemagazine.h"
#include "cnamfactory.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpointersmodel.h"
#include "tree/cproject.h"
#include "utilities/cqrcreader.h"
#include "cqrcurlinterceptor.h"
#include "cresourcemanager.h"
#include "csqlactionsprocessor.h"
#include "utilities/cvariables.h"
#include "utilities/pendingoperation.h"

#include <QAbstractNetworkCache>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSettings>

Q_LOGGING_CATEGORY(lcController, "core.engine.controller")

namespace {
// The folder part of a path: up to and including its last "/", or failing that its last "\".
QString folderOf(const QString &path)
{
    int cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        cut = path.lastIndexOf(QLatin1Char('\\'));
    return path.left(cut + 1);
}

static_assert(int(CEngineContext::Viewer) == CContentController::Viewer
              && int(CEngineContext::Editor) == CContentController::Editor
              && int(CEngineContext::EditorPreview) == CContentController::EditorPreview,
              "the controller's modes are numbered as the context's");
static_assert(int(CEngineContext::SystemFontNone) == CContentController::SystemFontNone
              && int(CEngineContext::SystemFontTitleLarge) == CContentController::SystemFontTitleLarge
              && int(CEngineContext::SystemFontTitle) == CContentController::SystemFontTitle
              && int(CEngineContext::SystemFontParagraph) == CContentController::SystemFontParagraph
              && int(CEngineContext::SystemFontParagraphSerif) == CContentController::SystemFontParagraphSerif
              && int(CEngineContext::SystemFontLink) == CContentController::SystemFontLink
              && int(CEngineContext::SystemFontSecondary) == CContentController::SystemFontSecondary
              && int(CEngineContext::SystemFontCaption) == CContentController::SystemFontCaption
              && int(CEngineContext::SystemFontAction) == CContentController::SystemFontAction
              && int(CEngineContext::SystemFontStyleCount) == CContentController::SystemFontStyleCount,
              "the controller's system text styles are numbered as the context's");
}

CContentController::CContentController(QObject *parent)
    : QObject(parent)
    , m_context(new CEngineContext(this))
    , m_pointersModel(new CPointersModel(this))
{
    m_context->setPointersModel(m_pointersModel);
    setUpContextRequests();
    if (!m_instance)
        becomeInstance();
}

CContentController::CContentController(AppMode mode, QObject *parent)
    : QObject(parent)
    , m_context(new CEngineContext(this))
    , m_qmlEngine(new QQmlEngine(this))
{
    setUpContextRequests();
    CEngineContext::setAppMode(CEngineContext::AppMode(mode));
    m_sqlActionsProcessor = new CSqlActionsProcessor(this, true);
    becomeInstance();
    m_pointersModel = new CPointersModel(this);
    m_context->setPointersModel(m_pointersModel);
    m_project = new CProject(this, true);
    setMagazine(m_project->magazine());
    m_resourceManager = new CResourceManager(this);
    m_cacheController = new CCacheController(this);
    m_qmlEngine->setNetworkAccessManagerFactory(m_resourceManager->factory());
    // Lives as long as the process, so it outlasts every engine that uses it.
    static CQrcUrlInterceptor qrcUrls;
    m_qmlEngine->setUrlInterceptor(&qrcUrls);
    connectServices();
    connectNavigation();
    publishContextProperties();
    setUpDatabases();
}

CContentController::~CContentController()
{
    if (m_instance != this)
        return;
    m_instance = nullptr;
    CEngineContext::setInstance(nullptr);
    if (m_project && magazine() == m_project->magazine())
        setMagazine(nullptr);
}

void CContentController::becomeInstance()
{
    m_instance = this;
    CEngineContext::setInstance(m_context);
}

void CContentController::setUpContextRequests()
{
    CEngineContext::Requests requests;
    requests.setCurrentPageNumber = [this](int number, bool force) {
        return setCurrentPageNumber(number, force);
    };
    requests.showObjectById = [this](uint id, bool force) { return showObjectById(id, force); };
    requests.clearNetworkCache = [this] { clearNetworkCache(); };
    m_context->setRequests(std::move(requests));
}

void CContentController::connectServices()
{
    connect(m_cacheController, &CCacheController::cacheImported, this, &CContentController::onCacheImported);
    connect(m_project, &CProject::projectDataLoaded, this, &CContentController::onProjectDataLoaded);
    // The project root follows navigation by these signatures; pageCountAbs also sets its page count.
    // It follows the context, which announces before this controller: so the root has the new state
    // after the project's script adaptor and before the pages' adaptors, as the readers expect.
    connect(magazine(), SIGNAL(pageCountAbsChanged(int)), magazine(), SLOT(setCountPages(int)));
    connect(m_context, SIGNAL(currentPageNumberChanged(int)), magazine(), SLOT(setCurrentPageNumber(int)));
    connect(m_context, SIGNAL(pageChangingInProgressChanged(bool)), magazine(), SLOT(setPageChanging(bool)));
    connect(m_pointersModel, &CPointersModel::swipeChanged, magazine(), &CMagazine::swipeChanged);
}

void CContentController::publishContextProperties()
{
    QQmlContext *context = m_qmlEngine->rootContext();
    context->setContextProperty(QStringLiteral("controller"), this);
    context->setContextProperty(QStringLiteral("project"), m_project);
    context->setContextProperty(QStringLiteral("cacheController"), m_cacheController);
    context->setContextProperty(QStringLiteral("magazineData"), magazine());
    context->setContextProperty(QStringLiteral("document"), magazine());
    context->setContextProperty(QStringLiteral("magazineStyle"), magazine()->magazineStyle());
    context->setContextProperty(QStringLiteral("qrcReader"), CQrcReader::instance());
    context->setContextProperty(QStringLiteral("appPaths"), CAppPaths::instance());
    context->setContextProperty(QStringLiteral("variables"), CVariables::instance(this));
    context->setContextProperty(QStringLiteral("pointersModel"), m_pointersModel);
    context->setContextProperty(QStringLiteral("propertySelector"), CObjectPropertySelector::instance());
}

void CContentController::setAppMode(AppMode mode)
{
    if (mode == appMode())
        return;
    CEngineContext::setAppMode(CEngineContext::AppMode(mode));
    if (m_instance)
        emit m_instance->appModeChanged(mode);
}

void CContentController::setDevMode(bool newMode)
{
    if (newMode == m_devMode)
        return;
    m_devMode = newMode;
    emit devModeChanged(newMode);
}

PendingOperation *CContentController::loadPackedProject(const QString &okaFileName)
{
    CAppPaths::setDataPath(folderOf(okaFileName) + QStringLiteral("cache/"));
    return m_cacheController->loadCacheFile(okaFileName);
}

void CContentController::preparePackedProject(const QString &okaFileName)
{
    CAppPaths::setDataPath(folderOf(okaFileName) + QStringLiteral("cache/"));
    m_cacheController->prepareCacheFile(okaFileName);
}

bool CContentController::loadProjectFromFile(const QString &xmlFileName)
{
    return m_project->loadFromFile(xmlFileName);
}

bool CContentController::loadUnpackedProject(const QString &xmlFileName)
{
    CAppPaths::setUseDataFromResources(true);
    CAppPaths::setDataPath(folderOf(xmlFileName));
    return m_project->loadFromFile(xmlFileName);
}

QString CContentController::projectFileProblem(const QString &fileName) const
{
    const QFileInfo file(fileName);
    if (!file.exists())
        return tr("No file was found at %1.").arg(fileName);
    if (file.isDir())
        return tr("%1 is a folder, not a project file.").arg(fileName);
    if (!file.isReadable())
        return tr("%1 cannot be read.").arg(fileName);
    // An unpacked project document is read as it is; its reader tells what is wrong with it.
    if (!fileName.endsWith(CVariables::magazineFileExtension()) && !CCachePackage::startsAsPackage(fileName))
        return tr("%1 is not a project file.").arg(fileName);
    return QString();
}

void CContentController::openCachePackage(const QString &fileName)
{
    m_resourceManager->setCachePackage(fileName);
    m_project->loadFromData(m_resourceManager->getFile(CVariables::magazineFilename()), false);
}

void CContentController::openCachePackage(const QUrl &url)
{
    openCachePackage(url.path(QUrl::FullyDecoded));
}

QString CContentController::getUnpackedProject() const
{
    const QString path = CAppPaths::cachePath() + QStringLiteral("magazine.mgp");
    return QFileInfo::exists(path) && appSingle() ? path : QString();
}

void CContentController::clearNetworkCache()
{
    if (QNetworkAccessManager *network = m_qmlEngine ? m_qmlEngine->networkAccessManager() : nullptr) {
        if (QAbstractNetworkCache *cache = network->cache())
            cache->clear();
    }
}

void CContentController::setNetworkCacheSize(int sizeMb)
{
    // Every opened project sets its size; the settings file is written only when the size changes.
    QSettings settings;
    const QString key = QStringLiteral("projectCacheSize");
    const QVariant stored = settings.value(key);
    if (!stored.isValid() || stored.toInt() != sizeMb)
        settings.setValue(key, sizeMb);
    if (sizeMb == 0)
        clearNetworkCache();
}

void CContentController::clearCompanionData()
{
    unloadCustomFonts();
    const QStringList folders = {CAppPaths::tempPath(), CAppPaths::fontsPath(), CAppPaths::cachePath(),
                                 CAppPaths::databasesPath(), CAppPaths::localDatabasesPath(),
                                 CAppPaths::downloadsPath()};
    for (const QString &folder : folders) {
        // Only folders the program owns are emptied: a cache folder set to a user's folder keeps its files.
        const bool removed = CCachePackage::clearOwnedFolder(folder);
        qCInfo(lcController) << "clear companion data" << folder << removed;
    }
    CAppPaths::init(true);
}

void CContentController::execShellCmd(const QString &cmd)
{
    QStringList arguments = QProcess::splitCommand(cmd);
    if (arguments.isEmpty())
        return;
    const QString program = arguments.takeFirst();
    if (!QProcess::startDetached(program, arguments))
        qCWarning(lcController) << "Unable to start" << program;
}

bool CContentController::setObjectProperty(QObject *object, const QString &propertyName,
                                           const QVariant &newPropertyValue)
{
    return object && object->setProperty(propertyName.toLatin1().constData(), newPropertyValue);
}

void CContentController::setItemSize(QQuickItem *item, double width, double height)
{
    if (item)
        item->setSize(QSizeF(width, height));
}

void CContentController::addDebugObj(QObject *object)
{
    if (m_instance)
        m_instance->m_debugObjects.append(object);
}

void CContentController::dumpDebug()
{
    if (!m_instance)
        return;
    for (const QPointer<QObject> &object : qAsConst(m_instance->m_debugObjects)) {
        if (object)
            object->dumpObjectTree();
    }
}

void CContentController::onCacheImported(const QString &magazineFileName)
{
    Q_UNUSED(magazineFileName)
    reloadCustomFonts();
    if (appMode() != Viewer)
        return;
    CAnalytics::close();
    const QString trackingId = magazine()->googleAnalytics();
    if (!trackingId.isEmpty())
        initAnalytics(trackingId);
}

void CContentController::onProjectDataLoaded(bool success)
{
    if (success)
        setNetworkCacheSize(magazine()->projectCacheSize());
}
