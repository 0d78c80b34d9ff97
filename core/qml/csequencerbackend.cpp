/*
 * Keeps one queue of waiting ids per key and announces the id whose turn it is. Joining, finishing
 * and leaving can each move the turn on.
 */
#include "csequencerbackend.h"

#include <QCoreApplication>
#include <QMap>

CSequencerBackend::CSequencerBackend(QObject *parent)
    : QObject(parent)
{
}

CSequencerBackend *CSequencerBackend::forKey(const QString &key)
{
    static QMap<QString, CSequencerBackend *> backends;
    CSequencerBackend *&backend = backends[key];
    if (!backend)
        backend = new CSequencerBackend(QCoreApplication::instance());
    return backend;
}

int CSequencerBackend::join(int priority)
{
    const int id = m_nextId++;
    m_waiting.append(id);
    m_priorities.insert(id, priority);
    // The holder stays in the list until it finishes or leaves, so a size of 1 means that no other
    // member has the turn.
    if (m_waiting.size() == 1)
        activateNext();
    return id;
}

void CSequencerBackend::finish(int id)
{
    if (m_waiting.removeAll(id) > 0)
        activateNext();
}

void CSequencerBackend::leave(int id)
{
    m_waiting.removeAll(id);
    m_priorities.remove(id);
    if (id == m_granted)
        activateNext();
}

void CSequencerBackend::setPriority(int id, int priority)
{
    if (m_priorities.contains(id))
        m_priorities.insert(id, priority);
}

void CSequencerBackend::activateNext()
{
    if (m_waiting.isEmpty())
        return;
    int best = m_waiting.first();
    for (int id : qAsConst(m_waiting)) {
        // Strictly greater, so the earliest wins a tie: ids 3, 4, 5 with priorities 1, 7, 7 give
        // 4.
        if (m_priorities.value(id) > m_priorities.value(best))
            best = id;
    }
    m_granted = best;
    QMetaObject::invokeMethod(this, [this, best] { emit enabled(best); }, Qt::QueuedConnection);
}
