// The main window's content tree menu and the states of its editing actions, which CEditorActionState
// computes from the selection, and the number of script rules that concern the current object, which
// CRuleCounter counts for the actions button.
#include "ceditor.h"
#include "ceditorprivate.h"

#include "ceditoractionstate.h"

#include "ccontenttreemenu.h"
#include "ccontenttreeview.h"
#include "ceditoreventsfilter.h"
#include "crulecounter.h"
#include "ui_ceditor.h"

namespace {
void setEnabledTogether(bool enabled, std::initializer_list<QAction *> actions)
{
    for (QAction *action : actions)
        action->setEnabled(enabled);
}
}

void CEditor::on_contentsTree_customContextMenuRequested(const QPoint &pos)
{
    const QPoint global = d->m_ui->contentsTree->viewport()->mapToGlobal(pos);
    d->m_contentTreeMenu->showFor(global, currentBase());
}

// Does nothing: a double click on a row is the tree's own (it opens the page through its signal).
void CEditor::whenDoubleClickOnContentTree(const QModelIndex &) {}

void CEditor::updateContentMenuActions()
{
    CContentTreeMenu *menu = d->m_contentTreeMenu;
    Ui::CEditor *ui = d->m_ui;
    const CEditorActionState state =
        CEditorActionState::of(*d->m_selection, {d->m_project, d->m_magazine, &d->m_clipboard, d->m_resetInProgress});
    setEnabledTogether(state.pasteStyle, {menu->entry(CContentTreeMenu::PasteStyle), ui->actionPaste_style});
    // Edit > Copy, Paste and Duplicate follow the selection, wherever it was made (tree or page) and
    // wherever the focus went since, as Delete does.
    setEnabledTogether(state.pasteItem,
                       {menu->entry(CContentTreeMenu::PasteItem), ui->actionPaste_into, ui->actionPaste});
    setEnabledTogether(state.deleteItem, {menu->entry(CContentTreeMenu::DeleteItem), ui->actionDelete});
    ui->actionCopy->setEnabled(state.copyItem);
    ui->actionDuplicate->setEnabled(state.duplicateItem);
    setEnabledTogether(state.openPage, {menu->entry(CContentTreeMenu::OpenPage), ui->actionOpenPage});
    setEnabledTogether(state.addGroup, {menu->entry(CContentTreeMenu::AddGroup), ui->actionAddGroup});
    setEnabledTogether(state.groupSelection,
                       {menu->entry(CContentTreeMenu::GroupBlocks), ui->actionCreateGroupFromSelection});
    if (d->m_eventsFilter)
        d->m_eventsFilter->setAlignKeysEnabled(state.alignKeys);
    ui->pushButtonProject->setChecked(state.magazineCurrent);
    ui->menuArrange->setEnabled(state.arrange);
    ui->menuAlign->setEnabled(state.align);
    menu->onPressMenu()->setEnabled(state.blockEntries);
    menu->convertMenu()->setEnabled(state.blockEntries);
    menu->entry(CContentTreeMenu::GroupBlocks)->setEnabled(state.groupBlocks);
    menu->enableConversionsFor(currentBlock());
}

// Made on first use; the actions button shows the count (no text for none).
static CRuleCounter *ruleCounter(CEditor *editor, CEditorPrivate *d)
{
    if (!d->m_ruleCounter) {
        d->m_ruleCounter = new CRuleCounter(editor, editor);
        QObject::connect(d->m_ruleCounter, &CRuleCounter::counted, editor, [d](int rules) {
            d->m_ui->buttonOpenActions->setText(rules > 0 ? QString::number(rules) : QString());
        });
    }
    return d->m_ruleCounter;
}

void CEditor::reconnectAndUpdateActionsNumber()
{
    ruleCounter(this, d.get())->watch(currentBase());
    ruleCounter(this, d.get())->count();
}

void CEditor::updateActionsNumber() { ruleCounter(this, d.get())->count(); }
