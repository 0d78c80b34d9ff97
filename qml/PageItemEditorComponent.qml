import QtQuick 2.12
import "ui"

// The editor's handles of a selected page item: a frame, eight resize buttons, four rotate buttons just
// outside the corners and the size labels. Moving and resizing stick to the page's and the other items'
// borders and centres within mStickDistance.
Item {
    id: editorComponent

    readonly property real mStickDistance: 5
    // The handles keep their size on the screen at any zoom of the view: they are scaled by its inverse.
    readonly property real handleScale: typeof editor !== "undefined" && editor && editor.scale > 0
                                        ? 1 / editor.scale : 1
    // How far outside its corner a rotate handle lies, on each axis.
    readonly property real rotateOffset: 18 * handleScale
    property var mBorderHorizontalMovement: []
    property var mBorderVerticalMovement: []
    property var mCenterBlocksX: []
    property var mCenterBlocksY: []
    readonly property var resizeHandles: ["resizeLeftTop", "resizeTop", "resizeRightTop", "resizeRight",
                                          "resizeRightBottom", "resizeBottom", "resizeLeftBottom",
                                          "resizeLeft"]
    readonly property var rotateHandles: ["rotateLeftTop", "rotateRightTop", "rotateRightBottom",
                                          "rotateLeftBottom"]

    // The borders and centres of the page and of the other items beside this one (the same level and
    // group), in the parent's coordinates.
    function updateBorders() {
        var box = pageItem.geometryItem
        var horizontal = box ? [0, box.width] : []
        var vertical = box ? [0, box.height] : []
        var centersX = box ? [box.width / 2] : []
        var centersY = box ? [box.height / 2] : []
        var siblings = typeof pageUi !== "undefined" && pageUi ? pageUi.pageItemItems : []
        for (var i = 0; i < siblings.length; ++i) {
            var other = siblings[i]
            if (!other || other === pageItem || !other.visible || other.level !== pageItem.level
                    || other.parentGroup !== pageItem.parentGroup)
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
        var best = value
        var distance = mStickDistance
        for (var i = 0; i < positions.length; ++i) {
            var d = Math.abs(positions[i] - value)
            if (d <= distance) {
                best = positions[i]
                distance = d
            }
        }
        return best
    }

    // The start of a span of the size moved to start, after its start or end stuck to a border or its
    // centre to a centre, whichever lies nearest.
    function stickSpan(start, size, borders, centres) {
        var candidates = [stickTo(start, borders) - start, stickTo(start + size, borders) - start - size,
                          stickTo(start + size / 2, centres) - start - size / 2]
        var offset = 0
        for (var i = 0; i < candidates.length; ++i) {
            if (candidates[i] !== 0 && (offset === 0 || Math.abs(candidates[i]) < Math.abs(offset)))
                offset = candidates[i]
        }
        return start + offset
    }

    function setHorizontalStickingOnMove(newX) {
        return stickSpan(newX, pageItem.width, mBorderHorizontalMovement, mCenterBlocksX)
    }

    function setVerticalStickingOnMove(newY) {
        return stickSpan(newY, pageItem.height, mBorderVerticalMovement, mCenterBlocksY)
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
        border.width: editorComponent.handleScale
    }

    Repeater {
        model: editorComponent.resizeHandles
        DragResizeButton {
            readonly property int column: [0, 1, 2, 2, 2, 1, 0, 0][index]
            readonly property int row: [0, 0, 0, 1, 2, 2, 2, 1][index]
            x: column * editorComponent.width / 2 - width / 2
            y: row * editorComponent.height / 2 - height / 2
            scale: editorComponent.handleScale
            handle: modelData
        }
    }

    Repeater {
        model: editorComponent.rotateHandles
        // Just outside the corners, beyond the corner resize handles.
        DragRotateButton {
            readonly property bool atRight: index === 1 || index === 2
            readonly property bool atBottom: index >= 2
            x: (atRight ? editorComponent.width + editorComponent.rotateOffset : -editorComponent.rotateOffset)
               - width / 2
            y: (atBottom ? editorComponent.height + editorComponent.rotateOffset : -editorComponent.rotateOffset)
               - height / 2
            scale: editorComponent.handleScale
            handle: modelData
        }
    }

    Text {
        anchors.top: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        scale: editorComponent.handleScale
        transformOrigin: Item.Top
        text: Math.round(pageItem.width) + " × " + Math.round(pageItem.height)
        color: "#3399ff"
    }
}
