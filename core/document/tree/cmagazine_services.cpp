// The project root's run-time services: the clock and inactivity tick, pointer input and swipes, the
// online check, download bookkeeping, dark mode, the hooks of pickers, shares and contacts, rotation
// by the orientation sensor, the device identity, the application password and files as Base64.
#include "tree/cmagazine.h"

#include "utilities/cappaths.h"
#include "utilities/cenginecontext.h"
#include "tree/cdownloads.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "tree/cpage.h"
#include "styles/cstyle.h"
#include "styles/cstylemagazine.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSettings>
#include <QUrl>
#include <QUuid>

#include <limits>

Q_LOGGING_CATEGORY(lcMagazineServices, "core.magazine.services", QtInfoMsg)

const QLatin1String CMagazine::onlineCheckUrlKey("network/onlineCheckUrl");

namespace {
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString timeFormat = QStringLiteral("hh:mm:ss");
const QString dateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

CMagazine::Clock timeSource = &QDateTime::currentDateTime;

// Password hashes: "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>". Older documents hold a bare
// unsalted SHA-1 digest (40 hex digits), which is still accepted when checking.
const QString passwordScheme = QStringLiteral("pbkdf2-sha256");
constexpr int passwordIterations = 100000;
constexpr int passwordSaltBytes = 16;
constexpr int passwordKeyBytes = 32;
constexpr int legacyPasswordHashLength = 40;

int clampToInt(qint64 value)
{
    return int(qBound<qint64>(std::numeric_limits<int>::min(), value, std::numeric_limits<int>::max()));
}

QByteArray derivePasswordKey(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              passwordKeyBytes);
}

QString makePasswordHash(const QString &password)
{
    QByteArray salt(passwordSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray key = derivePasswordKey(password, salt, passwordIterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(passwordScheme)
        .arg(passwordIterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
}

// Compares without stopping at the first difference, so the time taken does not reveal where it is.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= char(a.at(i) ^ b.at(i));
    return difference == 0;
}

bool passwordMatches(const QString &password, const QString &stored)
{
    if (stored.size() == legacyPasswordHashLength && !stored.contains(QLatin1Char('$'))) {
        const QByteArray digest = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex();
        return sameBytes(digest, stored.toLatin1());
    }
    const QStringList parts = stored.split(QLatin1Char('$'));
    bool ok = false;
    const int iterations = parts.value(1).toInt(&ok);
    if (parts.size() != 4 || parts.at(0) != passwordScheme || !ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray key = QByteArray::fromHex(parts.at(3).toLatin1());
    return !key.isEmpty() && sameBytes(derivePasswordKey(password, salt, iterations), key);
}

// The turn in degrees of a maximised item for an orientation reading (1 top up, 2 top down, 3 left
// up, 4 right up); other readings give 0.
int rotationAngle(int state, bool landscapeProject)
{
    static const int landscape[] = {-90, 90, 180, 0};
    static const int portrait[] = {0, 180, -90, 90};
    if (state < 1 || state > 4)
        return 0;
    return landscapeProject ? landscape[state - 1] : portrait[state - 1];
}

int filesInDownloadsFolder()
{
    return QDir(CAppPaths::downloadsPath()).entryList(QDir::Files | QDir::Hidden).size();
}

// A local file name as a URL; names already in URL form stay as they are.
QString downloadUrl(const QString &filename)
{
    if (filename.startsWith(QLatin1String("file:///")))
        return filename;
    if (filename.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(filename).toString();
    return QStringLiteral("file:///") + filename;
}
}

// ---- Clock and inactivity ---------------------------------------------------------------------------

void CMagazine::setClock(Clock newClock)
{
    timeSource = newClock ? newClock : &QDateTime::currentDateTime;
}

void CMagazine::onInactivityTimerShot()
{
    showTime(timeSource());
    const int idle = inactivity();
    setInactivity(idle < std::numeric_limits<int>::max() ? idle + 1 : idle);
}

void CMagazine::showTime(const QDateTime &now)
{
    const QDate date = now.date();
    setCurrentYear(date.year());
    setCurrentMonth(date.month());
    setCurrentDay(date.day());
    setCurrentDayOfWeek(date.dayOfWeek());
    // Past 2038 the seconds no longer fit the property; it then stays at the largest value.
    setTimeNumber(clampToInt(now.toSecsSinceEpoch()));
    setTimeString(now.time().toString(timeFormat));
    setDateTime(now.toString(dateTimeFormat));
    setDateTimeUtc(now.toUTC().toString(dateTimeFormat));
    setDateString(date.toString(dateFormat));
    const int day = date.day();
    setCurrentDayZero(day < 10 ? QStringLiteral("0") + QString::number(day) : QString::number(day));
    QString dayName = QLocale::system().dayName(date.dayOfWeek(), QLocale::LongFormat);
    if (!dayName.isEmpty())
        dayName[0] = dayName.at(0).toTitleCase();
    setCurrentDayOfWeekName(dayName);
    setCurrentMonthName(QLocale::system().monthName(date.month(), QLocale::LongFormat));
}

void CMagazine::resetIdle()
{
    m_lastInteraction = QDateTime::currentMSecsSinceEpoch();
}

void CMagazine::onPointersCountChanged(int count, double x, double y)
{
    setInactivity(0);
    if (count < 1)
        return;
    if (CEngineContext::appMode() == CEngineContext::Editor) {
        const double pageWidth = width() * scale();
        const double pageHeight = height() * scale();
        setMouseX((x - (editorWidth() - pageWidth) * 0.5) / pageWidth);
        setMouseY((y - (editorHeight() - pageHeight) * 0.5) / pageHeight);
    } else {
        setMouseX(x / width());
        setMouseY(y / height());
    }
    emit m_scriptAdaptor->eventMouseMoved();
}

void CMagazine::swipeChanged(int swipeLeft, int swipeTop)
{
    const float fx = float(swipeLeft) / float(width());
    const float fy = float(swipeTop) / float(height());
    qCDebug(lcMagazineServices) << "swipe" << swipeLeft << swipeTop << fx << fy;
    if (qAbs(fx) > qAbs(fy)) {
        if (qAbs(swipeLeft) > width() * 0.1)
            qCDebug(lcMagazineServices) << "SWIPE LEFT DETECTED";
    } else if (qAbs(swipeTop) > height() * 0.1) {
        qCDebug(lcMagazineServices) << "SWIPE TOP DETECTED";
    }
}

// ---- Online check -----------------------------------------------------------------------------------

void CMagazine::onNetworkTimerShot()
{
    if (m_checkRequest) {
        // The previous check went unanswered for a whole period.
        setIsOnline(false);
        m_checkRequest = false;
        return;
    }
    const QUrl url(QSettings().value(onlineCheckUrlKey).toString());
    if (url.isEmpty() || !url.isValid()) {
        static bool reported = false;
        if (!reported)
            qCInfo(lcMagazineServices) << "online check off: no address set under" << onlineCheckUrlKey;
        reported = true;
        return;
    }
    qCDebug(lcMagazineServices) << "online check" << url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    m_networkAccessManager->get(QNetworkRequest(url));
    m_checkRequest = true;
}

void CMagazine::checkNetwork(QNetworkReply *reply)
{
    setIsOnline(reply->error() == QNetworkReply::NoError);
    m_checkRequest = false;
    reply->deleteLater();
}

// ---- Downloads --------------------------------------------------------------------------------------

void CMagazine::onDownloadProgressChanged(int progress, const QString &fileName)
{
    Q_UNUSED(fileName)
    setDownloadProgress(progress);
    setDownloadStatus(1);
    // The properties are 32-bit: larger byte counts stay at the largest value instead of wrapping.
    setDownloadSize(clampToInt(m_downloadManager->bytesReceived()));
    setDownloadSizeTotal(clampToInt(m_downloadManager->bytesTotal()));
    emit m_scriptAdaptor->eventDownloadProgress();
}

void CMagazine::onDownloadError(const QString &errors)
{
    setDownloadError(errors);
    setDownloadStatus(3);
    emit m_scriptAdaptor->eventDownloadError();
}

void CMagazine::onDownloadFinished(const QString &filename, int filesize)
{
    qCDebug(lcMagazineServices) << "download finished" << filename << filesize;
    QString name = filename;
    if (QFileInfo(name).suffix().isEmpty() && !addSuffixByContent(name))
        return;
    updateDownloadsCount();
    setDownloadedFile(downloadUrl(name));
    setDownloadStatus(2);
    emit m_scriptAdaptor->eventDownloadFinished();
}

bool CMagazine::addSuffixByContent(QString &filename)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(filename, QMimeDatabase::MatchContent);
    const QString suffix = type.preferredSuffix();
    if (suffix.isEmpty())
        return true;
    const QString target = filename + QLatin1Char('.') + suffix;
    if (QFileInfo::exists(target)) {
        if (!isDownloadOverwrite()) {
            QFile::remove(filename);
            setDownloadError(QStringLiteral("File already exists"));
            setDownloadStatus(3);
            emit m_scriptAdaptor->eventDownloadError();
            return false;
        }
        QFile::remove(target);
    }
    // A failed rename keeps the name the file was downloaded under.
    if (QFile::rename(filename, target))
        filename = target;
    return true;
}

void CMagazine::updateDownloadsCount()
{
    setDownloadsCount(filesInDownloadsFolder());
}

// ---- Dark mode and system bars ----------------------------------------------------------------------

void CMagazine::systemDarkMode(bool active)
{
    qCDebug(lcMagazineServices) << "systemDarkMode" << active << "isDarkMode:" << isDarkMode();
    if (active == isDarkMode())
        return;
    setIsDarkMode(active);
    darkModeActive(active);
    emit m_scriptAdaptor->eventDarkMode();
}

void CMagazine::darkModeStyle()
{
    const CStyleMagazine::DarkModeOptions mode = m_magazineStyle->darkMode();
    qCDebug(lcMagazineServices) << "darkModeStyle" << mode;
    bool target = isDarkMode();
    if (mode == CStyleMagazine::DarkModeOff)
        target = false;
    else if (mode == CStyleMagazine::DarkModeOn)
        target = true;
    darkModeActive(target);
}

void CMagazine::darkModeActive(bool active, bool force)
{
    const CStyleMagazine::DarkModeOptions mode = m_magazineStyle->darkMode();
    qCDebug(lcMagazineServices) << "darkModeActive from" << sender() << active << "isDarkMode:" << isDarkMode()
                                << "isDarkModeProject:" << isDarkModeProject() << "style:" << mode;
    if (!force) {
        if (isDarkModeProject() == active) {
            qCDebug(lcMagazineServices) << "exit" << "isDarkModeProject() == active";
            return;
        }
        if (active && mode == CStyleMagazine::DarkModeOff) {
            qCDebug(lcMagazineServices) << "exit" << "DarkModeOff";
            return;
        }
        if (!active && mode == CStyleMagazine::DarkModeOn) {
            qCDebug(lcMagazineServices) << "exit" << "DarkModeOn";
            return;
        }
    }
    if (CEngineContext::isPresentingRoot(this))
        CEngineContext::setSystemDarkMode(active);
    setIsDarkModeProject(active);
    updateSystemColors();
}

void CMagazine::updateSystemColors()
{
    for (CBase *object : allItemsVar(WithPages)) {
        const CEnums::ObjectType kind = object->type();
        if (kind != CEnums::Page && kind != CEnums::BlockGroup && kind != CEnums::Block)
            continue;
        object->style()->updateSystemColors();
        object->style()->font()->updateSystemColors();
    }
}

void CMagazine::statusBarUpdate()
{
    qCDebug(lcMagazineServices) << "statusBarUpdate from" << sender() << m_magazineStyle->isStatusBarVisibility()
                                << m_magazineStyle->isStatusBarDarkText() << m_magazineStyle->statusBarColor()
                                << m_magazineStyle->isNavBarVisibility();
}

// ---- Pickers, shares, contacts ----------------------------------------------------------------------

void CMagazine::imagePickerSaved(const QString &url)
{
    qCDebug(lcMagazineServices) << "imagePickerSaved";
    setIncomingContent(url);
    emit m_scriptAdaptor->eventIncoming();
}

void CMagazine::imagePickerClosed()
{
    qCDebug(lcMagazineServices) << "imagePickerClosed";
    emit m_scriptAdaptor->eventPickerClosed();
}

void CMagazine::shareFileUrlRecieved(const QString &url)
{
    qCDebug(lcMagazineServices) << "shareFileUrlRecieved";
    setIncomingContent(QStringLiteral("file://") + url);
    emit m_scriptAdaptor->eventIncoming();
}

void CMagazine::shareFinished(int requestCode)
{
    qCDebug(lcMagazineServices) << "shareFinished" << requestCode;
    emit m_scriptAdaptor->eventShareFileFinished();
}

void CMagazine::contactRecieved(const QString &name, const QString &phone)
{
    qCDebug(lcMagazineServices) << "contactRecieved";
    setIncomingContactName(name);
    setIncomingContactPhone(phone);
    emit m_scriptAdaptor->eventIncomingContact();
}

// ---- Rotation by the orientation sensor -------------------------------------------------------------

void CMagazine::rotateBlocks(int state)
{
    if (!isOrientationSensorEnabled() || !isRotateMaximized() || allowOrientation() == Both)
        return;
    const int angle = rotationAngle(state, height() < width());
    for (int i = 0; i < pageCountAbs(); ++i) {
        if (CPage *page = pageAtAbs(i))
            page->rotateIncreasedPageItems(angle);
    }
}

void CMagazine::rotateBlocksOnMaximize()
{
    qCDebug(lcMagazineServices) << "rotateBlocksOnMaximize, screen landscape:" << isScreenLandscape();
    const int state = orientationSensorOrientation();
    if (state >= 1 && state <= 4)
        rotateBlocks(state);
}

// ---- Device identity, password, files ---------------------------------------------------------------

QString CMagazine::getMacAddress()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        if (interface.flags().testFlag(QNetworkInterface::IsLoopBack) || interface.hardwareAddress().isEmpty())
            continue;
        return interface.hardwareAddress();
    }
    return QString();
}

QString CMagazine::hashDeviceId(const QString &macAddress)
{
    QSettings settings;
    const QString key = QStringLiteral("DEVICE_ID");
    if (settings.contains(key))
        return settings.value(key).toString();
    const QString source = macAddress.isEmpty() ? QUuid::createUuid().toString() : macAddress;
    const QString id =
        QString::fromLatin1(QCryptographicHash::hash(source.toLatin1(), QCryptographicHash::Md5).toHex());
    settings.setValue(key, id);
    return id;
}

void CMagazine::setApplicationPassword(const QString &password)
{
    if (password.isEmpty()) {
        setApplicationPasswordHash(QString());
        return;
    }
    // The same password again keeps the stored hash (and its salt).
    if (checkPassword(password))
        return;
    setApplicationPasswordHash(makePasswordHash(password));
}

bool CMagazine::hasPassword() const
{
    return !applicationPasswordHash().isEmpty();
}

bool CMagazine::checkPassword(const QString &password) const
{
    if (password.isEmpty() || !hasPassword())
        return false;
    return passwordMatches(password, applicationPasswordHash());
}

QString CMagazine::fileToBase64(const QString &filename) const
{
    qCDebug(lcMagazineServices) << "fileToBase64" << filename;
    const QString path = filename.startsWith(QLatin1String("file:")) ? QUrl(filename).toLocalFile() : filename;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray content = file.readAll();
    if (path.endsWith(QLatin1String(".base64")))
        return QString::fromUtf8(content);
    return QString::fromLatin1(content.toBase64());
}
