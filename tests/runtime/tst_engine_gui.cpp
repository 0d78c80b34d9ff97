// The engine started as the programs start it, under a real display (xvfb-run): the real OpenGL probe
// passes and a view on the engine's QML engine shows a scene.
#include "ccontentcontroller.h"
#include "copenglprobe.h"
#include "testmain.h"

#include <QApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

class TestEngineGui : public QObject
{
    Q_OBJECT

private slots:
    void startAndShow();
};

void TestEngineGui::startAndShow()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's software renderer compiles shaders with LLVM, whose frame registration deadlocks with the
    // sanitizer's slow unwinding of allocations (fast_unwind_on_malloc=0).
    if (qEnvironmentVariable("ASAN_OPTIONS").contains(QLatin1String("fast_unwind_on_malloc=0")))
        QSKIP("the software OpenGL renderer deadlocks under AddressSanitizer's slow unwinding");
#endif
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

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestEngineGui test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_engine_gui.moc"
