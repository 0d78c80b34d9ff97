// Paste and duplicate as commands.
#include "clipboardedits.h"

#include "caddremoveitemcommand.h"
#include "ceditorclipboard.h"
#include "cundocommand.h"
#include "tree/cpage.h"

namespace {
using Copies = CAddRemoveItemCommand::Owned;

// Fresh copies of the objects; with sources, each page among them re-targeted from its source page.
Copies freshCopies(const QVector<const CBase *> &objects, const QVector<CBase *> &sources)
{
    // The objects are copied again rather than handed out, so the buffer keeps its own copies and
    // can be pasted repeatedly. The copies arrive without an owner, so each goes into the owned
    // list first.
    Copies copies;
    for (CBase *copy : CEditorClipboard::copyBasesWithScriptMapping(objects)) {
        copies.emplace_back(copy);
        auto *page = qobject_cast<CPage *>(copy);
        // sourcePage falls back to the page itself, so a source is passed on even when no page
        // matches.
        if (page && !sources.isEmpty())
            CEditorClipboard::retargetPageCopy(page, CEditorClipboard::sourcePage(page, sources));
    }
    return copies;
}

bool isPageItem(const CBase *base)
{
    return base && (base->type() == CEnums::Block || base->type() == CEnums::BlockGroup);
}

// The factory's commands are editor commands; it hands them out as Qt's base class.
CUndoCommand *editorCommand(QUndoCommand *command)
{
    return static_cast<CUndoCommand *>(command);
}
}

CUndoCommand *pasteAfterCommand(const CEditorClipboard &clipboard, CBase *current, bool masterPageSelected,
                                bool retarget)
{
    if (clipboard.isEmpty() || !current)
        return nullptr;
    if (clipboard.hasPageItems() && !isPageItem(current))
        return nullptr;
    // A buffer holding both page items and pages is refused everywhere: the check above wants a
    // page item as the current object, this one a page.
    if (clipboard.hasPages() && (current->type() != CEnums::Page || masterPageSelected))
        return nullptr;
    CBase *parent = current->parentItem();
    if (!parent)
        return nullptr;
    // An empty source list is what switches the re-targeting off in freshCopies.
    Copies copies = freshCopies(clipboard.copies(), retarget ? clipboard.sources() : QVector<CBase *>());
    return editorCommand(CAddRemoveItemCommand::insertBasesAfter(std::move(copies), parent,
                                                                 current->indexInParent() + 1, nullptr));
}

CUndoCommand *pasteIntoCommand(const CEditorClipboard &clipboard, CBase *target)
{
    if (clipboard.isEmpty() || clipboard.hasPages() || !target)
        return nullptr;
    const bool holdsItems = target->type() == CEnums::Page || target->type() == CEnums::BlockGroup;
    if (clipboard.hasPageItems() && !holdsItems)
        return nullptr;
    return editorCommand(
        CAddRemoveItemCommand::insertBasesInto(freshCopies(clipboard.copies(), {}), target, nullptr));
}

CUndoCommand *duplicateCommand(const QVector<CBase *> &sources, CBase *current)
{
    CBase *parent = current ? current->parentItem() : nullptr;
    if (sources.isEmpty() || !parent)
        return nullptr;
    // The sources serve twice: as the objects to copy and as the candidates sourcePage picks from.
    // All copies go into the parent of the current object, right after it, even when a source sits
    // under another parent.
    return editorCommand(
        CAddRemoveItemCommand::insertBasesAfter(freshCopies({sources.cbegin(), sources.cend()}, sources),
                                                parent, current->indexInParent() + 1, nullptr));
}
