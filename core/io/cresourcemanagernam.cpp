/*
 * Answers requests from local devices where it can and passes the rest to the network.
 * createRequest tries the resource manager for the cache scheme, then the disk cache for GET
 * requests, and falls back to the base class. Both local routes end in serve, which wraps the
 * device, or its absence, in a ResourceReply.
 */
#include "cresourcemanagernam.h"

#include "utilities/cappaths.h"
#include "cresourcemanager.h"
#include "resourcereply.h"

#include <QLoggingCategory>
#include <QNetworkDiskCache>
#include <QSettings>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcResourceNam, "core.resources.nam")

namespace {
constexpr qint64 bytesPerMegabyte = 1048576;
constexpr int defaultCacheSizeMb = 30;
}

CResourceManagerNAM::CResourceManagerNAM(CResourceManager *manager, QObject *parent)
    : QNetworkAccessManager(parent)
    , m_manager(manager)
    , m_diskCache(new QNetworkDiskCache(this))
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Read once per manager, so a changed setting takes effect only in managers created
    // afterwards.
    const qint64 sizeMb = QSettings().value(QStringLiteral("projectCacheSize"), defaultCacheSizeMb).toLongLong();
    m_diskCache->setCacheDirectory(folder);
    // A negative setting counts as 0; the default of 30 gives 31457280 bytes.
    m_diskCache->setMaximumCacheSize(qMax<qint64>(sizeMb, 0) * bytesPerMegabyte);
    setCache(m_diskCache);
    qCDebug(lcResourceNam) << Q_FUNC_INFO << folder << this << sizeMb;
}

QNetworkReply *CResourceManagerNAM::createRequest(Operation op, const QNetworkRequest &request,
                                                  QIODevice *outgoingData)
{
    const QUrl url = request.url();
    if (url.scheme() == CAppPaths::cacheScheme()) {
        // Dot segments are resolved before the lookup: "/a/../b.png" is asked for as "/b.png".
        const QString path = url.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyDecoded);
        // A scheme match always ends here: a resource that isn't found becomes an error reply and
        // never a network request.
        return serve(m_manager ? m_manager->getDevice(path) : nullptr, op, request, path);
    }
    // Only reads are answered from the disk cache: a POST, PUT or DELETE always reaches the server.
    if (op == GetOperation && m_diskCache->metaData(url).isValid()) {
        // The cache may still return no data for a known entry; the request then goes to the
        // network.
        if (QIODevice *device = m_diskCache->data(url))
            return serve(device, op, request, url.path(QUrl::FullyDecoded));
    }
    return QNetworkAccessManager::createRequest(op, request, outgoingData);
}

QNetworkReply *CResourceManagerNAM::serve(QIODevice *device, Operation op, const QNetworkRequest &request,
                                          const QString &path)
{
    auto *reply = new ResourceReply(device, this);
    reply->setResourceRequest(op, request);
    // After opening, which would clear the error text.
    if (!device) {
        reply->setResourceError(QNetworkReply::UnknownContentError,
                                QStringLiteral("Can not open cache file: %1").arg(path));
    }
    emit finished(reply);
    return reply;
}
