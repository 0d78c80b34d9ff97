// The scripting binders that the loop guard silenced after an endless chain of rules, each for about a
// second: one list for the process.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QTimer>
#include <QVector>

class CScriptingBinder;

class CORE_EXPORT BinderBanList : public QObject
{
    Q_OBJECT

public:
    static constexpr int banTime = 1000;
    static constexpr int tick = 100;

    // Made on first use; it lives as long as the application object.
    static BinderBanList *instance();

    bool isBanned(const CScriptingBinder *binder) const { return m_bannedBinders.contains(binder); }
    // Bans a binder not yet banned for banTime and restarts the tick; a banned one keeps its time.
    void ban(CScriptingBinder *binder);
    // A destroyed binder leaves the list at once, so a new binder at the same address is not banned.
    // Makes no list when there is none.
    static void forget(const CScriptingBinder *binder);

protected slots:
    // Ends the bans whose time ran out; the others lose one tick.
    void onTimer();

private:
    BinderBanList();

    QTimer m_timer;
    QVector<const CScriptingBinder *> m_bannedBinders;
    QVector<int> m_remainingTimes;
};
