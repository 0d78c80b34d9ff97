/*
 * Starts a drag from a watched tool button once the pointer has moved far enough with the left
 * button held. watch() records the action's name and installs the filter, eventFilter() follows
 * press, move and release, and startDrag() takes its data from dragData(). Press and release are
 * passed on, so the button still sees a plain click.
 */
#include "cwidgetbuttondrag.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>

CWidgetButtonDrag::CWidgetButtonDrag(QObject *parent)
    : QObject(parent)
{
}

QString CWidgetButtonDrag::mimeType()
{
    return QStringLiteral("application/x-kestrova-widget");
}

// The caller owns the returned data; startDrag() passes it to the QDrag, which takes it over.
QMimeData *CWidgetButtonDrag::dragData(const QToolButton *button) const
{
    const auto found = m_actions.constFind(button);
    if (found == m_actions.cend())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(mimeType(), found->toUtf8());
    return data;
}

void CWidgetButtonDrag::watch(QToolButton *button, const QAction *action)
{
    if (!button || !action || action->objectName().isEmpty())
        return;
    // The name is read now, so renaming the action later does not change what a drag carries.
    m_actions.insert(button, action->objectName());
    button->installEventFilter(this);
    // The pointer serves as a key here and is not followed. Without the removal, a new button at
    // the same address would find the old name.
    connect(button, &QObject::destroyed, this, [this, button] { m_actions.remove(button); });
}

bool CWidgetButtonDrag::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    const QEvent::Type type = event->type();
    // Only mouse events are read as such: the button gets every other kind of event too.
    if (!button || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
                    && type != QEvent::MouseMove))
        return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        m_pressed = button;
        m_pressPosition = mouse->pos();
    } else if (type == QEvent::MouseButtonRelease) {
        m_pressed = nullptr;
    } else if (type == QEvent::MouseMove && m_pressed == button && (mouse->buttons() & Qt::LeftButton)
               && (mouse->pos() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        // The distance adds the horizontal and vertical moves since the press: with a drag
        // distance of 10, 6 across and 4 down are enough.
        startDrag(button);
        return true;
    }
    return false;
}

// The button is let go first: the drag takes the release, and a dragged button is no click.
void CWidgetButtonDrag::startDrag(QToolButton *button)
{
    m_pressed = nullptr;
    button->setDown(false);
    auto *drag = new QDrag(button);
    drag->setMimeData(dragData(button));
    drag->setPixmap(button->icon().pixmap(button->iconSize()));
    // Returns when the drag has ended; Qt deletes the QDrag itself.
    drag->exec(Qt::CopyAction);
}
