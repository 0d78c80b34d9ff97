#include "csaveworker.h"

#include "cautosaver.h"
#include "cproject.h"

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
    , m_autosaver(new CAutosaver)
{
    m_autosaver->moveToThread(m_thread);
}

CSaveWorker::~CSaveWorker()
{
    m_thread->quit();
    m_thread->wait(StopWaitMs);
    // A thread object must not go while its thread runs: a write still under way is finished first.
    m_thread->wait();
    privateDoAutosave();
}

void CSaveWorker::doAutosave()
{
    if (m_autosavePending)
        return;
    m_autosavePending = true;
    QTimer::singleShot(DebounceMs, this, &CSaveWorker::privateDoAutosave);
}

void CSaveWorker::privateDoAutosave()
{
    if (!m_autosavePending || !m_enabled)
        return;
    CProject *project = CProject::instance();
    if (!project)
        return;
    if (project->isResetInProgress()) {
        QTimer::singleShot(DebounceMs, this, &CSaveWorker::privateDoAutosave);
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
