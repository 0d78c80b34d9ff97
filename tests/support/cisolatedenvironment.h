// The surroundings shared by tests and benchmarks: a temporary profile (HOME and the XDG folders),
// a temporary folder of its own, the offscreen platform, UTC and the C locale, so a run touches no real profile and needs no display.
#pragma once

#include <QProcessEnvironment>
#include <QString>

class CIsolatedEnvironment
{
public:
    // Whether a run keeps the display it was given (tests labelled gui, under xvfb-run) or goes offscreen.
    enum Display { Offscreen, KeepDisplay };

    // Makes the temporary profile (a folder named <prefix>-XXXXXX in the system's temporary folder,
    // removed when the program ends) and points this process at it. Call once, before the
    // application object exists.
    static void isolate(const QString &prefix, Display display = Offscreen);
    // The folder made by isolate(); empty before it.
    static QString homePath();
    // The system environment with HOME and the XDG folders below home: a child process's own profile.
    static QProcessEnvironment forChild(const QString &home);
};
