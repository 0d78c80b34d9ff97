// Script adaptor of the project root: project-wide events and those it gathers from its pages.
#pragma once

#include "cscriptadaptor.h"
#include "csignallink.h"

class CMagazine;
class CPage;

class CORE_EXPORT CMagazineScriptAdaptor : public CScriptAdaptor
{
    Q_OBJECT

public:
    explicit CMagazineScriptAdaptor(CMagazine *magazine);

    CGeneratedClass *base() const override;
    void pageAddedEvent(CPage *page);
    void beforePageRemovedEvent(CPage *page);

signals:
    void eventOnlineStatus();
    void eventMouseMoved();
    void eventDownloadProgress();
    void eventDownloadError();
    void eventDownloadFinished();
    void eventIncoming();
    void eventIncomingContact();
    void eventPickerClosed();
    void eventShareFileFinished();
    void eventDarkMode();
    void eventFirebaseAuthError();
    void eventExpandItemEnd();
    void eventOpenedProject();
    void eventMouseOver();
    void eventItemExpandToggled();
    // Raised by the magazine and root scenes (orientation, keys, the back key, entering a page).
    void eventEnteredPage();
    void eventOrientation();
    void eventScreenOrientation();
    // Raised by the sensor scenes on every new reading.
    void eventSensor();
    void eventKeyPressed();
    void eventKeyReleased();
    void eventKeyHold();
    void eventAndroidBackPressed();
    // Actions the magazine scene carries out: close, turn the screen, print, save the view as an image.
    void actionQuit();
    void actionRotate();
    void actionPrint();
    void actionSaveAsImage(const QString &fileName);
    // Shrinks every expanded block and group of every page before another item expands.
    void actionShrinkAll();

private:
    void linkPageTree(CPage *page, CSignalLink::Action action);

    CMagazine *m_magazine;
};
