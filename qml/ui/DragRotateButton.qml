import QtQuick 2.12

// An editor rotate handle of the selected page item: dragging it turns the item about its centre through
// the page's drag helper, in steps with Shift; the angle is shown while dragging, and over the handle the
// cursor shows the rotate arrows of its corner on the page.
Item {
    id: dragRotateButton

    property string handle: ""
    // The corner's direction from the centre, in degrees clockwise from the right.
    readonly property real rotateAngle: handleAngle(handle)
    readonly property Item dragHelper: typeof pageUi !== "undefined" && pageUi ? pageUi.dragHelper : null
    property point pressPoint: Qt.point(0, 0)

    signal pressed()
    signal released()

    function handleAngle(name) {
        var angles = {"rotateRightBottom": 45, "rotateLeftBottom": 135, "rotateLeftTop": 225,
                      "rotateRightTop": 315}
        return angles.hasOwnProperty(name) ? angles[name] : 0
    }

    // The cursor image of the corner on an item rotated by itemRotation, in steps of 45 degrees.
    function cursorName(angle, itemRotation) {
        var step = Math.round((angle + itemRotation) / 45) * 45
        return "rotate" + ((step % 360) + 360) % 360 + ".png"
    }

    // The shown angle: the item's rotation within 0..359, with a degree sign.
    function angleText(rotation) {
        return ((Math.round(rotation) % 360) + 360) % 360 + "°"
    }

    function updateCursor() {
        controller.setCustomCursorToItem(mouseArea, ":/resources/designer/dragArrows/"
                                         + cursorName(rotateAngle, pageItem.rotation || 0))
    }

    width: 10
    height: 10

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "#ffffff"
        border.width: 1
        border.color: "#0381ef"
    }

    Text {
        anchors.left: parent.right
        anchors.bottom: parent.top
        anchors.margins: 4
        visible: mouseArea.pressed
        text: dragRotateButton.angleText(pageItem.rotation || 0)
        color: "#0381ef"
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        anchors.margins: -5
        hoverEnabled: true
        preventStealing: true
        onEntered: dragRotateButton.updateCursor()
        onPressed: {
            var point = mapToItem(pageItem.parent, mouse.x, mouse.y)
            dragRotateButton.pressPoint = point
            if (dragRotateButton.dragHelper) {
                dragRotateButton.dragHelper.x = point.x
                dragRotateButton.dragHelper.y = point.y
                dragRotateButton.dragHelper.setType((mouse.modifiers & Qt.ShiftModifier) ? 8 : 7,
                                                    dragRotateButton.handle, pageItem)
            }
            dragRotateButton.pressed()
        }
        onPositionChanged: {
            if (!pressed || !dragRotateButton.dragHelper)
                return
            var point = mapToItem(pageItem.parent, mouse.x, mouse.y)
            dragRotateButton.dragHelper.x = point.x
            dragRotateButton.dragHelper.y = point.y
        }
        onReleased: finish()
        // A press taken away ends the gesture as a release does, so its undo entry (and the autosave
        // held back while it lasts) is not left open.
        onCanceled: finish()

        function finish() {
            if (dragRotateButton.dragHelper)
                dragRotateButton.dragHelper.setType(0, "")
            dragRotateButton.released()
        }
    }
}
