// Stand-in: makes the inspector panels of the main window by kind (7 is the docked inspector). Until the
// inspector area builds it, every panel is an empty CInspector.
#pragma once

class CInspector;
class IEditor;

class CInspectorFactory
{
public:
    // A new panel without a parent; the caller owns it.
    static CInspector *createInspector(IEditor *host, int kind);
};
