// The widget-settings panel's refresh for a new current block, alternating two table blocks (95 pairs
// bound model to control each time, the group lists refilled and selected), against the floor of the same
// run: the 95 values of the block written into the same controls under the programmatic marker.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "kinds/cabstractdelegate.h"
#include "cbindingprocessor.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorutils.h"
#include "cinspectorwidget.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {
// Ceiling for the refresh to write ratio: against bare writes of 10 ms, a refresh of 50 ms sits
// right at it.
constexpr double target = 5.0;

// The window whose current block the bench chooses; the panel reads nothing else of the selection.
class BenchEditor : public CEditor
{
public:
    CBase *currentBase() const override { return m_block; }
    CBlock *currentBlock() const override { return m_block; }

    // Not owned, and null until the first refresh. Both overrides above answer from it, so it has
    // to be set before anyone is told that the current object changed.
    CBlock *m_block = nullptr;
};

struct TablePair
{
    QObject *control;
    // Only the pointer is stored, so the text it points to must outlive the pairs.
    const char *property;
};

// One run shows both blocks, and the next run starts with the first again, so each step switches
// to a block other than the one last shown.
double refresh(BenchEditor *editor, CInspectorWidget *panel, const QPair<CBlock *, CBlock *> &blocks)
{
    const double seconds = CBenchComparison::seconds([&] {
        for (CBlock *block : {blocks.first, blocks.second}) {
            editor->m_block = block;
            editor->bindingProcessor()->whenCurrentBaseChanged();
            panel->whenCurrentBaseChanged();
        }
    });
    // The count is read after the second block, outside the timed part. It is a fixed number:
    // adding or removing a Table binding means changing it here too, or every run returns -1
    // instead of a time.
    return editor->bindingProcessor()->binders(CBindingProcessor::CurrentBaseBinding).size() == 95 ? seconds : -1;
}

// The property lookup by name is inside the timed part, so the floor covers reading each value as
// well as writing it.
double writeValues(const QVector<TablePair> &pairs, const QPair<CBlock *, CBlock *> &blocks)
{
    return CBenchComparison::seconds([&] {
        for (CBlock *block : {blocks.first, blocks.second}) {
            for (const TablePair &pair : pairs) {
                // The marker lives until the end of the loop body, so it is still in place while
                // the next line writes to the same control.
                CEditorUtils::ChangeHelper programmatical(pair.control, CEditorUtils::ProgrammaticalChange);
                CEditorUtils::setWidgetValue(pair.control, block->delegate()->property(pair.property));
            }
        }
    });
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QApplication app(argc, argv);
    if (!CBenchEnvironment::startEditorEngine(&argc, argv))
        return 1;
    CMagazine *magazine = CContentController::instance()->project()->magazine();
    CPage *page = magazine->createPage();
    const QPair<CBlock *, CBlock *> tables = {
        qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Table"))),
        qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Table")))};
    // Only the second table gets this value; the first keeps what its creation gave it. The
    // qualified call picks QObject's own setter by property name, whatever the delegate class
    // declares.
    tables.second->delegate()->QObject::setProperty("tableDelegateRows", 4);

    auto editor = std::make_unique<BenchEditor>();
    QCoreApplication::processEvents();
    auto panel = std::make_unique<CInspectorWidget>(editor.get(), IInspector::Widget, nullptr);
    QVector<TablePair> pairs;
    // Controls are found by object name inside the finished panel, so the panel must exist first,
    // and a control renamed without its binding gives a null pointer here.
    for (const CInspectorWidget::DelegateControlBinding &pair : CInspectorWidget::delegateControlBindings()) {
        if (pair.kind == CBlock::Table)
            pairs.append({panel->findChild<QObject *>(QLatin1String(pair.control)), pair.property});
    }
    // The lambdas copy plain pointers because a unique_ptr cannot be copied, so both objects must
    // stay alive until the benchmarks have run.
    BenchEditor *window = editor.get();
    CInspectorWidget *shown = panel.get();
    CBenchComparison::add(QStringLiteral("refresh"), [=] { return refresh(window, shown, tables); },
                          {{QStringLiteral("write"), [=] { return writeValues(pairs, tables); }}});

    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Widget-settings panel (medians of 5)"));
    table.addRatio(QStringLiteral("refresh for a new table block vs its values written into the controls"),
                   QStringLiteral("%1 pairs, two blocks").arg(pairs.size()),
                   collector.milliseconds(QStringLiteral("refresh")), QStringLiteral("write"),
                   collector.milliseconds(QStringLiteral("refresh:write")), target,
                   collector.pairedRatio(QStringLiteral("refresh"), QStringLiteral("write")));
    const bool met = table.print();
    // The panel was built on a pointer to the editor, so it goes first.
    panel.reset();
    editor.reset();
    return met ? 0 : 1;
}
