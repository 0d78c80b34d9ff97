// The main window's paste and duplicate as functions over the copy buffer and the current object, so they
// work and are tested without a window: each returns one undo command that inserts fresh copies (new ids,
// rules mapped to the copies) and owns them, or none when the edit is refused.
#pragma once

#include <QVector>

class CBase;
class CEditorClipboard;
class CUndoCommand;

// The buffer's copies after the current object, in its parent: page items only after a page item, pages
// only after a page and never with the master page selected. With retarget, each copied page's rules and
// table selections are re-targeted from its source page before the push.
CUndoCommand *pasteAfterCommand(const CEditorClipboard &clipboard, CBase *current, bool masterPageSelected,
                                bool retarget);

// The buffer's copies into the target (never pages; page items only into a page or a group).
CUndoCommand *pasteIntoCommand(const CEditorClipboard &clipboard, CBase *target);

// Copies of the sources after the current object, each copied page re-targeted from its source; none
// without a source or a parent of the current object.
CUndoCommand *duplicateCommand(const QVector<CBase *> &sources, CBase *current);
