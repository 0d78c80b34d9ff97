// The editing actions' enabled states from the selection, and the rule count of an object.
#include "ceditoractionstate.h"

#include "ceditorclipboard.h"
#include "ceditorselection.h"
#include "adaptors/cscriptadaptor.h"
#include "styles/cstyle.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"

#include <QHash>
#include <QSet>
#include <QVector>

namespace {
// Tells whether objects lie in the tree below a root. An object taken out of its container keeps its
// parent, so each level is checked from the parent's side; each parent's children are read once and
// each object climbed once, however many objects are asked about.
class TreeMembership
{
public:
    explicit TreeMembership(const CBase *root)
        : m_root(root)
    {
    }

    bool contains(const CBase *object)
    {
        QVector<const CBase *> climbed;
        const CBase *node = object;
        bool inside = false;
        while (node != m_root) {
            const auto known = m_known.constFind(node);
            if (known != m_known.cend()) {
                inside = *known;
                break;
            }
            climbed.append(node);
            const CBase *parent = node->parentItem();
            if (!parent || !childrenOf(parent).contains(node))
                break;
            node = parent;
        }
        inside = inside || node == m_root;
        for (const CBase *below : qAsConst(climbed))
            m_known.insert(below, inside);
        return inside;
    }

private:
    const QSet<const CBase *> &childrenOf(const CBase *parent)
    {
        auto found = m_children.find(parent);
        if (found == m_children.end()) {
            QSet<const CBase *> children;
            for (int row = 0; row < parent->childCount(); ++row)
                children.insert(parent->childAt(row));
            found = m_children.insert(parent, children);
        }
        return *found;
    }

    const CBase *m_root;
    QHash<const CBase *, bool> m_known;
    QHash<const CBase *, QSet<const CBase *>> m_children;
};

// The ids of the object and of everything below it, nested pages left out; only the magazine's own for
// the magazine.
QSet<uint> idsWithin(CBase *base)
{
    QSet<uint> ids{base->id()};
    if (qobject_cast<CMagazine *>(base))
        return ids;
    for (const CBase *object : base->allItems(CBase::WithoutPages))
        ids.insert(object->id());
    return ids;
}

// Items of different levels, or none outside a page with several items, cannot be arranged.
bool arrangeNotApplicable(const CEditorSelection &selection, const CEditorActionState::Inputs &inputs)
{
    const CPage *page = selection.currentPage();
    if (selection.pagePaths().size() == 1 && page && page->itemsCount() > 1)
        return false;
    if (selection.pageItemPaths().isEmpty() || inputs.resetInProgress)
        return true;
    int level = -1;
    for (const QString &path : selection.pageItemPaths()) {
        const auto *item = qobject_cast<const CPageItem *>(inputs.project->baseByPath(path));
        if (!item)
            continue;
        if (level >= 0 && item->level() != level)
            return true;
        level = item->level();
    }
    return false;
}

// The Arrange menu: not for the magazine, too few items, pages mixed with items or an empty page.
bool arrangeEnabled(const CEditorSelection &selection, const CEditorActionState::Inputs &inputs)
{
    if (selection.currentBase() == inputs.magazine)
        return false;
    const bool noPageItems = selection.pageItemPaths().isEmpty();
    const bool noPages = selection.pagePaths().isEmpty();
    const bool tooFew = noPages && selection.groupPaths().isEmpty() && selection.blockPaths().size() < 2;
    const bool mixed = !noPageItems && !noPages;
    const bool notApplicable = (noPageItems || noPages) && arrangeNotApplicable(selection, inputs);
    const CPage *page = selection.currentPage();
    const bool emptyPage = selection.pagePaths().size() == 1 && page && page->blocksCount() == 0;
    return !(tooFew || mixed || notApplicable || emptyPage);
}
}

CEditorActionState CEditorActionState::of(const CEditorSelection &selection, const Inputs &inputs)
{
    CEditorActionState state;
    const CBase *current = selection.currentBase();
    const CStyle *copiedStyle = inputs.clipboard->copiedStyle();
    state.pasteStyle = copiedStyle && copiedStyle->itemType() != CEnums::InvalidObject
                       && !(copiedStyle->itemType() == CEnums::Page && selection.currentBlock());
    state.pasteItem = !inputs.clipboard->isEmpty() && (selection.currentPage() || selection.currentBlock());
    state.deleteItem = !selection.isDeletionProtected();
    state.copyItem = !CEditorClipboard::selectedObjects(inputs.project, selection.paths()).isEmpty();
    state.duplicateItem = state.copyItem && current && current->parentItem();
    state.openPage = selection.currentPage() && !selection.isMasterPageSelected();
    state.addGroup = selection.currentPage();
    state.groupSelection = selection.isOnOnePage();
    state.groupBlocks = !inputs.resetInProgress && selection.pageItemsShareParent();
    state.alignKeys = selection.masterPageHasSelectedItem() || selection.currentPageHasSelectedItem();
    state.magazineCurrent = current == inputs.magazine;
    state.arrange = arrangeEnabled(selection, inputs);
    state.align = !(!current || current == inputs.magazine || current->type() == CEnums::Page);
    state.blockEntries = selection.currentBlock();
    return state;
}

// Rules are told apart by their text, so a rule whose two ends both lie inside counts once. Rules of
// other ends never read the same, so only rules of the same two ends are compared (as text).
int CEditorActionState::rulesConcerning(CBase *base, const CMagazine *magazine)
{
    const QSet<uint> ids = idsWithin(base);
    QHash<QPair<uint, uint>, QVector<CScriptEntry>> byEnds;
    int count = 0;
    const auto countIn = [&](const CScriptAdaptor *adaptor) {
        const QVector<CScriptEntry> entries = adaptor->entries();
        for (const CScriptEntry &entry : entries) {
            if (!ids.contains(entry.sourceId()) && !ids.contains(entry.targetId()))
                continue;
            QVector<CScriptEntry> &same = byEnds[qMakePair(entry.sourceId(), entry.targetId())];
            if (!same.contains(entry)) {
                same.append(entry);
                ++count;
            }
        }
    };
    // The project's rules are those of the rule-holding adaptors whose objects lie in it. While they are
    // few they are read directly; with many, one walk of the project's objects costs no more.
    constexpr int fewHolders = 2000;
    if (CScriptAdaptor::ruleHolderCount() <= fewHolders) {
        TreeMembership project(magazine);
        for (const CScriptAdaptor *adaptor : CScriptAdaptor::adaptorsWithRules()) {
            const auto *object = qobject_cast<const CBase *>(adaptor->base());
            if (object && object->scriptAdaptor() == adaptor && project.contains(object))
                countIn(adaptor);
        }
        return count;
    }
    if (const CScriptAdaptor *adaptor = magazine->scriptAdaptor())
        countIn(adaptor);
    for (const CBase *object : magazine->allItems(CBase::WithPages)) {
        if (const CScriptAdaptor *adaptor = object->scriptAdaptor())
            countIn(adaptor);
    }
    return count;
}
