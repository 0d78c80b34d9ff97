// The editor program: the application object, the start, the event loop and the engine's end.
// Option "--screenshot FILE" (taken out before anything else sees the arguments): once the window is on
// screen, its picture is written to FILE and the program quits; start-up errors then go to standard error.
#include "ccontentcontroller.h"
#include "cengineseams.h"
#include "ceditor.h"
#include "ceditorstartup.h"
#include "utilities/cstartuptimer.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
// Removes "--screenshot FILE" from the arguments and returns FILE; empty when the option is not there.
QString takeScreenshotOption(std::vector<char *> &arguments)
{
    for (size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (std::strcmp(arguments[i], "--screenshot") == 0) {
            const QString file = QString::fromLocal8Bit(arguments[i + 1]);
            arguments.erase(arguments.begin() + long(i), arguments.begin() + long(i) + 2);
            return file;
        }
    }
    return QString();
}

// Waits until the window is exposed, lets it paint, writes its picture and quits (1 when it cannot be
// written).
void scheduleScreenshot(CEditor *editor, const QString &file)
{
    auto *poll = new QTimer(editor);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, editor, [editor, poll, file]() {
        if (!editor->windowHandle() || !editor->windowHandle()->isExposed())
            return;
        poll->stop();
        QTimer::singleShot(300, editor, [editor, file]() {
            const bool saved = editor->grab().save(file);
            if (!saved)
                std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    });
    poll->start();
}
}

int main(int argc, char *argv[])
{
    CEngineSeams::install();
    CStartupTimer timer;
    timer.start();
    std::vector<char *> arguments(argv, argv + argc);
    const QString screenshot = takeScreenshotOption(arguments);
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    // The web engine and the QML views share one OpenGL context set; Qt needs this before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(count, arguments.data());
    CEditorStartup startup;
    CEditorStartup::Options options;
    options.errorsToStandardError = !screenshot.isEmpty();
    if (startup.start(app, QCoreApplication::arguments(), options) != 0)
        return -1;
    if (!screenshot.isEmpty())
        scheduleScreenshot(startup.editor(), screenshot);
    const int result = QApplication::exec();
    CContentController::shutdown();
    return result;
}
