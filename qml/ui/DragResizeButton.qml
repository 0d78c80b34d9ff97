import QtQuick 2.12
import CContentController 1.0

// An editor resize handle of the selected page item. A press chooses the drag (Shift keeps the aspect,
// Alt resizes from the centre, both do both) and starts it on the page's drag helper; moves drag the
// helper and report the item's new geometry, with the width and height shown beside the handle; the
// release ends the drag. Over the handle the cursor shows the resize arrows of its direction on the page.
Item {
    id: dragResizeButton

    property string handle: ""
    // "block", "group" or "master" (an item of the master page): the handle's colour.
    property string typeObject: !pageItem.isBlock ? "group"
                                : (typeof pageUi !== "undefined" && pageUi && pageUi.isMasterPage ? "master"
                                                                                                 : "block")
    // The direction the handle resizes towards, in degrees clockwise from the right.
    readonly property real rotateAngle: handleAngle(handle)
    readonly property Item dragHelper: typeof pageUi !== "undefined" && pageUi ? pageUi.dragHelper : null
    property int dragType: 0
    property point pressPoint: Qt.point(0, 0)

    signal pressed()
    signal released()
    signal eventBlockSizeChanged(real x, real y, real width, real height)

    function handleAngle(name) {
        var angles = {"resizeRight": 0, "resizeRightBottom": 45, "resizeBottom": 90, "resizeLeftBottom": 135,
                      "resizeLeft": 180, "resizeLeftTop": 225, "resizeTop": 270, "resizeRightTop": 315}
        return angles.hasOwnProperty(name) ? angles[name] : 0
    }

    // The cursor image of a handle at the angle on an item rotated by itemRotation: their sum rounded to
    // 45 degrees, within 0..359.
    function cursorName(angle, itemRotation) {
        var step = Math.round((angle + itemRotation) / 45) * 45
        return "cursor_resize" + ((step % 360) + 360) % 360 + ".png"
    }

    // The drag helper's type for the keyboard modifiers of the press.
    function dragTypeFor(modifiers) {
        var keepAspect = (modifiers & Qt.ShiftModifier) !== 0
        var fromCentre = (modifiers & Qt.AltModifier) !== 0
        if (keepAspect && fromCentre)
            return 5
        if (keepAspect)
            return 4
        return fromCentre ? 6 : 3
    }

    function handleColor() {
        if (typeObject === "master")
            return "#888888"
        if (typeObject === "group")
            return "#2ecc71"
        return "#0381ef"
    }

    function updateCursor() {
        controller.setCustomCursorToItem(mouseArea, ":/resources/designer/dragArrows/"
                                         + cursorName(rotateAngle, pageItem.rotation || 0))
    }

    width: 10
    height: 10

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: "#ffffff"
        border.width: 1
        border.color: dragResizeButton.handleColor()
    }

    Text {
        anchors.left: parent.right
        anchors.top: parent.bottom
        anchors.margins: 4
        visible: mouseArea.pressed
        text: Math.round(pageItem.width) + "   " + Math.round(pageItem.height)
        color: dragResizeButton.handleColor()
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        anchors.margins: -4
        hoverEnabled: true
        preventStealing: true
        onEntered: dragResizeButton.updateCursor()
        onPressed: {
            var point = mapToItem(null, mouse.x, mouse.y)
            dragResizeButton.pressPoint = point
            dragResizeButton.dragType = dragResizeButton.dragTypeFor(mouse.modifiers)
            if (dragResizeButton.dragHelper) {
                dragResizeButton.dragHelper.x = 0
                dragResizeButton.dragHelper.y = 0
                dragResizeButton.dragHelper.setType(dragResizeButton.dragType, dragResizeButton.handle,
                                                    pageItem)
            }
            dragResizeButton.pressed()
        }
        onPositionChanged: {
            if (!pressed)
                return
            var point = mapToItem(null, mouse.x, mouse.y)
            if (dragResizeButton.dragHelper) {
                dragResizeButton.dragHelper.x = point.x - dragResizeButton.pressPoint.x
                dragResizeButton.dragHelper.y = point.y - dragResizeButton.pressPoint.y
            }
            dragResizeButton.eventBlockSizeChanged(pageItem.x, pageItem.y, pageItem.width, pageItem.height)
        }
        onReleased: finish()
        // A press taken away ends the gesture as a release does, so its undo entry (and the autosave
        // held back while it lasts) is not left open.
        onCanceled: finish()

        function finish() {
            dragResizeButton.dragType = 0
            if (dragResizeButton.dragHelper)
                dragResizeButton.dragHelper.setType(0, "")
            dragResizeButton.released()
        }
    }
}
