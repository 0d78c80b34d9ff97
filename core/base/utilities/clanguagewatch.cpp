#include "utilities/clanguagewatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

CLanguageWatch &CLanguageWatch::instance()
{
    // Made once and never destroyed: the application object may outlive any static.
    static CLanguageWatch *watch = new CLanguageWatch;
    return *watch;
}

int CLanguageWatch::generation()
{
    CLanguageWatch &watch = instance();
    watch.watchApplication();
    return watch.m_generation.loadAcquire();
}

// The application object hears of every translator installed or removed. The check without the mutex
// serves every call but the first for an application object.
void CLanguageWatch::watchApplication()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && m_watchedNow.loadAcquire() == app)
        return;
    QMutexLocker lock(&m_mutex);
    if (m_watched == app)
        return;
    m_generation.ref();
    m_watched = app;
    if (!app)
        return;
    if (thread() != app->thread() && thread() == QThread::currentThread())
        moveToThread(app->thread());
    app->installEventFilter(this);
    // Cleared before the object's memory can serve another application object.
    QObject::connect(app, &QObject::destroyed, [this] { m_watchedNow.storeRelease(nullptr); });
    m_watchedNow.storeRelease(app);
}

bool CLanguageWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_generation.ref();
    return QObject::eventFilter(watched, event);
}
