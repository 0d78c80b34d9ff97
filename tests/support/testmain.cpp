#include "testmain.h"

#include "ccontentcontroller.h"
#include "cengineseams.h"
#include "cisolatedenvironment.h"
#include "csceneharness.h"

#include <QProcess>
#include <QQuickWindow>
#include <QStandardPaths>

void KestrovaTest::isolateEnvironment(Display keepDisplay)
{
    CEngineSeams::install();
    CIsolatedEnvironment::isolate(QStringLiteral("kestrova-test"), keepDisplay == KeepDisplay
                                                                         ? CIsolatedEnvironment::KeepDisplay
                                                                         : CIsolatedEnvironment::Offscreen);
    QStandardPaths::setTestModeEnabled(true);
}

namespace {
// The software scene graph deletes the texture it made for an image at the first frame after the image left
// Qt Quick's image cache; images still shown by the engine's items leave it only once the engine is gone,
// when no window draws any more. A window of its own draws that frame.
void releaseImageTextures()
{
    if (QQuickWindow::sceneGraphBackend() != QLatin1String("software"))
        return;
    QQuickWindow window;
    window.resize(16, 16);
    window.show();
    if (QTest::qWaitForWindowExposed(&window))
        CSceneHarness::releaseImages(&window);
}
}

void KestrovaTest::releaseEngine()
{
    delete CContentController::instance();
    releaseImageTextures();
}

QString KestrovaTest::homePath()
{
    return CIsolatedEnvironment::homePath();
}

QProcessEnvironment KestrovaTest::isolatedEnvironment(const QString &home)
{
    return CIsolatedEnvironment::forChild(home);
}

KestrovaTest::ToolResult KestrovaTest::runTool(const QStringList &args, const QString &home)
{
    ToolResult result;
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL")) {
        result.err = QStringLiteral("KESTROVA_TOOL is not set; run the test through ctest\n");
        return result;
    }
    QProcess process;
    if (!home.isEmpty())
        process.setProcessEnvironment(isolatedEnvironment(home));
    process.start(qEnvironmentVariable("KESTROVA_TOOL"), args);
    if (!process.waitForFinished(120000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
