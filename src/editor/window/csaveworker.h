// Autosave on request: merges the requests of a 100 ms burst, builds the project's XML on the GUI thread
// and hands it to the autosaver on a thread of its own. While held (a pointer gesture is open in the
// page view) nothing is written: the whole project is not serialised between two frames of a drag; the
// request waits and is written once the hold ends.
#pragma once

#include <QObject>

#include <memory>

class CAutosaver;
class QThread;
class QTimer;

class CSaveWorker : public QObject
{
    Q_OBJECT

public:
    explicit CSaveWorker(QObject *parent = nullptr);
    // Stops the thread (a write under way is finished) and writes a pending request on the calling thread.
    ~CSaveWorker() override;

    CAutosaver *autosaver() const { return m_autosaver.get(); }
    // Whether a request waits to be written.
    bool isPending() const { return m_autosavePending; }

public slots:
    // An autosave 100 ms later; requests before then are merged into it.
    void doAutosave();
    // Starts or stops the thread.
    void setEnabled(bool enable);
    // Holds the writing back, or ends the hold: a request made meanwhile is written 100 ms after its end.
    void setHeld(bool held);

private slots:
    // A run that meets a project reset or a disabled worker is tried again 100 ms later.
    void privateDoAutosave();

private:
    QThread *m_thread = nullptr;
    // Single-shot: the end of a burst of requests.
    QTimer *m_timer = nullptr;
    // Lives on m_thread without a parent; goes with the worker once the thread has stopped.
    std::unique_ptr<CAutosaver> m_autosaver;
    bool m_autosavePending = false;
    bool m_enabled = false;
    bool m_held = false;
};
