// Script adaptor of the project root: the project-wide events, those it gathers from its pages, and the
// project-wide actions (navigation and history, shrinking, downloads, files, links, dark mode, unloading,
// and the cloud hooks that QML outside the engine serves).
#pragma once

#include "adaptors/cscriptadaptor.h"
#include "utilities/csignallink.h"

class CMagazine;
class CPage;

class CORE_EXPORT CMagazineScriptAdaptor : public CScriptAdaptor
{
    Q_OBJECT

public:
    explicit CMagazineScriptAdaptor(CMagazine *magazine = nullptr);

    CGeneratedClass *base() const override;
    // Connects (or disconnects) the page's and its sub-pages' item events to the project events.
    void pageAddedEvent(CPage *page);
    void beforePageRemovedEvent(CPage *page);

signals:
    // Raised when the controller ends or starts a page change, and by the scenes and the editor.
    void eventEnteredPage();
    void eventLeavedPage();
    void eventOpenedProject();
    void eventOrientation();
    void eventScreenOrientation();
    // Raised by the sensor scenes on every new reading.
    void eventSensor();
    void eventExpandItem();
    void eventShrinkItem();
    void eventStopAll();
    void eventKeyPressed();
    void eventKeyReleased();
    void eventKeyHold();
    void eventAndroidBackPressed();
    // Any page's item pressed, clicked or hovered.
    void eventPressed();
    void eventClicked();
    void eventMouseMoved();
    void eventMouseOver();
    void eventOnlineStatus();
    void eventShrinkItemEnd();
    void eventExpandItemEnd();
    void eventSwipeLeft();
    void eventSwipeRight();
    void eventSwipeUp();
    void eventSwipeDown();
    void eventIncoming();
    void eventIncomingContact();
    void eventShareFileFinished();
    void eventPickerClosed();
    void eventPushNotification();
    void eventDarkMode();
    // The root sets its download properties before it raises these.
    void eventDownloadFinished();
    void eventDownloadError();
    void eventDownloadProgress();
    // Cloud sign-in and storage: raised by QML outside the engine (the error also by the root).
    void eventFirebaseAuthSignedChanged();
    void eventFirebaseAuthSignedIn();
    void eventFirebaseAuthSignedOut();
    void eventFirebaseAuthPhoneCode();
    void eventFirebaseAuthEmailSent();
    void eventFirebaseAuthEmailReset();
    void eventFirebaseAuthProfileUpdated();
    void eventFirebaseAuthError();
    void eventFirebaseStorageUploaded();
    void eventFirebaseStorageError();

    void actionShowObjectByNum(int num);
    void actionShowObjectByName(const QString &name);
    void actionShowObjectById(int id);
    void actionTurnForward();
    void actionTurnBackward();
    void actionExecute(const QString &code);
    // The magazine scene closes, turns the screen, prints and saves the view as an image.
    void actionQuit();
    void actionRotate();
    void actionPrint();
    // Shrinks every expanded block and group of every page.
    void actionShrinkAll();
    void actionStopAll();
    void actionSaveAsImage(const QString &fileName);
    void actionSaveToFile(const QString &fileName, const QString &text, bool overwrite);
    void actionBackward();
    void actionForward();
    void actionOpenUrl(const QString &url);
    void actionOpenUrlScheme(const QString &scheme, const QString &url);
    void actionShareFile(const QString &url, const QString &title);
    void actionUnloadUnusedPages();
    void actionOpenCameraPicker();
    void actionOpenPhotoPicker();
    void actionOpenContactPicker();
    void actionSetDarkMode(bool active);
    void actionDownload(const QString &url);
    void actionRemoveDownloads(const QString &filename);
    void actionAbortDownloads();
    void actionGetDownloadedFileByIndex(int index);
    void actionGetDownloadedFileByName(const QString &filename);
    void actionClearProjectCache();
    // Cloud sign-in, topics and storage: logged only; QML outside the engine serves them.
    void actionFirebaseAuthGoogle();
    void actionFirebaseAuthFacebook();
    void actionFirebaseAuthEmailRegister(const QString &email, const QString &password);
    void actionFirebaseAuthEmailSignin(const QString &email, const QString &password);
    void actionFirebaseAuthEmailReset(const QString &email);
    void actionFirebaseAuthPhoneRegister(const QString &phone);
    void actionFirebaseAuthPhoneCode(const QString &code);
    void actionFirebaseAuthSignOut();
    void actionFirebaseAuthDeleteUser();
    void actionFirebaseAuthSetEmail(const QString &email);
    void actionFirebaseAuthSetUserName(const QString &name);
    void actionFirebaseAuthSetUserPhoto(const QString &photo);
    void actionFirebaseSubscribeTopic(const QString &topic);
    void actionFirebaseUnsubscribeTopic(const QString &topic);
    void actionFirebaseStorageUpload(const QString &filename, const QString &path);
    void actionFirebaseStorageRemove(const QString &filename);

protected slots:
    void doActionShowObjectByNum(int num);
    void doActionShowObjectByName(const QString &name);
    void doActionShowObjectById(int id);
    void doActionTurnForward();
    void doActionTurnBackward();
    void doActionExecute(const QString &code);
    void doActionQuit();
    void doActionRotate();
    void doActionPrint();
    void doActionShrinkAll();
    void doActionStopAll();
    void doActionSaveAsImage(const QString &fileName);
    void doActionSaveToFile(const QString &fileName, const QString &text, bool overwrite);
    void doActionBackward();
    void doActionForward();
    void doActionOpenUrl(const QString &url);
    void doActionOpenUrlScheme(const QString &scheme, const QString &url);
    void doActionShareFile(const QString &url, const QString &title);
    void doActionUnloadUnusedPages();
    void doActionOpenCameraPicker();
    void doActionOpenPhotoPicker();
    void doActionOpenContactPicker();
    void doActionSetDarkMode(bool active);
    void doActionDownload(const QString &url);
    void doActionRemoveDownloads(const QString &filename);
    void doActionAbortDownloads();
    void doActionGetDownloadedFileByIndex(int index);
    void doActionGetDownloadedFileByName(const QString &filename);
    void doActionClearProjectCache();
    void doActionFirebaseAuthGoogle();
    void doActionFirebaseAuthFacebook();
    void doActionFirebaseAuthEmailRegister(const QString &email, const QString &password);
    void doActionFirebaseAuthEmailSignin(const QString &email, const QString &password);
    void doActionFirebaseAuthEmailReset(const QString &email);
    void doActionFirebaseAuthPhoneRegister(const QString &phone);
    void doActionFirebaseAuthPhoneCode(const QString &code);
    void doActionFirebaseAuthSignOut();
    void doActionFirebaseAuthDeleteUser();
    void doActionFirebaseAuthSetEmail(const QString &email);
    void doActionFirebaseAuthSetUserName(const QString &name);
    void doActionFirebaseAuthSetUserPhoto(const QString &photo);
    void doActionFirebaseSubscribeTopic(const QString &topic);
    void doActionFirebaseUnsubscribeTopic(const QString &topic);
    void doActionFirebaseStorageUpload(const QString &filename, const QString &path);
    void doActionFirebaseStorageRemove(const QString &filename);

    // Finds the expanded item of the project and raises eventExpandItem.
    void onItemExpandToggled();
    void onItemShrinkToggled();
    void onPageChangingInProgressChanged(bool inProgress);

private:
    void linkPageTree(CPage *page, CSignalLink::Action action);
    // Every page's script adaptor gets the action emitted, in absolute page order.
    template<typename Action>
    void emitOnPages(Action action);
    // The page change shared by the navigation actions: shrink every item, then ask for the number.
    void showPageNumber(int number);
    // The history move shared by backward and forward; moved tells whether the index moved.
    void showHistoryPage(bool moved);

    CMagazine *m_magazine;
};
