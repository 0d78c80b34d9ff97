import QtQuick 2.12

// The frame of a selected group in the editor, one unit wide at any zoom below 1.
Rectangle {
    readonly property real zoom: editor.zoom || 1

    color: "transparent"
    border.color: "#888888"
    border.width: zoom < 1 ? 1 / zoom : 1
    visible: blockGroup.isSelected
}
