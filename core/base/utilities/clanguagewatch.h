// Counts the changes of the application's translators, so that a cache of translated texts can tell
// whether it is still current: it keeps the count it was filled at and compares it with the present one.
#pragma once

#include "coreglobal.h"

#include <QMutex>
#include <QObject>
#include <QPointer>

class CORE_EXPORT CLanguageWatch : public QObject
{
public:
    // The present count, from any thread. The first call for an application object starts watching it;
    // a new application object counts as a change.
    static int generation();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CLanguageWatch() = default;
    static CLanguageWatch &instance();
    void watchApplication();

    QMutex m_mutex;
    QPointer<QObject> m_watched;
    // The application object watched, for the check without the mutex; null once it is destroyed.
    QAtomicPointer<QObject> m_watchedNow;
    QAtomicInt m_generation;
};
