// The baseline of the player's start-up: a bare Qt Quick view that shows a QML file full screen and
// prints the milliseconds from process start to the first frame swapped, then quits.
//   bench_player_bare FILE.qml
#include "cprocessclock.h"

#include <QGuiApplication>
#include <QQuickView>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    if (view.status() != QQuickView::Ready)
        return 1;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, []() {
        // Another frame may be swapped before the loop ends: only the first one counts.
        static bool reported = false;
        if (reported)
            return;
        reported = true;
        std::printf("%lld\n", static_cast<long long>(CProcessClock::msSinceStart()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::QueuedConnection);
    view.showFullScreen();
    return QGuiApplication::exec();
}
