// A host program for engine start-up tests. Starts the engine as the player and the editor do and prints
// what a test checks as "key=value" lines. Controls come from the environment, so the engine parses only
// the arguments the test passes:
//   KESTROVA_START_MODE      "editor" or "viewer" (default)
//   KESTROVA_START_GL        the OpenGL major version the probe answers; unset: the real probe
//   KESTROVA_START_HOLD      "1": after a successful start, wait until standard input closes
//   KESTROVA_START_ANALYTICS the analytics host ("127.0.0.1:PORT"); KESTROVA_START_WAIT_MS the bounded
//                            wait for hits at the end
//   KESTROVA_START_CLEAR     "1": run clearCompanionData after the start
// The exit code is init's result, 0 after a clean shut-down.
#include "utilities/cappaths.h"
#include "ccontentcontroller.h"
#include "cengineseams.h"
#include "copenglprobe.h"

#include <QApplication>
#include <QSettings>
#include <QTextStream>

#include <iostream>
#include <string>

namespace {
void print(const QString &key, const QString &value)
{
    QTextStream out(stdout);
    out << key << '=' << value << '\n';
    out.flush();
}
}

int main(int argc, char *argv[])
{
    CEngineSeams::install();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const auto mode = qgetenv("KESTROVA_START_MODE") == "editor" ? CContentController::Editor
                                                                  : CContentController::Viewer;
    CContentController::prepare(&app, mode);
    if (!qEnvironmentVariableIsEmpty("KESTROVA_START_GL")) {
        const int major = qEnvironmentVariableIntValue("KESTROVA_START_GL");
        COpenGlProbe::setProbe([major]() { return major; });
    }
    QSettings settings;
    if (!qEnvironmentVariableIsEmpty("KESTROVA_START_ANALYTICS"))
        settings.setValue(QStringLiteral("analyticsHost"), qEnvironmentVariable("KESTROVA_START_ANALYTICS"));
    if (!qEnvironmentVariableIsEmpty("KESTROVA_START_WAIT_MS"))
        settings.setValue(QStringLiteral("analyticsWaitMs"), qEnvironmentVariableIntValue("KESTROVA_START_WAIT_MS"));
    settings.sync();

    print(QStringLiteral("name"), QCoreApplication::applicationName());
    print(QStringLiteral("organization"), QCoreApplication::organizationName());
    print(QStringLiteral("title"), CContentController::appTitle());
    print(QStringLiteral("single"), QString::number(CContentController::appSingle()));
    const CContentController::InitCodes code = CContentController::init(mode, &app, nullptr);
    print(QStringLiteral("init"), QString::number(code));
    if (code != CContentController::InitOk) {
        print(QStringLiteral("error"), CContentController::getErrorText(code));
        return code;
    }
    print(QStringLiteral("cache"), CAppPaths::cachePath());
    print(QStringLiteral("pid"), settings.value(QStringLiteral("pid")).toString());
    print(QStringLiteral("version"), settings.value(QStringLiteral("version")).toString());
    print(QStringLiteral("appVersion"), settings.value(QStringLiteral("appVersion")).toString());
    print(QStringLiteral("applicationVersion"), QCoreApplication::applicationVersion());
    if (qgetenv("KESTROVA_START_CLEAR") == "1")
        CContentController::instance()->clearCompanionData();
    if (qgetenv("KESTROVA_START_HOLD") == "1") {
        print(QStringLiteral("holding"), QStringLiteral("1"));
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    }
    CContentController::shutdown();
    // The programs let the controller go with the process; here it goes first, so that a sanitized run
    // ends without the QML engine's memory outstanding.
    delete CContentController::instance();
    print(QStringLiteral("ended"), QStringLiteral("1"));
    return 0;
}
