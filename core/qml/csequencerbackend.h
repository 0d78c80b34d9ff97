// The turn of the sequencers that share a key: the waiting ids in registration order, their priorities,
// and the one granted. One backend per key, process-wide.
#pragma once

#include "coreglobal.h"

#include <QHash>
#include <QObject>
#include <QVector>

class CORE_EXPORT CSequencerBackend : public QObject
{
    Q_OBJECT

public:
    // The backend of the key, made on first use.
    static CSequencerBackend *forKey(const QString &key);

    // Registers a new waiting id with its priority and returns it; the only waiting id gets the turn.
    int join(int priority);
    // The id has had its turn: removed from the waiting ids; when it was waiting the turn goes on.
    void finish(int id);
    // The id is gone: removed from the waiting ids; when it held the turn the turn goes on.
    void leave(int id);
    void setPriority(int id, int priority);
    int grantedId() const { return m_granted; }

public slots:
    // Grants the waiting id of highest priority (the earliest on a tie), through the event queue.
    void activateNext();

signals:
    void enabled(int id);

private:
    explicit CSequencerBackend(QObject *parent = nullptr);

    int m_nextId = 0;
    int m_granted = -1;
    QVector<int> m_waiting;
    QHash<int, int> m_priorities;
};
