// Autosave on request: merges the requests of a 100 ms burst, then writes the project's XML on the GUI
// thread in slices of a few milliseconds while the editor is otherwise idle (the window keeps drawing
// its frames between them), and hands the finished XML to the autosaver on a thread of its own, which
// compresses it and replaces the file. A new request, a hold or a reset of the project drops a write
// under way (what it wrote no longer is the project) and starts it again later, so the file always holds
// one state the project had. While held (a pointer gesture is open in the page view) nothing is written;
// the request waits and is written once the hold ends.
#pragma once

#include <QObject>

#include <memory>

class CAutosaver;
class CXmlStepWriter;
class QThread;
class QTimer;

class CSaveWorker : public QObject
{
    Q_OBJECT

public:
    explicit CSaveWorker(QObject *parent = nullptr);
    // A worker whose thread runs until the application is about to quit, held as given.
    static CSaveWorker *startedUntilQuit(QObject *parent, bool held);
    // Stops the thread (a write under way is finished) and writes a pending request on the calling thread.
    ~CSaveWorker() override;

    CAutosaver *autosaver() const { return m_autosaver.get(); }
    // Whether a request waits to be written or its XML is being written.
    bool isPending() const { return m_autosavePending || m_writer; }
    // Whether the project's XML is being written, slice by slice.
    bool isWriting() const { return bool(m_writer); }

public slots:
    // An autosave 100 ms later; requests before then are merged into it.
    void doAutosave();
    // Starts or stops the thread.
    void setEnabled(bool enable);
    // Holds the writing back, or ends the hold: a request made meanwhile is written 100 ms after its end.
    void setHeld(bool held);

private slots:
    // Starts writing the XML; a run that meets a project reset is tried again 100 ms later.
    void privateDoAutosave();
    // Writes the next slice; the finished XML goes to the autosaver.
    void writeSlice();

private:
    // Drops a write under way; true when there was one (its request is then still to be written).
    bool dropWrite();
    void handOver(const QByteArray &content);

    QThread *m_thread = nullptr;
    // Single-shot: the end of a burst of requests.
    QTimer *m_timer = nullptr;
    // Single-shot, 0 ms: the next slice once the events that came meanwhile are handled.
    QTimer *m_sliceTimer = nullptr;
    // Lives on m_thread without a parent; goes with the worker once the thread has stopped.
    std::unique_ptr<CAutosaver> m_autosaver;
    // The write under way.
    std::unique_ptr<CXmlStepWriter> m_writer;
    bool m_autosavePending = false;
    bool m_enabled = false;
    bool m_held = false;
};
