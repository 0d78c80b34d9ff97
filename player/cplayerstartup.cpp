/*
 * Turns the command line, the locale and the program's folder into start-up choices, keeps the
 * display awake and reports a failed start. The functions are static and keep no state between
 * calls; what they decide depends on their arguments, the file system and the environment. The
 * caller strips the options with takeOptions() first, because fileToOpen() and isEditorPreview()
 * go by the number of arguments left.
 */
#include "cplayerstartup.h"

#include "ccontentcontroller.h"
#include "utilities/cvariables.h"
#include "loadinghelper.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFileInfo>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTextDocumentFragment>

#include <cstdio>
#include <cstring>

CPlayerStartup::Options CPlayerStartup::takeOptions(std::vector<char *> &arguments)
{
    Options options;
    // The index moves on only when nothing was erased, since erasing shifts the next argument into
    // the same place. From "player --screenshot a.png x.data" two entries go at index 1, which
    // leaves "player x.data". A final --screenshot without a value stays in the list.
    for (size_t i = 1; i < arguments.size();) {
        if (std::strcmp(arguments[i], "--startup-time") == 0) {
            options.startupTime = true;
            arguments.erase(arguments.begin() + long(i));
        } else if (std::strcmp(arguments[i], "--screenshot") == 0 && i + 1 < arguments.size()) {
            options.screenshot = QString::fromLocal8Bit(arguments[i + 1]);
            arguments.erase(arguments.begin() + long(i), arguments.begin() + long(i) + 2);
        } else {
            ++i;
        }
    }
    return options;
}

QString CPlayerStartup::fileToOpen(const QStringList &arguments, const QString &programDir)
{
    const QString endings[] = {CVariables::cacheFileExtension(), CVariables::magazineFileExtension(),
                               QStringLiteral("data")};
    // The order of the arguments decides, not that of the endings. Only the end of the text is
    // compared, so "data", "/tmp/data" and "MyData" all match.
    for (int i = 1; i < arguments.size(); ++i) {
        for (const QString &ending : endings) {
            if (arguments.at(i).endsWith(ending, Qt::CaseInsensitive))
                return arguments.at(i);
        }
    }
    return arguments.size() < 2 ? programDir + QStringLiteral("/data") : QString();
}

void CPlayerStartup::connectLoadingFinished(QObject *viewer, LoadingHelper *helper,
                                            const QStringList &arguments)
{
    // Connected by name because the scene's signal comes from QML; a signature that does not match
    // shows up only as a warning at run time.
    if (isEditorPreview(arguments))
        QObject::connect(viewer, SIGNAL(loadingFinished(int, int, int, bool)), helper,
                         SLOT(setWindowSizePreview(int, int, int, bool)));
    else
        QObject::connect(viewer, SIGNAL(loadingFinished(int, int, int, bool)), helper,
                         SLOT(setWindowSize(int, int, int, bool)));
}

CPlayerStartup::Translation CPlayerStartup::translationFor(const QString &localeName)
{
    // "ru_RU" gives magazine_ru.qm and qt_ru_RU; a plain "ru" gives magazine_en.qm and qt_en_US.
    const bool russian = localeName == QLatin1String("ru_RU");
    return Translation{russian ? QStringLiteral("magazine_ru.qm") : QStringLiteral("magazine_en.qm"),
                       QStringLiteral("qt_") + (russian ? localeName : QStringLiteral("en_US"))};
}

QByteArray CPlayerStartup::mediaPluginOrder(const QString &programDir)
{
    return QFileInfo::exists(programDir + QStringLiteral("/media_directshow")) ? QByteArrayLiteral("d,w")
                                                                                : QByteArrayLiteral("w,d");
}

void CPlayerStartup::keepDisplayAwake()
{
    // Only a running session's bus: looking for one elsewhere may start a bus daemon of its own.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage inhibit = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Inhibit"));
    // Inhibit takes the application's name and then the reason, so the name has to be set before
    // this call.
    inhibit << QCoreApplication::applicationName() << QStringLiteral("Running a project");
    // The reply is not awaited: the inhibition ends with the process's connection to the bus.
    bus.asyncCall(inhibit);
}

void CPlayerStartup::fillErrorBox(QMessageBox &box, int code)
{
    box.setWindowTitle(QApplication::translate("QApplication", "Kestrova: Unable to init", "Viewer"));
    // The engine's error text is HTML, so the format is set rather than left to detection.
    box.setTextFormat(Qt::RichText);
    box.setText(CContentController::getErrorText(CContentController::InitCodes(code)));
}

void CPlayerStartup::reportStartError(int code, bool toStandardError)
{
    if (toStandardError) {
        // A terminal cannot show the HTML, so it is reduced to plain text; this path returns
        // before any box is made.
        const QString html = CContentController::getErrorText(CContentController::InitCodes(code));
        std::fprintf(stderr, "%s\n", qPrintable(QTextDocumentFragment::fromHtml(html).toPlainText()));
        return;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QPalette(QColor(QStringLiteral("#444"))));
    QMessageBox box;
    fillErrorBox(box, code);
    box.exec();
}
