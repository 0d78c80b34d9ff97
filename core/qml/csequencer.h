// Lets items that share a key take turns, one at a time, by priority (QML "Sequencer"): an item is
// enabled 2 s after its turn comes and gives the turn on once it is activated.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QPointer>

class CSequencerBackend;

class CORE_EXPORT CSequencer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool activated READ isActivated WRITE setActivated NOTIFY activatedChanged)
    Q_PROPERTY(int priority READ priority WRITE setPriority NOTIFY priorityChanged)

public:
    explicit CSequencer(QObject *parent = nullptr);
    ~CSequencer() override;

    QString key() const { return m_key; }
    bool isEnabled() const { return m_enabled; }
    bool isActivated() const { return m_activated; }
    int priority() const { return m_priority; }

public slots:
    // An empty key withdraws the item from its turn.
    void setKey(const QString &newKey);
    void setActivated(bool newActivated);
    void setPriority(int newPriority);
    void setEnabled(int id);
    void delayedSetEnabled(int id);
    void protectedSetEnabled();

signals:
    void keyChanged(const QString &newKey);
    void enabledChanged(bool newEnabled);
    void activatedChanged(bool newActivated);
    void priorityChanged(int newPriority);

private:
    void withdraw();

    QPointer<CSequencerBackend> m_backend;
    QString m_key;
    int m_id = -1;
    int m_priority = 0;
    bool m_enabled = false;
    bool m_activated = false;
};
