/*
 * A request moves through three stages: doAutosave() sets m_autosavePending and starts the timer,
 * privateDoAutosave() trades the flag for a writer, and writeSlice() runs until the XML is
 * complete and handOver() passes it on. Flag and writer are never both set; whoever drops a writer
 * sets the flag again, or the request would be lost. Both are touched only on the worker's own
 * thread, so they need no lock.
 */
#include "csaveworker.h"

#include "cautosaver.h"
#include "cxmlstepwriter.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcAutosave)

namespace {
const int DebounceMs = 100;
const int StopWaitMs = 100;
// A slice keeps the GUI thread from its frames for about this long.
const int SliceMs = 4;
}

CSaveWorker::CSaveWorker(QObject *parent)
    : QObject(parent)
    , m_thread(new QThread(this))
    , m_timer(new QTimer(this))
    , m_sliceTimer(new QTimer(this))
    , m_autosaver(new CAutosaver)
{
    // Queued calls to the autosaver run on the thread it lives on, hence the move before any
    // request.
    m_autosaver->moveToThread(m_thread);
    m_timer->setSingleShot(true);
    m_timer->setInterval(DebounceMs);
    connect(m_timer, &QTimer::timeout, this, &CSaveWorker::privateDoAutosave);
    m_sliceTimer->setSingleShot(true);
    m_sliceTimer->setInterval(0);
    connect(m_sliceTimer, &QTimer::timeout, this, &CSaveWorker::writeSlice);
}

CSaveWorker::~CSaveWorker()
{
    m_thread->quit();
    m_thread->wait(StopWaitMs);
    // A thread object must not go while its thread runs: a write still under way is finished first.
    m_thread->wait();
    // A hold ends with the editor: what it kept back (or was writing) is written now, in one piece.
    m_held = false;
    // dropWrite() stands first because || would skip it if the flag were already true.
    m_autosavePending = dropWrite() || m_autosavePending;
    CProject *project = CProject::instance();
    if (m_autosavePending && m_enabled && project && !project->isResetInProgress()) {
        m_autosavePending = false;
        // The thread has ended, so this runs autosave() directly, while the autosaver still
        // exists.
        handOver(project->generateXmlContent());
    }
}

void CSaveWorker::doAutosave()
{
    // What a write under way holds is the project before this change: it is begun again.
    dropWrite();
    // The timer is not restarted: requests at 0, 40 and 90 ms are all written at 100 ms, so a
    // steady stream of them cannot postpone the start.
    if (m_autosavePending)
        return;
    m_autosavePending = true;
    if (!m_held)
        m_timer->start();
}

void CSaveWorker::setHeld(bool held)
{
    // Without this check a repeated release would restart the timer and delay a waiting write.
    if (held == m_held)
        return;
    m_held = held;
    if (held) {
        m_timer->stop();
        m_autosavePending = dropWrite() || m_autosavePending;
    } else if (m_autosavePending) {
        m_timer->start();
    }
}

bool CSaveWorker::dropWrite()
{
    if (!m_writer)
        return false;
    m_writer.reset();
    m_sliceTimer->stop();
    return true;
}

void CSaveWorker::privateDoAutosave()
{
    if (!m_autosavePending || !m_enabled || m_held)
        return;
    CProject *project = CProject::instance();
    if (!project)
        return;
    if (project->isResetInProgress()) {
        m_timer->start();
        return;
    }
    m_autosavePending = false;
    m_writer = std::make_unique<CXmlStepWriter>(project->magazine());
    writeSlice();
}

void CSaveWorker::writeSlice()
{
    if (!m_writer)
        return;
    CProject *project = CProject::instance();
    if (!m_enabled || !project || project->isResetInProgress() || m_writer->hasFailed()) {
        // Begun again on the project as it is then.
        dropWrite();
        m_autosavePending = true;
        m_timer->start();
        return;
    }
    // False means the time ran out first. XML that takes 20 ms needs about five slices, with the
    // event loop running between them.
    if (!m_writer->write(QDeadlineTimer(SliceMs))) {
        m_sliceTimer->start();
        return;
    }
    const QByteArray content = m_writer->result();
    // From here isPending() is false, although the autosaver may still be at work on its thread.
    m_writer.reset();
    handOver(content);
}

void CSaveWorker::handOver(const QByteArray &content)
{
    if (m_thread->isRunning()) {
        qCDebug(lcAutosave) << Q_FUNC_INFO << content.size() << m_thread;
        // The content is captured by value, since it must outlive this call. The bare pointer
        // holds because the destructor stops the thread before the autosaver goes.
        CAutosaver *autosaver = m_autosaver.get();
        QMetaObject::invokeMethod(autosaver, [autosaver, content]() { autosaver->autosave(content); },
                                  Qt::QueuedConnection);
    } else {
        m_autosaver->autosave(content);
    }
}

CSaveWorker *CSaveWorker::startedUntilQuit(QObject *parent, bool held)
{
    auto *worker = new CSaveWorker(parent);
    worker->setEnabled(true);
    worker->setHeld(held);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, worker,
            [worker]() { worker->setEnabled(false); });
    return worker;
}

void CSaveWorker::setEnabled(bool enable)
{
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    if (enable) {
        m_thread->start(QThread::InheritPriority);
    } else {
        m_thread->quit();
        // The wait is limited so that quitting is not held up by a long write; the destructor
        // waits for the rest.
        m_thread->wait(StopWaitMs);
    }
}
