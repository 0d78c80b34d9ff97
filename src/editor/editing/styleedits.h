// The main window's style edits as functions over the project and the current objects, so they work and
// are tested without a window: each returns one style-set command with its text, or none when the edit is
// refused. A style read from the settings is one step per object it loads, made before the values change
// so that undo gives back the project of before.
#pragma once

#include <QStringList>

class CAbstractGeneratedClass;
class CBase;
class CBlock;
class CEditorClipboard;
class CMagazine;
class CPage;
class CStyle;
class CUndoCommand;

// Whether the copied style may be pasted onto the current object: a style copied from an object, and no
// page's style onto a block (blockSelected).
bool stylePasteAllowed(const CStyle *copied, const CBase *current, bool blockSelected);

// The copied style given to the current object alone; none when stylePasteAllowed refuses.
CUndoCommand *pasteStyleCommand(const CStyle *copied, const CBase *current, bool blockSelected);

// The buffer's copied style pasted onto the current object (pasteStyleCommand); a page item then takes
// the buffer's styled flag at once, outside the command. None, and no flag changed, when refused.
CUndoCommand *pasteCopiedStyleCommand(const CEditorClipboard &clipboard, CBase *current, bool blockSelected);

// The block's style given to every block of the page; none without a page or a block.
CUndoCommand *pageBlocksStyleCommand(const CPage *page, const CBlock *block);

// The current object's style made the project's, the own styles below it reset; none without a current
// object.
CUndoCommand *magazineStyleCommand(const CMagazine *magazine, const CBase *current);

// One step of loading a style from the settings: the project's styles saved as they are now, then each
// property of the object whose text (by property index, as read from the settings) differs from its own.
// The object's plugged objects are not set (the caller loads each as a step of its own first).
CUndoCommand *settingsStyleCommand(const CMagazine *magazine, CAbstractGeneratedClass *object,
                                   const QStringList &texts);
