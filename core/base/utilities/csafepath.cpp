/*
 * Checks a name first as text and then against the file system. resolve() runs isSafeName(), joins
 * the name to the cleaned folder and asks isInside(), which compares the canonicalForm() of both,
 * so a symbolic link leading out is refused. unusedFilePath() stands apart: it picks free names
 * and remembers them across calls in a set guarded by a mutex.
 */
#include "utilities/csafepath.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

namespace {
// Returns false in every case, so a check can report and refuse in one statement.
bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool looksAbsolute(const QString &name)
{
    // Outside Windows, QDir does not take "C:" forms for absolute, so drive letters are matched
    // here.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))
           || drive.match(name).hasMatch();
}
}

bool CSafePath::isSafeName(const QString &name, QString *error)
{
    if (name.isEmpty())
        return setError(error, QStringLiteral("Empty file name"));
    if (name.contains(QChar(0)))
        return setError(error, QStringLiteral("File name contains a NUL character: %1").arg(name));
    if (looksAbsolute(name))
        return setError(error, QStringLiteral("Absolute file name refused: %1").arg(name));
    // Both separators count: a name written on Windows must not climb out either.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList parts = name.split(separators);
    // Whole components are compared: "a..b" passes, "a\..\b" does not.
    if (parts.contains(QStringLiteral("..")))
        return setError(error, QStringLiteral("File name leaves its folder: %1").arg(name));
    return true;
}

QString CSafePath::resolve(const QString &folder, const QString &name, QString *error)
{
    if (!isSafeName(name, error))
        return QString();
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
    // A name such as "." or "./" cleans to the folder itself.
    if (path == base) {
        setError(error, QStringLiteral("File name names its folder: %1").arg(name));
        return QString();
    }
    if (!isInside(base, path)) {
        setError(error, QStringLiteral("File name leaves its folder: %1").arg(name));
        return QString();
    }
    return path;
}

bool CSafePath::isInside(const QString &folder, const QString &path)
{
    const QString base = canonicalForm(folder);
    const QString target = canonicalForm(path);
    if (base.isEmpty() || target.isEmpty())
        return false;
    // The prefix test below would look for "//", which no cleaned path below the root starts with.
    if (base == QLatin1String("/"))
        return true;
    // The added slash keeps "/data/ab" from counting as inside "/data/a".
    return target == base || target.startsWith(base + QLatin1Char('/'));
}

// The path with the symbolic links of its longest existing part resolved and the rest appended;
// empty when that part is a dangling link.
QString CSafePath::canonicalForm(const QString &path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    for (;;) {
        const QFileInfo info(existing);
        // exists() follows links and is false for a dangling one; isSymLink() stops the walk
        // there, and the canonical path then comes out empty.
        if (info.exists() || info.isSymLink())
            break;
        const int slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return QDir::cleanPath(existing + rest);
        // With only "/data" existing, "/data/new/a.txt" ends as "/data" plus the rest
        // "/new/a.txt".
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    return QDir::cleanPath(canonical + rest);
}

bool CSafePath::isBareName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString CSafePath::unusedFilePath(const QString &folder, const QString &stem, const QString &suffix)
{
    static QMutex lock;
    static QSet<QString> handedOut;
    // Held until the return, so two threads cannot pick the same name between the test and the
    // insert.
    const QMutexLocker locker(&lock);
    const QDir dir(folder);
    QString path = dir.filePath(stem + QLatin1Char('.') + suffix);
    for (int n = 2; QFileInfo::exists(path) || handedOut.contains(path); ++n)
        path = dir.filePath(QStringLiteral("%1_%2.%3").arg(stem).arg(n).arg(suffix));
    handedOut.insert(path);
    return path;
}
