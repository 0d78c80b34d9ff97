/*
 * Finds outside programs by trying candidate paths and runs them through QProcess. locate() walks
 * the list from candidates() and keeps the first path that answersVersion() confirms. run() and
 * prepare() both begin there, and no result is remembered, so each call probes anew. run() blocks,
 * polls and collects the output itself, while prepare() hands back a process not yet started, with
 * a timer attached. Both end an overlong tool through stop().
 */
#include "utilities/ctoollocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QSettings>
#include <QTimer>

#include <limits>

Q_LOGGING_CATEGORY(lcTools, "core.tools")

namespace {
struct ToolRow
{
    CToolLocator::Tool tool;
    const char *name;
    const char *package;
    const char *versionArgument; // empty: the program without arguments prints its banner
    const char *versionMarker;
};

// row() relies on an entry for each Tool value, and tools() lists them in this order. The marker
// is matched with its case, anywhere in the version answer.
const ToolRow toolRows[] = {
    {CToolLocator::Mutool, "mutool", "mupdf-tools", "-v", "mutool version"},
    {CToolLocator::Ffmpeg, "ffmpeg", "ffmpeg", "-version", "ffmpeg version"},
    {CToolLocator::Convert, "convert", "imagemagick", "-version", "ImageMagick"},
    {CToolLocator::SevenZip, "7z", "p7zip-full", "", "7-Zip"},
};

const ToolRow &row(CToolLocator::Tool tool)
{
    for (const ToolRow &entry : toolRows) {
        if (entry.tool == tool)
            return entry;
    }
    Q_UNREACHABLE();
}

constexpr int outputLimit = 64 * 1024;
constexpr int probeLimitMs = 10000;
constexpr int startLimitMs = 30000;
constexpr int graceMs = 3000;
// How long run() waits between looks at new output, cancellation and the time limit.
constexpr int pollMs = 50;
constexpr int defaultTimeLimit = 3600;

bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    // Folders usually carry the execute permission too, hence the test for a file.
    return info.isFile() && info.isExecutable();
}

// The candidate from the setting "tools/NAME"; empty when unset or refused.
QString configuredCandidate(const QString &name)
{
    const QString key = QStringLiteral("tools/") + name;
    const QString value = QSettings().value(key).toString();
    if (value.isEmpty())
        return QString();
    if (!QFileInfo(value).isAbsolute() || !isExecutableFile(value)) {
        qCWarning(lcTools).noquote() << "setting" << key << "refused: not the absolute path of an executable:"
                                     << value;
        return QString();
    }
    return value;
}

// Paths in order of preference. Apart from the configured one they are not checked here; locate()
// does that.
QStringList candidates(const QString &name)
{
    QStringList list;
    const QString configured = configuredCandidate(name);
    if (!configured.isEmpty())
        list.append(configured);
    // applicationDirPath() needs an application object.
    if (QCoreApplication::instance())
        list.append(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
    // Empty and relative entries of the search path would name the current folder: skipped.
    const QStringList folders = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &folder : folders) {
        if (QDir::isAbsolutePath(folder))
            list.append(QDir(folder).absoluteFilePath(name));
    }
    return list;
}

void setUp(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.setProgram(program);
    process.setArguments(arguments);
    // A tool that reads its input meets the end at once instead of waiting for an answer.
    process.setStandardInputFile(QProcess::nullDevice());
}

void appendBounded(QByteArray &output, const QByteArray &more, const CToolLocator::RunOptions &options)
{
    // The callback gets the whole piece, before anything is cut from the kept output.
    if (!more.isEmpty() && options.output)
        options.output(more);
    output.append(more);
    // The oldest bytes go first: 60000 held and 10000 new make 70000, so 4464 are dropped from the
    // front.
    if (output.size() > outputLimit)
        output.remove(0, output.size() - outputLimit);
}
}

QVector<CToolLocator::Tool> CToolLocator::tools()
{
    QVector<Tool> list;
    for (const ToolRow &entry : toolRows)
        list.append(entry.tool);
    return list;
}

QString CToolLocator::name(Tool tool)
{
    return QString::fromLatin1(row(tool).name);
}

QString CToolLocator::debianPackage(Tool tool)
{
    return QString::fromLatin1(row(tool).package);
}

int CToolLocator::timeLimitSeconds()
{
    bool ok = false;
    const int seconds = QSettings().value(QStringLiteral("toolTimeLimit")).toInt(&ok);
    if (!ok || seconds <= 0)
        return defaultTimeLimit;
    // The cap of 2147483 seconds keeps the value times 1000 within an int, as the timer interval
    // in prepare() needs.
    return qMin(seconds, std::numeric_limits<int>::max() / 1000);
}

// The exit code is not looked at: a candidate passes when its output holds the marker. One that
// does not start, or runs beyond probeLimitMs, is turned down and locate() goes on to the next.
bool CToolLocator::answersVersion(Tool tool, const QString &candidate)
{
    const ToolRow &entry = row(tool);
    QProcess probe;
    setUp(probe, candidate, QStringList());
    if (*entry.versionArgument)
        probe.setArguments({QString::fromLatin1(entry.versionArgument)});
    // The banner may come on either channel.
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start();
    if (!probe.waitForStarted(startLimitMs))
        return false;
    if (!probe.waitForFinished(probeLimitMs)) {
        stop(probe);
        return false;
    }
    return probe.readAll().contains(entry.versionMarker);
}

QString CToolLocator::locate(Tool tool)
{
    const QStringList list = candidates(name(tool));
    for (const QString &candidate : list) {
        if (isExecutableFile(candidate) && answersVersion(tool, candidate))
            return candidate;
    }
    return QString();
}

CToolLocator::Result CToolLocator::run(Tool tool, const QStringList &arguments)
{
    return run(tool, arguments, RunOptions());
}

CToolLocator::Result CToolLocator::run(Tool tool, const QStringList &arguments, const RunOptions &options)
{
    Result result;
    const QString program = locate(tool);
    if (program.isEmpty()) {
        qCWarning(lcTools).noquote() << name(tool) << "is missing; install" << debianPackage(tool);
        return result;
    }
    QProcess process;
    setUp(process, program, arguments);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);
    process.start();
    if (!process.waitForStarted(startLimitMs)) {
        qCWarning(lcTools).noquote() << program << "did not start:" << process.errorString();
        stop(process);
        return result;
    }
    result.started = true;
    const qint64 limitMs = qint64(timeLimitSeconds()) * 1000;
    QElapsedTimer clock;
    clock.start();
    // waitForFinished() also returns false when the process has already ended, so the state
    // decides whether to go on. While the tool runs, each round waits up to 50 ms.
    while (!process.waitForFinished(pollMs) && process.state() != QProcess::NotRunning) {
        appendBounded(result.output, process.readAll(), options);
        // Cancellation is asked first and wins, so canceled and timedOut are never both true.
        result.canceled = options.isCanceled && options.isCanceled();
        result.timedOut = !result.canceled && clock.elapsed() > limitMs;
        if (result.canceled || result.timedOut) {
            qCWarning(lcTools).noquote()
                << program << (result.canceled ? "canceled" : "ran past its time limit");
            stop(process);
            break;
        }
    }
    // Picks up what came after the last round, including output written while stop() waited.
    appendBounded(result.output, process.readAll(), options);
    // A tool ended by stop() may report a crash exit; it counts as canceled or timed out instead.
    result.crashed = !result.canceled && !result.timedOut && process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    qCDebug(lcTools).noquote() << program << arguments << "exit" << result.exitCode << "crashed"
                               << result.crashed << '\n' << QString::fromLocal8Bit(result.output);
    return result;
}

// The caller starts the process and reads its output. The time limit needs a running event loop in
// the process's thread, and the timer is the process's child, so both go together.
QProcess *CToolLocator::prepare(Tool tool, const QStringList &arguments, QObject *parent)
{
    auto *process = new QProcess(parent);
    const QString program = locate(tool);
    if (program.isEmpty())
        qCWarning(lcTools).noquote() << name(tool) << "is missing; install" << debianPackage(tool);
    setUp(*process, program, arguments);
    auto *limit = new QTimer(process);
    limit->setSingleShot(true);
    limit->setInterval(timeLimitSeconds() * 1000);
    // Counting from the started signal leaves out the time the process lies prepared but unused.
    QObject::connect(process, &QProcess::started, limit, qOverload<>(&QTimer::start));
    QObject::connect(limit, &QTimer::timeout, process, [process] {
        qCWarning(lcTools).noquote() << process->program() << "ran past its time limit";
        stop(*process);
    });
    return process;
}

// Blocks the calling thread for up to 6 seconds: 3 after terminate() and 3 more after kill().
void CToolLocator::stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (process.waitForFinished(graceMs))
        return;
    process.kill();
    process.waitForFinished(graceMs);
}
