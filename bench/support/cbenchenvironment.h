// The surroundings every benchmark program runs in: the engine's seams installed, a temporary profile
// (HOME and the XDG folders), the offscreen platform, the C locale, no debug messages and a fixed hash
// seed, so a run touches no real profile, needs no display and repeats its timings from one process to
// the next.
#pragma once

#include <QString>

class CBenchEnvironment
{
public:
    // Call before the application object exists.
    static void isolate();
    // Keeps freed memory in the process, so a repetition does not pay again the page faults of the
    // memory the one before gave back (not for memory measurements).
    static void keepFreedMemory();
    // After the application object: hands the benchmark library its arguments, names the application as the
    // editor does and starts the engine in editor mode on a test project. False when the engine does not
    // start.
    static bool startEditorEngine(int *argc, char **argv);
    // The temporary folder made by isolate(); removed when the program ends.
    static QString homePath();
};
