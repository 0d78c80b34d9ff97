/*
 * Holds what was last copied: owned copies of objects, one style, and weak pointers to the
 * originals. Copying a selection resolves its paths, drops objects already covered by an ancestor,
 * copies the rest and redirects their rules to the copies. For a pasted page, the matching
 * original is searched among the sources, and then rules and table settings that point into the
 * original are redirected to the pasted page by comparing both trees index by index.
 */
#include "ceditorclipboard.h"

#include "caddremoveitemcommand.h"
#include "tree/cblock.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"
#include "properties/cobjectpropertyselector.h"
#include "cundocommand.h"
#include "adaptors/cscriptadaptor.h"
#include "styles/cstyle.h"
#include "kinds/table/ctabledelegate.h"

#include <algorithm>

namespace {
// How deep below a pasted page the rules of its objects are re-targeted.
constexpr int retargetDepth = 3;

bool isBlockOrGroup(const CBase *base)
{
    return base->type() == CEnums::Block || base->type() == CEnums::BlockGroup;
}

// A null object or one without a script adaptor simply has no rules.
QVector<CScriptEntry> rulesOf(const CBase *base)
{
    const CScriptAdaptor *adaptor = base ? base->scriptAdaptor() : nullptr;
    return adaptor ? adaptor->entries() : QVector<CScriptEntry>();
}

// Only property arguments are re-targeted; rules without them stay as they are.
bool hasPropertyArguments(const QVector<CScriptEntry> &rules)
{
    for (const CScriptEntry &rule : rules) {
        for (int i = 0; i < rule.argsCount(); ++i) {
            if (rule.argument(i).type() == CScriptArgument::Property)
                return true;
        }
    }
    return false;
}

void retargetRules(CBase *object, const CBase *source, uint sourcePageId, const CPage *page)
{
    CScriptAdaptor *adaptor = object->scriptAdaptor();
    // Without a matching source object there is nothing to compare with, and the rules stay as
    // they are.
    if (!adaptor || !source || !hasPropertyArguments(adaptor->entries()))
        return;
    adaptor->setEntries(CScriptAdaptor::mapEntriesPageCopy(adaptor->entries(), rulesOf(source), sourcePageId,
                                                           page));
}

// The children of object and of its matching source object, pairwise by index, to the given depth.
void retargetBelow(CBase *object, const CBase *source, int depth, uint sourcePageId, const CPage *page)
{
    // The first call passes 1 for the page's children, so three levels are handled and the call
    // with depth 4 returns.
    if (depth > retargetDepth)
        return;
    for (int index = 0; index < object->childCount(); ++index) {
        CBase *child = object->childAt(index);
        // Pairing by index works only while copy and source have the same child order. Where the
        // source has fewer children the partner is null, and the rules of that child and of
        // everything below it stay unchanged.
        const CBase *sourceChild = source && index < source->childCount() ? source->childAt(index) : nullptr;
        if (!child)
            continue;
        retargetRules(child, sourceChild, sourcePageId, page);
        retargetBelow(child, sourceChild, depth + 1, sourcePageId, page);
    }
}

// A table's selected group (an object id; below 1 none) as the page's child at the same index as the
// object it names; the value stays when it names nothing or the page has no such child.
int retargetedGroup(int id, const CPage *page)
{
    // If id 57 names the third child of the source page (index 2) and the third child of the
    // pasted page has id 91, the result is 91; an id of 0 comes back as 0.
    const CProject *project = CProject::instance();
    const CBase *named = id >= 1 && project ? project->baseById(uint(id)) : nullptr;
    const CBase *child = named ? page->childAt(named->indexInParent()) : nullptr;
    return child ? int(child->id()) : id;
}

void retargetTables(CPage *page)
{
    for (CBase *base : page->allItemsVar(CBase::WithoutPages)) {
        auto *block = qobject_cast<CBlock *>(base);
        auto *table = block && block->delegateType() == CBlock::Table
                          ? qobject_cast<CTableDelegate *>(block->delegate())
                          : nullptr;
        if (!table)
            continue;
        table->setTableSelectedGroup(retargetedGroup(table->tableSelectedGroup(), page));
        table->setTableSelectedGroupActive(retargetedGroup(table->tableSelectedGroupActive(), page));
    }
}
}

CEditorClipboard::CEditorClipboard() = default;

CEditorClipboard::~CEditorClipboard()
{
    // The clipboard creates this style itself and so disposes of it; deleteLater() leaves the
    // deletion to the event loop.
    if (m_style)
        m_style->deleteLater();
}

// Takes ownership of the copies, so callers must not delete them. The previous copies are
// destroyed first and must not be passed in again.
void CEditorClipboard::setCopies(const QVector<CBase *> &copies)
{
    m_copies.clear();
    m_hasPages = false;
    m_hasPageItems = false;
    for (CBase *copy : copies) {
        if (!copy)
            continue;
        m_copies.emplace_back(copy);
        m_hasPages = m_hasPages || copy->type() == CEnums::Page;
        m_hasPageItems = m_hasPageItems || isBlockOrGroup(copy);
    }
}

// The pointers remain the clipboard's and are valid only until the copies are next replaced or
// cleared.
QVector<const CBase *> CEditorClipboard::copies() const
{
    QVector<const CBase *> result;
    result.reserve(int(m_copies.size()));
    for (const std::unique_ptr<CBase> &copy : m_copies)
        result.append(copy.get());
    return result;
}

CStyle *CEditorClipboard::style()
{
    if (!m_style)
        m_style = new CStyle(CEnums::InvalidObject, nullptr);
    return m_style;
}

void CEditorClipboard::copyStyleOf(const CBase *base)
{
    if (!base)
        return;
    // Must come before the style is copied: the kind of value is set on a shared selector, not
    // passed to copy().
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    CStyle *copied = style();
    copied->copy(base->style(), false);
    const auto *item = qobject_cast<const CPageItem *>(base);
    // The background colour belongs to the page, so for an item it is fetched from the page's
    // style.
    if (const CPage *page = item ? item->page() : nullptr)
        copied->setPageBackgroundColorStr(page->style()->pageBackgroundColor());
    // For a page or any other object that is not a page item this is false.
    m_styled = item && item->isStyled();
    copied->setBaseType(base->type());
}

void CEditorClipboard::copySelection(const CProject *project, const QStringList &paths)
{
    // The old sources go first, so they never stand beside copies from another selection.
    m_sources.clear();
    const QVector<CBase *> selected = selectedObjects(project, paths);
    CUndoCommand::useDesignValues();
    m_styled = false;
    setCopies(copyBasesWithScriptMapping({selected.cbegin(), selected.cend()}));
    setSources(selected);
}

const CStyle *CEditorClipboard::copiedStyle() const
{
    return m_style.data();
}

// Only weak pointers are kept: an original may be deleted while its copy is still on the
// clipboard.
void CEditorClipboard::setSources(const QVector<CBase *> &sources)
{
    m_sources.clear();
    for (CBase *source : sources)
        m_sources.append(source);
}

// Deleted originals are left out, so the list can be shorter than the copies and positions in the
// two need not match.
QVector<CBase *> CEditorClipboard::sources() const
{
    QVector<CBase *> result;
    for (const QPointer<CBase> &source : m_sources) {
        if (source)
            result.append(source);
    }
    return result;
}

void CEditorClipboard::clear()
{
    // The style object is kept for reuse; only the mark that it came from a styled item is
    // dropped.
    setCopies({});
    m_styled = false;
    m_sources.clear();
}

// Sorted by rows, an ancestor comes before its descendants, which then start with its path and a blank.
QVector<CBase *> CEditorClipboard::selectedObjects(const CProject *project, const QStringList &paths)
{
    QVector<CBase *> found;
    QStringList taken;
    if (!project)
        return found;
    for (const QString &path : CAddRemoveItemCommand::sortPaths(paths)) {
        // The blank keeps similar numbers apart: "1" covers "1 3" but not "10 3". Equal paths are
        // caught too, so a duplicate is copied once.
        const bool inside = std::any_of(taken.cbegin(), taken.cend(), [&path](const QString &outer) {
            return path == outer || path.startsWith(outer + QLatin1Char(' '));
        });
        // The project root itself is never copied.
        CBase *base = inside || path.isEmpty() ? nullptr : project->baseByPath(path);
        if (!base)
            continue;
        // Only paths that led to an object are noted, so an unknown path does not shut out its
        // descendants.
        taken.append(path);
        found.append(base);
    }
    return found;
}

// The caller owns the returned copies. Null sources and failed copies are skipped, so the result
// may be shorter than the input.
QVector<CBase *> CEditorClipboard::copyBasesWithScriptMapping(const QVector<const CBase *> &sources)
{
    // CBase::copy starts its map afresh; the maps of all sources make the one the rules follow.
    QMap<uint, uint> map;
    QVector<CBase *> copies;
    copies.reserve(sources.size());
    for (const CBase *source : sources) {
        QMap<uint, uint> own;
        if (CBase *copy = source ? source->copy(&own) : nullptr) {
            copies.append(copy);
            map.insert(own);
        }
    }
    // A second pass is needed because a rule in the first copy may name an object of a later
    // source: if that object 12 was copied as 40, the entry 12 to 40 exists only after all sources
    // are copied.
    for (CBase *copy : qAsConst(copies))
        CScriptAdaptor::recursiveApplyScriptMapping(copy, map);
    return copies;
}

// Finds the original by likeness: same title, same number of children, and a first child of the
// same type and title. If several match, the last one wins. An empty page matches nothing, and
// without a match the page itself is returned.
const CPage *CEditorClipboard::sourcePage(const CPage *page, const QVector<CBase *> &sources)
{
    const CBase *first = page->childCount() > 0 ? page->childAt(0) : nullptr;
    const CPage *match = nullptr;
    for (const CBase *source : sources) {
        const auto *candidate = qobject_cast<const CPage *>(source);
        if (!first || !candidate || candidate->title() != page->title()
            || candidate->childCount() != page->childCount())
            continue;
        const CBase *sourceFirst = candidate->childAt(0);
        if (sourceFirst && sourceFirst->type() == first->type() && sourceFirst->title() == first->title())
            match = candidate;
    }
    return match ? match : page;
}

void CEditorClipboard::retargetPageCopy(CPage *page, const CPage *source)
{
    if (!page || !source)
        return;
    const uint sourceId = source->id();
    // The walk starts with the children, so the page's own rules need the separate call at the
    // end.
    retargetBelow(page, source, 1, sourceId, page);
    retargetTables(page);
    retargetRules(page, source, sourceId, page);
}
