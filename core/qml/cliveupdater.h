// Live updates of a published project: asks the live-update service (setting "network/liveUpdateUrl")
// whether a newer version exists, checks the signed answer, downloads the package and reports it; the
// player loads it and confirms, which records the new version.
#pragma once

#include "cdownloadmanager.h"
#include "coreglobal.h"

#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

class CORE_EXPORT CLiveUpdater : public QObject
{
    Q_OBJECT

public:
    explicit CLiveUpdater(QObject *parent = nullptr);

    // The service address from the settings; empty when none is configured.
    static QUrl serviceUrl();
    // SHA-512 in lower-case hexadecimal of the texts joined without separators.
    static QString signature(const QStringList &parts);

signals:
    void updateReady(const QString &newOkaFile);

public slots:
    void startUpdater();
    void confirmUpdate();

protected slots:
    void updatesResponse(QNetworkReply *reply);
    void downloadFinished(const QString &fileName, int fileSize);

private:
    void check();
    bool accepts(const QString &version, const QString &file, const QString &nonce) const;

    QNetworkAccessManager *m_network = nullptr;
    CDownloadManager m_downloads;
    QUrl m_service;
    QString m_appVersion;
    QString m_pendingVersion = QStringLiteral("0");
    QString m_projectId;
    bool m_ready = false;
    bool m_running = false;
};
