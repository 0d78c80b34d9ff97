#include "loadinghelper.h"

LoadingHelper::LoadingHelper(QObject *parent)
    : QObject(parent)
{
}

QSize LoadingHelper::fitWindowSize(int width, int height, int screenWidth, int screenHeight,
                                   const QStringList &args)
{
    if (args.size() == 8) {
        width = args.at(2).toInt();
        height = args.at(3).toInt();
    }
    // Without a usable ratio (a zero, negative or unreadable size) the window takes the whole area rather
    // than an integer made from a ratio of zero or infinity.
    if (width <= 0 || height <= 0)
        return QSize(screenWidth, screenHeight);
    const float ratio = float(double(width) / double(height));
    if (height > screenHeight) {
        height = screenHeight;
        width = int(float(screenHeight) * ratio);
    }
    // Fitted to the height, a wide size can still be wider than the area: then the width is fitted too.
    if (width > screenWidth) {
        width = screenWidth;
        height = int(float(screenWidth) / ratio);
    }
    return QSize(width, height);
}

void LoadingHelper::setWindowSizePreview(int windowType, int width, int height, bool forceProjectSize)
{
    Q_UNUSED(windowType)
    Q_UNUSED(forceProjectSize)
    emit setEditorPreview(width, height);
}

void LoadingHelper::setWindowSize(int windowType, int width, int height, bool forceProjectSize)
{
    switch (windowType) {
    case 0:
        if (forceProjectSize)
            emit setFixedFullscreen(width, height);
        else
            emit setFullScreen();
        break;
    case 1:
        emit setMaximized();
        break;
    case 2:
        emit setFixedSize(width, height);
        break;
    default:
        break;
    }
}

QSize LoadingHelper::getWindowSize(int width, int height, int screenWidth, int screenHeight, QStringList args)
{
    return fitWindowSize(width, height, screenWidth, screenHeight, args);
}
