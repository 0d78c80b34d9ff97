// The time texts of the media views: a playback position as "hh:mm:ss".
#pragma once

#include "coreglobal.h"

#include <QString>

class CORE_EXPORT CMediaTime
{
public:
    // Seconds limited to 0 and the duration, as two-digit hours, minutes and seconds joined by ":".
    static QString text(int seconds, int duration);
};
