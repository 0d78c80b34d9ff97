// Resident memory of this process, from /proc/self/status (Linux).
#pragma once

#include <QtGlobal>

class CBenchMemory
{
public:
    // Resident set size now, in bytes; -1 when unknown.
    static qint64 residentBytes();
    // Highest resident set size since the process started, in bytes; -1 when unknown.
    static qint64 peakResidentBytes();
};
