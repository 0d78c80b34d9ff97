/*
 * Remembers the last sender and its time, and compares them with the next call on a clock shared
 * by the whole process.
 */
#include "calignrepeat.h"

#include <QElapsedTimer>

bool CAlignRepeat::isRepeat(const QString &sender) const
{
    // Without the noted flag an empty sender soon after the clock starts would match the initial
    // values. The limit is exclusive: 249 ms is a repeat, 250 ms is not.
    return m_noted && sender == m_lastSender && now() - m_lastTime < repeatInterval;
}

void CAlignRepeat::note(const QString &sender)
{
    m_lastSender = sender;
    m_lastTime = now();
    m_noted = true;
}

void CAlignRepeat::setClock(Clock newClock)
{
    clock() = std::move(newClock);
}

qint64 CAlignRepeat::now()
{
    if (clock())
        return clock()();
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

CAlignRepeat::Clock &CAlignRepeat::clock()
{
    static Clock current;
    return current;
}
