/*
 * Holds one place in the queue of the back end its key selects. setKey joins, the back end
 * announces an id to every member, and the member with that id enables itself after a delay.
 * setActivated then gives the place up.
 */
#include "csequencer.h"

#include "csequencerbackend.h"

#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcSequencer, "core.engine.sequencer")

namespace {
constexpr int enableDelayMs = 2000;
}

CSequencer::CSequencer(QObject *parent)
    : QObject(parent)
{
}

CSequencer::~CSequencer()
{
    withdraw();
}

void CSequencer::withdraw()
{
    if (!m_backend)
        return;
    // Disconnected first, so announcements that follow from leaving no longer reach this item.
    disconnect(m_backend, nullptr, this, nullptr);
    m_backend->leave(m_id);
    m_backend = nullptr;
    m_id = -1;
}

void CSequencer::setKey(const QString &newKey)
{
    if (newKey == m_key)
        return;
    withdraw();
    m_key = newKey;
    emit keyChanged(newKey);
    if (newKey.isEmpty())
        return;
    m_backend = CSequencerBackend::forKey(newKey);
    connect(m_backend, &CSequencerBackend::enabled, this, &CSequencer::delayedSetEnabled);
    // The back end announces a turn through the event loop, so m_id is already set when the
    // announcement for this item arrives.
    m_id = m_backend->join(m_priority);
}

void CSequencer::setActivated(bool newActivated)
{
    if (m_key.isEmpty()) {
        qCWarning(lcSequencer) << "empty key";
        return;
    }
    if (newActivated == m_activated)
        return;
    m_activated = newActivated;
    emit activatedChanged(newActivated);
    // Finishing removes the id from the queue, so a later change of the flag finds nothing to
    // remove.
    if (m_backend)
        m_backend->finish(m_id);
}

void CSequencer::setPriority(int newPriority)
{
    if (newPriority == m_priority)
        return;
    m_priority = newPriority;
    if (m_backend)
        m_backend->setPriority(m_id, newPriority);
    emit priorityChanged(newPriority);
}

void CSequencer::setEnabled(int id)
{
    if (id == m_id && m_id >= 0)
        protectedSetEnabled();
}

void CSequencer::delayedSetEnabled(int id)
{
    if (id == m_id && m_id >= 0 && !m_enabled)
        QTimer::singleShot(enableDelayMs, this, &CSequencer::protectedSetEnabled);
}

void CSequencer::protectedSetEnabled()
{
    if (m_enabled)
        return;
    m_enabled = true;
    emit enabledChanged(true);
}
