// Watches the player's viewer scene until the project's first page is on screen: a frame swapped once the
// project is shown with its current page loaded (pageReady), then once its fade-in is over as well
// (firstPageShown); or until the load failed (the error screen swapped). For the player's unattended
// options: a picture of the first page, the start-up time.
#pragma once

#include <QObject>
#include <QTimer>

class QQuickItem;
class QQuickWindow;

class CFirstPageWatcher : public QObject
{
    Q_OBJECT

public:
    explicit CFirstPageWatcher(QQuickWindow *window, QObject *parent = nullptr);

    // Starts watching; the root item is the viewer scene.
    void start(QQuickItem *viewer);
    // The text of the error screen once the load failed.
    QString errorText() const;

    // The scene shows its project with the current page loaded; faded in: at full opacity as well.
    static bool isPageReady(const QQuickItem *viewer, bool fadedIn);

signals:
    void pageReady();
    void firstPageShown();
    void loadFailed();

private slots:
    void stateChanged();

private:
    enum class Outcome { None, Ready, Shown, Failed };

    void check();
    QQuickItem *errorScreen() const;
    void frameSwapped();

    QQuickWindow *m_window;
    QQuickItem *m_viewer = nullptr;
    QTimer m_poll;
    bool m_failed = false;
    Outcome m_reached = Outcome::None; // announced so far
    Outcome m_pending = Outcome::None; // announced with the next frame swapped
};
