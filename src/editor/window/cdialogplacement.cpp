#include "cdialogplacement.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
bool isPlacedWindow(const QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return qobject_cast<const QDialog *>(widget) || type == Qt::Tool || type == Qt::Dialog;
}
}

CDialogPlacement::CDialogPlacement(QWidget *mainWindow, QObject *parent)
    : QObject(parent), m_mainWindow(mainWindow)
{
}

// Only the show the program asks for: a window the window manager maps again stays where the user left it.
bool CDialogPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget != m_mainWindow && isPlacedWindow(widget))
            keepOnScreen(widget);
    }
    return false;
}

bool CDialogPlacement::keepOnScreen(QWidget *window) const
{
    QScreen *screen = m_mainWindow ? m_mainWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QRect area = screen->availableGeometry();
    // The frame's margins are known once the window manager has framed the window (zero before).
    const QRect before = window->frameGeometry();
    const QSize margins = before.size() - window->size();
    const QSize fitting = window->size().boundedTo(area.size() - margins);
    if (fitting != window->size())
        window->resize(fitting.expandedTo(window->minimumSize()));
    const QSize frame = window->size() + margins;
    const int x = qMax(area.left(), qMin(before.left(), area.right() + 1 - frame.width()));
    const int y = qMax(area.top(), qMin(before.top(), area.bottom() + 1 - frame.height()));
    if (QPoint(x, y) != before.topLeft())
        window->move(x, y);
    return window->frameGeometry() != before;
}
