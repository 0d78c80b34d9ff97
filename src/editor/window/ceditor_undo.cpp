// The main window's undo: the command sink every edit goes through, and the Edit menu's Undo and Redo
// entries, which are the undo stack's own actions whose texts follow the stack's next command.
#include "ceditor.h"
#include "cundocommand.h"
#include "ui_ceditor.h"

#include <QLoggingCategory>
#include <QUndoStack>

Q_DECLARE_LOGGING_CATEGORY(lcEditor)

namespace {
// Pushes from the view's geometry editor leave the preview's scripts running.
bool suspendsScriptingFor(const QObject *origin)
{
    return origin && !QByteArray(origin->metaObject()->className()).contains("CPageItemEditor");
}
}

// A push through a signal (not from the geometry editor, not while busy) runs with the preview's script
// rules suspended, and gives back the value it found.
void CEditor::execCommand(CUndoCommand *command)
{
    if (!command) {
        qCWarning(lcEditor) << "Error: execCommand(null)";
        return;
    }
    const bool scriptingWasDisabled = m_scriptingDisabled;
    const bool suspend = !m_busy && !scriptingWasDisabled && suspendsScriptingFor(sender());
    if (suspend)
        setScriptingDisabled(true);
    m_undoStack->push(command);
    if (suspend)
        setScriptingDisabled(scriptingWasDisabled);
}

bool CEditor::pushIfAny(CUndoCommand *command)
{
    if (command)
        execCommand(command);
    return command != nullptr;
}

void CEditor::createUndoRedoActions()
{
    // The stack puts a space between prefix and step text itself: the translated prefix loses its own
    // trailing one, so the menu reads "Undo: Step" rather than "Undo:  Step".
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
