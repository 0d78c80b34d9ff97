#include "utilities/csavefile.h"

#include <QDir>
#include <QDirIterator>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <cerrno>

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
}

CSaveFile::CSaveFile(const QString &target, QObject *parent)
    : QSaveFile(target, parent)
{
}

CSaveFile::~CSaveFile() = default;

void CSaveFile::setFullDiskAfterForTests(qint64 bytes)
{
    fullDiskAfter() = bytes;
}

bool CSaveFile::open(OpenMode mode)
{
    m_reason.clear();
    m_written = 0;
    removeLeftovers();
    if (!QSaveFile::open(mode | WriteOnly))
        return failWith(errorString());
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
        const qint64 written = QSaveFile::writeData(data + done, wanted);
        if (written <= 0) {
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
    // The same for the buffered tail: a flush that stops part of the way is tried once more for its reason.
    if (m_reason.isEmpty() && !flush() && !flush())
        failWith(errorString());
    // Some file systems report a full disk only when the data goes out.
    if (m_reason.isEmpty() && ::fsync(handle()) != 0 && errno != EINVAL)
        failWith(qt_error_string(errno));
    if (!m_reason.isEmpty()) {
        cancelWriting();
        QSaveFile::commit(); // drops the temporary copy
        return false;
    }
    if (!QSaveFile::commit())
        return failWith(errorString());
    return true;
}

QString CSaveFile::errorText() const
{
    if (m_reason.isEmpty())
        return QString();
    return QStringLiteral("Unable to write %1: %2").arg(QDir::toNativeSeparators(fileName()), m_reason);
}

bool CSaveFile::failWith(const QString &reason)
{
    if (m_reason.isEmpty())
        m_reason = reason.isEmpty() ? QStringLiteral("unknown error") : reason;
    return false;
}

bool CSaveFile::writeFile(const QString &target, const QByteArray &data, QString *error)
{
    CSaveFile file(target);
    const bool written = file.open() && file.write(data) == data.size() && file.finish();
    if (!written && error)
        *error = file.errorText();
    return written;
}

QStringList CSaveFile::leftoverFiles(const QString &target)
{
    const QFileInfo info(target);
    const QString prefix = info.fileName() + QLatin1Char('.');
    // The save's copies end in six random letters, upper and lower case mixed. A user's own "NAME.backup",
    // "NAME.BACKUP", "NAME.Backup" or "NAME.old123" has no upper case letter after its first or has no
    // lower case one at all, and stays; the few copies named so by chance stay too.
    static const QRegularExpression tail(QStringLiteral("^[A-Za-z][A-Za-z]*[A-Z][A-Za-z]*$"));
    static const QRegularExpression lower(QStringLiteral("[a-z]"));
    QStringList found;
    QDirIterator it(info.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        const QString end = name.mid(prefix.size());
        if (name.size() == prefix.size() + 6 && name.startsWith(prefix) && tail.match(end).hasMatch()
            && lower.match(end).hasMatch())
            found.append(it.filePath());
    }
    return found;
}

void CSaveFile::removeLeftovers() const
{
    for (const QString &leftover : leftoverFiles(fileName())) {
        if (QFile::remove(leftover))
            qCInfo(lcSaveFile) << "Removed the leftover of an interrupted save:" << leftover;
    }
}
