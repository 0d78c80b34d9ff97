// Autosave on request: merges the requests of a 100 ms burst, builds the project's XML on the GUI thread
// and hands it to the autosaver on a thread of its own.
#pragma once

#include <QObject>

#include <memory>

class CAutosaver;
class QThread;

class CSaveWorker : public QObject
{
    Q_OBJECT

public:
    explicit CSaveWorker(QObject *parent = nullptr);
    // Stops the thread (a write under way is finished) and writes a pending request on the calling thread.
    ~CSaveWorker() override;

    CAutosaver *autosaver() const { return m_autosaver.get(); }

public slots:
    // An autosave 100 ms later; requests before then are merged into it.
    void doAutosave();
    // Starts or stops the thread.
    void setEnabled(bool enable);

private slots:
    // A run that meets a project reset or a disabled worker is tried again 100 ms later.
    void privateDoAutosave();

private:
    QThread *m_thread = nullptr;
    // Lives on m_thread without a parent; goes with the worker once the thread has stopped.
    std::unique_ptr<CAutosaver> m_autosaver;
    bool m_autosavePending = false;
    bool m_enabled = false;
};
