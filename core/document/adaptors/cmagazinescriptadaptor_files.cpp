// The project adaptor's file actions: saving text into the documents folder, sharing a copy from the
// temporary folder, opening links, and the downloads kept in the application's downloads folder. Every
// name a rule gives becomes a path only through CSafePath, inside the folder it belongs to.
#include "adaptors/cmagazinescriptadaptor.h"

#include "utilities/cappaths.h"
#include "tree/cdownloads.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor_p.h"
#include "utilities/cnetworklog.h"
#include "utilities/csafepath.h"
#include "utilities/csavefile.h"
#include "utilities/curlopener.h"
#include "rules/scriptaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The downloaded files whose names begin with prefix (all of them for an empty one), in folder order.
QFileInfoList downloadedFiles(const QString &prefix)
{
    const QStringList filter{prefix + QLatin1Char('*')};
    return CAppPaths::downloadsDir().entryInfoList(filter, QDir::Files | QDir::Hidden, QDir::Unsorted);
}

// A prefix that could only be meant as a path is refused: listings never leave the downloads folder.
bool isDownloadPrefix(const QString &prefix)
{
    if (!CSafePath::isBareName(prefix)) {
        qCWarning(lcMagazineAdaptor) << "Not a file name in the downloads folder:" << prefix;
        return false;
    }
    return true;
}

// The form the root gives downloadedFile: "file://" and the absolute path.
QString fileUrlText(const QFileInfo &file)
{
    return QUrl::fromLocalFile(file.absoluteFilePath()).toString();
}

// A local path from a file URL; any other text is taken as a path already.
QString localPath(const QString &url)
{
    if (url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(url).toLocalFile();
    return url;
}

// The name a shared file gets: the title, with the file's complete suffix when it lacks it.
QString shareName(const QString &path, const QString &title)
{
    const QFileInfo file(path);
    if (title.isEmpty())
        return file.fileName();
    const QString suffix = file.completeSuffix();
    return title.endsWith(suffix) ? title : title + QLatin1Char('.') + suffix;
}

// Rules write "\n", "\r" and "\t" as two characters each.
QString unescapedText(QString text)
{
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\\r"), QLatin1String("\r"));
    text.replace(QLatin1String("\\t"), QLatin1String("\t"));
    return text;
}

bool writeText(const QString &path, const QByteArray &bytes, bool overwrite)
{
    if (overwrite) {
        return CSaveFile::writeFile(path, bytes);
    }
    QFile file(path);
    return file.open(QIODevice::Append | QIODevice::Text) && file.write(bytes) == bytes.size();
}
}

void CMagazineScriptAdaptor::doActionSaveToFile(const QString &fileName, const QString &text, bool overwrite)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionSaveToFile", fileName, text, overwrite);
    const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    QString error;
    const QString path = CSafePath::resolve(documents.value(documents.size() - 1), fileName, &error);
    if (path.isEmpty()) {
        qCWarning(lcMagazineAdaptor) << "Not saved to" << fileName << ":" << error;
        return;
    }
    if (!writeText(path, (unescapedText(text) + QLatin1Char('\n')).toUtf8(), overwrite))
        qCDebug(lcMagazineAdaptor) << "Could not write" << path;
}

void CMagazineScriptAdaptor::doActionShareFile(const QString &url, const QString &title)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionShareFile", url, title);
    if (url.isEmpty())
        return;
    const QString source = localPath(url);
    const QString name = shareName(source, title);
    QString error;
    const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString target = CSafePath::isBareName(name) ? CSafePath::resolve(temp, name, &error) : QString();
    if (target.isEmpty()) {
        qCWarning(lcMagazineAdaptor) << "Not shared as" << name << ":"
                                     << (error.isEmpty() ? QStringLiteral("not a file name") : error);
        return;
    }
    // A missing source leaves an earlier shared copy alone; the shared copy itself is opened as it is.
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile())
        return;
    if (sourceInfo.canonicalFilePath() != QFileInfo(target).canonicalFilePath()) {
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return;
    }
    CUrlOpener::open(QUrl::fromLocalFile(target));
}

void CMagazineScriptAdaptor::doActionOpenUrl(const QString &url)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionOpenUrl", CNetworkLog::loggable(url));
    CUrlOpener::open(QUrl(url, QUrl::TolerantMode));
}

void CMagazineScriptAdaptor::doActionOpenUrlScheme(const QString &scheme, const QString &url)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionOpenUrlScheme", scheme, CNetworkLog::loggable(url));
    QString prefix = scheme;
    if (!prefix.isEmpty() && !prefix.endsWith(QLatin1Char('/')) && !prefix.endsWith(QLatin1Char(':')))
        prefix += QLatin1String("://");
    doActionOpenUrl(prefix + url);
}

void CMagazineScriptAdaptor::doActionDownload(const QString &url)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionDownload", CNetworkLog::loggable(url));
    if (!m_magazine)
        return;
    // The folder comes back when it was deleted; the manager keeps the file names inside it.
    CAppPaths::downloadsDir();
    m_magazine->downloadManager()->doDownload(QUrl(url, QUrl::TolerantMode));
}

void CMagazineScriptAdaptor::doActionRemoveDownloads(const QString &filename)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionRemoveDownloads", filename);
    if (!m_magazine || !isDownloadPrefix(filename))
        return;
    for (const QFileInfo &file : downloadedFiles(filename)) {
        if (!QFile::remove(file.absoluteFilePath()))
            qCWarning(lcMagazineAdaptor) << "Could not remove" << file.fileName();
    }
    m_magazine->setDownloadsCount(downloadedFiles(QString()).size());
}

void CMagazineScriptAdaptor::doActionAbortDownloads()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionAbortDownloads");
    if (m_magazine)
        m_magazine->downloadManager()->doAbort();
}

void CMagazineScriptAdaptor::doActionGetDownloadedFileByIndex(int index)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionGetDownloadedFileByIndex", index);
    if (!m_magazine)
        return;
    const QFileInfoList files = downloadedFiles(QString());
    const bool inRange = index >= 0 && index < files.size();
    m_magazine->setDownloadedFile(inRange ? fileUrlText(files.at(index)) : QString());
}

void CMagazineScriptAdaptor::doActionGetDownloadedFileByName(const QString &filename)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionGetDownloadedFileByName", filename);
    if (!m_magazine)
        return;
    const QFileInfoList files = isDownloadPrefix(filename) ? downloadedFiles(filename) : QFileInfoList();
    m_magazine->setDownloadedFile(files.isEmpty() ? QString() : fileUrlText(files.first()));
}
