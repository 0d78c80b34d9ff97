// Makes the editor's property panels and ties them to the editor's current-object notifications.
#pragma once

class CEditor;
class CInspector;
class QWidget;

class CInspectorFactory
{
public:
    // A panel of the given kind with the editor as host, following the editor's current base, pages
    // container, page and group position; the caller places and shows it. Made inside dock, the widget
    // that will hold it, it is a child there from the start (moving the finished panel, a large tree of
    // styled controls, into another parent costs a new polish of every control); without a dock it is a
    // tool window of the editor.
    static CInspector *createInspector(CEditor *editor, int type, QWidget *dock = nullptr);
};
