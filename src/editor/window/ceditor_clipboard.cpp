// The main window's copy, paste and duplicate: the selection is copied into the window's own buffer, and
// each paste or duplicate inserts fresh copies (new ids, rules mapped to the copies) as one undo step,
// which takes the copies over.
// A pasted or duplicated page's rules and table selections are re-targeted from its source page before
// the push, so the insertion keeps them for every redo.
#include "ceditor.h"

#include "caddremoveitemcommand.h"
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cundocommand.h"

#include <memory>
#include <vector>

namespace {
using Copies = CAddRemoveItemCommand::Owned;

// Fresh copies of the objects; with sources, each page among them re-targeted from its source page.
Copies freshCopies(const QVector<const CBase *> &objects, const QVector<CBase *> &sources)
{
    Copies copies;
    for (CBase *copy : CEditorClipboard::copyBasesWithScriptMapping(objects)) {
        copies.emplace_back(copy);
        auto *page = qobject_cast<CPage *>(copy);
        if (page && !sources.isEmpty())
            CEditorClipboard::retargetPageCopy(page, CEditorClipboard::sourcePage(page, sources));
    }
    return copies;
}

bool isPageItem(const CBase *base)
{
    return base && (base->type() == CEnums::Block || base->type() == CEnums::BlockGroup);
}
}

void CEditor::copyItem()
{
    m_clipboard.clearSources();
    const QVector<CBase *> selected = CEditorClipboard::selectedObjects(m_project, selectedPaths());
    CUndoCommand::useDesignValues();
    m_clipboard.setStyled(false);
    m_clipboard.setCopies(CEditorClipboard::copyBasesWithScriptMapping({selected.cbegin(), selected.cend()}));
    m_clipboard.setSources(selected);
    updateContentMenuActions();
}

bool CEditor::pasteItemAfter()
{
    if (m_clipboard.isEmpty() || !currentBase())
        return false;
    if (m_clipboard.hasPageItems() && !isPageItem(currentBase()))
        return false;
    if (m_clipboard.hasPages()
        && (currentBase()->type() != CEnums::Page || selectedPaths().contains(QStringLiteral("0"))))
        return false;
    CBase *parent = currentBase()->parentItem();
    if (!parent)
        return false;
    Copies copies = freshCopies(m_clipboard.copies(),
                                m_pasteInProgress ? m_clipboard.sources() : QVector<CBase *>());
    QUndoCommand *command = CAddRemoveItemCommand::insertBasesAfter(std::move(copies), parent,
                                                                    currentBase()->indexInParent() + 1, nullptr);
    execCommand(static_cast<CUndoCommand *>(command));
    return true;
}

bool CEditor::pasteItemInto()
{
    if (m_clipboard.isEmpty() || m_clipboard.hasPages())
        return false;
    CBase *target = currentBase();
    if (!target)
        target = CContentController::currentPage();
    if (!target)
        target = m_magazine;
    const bool holdsItems = target->type() == CEnums::Page || target->type() == CEnums::BlockGroup;
    if (m_clipboard.hasPageItems() && !holdsItems)
        return false;
    QUndoCommand *command = CAddRemoveItemCommand::insertBasesInto(freshCopies(m_clipboard.copies(), {}),
                                                                   target, nullptr);
    if (!command)
        return false;
    execCommand(static_cast<CUndoCommand *>(command));
    return true;
}

void CEditor::pasteItemIntoOrAfter()
{
    m_pasteInProgress = true;
    if (!pasteItemInto())
        pasteItemAfter();
    m_pasteInProgress = false;
}

// The selected objects themselves are the sources of the copies (a copy leaves its source as it is), so
// no clone of them is needed first.
void CEditor::duplicateItem()
{
    CUndoCommand::useDesignValues();
    const QVector<CBase *> sources = CEditorClipboard::selectedObjects(m_project, selectedPaths());
    CBase *parent = currentBase() ? currentBase()->parentItem() : nullptr;
    if (sources.isEmpty() || !parent)
        return;
    m_pasteInProgress = true;
    const QVector<CBase *> kept = m_clipboard.sources();
    m_clipboard.setSources(sources);
    QUndoCommand *command = CAddRemoveItemCommand::insertBasesAfter(
        freshCopies({sources.cbegin(), sources.cend()}, sources), parent, currentBase()->indexInParent() + 1,
        nullptr);
    execCommand(static_cast<CUndoCommand *>(command));
    m_clipboard.setSources(kept);
    m_pasteInProgress = false;
}

// Runs for every object the content model inserts; only pages of a paste or duplicate are re-targeted
// (their copies were already, so this finds them as they are).
void CEditor::whenCopiedItemAdded(CBase *base)
{
    auto *page = qobject_cast<CPage *>(base);
    const QVector<CBase *> sources = m_clipboard.sources();
    if (!page || !m_pasteInProgress || sources.isEmpty())
        return;
    CEditorClipboard::retargetPageCopy(page, CEditorClipboard::sourcePage(page, sources));
}
