// The writer of the autosave file: turns the project's XML into a document file on the autosave thread.
#pragma once

#include <QObject>

#include <functional>

class CAutosaver : public QObject
{
    Q_OBJECT

public:
    // Given the project's XML being written.
    using Hook = std::function<void(const QByteArray &xml)>;

    explicit CAutosaver(QObject *parent = nullptr);

    // The autosave file: "autosave.mgp" in the cache folder.
    static QString autosaveFilePath();
    // Test-only: runs on the writing thread after the new file is written and before it replaces the old
    // one; an empty hook removes it.
    static void setBeforeCommitHook(Hook hook);

signals:
    void saved();

public slots:
    // Writes the file through a temporary one, so an interrupted write leaves the old file whole; emits
    // saved() after a successful write and nothing when writing fails.
    void autosave(const QByteArray &content);
};
