// The download history: three lists of "url|path|size|secs" entries joined by "^" in the settings, and the
// disk use of the data and downloads folders.
#include "utilities/cappaths.h"
#include "cdownloadmanager.h"
#include "utilities/cvariables.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace {

const QChar EntrySeparator = QLatin1Char('^');
const QChar FieldSeparator = QLatin1Char('|');

// Keeps every entry at four fields: the separators inside a URL travel percent-encoded.
QString escapedUrl(const QString &url)
{
    QString text = url;
    text.replace(FieldSeparator, QLatin1String("%7C"));
    return text.replace(EntrySeparator, QLatin1String("%5E"));
}

} // namespace

QString CDownloadManager::historyKey(History history)
{
    // These keys are the names in the user's settings; changing one would leave the history stored
    // under it unread.
    switch (history) {
    case Preview:
        return QStringLiteral("m_previewList");
    case Cloud:
        return QStringLiteral("m_cloudList");
    case Downloads:
        break;
    }
    return QStringLiteral("m_downloadsList");
}

QStringList &CDownloadManager::rawList(History history)
{
    // The enum value is the array index, so a further history also needs a larger m_rawLists.
    return m_rawLists[history];
}

QList<QVariant> &CDownloadManager::publishedList(History history)
{
    switch (history) {
    case Preview:
        return m_previewList;
    case Cloud:
        return m_cloudList;
    case Downloads:
        break;
    }
    return m_downloadsList;
}

void CDownloadManager::emitHistoryChanged(History history)
{
    switch (history) {
    case Preview:
        emit previewListChanged();
        break;
    case Cloud:
        emit cloudListChanged();
        break;
    case Downloads:
        emit downloadsListChanged();
        break;
    }
}

CDownloadManager::History CDownloadManager::historyFor(const QString &url, const QString &path) const
{
    if (!path.endsWith(CVariables::cacheFileExtension()))
        return Downloads;
    const QString cloudHost = CAppPaths::firebaseStorageHost();
    // Every string contains the empty string, so without the isEmpty test an unset host would send
    // all packages to the cloud list.
    return !cloudHost.isEmpty() && url.contains(cloudHost) ? Cloud : Preview;
}

void CDownloadManager::saveDownloadHistory(const QString &url, const QString &filename, qint64 size)
{
    const QString entryUrl = escapedUrl(url);
    const History history = historyFor(entryUrl, filename);
    QSettings settings;
    QStringList &raw = rawList(history);
    // The stored text wins over the list in memory, so entries written to the settings since the
    // last load are kept.
    if (settings.contains(historyKey(history)))
        raw = settings.value(historyKey(history)).toString().split(EntrySeparator);
    const QString prefix = entryUrl + FieldSeparator;
    for (int i = 0; i < raw.size(); ++i) {
        if (raw.at(i).startsWith(prefix)) {
            raw.removeAt(i);
            // One match is enough, because each save removes the URL's previous entry before
            // adding the new one.
            break;
        }
    }
    // Splitting an empty stored text, as doClearDownloads leaves it, yields one empty entry; it
    // must go or the joined text would begin with a separator.
    raw.removeAll(QString());
    // Appended at the end, so the most recently saved download comes last.
    raw.append(QStringList{entryUrl, filename, QString::number(size),
                           QString::number(QDateTime::currentSecsSinceEpoch())}
                   .join(FieldSeparator));
    settings.setValue(historyKey(history), raw.join(EntrySeparator));
    QList<QVariant> &published = publishedList(history);
    published.clear();
    for (const QString &entry : qAsConst(raw))
        published.append(entry.split(FieldSeparator));
    emitHistoryChanged(history);
}

void CDownloadManager::initDownloadHistory()
{
    // Both disk figures are measured only here; downloads and clearing leave them as they are
    // until this runs again.
    m_okaUsedMb = usedMb(CAppPaths::appDataPath(), CVariables::cacheFileExtension());
    m_downloadsUsedMb = usedMb(CAppPaths::downloadsPath(), QString());
    QSettings settings;
    for (History history : {Preview, Cloud, Downloads}) {
        const QString stored = settings.value(historyKey(history)).toString();
        // An empty text is skipped because split would turn it into a list with one empty entry.
        if (!stored.isEmpty())
            rawList(history) = stored.split(EntrySeparator);
        QList<QVariant> &published = publishedList(history);
        published.clear();
        // Only the published list is filtered; the raw list keeps entries whose file is missing,
        // and they reappear if the file does.
        for (const QString &entry : qAsConst(rawList(history))) {
            const QStringList fields = entry.split(FieldSeparator);
            // An entry without a path (a damaged store) or whose file is gone is not shown.
            if (fields.size() >= 2 && QFileInfo::exists(fields.at(1)))
                published.append(fields);
        }
    }
}

double CDownloadManager::usedMb(const QString &folder, const QString &nameFilter)
{
    qint64 total = 0;
    // Counts files directly in the folder, without descending into subfolders.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : files) {
        if (nameFilter.isEmpty() || info.fileName().contains(nameFilter))
            total += info.size();
    }
    // Rounds to two decimals by way of text: 1234567 bytes are 1.177 MB and come out as 1.18.
    return QString::number(double(total) / 1048576.0, 'f', 2).toDouble();
}

void CDownloadManager::removeDownloads(const QString &keep)
{
    const QString folder = CAppPaths::appDataPath();
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString &name : files) {
        // The kept file is compared as folder plus name, so keep must be a full path spelled the
        // same way. An empty keep removes every package in the folder.
        if (name.contains(CVariables::cacheFileExtension()) && (keep.isEmpty() || keep != folder + name))
            QFile::remove(folder + name);
    }
}

void CDownloadManager::doClearDownloads()
{
    removeDownloads(QString());
    QSettings settings;
    // The third history stays, because its files lie outside the package clean-up above.
    for (History history : {Preview, Cloud}) {
        rawList(history).clear();
        publishedList(history).clear();
        // An empty value is written rather than the key removed, so the next save still finds the
        // key and starts from an empty list.
        settings.setValue(historyKey(history), QString());
    }
}
