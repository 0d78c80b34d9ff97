// Turns the window settings the viewer scene reports once a project has loaded into one of five window
// operations, and fits a size into an area keeping its ratio.
#pragma once

#include <QObject>
#include <QSize>
#include <QStringList>

class LoadingHelper : public QObject
{
    Q_OBJECT

public:
    explicit LoadingHelper(QObject *parent = nullptr);

    // Fits width x height into screenWidth x screenHeight keeping the ratio: the height is fitted when it
    // is too tall, then the width when it is (still) too wide. With 8 arguments (an editor preview)
    // arguments 2 and 3 replace width and height. A width or height of 0 or less gives the area's size.
    static QSize fitWindowSize(int width, int height, int screenWidth, int screenHeight,
                               const QStringList &args);

signals:
    void setFullScreen();
    void setMaximized();
    void setFixedSize(int width, int height);
    void setFixedFullscreen(int width, int height);
    void setEditorPreview(int width, int height);

public slots:
    void setWindowSizePreview(int windowType, int width, int height, bool forceProjectSize);
    // Window types: 0 full screen (the project's size at the origin with forceProjectSize), 1 maximised,
    // 2 fixed size; any other type changes nothing.
    void setWindowSize(int windowType, int width, int height, bool forceProjectSize);
    QSize getWindowSize(int width, int height, int screenWidth, int screenHeight, QStringList args);
};
