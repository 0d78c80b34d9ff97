// 100 frames of a 512 x 512 Lottie animation (eight moving shape layers) through the player item in a
// shown window (software scene graph), each frame asked for and timed until the item has it to show (the
// window's drawing of it is waited for outside the time), against the same frames rendered by rlottie
// straight into one buffer, in the same run. rlottie's own drawing threads go idle between frames that
// come one at a time, as a player's do, and waking them costs rlottie more than rendering frames back to
// back, so the target's baseline renders its frames with a pause between them (outside the time) and the
// back-to-back time is shown beside it. Both are measured by the process's processor time, the work the
// item adds (the target), and by the clock on the wall, which also holds the waits for the render thread
// to be scheduled and back, so it grows with the machine's load.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "properties/cenums.h"
#include "clottiefixture.h"
#include "clottieitem.h"

#include <benchmark/benchmark.h>
#include <rlottie.h>

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {
constexpr double target = 1.3;
constexpr int frames = 100;
constexpr int side = 512;
const QString paced = QStringLiteral("rlottie paced");
const QString backToBack = QStringLiteral("rlottie back to back");
// The pause between the paced baseline's frames, about the time the item's window takes to draw one.
constexpr unsigned long pauseMs = 4;

CLottieFixture::Options fixtureOptions()
{
    CLottieFixture::Options options;
    options.size = QSize(side, side);
    options.frames = frames;
    options.frameRate = 30;
    options.layers = 8;
    return options;
}

const QString processorMeasure = QStringLiteral("lottie-frames-processor");
const QString wallMeasure = QStringLiteral("lottie-frames-wall");

// Seconds of a clock: the wall's, or the processor time of all the process's threads.
using Clock = double (*)();

double wallClock()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double processorClock()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

struct Player
{
    QQuickWindow window;
    CLottieItem *item = nullptr;
    int swaps = 0;
};

// Every frame through the item: asked for, rendered off the GUI thread and handed over to be shown.
double playThroughItem(Player *player, Clock clock)
{
    CLottieItem *item = player->item;
    double seconds = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const double start = clock();
        item->gotoAndStop(frame);
        while (item->shownFrame() != frame)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        seconds += clock() - start;
        const int drawn = player->swaps;
        while (player->swaps == drawn)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return seconds;
}

double renderDirectly(rlottie::Animation *animation, std::vector<uint32_t> *buffer, Clock clock, bool pause)
{
    double seconds = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const double start = clock();
        animation->renderSync(size_t(frame), rlottie::Surface(buffer->data(), side, side, side * 4));
        seconds += clock() - start;
        if (pause)
            QThread::msleep(pauseMs);
    }
    return seconds;
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    CBenchEnvironment::keepFreedMemory();
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const QByteArray json = CLottieFixture::movingBoxes(fixtureOptions());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("boxes.json"));
    if (!CLottieFixture::write(file, json))
        return 1;

    Player player;
    QObject::connect(&player.window, &QQuickWindow::frameSwapped, [&player] { ++player.swaps; });
    player.window.resize(side, side);
    player.item = new CLottieItem(player.window.contentItem());
    player.item->setSize(QSizeF(side, side));
    player.item->setFillMode(CEnums::Stretch);
    player.item->setSource(QUrl::fromLocalFile(file));
    player.window.show();
    if (!QTest::qWaitForWindowExposed(&player.window)
        || !QTest::qWaitFor([&player] { return player.item->status() == CLottieItem::Ready; }, 10000)) {
        return 1;
    }
    std::unique_ptr<rlottie::Animation> animation = rlottie::Animation::loadFromData(
        std::string(json.constData(), size_t(json.size())), std::string(), std::string(), false);
    if (!animation)
        return 1;
    std::vector<uint32_t> buffer(size_t(side) * side);

    const auto compare = [&](const QString &name, Clock clock) {
        const auto direct = [&, clock](bool pause) {
            return [&, clock, pause] { return renderDirectly(animation.get(), &buffer, clock, pause); };
        };
        CBenchComparison::add(name, [&player, clock] { return playThroughItem(&player, clock); },
                              {{paced, direct(true)}, {backToBack, direct(false)}}, 9);
    };
    compare(processorMeasure, processorClock);
    compare(wallMeasure, wallClock);
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Lottie frames: the player item against rlottie alone (medians of 9)"));
    const QString size = QStringLiteral("%1 frames of %2 x %2, 8 layers").arg(frames).arg(side);
    const auto addRow = [&](const QString &measure, const QString &name, const QString &baseline,
                            double rowTarget) {
        table.addRatio(measure, size, collector.milliseconds(name), baseline,
                       collector.milliseconds(name + QLatin1Char(':') + baseline), rowTarget,
                       collector.pairedRatio(name, baseline));
    };
    addRow(QStringLiteral("processor time of frames through the item vs into a buffer"), processorMeasure,
           paced, target);
    // No targets: rlottie's threads kept busy, and the waits for the render thread, which depend on what
    // else the machine runs.
    addRow(QStringLiteral("processor time, the same"), processorMeasure, backToBack, 0);
    addRow(QStringLiteral("wall time, the same"), wallMeasure, paced, 0);
    addRow(QStringLiteral("wall time, the same"), wallMeasure, backToBack, 0);
    return table.print() ? 0 : 1;
}
