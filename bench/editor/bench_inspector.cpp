// The editor's property panel: its start-page list over a project of 1,000 pages against the same walk of the
// document plus adding the titles to a bare combo box, and its refresh for a new current block, alternating
// two blocks, in a project of 10,000 objects against the same refresh in a project of 100 objects (a refresh
// follows the current object and never walks the project).
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchproject.h"
#include "cbenchtable.h"
#include "cbindingprocessor.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "cinspector.h"
#include "cinspectorfactory.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

#include <memory>

namespace {
constexpr double target = 1.5;
constexpr int pages = 1000;
constexpr int largeProject = 10000;
constexpr int smallProject = 100;

// The window whose current object the bench chooses, in either project, without a selection.
class BenchEditor : public CEditor
{
public:
    CBase *currentBase() const override { return m_block; }
    CBlock *currentBlock() const override { return m_block; }
    CBlockGroup *currentBlockGroup() const override { return nullptr; }
    CPage *currentPage() const override
    {
        return m_block ? qobject_cast<CPage *>(m_block->parentItem()) : nullptr;
    }

    // The project whose pages the start-page list shows, once the bench sets it.
    CMagazine *magazine() const override { return m_pages ? m_pages : CEditor::magazine(); }

    CBlock *m_block = nullptr;
    CMagazine *m_pages = nullptr;
};

// The first blocks of the project's first page, two of them.
QPair<CBlock *, CBlock *> twoBlocks(CMagazine *magazine)
{
    CPage *page = magazine->createPage();
    auto *first = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
    auto *second = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Video")));
    return {first, second};
}

double refresh(BenchEditor *editor, CInspector *panel, const QPair<CBlock *, CBlock *> &blocks)
{
    const double seconds = CBenchComparison::seconds([&] {
        for (CBlock *block : {blocks.first, blocks.second}) {
            editor->m_block = block;
            editor->bindingProcessor()->whenCurrentBaseChanged();
            panel->whenCurrentBaseChanged();
        }
    });
    return editor->bindingProcessor()->binders(CBindingProcessor::CurrentBaseBinding).isEmpty() ? -1 : seconds;
}

double startPage(CInspector *panel, QComboBox *box)
{
    const double seconds = CBenchComparison::seconds([&] { panel->setupStartPage(box); });
    return box->count() == pages + 1 ? seconds : -1;
}

// The least a start-page list does: the walk for the pages' titles, and the titles into a combo box.
double walkAndAdd(CMagazine *magazine, QComboBox *box)
{
    const double seconds = CBenchComparison::seconds([&] {
        QStringList titles{QStringLiteral("Default")};
        for (const CBase *object : CBase::ConstContainer(magazine, CBase::WithPages)) {
            if (object->type() == CEnums::Page)
                titles.append(object->title());
        }
        box->clear();
        box->addItems(titles);
    });
    return box->count() == pages + 1 ? seconds : -1;
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QApplication app(argc, argv);
    if (!CBenchEnvironment::startEditorEngine(&argc, argv))
        return 1;
    CMagazine *magazine = CContentController::instance()->project()->magazine();
    CBenchProject::build(magazine, largeProject - 3);
    const QPair<CBlock *, CBlock *> large = twoBlocks(magazine);
    CProject small(nullptr, true);
    CBenchProject::build(small.magazine(), smallProject - 3);
    const QPair<CBlock *, CBlock *> few = twoBlocks(small.magazine());

    auto editor = std::make_unique<BenchEditor>();
    QCoreApplication::processEvents();
    CInspector *panel = CInspectorFactory::createInspector(editor.get(), IInspector::AllInOne);
    BenchEditor *window = editor.get();
    CBenchComparison::add(QStringLiteral("refresh"), [=] { return refresh(window, panel, large); },
                          {{QStringLiteral("small"), [=] { return refresh(window, panel, few); }}});

    // The start page over a project of 1,000 pages of its own.
    CProject paged(nullptr, true);
    while (paged.magazine()->pageCount() < pages)
        paged.magazine()->createPage();
    window->m_pages = paged.magazine();
    QComboBox shown;
    QComboBox bare;
    CMagazine *pagesRoot = paged.magazine();
    CBenchComparison::add(QStringLiteral("startPage"), [=, &shown] { return startPage(panel, &shown); },
                          {{QStringLiteral("walk"), [=, &bare] { return walkAndAdd(pagesRoot, &bare); }}});

    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Object panel (medians of 5)"));
    table.addRatio(QStringLiteral("setupStartPage vs the walk and addItems into a bare combo box"),
                   QStringLiteral("%1 pages").arg(pages), collector.milliseconds(QStringLiteral("startPage")),
                   QStringLiteral("walk"), collector.milliseconds(QStringLiteral("startPage:walk")), target,
                   collector.pairedRatio(QStringLiteral("startPage"), QStringLiteral("walk")));
    table.addRatio(QStringLiteral("refresh for a new current block vs the same in a small project"),
                   QStringLiteral("%1 against %2 objects").arg(largeProject).arg(smallProject),
                   collector.milliseconds(QStringLiteral("refresh")), QStringLiteral("small"),
                   collector.milliseconds(QStringLiteral("refresh:small")), target,
                   collector.pairedRatio(QStringLiteral("refresh"), QStringLiteral("small")));
    const bool met = table.print();
    window->m_pages = nullptr;
    editor.reset();
    return met ? 0 : 1;
}
