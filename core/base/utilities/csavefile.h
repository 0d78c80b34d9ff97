// The one way a user's file is written: the target is replaced only by a complete copy. Every write, the
// flush, the sync and the replacement are checked; on any failure (a full disk is the case in point) the
// old file stays as it was, the copy is dropped and errorText() names the target and the reason.
// The copy is an unnamed file in the target's folder (where the file system offers them) that gets a name
// only once it is complete: the target's own if there was none, else "." NAME ".kestrova-save", which is
// then renamed over the target. A save interrupted between the two (or, without unnamed files, at any
// point) leaves that one name behind, and the next save of the same target removes it: no folder is
// searched and no other file is ever taken for a leftover.
#pragma once

#include "coreglobal.h"

#include <QFile>

#include <functional>

struct stat;

class CORE_EXPORT CSaveFile : public QFile
{
public:
    // When the copy's data is synced to the disk: by finish(), or once for a batch of files by the caller
    // (syncFileSystem() after the last one), which then learns of a failure that only the sync reports.
    enum class Sync { OnFinish, ByBatch };
    using Hook = std::function<void()>;

    explicit CSaveFile(const QString &target, QObject *parent = nullptr);
    // Drops a copy that was not finished: the target stays as it was.
    ~CSaveFile() override;

    void setSync(Sync sync) { m_sync = sync; }
    // The target as given (the open copy has no name of its own).
    QString fileName() const override { return m_name; }

    // Opens a copy for writing (WriteOnly is added to the mode; reading and appending are refused). The
    // leftover of an interrupted save of the same target is removed first.
    bool open(OpenMode mode = WriteOnly) override;
    // Flushes, syncs (unless by batch) and puts the written copy in place of the target. False, with the
    // target untouched and errorText() set, when any of that or an earlier write failed.
    bool finish();
    // "Unable to write TARGET: REASON" for the first failure; empty while there is none.
    QString errorText() const;

    // Writes the whole of data to target as above; false with *error set to errorText() on failure.
    static bool writeFile(const QString &target, const QByteArray &data, QString *error = nullptr);
    // Syncs the file system that holds folder (the end of a batch of saves there); false with *error
    // naming the folder and the reason when the data did not reach the disk.
    static bool syncFileSystem(const QString &folder, QString *error = nullptr);

    // The name an interrupted save of target may leave beside it.
    static QString leftoverPath(const QString &target);

    // For tests that cannot mount a small file system: writes of every save file fail as on a full disk
    // once this many bytes of it have been written; below 0 (the default) turns it off. The environment
    // variable KESTROVA_TEST_FULL_DISK_AFTER sets it for a program.
    static void setFullDiskAfterForTests(qint64 bytes);
    // Test-only: runs in finish() once the complete copy has its leftover name, before it replaces the
    // target (a test kills the process there); an empty hook removes it.
    static void setBeforeReplaceHookForTests(Hook hook);

protected:
    qint64 writeData(const char *data, qint64 length) override;

private:
    bool failWith(const QString &reason);
    bool failWithErrno();
    // Resolves a target that is a link to the file it leads to, which is the one replaced, and reads what
    // is there (all zero for no file); false when that fails.
    bool resolveTarget(struct stat *existing);
    // existing: what the target is, null when there is none.
    bool openCopy(OpenMode mode, const struct stat *existing);
    // Writes out the buffered data. A flush that stops part of the way gives no reason (the file engine
    // names only a write that fails outright), so it is tried once more, which meets the fault and names it.
    bool flushBuffered();
    // Gives the complete copy the target's name.
    bool replaceTarget();
    void discard();

    const QString m_name;
    // The file replaced: the target, or the file a link there leads to.
    QString m_target;
    QString m_leftover;
    QString m_reason;
    qint64 m_written = 0;
    Sync m_sync = Sync::OnFinish;
    // The copy already has the leftover name (no unnamed files on this file system).
    bool m_named = false;
};
