// The QML item that plays a Lottie file ("LottieAnimation" of "Kestrova.Lottie"): the file is read and
// checked off the GUI thread, each frame is rendered by rlottie off the GUI thread (tiled there for the
// tiling fill modes), one frame ahead of the one shown while playing, and shown as a texture node laid
// out by the fill mode of the animation block. Nothing is rendered while the item is not visible; the
// clock keeps running, so rounds end on time.
#pragma once

#include "coreglobal.h"

#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QUrl>

#include <memory>

class CLottieFile;
class QQuickWindow;

class CORE_EXPORT CLottieItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(qreal frameRate READ frameRate WRITE setFrameRate NOTIFY frameRateChanged)
    Q_PROPERTY(qreal fileFrameRate READ fileFrameRate NOTIFY statusChanged)
    Q_PROPERTY(qreal activeFrameRate READ activeFrameRate NOTIFY activeFrameRateChanged)
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(int loops READ loops WRITE setLoops NOTIFY loopsChanged)
    Q_PROPERTY(Direction direction READ direction WRITE setDirection NOTIFY directionChanged)
    Q_PROPERTY(int currentFrame READ currentFrame NOTIFY currentFrameChanged)
    Q_PROPERTY(int frameCount READ frameCount NOTIFY statusChanged)
    Q_PROPERTY(int fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)
    enum Direction { Forward, Reverse };
    Q_ENUM(Direction)

    explicit CLottieItem(QQuickItem *parent = nullptr);
    ~CLottieItem() override;

    QUrl source() const { return m_source; }
    Status status() const { return m_status; }
    // The rate set for playing; 0 or below plays at the file's own rate.
    qreal frameRate() const { return m_frameRate; }
    qreal fileFrameRate() const;
    qreal activeFrameRate() const;
    bool isRunning() const { return m_running; }
    // Rounds played by start(); 0 or below plays without end.
    int loops() const { return m_loops; }
    Direction direction() const { return m_direction; }
    int currentFrame() const { return m_currentFrame; }
    int frameCount() const;
    // A CEnums::FillMode value.
    int fillMode() const { return m_fillMode; }

    // The frame now shown (-1 before the first) and how many frames were rendered so far.
    int shownFrame() const { return m_shown.frame; }
    int renderedFrames() const { return m_renderedFrames; }
    // The picture of the frame shown and where it goes: a part of it (in its pixels) onto a rectangle of
    // the item; an empty rectangle when nothing is shown.
    QImage shownImage() const { return m_shown.image; }
    void shownPlacement(QRectF *target, QRectF *source) const;

public slots:
    void setSource(const QUrl &source);
    void setFrameRate(qreal rate);
    void setRunning(bool running);
    void setLoops(int loops);
    void setDirection(Direction direction);
    void setFillMode(int mode);

    // Plays the rounds from the first frame of the direction (the last one in reverse).
    void start();
    // Stops playing and returns to frame 0.
    void stop();
    // Stops playing on the current frame.
    void pause();
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);

signals:
    void sourceChanged();
    void statusChanged();
    void frameRateChanged();
    void activeFrameRateChanged();
    void runningChanged();
    void loopsChanged();
    void directionChanged();
    void currentFrameChanged();
    void fillModeChanged();
    // A round reached the end of its direction; finished() follows after the last round.
    void roundFinished();
    void finished();
    // A rendered frame was handed over to be shown.
    void frameShown(int frame);

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // What a frame is rendered as: the composition's picture in pixels and, for the tiling modes, the
    // item's pixels the picture is tiled over (empty otherwise).
    struct Layout
    {
        QSize picture;
        QSize canvas;
        bool operator==(const Layout &other) const
        {
            return picture == other.picture && canvas == other.canvas;
        }
    };
    struct Frame
    {
        quint64 generation = 0;
        int frame = -1;
        Layout layout;
        QImage image;
    };
    struct Loaded
    {
        quint64 generation = 0;
        std::shared_ptr<CLottieFile> file;
        QString error;
    };

    void load();
    void whenLoaded();
    void setStatus(Status status);
    void setCurrentFrame(int frame);
    void setPlaying(bool playing);
    void updateTimer();
    void advance();
    int firstFrame() const;
    int lastFrame() const;
    int nextFrame() const;
    bool canRender();
    bool isTiled() const;
    Layout renderLayout() const;
    QRectF targetRect() const;
    void requestRender();
    void whenRendered();
    void show(Frame frame);
    void watchWindow(QQuickWindow *window);

    QUrl m_source;
    Status m_status = Null;
    qreal m_frameRate = 0;
    bool m_running = false;
    int m_loops = 1;
    Direction m_direction = Forward;
    int m_currentFrame = 0;
    int m_fillMode = 2;
    int m_roundsPlayed = 0;
    int m_renderedFrames = 0;
    // Counts the sources set: a frame rendered from an earlier file is dropped.
    quint64 m_generation = 0;
    // Set when the file has not loaded yet: playing starts once it has.
    bool m_startWhenReady = false;

    std::shared_ptr<CLottieFile> m_file;
    QFutureWatcher<Loaded> m_loadWatcher;
    QFutureWatcher<Frame> m_renderWatcher;
    QTimer m_clock;
    Frame m_shown;
    Frame m_ahead;
    // Set when m_shown changed since the scene graph last made a texture of it.
    bool m_textureStale = false;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowConnection;
};
