// Tells the OpenGL major version the machine offers (0 when none), through a replaceable probe so that
// tests and tools decide the answer.
#pragma once

#include "coreglobal.h"

#include <functional>

class CORE_EXPORT COpenGlProbe
{
public:
    using Probe = std::function<int()>;

    // The answer of the installed probe, or of the real one (the shared context's version, or a context on
    // an offscreen surface).
    static int majorVersion();
    // Replaces the probe; an empty function restores the real one.
    static void setProbe(Probe probe);
    static int realMajorVersion();

private:
    static Probe &probe();
};
