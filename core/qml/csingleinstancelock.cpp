#include "csingleinstancelock.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cerrno>
#include <csignal>

Q_LOGGING_CATEGORY(lcLock, "core.engine.lock")

namespace {
const qint8 recordMarker = 1;
}

QString CSingleInstanceLock::keyFor(const QString &applicationName)
{
    return QString::fromLatin1(applicationName.toLatin1()) + QStringLiteral("|MemoryLock");
}

QByteArray CSingleInstanceLock::record(qint64 pid, const QString &programPath)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_13);
    stream << recordMarker << pid << programPath << QFileInfo(programPath).completeBaseName();
    return data;
}

qint64 CSingleInstanceLock::storedPid(const QByteArray &data)
{
    QDataStream stream(data);
    stream.setVersion(QDataStream::Qt_5_13);
    qint8 marker = 0;
    qint64 pid = -1;
    stream >> marker >> pid;
    return stream.status() == QDataStream::Ok && marker == recordMarker && pid > 0 ? pid : -1;
}

QString CSingleInstanceLock::storedProgramPath(const QByteArray &data)
{
    if (storedPid(data) < 0)
        return QString();
    QDataStream stream(data);
    stream.setVersion(QDataStream::Qt_5_13);
    qint8 marker = 0;
    qint64 pid = -1;
    QString programPath;
    stream >> marker >> pid >> programPath;
    return stream.status() == QDataStream::Ok ? programPath : QString();
}

CSingleInstanceLock::CSingleInstanceLock(const QString &applicationName)
    : m_memory(keyFor(applicationName))
{
}

CSingleInstanceLock::Result CSingleInstanceLock::acquire()
{
    if (m_memory.create(segmentSize, QSharedMemory::ReadWrite))
        return writeRecord() ? Acquired : Unavailable;
    if (!m_memory.attach(QSharedMemory::ReadWrite))
        return Unavailable;
    m_memory.lock();
    const QByteArray stored(static_cast<const char *>(m_memory.constData()), qMin(m_memory.size(), segmentSize));
    m_memory.unlock();
    const qint64 pid = storedPid(stored);
    if (pid > 0 && pid != QCoreApplication::applicationPid() && ownerRuns(pid, storedProgramPath(stored)))
        return AlreadyRunning;
    // Left by a process that ended without removing it: this process owns it now.
    qCInfo(lcLock) << "Taking over the instance lock left by process" << pid;
    return writeRecord() ? Acquired : Unavailable;
}

bool CSingleInstanceLock::writeRecord()
{
    const QByteArray data = record(QCoreApplication::applicationPid(), QCoreApplication::applicationFilePath());
    if (data.size() > m_memory.size())
        return false;
    m_memory.lock();
    char *target = static_cast<char *>(m_memory.data());
    memset(target, 0, size_t(m_memory.size()));
    memcpy(target, data.constData(), size_t(data.size()));
    m_memory.unlock();
    return true;
}

// The owner runs when its process id is alive and still runs the program the record names. Process ids
// are reused: after a crash the id may belong to any other program by the next start.
bool CSingleInstanceLock::ownerRuns(qint64 pid, const QString &programPath)
{
    return processRuns(pid) && runsProgram(pid, programPath);
}

bool CSingleInstanceLock::processRuns(qint64 pid)
{
    // Signal 0 only checks: EPERM means a process of another user runs under that id.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    // A process that has ended but was not reaped yet (a zombie) holds nothing any more.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}

// The process's program as the system links it; a program replaced on disk while it runs (an update)
// reads with " (deleted)" after its path. Where the link cannot be read (a process of another user),
// the process is taken to run the program, as before the check.
bool CSingleInstanceLock::runsProgram(qint64 pid, const QString &programPath)
{
    QString running = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (running.isEmpty() || programPath.isEmpty())
        return true;
    const QLatin1String deleted(" (deleted)");
    if (running.endsWith(deleted))
        running.chop(deleted.size());
    return QFileInfo(running).canonicalFilePath() == QFileInfo(programPath).canonicalFilePath()
           || running == programPath;
}
