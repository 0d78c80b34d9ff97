// Entry point of test executables that need widgets (message boxes, widget windows), or that send keys
// and mouse events with QTest (with the widgets module linked, its helpers take the application object
// for a QApplication): the same isolated profile as KESTROVA_TEST_MAIN, with a QApplication.
#pragma once

#include "testmain.h"

#include <QApplication>

#define KESTROVA_WIDGETS_TEST_MAIN(TestObject)         \
    int main(int argc, char *argv[])                   \
    {                                                  \
        KestrovaTest::isolateEnvironment();            \
        QApplication app(argc, argv);                  \
        QTest::setMainSourcePath(__FILE__);            \
        return KestrovaTest::runTests<TestObject>(argc, argv); \
    }
