/*
 * Gathers everything an export packs into one temporary folder. build checks the player's list
 * before it creates anything, then copies the listed entries, the package, the identity file and
 * the icons, and stops at the first failure. The object has to live until the packing is done,
 * because the folder goes with it.
 */
#include "cexportstaging.h"

#include "utilities/csafepath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QTemporaryDir>

Q_LOGGING_CATEGORY(lcStaging, "kestrova.editor.publishing.staging")

namespace {
QString tr(const char *text)
{
    // The class is no QObject and has no tr() of its own, so the translation context is named by
    // hand.
    return QCoreApplication::translate("CExportStaging", text);
}

bool copyFile(const QString &source, const QString &destination, QString *error)
{
    QFile file(source);
    // QFile::copy does not overwrite: a destination that already exists, for example through a
    // file listed twice, makes the copy fail.
    if (file.copy(destination))
        return true;
    *error = tr("Cannot copy %1 to %2: %3").arg(source, destination, file.errorString());
    return false;
}

// Copies a file or a folder tree, following links; a link back into a folder being copied is refused.
bool copyResolved(const QString &source, const QString &destination, QSet<QString> &open, QString *error)
{
    const QFileInfo info(source);
    // isDir() and exists() look through links, so a broken link counts as missing here. The comma
    // expression sets the message and yields false.
    if (!info.isDir())
        return info.exists() ? copyFile(source, destination, error)
                             : (*error = tr("%1 is missing or a broken link").arg(source), false);
    // The canonical path makes a folder recognisable under any link that leads to it. With "a/b"
    // linking to "a", the copy of "a/b" finds "a" still open and stops instead of recursing
    // without end.
    const QString canonical = info.canonicalFilePath();
    if (open.contains(canonical)) {
        *error = tr("%1 links back into a folder it is part of").arg(source);
        return false;
    }
    if (!QDir().mkpath(destination)) {
        *error = tr("Cannot create the folder %1").arg(destination);
        return false;
    }
    open.insert(canonical);
    // QDir::System is what makes broken links show up in the listing on Unix, so that the loop can
    // report them.
    const QStringList names = QDir(source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                                         | QDir::System,
                                                     QDir::Name);
    for (const QString &name : names) {
        const QString path = source + QLatin1Char('/') + name;
        // A link to nothing (system packages ship some) carries nothing the player could read.
        if (QFileInfo(path).isSymLink() && !QFileInfo::exists(path)) {
            qCWarning(lcStaging).noquote() << "skipped the broken link" << path;
            continue;
        }
        // The tolerance for broken links covers the contents of folders only; an entry of the list
        // that is itself broken fails the build.
        if (!copyResolved(path, destination + QLatin1Char('/') + name, open, error))
            return false;
    }
    // Only the folders on the current path stay in the set, so two sibling links to one folder are
    // both copied.
    open.remove(canonical);
    return true;
}
}

CExportStaging::CExportStaging() = default;
// Defined here, where QTemporaryDir is a complete type, as the unique_ptr needs for deleting it.
CExportStaging::~CExportStaging() = default;

QString CExportStaging::root() const
{
    return m_root ? m_root->path() : QString();
}

bool CExportStaging::readList(const QString &folder, QStringList *entries, QString *error)
{
    const QString path = QDir(folder).filePath(listName());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("The list of the player's files %1 cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    entries->clear();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Trimming also takes off the carriage return of a list with Windows line ends.
        const QString name = line.trimmed();
        if (name.isEmpty() || name.startsWith(QLatin1Char('#')))
            continue;
        // The entries are often links into the build; only the names are held to the folder.
        QString refused;
        if (!CSafePath::isSafeName(name, &refused)) {
            *error = tr("The list of the player's files %1 names %2: %3").arg(path, name, refused);
            return false;
        }
        entries->append(name);
    }
    if (entries->isEmpty()) {
        *error = tr("The list of the player's files %1 is empty").arg(path);
        return false;
    }
    return true;
}

bool CExportStaging::build(const Inputs &inputs, QString *error)
{
    QStringList entries;
    if (!readList(inputs.programFolder, &entries, error))
        return false;
    // QTemporaryDir replaces the X's with random characters. A second build on the same object
    // drops the folder of the first one here.
    m_root = std::make_unique<QTemporaryDir>(QDir(inputs.tempFolder).filePath(QStringLiteral("export-XXXXXX")));
    if (!m_root->isValid()) {
        *error = tr("Cannot create a temporary folder in %1: %2").arg(inputs.tempFolder, m_root->errorString());
        // Reset only after the message has taken its errorString(); root() is then empty again.
        m_root.reset();
        return false;
    }
    const QString folder = m_root->filePath(inputs.folderName);
    if (!QDir().mkpath(folder)) {
        *error = tr("Cannot create the folder %1").arg(folder);
        return false;
    }
    QSet<QString> open;
    for (const QString &entry : qAsConst(entries)) {
        if (!copyResolved(QDir(inputs.programFolder).filePath(entry), QDir(folder).filePath(entry), open, error))
            return false;
    }
    // Both files get fixed names whatever they are called at the source, while the icon below
    // keeps its own.
    if (!copyFile(inputs.package, QDir(folder).filePath(QStringLiteral("data")), error)
        || !copyFile(inputs.projectInfoFile, QDir(folder).filePath(QStringLiteral("project.info")), error))
        return false;
    if (!inputs.iconFile.isEmpty()
        && !copyFile(inputs.iconFile, QDir(folder).filePath(QFileInfo(inputs.iconFile).fileName()), error))
        return false;
    // Looked up beside the original identity file, not in the staged folder; a project without it
    // is no error.
    const QString viewerIcon = QFileInfo(inputs.projectInfoFile).dir().filePath(QStringLiteral("viewer.icns"));
    if (inputs.withViewerIcon && QFileInfo(viewerIcon).isFile()
        && !copyFile(viewerIcon, QDir(folder).filePath(QStringLiteral("viewer.icns")), error))
        return false;
    return true;
}
