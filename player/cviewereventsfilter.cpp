/*
 * Watches the window's events without consuming them: each one feeds the pointer tracker, may take
 * focus from a text field and may quit the player, then goes on to the window.
 */
#include "cviewereventsfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QTouchEvent>

namespace {
std::function<void()> &quitHook()
{
    // One hook shared by all filters, created on first use.
    static std::function<void()> hook;
    return hook;
}

// Where a mouse button or the first finger went down, in the window; false for any other event.
bool pressPoint(const QEvent *event, QPointF *at)
{
    if (event->type() == QEvent::MouseButtonPress) {
        *at = static_cast<const QMouseEvent *>(event)->windowPos();
        return true;
    }
    if (event->type() != QEvent::TouchBegin)
        return false;
    const QList<QTouchEvent::TouchPoint> &points = static_cast<const QTouchEvent *>(event)->touchPoints();
    if (points.isEmpty())
        return false;
    *at = points.constFirst().scenePos();
    return true;
}
}

CViewerEventsFilter::CViewerEventsFilter(QObject *parent)
    : QObject(parent)
{
}

void CViewerEventsFilter::setQuitHook(std::function<void()> hook)
{
    // An empty hook brings back the ordinary quit.
    quitHook() = std::move(hook);
}

bool CViewerEventsFilter::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched)
    m_pointerTracker.track(event, m_previousEventType, m_pointersModel);
    releaseTextField(watched, event);
    quitOnEscape(event);
    // Stored last, because the tracker above needs the type of the event before this one.
    m_previousEventType = event->type();
    return false;
}

void CViewerEventsFilter::releaseTextField(QObject *watched, const QEvent *event)
{
    QPointF at;
    if (!pressPoint(event, &at))
        return;
    // For a watched object that is not a Quick view nothing is released.
    auto *view = qobject_cast<QQuickView *>(watched);
    QQuickItem *field = view ? view->activeFocusItem() : nullptr;
    // The text item classes are private to Qt Quick, so they are matched by name. contains()
    // expects the item's own coordinates, hence the mapping.
    if (!field || !(field->inherits("QQuickTextInput") || field->inherits("QQuickTextEdit"))
        || field->contains(field->mapFromScene(at)))
        return;
    QQuickItem *root = view->rootObject();
    auto *page = root ? root->property("magazineRoot").value<QQuickItem *>() : nullptr;
    // This runs before the scene gets the press, so another text field under the pointer can still
    // take the focus from the page.
    if (page)
        page->forceActiveFocus(Qt::MouseFocusReason);
    else
        field->setFocus(false);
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
    // A hook that is set replaces the quit altogether; the key press still reaches the scene.
    if (quitHook())
        quitHook()();
    else
        QCoreApplication::quit();
}
