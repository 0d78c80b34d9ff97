// Lets the top bar's widget buttons be dragged onto the page view: a press on a button and a move beyond
// the drag distance start a drag whose data names the button's action; the view hands a drop back to the
// window, which adds that action's widget at the drop point. A click stays a click.
#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QAction;
class QMimeData;
class QToolButton;

class CWidgetButtonDrag : public QObject
{
    Q_OBJECT

public:
    explicit CWidgetButtonDrag(QObject *parent = nullptr);

    // The drag's data format; its data is the object name of the button's action.
    static QString mimeType();
    // The data a drag of the button carries; null for a button that is not watched.
    QMimeData *dragData(const QToolButton *button) const;
    void watch(QToolButton *button, const QAction *action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startDrag(QToolButton *button);

    QHash<const QToolButton *, QString> m_actions;
    QPointer<QToolButton> m_pressed;
    QPoint m_pressPosition;
};
