#include "cstartincubationcontroller.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimerEvent>

namespace {
// One slice of incubation; events (input, frames, timers) are handled between slices. Longer than a
// frame of the software renderer, so the GUI thread does not wait for the render thread between them.
constexpr int sliceMs = 40;
}

CStartIncubationController::CStartIncubationController(QObject *parent)
    : QObject(parent)
{
}

void CStartIncubationController::install(QQmlEngine *engine)
{
    engine->setIncubationController(this);
}

void CStartIncubationController::handOver(QQuickWindow *window)
{
    m_window = window;
    handOverWhenIdle();
}

void CStartIncubationController::incubatingObjectCountChanged(int count)
{
    if (count > 0 && !m_slices.isActive())
        m_slices.start(0, this);
}

void CStartIncubationController::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_slices.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    incubateFor(sliceMs);
    if (incubatingObjectCount() == 0) {
        m_slices.stop();
        handOverWhenIdle();
    }
}

// The window's controller learns of objects only as their number changes: it takes over with none left.
void CStartIncubationController::handOverWhenIdle()
{
    QQmlEngine *owner = engine();
    if (!m_window || m_handedOver || !owner || incubatingObjectCount() > 0)
        return;
    m_handedOver = true;
    m_slices.stop();
    owner->setIncubationController(m_window->incubationController());
}
