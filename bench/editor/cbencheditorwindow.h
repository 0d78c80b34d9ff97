// The started editor's main window for the benchmarks that drive it as a user does (on a display;
// ./bench.sh runs them under Xvfb without one): a new blank project, positions on the page view from page
// fractions, a block brought into view at 100 %, a mouse drag in the view and the view's next frame.
#pragma once

#include "ceditorstartup.h"

#include <QPointF>
#include <QRectF>

#include <functional>

class CEditor;
class CPageItem;
class QApplication;
class QQuickItem;
class QQuickView;

class CBenchEditorWindow
{
public:
    // Processes events until done returns true; false after the time limit.
    static bool waitFor(const std::function<bool()> &done, int milliseconds = 30000);

    // Starts the editor as the program does, shows its window and opens a new blank project.
    bool start(QApplication &app);
    // A new project from the blank template, shown in the view; the changes of the one before are dropped.
    bool newProject();

    CEditor *editor() const { return m_editor; }
    QQuickView *view() const;
    // The page as the view shows it.
    QQuickItem *magazine() const;
    // Page fractions on the view's window.
    QRectF onView(const QRectF &fractions) const;
    // The scene item of a block by its path; null when the view shows none.
    QQuickItem *scene(const QString &path) const;
    // Selects item, shows its page at 100 % with area (page fractions) in the view and waits until all of
    // that has held for a second (the model's own reset timers select and fit the page again meanwhile).
    bool showSelected(CPageItem *item, const QRectF &area);
    // Presses at from, moves the pointer past the drag threshold, then steps times by step, each move
    // followed by the view's next frame, and releases; the seconds of the steps.
    double drag(QPointF from, QPoint step, int steps, int threshold);
    // A frame is asked for in any case (a step that changes nothing draws nothing) and waited for.
    void nextFrame();

private:
    // A zoom keeps the point under the pointer where it was, which may leave the area out of the view:
    // the view's flickable is scrolled back to the page's top-left corner.
    void scrollToPageStart();

    CEditorStartup m_startup;
    CEditor *m_editor = nullptr;
};
