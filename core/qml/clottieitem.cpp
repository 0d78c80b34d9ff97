// The Lottie player item: loading, the frame clock, rendering one frame ahead and the texture node.
#include "clottieitem.h"

#include "properties/cenums.h"
#include "clottiefile.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtConcurrent>

#include <cmath>

// Plays an animation by keeping a wanted frame, a shown frame and one rendered ahead in step.
// Loads and renders run on worker threads and come back through future watchers on the item's own
// thread, so the members need no lock. Changes to frame, direction, fill mode, size or window end
// in requestRender(), which starts at most one render; whenRendered() calls it again, so whatever
// changed meanwhile is picked up then. load() raises m_generation, and results carrying an older
// number are dropped. The scene graph then turns m_shown into a texture in updatePaintNode().
Q_LOGGING_CATEGORY(lcLottie, "core.runtime.lottie")

namespace {
// The one thread every Lottie item renders its frames on, kept warm: a pool of many hands each task to
// the thread that has waited longest, so every frame would start on a cold thread and core. Frames of
// several items take turns on it.
QThreadPool *renderThread()
{
    // Made on the first call and owned by the application object, which must therefore exist
    // before the first render.
    static QThreadPool *pool = [] {
        auto *threads = new QThreadPool(QCoreApplication::instance());
        threads->setMaxThreadCount(1);
        // A negative timeout keeps the idle thread from expiring, so it is still there after a
        // pause.
        threads->setExpiryTimeout(-1);
        return threads;
    }();
    return pool;
}
}

CLottieItem::CLottieItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents);
    m_clock.setTimerType(Qt::PreciseTimer);
    connect(&m_clock, &QTimer::timeout, this, &CLottieItem::advance);
    connect(&m_loadWatcher, &QFutureWatcherBase::finished, this, &CLottieItem::whenLoaded);
    connect(&m_renderWatcher, &QFutureWatcherBase::finished, this, &CLottieItem::whenRendered);
}

// A render or load still running holds its own reference to the file; its result is dropped.
CLottieItem::~CLottieItem() = default;

qreal CLottieItem::fileFrameRate() const
{
    return m_file ? m_file->frameRate() : 0;
}

qreal CLottieItem::activeFrameRate() const
{
    return m_frameRate > 0 ? m_frameRate : fileFrameRate();
}

int CLottieItem::frameCount() const
{
    return m_file ? m_file->frameCount() : 0;
}

void CLottieItem::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    load();
}

void CLottieItem::setFrameRate(qreal rate)
{
    if (qFuzzyCompare(m_frameRate, rate))
        return;
    // Read before the assignment, to tell whether the effective rate changes: with a 30 fps file,
    // going from 0 to 30 emits frameRateChanged() but not activeFrameRateChanged().
    const qreal active = activeFrameRate();
    m_frameRate = rate;
    emit frameRateChanged();
    if (!qFuzzyCompare(active, activeFrameRate()))
        emit activeFrameRateChanged();
    updateTimer();
}

void CLottieItem::setRunning(bool running)
{
    // Playing again after the last round starts the rounds over.
    if (running && !m_running && m_loops > 0 && m_roundsPlayed >= m_loops) {
        start();
        return;
    }
    setPlaying(running);
}

void CLottieItem::setLoops(int loops)
{
    if (m_loops == loops)
        return;
    // Nothing is restarted here. A count lowered below the rounds already played takes effect at
    // the end of the current round, because advance() compares with >=.
    m_loops = loops;
    emit loopsChanged();
}

void CLottieItem::setDirection(Direction direction)
{
    if (m_direction == direction)
        return;
    m_direction = direction;
    emit directionChanged();
    // While playing, the frame kept ahead is the neighbour on the old side. At frame 10 going
    // forward that is 11, and reverse needs 9.
    m_ahead = Frame();
    requestRender();
}

void CLottieItem::setFillMode(int mode)
{
    if (m_fillMode == mode)
        return;
    m_fillMode = mode;
    emit fillModeChanged();
    // Lays the present picture out by the new mode at once; requestRender() then replaces it if
    // the mode needs other pixels.
    update();
    requestRender();
}

void CLottieItem::start()
{
    m_roundsPlayed = 0;
    // Before loading, firstFrame() is 0 even in reverse, since the number of frames is unknown.
    // The flag makes whenLoaded() work it out again, giving 59 for a reversed file of 60 frames.
    m_startWhenReady = m_status != Ready;
    setCurrentFrame(firstFrame());
    setPlaying(true);
}

void CLottieItem::stop()
{
    m_roundsPlayed = 0;
    m_startWhenReady = false;
    setPlaying(false);
    setCurrentFrame(0);
}

void CLottieItem::pause()
{
    setPlaying(false);
}

void CLottieItem::gotoAndStop(int frame)
{
    // Cleared so that a load still running keeps the frame asked for here instead of going to the
    // first one.
    m_startWhenReady = false;
    setPlaying(false);
    setCurrentFrame(frame);
}

void CLottieItem::gotoAndPlay(int frame)
{
    m_startWhenReady = false;
    setCurrentFrame(frame);
    setPlaying(true);
}

void CLottieItem::load()
{
    // Raised before anything else, so a load or render already running no longer matches and its
    // result is dropped.
    ++m_generation;
    m_file.reset();
    m_shown = Frame();
    m_ahead = Frame();
    update();
    updateTimer();
    if (m_source.isEmpty()) {
        setStatus(Null);
        return;
    }
    // Stays empty for a URL that is neither local nor a resource. A resource URL becomes a
    // resource path: qrc:/a/b.json gives :/a/b.json.
    QString path;
    if (m_source.isLocalFile())
        path = m_source.toLocalFile();
    else if (m_source.scheme() == QLatin1String("qrc"))
        path = QLatin1Char(':') + m_source.path();
    if (path.isEmpty()) {
        const QString shown = m_source.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
        qCWarning(lcLottie).noquote()
            << QStringLiteral("Lottie animation %1 is not shown: it is not a local file").arg(shown);
        setStatus(Error);
        return;
    }
    setStatus(Loading);
    const quint64 generation = m_generation;
    // The task captures copies and not the item, so the item may be destroyed while the file is
    // being read.
    m_loadWatcher.setFuture(QtConcurrent::run([path, generation] {
        Loaded loaded;
        loaded.generation = generation;
        loaded.file = CLottieFile::loadFile(path, &loaded.error);
        return loaded;
    }));
}

void CLottieItem::whenLoaded()
{
    const Loaded loaded = m_loadWatcher.result();
    // The source changed since (to none, or to a file that is not local).
    if (loaded.generation != m_generation)
        return;
    if (!loaded.file) {
        qCWarning(lcLottie).noquote() << QStringLiteral("Lottie animation %1 is not shown: %2")
                                             .arg(QFileInfo(m_source.path()).fileName(), loaded.error);
        setStatus(Error);
        return;
    }
    // Taken while m_file is still null: with no rate set it is 0, so the file's rate counts as a
    // change, while a set rate stays the same and emits nothing.
    const qreal active = activeFrameRate();
    m_file = loaded.file;
    setImplicitSize(m_file->size().width(), m_file->size().height());
    // A frame chosen before loading had no upper limit, so it is limited now: 500 becomes 59 in a
    // file of 60 frames.
    const int frame = m_startWhenReady ? firstFrame() : qBound(0, m_currentFrame, lastFrame());
    m_startWhenReady = false;
    // Must come before setCurrentFrame() and updateTimer(): the first applies the upper limit only
    // in Ready, the second starts the clock only in Ready.
    setStatus(Ready);
    if (!qFuzzyCompare(active, activeFrameRate()))
        emit activeFrameRateChanged();
    setCurrentFrame(frame);
    updateTimer();
    requestRender();
}

void CLottieItem::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

void CLottieItem::setCurrentFrame(int frame)
{
    frame = m_status == Ready ? qBound(0, frame, lastFrame()) : qMax(0, frame);
    if (m_currentFrame != frame) {
        m_currentFrame = frame;
        emit currentFrameChanged();
    }
    requestRender();
}

void CLottieItem::setPlaying(bool playing)
{
    if (m_running == playing)
        return;
    m_running = playing;
    emit runningChanged();
    updateTimer();
    requestRender();
}

void CLottieItem::updateTimer()
{
    const qreal rate = activeFrameRate();
    if (!m_running || m_status != Ready || rate <= 0) {
        m_clock.stop();
        return;
    }
    // Whole milliseconds: 60 fps gives 16.67, rounded to 17. The lower limit of 1 matters above
    // 2000 fps, where rounding gives 0 and the timer would fire on every pass of the event loop.
    const int interval = qMax(1, int(std::lround(1000.0 / rate)));
    // Starting an active timer again would begin its interval anew and delay the next tick.
    if (m_clock.isActive() && m_clock.interval() == interval)
        return;
    m_clock.start(interval);
}

// One step of the clock: the next frame, or the end of the round on the last frame of the direction.
void CLottieItem::advance()
{
    const bool atEnd = m_direction == Reverse ? m_currentFrame <= 0 : m_currentFrame >= lastFrame();
    if (!atEnd) {
        setCurrentFrame(m_currentFrame + (m_direction == Reverse ? -1 : 1));
        return;
    }
    ++m_roundsPlayed;
    // Decided before the signals, whose handlers may call start() and reset the count. With two
    // loops, the first end gives 1 and goes back to the first frame; the second gives 2 and
    // playing ends on the last frame.
    const bool last = m_loops > 0 && m_roundsPlayed >= m_loops;
    if (last)
        setPlaying(false);
    // Playing has already stopped here after the last round, so a handler sees the final state.
    // After an earlier round a handler may pause, which is why m_running is tested again before
    // going back.
    emit roundFinished();
    if (last)
        emit finished();
    else if (m_running)
        setCurrentFrame(firstFrame());
}

int CLottieItem::firstFrame() const
{
    return m_direction == Reverse ? lastFrame() : 0;
}

int CLottieItem::lastFrame() const
{
    // Without a file the count is 0, and the limit keeps this at 0 instead of -1, so it is still a
    // valid upper bound for qBound().
    return qMax(0, frameCount() - 1);
}

// The frame the clock shows next; -1 when playing ends on this one.
int CLottieItem::nextFrame() const
{
    if (m_direction == Reverse ? m_currentFrame > 0 : m_currentFrame < lastFrame())
        return m_currentFrame + (m_direction == Reverse ? -1 : 1);
    // Must agree with advance(). The round now ending is not counted yet, hence the + 1: with two
    // loops and one played, 1 + 1 >= 2 means no frame follows.
    const bool last = m_loops > 0 && m_roundsPlayed + 1 >= m_loops;
    return last ? -1 : firstFrame();
}

bool CLottieItem::canRender()
{
    // An item made with a parent gets no scene change of its own: the window is looked up here too.
    if (window() != m_window)
        watchWindow(window());
    // A refused render is not queued. The request comes again when the file loads, the item gets a
    // size, or the item or its window becomes visible.
    return m_file && isVisible() && m_window && m_window->isVisible() && width() > 0 && height() > 0;
}

bool CLottieItem::isTiled() const
{
    return m_fillMode == CEnums::Tile || m_fillMode == CEnums::TileVertically
           || m_fillMode == CEnums::TileHorizontally;
}

// The picture's pixels for the fill mode: the item's size for Stretch, the composition's size scaled to
// fit or to cover, the composition's own size for Pad and the tiles; the tiling modes tile it over the
// item's pixels.
CLottieItem::Layout CLottieItem::renderLayout() const
{
    // Rendering is in device pixels: an item of 200 by 100 at a ratio of 2 is drawn as 400 by 200.
    const qreal ratio = m_window ? m_window->effectiveDevicePixelRatio() : 1.0;
    const QSizeF item = size() * ratio;
    const QSizeF composition = QSizeF(m_file->size()) * ratio;
    QSizeF pixels;
    // For a composition of 100 by 50 in an item of 200 by 200 at ratio 1, fit gives 200 by 100 and
    // crop 400 by 200. The one-way tiles stretch across the item and keep the composition's size
    // along the tiling direction.
    switch (m_fillMode) {
    case CEnums::Stretch: pixels = item; break;
    case CEnums::PreserveAspectFit: pixels = composition.scaled(item, Qt::KeepAspectRatio); break;
    case CEnums::PreserveAspectCrop: pixels = composition.scaled(item, Qt::KeepAspectRatioByExpanding); break;
    case CEnums::TileVertically: pixels = QSizeF(item.width(), composition.height()); break;
    case CEnums::TileHorizontally: pixels = QSizeF(composition.width(), item.height()); break;
    default: pixels = composition; break;
    }
    // Rounding may give 0 for a thin picture, so each side is at least one pixel before the size
    // is bounded.
    const auto whole = [](const QSizeF &size) {
        return CLottieFile::boundedRenderSize(QSize(qMax(1, qRound(size.width())), qMax(1, qRound(size.height()))));
    };
    Layout layout;
    layout.picture = whole(pixels);
    if (isTiled())
        layout.canvas = whole(item);
    return layout;
}

// Where the shown picture goes, in the item's coordinates (the item's rectangle for the tiled canvas).
QRectF CLottieItem::targetRect() const
{
    // Worked out in item units, without the device pixel ratio, and needs m_file to be set.
    const QSizeF item = size();
    const QSizeF composition(m_file->size());
    QSizeF target;
    switch (m_fillMode) {
    case CEnums::PreserveAspectFit: target = composition.scaled(item, Qt::KeepAspectRatio); break;
    case CEnums::PreserveAspectCrop: target = composition.scaled(item, Qt::KeepAspectRatioByExpanding); break;
    case CEnums::Pad: target = composition; break;
    default: return QRectF(QPointF(0, 0), item);
    }
    // Centred, so a picture larger than the item gets a negative corner: 400 by 200 in 200 by 200
    // starts at (-100, 0).
    const QPointF corner((item.width() - target.width()) / 2, (item.height() - target.height()) / 2);
    return QRectF(corner, target);
}

void CLottieItem::shownPlacement(QRectF *target, QRectF *source) const
{
    *target = QRectF();
    *source = QRectF();
    if (m_shown.image.isNull() || !m_file)
        return;
    // The part of the picture inside the item: a cropped or padded picture may reach beyond it.
    const QRectF whole = targetRect();
    *target = whole & boundingRect();
    if (target->isEmpty())
        return;
    // Picture pixels per item unit. An 800 by 400 image over a rectangle of 400 by 200 at (-100,
    // 0) gives 2 both ways; the visible 200 by 200 is then taken from (200, 0) with a size of 400
    // by 400. The check above ensures that neither divisor is zero.
    const qreal sx = m_shown.image.width() / whole.width();
    const qreal sy = m_shown.image.height() / whole.height();
    *source = QRectF((target->x() - whole.x()) * sx, (target->y() - whole.y()) * sy, target->width() * sx,
                     target->height() * sy);
}

namespace {
// The texture node of the item with the texture it shows, which it owns.
class FrameNode : public QSGNode
{
public:
    // The image node becomes a child and is deleted with this node, as scene graph nodes are owned
    // by their parent by default.
    explicit FrameNode(QSGImageNode *image) : image(image) { appendChildNode(image); }

    QSGImageNode *image;
    std::unique_ptr<QSGTexture> texture;
};

// The tile repeated over a canvas of the given pixels, drawn on the render worker.
QImage tiled(const QImage &tile, const QSize &canvas)
{
    if (tile.isNull() || canvas.isEmpty())
        return QImage();
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // A new QImage has undefined pixels, and the tile is blended over them, so they are cleared
    // first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The brush starts at the top left corner and is cut at the far edges: a tile 100 wide over
    // 250 gives two whole tiles and a half.
    painter.fillRect(image.rect(), QBrush(tile));
    return image;
}
}

// Called on the scene graph's render thread while the GUI thread is blocked, which is why the
// item's members may be read here.
QSGNode *CLottieItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<FrameNode *>(old);
    QRectF target, source;
    shownPlacement(&target, &source);
    if (target.isEmpty()) {
        delete node;
        return nullptr;
    }
    if (!node)
        node = new FrameNode(window()->createImageNode());
    // A new node has no texture even when the picture has not changed, for example after the old
    // node was removed, so the flag alone is not enough.
    if (m_textureStale || !node->texture) {
        QSGTexture *texture = window()->createTextureFromImage(m_shown.image);
        // The node gets the new texture before reset() deletes the old one, so it does not point
        // to a deleted texture.
        node->image->setTexture(texture);
        node->texture.reset(texture);
        m_textureStale = false;
    }
    node->image->setRect(target);
    node->image->setSourceRect(source);
    node->image->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    return node;
}

void CLottieItem::requestRender()
{
    // CLottieFile::render() must not run twice at once for a file. A request made during a render
    // is simply left, since whenRendered() asks again.
    if (!canRender() || m_renderWatcher.isRunning())
        return;
    const Layout layout = renderLayout();
    // A frame counts only with the layout now needed, so a resize makes both kept frames outdated.
    // The generation needs no test: load() empties both and whenRendered() drops older results.
    const auto holds = [&layout](const Frame &frame, int number) {
        return frame.frame == number && frame.layout == layout;
    };
    // The usual step while playing: with 10 shown and 11 ahead, the clock moving to 11 shows it
    // without waiting, and the code below goes on to render 12.
    if (!holds(m_shown, m_currentFrame) && holds(m_ahead, m_currentFrame)) {
        show(m_ahead);
        m_ahead = Frame();
    }
    int frame = -1;
    if (!holds(m_shown, m_currentFrame)) {
        frame = m_currentFrame;
    } else if (m_running) {
        const int next = nextFrame();
        if (next >= 0 && !holds(m_ahead, next))
            frame = next;
    }
    if (frame < 0)
        return;
    const std::shared_ptr<CLottieFile> file = m_file;
    const quint64 generation = m_generation;
    // The captured shared pointer keeps the file alive if the source changes or the item is
    // destroyed during the render.
    m_renderWatcher.setFuture(QtConcurrent::run(renderThread(), [file, generation, frame, layout] {
        Frame rendered;
        rendered.generation = generation;
        rendered.frame = frame;
        rendered.layout = layout;
        rendered.image = file->render(frame, layout.picture);
        if (!layout.canvas.isEmpty())
            rendered.image = tiled(rendered.image, layout.canvas);
        return rendered;
    }));
}

void CLottieItem::whenRendered()
{
    Frame rendered = m_renderWatcher.result();
    // The new file's own request was turned away while this render was running, so it is made
    // again here.
    if (rendered.generation != m_generation) {
        requestRender();
        return;
    }
    ++m_renderedFrames;
    // The null image is still kept with its number and layout, so requestRender() takes the frame
    // as done and does not try the same allocation again and again.
    if (rendered.image.isNull())
        qCWarning(lcLottie) << "Lottie frame" << rendered.frame << "of" << rendered.layout.picture
                            << "could not be allocated";
    // The clock may have moved during the render. If 11 was rendered ahead and is current by now,
    // it is shown directly; if 12 is current, 11 is put aside and the request below renders 12.
    if (rendered.frame == m_currentFrame)
        show(std::move(rendered));
    else
        m_ahead = std::move(rendered);
    requestRender();
}

void CLottieItem::show(Frame frame)
{
    m_shown = std::move(frame);
    m_textureStale = true;
    update();
    emit frameShown(m_shown.frame);
}

void CLottieItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        watchWindow(value.window);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged
        || change == ItemDevicePixelRatioHasChanged)
        requestRender();
}

void CLottieItem::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    // Moving the item changes neither pixels nor placement. On a resize, update() fits the present
    // picture to the new size until a new one is rendered.
    if (newGeometry.size() != oldGeometry.size()) {
        update();
        requestRender();
    }
}

void CLottieItem::watchWindow(QQuickWindow *window)
{
    // Drops the connection to the previous window, whose visibility no longer matters; with no
    // connection yet this does nothing.
    disconnect(m_windowConnection);
    m_window = window;
    // canRender() refuses while the window is hidden, so showing it has to ask for the current
    // frame.
    if (window)
        m_windowConnection = connect(window, &QWindow::visibleChanged, this, &CLottieItem::requestRender);
}
