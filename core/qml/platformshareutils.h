// The platform back end of ShareUtils: each mobile platform derives from it and answers the facade's
// calls; its signals carry the results of share, view and edit requests back to the facade. The base
// answers every call with nothing, so a platform overrides only what it supports.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QUrl>

class CORE_EXPORT PlatformShareUtils : public QObject
{
    Q_OBJECT

public:
    explicit PlatformShareUtils(QObject *parent = nullptr);

    virtual bool checkMimeTypeView(const QString &mimeType);
    virtual bool checkMimeTypeEdit(const QString &mimeType);
    virtual void share(const QString &text, const QUrl &url);
    virtual void sendFile(const QString &filePath, const QString &title, const QString &mimeType,
                          int requestId);
    virtual void viewFile(const QString &filePath, const QString &title, const QString &mimeType,
                          int requestId);
    virtual void editFile(const QString &filePath, const QString &title, const QString &mimeType,
                          int requestId);
    virtual void checkPendingIntents(const QString &workingDirPath);
    virtual void setStatusBarVisibility(bool visible);
    virtual void setStatusBarColor(float r, float g, float b, float a);
    virtual void setStatusBarFontColorLight(bool light);
    virtual void setContentBehindStatusBar(bool state);
    virtual void setNavigationBarVisible(bool visible);
    // Kept for platforms that expose the whole window's full-screen state; the facade does not call it.
    virtual void setFullScreen(bool fullScreen);
    virtual void setOrientation(int orientation);
    virtual QString getAppGroupFolder();
    virtual QString getAppVersion();
    virtual QString getAppBundle();
    virtual QString getAppPid();
    virtual QString getAppFirebaseUrl();
    virtual bool getAppUsedpush();
    virtual QString getDeviceId();
    virtual QString deviceName();
    virtual QString deviceOS();
    virtual QString deviceID();
    virtual bool getDarkMode();

signals:
    void shareEditDone(int requestCode);
    void shareFinished(int requestCode);
    void shareNoAppAvailable(int requestCode);
    void shareError(int requestCode, const QString &message);
    void fileUrlReceived(const QString &url);
    void fileReceivedAndSaved(const QString &url);
};
