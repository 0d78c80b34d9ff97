// The player window: a Qt Quick view on the engine's QML engine that reports pointer activity (the engine
// resets its idle timer on both signals) and covers its screen again whenever that screen's geometry
// changes.
#pragma once

#include <QQuickView>

class CQuickView : public QQuickView
{
    Q_OBJECT

public:
    CQuickView(QQmlEngine *engine, QWindow *parent);

signals:
    void mouseMoved();
    void touched();

private slots:
    void on_screenGeometryChanged(QRect geometry);
    void on_screenChanged(QScreen *screen);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    QScreen *m_screen = nullptr;
};
