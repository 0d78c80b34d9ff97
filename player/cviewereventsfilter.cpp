#include "cviewereventsfilter.h"

#include "cpointersmodel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTouchEvent>

namespace {
std::function<void()> &quitHook()
{
    static std::function<void()> hook;
    return hook;
}

// The last touch point's position, each coordinate truncated; (0, 0) without a point.
QPoint lastTouchPoint(const QEvent *event)
{
    const auto *touch = static_cast<const QTouchEvent *>(event);
    if (touch->touchPoints().isEmpty())
        return QPoint();
    const QPointF position = touch->touchPoints().constLast().pos();
    return QPoint(int(position.x()), int(position.y()));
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
    if (m_pointersModel) {
        trackMouse(event);
        trackTouches(event);
        trackSwipe(event);
    }
    quitOnEscape(event);
    m_previousEventType = event->type();
    return false;
}

void CViewerEventsFilter::handleURL(QUrl url)
{
    emit incomingURL(url.toString());
}

// A mouse move synthesised from a touch (it follows the touch event at once) leaves the mouse mark alone.
void CViewerEventsFilter::trackMouse(const QEvent *event)
{
    if (event->type() == QEvent::MouseMove && m_previousEventType != QEvent::TouchBegin
        && m_previousEventType != QEvent::TouchUpdate) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        if (mouse->buttons() != Qt::NoButton)
            m_pointersModel->setMouseData(mouse->pos().x(), mouse->pos().y());
        else
            m_pointersModel->hideMouse();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pointersModel->hideMouse();
    }
}

void CViewerEventsFilter::trackTouches(const QEvent *event)
{
    if (event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchUpdate) {
        m_pointersModel->hideTouches();
        for (const QTouchEvent::TouchPoint &point : static_cast<const QTouchEvent *>(event)->touchPoints())
            m_pointersModel->setTouchesData(point.id(), point.pos().x(), point.pos().y());
    } else if (event->type() == QEvent::TouchEnd) {
        m_pointersModel->hideTouches();
    }
}

void CViewerEventsFilter::trackSwipe(const QEvent *event)
{
    QPoint end;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint start = static_cast<const QMouseEvent *>(event)->pos();
        m_swipeStartX = start.x();
        m_swipeStartY = start.y();
        m_pressed = true;
        return;
    }
    case QEvent::TouchBegin: {
        const QPoint start = lastTouchPoint(event);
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
    if (m_pressed)
        m_pointersModel->setSwipeData(end.x() - m_swipeStartX, end.y() - m_swipeStartY);
    m_pressed = false;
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
