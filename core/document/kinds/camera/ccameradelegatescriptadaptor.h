// The script face of a camera block: take a picture and choose the front or rear camera; the view acts.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CCameraDelegate;

class CORE_EXPORT CCameraDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CCameraDelegateScriptAdaptor(CCameraDelegate *delegate);

signals:
    void eventCaptured();

    void actionCapture();
    void actionSetFrontPosition();
    void actionSetRearPosition();
    void actionToggleCameraPosition();

protected slots:
    // Each logs and switches to script values; the view does the work on the action signal.
    void doActionCapture();
    void doActionSetFrontPosition();
    void doActionSetRearPosition();
    void doActionToggleCameraPosition();
};
