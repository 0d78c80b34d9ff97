// The facade through which the QML scenes share, view and edit files with other applications, set up
// the device's status and navigation bars and ask for device and application facts. It forwards each
// call to a platform back end and re-emits the back end's results as its own signals. The desktop
// engine creates no instance; mobile platforms publish one as "shareUtils".
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class PlatformShareUtils;

class CORE_EXPORT ShareUtils : public QObject
{
    Q_OBJECT

public:
    // The back end is not owned; its result signals are wired to the slots below.
    explicit ShareUtils(PlatformShareUtils *backEnd, QObject *parent = nullptr);

    Q_INVOKABLE bool checkMimeTypeView(const QString &mimeType);
    Q_INVOKABLE bool checkMimeTypeEdit(const QString &mimeType);
    Q_INVOKABLE void share(const QString &text, const QUrl &url);
    Q_INVOKABLE void sendFile(const QString &filePath, const QString &title, const QString &mimeType,
                              int requestId);
    Q_INVOKABLE void viewFile(const QString &filePath, const QString &title, const QString &mimeType,
                              int requestId);
    Q_INVOKABLE void editFile(const QString &filePath, const QString &title, const QString &mimeType,
                              int requestId);
    Q_INVOKABLE void checkPendingIntents(const QString &workingDirPath);
    Q_INVOKABLE void setStatusBarVisibility(bool visible);
    Q_INVOKABLE void setStatusBarColor(float r, float g, float b, float a);
    Q_INVOKABLE void setStatusBarFontColorLight(bool light);
    Q_INVOKABLE void setContentBehindStatusBar(bool state);
    Q_INVOKABLE void setNavigationBarVisible(bool visible);
    Q_INVOKABLE void setOrientation(int orientation);
    // Opens the address with the system's handler; the back end is not involved.
    Q_INVOKABLE void openUrl(const QString &url);
    Q_INVOKABLE QString getAppGroupFolder();
    Q_INVOKABLE QString getAppVersion();
    Q_INVOKABLE QString getAppBundle();
    Q_INVOKABLE QString getAppPid();
    // The back end's address without surrounding blanks and without the placeholder word "undefined".
    Q_INVOKABLE QString getAppFirebaseUrl();
    Q_INVOKABLE bool getAppUsedpush();
    Q_INVOKABLE QString getDeviceId();
    Q_INVOKABLE QString deviceName();
    Q_INVOKABLE QString deviceOS();
    Q_INVOKABLE QString deviceID();
    Q_INVOKABLE bool getDarkMode();
    Q_INVOKABLE QString getSystemFont();

signals:
    void shareEditDone(int requestCode);
    void shareFinished(int requestCode);
    void shareNoAppAvailable(int requestCode);
    void shareError(int requestCode, const QString &message);
    void fileUrlReceived(const QString &url);
    void fileReceivedAndSaved(const QString &url);

public slots:
    void onShareEditDone(int requestCode);
    void onShareFinished(int requestCode);
    void onShareNoAppAvailable(int requestCode);
    void onShareError(int requestCode, const QString &message);
    void onFileUrlReceived(const QString &url);
    void onFileReceivedAndSaved(const QString &url);
    // Takes "hidden" rather than "visible": passes the negated value to the back end.
    void setStatusBarVisibilitySlot(bool visible);

private:
    QPointer<PlatformShareUtils> m_backEnd;
};
