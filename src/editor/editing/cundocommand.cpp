/*
 * Passes the text and the parent command on to Qt's undo command.
 */
#include "cundocommand.h"

CUndoCommand::CUndoCommand(const QString &text, QUndoCommand *parent)
    : QUndoCommand(text, parent)
{
}
