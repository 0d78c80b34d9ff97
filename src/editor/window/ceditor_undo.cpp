// The main window's undo: the command sink every edit goes through. The Edit menu's Undo and Redo entries
// are the undo stack's own actions (the window's wiring puts them in), whose texts follow its next command.
#include "ceditor.h"
#include "ceditorprivate.h"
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
    const bool scriptingWasDisabled = d->m_scriptingDisabled;
    const bool suspend = !d->m_busy && !scriptingWasDisabled && suspendsScriptingFor(sender());
    if (suspend)
        setScriptingDisabled(true);
    d->m_undoStack->push(command);
    if (suspend)
        setScriptingDisabled(scriptingWasDisabled);
}

bool CEditor::pushIfAny(CUndoCommand *command)
{
    if (command)
        execCommand(command);
    return command != nullptr;
}
