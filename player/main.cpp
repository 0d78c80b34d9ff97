// The player program: runs one project stand-alone in its own window. Its own options (taken out before
// the command line is read): "--screenshot FILE" writes the window's picture once the first page is on
// screen (or the error screen, non-zero, when the project does not load) and quits; "--startup-time"
// prints the milliseconds from process start to the first frame with the loaded first page ("first frame
// N ms"), then those to the end of its fade-in ("first page N ms"), and quits. With either one, start-up
// errors go to standard error instead of a box.
#include "ccontentcontroller.h"
#include "cengineseams.h"
#include "cfirstpagewatcher.h"
#include "cplayer.h"
#include "cplayerstartup.h"
#include "cprocessclock.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQuickItem>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {
// How long the unattended options wait for the first page.
constexpr int firstPageLimitMs = 120000;

void installTranslators(QTranslator &player, QTranslator &qt)
{
    const CPlayerStartup::Translation translation = CPlayerStartup::translationFor(QLocale::system().name());
    player.load(QCoreApplication::applicationDirPath() + QLatin1Char('/') + translation.playerFile, QString(),
                QString(), QString());
    qt.load(translation.qtFile, QLibraryInfo::location(QLibraryInfo::TranslationsPath), QString(), QString());
    if (!player.isEmpty())
        QCoreApplication::installTranslator(&player);
    QCoreApplication::installTranslator(&qt);
}

// The unattended options: the picture or the time once the first page is on screen, then quit.
void watchFirstPage(CQuickView *view, const CPlayerStartup::Options &options, CFirstPageWatcher &watcher)
{
    if (options.startupTime)
        QObject::connect(&watcher, &CFirstPageWatcher::pageReady, view, []() {
            std::printf("first frame %lld ms\n", static_cast<long long>(CProcessClock::msSinceStart()));
        });
    QObject::connect(&watcher, &CFirstPageWatcher::firstPageShown, view, [view, options]() {
        int result = 0;
        if (options.startupTime)
            std::printf("first page %lld ms\n", static_cast<long long>(CProcessClock::msSinceStart()));
        if (!options.screenshot.isEmpty() && !view->grabWindow().save(options.screenshot)) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(options.screenshot));
            result = 1;
        }
        std::fflush(stdout);
        QCoreApplication::exit(result);
    });
    QObject::connect(&watcher, &CFirstPageWatcher::loadFailed, view, [view, options, &watcher]() {
        if (!options.screenshot.isEmpty())
            view->grabWindow().save(options.screenshot);
        std::fprintf(stderr, "The project did not load: %s\n", qPrintable(watcher.errorText()));
        QCoreApplication::exit(2);
    });
    QTimer::singleShot(firstPageLimitMs, view, []() {
        std::fprintf(stderr, "The first page was not shown within %d seconds.\n", firstPageLimitMs / 1000);
        QCoreApplication::exit(3);
    });
}
}

int main(int argc, char *argv[])
{
    CEngineSeams::install();
    std::vector<char *> arguments(argv, argv + argc);
    const CPlayerStartup::Options options = CPlayerStartup::takeOptions(arguments);
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    // The engine's views share one OpenGL context set; Qt needs this before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(count, arguments.data());
    CContentController::prepare(&app, CContentController::Viewer);
    CPlayerStartup::keepDisplayAwake();
    const QString programDir = QCoreApplication::applicationDirPath();
    qputenv("QT_MULTIMEDIA_PREFERRED_PLUGINS", CPlayerStartup::mediaPluginOrder(programDir));
    QTranslator playerTranslator;
    QTranslator qtTranslator;
    installTranslators(playerTranslator, qtTranslator);

    int code = CContentController::init(CContentController::Viewer, &app, nullptr);
    CPlayer player;
    if (code == CContentController::InitOk)
        CPlayer::prepareProject(QCoreApplication::arguments());
    if (code == CContentController::InitOk && !player.makeWindow())
        code = CContentController::InitSceneNotReady;
    if (code != CContentController::InitOk) {
        CPlayerStartup::reportStartError(code, options.unattended());
        // The engine is not shut down: it may not have started, and the process ends here.
        return -1;
    }
    player.start(QCoreApplication::arguments());

    if (options.unattended())
        watchFirstPage(player.view(), options, *player.firstPageWatcher());

    const int result = QApplication::exec();
    CContentController::shutdown();
    return result;
}
