/*
 * Runs a bash script from the source tree that manages a peer test's server, passing it a command
 * and the server's folder. The constructor settles both paths from the environment, and run()
 * blocks until the script ends or its time is up.
 */
#include "cpeerscript.h"

#include <QCoreApplication>
#include <QProcess>

namespace {
constexpr int scriptLimitMs = 15 * 60 * 1000;
constexpr int killWaitMs = 30000;
}

CPeerScript::CPeerScript(const QString &script, const char *folderVariable, const QString &defaultFolder)
    : m_script(qEnvironmentVariable("KESTROVA_SOURCE_DIR") + QStringLiteral("/tests/data/") + script)
    , m_folder(qEnvironmentVariable(folderVariable))
{
    // Applies to a variable that is unset as well as to one set to nothing.
    if (m_folder.isEmpty())
        m_folder = QCoreApplication::applicationDirPath() + QLatin1Char('/') + defaultFolder;
}

bool CPeerScript::asked()
{
    return qEnvironmentVariable("KESTROVA_PEER") == QLatin1String("1");
}

int CPeerScript::run(const QString &command, QString *out) const
{
    QProcess process;
    // Errors go straight to the test's own error stream, so out receives standard output alone.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("bash"), {m_script, command, m_folder});
    // Also false when bash could not be started. out is left untouched on this path.
    if (!process.waitForFinished(scriptLimitMs)) {
        process.kill();
        // Waits for the killed process to end before the QProcess is destroyed, but not without
        // limit.
        process.waitForFinished(killWaitMs);
        return -1;
    }
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // The exit code means nothing after a crash, hence -1, although out has already been filled.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
