#include "cviewereventsfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {
std::function<void()> &quitHook()
{
    static std::function<void()> hook;
    return hook;
}
}

CViewerEventsFilter::CViewerEventsFilter(QObject *parent)
    : QObject(parent)
{
}

void CViewerEventsFilter::setQuitHook(std::function<void()> hook)
{
    quitHook() = std::move(hook);
}

bool CViewerEventsFilter::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched)
    m_pointerTracker.track(event, m_previousEventType, m_pointersModel);
    quitOnEscape(event);
    m_previousEventType = event->type();
    return false;
}

void CViewerEventsFilter::handleURL(QUrl url)
{
    emit incomingURL(url.toString());
}

// Only the generic player quits on Escape; an exported application (named by its own id) keeps running.
void CViewerEventsFilter::quitOnEscape(const QEvent *event)
{
    if (QCoreApplication::applicationName() != QLatin1String("KestrovaPlayer")
        || event->type() != QEvent::KeyPress
        || static_cast<const QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return;
    if (quitHook())
        quitHook()();
    else
        QCoreApplication::quit();
}
