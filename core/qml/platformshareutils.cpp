/*
 * Supplies the defaults a platform inherits: queries answer false or an empty string, and requests
 * return without effect. ShareUtils gives the same answers when it has no back end, so its callers
 * cannot tell a missing back end from a call the platform does not override.
 */
#include "platformshareutils.h"

PlatformShareUtils::PlatformShareUtils(QObject *parent)
    : QObject(parent)
{
}

bool PlatformShareUtils::checkMimeTypeView(const QString &)
{
    return false;
}

bool PlatformShareUtils::checkMimeTypeEdit(const QString &)
{
    return false;
}

void PlatformShareUtils::share(const QString &, const QUrl &) {}
// The request id is dropped and no signal is emitted, so a caller waiting for a result gets none
// from these defaults. An override has to emit the result signals itself.
void PlatformShareUtils::sendFile(const QString &, const QString &, const QString &, int) {}
void PlatformShareUtils::viewFile(const QString &, const QString &, const QString &, int) {}
void PlatformShareUtils::editFile(const QString &, const QString &, const QString &, int) {}
void PlatformShareUtils::checkPendingIntents(const QString &) {}
void PlatformShareUtils::setStatusBarVisibility(bool) {}
void PlatformShareUtils::setStatusBarColor(float, float, float, float) {}
void PlatformShareUtils::setStatusBarFontColorLight(bool) {}
void PlatformShareUtils::setContentBehindStatusBar(bool) {}
void PlatformShareUtils::setNavigationBarVisible(bool) {}
void PlatformShareUtils::setFullScreen(bool) {}
void PlatformShareUtils::setOrientation(int) {}

QString PlatformShareUtils::getAppGroupFolder()
{
    return QString();
}

QString PlatformShareUtils::getAppVersion()
{
    return QString();
}

QString PlatformShareUtils::getAppBundle()
{
    return QString();
}

QString PlatformShareUtils::getAppPid()
{
    return QString();
}

QString PlatformShareUtils::getAppFirebaseUrl()
{
    return QString();
}

bool PlatformShareUtils::getAppUsedpush()
{
    return false;
}

QString PlatformShareUtils::getDeviceId()
{
    return QString();
}

QString PlatformShareUtils::deviceName()
{
    return QString();
}

QString PlatformShareUtils::deviceOS()
{
    return QString();
}

QString PlatformShareUtils::deviceID()
{
    return QString();
}

bool PlatformShareUtils::getDarkMode()
{
    return false;
}
