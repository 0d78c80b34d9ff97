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

// Changes process-wide display state through Qt's static interfaces: application fonts, the stack
// of override cursors and the stored settings. Custom fonts are tracked by their ids, so a reload
// first removes what the previous one added. Blanking the pointer and setting an override cursor
// push onto the same Qt stack, and showing or resetting pops its top entry, so pushes and pops
// have to pair up. The render loop choice is only stored here; prepare() turns it into
// QSG_RENDER_LOOP at a later start.
Q_LOGGING_CATEGORY(lcPresentation, "core.engine.presentation")

namespace {
QFileInfoList fontFilesIn(const QString &folder)
{
    return QDir(folder).entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.fon")},
                                      QDir::Files | QDir::Hidden | QDir::NoSymLinks);
}

// A cursor from an image file with its hot spot in the middle; nothing when the file is no image.
bool imageCursor(const QString &file, QCursor *cursor)
{
    // A missing or unreadable file also gives a null pixmap, and the caller's cursor is then left
    // untouched. The halves are whole numbers: a 33 by 20 image gets its hot spot at 16, 10.
    const QPixmap pixmap(file);
    if (pixmap.isNull())
        return false;
    *cursor = QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2);
    return true;
}
}

void CContentController::reloadCustomFonts()
{
    // Without this a second reload would register every user font again and append its id twice.
    unloadCustomFonts();
    QStringList resourceNames;
    for (const QFileInfo &file : fontFilesIn(CAppPaths::resourcesPath() + QStringLiteral("fonts/")))
        resourceNames << file.fileName();
    // Compared by file name alone, folder and content aside: a user font named like one in the
    // resources folder is skipped.
    for (const QFileInfo &file : fontFilesIn(CAppPaths::fontsPath())) {
        if (resourceNames.contains(file.fileName())) {
            qCInfo(lcPresentation) << "Font already used" << file.absoluteFilePath();
            continue;
        }
        qCInfo(lcPresentation) << "Append user font" << file.absoluteFilePath();
        // A font Qt cannot load yields -1, which is stored too; removing that id later merely
        // returns false.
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
    // Stored before the checks below, so an ignored request still counts as the current value and
    // repeating it returns at once without a log line.
    m_cursorEnabled = newEnabled;
    if (appMode() != Viewer) {
        qCInfo(lcPresentation) << "setCursorEnabled() ignored, because application type is not Viewer. Wanted value:"
                               << newEnabled;
        return;
    }
    // Negative means the option was not given; applyOptions() sets 1 or 0, and either one
    // overrules the project.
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
    // A null item is allowed: the result tells only whether the image could be loaded.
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
    // An empty path selects the built-in picture, as prepare() does for a player without an
    // identity. A file that cannot be opened gives an empty string.
    QFile file(path.isEmpty() ? QStringLiteral(":resources/viewer/splashscreen.png") : path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll().toBase64());
}

void CContentController::setBasicRenderLoop(bool newEnabled, bool forced)
{
    const QString key = QStringLiteral("basicRenderLoop");
    // Unforced calls only supply a first value: once the key exists, whether true or false, they
    // change nothing and ask nothing.
    if (QSettings().contains(key) && !forced)
        return;
    QSettings().setValue(key, newEnabled);
    CAnalytics::sendEvent(QStringLiteral("Settings"), key, newEnabled ? QStringLiteral("on") : QStringLiteral("off"));
    const QString name = QCoreApplication::applicationName();
    if (name != QLatin1String("KestrovaPlayer")) {
        // The player started from here keeps its settings under its own name; ours come back after.
        QCoreApplication::setApplicationName(QStringLiteral("KestrovaPlayer"));
        // A default-constructed QSettings takes the application name current at that moment, so
        // this temporary must be created between the two renames.
        QSettings().setValue(key, newEnabled);
        QCoreApplication::setApplicationName(name);
    }
    const QString text = tr("<h3>Restart to apply changes</h3>Changes made to your graphics settings will be "
                            "applied when you<br>restart application. ")
                         + QStringLiteral("<a style=\"color:#08c;\" href=\"") + docsDomain()
                         + QStringLiteral("/render-loop.html\">") + tr("Read more") + QStringLiteral("</a></center>");
    // Cancel keeps the stored value, which then waits for the next start.
    if (CUserQuestion::ask(text, tr("Exit now"), tr("Cancel")))
        QCoreApplication::exit(0);
}
