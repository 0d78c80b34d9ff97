// Incubates the viewer scene's asynchronous objects (its loaders' pages and blocks) while the player
// starts: in long slices, whenever the event loop is idle, instead of the window's third of a frame
// beside each animation frame. The magazine's fade-in runs while its first page loads: with the
// window's controller the page was built a few milliseconds per frame, and the GUI thread spent the
// rest of each frame waiting for the render thread. Once the first page is ready and nothing is left
// to incubate, the window's own controller takes over again, so later page loads keep animations smooth.
#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QQmlIncubationController>

class QQuickWindow;

class CStartIncubationController : public QObject, public QQmlIncubationController
{
    Q_OBJECT

public:
    explicit CStartIncubationController(QObject *parent = nullptr);

    // Installs this controller on the engine; before a view is made on it, or the view installs its own.
    void install(QQmlEngine *engine);
    // The start is over: the window's controller takes over as soon as no object is incubating.
    void handOver(QQuickWindow *window);
    bool isHandedOver() const { return m_handedOver; }

protected:
    void incubatingObjectCountChanged(int count) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void handOverWhenIdle();

    QBasicTimer m_slices;
    QQuickWindow *m_window = nullptr;
    bool m_handedOver = false;
};
