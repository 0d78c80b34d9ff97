// Runs a program as a child process and reports what a user sees of the run and what it cost: the exit
// code, the output and errors, and the peak resident memory (the high-water mark wait4 reports, which
// covers the programs the child ran in turn). QProcess reaps its children itself and cannot tell the last.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class CChildRun
{
public:
    struct Result
    {
        int exitCode = -1; // -1: the program could not start, crashed or ran out of time (then killed)
        QString out;
        QString err;
        qint64 peakKiB = -1;
    };

    // A sanitizer build gives the program several times timeoutMs.
    static Result run(const QString &program, const QStringList &args, const QProcessEnvironment &environment,
                      int timeoutMs = 120000);
    // kestrova-tool (the path CTest passes in KESTROVA_TOOL), with its own profile below home.
    static Result runTool(const QStringList &args, const QString &home);
    // Whether a child's peak resident memory is the program's own: under AddressSanitizer or
    // ThreadSanitizer it also holds the sanitizer's shadow memory and quarantine, several times the
    // program's, so a test's memory bound holds only in the ordinary build.
    static bool measuresMemory();
    // The highest peak resident memory of any child this process has waited for so far (QProcess's
    // included), in KiB.
    static qint64 childrenPeakKiB();
};
