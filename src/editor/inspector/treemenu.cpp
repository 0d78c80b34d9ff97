/*
 * Turns a flat choice tree into nested menus that share one style object. build takes the nesting
 * from treeDataParents and leaves the filling of each leaf to the caller.
 */
#include "treemenu.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

QStyle *treemenu::style()
{
    // Made again should a later application object replace the one that owned it.
    static QPointer<QStyle> shared;
    if (!shared) {
        shared = QStyleFactory::create(QStringLiteral("windows"));
        // The style plugin may be unavailable; create then leaves the menu with its default style.
        if (shared)
            shared->setParent(qApp);
    }
    return shared;
}

QMenu *treemenu::create(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setAutoFillBackground(true);
    if (QStyle *menuStyle = style())
        menu->setStyle(menuStyle);
    return menu;
}

void treemenu::clear(QMenu *menu)
{
    menu->clear();
    // QMenu::clear() leaves submenus alive as child objects. Only direct children are listed,
    // since deeper ones die with their parent and would otherwise be deleted twice.
    qDeleteAll(menu->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly));
}

bool treemenu::build(QMenu *root, const QVector<ItemModelExtensions::TreeData> &tree, const char *caller,
                     IconMaker makeIcon, const LeafAdder &addLeaf)
{
    const QVector<int> parents = treeDataParents(tree, caller);
    // The submenu made for each submenu node, by the node's position in the tree.
    QVector<QMenu *> submenus(parents.size(), nullptr);
    for (int i = 0; i < parents.size(); ++i) {
        const ItemModelExtensions::TreeData &node = tree.at(i);
        // A parent stands before its children in the tree, so its submenu has been made by now.
        QMenu *menu = parents.at(i) < 0 ? root : submenus.at(parents.at(i));
        if (!isTreeMenuEntry(node)) {
            addLeaf(menu, node);
            continue;
        }
        QMenu *submenu = create(menu);
        submenu->setTitle(node.title);
        if (!node.icon.isEmpty())
            submenu->setIcon(makeIcon(node.icon));
        menu->addMenu(submenu);
        submenus[i] = submenu;
    }
    return parents.size() == tree.size();
}
