// The controller's presentation state: display fonts and custom fonts, system text styles and colours,
// the mouse cursor, the splash image and the render loop.
#include "ccontentcontroller.h"

#include "canalytics.h"
#include "utilities/cappaths.h"
#include "cuserquestion.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPixmap>
#include <QQuickItem>
#include <QSettings>

Q_LOGGING_CATEGORY(lcPresentation, "core.engine.presentation")

QString CContentController::m_fontName;
QString CContentController::m_fontNameSerif;
bool CContentController::m_systemDarkMode = false;
QHash<QString, QString> CContentController::m_systemColorHash;
QHash<QString, QString> CContentController::m_systemColorDarkHash;

// Initial presets until the project computes its own: [size, weight, colour name], by style number.
QStringList CContentController::m_systemFonts[SystemFontStyleCount] = {
    {},
    {QStringLiteral("5"), QStringLiteral("75"), QStringLiteral("label")},
    {QStringLiteral("2.55"), QStringLiteral("63"), QStringLiteral("label")},
    {QStringLiteral("2.55"), QStringLiteral("50"), QStringLiteral("label")},
    {QStringLiteral("2.55"), QStringLiteral("50"), QStringLiteral("label")},
    {QStringLiteral("2.55"), QStringLiteral("50"), QStringLiteral("link")},
    {QStringLiteral("2.25"), QStringLiteral("50"), QStringLiteral("secondaryLabel")},
    {QStringLiteral("1.95"), QStringLiteral("50"), QStringLiteral("secondaryLabel")},
    {QStringLiteral("1.5"), QStringLiteral("50"), QStringLiteral("tertiaryLabel")},
};

namespace {
QFileInfoList fontFilesIn(const QString &folder)
{
    return QDir(folder).entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.fon")},
                                      QDir::Files | QDir::Hidden | QDir::NoSymLinks);
}

// A cursor from an image file with its hot spot in the middle; nothing when the file is no image.
bool imageCursor(const QString &file, QCursor *cursor)
{
    const QPixmap pixmap(file);
    if (pixmap.isNull())
        return false;
    *cursor = QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2);
    return true;
}
}

QStringList CContentController::systemFont(int style)
{
    if (style <= SystemFontNone || style >= SystemFontStyleCount)
        return QStringList();
    return m_systemFonts[style];
}

void CContentController::setSystemFont(int style, const QStringList &preset)
{
    if (style <= SystemFontNone || style >= SystemFontStyleCount)
        return;
    m_systemFonts[style] = preset;
}

void CContentController::setSystemColor(const QStringList &names, const QStringList &lightColors,
                                        const QStringList &darkColors)
{
    m_systemColorHash.clear();
    m_systemColorDarkHash.clear();
    for (int i = 0; i < names.size(); ++i) {
        m_systemColorHash.insert(names.at(i), lightColors.value(i));
        m_systemColorDarkHash.insert(names.at(i), darkColors.value(i));
    }
}

QString CContentController::systemColor(const QString &color)
{
    const auto light = m_systemColorHash.constFind(color);
    if (light == m_systemColorHash.constEnd())
        return color;
    return m_systemDarkMode ? m_systemColorDarkHash.value(color) : light.value();
}

void CContentController::reloadCustomFonts()
{
    unloadCustomFonts();
    QStringList resourceNames;
    for (const QFileInfo &file : fontFilesIn(CAppPaths::resourcesPath() + QStringLiteral("fonts/")))
        resourceNames << file.fileName();
    for (const QFileInfo &file : fontFilesIn(CAppPaths::fontsPath())) {
        if (resourceNames.contains(file.fileName())) {
            qCInfo(lcPresentation) << "Font already used" << file.absoluteFilePath();
            continue;
        }
        qCInfo(lcPresentation) << "Append user font" << file.absoluteFilePath();
        m_customFontIds.append(QFontDatabase::addApplicationFont(file.absoluteFilePath()));
    }
}

void CContentController::unloadCustomFonts()
{
    for (int id : qAsConst(m_customFontIds))
        QFontDatabase::removeApplicationFont(id);
    m_customFontIds.clear();
}

void CContentController::setCursorEnabled(bool newEnabled)
{
    if (newEnabled == m_cursorEnabled)
        return;
    m_cursorEnabled = newEnabled;
    if (m_appMode != Viewer) {
        qCInfo(lcPresentation) << "setCursorEnabled() ignored, because application type is not Viewer. Wanted value:"
                               << newEnabled;
        return;
    }
    if (m_forceShowCursor >= 0) {
        qCInfo(lcPresentation) << "setCursorEnabled() ignored, because of command line option. Wanted value:"
                               << newEnabled;
        return;
    }
    if (newEnabled)
        QGuiApplication::restoreOverrideCursor();
    else
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
}

bool CContentController::setCustomCursorToItem(QQuickItem *item, const QString &newCustomCursor)
{
    QCursor cursor;
    if (!imageCursor(newCustomCursor, &cursor))
        return false;
    if (item)
        item->setCursor(cursor);
    return true;
}

bool CContentController::setOverrideCursor(const QString &newCustomCursor)
{
    QCursor cursor;
    if (!imageCursor(newCustomCursor, &cursor))
        return false;
    QGuiApplication::setOverrideCursor(cursor);
    return true;
}

bool CContentController::setOverrideCursor(Qt::CursorShape newCursor)
{
    QGuiApplication::setOverrideCursor(QCursor(newCursor));
    return true;
}

void CContentController::resetOverrideCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

QString CContentController::splashImageBase64(const QString &path)
{
    QFile file(path.isEmpty() ? QStringLiteral(":resources/viewer/splashscreen.png") : path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll().toBase64());
}

void CContentController::setBasicRenderLoop(bool newEnabled, bool forced)
{
    const QString key = QStringLiteral("basicRenderLoop");
    if (QSettings().contains(key) && !forced)
        return;
    QSettings().setValue(key, newEnabled);
    CAnalytics::sendEvent(QStringLiteral("Settings"), key, newEnabled ? QStringLiteral("on") : QStringLiteral("off"));
    const QString name = QCoreApplication::applicationName();
    if (name != QLatin1String("KestrovaPlayer")) {
        // The player started from here keeps its settings under its own name; ours come back after.
        QCoreApplication::setApplicationName(QStringLiteral("KestrovaPlayer"));
        QSettings().setValue(key, newEnabled);
        QCoreApplication::setApplicationName(name);
    }
    const QString text = tr("<h3>Restart to apply changes</h3>Changes made to your graphics settings will be "
                            "applied when you<br>restart application. ")
                         + QStringLiteral("<a style=\"color:#08c;\" href=\"") + docsDomain()
                         + QStringLiteral("/render-loop.html\">") + tr("Read more") + QStringLiteral("</a></center>");
    if (CUserQuestion::ask(text, tr("Exit now"), tr("Cancel")))
        QCoreApplication::exit(0);
}
