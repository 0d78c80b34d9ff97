// Entry point of every test executable: an isolated profile, offscreen platform, C locale.
#pragma once

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>

namespace KestrovaTest {
// The first call of every test main: installs the engine's seams (CEngineSeams::install), points HOME
// and the XDG folders at a fresh temporary folder and enables Qt's test paths, so no test reads or
// writes a real profile. Call before the application object exists. The platform is
// offscreen unless one is set or KeepDisplay asks for the display (tests labelled gui, under xvfb-run).
enum Display { Offscreen, KeepDisplay };
void isolateEnvironment(Display keepDisplay = Offscreen);
// The folder made by isolateEnvironment().
QString homePath();
// Runs the test object's functions, then deletes the test object and the engine controller a test
// started (with its QML engine), while the application still runs: nothing of the engine is left to the
// end of the process.
template<typename TestObject>
int runTests(int argc, char *argv[]);
void releaseEngine();

// One run of kestrova-tool (the path CTest passes in KESTROVA_TOOL), as a user would run it.
struct ToolResult
{
    int exitCode = -1; // -1: the tool could not be run or crashed
    QString out;
    QString err;
};
// The system environment with HOME and the XDG folders below home: a child process's own profile.
QProcessEnvironment isolatedEnvironment(const QString &home);
// With a home folder given, the tool runs with its own profile there (HOME and XDG folders).
ToolResult runTool(const QStringList &args, const QString &home = QString());
}

template<typename TestObject>
int KestrovaTest::runTests(int argc, char *argv[])
{
    int result = 0;
    {
        TestObject tc;
        result = QTest::qExec(&tc, argc, argv);
    }
    releaseEngine();
    return result;
}

#define KESTROVA_TEST_MAIN(TestObject)                       \
    int main(int argc, char *argv[])                         \
    {                                                        \
        KestrovaTest::isolateEnvironment();                  \
        QGuiApplication app(argc, argv);                     \
        QTest::setMainSourcePath(__FILE__);                  \
        return KestrovaTest::runTests<TestObject>(argc, argv); \
    }
