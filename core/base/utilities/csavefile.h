// The one way a user's file is written: the target is replaced only by a complete copy. Every write, the
// flush, the sync and the commit are checked; on any failure (a full disk is the case in point) the old
// file stays as it was, the temporary copy is removed and errorText() names the target and the reason.
// QSaveFile alone commits a file whose buffered tail could not be written, and reports a partial write
// without its reason.
#pragma once

#include "coreglobal.h"

#include <QSaveFile>

class CORE_EXPORT CSaveFile : public QSaveFile
{
public:
    explicit CSaveFile(const QString &target, QObject *parent = nullptr);
    ~CSaveFile() override;

    // Opens for writing (WriteOnly is added to the mode). Temporary copies that an interrupted save of
    // the same target left beside it are removed first.
    bool open(OpenMode mode = WriteOnly) override;
    // Flushes, syncs and puts the written copy in place of the target. False, with the target untouched
    // and errorText() set, when any of that or an earlier write failed.
    bool finish();
    // "Unable to write TARGET: REASON" for the first failure; empty while there is none.
    QString errorText() const;

    // Writes the whole of data to target as above; false with *error set to errorText() on failure.
    static bool writeFile(const QString &target, const QByteArray &data, QString *error = nullptr);

    // The temporary copies an interrupted save of target may have left beside it: "NAME.XXXXXX", six
    // letters or digits, as QSaveFile names them.
    static QStringList leftoverFiles(const QString &target);

    // For tests that cannot mount a small file system: writes of every save file fail as on a full disk
    // once this many bytes of it have been written; below 0 (the default) turns it off. The environment
    // variable KESTROVA_TEST_FULL_DISK_AFTER sets it for a program.
    static void setFullDiskAfterForTests(qint64 bytes);

protected:
    qint64 writeData(const char *data, qint64 length) override;

private:
    // Callers finish(): a plain commit would skip the checks.
    using QSaveFile::commit;

    bool failWith(const QString &reason);
    void removeLeftovers() const;

    QString m_reason;
    qint64 m_written = 0;
};
