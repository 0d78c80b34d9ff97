// The tool's own temporary folder for one run ("kestrova-tool-XXXXXX" in the system's temporary folder),
// removed when the run ends. A run that is killed cannot remove it, so each folder holds a lock naming its
// run (the process, host and program a QLockFile records), and making a folder first removes those of
// runs that no longer run.
#pragma once

#include <QLockFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class CToolScratchFolder
{
public:
    CToolScratchFolder();
    ~CToolScratchFolder();
    CToolScratchFolder(const CToolScratchFolder &) = delete;
    CToolScratchFolder &operator=(const CToolScratchFolder &) = delete;

    // False when the folder could not be made or locked.
    bool isValid() const { return m_lock != nullptr; }
    // The folder the run may fill (below the one that holds the lock, so that nothing listing it meets
    // the lock).
    QString path() const { return m_path; }

    // Removes the folders earlier runs left in the temporary folder whose run no longer runs; a folder
    // without a lock (of an older tool, or one being made just now) stays. The number removed.
    static int removeLeftovers();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QLockFile> m_lock; // released before the folder goes
    QString m_path;
};
