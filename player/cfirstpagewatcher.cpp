#include "cfirstpagewatcher.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
constexpr int shownState = 5;
constexpr int errorState = 3;

QQuickItem *itemProperty(const QObject *object, const char *name)
{
    return object ? object->property(name).value<QQuickItem *>() : nullptr;
}
}

CFirstPageWatcher::CFirstPageWatcher(QQuickWindow *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    m_poll.setInterval(10);
    connect(&m_poll, &QTimer::timeout, this, &CFirstPageWatcher::check);
    // Queued: in the threaded render loop frames are swapped on the render thread.
    connect(m_window, &QQuickWindow::frameSwapped, this, &CFirstPageWatcher::frameSwapped,
            Qt::QueuedConnection);
}

void CFirstPageWatcher::start(QQuickItem *viewer)
{
    m_viewer = viewer;
    // The error state lasts one turn of the event loop (the scene resets it), so it is caught as it is set.
    connect(viewer, SIGNAL(viewerStateChanged()), this, SLOT(stateChanged()));
    m_poll.start();
}

void CFirstPageWatcher::stateChanged()
{
    if (m_viewer->property("viewerState").toInt() == errorState)
        m_failed = true;
}

QQuickItem *CFirstPageWatcher::errorScreen() const
{
    return m_viewer ? m_viewer->findChild<QQuickItem *>(QStringLiteral("errorLoadingText")) : nullptr;
}

QString CFirstPageWatcher::errorText() const
{
    const QQuickItem *screen = errorScreen();
    if (!screen)
        return QString();
    const QString reason = screen->property("reason").toString();
    return screen->property("text").toString() + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
}

bool CFirstPageWatcher::isPageReady(const QQuickItem *viewer, bool fadedIn)
{
    if (!viewer || viewer->property("viewerState").toInt() != shownState)
        return false;
    const QQuickItem *magazine = itemProperty(viewer, "magazineRoot");
    const QQuickItem *page = itemProperty(itemProperty(magazine, "pagesZone"), "currentPage");
    return magazine && page && page->property("pageLoaded").toBool()
           && (!fadedIn || magazine->opacity() >= 1.0);
}

// Once a state is reached, the next frame swapped shows it; a repaint is asked for in case nothing moves.
void CFirstPageWatcher::check()
{
    if (m_pending != Outcome::None)
        return;
    if (m_reached == Outcome::None && isPageReady(m_viewer, false))
        m_pending = Outcome::Ready;
    else if (m_reached == Outcome::Ready && isPageReady(m_viewer, true))
        m_pending = Outcome::Shown;
    else if (m_failed && errorScreen())
        m_pending = Outcome::Failed;
    else
        return;
    m_window->update();
}

void CFirstPageWatcher::frameSwapped()
{
    const Outcome outcome = m_pending;
    if (outcome == Outcome::None)
        return;
    m_pending = Outcome::None;
    m_reached = outcome;
    if (outcome == Outcome::Ready) {
        emit pageReady();
        return;
    }
    m_poll.stop();
    if (outcome == Outcome::Shown)
        emit firstPageShown();
    else
        emit loadFailed();
}
