/*
 * Collects the bytes of one cache file out of sight and gives them the target name as the last
 * step. open() tries an unnamed file first and falls back to the ".part" file; write() and
 * commit() then use the same QFile either way. The calls go open(), write(), commit(), and the
 * destructor throws away whatever commit() did not finish. The first failure is kept in m_reason
 * and makes a later commit() fail too.
 */
#include "ccachefilewriter.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

CCacheFileWriter::CCacheFileWriter(const QString &target)
    : m_target(target)
{
}

CCacheFileWriter::~CCacheFileWriter()
{
    if (!m_committed)
        discard();
}

bool CCacheFileWriter::open()
{
    if (openUnnamed())
        return true;
    m_partial = m_target + QStringLiteral(".part");
    m_file.setFileName(m_partial);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate) || fail(m_file.errorString());
}

bool CCacheFileWriter::openUnnamed()
{
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    const QByteArray folder = QFile::encodeName(QFileInfo(m_target).absolutePath());
    m_unnamedFd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (m_unnamedFd < 0)
        return false;
    // DontCloseHandle leaves the descriptor with this class: closing m_file must not end it, since
    // commit() still links the file through it afterwards.
    if (m_file.open(m_unnamedFd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return true;
    ::close(m_unnamedFd);
    m_unnamedFd = -1;
#endif
    return false;
}

bool CCacheFileWriter::write(const char *data, qint64 size)
{
    // A write that stops part of the way is continued: the next one meets the fault with its reason.
    for (qint64 done = 0; done < size;) {
        const qint64 written = m_file.write(data + done, size - done);
        if (written <= 0)
            return fail(m_file.errorString());
        done += written;
    }
    return true;
}

bool CCacheFileWriter::commit()
{
    // The same for the buffered tail: a flush that stops part of the way is tried once more.
    if (!m_reason.isEmpty() || (!m_file.flush() && !m_file.flush()))
        return fail(m_file.errorString());
    const QByteArray target = QFile::encodeName(m_target);
    m_file.close();
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    if (m_unnamedFd >= 0) {
        // This /proc entry is a symbolic link to the open file; AT_SYMLINK_FOLLOW makes linkat()
        // give the name to the file behind it.
        const QByteArray handle = "/proc/self/fd/" + QByteArray::number(m_unnamedFd);
        m_committed = ::linkat(AT_FDCWD, handle.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0;
        // Saved at once, because close() may overwrite errno.
        const int linkError = errno;
        ::close(m_unnamedFd);
        m_unnamedFd = -1;
        return m_committed || fail(qt_error_string(linkError));
    }
#endif
    m_committed = std::rename(QFile::encodeName(m_partial).constData(), target.constData()) == 0;
    return m_committed || fail(qt_error_string(errno));
}

bool CCacheFileWriter::fail(const QString &reason)
{
    // Only the first reason is kept. The result is false in every case, so callers can end with
    // "return fail(...)".
    if (m_reason.isEmpty())
        m_reason = reason.isEmpty() ? QStringLiteral("unknown error") : reason;
    return false;
}

QString CCacheFileWriter::errorText() const
{
    return m_reason.isEmpty() ? QString() : QStringLiteral("Unable to write %1: %2").arg(m_target, m_reason);
}

void CCacheFileWriter::discard()
{
    m_file.close();
#ifdef Q_OS_LINUX
    if (m_unnamedFd >= 0) {
        // An unnamed file vanishes with its last handle.
        ::close(m_unnamedFd);
        m_unnamedFd = -1;
        return;
    }
#endif
    if (!m_partial.isEmpty())
        QFile::remove(m_partial);
}
