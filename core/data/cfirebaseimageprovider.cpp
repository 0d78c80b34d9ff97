/*
 * Fetches one image per call and makes the asynchronous network request look synchronous by
 * running a local event loop until the reply or a timer ends it. storageAddress prepares the
 * address and timeoutMs the limit. Manager, loop and timer live only for the call, so requests
 * share nothing but the factory pointer.
 */
#include "cfirebaseimageprovider.h"

#include "utilities/cnetworklog.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlNetworkAccessManagerFactory>
#include <QSettings>
#include <QTimer>

#include <memory>

Q_LOGGING_CATEGORY(lcFirebaseImages, "core.data.firebaseImageProvider")

namespace {
const int defaultTimeoutMs = 30000;
const QLatin1String objectMarker("/o/");
}

CFirebaseImageProvider::CFirebaseImageProvider(QQmlNetworkAccessManagerFactory *factory)
    : QQuickImageProvider(QQmlImageProviderBase::Image)
    , m_factory(factory)
{
}

// Turns x/o/a/b.png into x/o/a%2Fb.png. Only slashes change, so a part that already has %2F is not
// encoded twice.
QString CFirebaseImageProvider::storageAddress(const QString &id)
{
    const int marker = id.indexOf(objectMarker);
    if (marker < 0)
        return id;
    QString object = id.mid(marker + objectMarker.size());
    return id.left(marker) + objectMarker + object.replace(QLatin1Char('/'), QLatin1String("%2F"));
}

int CFirebaseImageProvider::timeoutMs()
{
    const int value = QSettings().value(QStringLiteral("network/imageRequestTimeoutMs"), defaultTimeoutMs).toInt();
    // Zero, a negative number or text that is no number (toInt gives 0) falls back to the default.
    return value > 0 ? value : defaultTimeoutMs;
}

QImage CFirebaseImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // Set first so that the early return below leaves a defined size.
    if (size)
        *size = QSize(0, 0);
    if (id.isEmpty()) {
        qCInfo(lcFirebaseImages) << Q_FUNC_INFO << "URL is null";
        return QImage();
    }
    const QUrl url(storageAddress(id), QUrl::TolerantMode);
    // The reply is the manager's child and goes with it.
    std::unique_ptr<QNetworkAccessManager> manager(m_factory ? m_factory->create(nullptr)
                                                             : new QNetworkAccessManager);
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(manager.get(), &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    qCInfo(lcFirebaseImages) << Q_FUNC_INFO << " Reaching URL: " << CNetworkLog::url(url);
    QNetworkReply *reply = manager->get(QNetworkRequest(url));
    timeout.start(timeoutMs());
    // quit has no effect on a loop that is not running yet, so a reply that is already finished
    // must not enter exec; it would wait for the whole timeout.
    if (!reply->isFinished())
        loop.exec();
    if (!reply->isFinished()) {
        qCInfo(lcFirebaseImages) << Q_FUNC_INFO << " Timed out after" << timeout.interval() << "ms";
        // Leaves the reply with an error, so the code below takes the same way as for a failed
        // request and returns a null image.
        reply->abort();
    }
    qCInfo(lcFirebaseImages) << Q_FUNC_INFO << " URL: " << CNetworkLog::url(reply->url());
    qCInfo(lcFirebaseImages) << Q_FUNC_INFO << " Error: " << CNetworkLog::replyError(reply);
    QImage image;
    if (reply->error() == QNetworkReply::NoError)
        image = QImage::fromData(reply->readAll());
    // Taken before scaling, because size reports the stored image and not the requested one.
    if (size)
        *size = image.size();
    if (requestedSize.isValid() && !image.isNull())
        image = image.scaled(requestedSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image;
}
