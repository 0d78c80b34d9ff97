// The main window's setSelectedPaths over a project of 10,000 objects (a window without view): one block,
// and 200 blocks of one page, each time switching between two selections of that size, against one walk
// that sets the selected flag of every page item plus the selection of the same rows in an item selection
// model (the least any selection has to do).
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchproject.h"
#include "cbenchtable.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorcontentmodel.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QSet>

#include <memory>

namespace {
constexpr double target = 3.0;
constexpr int objects = 10000;
const int sizes[] = {1, 200};

// Two selections of the same size from one page of 400 blocks: its first and its second half.
struct Selections
{
    int size = 0;
    QStringList first;
    QStringList second;
};

Selections selectionsOf(CPage *page, int size)
{
    Selections s;
    s.size = size;
    for (int i = 0; i < size; ++i) {
        s.first.append(page->childAt(page->pageCount() + i)->path());
        s.second.append(page->childAt(page->pageCount() + 200 + i)->path());
    }
    return s;
}

double editorSelection(CEditor *editor, const Selections &s)
{
    const double seconds = CBenchComparison::seconds([&] {
        editor->setSelectedPaths(s.first);
        editor->setSelectedPaths(s.second);
    });
    return editor->selectedBlockPaths() == s.second ? seconds : -1;
}

// The selected flag of every page item, then the rows selected in a selection model of the same model.
void selectDirectly(CEditor *editor, QItemSelectionModel *rows, const QStringList &paths)
{
    QSet<const CBase *> chosen;
    QItemSelection selection;
    for (const QString &path : paths) {
        CBase *base = editor->project()->baseByPath(path);
        chosen.insert(base);
        const QModelIndex index = editor->model()->indexOf(base);
        selection.select(index, index);
    }
    for (CBase *base : editor->magazine()->allItemsVar(CBase::WithPages)) {
        if (auto *item = qobject_cast<CPageItem *>(base))
            item->setIsSelected(chosen.contains(item));
    }
    rows->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

double direct(CEditor *editor, QItemSelectionModel *rows, const Selections &s)
{
    const double seconds = CBenchComparison::seconds([&] {
        selectDirectly(editor, rows, s.first);
        selectDirectly(editor, rows, s.second);
    });
    return rows->selectedRows().size() == s.size ? seconds : -1;
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QApplication app(argc, argv);
    if (!CBenchEnvironment::startEditorEngine(&argc, argv))
        return 1;
    CMagazine *magazine = CContentController::instance()->project()->magazine();
    CBenchProject::build(magazine, objects - 401);
    CPage *page = magazine->createPage();
    for (int i = 0; i < 400; ++i)
        page->createChild(CEnums::Block, QStringLiteral("Article"));
    auto editor = std::make_unique<CEditor>();
    editor->model()->reset();
    QCoreApplication::processEvents();
    auto rows = std::make_unique<QItemSelectionModel>(editor->model());

    std::vector<Selections> selections;
    for (int size : sizes)
        selections.push_back(selectionsOf(page, size));
    for (const Selections &s : selections) {
        CEditor *window = editor.get();
        QItemSelectionModel *model = rows.get();
        CBenchComparison::add(QStringLiteral("select%1").arg(s.size),
                              [window, &s] { return editorSelection(window, s); },
                              {{QStringLiteral("direct"), [window, model, &s] { return direct(window, model, s); }}});
    }
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Selection of the main window (medians of 5)"));
    for (const Selections &s : selections) {
        const QString name = QStringLiteral("select%1").arg(s.size);
        const QString direct = QStringLiteral("direct");
        table.addRatio(QStringLiteral("setSelectedPaths vs the selected flags and the selection model"),
                       QStringLiteral("%1 of %2 objects").arg(s.size).arg(objects), collector.milliseconds(name),
                       direct, collector.milliseconds(name + QLatin1Char(':') + direct), target,
                       collector.pairedRatio(name, direct));
    }
    const bool met = table.print();
    rows.reset();
    editor.reset();
    return met ? 0 : 1;
}
