/*
 * Translates mouse and touch events into calls on the pointer model. Each event passes through
 * three independent steps, for the mouse mark, the touch marks and the swipe, and each step picks
 * the event types it needs. Only the swipe keeps state between events: the start point and whether
 * a press is open. The casts rely on the event's type, so the type is tested before each one.
 */
#include "cpointertracker.h"

#include "tree/cpointersmodel.h"

#include <QMouseEvent>
#include <QTouchEvent>

namespace {
// The last touch point's position, each coordinate truncated; (0, 0) without a point.
QPoint lastTouchPoint(const QEvent *event)
{
    // Callers pass touch events only; the cast itself checks nothing.
    const auto *touch = static_cast<const QTouchEvent *>(event);
    if (touch->touchPoints().isEmpty())
        return QPoint();
    const QPointF position = touch->touchPoints().constLast().pos();
    return QPoint(int(position.x()), int(position.y()));
}
}

void CPointerTracker::track(const QEvent *event, int previousEventType, CPointersModel *model)
{
    // Without a model the event isn't remembered either, so a press seen now starts no swipe.
    if (!model)
        return;
    trackMouse(event, previousEventType, model);
    trackTouches(event, model);
    trackSwipe(event, model);
}

void CPointerTracker::trackMouse(const QEvent *event, int previousEventType, CPointersModel *model)
{
    if (event->type() == QEvent::MouseMove && previousEventType != QEvent::TouchBegin
        && previousEventType != QEvent::TouchUpdate) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        // A move with no button held is mere hovering and removes the mark.
        if (mouse->buttons() != Qt::NoButton)
            model->setMouseData(mouse->pos().x(), mouse->pos().y());
        else
            model->hideMouse();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        model->hideMouse();
    }
}

void CPointerTracker::trackTouches(const QEvent *event, CPointersModel *model)
{
    if (event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchUpdate) {
        // Cleared first, so a point missing from this event loses its mark; those still listed are
        // set again below.
        model->hideTouches();
        for (const QTouchEvent::TouchPoint &point : static_cast<const QTouchEvent *>(event)->touchPoints())
            model->setTouchesData(point.id(), point.pos().x(), point.pos().y());
    } else if (event->type() == QEvent::TouchEnd) {
        model->hideTouches();
    }
}

// Stores the start on a press or touch begin and reports the distance on the release. A press at
// (10, 20) released at (110, 15) gives (100, -5): positive x is to the right, positive y is down.
void CPointerTracker::trackSwipe(const QEvent *event, CPointersModel *model)
{
    QPoint end;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin: {
        const QPoint start = event->type() == QEvent::TouchBegin
                                 ? lastTouchPoint(event)
                                 : static_cast<const QMouseEvent *>(event)->pos();
        m_swipeStartX = start.x();
        m_swipeStartY = start.y();
        m_pressed = true;
        return;
    }
    case QEvent::MouseButtonRelease:
        end = static_cast<const QMouseEvent *>(event)->pos();
        break;
    case QEvent::TouchEnd:
        end = lastTouchPoint(event);
        break;
    default:
        return;
    }
    // A release without a stored press reports nothing, and clearing the flag below makes one
    // press yield at most one swipe.
    if (m_pressed)
        model->setSwipeData(end.x() - m_swipeStartX, end.y() - m_swipeStartY);
    m_pressed = false;
}
