/*
 * Makes a folder for one run and clears those that dead runs left behind. The constructor sweeps
 * first, then creates the folder, its subfolder for files and a lock beside that. A later run
 * tells live from dead by trying the lock: one it cannot take marks a folder to leave alone.
 */
#include "ctoolscratchfolder.h"

#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcToolScratch, "tool.scratch")

namespace {
const QString prefix = QStringLiteral("kestrova-tool-");
const QString lockName = QStringLiteral("owner.lock");
const QString filesName = QStringLiteral("files");
}

CToolScratchFolder::CToolScratchFolder()
{
    removeLeftovers();
    m_folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(prefix + QStringLiteral("XXXXXX")));
    const QDir root(m_folder->path());
    // On an early return m_lock stays null and m_path empty, so isValid() is false.
    if (!m_folder->isValid() || !root.mkdir(filesName))
        return;
    auto lock = std::make_unique<QLockFile>(root.filePath(lockName));
    lock->setStaleLockTime(0); // stale only when its run no longer runs, however long it took
    if (!lock->tryLock(0))
        return;
    m_lock = std::move(lock);
    m_path = root.filePath(filesName);
}

CToolScratchFolder::~CToolScratchFolder() = default;

int CToolScratchFolder::removeLeftovers()
{
    int removed = 0;
    const QDir temp = QDir::temp();
    // Six question marks match the six characters QTemporaryDir puts in place of XXXXXX.
    const QStringList folders = temp.entryList({prefix + QStringLiteral("??????")}, QDir::Dirs | QDir::Hidden);
    for (const QString &name : folders) {
        QDir folder(temp.filePath(name));
        const QString lockPath = folder.filePath(lockName);
        if (!QFileInfo::exists(lockPath))
            continue;
        // Taken only when the lock is stale: its run is gone (a running one holds it).
        QLockFile lock(lockPath);
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        // Released first, since Windows cannot delete a file that is still open.
        lock.unlock();
        if (folder.removeRecursively()) {
            ++removed;
            qCInfo(lcToolScratch) << "Removed the temporary folder of a run that no longer runs:" << folder.path();
        }
    }
    return removed;
}
