// The one way the programs reach outside tools (the PDF renderer, the media converter, the image converter
// and the archiver): each is found by name, checked by its version answer, and run with an argument list
// (never a shell), its input closed and a time limit after which it is terminated, then killed.
#pragma once

#include "coreglobal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QObject;
class QProcess;

class CORE_EXPORT CToolLocator
{
public:
    enum Tool { Mutool, Ffmpeg, Convert, SevenZip };

    struct Result
    {
        bool started = false;
        int exitCode = -1;
        bool crashed = false;
        bool timedOut = false;
        bool canceled = false;
        // Standard output and error together, at most the last 64 KiB.
        QByteArray output;

        // Started, ended by itself and exited with 0.
        bool succeeded() const { return started && !crashed && !timedOut && !canceled && exitCode == 0; }
    };

    struct RunOptions
    {
        QString workingDirectory;
        // Polled while the tool runs; true ends it (terminate, then kill).
        std::function<bool()> isCanceled;
        // Called with each piece of output (standard output and error together) as it arrives.
        std::function<void(const QByteArray &)> output = nullptr;
    };

    static QVector<Tool> tools();
    // The program's name ("mutool", "ffmpeg", "convert", "7z") and the Debian package that brings it.
    static QString name(Tool tool);
    static QString debianPackage(Tool tool);

    // The absolute path of the first candidate whose version answer names the tool, searched in this
    // order: the setting "tools/NAME" (an absolute path of an executable file; anything else is refused with
    // one log line), the program's folder, the folders of the search path that are absolute. The current
    // folder is never searched. Empty when the tool is missing.
    static QString locate(Tool tool);

    // Runs the tool to its end on the calling thread. A missing tool gives a result that did not start.
    static Result run(Tool tool, const QStringList &arguments, const RunOptions &options);
    static Result run(Tool tool, const QStringList &arguments);

    // A process owned by parent, set up to run the tool with the arguments (input closed, output kept
    // apart) and stopped once it has run longer than the time limit. A missing tool leaves the program
    // empty, so starting it fails with QProcess::FailedToStart.
    static QProcess *prepare(Tool tool, const QStringList &arguments, QObject *parent);

    // Terminates a running process, kills it when it has not ended after a short grace, and waits for it.
    static void stop(QProcess &process);

    // The time limit of every run: the setting "toolTimeLimit" in seconds, 3600 when unset or not positive.
    static int timeLimitSeconds();

private:
    static bool answersVersion(Tool tool, const QString &candidate);
};
