import QtQuick 2.12

// A page-turning corner. With interactive turning a drag beyond the threshold sets the turn's progress
// (towards the next page when pressed in the right half, the previous one in the left half) and the
// release finishes it; without, a release far enough left or right of the press turns the page.
MouseArea {
    id: turningArea

    property bool isActive: false
    property bool trashholdPassed: false
    property real bigAreaWidth: width
    property bool isRotated: false
    property var magazineRef: null
    property int dragTrashhold: 50
    property real pressedX: 0
    property real pressedY: 0

    readonly property bool interactive: magazineRef !== null && magazineRef.interactiveTurningEnabled === true

    // The pointer along the turning axis, in the coordinates of the magazine when there is one.
    function axisPosition(x, y) {
        var point = magazineRef && magazineRef.mapFromItem ? mapToItem(magazineRef, x, y) : Qt.point(x, y)
        return isRotated ? point.y : point.x
    }

    function progressAt(pressPosition, position) {
        if (pressPosition > bigAreaWidth / 2)
            return (bigAreaWidth - position) * 180 / bigAreaWidth
        return -position * 180 / bigAreaWidth
    }

    hoverEnabled: true

    onPressed: {
        pressedX = mouse.x
        pressedY = mouse.y
        trashholdPassed = false
        isActive = true
    }

    onPositionChanged: {
        if (!pressed || !interactive)
            return
        var position = axisPosition(mouse.x, mouse.y)
        if (position < 0 || position > bigAreaWidth)
            return
        var start = axisPosition(pressedX, pressedY)
        if (!trashholdPassed && Math.abs(position - start) <= dragTrashhold)
            return
        trashholdPassed = true
        magazineRef.setPageChangingProgress(progressAt(start, position))
    }

    onReleased: {
        isActive = false
        if (interactive) {
            if (trashholdPassed)
                magazineRef.releasePageChanging()
            trashholdPassed = false
            return
        }
        var moved = axisPosition(mouse.x, mouse.y) - axisPosition(pressedX, pressedY)
        if (moved < -dragTrashhold)
            controller.turnRight()
        else if (moved > dragTrashhold)
            controller.turnLeft()
    }

    onCanceled: {
        isActive = false
        trashholdPassed = false
    }

    Rectangle {
        width: 100
        height: 100
        color: "#bb888888"
        opacity: turningArea.containsMouse ? 1 : 0
        x: turningArea.mouseX - width / 2
        y: turningArea.mouseY - height / 2
        Behavior on opacity {
            NumberAnimation { duration: 500 }
        }
    }
}
