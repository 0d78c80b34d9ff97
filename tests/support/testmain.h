// Entry point of every test executable: an isolated profile, offscreen platform, C locale.
#pragma once

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

namespace KestrovaTest {
// Points HOME and the XDG folders at a fresh temporary folder and enables Qt's test paths, so no
// test reads or writes a real profile. Call before the application object exists.
void isolateEnvironment();
// The folder made by isolateEnvironment().
QString homePath();
}

#define KESTROVA_TEST_MAIN(TestObject)                 \
    int main(int argc, char *argv[])                   \
    {                                                  \
        KestrovaTest::isolateEnvironment();            \
        QGuiApplication app(argc, argv);               \
        QTest::setMainSourcePath(__FILE__);            \
        TestObject tc;                                 \
        return QTest::qExec(&tc, argc, argv);          \
    }
