// Keeps the editor's dialogs and tool windows on the screen that shows the main window: each one about
// to be shown is moved (and, when larger, shrunk) so that all of it, its buttons too, lies inside that
// screen's available area. Installed as an application event filter; the main window itself is left alone.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

class CDialogPlacement : public QObject
{
    Q_OBJECT

public:
    explicit CDialogPlacement(QWidget *mainWindow, QObject *parent = nullptr);

    // Moves the window inside the available area of the main window's screen; true when it moved or
    // shrank.
    bool keepOnScreen(QWidget *window) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_mainWindow;
};
