#include "cbenchenvironment.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <malloc.h>

namespace {
QTemporaryDir *home()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kestrova-bench-XXXXXX"));
    return &dir;
}
}

void CBenchEnvironment::isolate()
{
    const QString path = home()->path();
    qputenv("HOME", path.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (path + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (path + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (path + QStringLiteral("/cache")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    // Debug messages are off, as in a released program; QT_LOGGING_RULES set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "*.debug=false");
    QLocale::setDefault(QLocale::c());
    // One hash seed for every run: with Qt's random seed the same work takes up to twice as long in
    // one process as in another, which hides the differences being measured.
    if (qEnvironmentVariableIsEmpty("QT_HASH_SEED"))
        qputenv("QT_HASH_SEED", "0");
}

void CBenchEnvironment::keepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
}

QString CBenchEnvironment::homePath()
{
    return home()->path();
}
