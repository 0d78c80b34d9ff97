// What the tree-menu editors (CMenuBox, CMenuDelegate) share: the one "windows" style of their menus and
// the building of a cascading menu from a choice tree by the vocabulary's depth rule.
#pragma once

#include "itemmodelextensions.h"

#include <functional>

class QIcon;
class QMenu;
class QStyle;
class QWidget;

namespace treemenu {
// The "windows" style of every tree menu. A menu does not own the style it is given, so all of them share
// this one, which the application owns.
QStyle *style();
// A new tree menu owned by parent: the shared style and its background filled.
QMenu *create(QWidget *parent);
// Removes the menu's actions and deletes its submenus.
void clear(QMenu *menu);

using IconMaker = QIcon (*)(const QString &file);
using LeafAdder = std::function<void(QMenu *menu, const ItemModelExtensions::TreeData &leaf)>;
// Builds the tree into root, in order: a submenu for each submenu node (with makeIcon(node.icon) when the
// node has an icon), and addLeaf(its menu, the leaf) for each leaf. At inconsistent depth data the
// building stops with a warning led by caller (the consumer's signature) and false; what was built
// before the bad record stays.
bool build(QMenu *root, const QVector<ItemModelExtensions::TreeData> &tree, const char *caller,
           IconMaker makeIcon, const LeafAdder &addLeaf);
}
