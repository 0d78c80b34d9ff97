/*
 * Stands between callers and a platform back end. Calls go down through m_backEnd, and results
 * come back later as back-end signals, which the on... slots repeat as signals of this object. The
 * pointer is a QPointer and becomes null when the back end is destroyed, so each use tests it
 * first and falls back to doing nothing, false or an empty string. Only openUrl() and
 * getSystemFont() work without the back end.
 */
#include "shareutils.h"

#include "utilities/curlopener.h"
#include "platformshareutils.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcShare, "core.share")
}

ShareUtils::ShareUtils(PlatformShareUtils *backEnd, QObject *parent)
    : QObject(parent)
    , m_backEnd(backEnd)
{
    // A null back end is allowed: the object then stays usable and gives the fallback answers.
    if (!backEnd)
        return;
    // Qt removes these connections when either object is destroyed, so no explicit disconnect is
    // needed.
    connect(backEnd, &PlatformShareUtils::shareEditDone, this, &ShareUtils::onShareEditDone);
    connect(backEnd, &PlatformShareUtils::shareFinished, this, &ShareUtils::onShareFinished);
    connect(backEnd, &PlatformShareUtils::shareNoAppAvailable, this, &ShareUtils::onShareNoAppAvailable);
    connect(backEnd, &PlatformShareUtils::shareError, this, &ShareUtils::onShareError);
    connect(backEnd, &PlatformShareUtils::fileUrlReceived, this, &ShareUtils::onFileUrlReceived);
    connect(backEnd, &PlatformShareUtils::fileReceivedAndSaved, this, &ShareUtils::onFileReceivedAndSaved);
}

bool ShareUtils::checkMimeTypeView(const QString &mimeType)
{
    // The null test must come first; && then skips the call when there is no back end.
    return m_backEnd && m_backEnd->checkMimeTypeView(mimeType);
}

bool ShareUtils::checkMimeTypeEdit(const QString &mimeType)
{
    return m_backEnd && m_backEnd->checkMimeTypeEdit(mimeType);
}

void ShareUtils::share(const QString &text, const QUrl &url)
{
    if (m_backEnd)
        m_backEnd->share(text, url);
}

// The return says nothing about success; any outcome arrives through the share signals. Without a
// back end the request is dropped and no signal follows.
void ShareUtils::sendFile(const QString &filePath, const QString &title, const QString &mimeType, int requestId)
{
    if (m_backEnd)
        m_backEnd->sendFile(filePath, title, mimeType, requestId);
}

void ShareUtils::viewFile(const QString &filePath, const QString &title, const QString &mimeType, int requestId)
{
    if (m_backEnd)
        m_backEnd->viewFile(filePath, title, mimeType, requestId);
}

void ShareUtils::editFile(const QString &filePath, const QString &title, const QString &mimeType, int requestId)
{
    if (m_backEnd)
        m_backEnd->editFile(filePath, title, mimeType, requestId);
}

void ShareUtils::checkPendingIntents(const QString &workingDirPath)
{
    if (m_backEnd)
        m_backEnd->checkPendingIntents(workingDirPath);
}

void ShareUtils::setStatusBarVisibility(bool visible)
{
    if (m_backEnd)
        m_backEnd->setStatusBarVisibility(visible);
}

// The four components are passed on as given, with no clamping or scaling, so their range is up to
// the back end.
void ShareUtils::setStatusBarColor(float r, float g, float b, float a)
{
    if (m_backEnd)
        m_backEnd->setStatusBarColor(r, g, b, a);
}

void ShareUtils::setStatusBarFontColorLight(bool light)
{
    if (m_backEnd)
        m_backEnd->setStatusBarFontColorLight(light);
}

void ShareUtils::setContentBehindStatusBar(bool state)
{
    if (m_backEnd)
        m_backEnd->setContentBehindStatusBar(state);
}

void ShareUtils::setNavigationBarVisible(bool visible)
{
    if (m_backEnd)
        m_backEnd->setNavigationBarVisible(visible);
}

void ShareUtils::setOrientation(int orientation)
{
    if (m_backEnd)
        m_backEnd->setOrientation(orientation);
}

void ShareUtils::openUrl(const QString &url)
{
    CUrlOpener::open(QUrl(url));
}

QString ShareUtils::getAppGroupFolder()
{
    return m_backEnd ? m_backEnd->getAppGroupFolder() : QString();
}

QString ShareUtils::getAppVersion()
{
    return m_backEnd ? m_backEnd->getAppVersion() : QString();
}

QString ShareUtils::getAppBundle()
{
    return m_backEnd ? m_backEnd->getAppBundle() : QString();
}

QString ShareUtils::getAppPid()
{
    return m_backEnd ? m_backEnd->getAppPid() : QString();
}

QString ShareUtils::getAppFirebaseUrl()
{
    if (!m_backEnd)
        return QString();
    // Each occurrence of the word is removed, also inside a longer text, and the case must match:
    // " undefined " becomes an empty string, while "Undefined" stays.
    return m_backEnd->getAppFirebaseUrl().trimmed().remove(QStringLiteral("undefined"), Qt::CaseSensitive);
}

bool ShareUtils::getAppUsedpush()
{
    return m_backEnd && m_backEnd->getAppUsedpush();
}

QString ShareUtils::getDeviceId()
{
    return m_backEnd ? m_backEnd->getDeviceId() : QString();
}

QString ShareUtils::deviceName()
{
    return m_backEnd ? m_backEnd->deviceName() : QString();
}

QString ShareUtils::deviceOS()
{
    return m_backEnd ? m_backEnd->deviceOS() : QString();
}

QString ShareUtils::deviceID()
{
    return m_backEnd ? m_backEnd->deviceID() : QString();
}

bool ShareUtils::getDarkMode()
{
    return m_backEnd && m_backEnd->getDarkMode();
}

// A fixed name; the device is not asked.
QString ShareUtils::getSystemFont()
{
    return QStringLiteral("Roboto");
}

// This and the other relay slots are public, so code besides the back end can call them to raise
// the facade's signals.
void ShareUtils::onShareEditDone(int requestCode)
{
    emit shareEditDone(requestCode);
}

void ShareUtils::onShareFinished(int requestCode)
{
    emit shareFinished(requestCode);
}

void ShareUtils::onShareNoAppAvailable(int requestCode)
{
    emit shareNoAppAvailable(requestCode);
}

void ShareUtils::onShareError(int requestCode, const QString &message)
{
    emit shareError(requestCode, message);
}

void ShareUtils::onFileUrlReceived(const QString &url)
{
    qCInfo(lcShare) << "shareutils emit fileurlreceived";
    emit fileUrlReceived(url);
}

void ShareUtils::onFileReceivedAndSaved(const QString &url)
{
    emit fileReceivedAndSaved(url);
}

void ShareUtils::setStatusBarVisibilitySlot(bool visible)
{
    // True reaches the back end as false, the reverse of setStatusBarVisibility(), so the two are
    // not interchangeable when connecting a signal.
    if (m_backEnd)
        m_backEnd->setStatusBarVisibility(!visible);
}
