/*
 * Fetches URLs into local files, one reply per hop. doDownload picks the path, startTransfer sends
 * the request and lists the reply in m_current, and the network manager's finished signal leads to
 * downloadFinished. There failureOf yields an error, starts a follow-up transfer for a redirect,
 * or lets the body be saved and entered in the history. Path, hop count and first URL travel as
 * properties on each reply, so parallel transfers keep their own. The persist, overwrite and
 * multi-task flags are read when a download starts, so set them first.
 */
#include "cdownloadmanager.h"

#include "utilities/cappaths.h"
#include "utilities/cnetworklog.h"
#include "utilities/csafepath.h"
#include "utilities/csavefile.h"
#include "utilities/cvariables.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QtGlobal>

Q_LOGGING_CATEGORY(lcDownloads, "core.downloads")

namespace {

const char *const PathProperty = "kestrovaDownloadPath";
const char *const RedirectsProperty = "kestrovaRedirects";
// Set on follow-up replies only; where it is missing, the reply's own URL is the one that was
// asked for.
const char *const RequestedProperty = "kestrovaRequestedUrl";

// Redirects followed by one download before its next reply fails whatever it holds.
constexpr int MaxRedirects = 2;

QString segmentName(const QUrl &url)
{
    const QString text = url.toString();
    return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
}

// A URL segment may become a file name only when it is one bare name: no separators, no "." or "..", and
// none of the history's field and entry separators.
bool isBareName(const QString &name)
{
    // The last two characters matter because saveDownloadHistory stores the path unescaped; either
    // one in a name would split the entry when it is read back.
    static const QString forbidden = QStringLiteral("/\\|^");
    for (const QChar c : forbidden) {
        if (name.contains(c))
            return false;
    }
    return name != QLatin1String(".") && CSafePath::isSafeName(name);
}

} // namespace

CDownloadManager::CDownloadManager(QObject *parent)
    : CDownloads(parent)
{
    initDownloadHistory();
    // One connection on the manager serves every reply, follow-ups after a redirect included.
    connect(&m_network, &QNetworkAccessManager::finished, this, &CDownloadManager::downloadFinished);
}

QString CDownloadManager::loggable(const QUrl &url)
{
    return CNetworkLog::loggable(url);
}

QString CDownloadManager::saveFileName(const QUrl &url) const
{
    // Decoded first, so the check below sees the characters that would reach the file system
    // rather than their percent codes.
    QString name = url.fileName(QUrl::FullyDecoded);
    if (!isBareName(name))
        name = QStringLiteral("download");
    if (!m_persist && (name == QLatin1String("download") || QFileInfo(name).suffix().isEmpty()))
        name += CVariables::cacheFileExtension();
    return (m_persist ? CAppPaths::downloadsPath() : CAppPaths::appDataPath()) + name;
}

QString CDownloadManager::doDownload(const QUrl &url)
{
    qCWarning(lcDownloads) << "doDownload" << loggable(url);
    const QString path = saveFileName(url);
    // Tested before doAbort, so a refused download leaves a running one alone. With persist off an
    // existing file is no obstacle and gets replaced.
    if (m_persist && !m_overwrite && QFileInfo::exists(path)) {
        emit downloadError(QStringLiteral("File already exists"));
        return QString();
    }
    // Must come before startTransfer, which puts the new reply on the list that doAbort empties.
    if (!m_multiTask)
        doAbort();
    startTransfer(url, path, 0);
    // The path is returned while the transfer is still running; the file can be relied on only
    // after downloadEnd.
    return path;
}

QNetworkReply *CDownloadManager::startTransfer(const QUrl &url, const QString &path, int redirects)
{
    QNetworkRequest request(url);
    // Qt hands redirects back instead of following them, so failureOf can count the hops and check
    // the scheme.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = m_network.get(request);
    reply->setProperty(PathProperty, path);
    reply->setProperty(RedirectsProperty, redirects);
    connect(reply, &QNetworkReply::downloadProgress, this, &CDownloadManager::downloadProgress);
    connect(reply, &QNetworkReply::errorOccurred, this, &CDownloadManager::printError);
    connect(reply, &QNetworkReply::sslErrors, this, &CDownloadManager::sslErrors);
    m_current.append(reply);
    // There is a single pair of byte counters, so with several transfers it describes the one that
    // started or reported last.
    m_bytesReceived = 0;
    m_bytesTotal = 0;
    setProgress(0, segmentName(reply->url()));
    return reply;
}

void CDownloadManager::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    reportProgress(reply ? segmentName(reply->url()) : QString(), bytesReceived, bytesTotal);
}

void CDownloadManager::reportProgress(const QString &fileName, qint64 received, qint64 total)
{
    m_bytesReceived = received;
    m_bytesTotal = total;
    int percent = 0;
    // Qt reports -1 for an unknown total, which leaves the share at 0. Otherwise the division
    // rounds down: 3 of 8 bytes give 300 / 8 = 37.
    if (total > 0)
        percent = int(qBound<qint64>(0, received * 100 / total, 100));
    setProgress(percent, fileName);
}

void CDownloadManager::setProgress(int progress, const QString &fileName)
{
    m_progress = qBound(0, progress, 100);
    emit progressChanged(m_progress, fileName);
}

QString CDownloadManager::failureOf(QNetworkReply *reply, bool *redirected)
{
    *redirected = false;
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    const int redirects = reply->property(RedirectsProperty).toInt();
    // Tested before looking for a target: the first reply carries 0, its follow-up 1, and the next
    // one 2, which ends the chain here.
    if (redirects >= MaxRedirects)
        return QStringLiteral("Too many redirections");
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (!target.isValid())
        return QString();
    const QUrl next = reply->url().resolved(target.toUrl());
    const QString scheme = next.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QStringLiteral("Redirection to a non-HTTP address refused: %1").arg(loggable(next));
    qCDebug(lcDownloads) << "Redirect to" << loggable(next);
    // The follow-up inherits the path chosen for the first URL, so a redirect doesn't change where
    // the file lands.
    QNetworkReply *follow = startTransfer(next, reply->property(PathProperty).toString(), redirects + 1);
    // The first hop has no requested URL yet and passes on its own; later hops hand the same one
    // along.
    follow->setProperty(RequestedProperty, reply->property(RequestedProperty).isValid()
                                               ? reply->property(RequestedProperty)
                                               : QVariant(reply->url()));
    *redirected = true;
    // An empty text here doesn't mean the reply may be stored; the caller must look at the
    // redirected flag too.
    return QString();
}

void CDownloadManager::downloadFinished(QNetworkReply *reply)
{
    // A reply that is no longer listed has been given up; it is only disposed of, with no signal
    // and no file.
    if (!m_current.contains(reply)) {
        reply->deleteLater();
        return;
    }
    bool redirected = false;
    const QString error = failureOf(reply, &redirected);
    const QUrl requested = reply->property(RequestedProperty).isValid()
                               ? reply->property(RequestedProperty).toUrl()
                               : reply->url();
    if (!error.isEmpty()) {
        qCDebug(lcDownloads).noquote() << "Download of" << loggable(requested) << "failed:" << error;
        emit downloadError(error);
    } else if (!redirected) {
        const QString path = reply->property(PathProperty).toString();
        // On failure saveToDisk has already emitted the error, so nothing more is reported here.
        if (saveToDisk(path, reply)) {
            const qint64 size = QFileInfo(path).size();
            qCDebug(lcDownloads).noquote() << "Download of" << loggable(requested) << "succeeded to" << path;
            // The history gets the address first asked for, not the redirect target, so fetching
            // it again replaces its entry.
            saveDownloadHistory(requested.toString(QUrl::FullyEncoded), path, size);
            emit downloadEnd(path, int(size));
        }
    }
    finishTransfer(reply);
}

void CDownloadManager::finishTransfer(QNetworkReply *reply)
{
    m_current.removeOne(reply);
    // Deleted later because this runs inside the reply's own finished signal, where deleting it
    // directly is not allowed.
    reply->deleteLater();
}

bool CDownloadManager::saveToDisk(const QString &path, QIODevice *data)
{
    CSaveFile file(path);
    if (!file.open()) {
        emit downloadError(QStringLiteral("Could not open %1 for writing %2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray bytes = data->readAll();
    // A short write skips finish(), the step that completes the save. The whole body is held in
    // memory until then.
    if (file.write(bytes) != bytes.size() || !file.finish()) {
        emit downloadError(file.errorText());
        return false;
    }
    return true;
}

void CDownloadManager::doAbort()
{
    qCDebug(lcDownloads) << "doAbort" << m_current.size();
    // Aborting a reply finishes it at once: the completion handler reports it and takes it off the list.
    const QList<QNetworkReply *> running = m_current;
    for (QNetworkReply *reply : running)
        reply->abort();
    for (QNetworkReply *reply : qAsConst(m_current))
        reply->deleteLater();
    m_current.clear();
    m_bytesReceived = 0;
    m_bytesTotal = 0;
}

void CDownloadManager::printError(QNetworkReply::NetworkError code)
{
    // The failure itself is reported once, at completion, with the failing reply's own text.
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    qCDebug(lcDownloads) << "Network Error Code:" << code << (reply ? reply->errorString() : QString());
}

void CDownloadManager::sslErrors(const QList<QSslError> &errors)
{
    // Nothing here calls ignoreSslErrors, so Qt ends the transfer with an error and
    // downloadFinished stores nothing.
    for (const QSslError &error : errors) {
        qCDebug(lcDownloads) << "SSL error:" << error.errorString();
        emit downloadError(QStringLiteral("SSL error: ") + error.errorString());
    }
}

void CDownloadManager::doCheckExist(const QUrl &url)
{
    // The answer depends on the current persist flag, which selects the folder and the extension.
    const QString path = saveFileName(url);
    const bool exists = QFileInfo::exists(path);
    qCDebug(lcDownloads).noquote() << (exists ? "File exist" : "File !exist") << path;
    // An empty name tells listeners that the file is absent.
    emit fileExist(exists ? path : QString());
}

void CDownloadManager::execute()
{
    const QStringList args = QCoreApplication::arguments();
    // Argument 0 is the program itself, so the addresses start at 1.
    for (int i = 1; i < args.size(); ++i)
        doDownload(QUrl(args.at(i)));
}
