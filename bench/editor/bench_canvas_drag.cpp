// A drag in the page view of the started editor (on a display; ./bench.sh runs it under Xvfb without one):
// one selected block of a page of 50 and of 500 blocks moved by mouse moves on the view's window, each
// step timed to the next frame, against a plain QML item in the same scene moved by the same moves; and the
// growth of the time per step from 50 to 500 blocks on the page.
#include "cbenchcollector.h"
#include "cbencheditorwindow.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorcontentmodel.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "csaveworker.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <cstdio>

namespace {
constexpr double ratioTarget = 3.0;
constexpr double growthTarget = 1.5;
constexpr int steps = 40;
// Drags per repetition, each to the right or back: the measured time is a step's, so the library left to
// itself would run some 55 drags (over half a minute) a repetition to gather 0.3 s of steps.
constexpr int drags = 10;
constexpr int stepPixels = 3;
// The pointer's first move, past the drag threshold, before the measured steps.
constexpr int thresholdPixels = 10;
constexpr int travel = thresholdPixels + steps * stepPixels;
// Where the dragged block starts on every page (page fractions).
const QRectF home(0.02, 0.05, 0.1, 0.1);
const int pageSizes[] = {50, 500};

// A plain item of the same size as the dragged block that follows the pointer's drag.
const QByteArray plainItem = R"qml(
import QtQuick 2.12
Rectangle {
    color: "#80ff8000"
    MouseArea {
        anchors.fill: parent
        drag.target: parent
        drag.threshold: 0
    }
}
)qml";

class Canvas
{
public:
    bool start(QApplication &app) { return m_window.start(app); }

    // A page of `blocks` blocks in a grid, the first one selected and shown at 100 %.
    bool fillPage(int blocks)
    {
        CPage *page = CContentController::currentPage();
        if (!page)
            return false;
        const int columns = 25;
        const double side = 0.6 / columns;
        for (int i = page->itemsCount(); i < blocks; ++i) {
            CBase *block = page->createChild(CEnums::Block, QStringLiteral("Article"));
            static_cast<CPageItem *>(block)->setGeometry(0.3 + (i % columns) * side, 0.05 + (i / columns) * side,
                                                        side * 0.8, side * 0.8);
        }
        m_window.editor()->model()->reset();
        // The same block is dragged on every page size: a second one put on the same spot would lie
        // under the first and never take the press.
        if (!m_dragged)
            m_dragged = page->itemAt(page->itemsCount() - 1);
        m_dragged->setGeometry(home.x(), home.y(), home.width(), home.height());
        if (!m_window.showSelected(m_dragged, home)) {
            std::fprintf(stderr, "The page of %d blocks: its block could not be selected and shown at 100 %%\n",
                         blocks);
            return false;
        }
        return placePlainItem();
    }

    // Moves the selected block by the mouse: a press on it, the steps (to the right from its home, back
    // from there), each to its next frame, a release. A drag that did not move the block by about the
    // pointer's travel fails.
    double dragBlock()
    {
        const double designWidth = m_window.editor()->magazine()->width();
        const double before = m_dragged->x();
        const int direction = before > home.x() + travel / 2.0 / designWidth ? -1 : 1;
        const double seconds = drag(m_window.onView(m_dragged->geometry().rect()).center(), direction);
        const double moved = (m_dragged->x() - before) * designWidth * direction;
        if (qAbs(moved - travel) > travel / 4.0) {
            std::fprintf(stderr, "The drag moved the block by %.1f px instead of %d px\n", moved, travel);
            return -1;
        }
        return seconds;
    }

    double dragPlainItem()
    {
        const double before = m_plain->x();
        const int direction = before > m_plainHome.x() + travel / 2.0 ? -1 : 1;
        const QRectF box = m_plain->mapRectToScene(QRectF(0, 0, m_plain->width(), m_plain->height()));
        const double seconds = drag(box.center(), direction);
        const double moved = (m_plain->x() - before) * direction;
        if (qAbs(moved - travel) > travel / 4.0) {
            std::fprintf(stderr, "The drag moved the plain item by %.1f px instead of %d px\n", moved,
                         travel);
            return -1;
        }
        return seconds;
    }

private:
    QQuickView *view() const { return m_window.view(); }

    // The plain item lies beside the dragged block, under the block's own column of the page, with the
    // block's size; placed anew for every page, where the view may show the page elsewhere.
    bool placePlainItem()
    {
        if (!m_plain) {
            QQmlComponent component(CContentController::instance()->qmlEngine());
            component.setData(plainItem, QUrl());
            m_plain = qobject_cast<QQuickItem *>(component.create());
            if (!m_plain)
                return false;
            m_plain->setParent(view()->rootObject());
            m_plain->setParentItem(view()->rootObject());
        }
        const QRectF box = m_window.onView(home);
        m_plainHome = m_plain->parentItem()->mapRectFromScene(
            QRectF(box.x(), box.bottom() + 40, box.width(), box.height()));
        m_plain->setPosition(m_plainHome.topLeft());
        m_plain->setSize(m_plainHome.size());
        return QRectF(QPointF(), view()->size()).contains(m_plain->parentItem()->mapRectToScene(m_plainHome));
    }

    // The pointer's steps from the point, each followed by the next frame of the view; the seconds a step.
    double drag(QPointF from, int direction)
    {
        const double seconds = m_window.drag(from, QPoint(direction * stepPixels, 0), steps, thresholdPixels);
        // The autosave a drag held back is written once it ends: the next drag starts on an idle editor.
        CEditor *editor = m_window.editor();
        CBenchEditorWindow::waitFor(
            [editor] { return !editor->saveWorker() || !editor->saveWorker()->isPending(); });
        return seconds / steps;
    }

    CBenchEditorWindow m_window;
    CPageItem *m_dragged = nullptr;
    QQuickItem *m_plain = nullptr;
    // The plain item's place in its parent before the drags.
    QRectF m_plainHome;
};

QString measure(int blocks)
{
    return QStringLiteral("canvas%1").arg(blocks);
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Canvas canvas;
    if (!canvas.start(app))
        return 1;
    CBenchCollector collector;
    for (int blocks : pageSizes) {
        if (!canvas.fillPage(blocks))
            return 1;
        benchmark::ClearRegisteredBenchmarks();
        CBenchComparison::add(measure(blocks), [&canvas] { return canvas.dragBlock(); },
                              {{QStringLiteral("plain"), [&canvas] { return canvas.dragPlainItem(); }}}, 5,
                              drags);
        benchmark::RunSpecifiedBenchmarks(&collector);
    }

    CBenchTable table(QStringLiteral("A drag of a selected block in the page view, per mouse move to the next frame "
                                     "(%1 drags of %2 moves a repetition; medians of 5)")
                          .arg(drags)
                          .arg(steps));
    QVector<double> perStep;
    for (int blocks : pageSizes) {
        const double engineMs = collector.milliseconds(measure(blocks));
        const double plainMs = collector.milliseconds(measure(blocks) + QStringLiteral(":plain"));
        perStep.append(engineMs);
        table.addRatio(QStringLiteral("block drag vs a plain item's drag"), QStringLiteral("%1 blocks").arg(blocks),
                       engineMs, QStringLiteral("plain item"), plainMs, ratioTarget);
    }
    table.addGrowth(QStringLiteral("time per step, growth"),
                    QStringLiteral("%1 -> %2 blocks").arg(pageSizes[0]).arg(pageSizes[1]), perStep.constFirst(),
                    perStep.constLast(), growthTarget);
    return table.print() ? 0 : 1;
}
