// The main window's content tree menu and the states of its editing actions, which CEditorActionState
// computes from the selection, and the number of script rules that concern the current object, shown on
// the actions button.
#include "ceditor.h"

#include "ceditoractionstate.h"

#include "ccontentcontroller.h"
#include "ccontenttreemenu.h"
#include "ccontenttreeview.h"
#include "ceditoreventsfilter.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "styles/cstyle.h"
#include "ui_ceditor.h"

#include <QSet>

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
void CEditor::whenDoubleClickOnContentTree(const QModelIndex &)
{
}

void CEditor::updateContentMenuActions()
{
    CContentTreeMenu *menu = m_contentTreeMenu;
    Ui::CEditor *ui = m_ui;
    const CEditorActionState state =
        CEditorActionState::of(*m_selection, {m_project, m_magazine, &m_clipboard, m_resetInProgress});
    setEnabledTogether(state.pasteStyle, {menu->entry(CContentTreeMenu::PasteStyle), ui->actionPaste_style});
    setEnabledTogether(state.pasteItem, {menu->entry(CContentTreeMenu::PasteItem), ui->actionPaste_into});
    setEnabledTogether(state.deleteItem, {menu->entry(CContentTreeMenu::DeleteItem), ui->actionDelete});
    // Edit > Copy, Paste and Duplicate follow the selection, wherever it was made (tree or page) and
    // wherever the focus went since, as Delete does.
    ui->actionCopy->setEnabled(state.copyItem);
    ui->actionDuplicate->setEnabled(state.duplicateItem);
    ui->actionPaste->setEnabled(state.pasteItem);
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
    // With a current block, the entry of its own widget kind is the one that cannot convert it.
    if (const CBlock *block = currentBlock()) {
        for (QAction *entry : m_contentTreeMenu->conversionEntries())
            entry->setEnabled(CContentTreeMenu::conversionKind(entry->text()) != block->delegateType());
    }
}

void CEditor::reconnectAndUpdateActionsNumber()
{
    if (CBase *base = currentBase()) {
        if (auto *page = qobject_cast<CPage *>(base)) {
            disconnect(page, &CPage::aggregatedScriptContentChanged, this, &CEditor::updateActionsNumber);
            connect(page, &CPage::aggregatedScriptContentChanged, this, &CEditor::updateActionsNumber);
        } else if (CScriptAdaptor *adaptor = base->scriptAdaptor()) {
            disconnect(adaptor, &CScriptAdaptor::entriesChanged, this, &CEditor::updateActionsNumber);
            connect(adaptor, &CScriptAdaptor::entriesChanged, this, &CEditor::updateActionsNumber);
        }
    }
    updateActionsNumber();
}

void CEditor::updateActionsNumber()
{
    if (m_project->isResetInProgress()) {
        if (!m_actionsNumberPending) {
            m_actionsNumberPending = true;
            QMetaObject::invokeMethod(this, &CEditor::updateActionsNumber, Qt::QueuedConnection);
        }
        return;
    }
    m_actionsNumberPending = false;
    CBase *base = currentBase();
    const int count =
        base && !base->isGoingDown() ? CEditorActionState::rulesConcerning(base, m_magazine) : 0;
    m_ui->buttonOpenActions->setText(count > 0 ? QString::number(count) : QString());
}
