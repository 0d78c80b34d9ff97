// Makes the editor's property panels and ties them to the editor's current-object notifications.
#pragma once

class CEditor;
class CInspector;

class CInspectorFactory
{
public:
    // A tool window of the given panel kind with the editor as host and parent, following the editor's
    // current base, pages container, page and group position; the caller places and shows it.
    static CInspector *createInspector(CEditor *editor, int type);
};
