#include "canalytics.h"

#include "cscriptingbinder.h"
#include "ganalytics.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>

QPointer<GAnalytics> CAnalytics::m_backend;
QPointer<CAnalytics> CAnalytics::m_instance;

GAnalytics *CAnalytics::backend()
{
    return m_backend;
}

CAnalytics::CAnalytics(QObject *parent)
    : QObject(parent)
{
}

bool CAnalytics::init(const QString &trackingId)
{
    if (m_backend)
        return false;
    m_backend = new GAnalytics(QCoreApplication::instance(), trackingId);
    m_instance = new CAnalytics(QCoreApplication::instance());
    connect(m_backend.data(), &GAnalytics::busyChanged, m_instance.data(), &CAnalytics::busyChanged);
    // The rules' events reach the service from now on.
    CScriptingBinder::setEventHook([](const QString &category, const QString &action) {
        sendEvent(category, action, QString(), 0);
    });
    return true;
}

void CAnalytics::close()
{
    CScriptingBinder::setEventHook(CScriptingBinder::EventHook());
    delete m_backend.data();
    m_backend = nullptr;
}

void CAnalytics::generateUserAgentEtc()
{
    if (!m_backend)
        return;
    const QString language = QLocale::system().name().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    m_backend->setUserAgent(QStringLiteral("Mozilla/5.0 (Windows NT ") + QSysInfo::kernelVersion()
                            + QStringLiteral("; ") + language + QStringLiteral(") GAnalytics/1.0 (Qt/5.13.2 )"));
    m_backend->setUserLanguage(language);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect geometry = screen->geometry();
        m_backend->setScreenResolution(QString::number(geometry.width()) + QLatin1Char('x')
                                       + QString::number(geometry.height()));
    }
}

void CAnalytics::setAppName(const QString &value)
{
    if (m_backend)
        m_backend->setAppName(value);
}

void CAnalytics::setAppVersion(const QString &value)
{
    if (m_backend)
        m_backend->setAppVersion(value);
}

void CAnalytics::setClientID(const QString &value)
{
    if (m_backend)
        m_backend->setClientId(value);
}

void CAnalytics::setScreenResolution(const QString &value)
{
    if (m_backend)
        m_backend->setScreenResolution(value);
}

void CAnalytics::setUserAgent(const QString &value)
{
    if (m_backend)
        m_backend->setUserAgent(value);
}

void CAnalytics::setUserID(const QString &value)
{
    if (m_backend)
        m_backend->setUserId(value);
}

void CAnalytics::setUserIPAddr(const QString &value)
{
    if (m_backend)
        m_backend->setUserIpAddr(value);
}

void CAnalytics::setUserLanguage(const QString &value)
{
    if (m_backend)
        m_backend->setUserLanguage(value);
}

void CAnalytics::setViewportSize(const QString &value)
{
    if (m_backend)
        m_backend->setViewportSize(value);
}

QString CAnalytics::getClientID()
{
    return m_backend ? m_backend->clientId() : QString();
}

QString CAnalytics::getUserAgent()
{
    return m_backend ? m_backend->userAgent() : QString();
}

bool CAnalytics::isBusy()
{
    return m_backend && m_backend->isBusy();
}

void CAnalytics::sendPageview(const QString &docHostname, const QString &page, const QString &title)
{
    if (m_backend)
        m_backend->sendPageview(docHostname, page, title);
}

void CAnalytics::sendEvent(const QString &category, const QString &action, const QString &label, int value)
{
    if (m_backend)
        m_backend->sendEvent(category, action, label, value);
}

void CAnalytics::sendTransaction(const QString &id, const QString &affiliation)
{
    if (m_backend)
        m_backend->sendTransaction(id, affiliation);
}

void CAnalytics::sendItem(const QString &name)
{
    if (m_backend)
        m_backend->sendItem(name);
}

void CAnalytics::sendSocial(const QString &network, const QString &action, const QString &actionTarget)
{
    if (m_backend)
        m_backend->sendSocial(network, action, actionTarget);
}

void CAnalytics::sendException(const QString &description, bool fatal)
{
    if (m_backend)
        m_backend->sendException(description, fatal);
}

void CAnalytics::sendTiming()
{
    if (m_backend)
        m_backend->sendTiming();
}

void CAnalytics::sendAppview(const QString &screenName, const QString &appName, const QString &appVersion)
{
    if (m_backend)
        m_backend->sendAppview2(screenName, appName, appVersion);
}

void CAnalytics::endSession()
{
    if (m_backend)
        m_backend->endSession();
}

void CAnalytics::waitForIdle()
{
    if (m_backend)
        m_backend->waitForIdle();
}
