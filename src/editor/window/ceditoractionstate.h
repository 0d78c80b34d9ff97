// The enabled states of the editing actions and of the content tree's menu entries, computed from the
// editor's selection and the copy buffer without a window, and the number of script rules that concern an
// object (shown on the actions button).
#pragma once

class CBase;
class CEditorClipboard;
class CEditorSelection;
class CMagazine;
class CProject;

struct CEditorActionState
{
    bool pasteStyle = false;
    bool pasteItem = false;
    bool deleteItem = false;
    // Copy needs a selected object other than the project root; Duplicate also a current object with a
    // parent.
    bool copyItem = false;
    bool duplicateItem = false;
    bool openPage = false;
    bool addGroup = false;
    // The form's "group the selection" action: page items of one page.
    bool groupSelection = false;
    // The content menu's grouping entry: page items with one parent, outside a project reset.
    bool groupBlocks = false;
    bool alignKeys = false;
    bool align = false;
    // The widget entries (on press, convert) need a current block.
    bool blockEntries = false;
    bool magazineCurrent = false;
    bool arrange = false;

    // What else the states depend on besides the selection.
    struct Inputs
    {
        const CProject *project = nullptr;
        const CMagazine *magazine = nullptr;
        const CEditorClipboard *clipboard = nullptr;
        bool resetInProgress = false;
    };
    static CEditorActionState of(const CEditorSelection &selection, const Inputs &inputs);

    // The rules that concern the object or anything below it (nested pages left out; only the magazine's
    // own for the magazine), each rule counted once.
    static int rulesConcerning(CBase *base, const CMagazine *magazine);
};
