// The engine started as the programs start it, under a real display (xvfb-run): the real OpenGL probe
// passes and a view on the engine's QML engine shows a scene; and how a program on the engine ends (the
// exit helper, a process of its own with a web view): an exit() from a slot, a return from main with the
// engine alive, and the start of web views as root.
#include "ccontentcontroller.h"
#include "copenglprobe.h"
#include "csceneharness.h"
#include "testmain.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <unistd.h>

class TestEngineGui : public QObject
{
    Q_OBJECT

private slots:
    void startAndShow();
    void exitFromSlot();
    void returnWithEngineAlive();
    void webViewsAsRoot();
};

namespace {
struct HelperRun
{
    bool finished = false;
    bool crashed = true;
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the exit helper in a profile of its own; with the sandbox switch set unless asRoot is given, so
// the web view starts whoever runs the test.
HelperRun runHelper(const QString &how, bool asRoot = false)
{
    QTemporaryDir home;
    QProcessEnvironment environment = KestrovaTest::isolatedEnvironment(home.path());
    // A temporary folder of its own: the engine's instance lock keeps its key there, and this test's own
    // engine holds the player's lock.
    QDir(home.path()).mkpath(QStringLiteral("tmp"));
    environment.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("KESTROVA_EXIT_HOW"), how);
    if (asRoot)
        environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    else
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("KESTROVA_EXIT_HELPER"), QStringList());
    HelperRun run;
    run.finished = process.waitForFinished(120000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

bool needsDisplay()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}
}

void TestEngineGui::startAndShow()
{
    if (const char *reason = CSceneHarness::playerStartUnavailable())
        QSKIP(reason);
    QVERIFY(COpenGlProbe::realMajorVersion() >= 2);
    CContentController::prepare(qApp, CContentController::Viewer);
    QCOMPARE(CContentController::init(CContentController::Viewer), CContentController::InitOk);
    CContentController *controller = CContentController::instance();
    QVERIFY(controller);
    QQuickView view(controller->qmlEngine(), nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    const QByteArray scene = "import QtQuick 2.0\nRectangle { width: 120; height: 80; color: \"#ff0000\"\n"
                             "    property int mode: controller.appMode }\n";
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("scene.qml")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(scene) == scene.size());
    file.close();
    view.setSource(QUrl::fromLocalFile(file.fileName()));
    QCOMPARE(view.status(), QQuickView::Ready);
    CContentController::setView(&view);
    QCOMPARE(controller->rootObject(), view.rootObject());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QImage picture;
    QTRY_VERIFY((picture = view.grabWindow()).pixelColor(10, 10) == QColor(255, 0, 0));
    CContentController::shutdown();
    view.setSource(QUrl());
    delete controller;
}

// A library that ends the process from inside the event loop (std::exit from a slot) while a view, a web
// view and bindings to the engine's objects are alive: the process ends with that status, no signal.
void TestEngineGui::exitFromSlot()
{
    if (needsDisplay())
        QSKIP("needs a display (run under xvfb-run)");
    const HelperRun run = runHelper(QStringLiteral("exit"));
    QVERIFY2(run.finished, qPrintable(run.err.right(2000)));
    QVERIFY2(!run.crashed, qPrintable(run.err.right(2000)));
    QVERIFY2(run.exitCode == 1, qPrintable(QString::number(run.exitCode) + run.out));
    QVERIFY2(run.out.contains(QStringLiteral("loaded=1")), qPrintable(run.out + run.err.right(2000)));
}

// main returns with the engine alive, as the programs do: the QML engine goes before the application
// object (its image loader thread ends), and the process ends cleanly.
void TestEngineGui::returnWithEngineAlive()
{
    if (needsDisplay())
        QSKIP("needs a display (run under xvfb-run)");
    const HelperRun run = runHelper(QStringLiteral("return"));
    QVERIFY2(run.finished && !run.crashed, qPrintable(run.err.right(2000)));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("loaded=1\nengine=deleted\n")), qPrintable(run.out));
}

// As root the web engine needs its sandbox switched off, or it ends the process: the engine sets the
// switch before the first web view and says so once.
void TestEngineGui::webViewsAsRoot()
{
    if (needsDisplay())
        QSKIP("needs a display (run under xvfb-run)");
    if (::geteuid() != 0)
        QSKIP("only as root");
    const HelperRun run = runHelper(QStringLiteral("return"), true);
    QVERIFY2(run.finished && !run.crashed, qPrintable(run.err.right(2000)));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("loaded=1")), qPrintable(run.out + run.err.right(2000)));
    QCOMPARE(run.err.count(QStringLiteral("Running as root: web views run without the web engine's sandbox")), 1);
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestEngineGui test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_engine_gui.moc"
