// Watches the player window: mirrors mouse, touch and swipe input into the engine's pointer display,
// lets Escape close the generic player, gives the keyboard back to the project on a press beside the text
// field being typed in, and turns an address handed to the application into a signal. Consumes no event.
#pragma once

#include "cpointertracker.h"

#include <QObject>
#include <QUrl>

#include <functional>

class CPointersModel;

class CViewerEventsFilter : public QObject
{
    Q_OBJECT

public:
    explicit CViewerEventsFilter(QObject *parent = nullptr);

    void setPointersModel(CPointersModel *model) { m_pointersModel = model; }
    bool eventFilter(QObject *watched, QEvent *event) override;

    // What Escape does in the generic player; QCoreApplication::quit() unless a test replaced it. An empty
    // function restores the default.
    static void setQuitHook(std::function<void()> hook);

signals:
    void incomingURL(QString path);

public slots:
    void handleURL(QUrl url);

private:
    static void quitOnEscape(const QEvent *event);
    // A press outside the text field that has the keyboard ends its editing: the project's page takes the
    // keys again (the arrow keys turn pages), as a click beside a field does in any program.
    static void releaseTextField(QObject *watched, const QEvent *event);

    int m_previousEventType = 0;
    CPointersModel *m_pointersModel = nullptr;
    CPointerTracker m_pointerTracker;
};
