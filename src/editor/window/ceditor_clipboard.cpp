// The main window's copy, paste and duplicate: the selection is copied into the window's own buffer, and
// each paste or duplicate inserts fresh copies (new ids, rules mapped to the copies) as one undo step,
// which takes the copies over.
// A pasted or duplicated page's rules and table selections are re-targeted from its source page before
// the push, so the insertion keeps them for every redo. The commands are made by clipboardedits.h.
#include "ceditor.h"
#include "ceditorprivate.h"

#include "ccontentcontroller.h"
#include "clipboardedits.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cundocommand.h"

void CEditor::copyItem()
{
    d->m_clipboard.copySelection(d->m_project, selectedPaths());
    updateContentMenuActions();
}

bool CEditor::pasteItemAfter()
{
    const bool masterSelected = selectedPaths().contains(QStringLiteral("0"));
    return pushIfAny(pasteAfterCommand(d->m_clipboard, currentBase(), masterSelected, d->m_pasteInProgress));
}

bool CEditor::pasteItemInto()
{
    CBase *target = currentBase();
    if (!target)
        target = CContentController::currentPage();
    return pushIfAny(pasteIntoCommand(d->m_clipboard, target ? target : d->m_magazine));
}

void CEditor::pasteItemIntoOrAfter()
{
    d->m_pasteInProgress = true;
    if (!pasteItemInto())
        pasteItemAfter();
    d->m_pasteInProgress = false;
}

// The selected objects themselves are the sources of the copies (a copy leaves its source as it is), so
// no clone of them is needed first.
void CEditor::duplicateItem()
{
    CUndoCommand::useDesignValues();
    const QVector<CBase *> sources = CEditorClipboard::selectedObjects(d->m_project, selectedPaths());
    CUndoCommand *command = duplicateCommand(sources, currentBase());
    if (!command)
        return;
    d->m_pasteInProgress = true;
    const QVector<CBase *> kept = d->m_clipboard.sources();
    d->m_clipboard.setSources(sources);
    execCommand(command);
    d->m_clipboard.setSources(kept);
    d->m_pasteInProgress = false;
}

// Runs for every object the content model inserts; only pages of a paste or duplicate are re-targeted
// (their copies were already, so this finds them as they are).
void CEditor::whenCopiedItemAdded(CBase *base)
{
    auto *page = qobject_cast<CPage *>(base);
    const QVector<CBase *> sources = d->m_clipboard.sources();
    if (page && d->m_pasteInProgress && !sources.isEmpty())
        CEditorClipboard::retargetPageCopy(page, CEditorClipboard::sourcePage(page, sources));
}
