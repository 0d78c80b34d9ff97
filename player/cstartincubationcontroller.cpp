#include "cstartincubationcontroller.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimerEvent>

namespace {
// One slice of incubation; events (input, frames, timers) are handled between slices. A slice ends
// early when nothing is left to build, so it is this long only while the first page is being built:
// every frame drawn in between shows a page still incomplete, and each one made the GUI thread wait
// for the software renderer (40 ms slices took about an eighth longer to the first page).
constexpr int sliceMs = 400;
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
