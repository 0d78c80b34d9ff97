// The surroundings shared by tests and benchmarks: a temporary profile (HOME and the XDG folders),
// the offscreen platform, UTC and the C locale, so a run touches no real profile and needs no display.
#pragma once

#include <QProcessEnvironment>
#include <QString>

class CIsolatedEnvironment
{
public:
    // Makes the temporary profile (a folder named <prefix>-XXXXXX in the system's temporary folder,
    // removed when the program ends) and points this process at it. Call once, before the
    // application object exists.
    static void isolate(const QString &prefix);
    // The folder made by isolate(); empty before it.
    static QString homePath();
    // The system environment with HOME and the XDG folders below home: a child process's own profile.
    static QProcessEnvironment forChild(const QString &home);
};
