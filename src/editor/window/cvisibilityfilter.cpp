/*
 * Turns a watched object's show and hide events into one signal and lets every event through.
 */
#include "cvisibilityfilter.h"

#include <QEvent>

bool CVisibilityFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        emit visibleChanged(true);
    else if (event->type() == QEvent::Hide)
        emit visibleChanged(false);
    return QObject::eventFilter(watched, event);
}
