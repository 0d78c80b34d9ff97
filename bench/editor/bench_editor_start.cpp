// The editor's start-up on the sample package against the player's on the same package (on a display;
// ./bench.sh runs it under Xvfb without one): each program a fresh process, the two runs of every
// repetition next to each other. The editor's time runs from process start to the first frame of its
// page view with the package's first page loaded; its main window's first exposure is shown beside it.
// Run with "--editor PACKAGE" the program is that editor process: it starts the editor as its own
// program does, opens the package and prints "window N ms" and "first frame N ms"; with the logging rule
// "core.startup.debug=true" (off by default) it also logs the start-up checkpoints up to that frame.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorstartup.h"
#include "cengineseams.h"
#include "cprocessclock.h"
#include "utilities/cstartuptimer.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {
const QString startup = QStringLiteral("startup");
const QString playerName = QStringLiteral("KestrovaPlayer");
constexpr int firstFrameLimitMs = 120000;
constexpr double ratioTarget = 1.5;

// The start-up checkpoints are printed when the rules turn on the debug messages of "core.startup".
bool startupReportOn()
{
    static const QLoggingCategory category("core.startup", QtInfoMsg);
    return category.isDebugEnabled();
}

// The editor process: as the editor's main() up to its window, then the times once the package's first
// page has been drawn.
int runEditor(int argc, char *argv[], const QString &package)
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
    CEditor *editor = editorStartup.editor();
    qint64 windowMs = -1;
    bool loaded = false;
    auto *poll = new QTimer(editor);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, editor, [&] {
        if (windowMs < 0 && editor->windowHandle() && editor->windowHandle()->isExposed()) {
            windowMs = CProcessClock::msSinceStart();
            timer.checkpoint(QStringLiteral("Main window exposed"));
        }
        QQuickView *view = CContentController::instance() ? CContentController::instance()->view() : nullptr;
        if (loaded || !view || !view->rootObject() || editor->resetInProgress()
            || !CContentController::currentPage() || !view->rootObject()->property("magazineLoaded").toBool())
            return;
        // The next frame the view shows holds the loaded page.
        loaded = true;
        QObject::connect(view, &QQuickWindow::frameSwapped, editor, [&windowMs, &timer] {
            // Frames after the first one (before the exit takes effect) print nothing.
            static bool printed = false;
            if (std::exchange(printed, true))
                return;
            timer.checkpoint(QStringLiteral("First page drawn"));
            // Standard error, not the editor's log (which has no file unless asked for one).
            if (startupReportOn()) {
                for (const QString &line : timer.reportLines())
                    std::fprintf(stderr, "%s\n", qPrintable(line));
            }
            std::printf("window %lld ms\nfirst frame %lld ms\n", static_cast<long long>(windowMs),
                        static_cast<long long>(CProcessClock::msSinceStart()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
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
    if (argc == 3 && std::strcmp(argv[1], "--editor") == 0)
        return runEditor(1, argv, QString::fromLocal8Bit(argv[2]));

    CBenchEnvironment::isolate();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const QString package = CBenchEnvironment::homePath() + QStringLiteral("/sample.oka");
    if (runProgram(QStringLiteral(KESTROVA_TOOL_PATH), {QStringLiteral("sample"), package}).isEmpty())
        return 1;
    QVector<double> windows;
    const QString self = QCoreApplication::applicationFilePath();
    const auto editor = [&package, &windows, &self]() {
        const QStringList lines = runProgram(self, {QStringLiteral("--editor"), package});
        const double window = figure(lines.value(0), QStringLiteral("window"));
        const double frame = figure(lines.value(1), QStringLiteral("first frame"));
        if (lines.size() != 2 || window < 0 || frame < 0) {
            std::fprintf(stderr, "the editor printed: %s\n", qPrintable(lines.join(QLatin1Char('|'))));
            return -1.0;
        }
        windows.append(window);
        return frame / 1000.0;
    };
    const auto player = [&package]() {
        const QStringList lines =
            runProgram(QStringLiteral(KESTROVA_PLAYER_PATH), {QStringLiteral("--startup-time"), package});
        const double frame = figure(lines.value(0), QStringLiteral("first frame"));
        return lines.size() == 2 && frame > 0 ? frame / 1000.0 : -1.0;
    };
    CBenchComparison::add(startup, editor, {{playerName, player}}, 7);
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
    return table.print() ? 0 : 1;
}
