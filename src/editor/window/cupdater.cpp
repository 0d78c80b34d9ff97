/*
 * Sends one HTTP GET for each check and hands the start of the answer on as a signal.
 * checkVersion() builds the address from the stored host; the network manager's finished signal
 * brings the reply to updatesResponse(), which emits updateInfoReceived().
 */
#include "cupdater.h"

#include "utilities/clogger.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcUpdater, "kestrova.editor.updater")

namespace {
// The longest reply read; the rest is ignored.
constexpr qint64 maxReplySize = 128;
}

CUpdater::CUpdater(QObject *parent)
    : QObject(parent)
{
}

void CUpdater::checkVersion()
{
    const QString host = QSettings().value(QStringLiteral("checkUpdateHost")).toString().trimmed();
    if (host.isEmpty()) {
        // Shared by all instances, so the notice is logged once in a program run, however often a
        // check is asked for.
        static bool logged = false;
        if (!logged)
            qCInfo(lcUpdater) << "Update check skipped: no update host is set (setting \"checkUpdateHost\")";
        logged = true;
        return;
    }
    QUrl url = CLogger::updateCheckUrl(host);
    if (!url.isValid()) {
        qCWarning(lcUpdater) << "Update check skipped: invalid update host" << host;
        return;
    }
    // Made on the first check with a valid host and connected once; a second connection would
    // deliver each reply twice.
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        connect(m_network, &QNetworkAccessManager::finished, this, &CUpdater::updatesResponse);
    }
    url.setQuery(QStringLiteral("version=2.0.0101.20"));
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", "Varnholmskade");
    m_network->get(request);
}

// A reply without data (an error, an empty answer) says nothing.
void CUpdater::updatesResponse(QNetworkReply *reply)
{
    // The deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    if (reply->bytesAvailable() > 0)
        emit updateInfoReceived(QString::fromLatin1(reply->read(maxReplySize)));
}
