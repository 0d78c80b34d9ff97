#include "utilities/csavefile.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSaveFile, "core.savefile")

namespace {
qint64 initialFullDiskAfter()
{
    bool ok = false;
    const qint64 bytes = qEnvironmentVariable("KESTROVA_TEST_FULL_DISK_AFTER").toLongLong(&ok);
    return ok ? bytes : -1;
}

qint64 &fullDiskAfter()
{
    static qint64 bytes = initialFullDiskAfter();
    return bytes;
}

QMutex g_hookMutex;

CSaveFile::Hook &beforeReplaceHook()
{
    static CSaveFile::Hook hook;
    return hook;
}

void runBeforeReplaceHook()
{
    CSaveFile::Hook hook;
    {
        QMutexLocker lock(&g_hookMutex);
        hook = beforeReplaceHook();
    }
    if (hook)
        hook();
}

// An unnamed file is given a name through its handle's entry in /proc.
bool canNameUnnamedFiles()
{
#ifdef O_TMPFILE
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
#else
    return false;
#endif
}

int linkHandle(int fd, const QByteArray &name)
{
    const QByteArray handle = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, handle.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
}

// Removes a file, false only when it was there and stays.
bool removeName(const QByteArray &name)
{
    return ::unlink(name.constData()) == 0 || errno == ENOENT;
}
}

CSaveFile::CSaveFile(const QString &target, QObject *parent)
    : QFile(target, parent)
    , m_name(target)
{
}

CSaveFile::~CSaveFile()
{
    discard();
}

void CSaveFile::setFullDiskAfterForTests(qint64 bytes)
{
    fullDiskAfter() = bytes;
}

void CSaveFile::setBeforeReplaceHookForTests(Hook hook)
{
    QMutexLocker lock(&g_hookMutex);
    beforeReplaceHook() = std::move(hook);
}

QString CSaveFile::leftoverPath(const QString &target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".kestrova-save");
}

bool CSaveFile::open(OpenMode mode)
{
    discard();
    m_reason.clear();
    m_written = 0;
    if (mode & (ReadOnly | Append))
        return failWith(QStringLiteral("a save file is only written from its start"));
    struct stat existing {};
    if (!resolveTarget(&existing))
        return false;
    const bool exists = existing.st_nlink > 0;
    if (exists && S_ISDIR(existing.st_mode))
        return failWith(qt_error_string(EISDIR));
    m_leftover = leftoverPath(m_target);
    // An interrupted replacement leaves its copy beside the file it was to replace; a new file has none
    // (and is not looked for one: a name looked up in vain costs a folder search).
    if (exists && ::unlink(QFile::encodeName(m_leftover).constData()) == 0)
        qCInfo(lcSaveFile) << "Removed the leftover of an interrupted save:" << m_leftover;
    return openCopy(mode, exists ? &existing : nullptr);
}

bool CSaveFile::resolveTarget(struct stat *existing)
{
    QString path = QFileInfo(m_name).absoluteFilePath();
    for (int depth = 0; depth < 128; ++depth) {
        m_target = path;
        if (::lstat(QFile::encodeName(path).constData(), existing) != 0) {
            // No file yet (or a link to none): it is made.
            *existing = {};
            return errno == ENOENT || failWithErrno();
        }
        if (!S_ISLNK(existing->st_mode))
            return true;
        path = QFileInfo(path).symLinkTarget();
    }
    return failWith(qt_error_string(ELOOP));
}

bool CSaveFile::openCopy(OpenMode mode, const struct stat *existing)
{
    const QByteArray target = QFile::encodeName(m_target);
    if (existing && ::access(target.constData(), W_OK) != 0)
        return failWithErrno();
    // Until it has the target's permissions, a copy of an existing file is the owner's alone.
    const mode_t permissions = existing ? 0600 : 0666;
    int fd = -1;
#ifdef O_TMPFILE
    if (canNameUnnamedFiles()) {
        const QByteArray folder = QFile::encodeName(QFileInfo(m_target).absolutePath());
        fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, permissions);
    }
#endif
    if (fd < 0) {
        // A file system without unnamed files: the copy is written under the leftover name, where an
        // interrupted save may have left one.
        const QByteArray leftover = QFile::encodeName(m_leftover);
        fd = ::open(leftover.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, permissions);
        if (fd < 0 && errno == EEXIST && removeName(leftover))
            fd = ::open(leftover.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, permissions);
        if (fd < 0)
            return failWithErrno();
        m_named = true;
    }
    if (existing)
        ::fchmod(fd, existing->st_mode & 07777);
    if (!QFile::open(fd, mode | WriteOnly, AutoCloseHandle)) {
        ::close(fd);
        failWith(errorString());
        discard();
        return false;
    }
    return true;
}

qint64 CSaveFile::writeData(const char *data, qint64 length)
{
    if (!m_reason.isEmpty())
        return -1;
    // A write that stops part of the way gives no reason; the next one meets the fault and reports it.
    const qint64 limit = fullDiskAfter();
    qint64 done = 0;
    while (done < length) {
        qint64 wanted = length - done;
        if (limit >= 0) {
            // The test seam stops as a full disk does: what fits, then the fault.
            wanted = qMin(wanted, limit - m_written);
            if (wanted <= 0) {
                failWith(qt_error_string(ENOSPC));
                setErrorString(m_reason);
                return -1;
            }
        }
        const qint64 written = QFile::writeData(data + done, wanted);
        if (written <= 0) {
            // A write that failed flushing the buffered data left that data buffered: the flush tried once
            // more meets the fault and names it, or goes through, and the write is made again.
            if (bytesToWrite() > 0 && flushBuffered())
                continue;
            failWith(errorString());
            return -1;
        }
        done += written;
        m_written += written;
    }
    return done;
}

bool CSaveFile::finish()
{
    if (!isOpen())
        return m_reason.isEmpty() ? failWith(QStringLiteral("the file is not open")) : false;
    if (m_reason.isEmpty() && !flushBuffered())
        failWith(errorString());
    // Some file systems report a full disk only when the data goes out.
    if (m_reason.isEmpty() && m_sync == Sync::OnFinish && ::fsync(handle()) != 0 && errno != EINVAL)
        failWithErrno();
    if (m_reason.isEmpty())
        replaceTarget();
    if (!m_reason.isEmpty()) {
        discard();
        return false;
    }
    QFile::close();
    return true;
}

bool CSaveFile::flushBuffered()
{
    return flush() || flush();
}

bool CSaveFile::replaceTarget()
{
    const QByteArray target = QFile::encodeName(m_target);
    const QByteArray leftover = QFile::encodeName(m_leftover);
    if (!m_named) {
        // A first save names the copy as the target at once.
        if (linkHandle(handle(), target) == 0)
            return true;
        if (errno != EEXIST)
            return failWithErrno();
        if (linkHandle(handle(), leftover) != 0
            && (errno != EEXIST || !removeName(leftover) || linkHandle(handle(), leftover) != 0))
            return failWithErrno();
        m_named = true;
    }
    runBeforeReplaceHook();
    if (std::rename(leftover.constData(), target.constData()) != 0)
        return failWithErrno();
    m_named = false;
    return true;
}

void CSaveFile::discard()
{
    if (isOpen())
        QFile::close();
    if (m_named && !removeName(QFile::encodeName(m_leftover)))
        qCWarning(lcSaveFile) << "Cannot remove" << m_leftover << qt_error_string(errno);
    m_named = false;
}

QString CSaveFile::errorText() const
{
    if (m_reason.isEmpty())
        return QString();
    return QStringLiteral("Unable to write %1: %2").arg(QDir::toNativeSeparators(fileName()), m_reason);
}

bool CSaveFile::failWith(const QString &reason)
{
    if (m_reason.isEmpty()) {
        m_reason = reason.isEmpty() ? QStringLiteral("unknown error") : reason;
        // Callers that read the device's own errorString() (as of any file) get the same reason.
        setErrorString(m_reason);
    }
    return false;
}

bool CSaveFile::failWithErrno()
{
    return failWith(qt_error_string(errno));
}

bool CSaveFile::writeFile(const QString &target, const QByteArray &data, QString *error)
{
    CSaveFile file(target);
    const bool written = file.open() && file.write(data) == data.size() && file.finish();
    if (!written && error)
        *error = file.errorText();
    return written;
}

bool CSaveFile::syncFileSystem(const QString &folder, QString *error)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::syncfs(fd) == 0;
    const int reason = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced && error)
        *error = QStringLiteral("Unable to write %1: %2")
                     .arg(QDir::toNativeSeparators(folder), qt_error_string(reason));
    return synced;
}
