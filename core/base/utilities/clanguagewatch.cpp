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

// The application object hears of every translator installed or removed.
void CLanguageWatch::watchApplication()
{
    QMutexLocker lock(&m_mutex);
    QCoreApplication *app = QCoreApplication::instance();
    if (m_watched == app)
        return;
    m_generation.ref();
    m_watched = app;
    if (!app)
        return;
    if (thread() != app->thread() && thread() == QThread::currentThread())
        moveToThread(app->thread());
    app->installEventFilter(this);
}

bool CLanguageWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_generation.ref();
    return QObject::eventFilter(watched, event);
}
