// The selection's derived lists, flags and highlights.
#include "cselectionpaths.h"

#include "tree/cbase.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"

namespace CSelectionPaths {

// A group or block goes into two lists, pageItems and the one of its own kind, so pageItems keeps
// both kinds in the order they were added. Paths without an object and objects of other types are
// dropped.
void Kinds::add(const QString &path, const CBase *base)
{
    if (!base)
        return;
    switch (base->type()) {
    case CEnums::Page:
        pages.append(path);
        break;
    case CEnums::BlockGroup:
        pageItems.append(path);
        groups.append(path);
        break;
    case CEnums::Block:
        pageItems.append(path);
        blocks.append(path);
        break;
    default:
        break;
    }
}

Kinds byKind(const CProject *project, const QStringList &paths)
{
    Kinds kinds;
    for (const QString &path : paths)
        kinds.add(path, project->baseByPath(path));
    return kinds;
}

bool hasItemOnPage(const CProject *project, const QStringList &paths, const CPage *page)
{
    if (!page)
        return false;
    for (const QString &path : paths) {
        auto *item = qobject_cast<const CPageItem *>(project->baseByPath(path));
        if (item && item->page() == page)
            return true;
    }
    return false;
}

namespace {
// The list keeps the order of first appearance; the set beside it makes the duplicate test cheap.
// Both must be passed on together.
void addOnce(QStringList &paths, QSet<QString> &seen, const QString &path)
{
    if (!seen.contains(path)) {
        seen.insert(path);
        paths.append(path);
    }
}

// With groupsOnly the climb ends at the first parent that is not a group: for a block in group A
// inside group B on a page, A and B are added and the page is not. Without it the page is added
// too, and the climb ends below the magazine.
void addAncestors(const CBase *base, QStringList &paths, QSet<QString> &seen, bool groupsOnly)
{
    for (const CBase *p = base->parentItem(); p && p->type() != CEnums::Magazine; p = p->parentItem()) {
        if (groupsOnly && p->type() != CEnums::BlockGroup)
            return;
        addOnce(paths, seen, p->path());
    }
}
}

QSet<const CBase *> objects(const CProject *project, const QStringList &paths)
{
    QSet<const CBase *> found;
    for (const QString &path : paths) {
        if (const CBase *base = project->baseByPath(path))
            found.insert(base);
    }
    return found;
}

// The result follows the order of the page's items, not that of the selection. A selected group
// brings in everything inside it and all its ancestors below the magazine; a selected block brings
// in only the groups directly enclosing it.
QStringList highlightedOnPage(const CBase *page, const QSet<const CBase *> &selected)
{
    QStringList paths;
    if (!page || selected.isEmpty())
        return paths;
    QSet<QString> seen;
    for (const CBase *base : page->allItems(CBase::WithPages)) {
        if (!selected.contains(base))
            continue;
        if (base->type() != CEnums::BlockGroup && base->type() != CEnums::Block)
            continue;
        addOnce(paths, seen, base->path());
        const bool group = base->type() == CEnums::BlockGroup;
        if (group) {
            for (const CBase *inside : base->allItems(CBase::WithPages))
                addOnce(paths, seen, inside->path());
        }
        addAncestors(base, paths, seen, !group);
    }
    return paths;
}

QStringList highlighted(const CProject *project, const CPage *shownPage, const CPage *masterPage,
                        const QStringList &selected)
{
    const QSet<const CBase *> selectedObjects = objects(project, selected);
    QStringList paths = highlightedOnPage(shownPage, selectedObjects);
    // The master page is searched only when the counts differ. With two ungrouped blocks selected,
    // both on the shown page, 2 equals 2 and the search is skipped; with one of them on the master
    // page, 1 differs from 2 and its path is appended.
    if (paths.size() != selected.size() && masterPage != shownPage) {
        for (const QString &path : highlightedOnPage(masterPage, selectedObjects)) {
            if (!paths.contains(path))
                paths.append(path);
        }
    }
    return paths;
}

// The page count matters only while a top-level page is current: with two such pages the state is
// protected, with three it is not. Either of the first two flags is enough by itself.
bool isProtected(const Protection &state)
{
    return state.masterPageSelected || state.magazineCurrent
           || (state.topLevelPageCurrent && state.topLevelPages < 3);
}
}
