#include "utilities/cappaths.h"

#include "utilities/capplicationowned.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcPaths, "core.paths")

namespace {
// Put before an absolute path, this gives a local-file URL on this platform.
const QString localFilePrefix = QStringLiteral("file://");

QString s_cachePath;
QString s_dataPath;
QString s_dataPrefix = localFilePrefix;
QString s_firebaseStorageHost = QStringLiteral("firebasestorage.googleapis.com");
bool s_isEditor = false;
bool s_useDataFromResources = false;
bool s_inited = false;

QDir ensuredDir(const QString &path)
{
    QDir dir(path);
    if (!dir.exists())
        dir.mkpath(QStringLiteral("."));
    return dir;
}

QString withTrailingSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// Data references get the data prefix; the local-file prefix goes through QUrl so paths are encoded.
QUrl prefixedUrl(const QString &path)
{
    if (s_dataPrefix == localFilePrefix)
        return QUrl::fromLocalFile(path);
    return QUrl(s_dataPrefix + path, QUrl::TolerantMode);
}

bool hasWebOrFileScheme(const QString &reference)
{
    static const char *const schemes[] = {"ftp:", "http:", "https:", "file:"};
    for (const char *scheme : schemes) {
        if (reference.contains(QLatin1String(scheme)))
            return true;
    }
    return false;
}

// Bytes of the plain files directly inside folder, whatever their suffix.
qint64 flatFolderSize(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}
}

CAppPaths::CAppPaths(QObject *parent)
    : QObject(parent)
{
}

CAppPaths *CAppPaths::instance()
{
    static QPointer<CAppPaths> paths;
    return applicationOwned(paths, [] { return new CAppPaths; });
}

void CAppPaths::init(bool force)
{
    if (s_inited && !force)
        return;
    if (s_cachePath.isEmpty())
        s_cachePath = appDataPath() + QStringLiteral("cache/");
    else
        s_cachePath = withTrailingSlash(QFileInfo(s_cachePath).absoluteFilePath());
    appDataDir();
    cacheDir();
    tempDir();
    logDir();
    fontsDir();
    localDatabasesDir();
    databasesDir();
    downloadsDir();
    recentFilesDir();
    s_inited = true;
}

void CAppPaths::setCachePath(const QString &path)
{
    if (s_inited) {
        qCWarning(lcPaths) << "Unable to set cache path after CAppPaths initialization";
        return;
    }
    s_cachePath = path;
}

void CAppPaths::setDataPath(const QString &path)
{
    if (path == QLatin1String("res/extracted/")) {
        s_dataPath = urlForResource(QStringLiteral("extracted/")).toString();
        s_dataPath.replace(QLatin1String("res//extracted"), QLatin1String("res/extracted"));
    } else {
        s_dataPath = path;
    }
    const bool resourceData =
        path == QLatin1String("assets:/resources/extracted/") || path == QLatin1String("res/extracted/");
    s_dataPrefix = resourceData ? QString() : localFilePrefix;
    qCDebug(lcPaths) << "data path" << path << s_dataPath << s_dataPrefix;
}

void CAppPaths::setIsEditor(bool isEditor)
{
    s_isEditor = isEditor;
}

bool CAppPaths::isEditor()
{
    return s_isEditor;
}

void CAppPaths::setUseDataFromResources(bool useDataFromResources)
{
    s_useDataFromResources = useDataFromResources;
}

QString CAppPaths::firebaseStorageHost()
{
    return s_firebaseStorageHost;
}

void CAppPaths::setFirebaseStorageHost(const QString &host)
{
    s_firebaseStorageHost = host;
}

QString CAppPaths::appDataPath()
{
    static const QString path =
        withTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return path;
}

QString CAppPaths::cachePath() { return s_cachePath; }
QString CAppPaths::tempPath() { return appDataPath() + QStringLiteral("tmp/"); }
QString CAppPaths::logPath() { return appDataPath() + QStringLiteral("log/"); }
QString CAppPaths::fontsPath() { return appDataPath() + QStringLiteral("fonts/"); }
QString CAppPaths::localDatabasesPath() { return appDataPath() + QStringLiteral("localDatabases/"); }
QString CAppPaths::downloadsPath() { return appDataPath() + QStringLiteral("downloads/"); }
QString CAppPaths::recentFilesPath() { return appDataPath() + QStringLiteral("recent/"); }

QString CAppPaths::databasesPath()
{
    return s_isEditor ? s_cachePath : appDataPath() + QStringLiteral("databases/");
}

QString CAppPaths::documentsPath()
{
    static const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return path;
}

QString CAppPaths::currentPath()
{
    static const QString path = QDir::currentPath();
    return path;
}

QDir CAppPaths::currentDir()
{
    return QDir(currentPath());
}

namespace {
QString &resourcesOverride()
{
    static QString path;
    return path;
}
}

QString CAppPaths::resourcesPath()
{
    if (!resourcesOverride().isEmpty())
        return resourcesOverride();
    static const QString path = locateResources();
    return path;
}

void CAppPaths::setResourcesPath(const QString &path)
{
    resourcesOverride() = path;
}

QString CAppPaths::cacheUrl()
{
    return QUrl::fromLocalFile(cachePath()).toString();
}

QString CAppPaths::cacheScheme() { return QStringLiteral("cache"); }

QString CAppPaths::dataPath()
{
    return s_useDataFromResources ? s_dataPath : s_cachePath;
}

QString CAppPaths::dataPrefix() { return s_dataPrefix; }

QDir CAppPaths::appDataDir() { return ensuredDir(appDataPath()); }
QDir CAppPaths::cacheDir() { return ensuredDir(cachePath()); }
QDir CAppPaths::tempDir() { return ensuredDir(tempPath()); }
QDir CAppPaths::logDir() { return ensuredDir(logPath()); }
QDir CAppPaths::fontsDir() { return ensuredDir(fontsPath()); }
QDir CAppPaths::localDatabasesDir() { return ensuredDir(localDatabasesPath()); }
QDir CAppPaths::databasesDir() { return ensuredDir(databasesPath()); }
QDir CAppPaths::downloadsDir() { return ensuredDir(downloadsPath()); }
QDir CAppPaths::recentFilesDir() { return ensuredDir(recentFilesPath()); }

QString CAppPaths::adjustPath(const QString &path)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString above = QStringLiteral("%1/../%2").arg(programDir, path);
    if (QFileInfo::exists(above))
        return above;
    const QString beside = QStringLiteral("%1/%2").arg(programDir, path);
    if (QFileInfo::exists(beside))
        return beside;
    return path;
}

QUrl CAppPaths::getUrl(const QString &path)
{
    return QUrl::fromLocalFile(adjustPath(path));
}

QUrl CAppPaths::urlForData(const QString &fileName)
{
    if (fileName.isEmpty())
        return QUrl();
    if (!fileName.contains(QLatin1Char('/')))
        return prefixedUrl(dataPath() + fileName);
    if (hasWebOrFileScheme(fileName)) {
        static const QString firebasePrefix = QStringLiteral("image://Firebase/");
        if (!fileName.startsWith(firebasePrefix) && !s_firebaseStorageHost.isEmpty()
            && fileName.contains(s_firebaseStorageHost))
            return QUrl(firebasePrefix + fileName, QUrl::TolerantMode);
        return QUrl(fileName, QUrl::TolerantMode);
    }
    return prefixedUrl(fileName);
}

QUrl CAppPaths::urlForLocalFile(const QString &localFilename)
{
    return QUrl::fromLocalFile(localFilename);
}

QUrl CAppPaths::urlForResource(const QString &localFilename)
{
    const QString compiled = QStringLiteral(":/resources/%1").arg(localFilename);
    if (QFileInfo::exists(compiled))
        return QUrl(QStringLiteral("qrc") + compiled);
    const QString folder = resourcesPath();
    if (!folder.isEmpty()) {
        const QString onDisk = folder + localFilename;
        if (QFileInfo::exists(onDisk))
            return QUrl::fromLocalFile(onDisk);
    }
    return QUrl();
}

double CAppPaths::dirSize(const QString &folder, const QString &fileExtension, bool recursive)
{
    qCDebug(lcPaths) << "dirSize" << folder << fileExtension << recursive;
    if (!QFileInfo(folder).isDir())
        return 0;
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot;
    if (recursive)
        filters |= QDir::Dirs;
    qint64 total = 0;
    QDirIterator it(folder, filters);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir())
            total += flatFolderSize(info.filePath());
        else if (fileExtension.isEmpty() || info.suffix() == fileExtension)
            total += info.size();
    }
    return double(total);
}

QString CAppPaths::locateResources()
{
    const QStringList candidates = {QCoreApplication::applicationDirPath() + QStringLiteral("/resources/"),
                                    currentPath() + QStringLiteral("/resources/")};
    for (const QString &candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isDir() && info.isReadable())
            return candidate;
    }
    qCCritical(lcPaths) << Q_FUNC_INFO << "Unable to locate resources!";
    return QString();
}
