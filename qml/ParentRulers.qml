import QtQuick 2.12

// The alignment rulers of a page item's parent in the editor: one horizontal and one vertical line, one
// screen pixel thick at the editor's zoom.
Item {
    id: parentRulers

    property alias horizontalRuler: horizontalRulerLine
    property alias verticalRuler: verticalRulerLine
    readonly property real lineWidth: typeof editor !== "undefined" && editor !== null && editor.scale > 0
                                      ? 1 / editor.scale : 1

    function setHorizontalRuler(yPos) {
        horizontalRulerLine.y = yPos
        horizontalRulerLine.visible = true
    }

    function setVerticalRuler(xPos) {
        verticalRulerLine.x = xPos
        verticalRulerLine.visible = true
    }

    // Qt.Horizontal hides the horizontal line, Qt.Vertical the vertical one, anything else both.
    function hideRulers(rule) {
        if (rule !== Qt.Vertical)
            horizontalRulerLine.visible = false
        if (rule !== Qt.Horizontal)
            verticalRulerLine.visible = false
    }

    Rectangle {
        id: horizontalRulerLine
        width: parentRulers.width
        height: parentRulers.lineWidth
        color: "#ff00ff"
        visible: false
    }

    Rectangle {
        id: verticalRulerLine
        width: parentRulers.lineWidth
        height: parentRulers.height
        color: "#ff00ff"
        visible: false
    }
}
