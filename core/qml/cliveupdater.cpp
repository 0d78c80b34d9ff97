#include "cliveupdater.h"

#include "canalytics.h"
#include "ccontentcontroller.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QSysInfo>

Q_LOGGING_CATEGORY(lcLiveUpdater, "core.liveupdater")

namespace {

QByteArray field(const char *name, const QString &value)
{
    return QByteArray(name) + '=' + value.toUtf8().toBase64() + '&';
}

} // namespace

CLiveUpdater::CLiveUpdater(QObject *parent)
    : QObject(parent)
    , m_appVersion(CContentController::appUpdatedVersion())
    , m_projectId(QCoreApplication::applicationName())
{
    connect(&m_downloads, &CDownloadManager::downloadEnd, this, &CLiveUpdater::downloadFinished);
    // A failed package download ends the update, so that a later start checks again.
    connect(&m_downloads, &CDownloadManager::downloadError, this, [this](const QString &error) {
        qCWarning(lcLiveUpdater) << "Package download failed:" << error;
        if (!m_ready)
            m_running = false;
    });
}

QUrl CLiveUpdater::serviceUrl()
{
    return QUrl(QSettings().value(QStringLiteral("network/liveUpdateUrl")).toString());
}

QString CLiveUpdater::signature(const QStringList &parts)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(parts.join(QString()).toUtf8(), QCryptographicHash::Sha512).toHex());
}

void CLiveUpdater::startUpdater()
{
    if (m_running)
        return;
    m_service = serviceUrl();
    if (!m_service.isValid() || m_service.host().isEmpty()) {
        static bool logged = false;
        if (!logged)
            qCWarning(lcLiveUpdater) << "No live-update service set (network/liveUpdateUrl): nothing sent";
        logged = true;
        return;
    }
    m_running = true;
    check();
}

void CLiveUpdater::check()
{
    QElapsedTimer timer;
    timer.start();
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        connect(m_network, &QNetworkAccessManager::finished, this, &CLiveUpdater::updatesResponse);
    }
    const QString os = QSysInfo::productType();
    const QString nonce = signature({m_appVersion, CContentController::appSecret(), m_projectId, os});
    QNetworkRequest request(m_service.resolved(QUrl(QStringLiteral("/live/"))));
    request.setRawHeader("User-Agent", "Varnholmskade");
    const QByteArray body = field("os", os) + field("version", m_appVersion) + field("project", m_projectId)
                            + field("nonce", nonce);
    m_network->post(request, body);
    qCDebug(lcLiveUpdater) << "Update check sent, elapsed" << timer.elapsed();
}

bool CLiveUpdater::accepts(const QString &version, const QString &file, const QString &nonce) const
{
    if (signature({version, CContentController::appSecret(), file}) != nonce || version == m_appVersion)
        return false;
    // The package comes over the same scheme as the service's answer (https in use).
    const QUrl url(file);
    return url.isValid() && !url.host().isEmpty()
           && url.scheme().compare(m_service.scheme(), Qt::CaseInsensitive) == 0;
}

void CLiveUpdater::updatesResponse(QNetworkReply *reply)
{
    reply->deleteLater();
    qCDebug(lcLiveUpdater) << "Update reply" << reply->error() << reply->errorString();
    if (reply->error() != QNetworkReply::NoError || reply->bytesAvailable() <= 0) {
        m_running = false;
        return;
    }
    const QByteArray json = QByteArray::fromBase64(reply->readAll());
    const QJsonObject object = QJsonDocument::fromJson(QString::fromLatin1(json).toUtf8()).object();
    const QString version = object.value(QStringLiteral("version")).toString();
    const QString file = object.value(QStringLiteral("file")).toString();
    const QString nonce = object.value(QStringLiteral("nonce")).toString();
    qCDebug(lcLiveUpdater) << "jsonVersion" << version << "jsonFile" << CDownloadManager::loggable(QUrl(file));
    if (!accepts(version, file, nonce)) {
        qCDebug(lcLiveUpdater) << "Using actual version";
        m_running = false;
        return;
    }
    qCDebug(lcLiveUpdater) << "Nonce checking success";
    m_pendingVersion = version;
    if (m_downloads.doDownload(QUrl(file)).isEmpty())
        m_running = false;
}

void CLiveUpdater::downloadFinished(const QString &fileName, int fileSize)
{
    qCDebug(lcLiveUpdater) << "Package stored" << fileName << fileSize;
    m_ready = true;
    emit updateReady(fileName);
}

void CLiveUpdater::confirmUpdate()
{
    if (!m_ready)
        return;
    CAnalytics::sendEvent(QStringLiteral("SYSTEM"), QStringLiteral("LIVEUPDATE"), m_pendingVersion, 0);
    m_appVersion = m_pendingVersion;
    CContentController::setAppUpdatedVersion(m_pendingVersion);
    m_ready = false;
    m_running = false;
}
