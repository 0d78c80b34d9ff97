// Screenshots and printing of the window a view shows (context property "grab").
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QPointer>

class QQuickItemGrabResult;
class QQuickWindow;

class CORE_EXPORT CGrabScreen : public QObject
{
    Q_OBJECT

public:
    CGrabScreen(QQuickWindow *window, QObject *parent = nullptr);

    // Where a script's image name is saved: the documents folder + name + ".png". An empty name becomes
    // "Screenshot_" and the time of day ("hh_mm_ss"), with "_2", "_3", ... when a picture of that name is
    // there or was named so before; a name that is not bare (a "/", "\" or "..") gives "".
    Q_INVOKABLE QString imagePath(const QString &fileName) const;

public slots:
    // True for a text that reads as an e-mail address.
    bool checkAddress(const QString &address) const;
    // Sending is not offered: answers true and does nothing.
    bool sendScreenTo(const QString &address);
    void printImage();
    // Saves the rectangle of the grab as a PNG named by imagePath(); a refused name saves nothing.
    void clipImage(QQuickItemGrabResult *img, int x, int y, int width, int height,
                   const QString &fileName = QString());

private:
    QPointer<QQuickWindow> m_window;
};
