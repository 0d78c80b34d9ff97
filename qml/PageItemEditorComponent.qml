import QtQuick 2.12
import "ui"

// The editor's handles of a selected page item: a frame, eight resize buttons, four rotate buttons and
// the size labels. Moving and resizing stick to other items' borders and centres within mStickDistance.
Item {
    id: editorComponent

    readonly property real mStickDistance: 5
    property var mBorderHorizontalMovement: []
    property var mBorderVerticalMovement: []
    property var mCenterBlocksX: []
    property var mCenterBlocksY: []
    readonly property var resizeHandles: ["resizeLeftTop", "resizeTop", "resizeRightTop", "resizeRight",
                                          "resizeRightBottom", "resizeBottom", "resizeLeftBottom",
                                          "resizeLeft"]
    readonly property var rotateHandles: ["rotateLeftTop", "rotateRightTop", "rotateRightBottom",
                                          "rotateLeftBottom"]

    // The borders and centres of the other items of the page, in the parent's coordinates.
    function updateBorders() {
        var horizontal = [], vertical = [], centersX = [], centersY = []
        var siblings = typeof pageUi !== "undefined" && pageUi ? pageUi.pageItemItems : []
        for (var i = 0; i < siblings.length; ++i) {
            var other = siblings[i]
            if (!other || other === pageItem)
                continue
            horizontal.push(other.x, other.x + other.width)
            vertical.push(other.y, other.y + other.height)
            centersX.push(other.x + other.width / 2)
            centersY.push(other.y + other.height / 2)
        }
        mBorderHorizontalMovement = horizontal
        mBorderVerticalMovement = vertical
        mCenterBlocksX = centersX
        mCenterBlocksY = centersY
    }

    // The nearest stick position to value within the stick distance, or value itself.
    function stickTo(value, positions) {
        for (var i = 0; i < positions.length; ++i) {
            if (Math.abs(positions[i] - value) <= mStickDistance)
                return positions[i]
        }
        return value
    }

    function setHorizontalStickingOnMove(newX) {
        var left = stickTo(newX, mBorderHorizontalMovement.concat(mCenterBlocksX))
        if (left !== newX)
            return left
        return stickTo(newX + pageItem.width, mBorderHorizontalMovement) - pageItem.width
    }

    function setVerticalStickingOnMove(newY) {
        var top = stickTo(newY, mBorderVerticalMovement.concat(mCenterBlocksY))
        if (top !== newY)
            return top
        return stickTo(newY + pageItem.height, mBorderVerticalMovement) - pageItem.height
    }

    function radians() {
        return (pageItem.rotation || 0) * Math.PI / 180
    }

    function verticalResizeByAngleTopBottom(delta) { return delta * Math.cos(radians()) }
    function verticalResizeByAngleRightLeft(delta) { return delta * Math.sin(radians()) }
    function horizontalResizeByAngleRightLeft(delta) { return delta * Math.cos(radians()) }
    function horizontalResizeByAngleTopBottom(delta) { return -delta * Math.sin(radians()) }

    function startDrag(type, handle) {
        if (typeof pageUi !== "undefined" && pageUi && pageUi.dragHelper)
            pageUi.dragHelper.setType(type, handle, pageItem)
    }

    function dragResizeTop() { startDrag(3, "resizeTop") }
    function dragResizeRight() { startDrag(3, "resizeRight") }
    function dragResizeBottom() { startDrag(3, "resizeBottom") }
    function dragResizeLeft() { startDrag(3, "resizeLeft") }

    anchors.fill: parent
    Component.onCompleted: updateBorders()

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: "#3399ff"
        border.width: 1
    }

    Repeater {
        model: editorComponent.resizeHandles
        DragResizeButton {
            readonly property int column: [0, 1, 2, 2, 2, 1, 0, 0][index]
            readonly property int row: [0, 0, 0, 1, 2, 2, 2, 1][index]
            x: column * editorComponent.width / 2 - width / 2
            y: row * editorComponent.height / 2 - height / 2
            handle: modelData
        }
    }

    Repeater {
        model: editorComponent.rotateHandles
        DragRotateButton {
            x: (index === 1 || index === 2 ? editorComponent.width : 0) - width / 2
            y: (index >= 2 ? editorComponent.height : 0) - height / 2
            handle: modelData
        }
    }

    Text {
        anchors.top: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: Math.round(pageItem.width) + " × " + Math.round(pageItem.height)
        color: "#3399ff"
    }
}
