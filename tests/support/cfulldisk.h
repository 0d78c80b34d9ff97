// A folder on a full disk, for tests of what a write does when there is no room. Where the test may mount
// (as root), the folder is a small tmpfs of its own that fill() really fills; elsewhere it is a plain
// folder and fill() turns on the save file's full-disk seam, in this process and in programs it starts
// (through the environment). Files written before fill() are there as on any disk.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class CFullDisk
{
public:
    explicit CFullDisk(qint64 size = 1024 * 1024);
    // On an existing folder (a program's own cache folder, say): what it holds is hidden while the small
    // file system lies over it.
    CFullDisk(qint64 size, const QString &folder);
    ~CFullDisk();
    CFullDisk(const CFullDisk &) = delete;
    CFullDisk &operator=(const CFullDisk &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    // True when the folder is a file system of its own (every writer meets the full disk, not only the
    // save file's).
    bool isMounted() const { return m_mounted; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + QLatin1Char('/') + name; }

    // Takes the rest of the room but about room bytes: writes there past them fail with "No space left on
    // device".
    void fill(qint64 room = 0);
    // Gives the room back (removes the filler, turns the seam off).
    void release();
    // Makes the folder read-only (or writable again): a mounted one is remounted so, and every write
    // there fails with "Read-only file system"; a plain folder loses its write permission, which does
    // not hold back root. True when writes of this process there now fail (or work again).
    bool setReadOnly(bool readOnly);

private:
    void mount(qint64 size);

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
    bool m_mounted = false;
    bool m_filled = false;
    bool m_readOnly = false;
};

// The growth of the process's peak resident memory since construction (getrusage's high-water mark
// against the resident size then), in bytes.
class CPeakMemory
{
public:
    CPeakMemory();
    qint64 growth() const;

private:
    qint64 m_start;
};
