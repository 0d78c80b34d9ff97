// The main window's undo: the Edit menu's Undo and Redo entries are the undo stack's own actions, whose
// texts follow the stack's next command.
#include "ceditor.h"
#include "ui_ceditor.h"

#include <QUndoStack>

void CEditor::createUndoRedoActions()
{
    // The stack puts a space between prefix and step text itself: the translated prefix loses its own trailing
    // one, so the menu reads "Undo: Step" rather than "Undo:  Step".
    m_ui->actionUndo = replaceFormAction(m_ui->actionUndo,
                                         m_undoStack->createUndoAction(this, tr("Undo: ").trimmed()),
                                         QKeySequence::Undo);
    m_ui->actionRedo = replaceFormAction(m_ui->actionRedo,
                                         m_undoStack->createRedoAction(this, tr("Redo: ").trimmed()),
                                         QKeySequence::Redo);
}

// The stack's action takes the form action's place in the Edit menu; the form action is deleted.
QAction *CEditor::replaceFormAction(QAction *formAction, QAction *stackAction, QKeySequence::StandardKey key)
{
    stackAction->setShortcuts(key);
    m_ui->menu_Edit->insertAction(formAction, stackAction);
    delete formAction;
    stackAction->setShortcutContext(Qt::WidgetShortcut);
    return stackAction;
}
