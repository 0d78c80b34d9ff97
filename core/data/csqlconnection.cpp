/*
 * Keeps one SQLite connection per file path, with the path as connection name, and remembers the
 * device and inode it was opened on. Each request for an open connection compares that identity
 * with the file now at the path and closes the connection if they differ, because an open handle
 * would stay on the old file. Forgetting a path drops both the record and the connection, so the
 * file can be exchanged. A mutex guards the shared records.
 */
#include "csqlconnection.h"

#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QSqlError>

#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcSqlConnection, "core.database.connection")

namespace {
// Which file a path names: its device and inode, or nothing when there is no file.
struct FileIdentity
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity &other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode;
    }
};

FileIdentity identity(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, quint64(info.st_dev), quint64(info.st_ino)};
}

// The file each open connection was opened on, by connection name.
QHash<QString, FileIdentity> &openedFiles()
{
    static QHash<QString, FileIdentity> files;
    return files;
}

QMutex &openedFilesLock()
{
    static QMutex lock;
    return lock;
}

bool openRecorded(QSqlDatabase &db, const QString &path)
{
    if (!db.open()) {
        qCWarning(lcSqlConnection).noquote() << "Cannot open" << path << db.lastError().text();
        return false;
    }
    // The identity is taken after opening, because SQLite can create a missing file at that point.
    const QMutexLocker locker(&openedFilesLock());
    openedFiles().insert(path, identity(path));
    return true;
}
}

QSqlDatabase CSqlConnection::database(const QString &path, bool open)
{
    if (!QSqlDatabase::contains(path)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
        db.setDatabaseName(path);
        if (open)
            openRecorded(db, path);
        return db;
    }
    // The false keeps Qt from opening the connection here, so isOpen tells its real state.
    QSqlDatabase db = QSqlDatabase::database(path, false);
    if (db.isOpen()) {
        const FileIdentity now = identity(path);
        const QMutexLocker locker(&openedFilesLock());
        const auto opened = openedFiles().constFind(path);
        if (opened == openedFiles().cend()) {
            openedFiles().insert(path, now); // opened elsewhere: this is the file from now on
        } else if (!(opened.value() == now)) {
            qCDebug(lcSqlConnection).noquote() << "The file was removed or replaced; reopened:" << path;
            openedFiles().remove(path);
            // A caller that passed open as false gets the connection back closed; otherwise it is
            // reopened just below.
            db.close();
        }
    }
    if (open && !db.isOpen())
        openRecorded(db, path);
    return db;
}

void CSqlConnection::forget(const QString &path)
{
    {
        const QMutexLocker locker(&openedFilesLock());
        openedFiles().remove(path);
    }
    if (!QSqlDatabase::contains(path))
        return;
    // The temporary handle is gone at the end of this statement; removeDatabase warns about a
    // connection still in use while a handle exists.
    QSqlDatabase::database(path, false).close();
    QSqlDatabase::removeDatabase(path);
}
