/*
 * Turns a double click into a signal and lets each event continue to its target.
 */
#include "cguieventfilter.h"

#include <QMouseEvent>

CGuiEventFilter::CGuiEventFilter(QObject *parent)
    : QObject(parent)
{
}

bool CGuiEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        emit doubleClicked(watched, static_cast<QMouseEvent *>(event)->pos());
    return false;
}
