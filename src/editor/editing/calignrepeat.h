// Tells a repeated alignment from a new one: the same sender again within 250 ms of the last call works
// against the page. Time comes from a monotonic clock in milliseconds, which tests may replace.
#pragma once

#include <QString>

#include <functional>

class CAlignRepeat
{
public:
    using Clock = std::function<qint64()>;
    static constexpr qint64 repeatInterval = 250;

    // Whether the sender is the last one and less than 250 ms passed since its call.
    bool isRepeat(const QString &sender) const;
    // Keeps the sender and the time of this call as the last.
    void note(const QString &sender);

    // An empty clock restores the monotonic clock of the process.
    static void setClock(Clock clock);

private:
    static qint64 now();
    static Clock &clock();

    QString m_lastSender;
    qint64 m_lastTime = 0;
    bool m_noted = false;
};
