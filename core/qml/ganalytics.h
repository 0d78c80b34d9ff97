// The analytics back end: builds Measurement Protocol (version 1) hits and sends each one at once over
// HTTP to "http://" + setting "analyticsHost" + "/collect"; with no host set nothing is sent. A service
// that answers a hit with a status outside 2xx is not asked again by this back end.
#pragma once

#include "coreglobal.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QUrlQuery>

class QEventLoop;

class CORE_EXPORT GAnalytics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY busyChanged)

public:
    GAnalytics(QObject *parent, const QString &trackingId, const QString &clientId = QString(),
               bool useGet = false);
    ~GAnalytics() override;

    // The collect address from the settings; empty when no host is set.
    static QUrl collectUrl();

    bool isBusy() const { return !m_pending.isEmpty(); }
    bool isDisabled() const { return m_disabled; }
    QString clientId() const { return m_clientId; }
    QString userAgent() const { return m_userAgent; }

    void setClientId(const QString &value) { m_clientId = value; }
    void setUserId(const QString &value) { m_userId = value; }
    void setUserIpAddr(const QString &value) { m_userIp = value; }
    void setUserAgent(const QString &value) { m_userAgent = value; }
    void setAppName(const QString &value) { m_appName = value; }
    void setAppVersion(const QString &value) { m_appVersion = value; }
    void setScreenResolution(const QString &value) { m_screenResolution = value; }
    void setViewportSize(const QString &value) { m_viewportSize = value; }
    void setUserLanguage(const QString &value) { m_userLanguage = value; }

signals:
    void busyChanged();

public slots:
    void sendPageview(const QString &docHostname, const QString &page, const QString &title);
    void sendEvent(const QString &category, const QString &action = QString(), const QString &label = QString(),
                   int value = 0);
    void sendTransaction(const QString &id, const QString &affiliation = QString());
    void sendItem(const QString &name);
    void sendSocial(const QString &network, const QString &action, const QString &actionTarget);
    void sendException(const QString &description, bool fatal = true);
    void sendTiming();
    void sendAppview2(const QString &screenName, const QString &appName = QString(),
                      const QString &appVersion = QString());
    void sendAppview(const QString &appName, const QString &appVersion, const QString &screenName);
    void endSession();
    // Runs a local event loop (no user input) until every hit is answered, at most timeoutMs
    // milliseconds (negative: the setting "analyticsWaitMs", default 3000); hits still open are dropped.
    void waitForIdle(int timeoutMs = -1);

private slots:
    void replyFinished(QNetworkReply *reply);
    void replyError(QNetworkReply::NetworkError code);

private:
    // The keys every hit starts with, for hit type t.
    QUrlQuery baseQuery(const QString &type) const;
    void send(const QUrlQuery &query);

    QNetworkAccessManager m_network;
    QString m_trackingId;
    QString m_clientId;
    bool m_useGet = false;
    QString m_userId;
    QString m_userIp;
    QString m_userAgent;
    QString m_appName;
    QString m_appVersion;
    QString m_screenResolution;
    QString m_viewportSize;
    QString m_userLanguage;
    bool m_disabled = false;
    QList<QNetworkReply *> m_pending;
    QEventLoop *m_waitLoop = nullptr;
};
