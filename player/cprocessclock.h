// The time since the process started, for start-up measurements of the player and of the programs it is
// compared with. Header only: a bare comparison program includes it without linking the engine.
#pragma once

#include <QFile>
#include <QList>

#include <ctime>
#include <unistd.h>

class CProcessClock
{
public:
    // Milliseconds since the kernel started the process, on the boot-time clock; -1 when unknown.
    static qint64 msSinceStart()
    {
        QFile stat(QStringLiteral("/proc/self/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray line = stat.readAll();
        // The fields after the command name (which may hold spaces) begin after its closing bracket; the
        // start time in clock ticks is field 22, the 20th of them.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 20)
            return -1;
        const double startSeconds = fields.at(19).toDouble() / double(sysconf(_SC_CLK_TCK));
        timespec now{};
        clock_gettime(CLOCK_BOOTTIME, &now);
        return qint64((double(now.tv_sec) + double(now.tv_nsec) / 1e9 - startSeconds) * 1000.0);
    }
};
