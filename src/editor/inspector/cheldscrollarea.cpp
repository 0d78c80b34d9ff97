/*
 * Puts off handing a widget to QScrollArea until the page around it is placed. setWidget either
 * passes the widget on or keeps it in m_held and watches the top widget; a new parent there, or
 * the area's own polish, calls placeHeld.
 */
#include "cheldscrollarea.h"

#include <QEvent>

CHeldScrollArea::CHeldScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
}

CHeldScrollArea::~CHeldScrollArea() = default;

void CHeldScrollArea::setWidget(QWidget *widget)
{
    if (!widget)
        return;
    QWidget *top = window();
    if (top == this || top->isVisible()) {
        QScrollArea::setWidget(widget);
        return;
    }
    // The area owns the widget from now on; one held before goes, as QScrollArea drops its old widget.
    if (widget->parentWidget())
        widget->setParent(nullptr);
    m_held.reset(widget);
    if (m_unplacedTop != top) {
        if (m_unplacedTop)
            m_unplacedTop->removeEventFilter(this);
        m_unplacedTop = top;
        top->installEventFilter(this);
    }
}

void CHeldScrollArea::placeHeld()
{
    // Watching ends before the widget is placed, and release() empties m_held, so a second trigger
    // finds nothing left to do.
    if (m_unplacedTop) {
        m_unplacedTop->removeEventFilter(this);
        m_unplacedTop = nullptr;
    }
    if (m_held)
        QScrollArea::setWidget(m_held.release());
}

bool CHeldScrollArea::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        placeHeld();
    return QScrollArea::event(event);
}

bool CHeldScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_unplacedTop && event->type() == QEvent::ParentChange && m_unplacedTop->parentWidget())
        placeHeld();
    return QScrollArea::eventFilter(watched, event);
}
