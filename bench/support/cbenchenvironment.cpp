#include "cbenchenvironment.h"

#include "ccontentcontroller.h"
#include "cengineseams.h"
#include "cisolatedenvironment.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <malloc.h>

void CBenchEnvironment::isolate()
{
    CEngineSeams::install();
    CIsolatedEnvironment::isolate(QStringLiteral("kestrova-bench"));
    // Debug messages are off, as in a released program; QT_LOGGING_RULES set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "*.debug=false");
    // One hash seed for every run: with Qt's random seed the same work takes up to twice as long in
    // one process as in another, which hides the differences being measured.
    if (qEnvironmentVariableIsEmpty("QT_HASH_SEED"))
        qputenv("QT_HASH_SEED", "0");
}

bool CBenchEnvironment::startEditorEngine(int *argc, char **argv)
{
    benchmark::Initialize(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    return CContentController::initTest(CContentController::Editor) == CContentController::InitOk;
}

void CBenchEnvironment::keepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
}

QString CBenchEnvironment::homePath()
{
    return CIsolatedEnvironment::homePath();
}
