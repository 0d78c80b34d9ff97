#include "cisolatedenvironment.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <memory>

namespace {
// The profile folders below the home folder, by the variable that names them.
const struct
{
    const char *variable;
    const char *folder;
} profileFolders[] = {
    {"XDG_CONFIG_HOME", "/config"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CACHE_HOME", "/cache"}};

std::unique_ptr<QTemporaryDir> &home()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
}

void CIsolatedEnvironment::isolate(const QString &prefix, Display display)
{
    if (!home())
        home() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + prefix +
                                                 QStringLiteral("-XXXXXX"));
    const QString path = home()->path();
    qputenv("HOME", path.toLocal8Bit());
    for (const auto &profile : profileFolders)
        qputenv(profile.variable, (path + QLatin1String(profile.folder)).toLocal8Bit());
    // A temporary folder of its own: the engine's single-instance lock keeps its key there, so tests
    // running side by side (or beside a running program) do not see each other's lock.
    QDir(path).mkpath(QStringLiteral("tmp"));
    qputenv("TMPDIR", (path + QStringLiteral("/tmp")).toLocal8Bit());
    // The runtime folder must belong to the user alone, or Qt warns and picks another.
    qputenv("XDG_RUNTIME_DIR", (path + QStringLiteral("/runtime")).toLocal8Bit());
    QDir(path).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(path + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && !(display == KeepDisplay && qEnvironmentVariableIsSet("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    QLocale::setDefault(QLocale::c());
}

QString CIsolatedEnvironment::homePath()
{
    return home() ? home()->path() : QString();
}

QProcessEnvironment CIsolatedEnvironment::forChild(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    for (const auto &profile : profileFolders)
        env.insert(QLatin1String(profile.variable), home + QLatin1String(profile.folder));
    return env;
}
