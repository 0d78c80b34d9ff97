// The started editor's window on a generated project of 5,000 objects against one of 50 (on a display;
// ./bench.sh runs it under Xvfb without one): on the page shown, the same in both, a user types 30 keys,
// 150 ms apart, into an article block's text in the widget settings, drags the block in the page view
// (five times, to and fro) and undoes ten times. For each the longest gap between two frames of the GUI
// thread (the view asked for frames all along), from the first event until the autosave that follows has
// been written, for the drags their median; and the time from the last key to the autosave file that
// holds it.
#include "cautosaver.h"
#include "cbenchenvironment.h"
#include "cbencheditorwindow.h"
#include "cbenchproject.h"
#include "cbenchtable.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorcontentmodel.h"
#include "csaveworker.h"
#include "cxmldata.h"
#include "tree/cblock.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QQuickView>
#include <QTest>
#include <QUndoStack>
#include <QVector>

#include <algorithm>
#include <cstdio>

namespace {
constexpr double gapTargetMs = 50;
constexpr double gapRatioTarget = 2.0;
constexpr double autosaveTargetMs = 2000;
constexpr int keyIntervalMs = 150;
constexpr int undos = 10;
// One drag's longest gap swings by several milliseconds from run to run, the small project's most.
constexpr int drags = 5;
// A writing pause after which the autosave is taken as done.
constexpr int quietMs = 500;
const int projectSizes[] = {50, 5000};
const QString typed = QStringLiteral("responsivenesskeystypedbyauser");

// The longest gap between two frames of the view's GUI thread while it runs; the view is asked for its
// next frame as soon as one was shown, so a gap is time the GUI thread could not give to its frames.
class CFrameGaps
{
public:
    explicit CFrameGaps(QQuickWindow *window) : m_window(window) {}
    ~CFrameGaps() { stop(); }

    void start()
    {
        m_longestNs = 0;
        m_last = -1;
        m_clock.start();
        m_frames = QObject::connect(m_window, &QQuickWindow::afterAnimating, m_window, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (m_last >= 0)
                m_longestNs = qMax(m_longestNs, now - m_last);
            m_last = now;
        });
        m_next = QObject::connect(m_window, &QQuickWindow::frameSwapped, m_window, [this] { m_window->update(); },
                                  Qt::QueuedConnection);
        m_window->update();
    }
    // The longest gap in milliseconds.
    double stop()
    {
        QObject::disconnect(m_frames);
        QObject::disconnect(m_next);
        return m_longestNs / 1e6;
    }

private:
    QQuickWindow *m_window;
    QElapsedTimer m_clock;
    qint64 m_longestNs = 0;
    qint64 m_last = -1;
    QMetaObject::Connection m_frames;
    QMetaObject::Connection m_next;
};

struct Figures
{
    double typingGapMs = -1;
    double dragGapMs = -1;
    double undoGapMs = -1;
    double lastKeyToFileMs = -1;
};

class Session
{
public:
    bool start(QApplication &app)
    {
        if (!m_window.start(app))
            return false;
        m_gaps = std::make_unique<CFrameGaps>(m_window.view());
        m_clock.start();
        return true;
    }

    bool measure(int objects, Figures *figures)
    {
        if (!m_window.newProject())
            return fail("no new project");
        CEditor *editor = m_window.editor();
        CBenchProject::build(editor->magazine(), objects);
        m_block = addArticle();
        editor->model()->reset();
        if (!m_block)
            return fail("no article block");
        if (!m_window.showSelected(m_block, m_block->geometry().rect()))
            return fail("the article block could not be selected and shown at 100 %");
        std::fprintf(stderr, "%d objects: typing\n", objects);
        if (!type(&figures->typingGapMs, &figures->lastKeyToFileMs))
            return false;
        std::fprintf(stderr, "%d objects: a drag\n", objects);
        if (!drag(&figures->dragGapMs))
            return false;
        std::fprintf(stderr, "%d objects: ten undos\n", objects);
        return undo(&figures->undoGapMs);
    }

private:
    static bool fail(const char *what)
    {
        std::fprintf(stderr, "%s\n", what);
        return false;
    }

    // An article block on the page shown (the blank template's own, the generated pages follow it).
    static CBlock *addArticle()
    {
        CPage *page = CContentController::currentPage();
        auto *block = page ? qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")))
                           : nullptr;
        if (block)
            block->setGeometry(QRectF(0.05, 0.05, 0.2, 0.1));
        return block;
    }

    // Counts the autosave's writes; the worker comes with the first edit.
    void watchAutosave()
    {
        CSaveWorker *worker = m_window.editor()->saveWorker();
        if (!worker || worker == m_watched)
            return;
        m_watched = worker;
        QObject::connect(worker->autosaver(), &CAutosaver::saved, m_window.editor(), [this] {
            m_lastSaved = m_clock.elapsed();
        });
    }

    // Until a write after since has been made and the autosave has been quiet for a while.
    bool awaitAutosave(qint64 since)
    {
        watchAutosave();
        CSaveWorker *worker = m_window.editor()->saveWorker();
        return worker && CBenchEditorWindow::waitFor([&] {
            return !worker->isPending() && m_lastSaved > since && m_clock.elapsed() - m_lastSaved > quietMs;
        });
    }

    bool type(double *gapMs, double *lastKeyToFileMs)
    {
        auto *edit = m_window.editor()->findChild<QPlainTextEdit *>(QStringLiteral("delegateArticleText"));
        if (!edit || !edit->isVisible() || edit->isReadOnly())
            return fail("the article's text field is not shown for editing");
        QTest::mouseClick(edit->viewport(), Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        const int entries = m_window.editor()->undoStack()->index();
        m_gaps->start();
        qint64 lastKey = 0;
        for (const QChar key : typed) {
            QTest::keyClick(edit, key.toLatin1());
            lastKey = m_clock.elapsed();
            watchAutosave();
            QTest::qWait(keyIntervalMs);
        }
        const bool written = awaitAutosave(lastKey);
        *gapMs = m_gaps->stop();
        if (m_window.editor()->undoStack()->index() == entries)
            return fail("typing changed nothing in the document");
        if (!written || !fileHolds(typed))
            return fail("the autosave file does not hold the typed text");
        *lastKeyToFileMs = double(m_lastSaved - lastKey);
        return true;
    }

    // The median of the drags' longest gaps; each drag goes back the way the one before came.
    bool drag(double *gapMs)
    {
        QVector<double> gaps;
        for (int i = 0; i < drags; ++i) {
            double gap = -1;
            if (!dragOnce(i % 2 == 0 ? QPoint(3, 0) : QPoint(-3, 0), &gap))
                return false;
            gaps.append(gap);
        }
        std::sort(gaps.begin(), gaps.end());
        *gapMs = gaps.at(gaps.size() / 2);
        return true;
    }

    bool dragOnce(QPoint step, double *gapMs)
    {
        const double before = m_block->x();
        const QPointF from = m_window.onView(m_block->geometry().rect()).center();
        m_gaps->start();
        const qint64 started = m_clock.elapsed();
        m_window.drag(from, step, 40, 10);
        const bool written = awaitAutosave(started);
        *gapMs = m_gaps->stop();
        if (qFuzzyCompare(m_block->x(), before))
            return fail("the drag did not move the block");
        return written || fail("the drag was not autosaved");
    }

    bool undo(double *gapMs)
    {
        QUndoStack *stack = m_window.editor()->undoStack();
        const int entries = stack->index();
        // The keys go to the page view, not to the text field with its own undo.
        QQuickView *view = m_window.view();
        m_gaps->start();
        const qint64 started = m_clock.elapsed();
        for (int i = 0; i < undos; ++i) {
            QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
            QTest::qWait(keyIntervalMs);
        }
        const bool written = awaitAutosave(started);
        *gapMs = m_gaps->stop();
        if (stack->index() != qMax(0, entries - undos))
            return fail("Ctrl+Z did not undo ten times");
        return written || fail("the undos were not autosaved");
    }

    static bool fileHolds(const QString &text)
    {
        QFile file(CAutosaver::autosaveFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        int version = 0;
        return CXmlData::generateXmlContentFromFileContent(file.readAll(), &version).contains(text.toUtf8());
    }

    CBenchEditorWindow m_window;
    std::unique_ptr<CFrameGaps> m_gaps;
    QElapsedTimer m_clock;
    CBlock *m_block = nullptr;
    CSaveWorker *m_watched = nullptr;
    qint64 m_lastSaved = -1;
};
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    Session session;
    if (!session.start(app))
        return 1;
    QVector<Figures> figures;
    for (int objects : projectSizes) {
        Figures measured;
        if (!session.measure(objects, &measured))
            return 1;
        figures.append(measured);
    }

    CBenchTable table(QStringLiteral("The editor's window while a user types, drags and undoes: the longest gap "
                                     "between two GUI-thread frames, until the autosave is written"));
    const Figures &small = figures.constFirst();
    const Figures &large = figures.constLast();
    const QString size = QStringLiteral("%1 objects").arg(projectSizes[1]);
    const QString baseline = QStringLiteral("%1 objects").arg(projectSizes[0]);
    const struct
    {
        const char *step;
        double Figures::*gap;
    } steps[] = {{"typing 30 keys", &Figures::typingGapMs},
                 {"a drag of a block", &Figures::dragGapMs},
                 {"ten undos", &Figures::undoGapMs}};
    for (const auto &step : steps) {
        const QString measure = QStringLiteral("longest frame gap, %1").arg(QLatin1String(step.step));
        table.addValue(measure, size, QStringLiteral("%1 ms").arg(large.*step.gap, 0, 'f', 1), large.*step.gap,
                       gapTargetMs);
        table.addRatio(measure + QStringLiteral(" vs the small project"), size, large.*step.gap, baseline,
                       small.*step.gap, gapRatioTarget);
    }
    table.addValue(QStringLiteral("last key to the autosave file holding it"), size,
                   QStringLiteral("%1 ms").arg(large.lastKeyToFileMs, 0, 'f', 0), large.lastKeyToFileMs,
                   autosaveTargetMs);
    return table.print() ? 0 : 1;
}
