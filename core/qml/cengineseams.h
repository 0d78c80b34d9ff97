// The engine's seams: the factories and hooks through which a lower layer of the library makes or
// reaches what a higher layer implements (the document its format, downloads, binders and script engine,
// data models, recorder and store). Nothing sets them as the library loads: each program, the tool and
// every test main calls install() first; a seam left unset stops the program with a message naming it.
#pragma once

#include "coreglobal.h"

class CORE_EXPORT CEngineSeams
{
public:
    // Sets every seam to the engine's own implementation. Call once, before any project is made.
    static void install();
};
