/*
 * Formats a playback position as clock text.
 */
#include "kinds/cmediatime.h"

#include <QtGlobal>

QString CMediaTime::text(int seconds, int duration)
{
    // The inner qMax keeps the bounds in order when the duration is negative.
    const int value = qBound(0, seconds, qMax(0, duration));
    const auto twoDigits = [](int number) {
        return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    };
    return twoDigits(value / 3600) + QLatin1Char(':') + twoDigits(value / 60 % 60) + QLatin1Char(':')
           + twoDigits(value % 60);
}
