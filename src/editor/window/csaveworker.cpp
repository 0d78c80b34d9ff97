#include "csaveworker.h"

#include "cautosaver.h"
#include "tree/cproject.h"

#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcAutosave)

namespace {
const int DebounceMs = 100;
const int StopWaitMs = 100;
}

CSaveWorker::CSaveWorker(QObject *parent)
    : QObject(parent)
    , m_thread(new QThread(this))
    , m_timer(new QTimer(this))
    , m_autosaver(new CAutosaver)
{
    m_autosaver->moveToThread(m_thread);
    m_timer->setSingleShot(true);
    m_timer->setInterval(DebounceMs);
    connect(m_timer, &QTimer::timeout, this, &CSaveWorker::privateDoAutosave);
}

CSaveWorker::~CSaveWorker()
{
    m_thread->quit();
    m_thread->wait(StopWaitMs);
    // A thread object must not go while its thread runs: a write still under way is finished first.
    m_thread->wait();
    // A hold ends with the editor: what it kept back is written now.
    m_held = false;
    privateDoAutosave();
}

void CSaveWorker::doAutosave()
{
    if (m_autosavePending)
        return;
    m_autosavePending = true;
    if (!m_held)
        m_timer->start();
}

void CSaveWorker::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    if (held)
        m_timer->stop();
    else if (m_autosavePending)
        m_timer->start();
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
    const QByteArray content = project->generateXmlContent();
    m_autosavePending = false;
    if (m_thread->isRunning()) {
        qCDebug(lcAutosave) << Q_FUNC_INFO << content.size() << m_thread;
        CAutosaver *autosaver = m_autosaver.get();
        QMetaObject::invokeMethod(autosaver, [autosaver, content]() { autosaver->autosave(content); },
                                  Qt::QueuedConnection);
    } else {
        m_autosaver->autosave(content);
    }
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
        m_thread->wait(StopWaitMs);
    }
}
