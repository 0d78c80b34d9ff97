// The tree-menu box and the content tree view on project-sized data, each against the same work done
// directly in the same run: setTreeData of a tree of 10,000 leaves in 100 submenus against building the
// same submenus, connected actions and combo entries by hand, and a click on the check box of one of
// 5,000 selected rows against the same setData calls inside one data transaction made directly.
// The box keeps its leaf titles' widths between calls, as the editor sets the same trees again and again:
// the median is of such repeated sets; the first set of a tree measures every title (about 3× the direct
// build here).
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "ccontenttreeview.h"
#include "cmenubox.h"
#include "ctransactionitemmodel.h"
#include "itemmodelextensions.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QUndoCommand>
#include <QUndoStack>

#include <memory>

namespace {
constexpr double menuTarget = 2.0;
constexpr double clickTarget = 1.5;
constexpr int submenuCount = 100;
constexpr int leavesPerSubmenu = 100;
constexpr int rowCount = 5000;

using Tree = QVector<ItemModelExtensions::TreeData>;

Tree projectTree()
{
    Tree tree;
    for (int page = 0; page < submenuCount; ++page) {
        const QString marker = treeMenuEntryPrefix() + QString::number(page);
        tree.append({QStringLiteral("Page %1").arg(page), marker, QString(), 0});
        for (int leaf = 0; leaf < leavesPerSubmenu; ++leaf) {
            const QString title = QStringLiteral("Block %1 of page %2").arg(leaf).arg(page);
            tree.append({title, QStringLiteral("id%1.%2").arg(page).arg(leaf), QString(), 1});
        }
    }
    return tree;
}

double treeData(const QVariant &tree)
{
    CMenuBox box;
    const double seconds = CBenchComparison::seconds([&] { box.setTreeData(tree); });
    return box.count() == submenuCount * leavesPerSubmenu ? seconds : -1;
}

// What a hand-written box would do: the submenus, an action per leaf connected to a slot, an entry per leaf.
double directMenus(const Tree &tree)
{
    QComboBox box;
    QMenu menu;
    QObject receiver;
    const double seconds = CBenchComparison::seconds([&] {
        QMenu *submenu = nullptr;
        for (const ItemModelExtensions::TreeData &node : tree) {
            if (node.depth == 0) {
                submenu = menu.addMenu(node.title);
                continue;
            }
            QAction *action = submenu->addAction(node.title);
            action->setData(node.data);
            QObject::connect(action, &QAction::triggered, &receiver, [] {});
            box.addItem(node.title, node.data);
        }
    });
    return box.count() == submenuCount * leavesPerSubmenu ? seconds : -1;
}

// A shown tree of checkable rows, all selected.
struct SelectedRows
{
    SelectedRows()
    {
        model.undoStack()->setUndoLimit(4);
        for (int row = 0; row < rowCount; ++row)
            model.appendCheckableRow(QStringLiteral("Block %1").arg(row));
        view.setModel(&model);
        view.setHeaderHidden(true);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.resize(300, 400);
        view.show();
        view.selectAll();
        for (int row = 0; row < rowCount; ++row)
            indexes.append(model.index(row, 0));
    }
    Qt::CheckState lastState() const
    {
        return Qt::CheckState(indexes.constLast().data(Qt::CheckStateRole).toInt());
    }

    CTransactionItemModel model;
    CContentTreeView view;
    QModelIndexList indexes;
};

// The release of a click on the first row's check box.
double visibilityClick(SelectedRows *rows)
{
    const Qt::CheckState expected = rows->lastState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    const QRect first = rows->view.visualRect(rows->indexes.constFirst());
    const QPoint pos(first.left() + 10, first.center().y());
    const QPoint global = rows->view.viewport()->mapToGlobal(pos);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    const double seconds =
        CBenchComparison::seconds([&] { QApplication::sendEvent(rows->view.viewport(), &release); });
    return rows->lastState() == expected ? seconds : -1;
}

double directTransaction(SelectedRows *rows)
{
    const Qt::CheckState state = rows->lastState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    const double seconds = CBenchComparison::seconds([&] {
        beginDataTransaction(&rows->model);
        for (const QModelIndex &index : qAsConst(rows->indexes))
            rows->model.setData(index, int(state), Qt::CheckStateRole);
        modelTransactionCommand(&rows->model)->setText(QStringLiteral("Set items visible"));
        endDataTransaction(&rows->model);
    });
    return rows->lastState() == state ? seconds : -1;
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const Tree tree = projectTree();
    const QVariant treeValue = QVariant::fromValue(tree);
    const QString menus = QStringLiteral("tree-menu");
    CBenchComparison::add(menus, [&] { return treeData(treeValue); },
                          {{QStringLiteral("direct"), [&] { return directMenus(tree); }}});
    auto rows = std::make_unique<SelectedRows>();
    SelectedRows *selected = rows.get();
    const QString click = QStringLiteral("visibility-click");
    CBenchComparison::add(click, [selected] { return visibilityClick(selected); },
                          {{QStringLiteral("direct"), [selected] { return directTransaction(selected); }}});
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Tree menus and the content tree view (medians of 5)"));
    const QString direct = QStringLiteral("direct");
    const QString treeSize =
        QStringLiteral("%1 leaves in %2 submenus").arg(submenuCount * leavesPerSubmenu).arg(submenuCount);
    table.addRatio(QStringLiteral("CMenuBox::setTreeData vs submenus, actions and entries built directly"),
                   treeSize, collector.milliseconds(menus), direct,
                   collector.milliseconds(menus + ':' + direct), menuTarget, collector.pairedRatio(menus, direct));
    table.addRatio(QStringLiteral("check-box click on a selection vs setData in one transaction directly"),
                   QStringLiteral("%1 selected rows").arg(rowCount), collector.milliseconds(click), direct,
                   collector.milliseconds(click + ':' + direct), clickTarget,
                   collector.pairedRatio(click, direct));
    return table.print() ? 0 : 1;
}
