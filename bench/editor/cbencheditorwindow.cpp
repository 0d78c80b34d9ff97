/*
 * Drives a live editor window through Qt's event loop, so that benchmarks can time real rendering
 * and mouse input. Starting the editor comes first, since the other steps use the window it
 * stores, and it ends by opening a blank project. Page positions are worked out from the page
 * item's current place in the QML scene, so zooming or scrolling makes earlier results stale.
 * Waiting is done by polling conditions while events run, except for single frames, which use a
 * nested event loop.
 */
#include "cbencheditorwindow.h"

#include "cbenchcomparison.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "cformtemplates.h"
#include "tree/cmagazine.h"
#include "tree/cpageitem.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickView>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <cstdio>

// The condition is tested before the clock, so one that already holds returns without processing
// events. It runs once per pass and may act as well as test, as showSelected's does.
bool CBenchEditorWindow::waitFor(const std::function<bool()> &done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool CBenchEditorWindow::start(QApplication &app)
{
    // Not a first start: a first start opens the start dialog once more half a second later, over the
    // steps measured by then. The editor's names come first, so the value lands in the settings it reads.
    CContentController::prepare(&app, CContentController::Editor);
    QSettings().setValue(QStringLiteral("firstRun"), true);
    if (m_startup.start(app, {QStringLiteral("Kestrova")}, {}) != 0)
        return false;
    m_editor = m_startup.editor();
    m_editor->showNormal();
    m_editor->resize(1260, 980);
    return QTest::qWaitForWindowExposed(m_editor) && newProject();
}

bool CBenchEditorWindow::newProject()
{
    // A project a step has changed asks whether to save it first; its changes are dropped (the question
    // would otherwise wait, modal, for an answer no one gives).
    CEditorHooks::setMessageBoxHook([](QMessageBox &) { return int(QMessageBox::Discard); });
    // The hook has to be in place before the trigger, because the question would appear inside
    // this call; it is removed straight afterwards so that later message boxes are not answered by
    // it.
    m_editor->ui()->actionNew->trigger();
    CEditorHooks::setMessageBoxHook({});
    auto *form = m_editor->findChild<CFormTemplates *>();
    if (!form || !waitFor([form] { return form->isVisible(); }))
        return false;
    for (QPushButton *button : form->findChildren<QPushButton *>()) {
        if (button->property("okaFile").toString() == QLatin1String("_blank.oka")) {
            button->click();
            // The root object is tested for null before its property is read, as this may run
            // while the view is still loading.
            return waitFor([this] {
                return !m_editor->resetInProgress() && CContentController::currentPage() && view()->rootObject()
                       && view()->rootObject()->property("magazineLoaded").toBool();
            });
        }
    }
    return false;
}

QQuickView *CBenchEditorWindow::view() const
{
    return CContentController::instance()->view();
}

QQuickItem *CBenchEditorWindow::magazine() const
{
    return view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
}

QRectF CBenchEditorWindow::onView(const QRectF &fractions) const
{
    // Mapping through the scene includes zoom and scroll. With the page drawn at x 100 and 800
    // wide, a fraction x of 0.5 and width of 0.1 give x 500 and width 80.
    const QRectF box = magazine()->mapRectToScene(QRectF(0, 0, magazine()->width(), magazine()->height()));
    return QRectF(box.x() + fractions.x() * box.width(), box.y() + fractions.y() * box.height(),
                  fractions.width() * box.width(), fractions.height() * box.height());
}

QQuickItem *CBenchEditorWindow::scene(const QString &path) const
{
    // Breadth-first over the visual children, so the match nearest the root wins.
    QList<QQuickItem *> items{view()->rootObject()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (item->property("isBlock").toBool() && item->property("path").toString() == path)
            return item;
        items.append(item->childItems());
    }
    return nullptr;
}

bool CBenchEditorWindow::showSelected(CPageItem *item, const QRectF &area)
{
    QSpinBox *zoom = m_editor->ui()->spinBoxScale;
    const QStringList selected{item->path()};
    QElapsedTimer held;
    bool ready = false;
    // Each pass first repairs what has drifted, then checks everything again. The area must fit in
    // the view once the page is scrolled to its start, otherwise this runs into the time limit.
    const bool shown = waitFor([&] {
        if (m_editor->selectedPaths() != selected)
            m_editor->setSelectedPath(item->path());
        if (m_editor->scale() != 1.0) {
            // A spin box signals only a changed value: if it already shows 100 while the scale
            // differs, setting 100 alone would do nothing.
            zoom->setValue(99);
            zoom->setValue(100);
        }
        if (!QRectF(QPointF(), view()->size()).contains(onView(area)))
            scrollToPageStart();
        QQuickItem *block = scene(item->path());
        const QRectF pageBox = onView(QRectF(0, 0, 1, 1));
        ready = m_editor->selectedPaths() == selected && m_editor->scale() == 1.0
                           && qAbs(pageBox.width() - m_editor->magazine()->width()) < 0.5 && block
                           && block->property("isSelected").toBool()
                           && QRectF(QPointF(), view()->size()).contains(onView(area));
        // One failed pass discards the time held so far, so the second must be unbroken.
        if (!ready)
            held.invalidate();
        else if (!held.isValid())
            held.start();
        return held.isValid() && held.elapsed() >= 1000;
    });
    if (!shown)
        std::fprintf(stderr, "Not shown: selected %d, scale %.2f, scene item %d, in view %d",
                 int(m_editor->selectedPaths() == selected), m_editor->scale(), int(scene(item->path()) != nullptr),
                 int(QRectF(QPointF(), view()->size()).contains(onView(area))));
    std::fprintf(stderr, "\n");
    return shown;
}

void CBenchEditorWindow::scrollToPageStart()
{
    for (QQuickItem *item = magazine(); item; item = item->parentItem()) {
        if (item->inherits("QQuickFlickable")) {
            // Content starts after the margin, so the start position is negative: a left margin of
            // 20 gives contentX -20.
            item->setProperty("contentX", -item->property("leftMargin").toReal());
            item->setProperty("contentY", -item->property("topMargin").toReal());
            return;
        }
    }
}

double CBenchEditorWindow::drag(QPointF from, QPoint step, int steps, int threshold)
{
    QQuickView *window = view();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
    const int direction = step.x() < 0 ? -1 : 1;
    // The threshold move and its frame stay outside the timing. From x 300 with step -5 and
    // threshold 12, the pointer goes to 288, and three timed steps end at 273.
    QPoint at = from.toPoint() + QPoint(direction * threshold, 0);
    QTest::mouseMove(window, at);
    nextFrame();
    const double seconds = CBenchComparison::seconds([&] {
        for (int i = 0; i < steps; ++i) {
            at += step;
            QTest::mouseMove(window, at);
            nextFrame();
        }
    });
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    return seconds;
}

void CBenchEditorWindow::nextFrame()
{
    QEventLoop loop;
    const QMetaObject::Connection swapped =
        QObject::connect(view(), &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    // Ends the wait after a second if no frame is swapped; in a drag, that second counts towards
    // the measured time.
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    view()->update();
    loop.exec();
    QObject::disconnect(swapped);
}
