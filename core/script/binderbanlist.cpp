/*
 * Silences binders for a limited time, held in two parallel vectors that must change together at
 * the same index. ban() starts one shared timer, and onTimer() counts the entries down and stops
 * it once none is left. After forget() empties the list, the next tick stops it.
 */
#include "binderbanlist.h"

#include <QCoreApplication>
#include <QPointer>

BinderBanList::BinderBanList()
    : QObject(QCoreApplication::instance())
{
    m_timer.setInterval(tick);
    connect(&m_timer, &QTimer::timeout, this, &BinderBanList::onTimer);
}

namespace {
QPointer<BinderBanList> &current()
{
    // The application object owns the list; QPointer turns null when it is deleted, so a late
    // forget() finds no list.
    static QPointer<BinderBanList> list;
    return list;
}
}

BinderBanList *BinderBanList::instance()
{
    QPointer<BinderBanList> &list = current();
    if (!list)
        list = new BinderBanList;
    return list;
}

void BinderBanList::ban(CScriptingBinder *binder)
{
    if (m_bannedBinders.contains(binder))
        return;
    m_bannedBinders.append(binder);
    m_remainingTimes.append(banTime);
    m_timer.start();
}

void BinderBanList::forget(const CScriptingBinder *binder)
{
    BinderBanList *list = current();
    const int index = list ? list->m_bannedBinders.indexOf(binder) : -1;
    if (index < 0)
        return;
    list->m_bannedBinders.remove(index);
    list->m_remainingTimes.remove(index);
}

void BinderBanList::onTimer()
{
    for (int i = m_bannedBinders.size() - 1; i >= 0; --i) {
        // From 1000 at 100 a tick, ten ticks reach 0 and the eleventh removes the entry.
        if (m_remainingTimes.at(i) < m_timer.interval()) {
            m_bannedBinders.remove(i);
            m_remainingTimes.remove(i);
        } else {
            m_remainingTimes[i] -= m_timer.interval();
        }
    }
    if (m_bannedBinders.isEmpty())
        m_timer.stop();
}
