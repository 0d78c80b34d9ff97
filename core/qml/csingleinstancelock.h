// The single-instance lock of an application: a 1,024-byte shared-memory segment named after the
// application, holding the record of the process that owns it. A segment left by a process that no
// longer runs (a crash, a kill) is taken over, also when its process id has since gone to another program.
#pragma once

#include "coreglobal.h"

#include <QSharedMemory>
#include <QString>

class CORE_EXPORT CSingleInstanceLock
{
public:
    enum Result { Acquired, AlreadyRunning, Unavailable };

    static constexpr int segmentSize = 1024;

    // The segment's key for an application name: its Latin-1 form followed by "|MemoryLock".
    static QString keyFor(const QString &applicationName);
    // The record written into the segment: marker, pid, program path and name (Qt 5.13 data stream).
    static QByteArray record(qint64 pid, const QString &programPath);
    // The pid stored in a record; -1 when the record is not one.
    static qint64 storedPid(const QByteArray &data);
    // The program path stored in a record; empty when the record is not one.
    static QString storedProgramPath(const QByteArray &data);

    explicit CSingleInstanceLock(const QString &applicationName);
    // Takes the lock for this process: Acquired, AlreadyRunning (a live process holds it) or Unavailable
    // (the segment could be neither made nor read; the caller goes on without a lock).
    Result acquire();

private:
    bool writeRecord();
    static bool ownerRuns(qint64 pid, const QString &programPath);
    static bool processRuns(qint64 pid);
    static bool runsProgram(qint64 pid, const QString &programPath);

    QSharedMemory m_memory;
};
