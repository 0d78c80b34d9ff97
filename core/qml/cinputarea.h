// A press, double-press and hover detector that never swallows presses: items below it still get them.
#pragma once

#include "coreglobal.h"

#include <QQuickItem>

class CORE_EXPORT CInputArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool activeHover READ activeHover WRITE setActiveHover NOTIFY activeHoverChanged)

public:
    explicit CInputArea(QQuickItem *parent = nullptr);

    bool activeHover() const { return m_activeHover; }
    void setActiveHover(bool hover);

signals:
    void pressed(double pressedX, double pressedY);
    // A second press less than 400 ms (by the events' timestamps) and 20 px (Manhattan) after the last.
    void doublePressed(double pressedX, double pressedY);
    void activeHoverChanged(bool hover);
    void entered();
    void leaved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    bool m_activeHover = false;
    bool m_hasLastPress = false;
    ulong m_lastPressTime = 0;
    QPoint m_lastPressPos;
};
