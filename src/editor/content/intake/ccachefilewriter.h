// Writes one cache file so that it appears under its name only when complete: the bytes go to an unnamed file
// in the cache folder that is linked in by commit() (where the file system offers unnamed files), else to
// "<name>.part" renamed by commit(). A writer destroyed before commit() leaves nothing behind, and a crash
// mid-write leaves no file under the final name.
#pragma once

#include <QFile>
#include <QString>

class CCacheFileWriter
{
public:
    explicit CCacheFileWriter(const QString &target);
    ~CCacheFileWriter();
    CCacheFileWriter(const CCacheFileWriter &) = delete;
    CCacheFileWriter &operator=(const CCacheFileWriter &) = delete;

    // False when no file could be made for writing.
    bool open();
    bool write(const char *data, qint64 size);
    // Puts the written file under the target name; false (and nothing stored) on failure.
    bool commit();
    // "Unable to write TARGET: REASON" for the first failure; empty while there is none.
    QString errorText() const;

private:
    bool openUnnamed();
    void discard();
    bool fail(const QString &reason);

    QString m_target;
    QString m_partial;
    QFile m_file;
    int m_unnamedFd = -1;
    bool m_committed = false;
    QString m_reason;
};
