/*
 * Finds one field of /proc/self/status by name and converts its kilobytes to bytes, for the
 * current and the peak resident size.
 */
#include "cbenchmemory.h"

#include <QFile>

namespace {
// A "Name:   1234 kB" line of /proc/self/status, in bytes.
qint64 statusField(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith(name + ':'))
            continue;
        // "VmRSS:   1234 kB" leaves "1234 kB" after the name and colon, so the first part is the
        // number and the result 1263616.
        const QList<QByteArray> parts = line.mid(name.size() + 1).simplified().split(' ');
        bool ok = false;
        const qint64 kb = parts.value(0).toLongLong(&ok);
        return ok ? kb * 1024 : -1;
    }
    return -1;
}
}

qint64 CBenchMemory::residentBytes()
{
    return statusField("VmRSS");
}

qint64 CBenchMemory::peakResidentBytes()
{
    return statusField("VmHWM");
}
