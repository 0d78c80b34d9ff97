#include "capplicationeventfilter.h"

#include <QFileOpenEvent>

CApplicationEventFilter::CApplicationEventFilter(QObject *parent)
    : QObject(parent)
{
}

bool CApplicationEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        auto *open = static_cast<QFileOpenEvent *>(event);
        if (!open->file().isEmpty()) {
            emit fileEvent(open->file());
            open->accept();
        } else if (open->url().isValid()) {
            emit urlEvent(open->url());
            open->accept();
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched && watched->inherits("QWidgetWindow")) {
        emit pressedOutOfQuickView();
    }
    return false;
}
