// The main window's content tree menu and the states of its editing actions, which CEditorActionState
// computes from the selection, and the number of script rules that concern the current object, which
// CRuleCounter counts for the actions button.
#include "ceditor.h"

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
    const QPoint global = m_ui->contentsTree->viewport()->mapToGlobal(pos);
    m_contentTreeMenu->showFor(global, currentBase());
}

// Does nothing: a double click on a row is the tree's own (it opens the page through its signal).
void CEditor::whenDoubleClickOnContentTree(const QModelIndex &) {}

void CEditor::updateContentMenuActions()
{
    CContentTreeMenu *menu = m_contentTreeMenu;
    Ui::CEditor *ui = m_ui;
    const CEditorActionState state =
        CEditorActionState::of(*m_selection, {m_project, m_magazine, &m_clipboard, m_resetInProgress});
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
    if (m_eventsFilter)
        m_eventsFilter->setAlignKeysEnabled(state.alignKeys);
    ui->pushButtonProject->setChecked(state.magazineCurrent);
    ui->menuArrange->setEnabled(state.arrange);
    ui->menuAlign->setEnabled(state.align);
    menu->onPressMenu()->setEnabled(state.blockEntries);
    menu->convertMenu()->setEnabled(state.blockEntries);
    menu->entry(CContentTreeMenu::GroupBlocks)->setEnabled(state.groupBlocks);
    menu->enableConversionsFor(currentBlock());
}

// Made on first use; the actions button shows the count (no text for none).
CRuleCounter *CEditor::ruleCounter()
{
    if (!m_ruleCounter) {
        m_ruleCounter = new CRuleCounter(this, this);
        connect(m_ruleCounter, &CRuleCounter::counted, this, [this](int rules) {
            m_ui->buttonOpenActions->setText(rules > 0 ? QString::number(rules) : QString());
        });
    }
    return m_ruleCounter;
}

void CEditor::reconnectAndUpdateActionsNumber()
{
    ruleCounter()->watch(currentBase());
    ruleCounter()->count();
}

void CEditor::updateActionsNumber() { ruleCounter()->count(); }
