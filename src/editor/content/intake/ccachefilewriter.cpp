#include "ccachefilewriter.h"

#include <QFileInfo>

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
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool CCacheFileWriter::openUnnamed()
{
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    const QByteArray folder = QFile::encodeName(QFileInfo(m_target).absolutePath());
    m_unnamedFd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (m_unnamedFd < 0)
        return false;
    if (m_file.open(m_unnamedFd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return true;
    ::close(m_unnamedFd);
    m_unnamedFd = -1;
#endif
    return false;
}

bool CCacheFileWriter::write(const char *data, qint64 size)
{
    return m_file.write(data, size) == size;
}

bool CCacheFileWriter::commit()
{
    if (!m_file.flush() || m_file.error() != QFile::NoError)
        return false;
    const QByteArray target = QFile::encodeName(m_target);
    m_file.close();
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    if (m_unnamedFd >= 0) {
        const QByteArray handle = "/proc/self/fd/" + QByteArray::number(m_unnamedFd);
        m_committed = ::linkat(AT_FDCWD, handle.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0;
        ::close(m_unnamedFd);
        m_unnamedFd = -1;
        return m_committed;
    }
#endif
    m_committed = std::rename(QFile::encodeName(m_partial).constData(), target.constData()) == 0;
    return m_committed;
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
