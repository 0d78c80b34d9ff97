// Insertion and deletion of whole document objects as undo steps. For now it holds the ordering of object
// paths that the structural edits share; the command itself joins it later.
#pragma once

#include <QStringList>

class CAddRemoveItemCommand
{
public:
    CAddRemoveItemCommand() = delete;

    // The paths in ascending order of their row numbers, compared number by number (an ancestor before
    // its descendants), stable; each rebuilt as its numbers joined by single blanks.
    static QStringList sortPaths(const QStringList &paths);
};
