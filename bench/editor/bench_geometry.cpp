// A drag in the view: N relative moves (100, 1,000 and 10,000) of a block of a 10,000-object project sent
// through the page-item editor into an undo stack, where they merge into one entry, against N direct
// moves of the block, each after looking it up by path, in the same run; and the growth of the time per
// step from 100 to 10,000 steps (a merge costs the same however long the drag is).
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchproject.h"
#include "cbenchtable.h"
#include "tree/cblock.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cpageitemeditor.h"
#include "tree/cproject.h"
#include "cundocommand.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QUndoStack>

namespace {
constexpr double ratioTarget = 5.0;
constexpr double growthTarget = 1.5;
constexpr int projectObjects = 10000;
const int sizes[] = {100, 1000, 10000};

// Steps back and forth, so the block stays where it started.
double step(int i)
{
    return i % 2 ? 0.001 : -0.001;
}

struct Drag
{
    CProject project{nullptr, true};
    QString path;
    CPageItemEditor editor;
    QUndoStack stack;

    Drag()
    {
        CBenchProject::build(project.magazine(), projectObjects);
        CPage *page = project.magazine()->pageAt(project.magazine()->pageCount() - 1);
        path = page->blockAt(0)->path();
        editor.setItemPaths({path});
        QObject::connect(&editor, &CPageItemEditor::execCommand, &stack, &QUndoStack::push);
    }

    double throughEditor(int steps)
    {
        stack.clear();
        const double seconds = CBenchComparison::seconds([this, steps] {
            for (int i = 0; i < steps; ++i)
                editor.relativeMove(step(i), step(i));
            editor.finishGesture();
        });
        return stack.count() == 1 ? seconds : -1;
    }

    double direct(int steps)
    {
        return CBenchComparison::seconds([this, steps] {
            for (int i = 0; i < steps; ++i) {
                if (auto *item = qobject_cast<CPageItem *>(project.baseByPath(path)))
                    item->relativeMove(step(i), step(i));
            }
        });
    }
};

QString measure(int steps)
{
    return QStringLiteral("drag%1").arg(steps);
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Drag drag;
    for (int steps : sizes) {
        CBenchComparison::add(measure(steps), [&drag, steps] { return drag.throughEditor(steps); },
                              {{QStringLiteral("direct"), [&drag, steps] { return drag.direct(steps); }}}, 5);
    }
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(
        QStringLiteral("A drag through the page-item editor into one undo entry (medians of 5)"));
    QVector<double> perStep;
    for (int steps : sizes) {
        const double engineMs = collector.milliseconds(measure(steps));
        const double directMs = collector.milliseconds(measure(steps) + QStringLiteral(":direct"));
        perStep.append(engineMs / steps);
        table.addRatio(QStringLiteral("drag vs direct moves"), QStringLiteral("%1 steps").arg(steps),
                       engineMs, QStringLiteral("direct"), directMs, ratioTarget);
    }
    table.addGrowth(QStringLiteral("time per step, growth"),
                    QStringLiteral("%1 -> %2 steps").arg(sizes[0]).arg(sizes[2]), perStep.constFirst(),
                    perStep.constLast(), growthTarget);
    return table.print() ? 0 : 1;
}
