// The geometry of the player window's operations (loading window, fixed size, project size at the origin,
// the editor's preview) as plain functions, and the operations themselves on the window.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class LoadingHelper;
class QWindow;

class CPlayerWindowSizing
{
public:
    // The editor's preview: how the window is shown and, for Frameless and Fixed, where.
    struct Preview
    {
        enum Mode { FullScreen, Frameless, Maximized, Fixed };
        Mode mode = Fixed;
        QRect geometry;
        QString title;
    };

    // The primary screen's whole desktop and available area (the numbers QApplication::desktop() gives).
    static QSize desktopSize();
    static QRect availableArea();

    // size centred on the desktop (integer halves, counted from its origin).
    static QRect centred(QSize size, QSize desktop);
    static QRect loadingGeometry(QSize desktop) { return centred(QSize(512, 512), desktop); }
    // The preview of a project of width x height with the editor's arguments, in an available area: a
    // fixed preview lies within the area.
    static Preview previewPlacement(int width, int height, QRect available, const QStringList &args);
    // A fixed-size window of the project's size: centred on the desktop where it fits in the available
    // area (less the allowance for the window's frame), else scaled down to fit it, keeping the project's
    // proportions, and centred in the area.
    static QRect fixedGeometry(QSize size, QSize desktop, QRect available);

    // The five window operations of the loading helper's signals, acting on window.
    static void connectOperations(LoadingHelper *helper, QWindow *window, const QStringList &args);
    static void showFixedSize(QWindow *window, int width, int height);
    static void showProjectSizeAtOrigin(QWindow *window, int width, int height);
    static void showMaximized(QWindow *window);
    static void showEditorPreview(QWindow *window, int width, int height, const QStringList &args);
};
