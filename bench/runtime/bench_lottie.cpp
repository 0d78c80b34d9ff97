// 100 frames of a 512 x 512 Lottie animation (eight moving shape layers) through the player item in a
// shown window (software scene graph), each frame asked for and timed until the item has it to show (the
// window's drawing of it is waited for outside the time), against the same frames rendered by rlottie
// straight into one buffer, in the same run. The item's time holds the hand-over to its render thread
// and back, so it grows with the machine's load.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "cenums.h"
#include "clottiefixture.h"
#include "clottieitem.h"

#include <benchmark/benchmark.h>
#include <rlottie.h>

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <vector>

namespace {
constexpr double target = 1.3;
constexpr int frames = 100;
constexpr int side = 512;
const QString direct = QStringLiteral("rlottie");

CLottieFixture::Options fixtureOptions()
{
    CLottieFixture::Options options;
    options.size = QSize(side, side);
    options.frames = frames;
    options.frameRate = 30;
    options.layers = 8;
    return options;
}

const QString measure = QStringLiteral("lottie-frames");

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Player
{
    QQuickWindow window;
    CLottieItem *item = nullptr;
    int swaps = 0;
};

// Every frame through the item: asked for, rendered off the GUI thread and handed over to be shown.
double playThroughItem(Player *player)
{
    CLottieItem *item = player->item;
    double seconds = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const double start = now();
        item->gotoAndStop(frame);
        while (item->shownFrame() != frame)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        seconds += now() - start;
        const int drawn = player->swaps;
        while (player->swaps == drawn)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return seconds;
}

double renderDirectly(rlottie::Animation *animation, std::vector<uint32_t> *buffer)
{
    return CBenchComparison::seconds([&] {
        for (int frame = 0; frame < frames; ++frame)
            animation->renderSync(size_t(frame), rlottie::Surface(buffer->data(), side, side, side * 4));
    });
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

    CBenchComparison::add(measure, [&player] { return playThroughItem(&player); },
                          {{direct, [&] { return renderDirectly(animation.get(), &buffer); }}}, 9);
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Lottie frames: the player item against rlottie alone (medians of 9)"));
    table.addRatio(QStringLiteral("frames rendered through the item vs into a buffer"),
                   QStringLiteral("%1 frames of %2 x %2, 8 layers").arg(frames).arg(side),
                   collector.milliseconds(measure), direct,
                   collector.milliseconds(measure + QLatin1Char(':') + direct), target,
                   collector.pairedRatio(measure, direct));
    return table.print() ? 0 : 1;
}
