// The common base of the commands that change the document's structure (insert, delete and create objects);
// it adds nothing to the undo command base yet.
#pragma once

#include "cundocommand.h"

class CUpdatePageLayoutCommand : public CUndoCommand
{
public:
    explicit CUpdatePageLayoutCommand(QUndoCommand *parent) : CUndoCommand(parent) {}
};
