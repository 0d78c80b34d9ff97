#include "cinputarea.h"

namespace {
constexpr ulong doublePressMs = 400;
constexpr int doublePressDistance = 20;
}

CInputArea::CInputArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    connect(this, &CInputArea::activeHoverChanged, this, &QQuickItem::setAcceptHoverEvents);
}

void CInputArea::setActiveHover(bool hover)
{
    if (hover == m_activeHover)
        return;
    m_activeHover = hover;
    emit activeHoverChanged(hover);
}

void CInputArea::mousePressEvent(QMouseEvent *event)
{
    const QPointF position = event->localPos();
    emit pressed(position.x(), position.y());
    // Not accepted: the items below receive the press as well.
    event->ignore();
    const QPoint point = position.toPoint();
    const ulong time = event->timestamp();
    if (m_hasLastPress && time >= m_lastPressTime && time - m_lastPressTime < doublePressMs
        && (point - m_lastPressPos).manhattanLength() < doublePressDistance)
        emit doublePressed(position.x(), position.y());
    m_hasLastPress = true;
    m_lastPressTime = time;
    m_lastPressPos = point;
}

void CInputArea::hoverEnterEvent(QHoverEvent *event)
{
    emit entered();
    QQuickItem::hoverEnterEvent(event);
}

void CInputArea::hoverLeaveEvent(QHoverEvent *event)
{
    emit leaved();
    QQuickItem::hoverLeaveEvent(event);
}
