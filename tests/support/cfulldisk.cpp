/*
 * Simulates a disk without room, by a small tmpfs if mounting succeeds and otherwise by a switch
 * in CSaveFile plus an environment variable. The constructors try the mount, and m_mounted then
 * decides which way fill(), release() and setReadOnly() work. The destructor undoes these in
 * reverse. CPeakMemory separately compares the process's peak memory with its size at
 * construction.
 */
#include "cfulldisk.h"

#include "utilities/csavefile.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
const char seamVariable[] = "KESTROVA_TEST_FULL_DISK_AFTER";
const QString fillerName = QStringLiteral(".filler");
}

CFullDisk::CFullDisk(qint64 size)
    : m_folder(std::make_unique<QTemporaryDir>())
{
    // An invalid temporary folder leaves m_path empty, so mount() does nothing and isValid() is
    // false.
    if (m_folder->isValid())
        m_path = m_folder->path();
    mount(size);
}

CFullDisk::CFullDisk(qint64 size, const QString &folder)
    : m_path(QDir::cleanPath(folder))
{
    mount(size);
}

void CFullDisk::mount(qint64 size)
{
    if (m_path.isEmpty())
        return;
    const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0755";
    // Failure is no error here: it selects the plain-folder way.
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.constData())
        == 0;
}

CFullDisk::~CFullDisk()
{
    // Write access must return first, or release() could not remove the filler. The temporary
    // folder is deleted after this body, once the mount is detached.
    if (m_readOnly)
        setReadOnly(false);
    release();
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

void CFullDisk::fill(qint64 room)
{
    // Set before any attempt, so release() also cleans up a partial fill.
    m_filled = true;
    if (!m_mounted) {
        CSaveFile::setFullDiskAfterForTests(room);
        qputenv(seamVariable, QByteArray::number(room));
        return;
    }
    QFile filler(filePath(fillerName));
    // Unbuffered, so that each write() reaches the file system and reports the lack of room at
    // once.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0) {
    }
    // The last partial block as well: a tmpfs counts whole pages.
    while (filler.write(block.constData(), 1) > 0) {
    }
    // Space returns in whole pages. With 4096-byte pages, a filler of 1,048,576 bytes and a room
    // of 10,000 is cut to 1,038,576, which still takes 254 of its 256 pages, so 8,192 bytes come
    // free.
    if (room > 0)
        filler.resize(qMax<qint64>(0, filler.size() - room));
}

void CFullDisk::release()
{
    if (!m_filled)
        return;
    m_filled = false;
    if (!m_mounted) {
        CSaveFile::setFullDiskAfterForTests(-1);
        qunsetenv(seamVariable);
        return;
    }
    QFile::remove(filePath(fillerName));
}

bool CFullDisk::setReadOnly(bool readOnly)
{
    const QByteArray path = QFile::encodeName(m_path);
    // Noted before the attempt, so the destructor restores access even after a failure.
    m_readOnly = readOnly;
    if (m_mounted) {
        // A remount replaces the flags, so the original ones must be repeated.
        const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", path.constData(), "tmpfs", flags, nullptr) == 0;
    }
    if (::chmod(path.constData(), readOnly ? 0555 : 0755) != 0)
        return false;
    // Mode bits don't stop root, so the result comes from asking whether writing is still allowed.
    return !readOnly || ::access(path.constData(), W_OK) != 0;
}

CPeakMemory::CPeakMemory()
{
    const long pages = [] {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0L;
        // The second field of statm is the resident size in pages, hence the multiplication by the
        // page size below.
        const QList<QByteArray> fields = statm.readAll().split(' ');
        return fields.size() > 1 ? fields.at(1).toLong() : 0L;
    }();
    m_start = qint64(pages) * ::sysconf(_SC_PAGESIZE);
}

qint64 CPeakMemory::growth() const
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes, while m_start is in bytes.
    return qint64(usage.ru_maxrss) * 1024 - m_start;
}
