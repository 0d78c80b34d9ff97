// The neutral bodies of the main window's members whose areas are still to be built: each does nothing
// and answers as if there were nothing to do. Each area moves its bodies out of this file into its own
// (project commands, autosave, dialogs, run and export, view and panels, editing operations).
#include "ceditor.h"

// --- Editing operations: user code, ready-made scripts, the content tree's menu ---

void CEditor::whenQmlEditorSaved(const QString &)
{
}

void CEditor::on_buttonQmlRun_clicked()
{
}

void CEditor::updateCustomMenu()
{
}

void CEditor::on_buttonQmlDelete_clicked()
{
}

void CEditor::on_buttonQmlNew_clicked()
{
}

void CEditor::setQmlFileName()
{
}

void CEditor::whenDoubleClickOnContentTree(const QModelIndex &)
{
}

void CEditor::on_contentsTree_customContextMenuRequested(const QPoint &)
{
}

void CEditor::updateEasyBlocks()
{
}

void CEditor::updateContentMenuActions()
{
}

void CEditor::reconnectAndUpdateActionsNumber()
{
}

void CEditor::updateActionsNumber()
{
}

void CEditor::insertAction()
{
}

void CEditor::insertCustomAction()
{
}
