/*
 * Starts a child with posix_spawn, its output sent to files in a temporary folder, and polls wait4
 * until the child ends or its time is up. wait4 both reaps the child and fills the usage record
 * that the peak memory is read from, so nothing else may reap that child first. The output files
 * are read only after the child was reaped. runTool passes its program and an isolated environment
 * to the same path, and the build's sanitizer flag both stretches the time limit and decides
 * whether memory is worth measuring.
 */
#include "cchildrun.h"

#include "cisolatedenvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {
// NUL-terminated copies of texts, and the array of pointers to them that exec takes.
class CStrings
{
public:
    explicit CStrings(const QStringList &texts)
    {
        for (const QString &text : texts)
            m_bytes.push_back(text.toLocal8Bit());
        // The pointers are taken from the stored arrays, not from temporaries, so they stay valid
        // as long as this object lives.
        for (QByteArray &bytes : m_bytes)
            m_pointers.push_back(bytes.data());
        m_pointers.push_back(nullptr);
    }
    char **data() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_bytes;
    std::vector<char *> m_pointers;
};

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
}

namespace {
#if defined(KESTROVA_SANITIZE_ADDRESS) || defined(KESTROVA_SANITIZE_THREAD)
constexpr bool sanitizerBuild = true;
#else
constexpr bool sanitizerBuild = false;
#endif
// How many times longer a program built with a sanitizer may take: a large input's run is dominated by
// its allocations, which AddressSanitizer makes several times dearer.
constexpr int sanitizerSlowdown = 5;
}

CChildRun::Result CChildRun::run(const QString &program, const QStringList &args,
                                 const QProcessEnvironment &environment, int timeoutMs)
{
    Result result;
    QTemporaryDir folder;
    if (!folder.isValid())
        return result;
    const QByteArray outPath = QFile::encodeName(folder.filePath(QStringLiteral("out")));
    const QByteArray errPath = QFile::encodeName(folder.filePath(QStringLiteral("err")));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads its input gets end of file at once instead of waiting for a terminal.
    // Output goes to files because a full pipe would block the child while the loop below only
    // polls.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    CStrings argv(QStringList{program} + args);
    CStrings envp(environment.toStringList());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QFile::encodeName(program).constData(), &actions, nullptr,
                                    argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return result;
    int status = 0;
    rusage usage{};
    QElapsedTimer timer;
    timer.start();
    pid_t done = 0;
    const qint64 limitMs = qint64(timeoutMs) * (sanitizerBuild ? sanitizerSlowdown : 1);
    // With WNOHANG, wait4 gives 0 while the child runs, so done stays 0 only when the time ran
    // out.
    while ((done = wait4(pid, &status, WNOHANG, &usage)) == 0 && timer.elapsed() < limitMs)
        QThread::msleep(10);
    const bool timedOut = done == 0;
    if (timedOut) {
        kill(pid, SIGKILL);
        // This wait blocks: it reaps the killed child and fills its usage.
        wait4(pid, &status, 0, &usage);
    }
    result.peakKiB = usage.ru_maxrss;
    // A child ended by a signal has no exit code and keeps -1.
    if (!timedOut && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    result.out = readAll(folder.filePath(QStringLiteral("out")));
    result.err = readAll(folder.filePath(QStringLiteral("err")));
    return result;
}

CChildRun::Result CChildRun::runTool(const QStringList &args, const QString &home)
{
    const QString tool = qEnvironmentVariable("KESTROVA_TOOL");
    if (tool.isEmpty()) {
        Result result;
        result.err = QStringLiteral("KESTROVA_TOOL is not set; run the test through ctest\n");
        return result;
    }
    return run(tool, args, CIsolatedEnvironment::forChild(home));
}

qint64 CChildRun::childrenPeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

bool CChildRun::measuresMemory()
{
    return !sanitizerBuild;
}
