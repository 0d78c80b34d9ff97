// The analytics facade every part of the system calls. Each operation goes to the one back end
// (GAnalytics) of the process and does nothing while none exists, so callers never test for it.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QPointer>

class GAnalytics;

class CORE_EXPORT CAnalytics : public QObject
{
    Q_OBJECT

public:
    // The facade made by the last successful init(); null before.
    static CAnalytics *instance() { return m_instance; }
    static GAnalytics *backend();

public slots:
    // False, changing nothing, while a back end exists.
    static bool init(const QString &trackingId);
    // Deletes the back end; replies still open are dropped with it.
    static void close();
    static void generateUserAgentEtc();
    static void setAppName(const QString &value);
    static void setAppVersion(const QString &value);
    static void setClientID(const QString &value);
    static void setScreenResolution(const QString &value);
    static void setUserAgent(const QString &value);
    static void setUserID(const QString &value);
    static void setUserIPAddr(const QString &value);
    static void setUserLanguage(const QString &value);
    static void setViewportSize(const QString &value);
    static QString getClientID();
    static QString getUserAgent();
    static bool isBusy();
    static void sendPageview(const QString &docHostname, const QString &page, const QString &title);
    static void sendEvent(const QString &category, const QString &action = QString(),
                          const QString &label = QString(), int value = 0);
    static void sendTransaction(const QString &id, const QString &affiliation = QString());
    static void sendItem(const QString &name);
    static void sendSocial(const QString &network, const QString &action, const QString &actionTarget);
    static void sendException(const QString &description, bool fatal = true);
    static void sendTiming();
    static void sendAppview(const QString &screenName, const QString &appName = QString(),
                            const QString &appVersion = QString());
    static void endSession();
    // Waits a bounded time for the hits in flight (GAnalytics::waitForIdle).
    static void waitForIdle();

signals:
    void busyChanged();

protected:
    explicit CAnalytics(QObject *parent = nullptr);

private:
    static QPointer<GAnalytics> m_backend;
    static QPointer<CAnalytics> m_instance;
};
