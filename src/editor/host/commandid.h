// The merge ids of the editor's undo commands, and the request codes of the property-command factories
// (the same numbers; ProjectStyle asks for a command on the project's style and is no command's id).
#pragma once

enum class CommandId : int {
    NoMerge = -1,
    DatabaseModel = 4,
    MoveItems = 5,
    RemoveItem = 6,
    InsertItem = 7,
    AddPage = 8,
    ReplacePage = 9,
    AddBlock = 10,
    AddGroup = 11,
    MapModel = 12,
    PageItemGeometry = 13,
    PageItemResize = 14,
    GeneratedObjectProperty = 15,
    DelegateProperty = 16,
    PluggedObjectProperty = 17,
    BaseProperty = 18,
    ProjectStyle = 19,
    StyleProperty = 20,
    StyleFontProperty = 21,
    TransformBlock = 22,
};
