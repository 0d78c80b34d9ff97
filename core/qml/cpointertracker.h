// Mirrors pointer input over a project's view into the engine's pointer display: the held mouse, the
// touch points and the last swipe. The player's and the editor's input filters share it.
#pragma once

#include "coreglobal.h"

class CPointersModel;
class QEvent;

class CORE_EXPORT CPointerTracker
{
public:
    // Shows what the event changes in the model. previousEventType is the type of the event the caller
    // saw before this one: a mouse move right after a touch (the platform's synthesised copy) leaves the
    // mouse mark alone. A swipe runs from a press or touch begin to its release or touch end.
    void track(const QEvent *event, int previousEventType, CPointersModel *model);

private:
    void trackMouse(const QEvent *event, int previousEventType, CPointersModel *model);
    static void trackTouches(const QEvent *event, CPointersModel *model);
    void trackSwipe(const QEvent *event, CPointersModel *model);

    int m_swipeStartX = 0;
    int m_swipeStartY = 0;
    bool m_pressed = false;
};
