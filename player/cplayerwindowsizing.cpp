/*
 * Works out where the player's window goes and applies it. The geometry functions use only the
 * sizes and arguments passed in, while the show functions read the screen and change the window.
 * connectOperations() ties the loading helper's signals to them. Each operation lets pending
 * events run before it touches the window.
 */
#include "cplayerwindowsizing.h"

#include "loadinghelper.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {
// The editor's preview, and a fixed window scaled down to the screen, keep this much of the available
// height free for the window's frame.
constexpr int frameHeightMargin = 75;

// Returns once no events are pending, or after about 100 ms if they keep coming. Other handlers
// run inside this call, so the callers read the screen's geometry only afterwards.
void processPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}
}

QSize CPlayerWindowSizing::desktopSize()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry().size() : QSize();
}

QRect CPlayerWindowSizing::availableArea()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect CPlayerWindowSizing::centred(QSize size, QSize desktop)
{
    // A 512 x 512 window on a 1920 x 1080 desktop lands at (704, 284). A size larger than the
    // desktop gives a negative position.
    return QRect(QPoint((desktop.width() - size.width()) / 2, (desktop.height() - size.height()) / 2), size);
}

CPlayerWindowSizing::Preview CPlayerWindowSizing::previewPlacement(int width, int height, QRect available,
                                                                   const QStringList &args)
{
    Preview preview;
    // value() gives an empty string for a missing argument, so a short list ends in the fixed mode
    // instead of failing.
    preview.title = args.value(4) + QStringLiteral(" - Kestrova Preview");
    const QString windowType = args.value(5);
    if (windowType == QLatin1String("0")) {
        preview.mode = args.value(6) == QLatin1String("0") ? Preview::FullScreen : Preview::Frameless;
        preview.geometry = QRect(0, 0, width, height);
    } else if (windowType == QLatin1String("1")) {
        // The geometry stays empty here, as the window system chooses it.
        preview.mode = Preview::Maximized;
    } else {
        const int areaHeight = available.height() - frameHeightMargin;
        const QSize size = LoadingHelper::fitWindowSize(width, height, available.width(), areaHeight, args);
        preview.mode = Preview::Fixed;
        // Centred in the full available height, so the margin is split above and below. A 1000 x
        // 700 window in a 1920 x 1040 area starting at (0, 40) goes to (460, 170), then moves with
        // the area to (460, 210).
        preview.geometry = centred(size, available.size()).translated(available.topLeft());
    }
    return preview;
}

QRect CPlayerWindowSizing::fixedGeometry(QSize size, QSize desktop, QRect available)
{
    // With 1920 x 1040 available the limit is 1920 x 965: a 1280 x 720 project keeps its size and
    // sits at (320, 180) on a 1920 x 1080 desktop, while a 1920 x 1080 one is scaled down.
    const QSize area(available.width(), available.height() - frameHeightMargin);
    if (size.width() <= area.width() && size.height() <= area.height())
        return centred(size, desktop);
    const QSize fitted =
        LoadingHelper::fitWindowSize(size.width(), size.height(), area.width(), area.height(), QStringList());
    return centred(fitted, available.size()).translated(available.topLeft());
}

// The helper is the context of every connection, so they end with it; the window is held as a bare
// pointer and must outlive the helper. The arguments are copied into the preview's connection.
void CPlayerWindowSizing::connectOperations(LoadingHelper *helper, QWindow *window, const QStringList &args)
{
    QObject::connect(helper, &LoadingHelper::setFullScreen, helper, [window]() {
        processPendingEvents();
        window->showFullScreen();
    });
    QObject::connect(helper, &LoadingHelper::setMaximized, helper, [window]() { showMaximized(window); });
    QObject::connect(helper, &LoadingHelper::setFixedSize, helper,
                     [window](int width, int height) { showFixedSize(window, width, height); });
    QObject::connect(helper, &LoadingHelper::setFixedFullscreen, helper,
                     [window](int width, int height) { showProjectSizeAtOrigin(window, width, height); });
    QObject::connect(helper, &LoadingHelper::setEditorPreview, helper, [window, args](int width, int height) {
        showEditorPreview(window, width, height, args);
    });
}

void CPlayerWindowSizing::showFixedSize(QWindow *window, int width, int height)
{
    processPendingEvents();
    const QRect geometry = fixedGeometry(QSize(width, height), desktopSize(), availableArea());
    // Equal minimum and maximum sizes keep the user from resizing the window.
    window->setMaximumWidth(geometry.width());
    window->setMinimumWidth(geometry.width());
    window->setMaximumHeight(geometry.height());
    window->setMinimumHeight(geometry.height());
    // Replaces the frameless flag of the loading window, so the frame appears; the geometry set
    // next does not include that frame.
    window->setFlags(Qt::Window);
    window->setGeometry(geometry);
    window->show();
}

void CPlayerWindowSizing::showProjectSizeAtOrigin(QWindow *window, int width, int height)
{
    processPendingEvents();
    // The flags are left alone, so a frameless loading window stays frameless, and no show() is
    // needed while it is visible.
    window->setPosition(0, 0);
    window->resize(width, height);
}

void CPlayerWindowSizing::showMaximized(QWindow *window)
{
    processPendingEvents();
    window->setFlags(Qt::Window);
    window->showMaximized();
}

void CPlayerWindowSizing::showEditorPreview(QWindow *window, int width, int height, const QStringList &args)
{
    processPendingEvents();
    const Preview preview = previewPlacement(width, height, availableArea(), args);
    window->setTitle(preview.title);
    switch (preview.mode) {
    case Preview::FullScreen:
        window->showFullScreen();
        break;
    case Preview::Frameless:
        // Uses the project's size directly; previewPlacement() gives the same rectangle at the
        // origin.
        showProjectSizeAtOrigin(window, width, height);
        break;
    case Preview::Maximized:
        window->setFlags(Qt::Window);
        window->showMaximized();
        break;
    case Preview::Fixed:
        window->setMaximumSize(preview.geometry.size());
        window->setMinimumSize(preview.geometry.size());
        window->setFlags(Qt::Window);
        window->setGeometry(preview.geometry);
        window->show();
        break;
    }
}
