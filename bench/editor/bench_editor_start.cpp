// The editor's start-up on the sample package against the player's on the same package (on a display;
// ./bench.sh runs it under Xvfb without one): each program a fresh process, the two runs of every
// repetition next to each other. The editor's time runs from process start to the first frame of its
// page view with the package's first page loaded; its main window's first exposure is shown beside it.
// Run with "--editor PACKAGE [SECOND]" the program is that editor process: it starts the editor as its
// own program does, opens the package and prints "window N ms", "open N ms" and "first frame N ms"; with
// the logging rule "core.startup.debug=true" (off by default) it also logs the start-up checkpoints up to
// that frame. With a second package, "open" and "first frame" are those of the second package's open.
// A generated project of 5,000 objects, written as a package by the engine's own writer, is opened by the
// running editor: started on the sample, its first page drawn and a second gone by, the editor is sent
// the package as a file-open event, as a desktop sends a running program a file. The time from that
// event's post to the first frame that holds the project's first page with all its items made is set
// against importing the same package and reading its document in this process.
#include "utilities/cappaths.h"
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchproject.h"
#include "cbenchtable.h"
#include "ccachepackage.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorstartup.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "cengineseams.h"
#include "cprocessclock.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "utilities/cstartuptimer.h"
#include "utilities/cvariables.h"

#include <QApplication>
#include <QEvent>
#include <QFileOpenEvent>
#include <QLoggingCategory>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace {
const QString startup = QStringLiteral("startup");
const QString largeOpen = QStringLiteral("large-open");
const QString playerName = QStringLiteral("KestrovaPlayer");
const QString loadName = QStringLiteral("import+read");
constexpr int firstFrameLimitMs = 120000;
constexpr double ratioTarget = 1.5;
constexpr int largeObjects = 5000;
constexpr int largeRepetitions = 5;
// How long the editor is left alone between its first page drawn and the second package's open.
constexpr int settleMs = 1000;
// Loader.Ready, a Loader's status once its item is made.
constexpr int loaderReady = 1;

// Marks the main window's first paint: from the paint event the window itself gets first (its children
// are painted right after it, in the same pass) to the first moment the events that follow it are
// delivered; the page view's first exposure, which comes in the same pass (and waits for the view's first
// frame), is marked where it begins.
class CFirstPaintMark : public QObject
{
public:
    CFirstPaintMark(QWidget *window, QWindow *pageView, CStartupTimer &timer)
        : QObject(window)
        , m_timer(timer)
    {
        window->installEventFilter(this);
        if (pageView)
            pageView->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched->isWidgetType() && event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            m_timer.checkpoint(QStringLiteral("Main window paint begun"));
            QTimer::singleShot(0, this, [this] { m_timer.checkpoint(QStringLiteral("Main window first painted")); });
        } else if (watched->isWindowType() && event->type() == QEvent::Expose
                   && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            m_timer.checkpoint(QStringLiteral("Page view exposure begun"));
        }
        return false;
    }

private:
    CStartupTimer &m_timer;
};

// The start-up checkpoints are printed when the rules turn on the debug messages of "core.startup".
bool startupReportOn()
{
    static const QLoggingCategory category("core.startup", QtInfoMsg);
    return category.isDebugEnabled();
}

// Whether the scene shows the current page with all its items made: the pages zone's current page is the
// controller's and visible, and its repeater holds a loaded delegate for each of the page's items.
bool currentPageBuilt(QQuickView *view)
{
    const CPage *page = CContentController::currentPage();
    auto *magazine = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
    auto *zone = magazine ? magazine->property("pagesZone").value<QQuickItem *>() : nullptr;
    auto *shown = zone ? zone->property("currentPage").value<QQuickItem *>() : nullptr;
    if (!page || !shown || !shown->isVisible() || shown->property("path").toString() != page->path())
        return false;
    auto *repeater = shown->property("p_virtualPageContainer_virtualPage_pageItemContainer_pageItemRepeater")
                         .value<QQuickItem *>();
    const int count = repeater ? repeater->property("count").toInt() : -1;
    if (count != page->childCount())
        return false;
    for (int i = 0; i < count; ++i) {
        QQuickItem *loader = nullptr;
        if (!QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem *, loader), Q_ARG(int, i))
            || !loader || loader->property("status").toInt() != loaderReady)
            return false;
    }
    return true;
}

// The editor process: as the editor's main() up to its window, then the times once the package's first
// page has been drawn. With a second package, that one is opened once the first page has been drawn and
// the editor has been left alone for a moment, as a running editor opens a file it is sent; the times
// are then those of the second open.
int runEditor(int argc, char *argv[], const QString &package, const QString &second)
{
    CEngineSeams::install();
    CStartupTimer timer;
    timer.start();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    CEditorStartup editorStartup;
    CEditorStartup::Options options;
    options.errorsToStandardError = true;
    if (editorStartup.start(app, {QStringLiteral("Kestrova"), package}, options) != 0)
        return 1;
    // The package's open is posted and is the first event the loop delivers.
    qint64 openMs = CProcessClock::msSinceStart();
    CEditor *editor = editorStartup.editor();
    new CFirstPaintMark(editor, CContentController::instance()->view(), timer);
    qint64 windowMs = -1;
    // Whether the package being waited for is open; the first one's opening is seen by the scene's flag.
    bool opened = true;
    bool waitingForFrame = false;
    // Frames swapped after the awaited one may already be queued when its call disconnects.
    bool frameHandled = true;
    QString next = second;
    QMetaObject::Connection frameConnection;
    const auto finish = [&] {
        // Standard error, not the editor's log (which has no file unless asked for one).
        if (startupReportOn()) {
            for (const QString &line : timer.reportLines())
                std::fprintf(stderr, "%s\n", qPrintable(line));
        }
        std::printf("window %lld ms\nopen %lld ms\nfirst frame %lld ms\n", static_cast<long long>(windowMs),
                    static_cast<long long>(openMs), static_cast<long long>(CProcessClock::msSinceStart()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    };
    const auto openNext = [&] {
        opened = false;
        waitingForFrame = false;
        CMagazineScriptAdaptor *adaptor = editor->magazine()->magazineScriptAdaptor();
        QObject::connect(adaptor, &CMagazineScriptAdaptor::eventOpenedProject, editor, [&opened] { opened = true; },
                         Qt::UniqueConnection);
        timer.checkpoint(QStringLiteral("Second package's open posted"));
        openMs = CProcessClock::msSinceStart();
        QCoreApplication::postEvent(&app, new QFileOpenEvent(std::exchange(next, QString())));
    };
    auto *poll = new QTimer(editor);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, editor, [&] {
        if (windowMs < 0 && editor->windowHandle() && editor->windowHandle()->isExposed()) {
            windowMs = CProcessClock::msSinceStart();
            timer.checkpoint(QStringLiteral("Main window exposed"));
        }
        QQuickView *view = CContentController::instance() ? CContentController::instance()->view() : nullptr;
        if (waitingForFrame || !opened || !view || !view->rootObject() || editor->resetInProgress()
            || !CContentController::currentPage() || !view->rootObject()->property("magazineLoaded").toBool())
            return;
        // The start-up's first frame counts as the player's does, once the page is current; a second
        // package's open counts up to a frame that holds its page with every item made.
        const bool opensSecond = !second.isEmpty() && next.isEmpty();
        if (opensSecond && !currentPageBuilt(view))
            return;
        // The next frame the view shows holds the loaded page; the checkpoint parts the package's open
        // from the drawing of its first page.
        waitingForFrame = true;
        frameHandled = false;
        timer.checkpoint(QStringLiteral("Package opened, its first page current"));
        frameConnection = QObject::connect(view, &QQuickWindow::frameSwapped, editor, [&] {
            if (std::exchange(frameHandled, true))
                return;
            QObject::disconnect(frameConnection);
            timer.checkpoint(QStringLiteral("First page drawn"));
            if (next.isEmpty())
                finish();
            else
                QTimer::singleShot(settleMs, editor, openNext);
        });
        view->update();
    });
    poll->start();
    QTimer::singleShot(firstFrameLimitMs, editor, [] {
        std::fprintf(stderr, "The first page was not drawn within %d seconds.\n", firstFrameLimitMs / 1000);
        QCoreApplication::exit(3);
    });
    const int result = QApplication::exec();
    CContentController::shutdown();
    return result;
}

// A fresh process's output lines; empty when it failed.
QStringList runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The isolated profile stays, the offscreen platform does not: both programs need the display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(firstFrameLimitMs + 10000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     process.readAllStandardError().right(500).constData());
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
}

// The milliseconds of a labelled figure ("first frame 382 ms"); negative when the line is not one.
double figure(const QString &line, const QString &label)
{
    if (!line.startsWith(label + QLatin1Char(' ')) || !line.endsWith(QLatin1String(" ms")))
        return -1;
    bool number = false;
    const double value = line.mid(label.size() + 1).chopped(3).toDouble(&number);
    return number ? value : -1;
}

// The figures an editor process printed for a package; every one negative when it failed.
struct EditorTimes
{
    double window = -1;
    double open = -1;
    double firstFrame = -1;
};

EditorTimes runEditorProcess(const QStringList &packages)
{
    const QStringList lines =
        runProgram(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--editor")} + packages);
    const EditorTimes times{figure(lines.value(0), QStringLiteral("window")),
                            figure(lines.value(1), QStringLiteral("open")),
                            figure(lines.value(2), QStringLiteral("first frame"))};
    if (lines.size() != 3 || times.window < 0 || times.open < 0 || times.firstFrame < 0) {
        std::fprintf(stderr, "the editor printed: %s\n", qPrintable(lines.join(QLatin1Char('|'))));
        return {};
    }
    return times;
}

// A generated project written as a package through this process's cache folder, as the editor exports
// one: its document saved into the cache, then the package made of the cache.
bool writeLargePackage(const QString &package)
{
    if (!CCachePackage::clearOwnedFolder(CAppPaths::cachePath()))
        return false;
    CProject project;
    CBenchProject::build(project.magazine(), largeObjects);
    if (!project.saveToFile(CAppPaths::cachePath() + CVariables::magazineFilename()))
        return false;
    CContentController::setMagazine(project.magazine());
    CCachePackage writer;
    bool ok = false;
    QObject::connect(&writer, &CCachePackage::operationFinished, [&ok] { ok = true; });
    writer.exportPackage(package);
    CContentController::setMagazine(nullptr);
    return ok;
}

// What opening a package must do at least: its import into the emptied cache and the read of the
// document it holds, in this process.
double importAndRead(const QString &package)
{
    if (!CCachePackage::clearOwnedFolder(CAppPaths::cachePath()))
        return -1;
    CCachePackage reader;
    auto project = std::make_unique<CProject>();
    bool imported = false;
    QObject::connect(&reader, &CCachePackage::operationFinished, [&imported] { imported = true; });
    bool read = false;
    const double seconds = CBenchComparison::seconds([&] {
        reader.importPackage(package);
        read = imported && reader.errors().isEmpty() && project->loadFromFile(reader.xmlFilename());
    });
    return read ? seconds : -1;
}

double median(QVector<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
}

int main(int argc, char *argv[])
{
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--editor") == 0)
        return runEditor(1, argv, QString::fromLocal8Bit(argv[2]), argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString());

    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // This process's own cache folder, apart from the editor processes' one.
    CAppPaths::setCachePath(CBenchEnvironment::homePath() + QStringLiteral("/bench-cache/"));
    CAppPaths::init();

    const QString package = CBenchEnvironment::homePath() + QStringLiteral("/sample.oka");
    if (runProgram(QStringLiteral(KESTROVA_TOOL_PATH), {QStringLiteral("sample"), package}).isEmpty())
        return 1;
    const QString largePackage = CBenchEnvironment::homePath() + QStringLiteral("/large.oka");
    if (!writeLargePackage(largePackage)) {
        std::fprintf(stderr, "The generated project could not be written as a package.\n");
        return 1;
    }
    QVector<double> windows;
    const auto editor = [&package, &windows]() {
        const EditorTimes times = runEditorProcess({package});
        if (times.firstFrame < 0)
            return -1.0;
        windows.append(times.window);
        return times.firstFrame / 1000.0;
    };
    const auto player = [&package]() {
        const QStringList lines =
            runProgram(QStringLiteral(KESTROVA_PLAYER_PATH), {QStringLiteral("--startup-time"), package});
        const double frame = figure(lines.value(0), QStringLiteral("first frame"));
        return lines.size() == 2 && frame > 0 ? frame / 1000.0 : -1.0;
    };
    CBenchComparison::add(startup, editor, {{playerName, player}}, 7);
    // The editor opens the large package once it has started on the sample and drawn its first page.
    const auto largeEditor = [&package, &largePackage]() {
        const EditorTimes times = runEditorProcess({package, largePackage});
        return times.firstFrame < 0 ? -1.0 : (times.firstFrame - times.open) / 1000.0;
    };
    CBenchComparison::add(largeOpen, largeEditor, {{loadName, [&largePackage] { return importAndRead(largePackage); }}},
                          largeRepetitions);
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Editor start-up: process start to the first frame of the page view with "
                                     "the sample's first page, against the player's first frame (medians of "
                                     "7 paired runs)"));
    const double editorMs = collector.milliseconds(startup);
    const double playerMs = collector.milliseconds(startup + QLatin1Char(':') + playerName);
    table.addRatio(QStringLiteral("editor to its first page drawn vs KestrovaPlayer to its first frame"),
                   QStringLiteral("sample"), editorMs, playerName, playerMs, ratioTarget,
                   collector.pairedRatio(startup, playerName));
    table.addValue(QStringLiteral("editor: to its main window shown"), QStringLiteral("sample"),
                   QStringLiteral("%1 ms").arg(median(windows)), median(windows), 0);
    table.addRatio(QStringLiteral("editor: opening a package in the running editor to its first page drawn vs its "
                                  "import and document read in this process (medians of 5 paired runs)"),
                   QStringLiteral("%1 objects").arg(largeObjects), collector.milliseconds(largeOpen), loadName,
                   collector.milliseconds(largeOpen + QLatin1Char(':') + loadName), ratioTarget,
                   collector.pairedRatio(largeOpen, loadName));
    return table.print() ? 0 : 1;
}
