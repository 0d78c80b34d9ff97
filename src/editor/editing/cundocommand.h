// Stand-in: the base of the editor's undo commands, until the editing area builds its command set.
#pragma once

#include <QUndoCommand>

class CUndoCommand : public QUndoCommand
{
public:
    explicit CUndoCommand(const QString &text = QString(), QUndoCommand *parent = nullptr);
};
