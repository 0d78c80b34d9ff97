// Where the engine keeps its files: the per-user data folder and its subfolders, the resources beside the
// program, the data folder of the open project, and the rules that turn stored data references into URLs.
#pragma once

#include "coreglobal.h"

#include <QDir>
#include <QObject>
#include <QUrl>

class CORE_EXPORT CAppPaths : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentPath READ currentPath CONSTANT)
    Q_PROPERTY(QString appDataPath READ appDataPath CONSTANT)
    Q_PROPERTY(QString cachePath READ cachePath CONSTANT)
    Q_PROPERTY(QString cacheUrl READ cacheUrl CONSTANT)
    Q_PROPERTY(QString tempPath READ tempPath CONSTANT)
    Q_PROPERTY(QString logPath READ logPath CONSTANT)
    Q_PROPERTY(QString resourcesPath READ resourcesPath CONSTANT)
    Q_PROPERTY(QString documentsPath READ documentsPath CONSTANT)
    Q_PROPERTY(QString downloadsPath READ downloadsPath CONSTANT)

public:
    // The one object QML reads the paths from; everything else is static.
    static CAppPaths *instance();

    // Fixes the cache path and creates the folders; without force, only the first call does anything.
    static void init(bool force = false);
    // Ignored with a warning once init() has run.
    static void setCachePath(const QString &path);
    static void setDataPath(const QString &path);
    static void setIsEditor(bool isEditor);
    static bool isEditor();
    static void setUseDataFromResources(bool useDataFromResources);
    // Host whose web references urlForData() hands to the "Firebase" image provider.
    static void setFirebaseStorageHost(const QString &host);
    static QString firebaseStorageHost();

    // Folder paths end with "/" (documentsPath() excepted); the per-user ones live under appDataPath().
    static QString appDataPath();
    static QString cachePath();
    static QString tempPath();
    static QString logPath();
    static QString fontsPath();
    static QString localDatabasesPath();
    // The cache folder in the editor, a folder of its own in the player.
    static QString databasesPath();
    static QString downloadsPath();
    static QString recentFilesPath();
    static QString documentsPath();
    static QString currentPath();
    static QDir currentDir();
    // Empty when no readable resources folder was found.
    static QString resourcesPath();
    // Replaces the folder found beside the program (a path ending with "/"), for tests and tools that
    // run away from it; an empty path goes back to the folder found.
    static void setResourcesPath(const QString &path);
    static QString cacheUrl();
    static QString cacheScheme();
    static QString dataPath();
    static QString dataPrefix();

    // Each creates its folder (with parents) when it is missing, so a deleted folder comes back.
    static QDir appDataDir();
    static QDir cacheDir();
    static QDir tempDir();
    static QDir logDir();
    static QDir fontsDir();
    static QDir localDatabasesDir();
    static QDir databasesDir();
    static QDir downloadsDir();
    static QDir recentFilesDir();

    static QString adjustPath(const QString &path);
    static QUrl getUrl(const QString &path);

public slots:
    // Turns a stored data reference (file name, path or web address) into a URL QML can load.
    static QUrl urlForData(const QString &fileName);
    static QUrl urlForLocalFile(const QString &localFilename);
    // A compiled resource under ":/resources/" first, then a file in resourcesPath(); else an empty URL.
    static QUrl urlForResource(const QString &localFilename);
    // Bytes of the files in folder; recursive adds the plain files directly inside each sub-folder.
    static double dirSize(const QString &folder, const QString &fileExtension = QString(),
                          bool recursive = false);

private:
    explicit CAppPaths(QObject *parent = nullptr);
    static QString locateResources();
};
