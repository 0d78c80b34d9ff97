import QtQuick 2.12

// Drag, pinch and rotate of a movable item with one or two fingers (or the mouse). Points are kept in the
// coordinates of the item's parent; each update hands the page item the move of the first point, and with
// two points the change of their distance (as a resize about the centre) and of their angle. Holding for
// 800 ms raises the hold event; the release raises the click and release events.
MultiPointTouchArea {
    id: multiArea

    readonly property var adaptor: pageItem.scriptAdaptor
    readonly property var itemData: pageItem.pageItemData
    readonly property Item container: pageItem.parent
    property bool touching: false
    property point lastPoint1: Qt.point(0, 0)
    property real lastDistance: 0
    property real lastAngle: 0
    property int pointCount: 0

    // The distance and angle (degrees, atan2) from the first point to the second.
    function distance(p1, p2) {
        return Math.sqrt((p2.x - p1.x) * (p2.x - p1.x) + (p2.y - p1.y) * (p2.y - p1.y))
    }

    function angle(p1, p2) {
        return Math.atan2(p2.y - p1.y, p2.x - p1.x) * 180 / Math.PI
    }

    function containerSize() {
        return Qt.point(container ? container.width : 1, container ? container.height : 1)
    }

    // Starts or restarts the gesture from the points (in the item's coordinates).
    function begin(points) {
        touching = true
        pointCount = points.length
        lastPoint1 = mapToItem(container, points[0].x, points[0].y)
        if (points.length > 1) {
            var p2 = mapToItem(container, points[1].x, points[1].y)
            lastDistance = distance(lastPoint1, p2)
            lastAngle = angle(lastPoint1, p2)
        }
        holdTimer.restart()
    }

    // Reports the gesture's change since the last update to the page item.
    function update(points) {
        if (!touching || !itemData)
            return
        if (points.length !== pointCount) {
            begin(points)
            return
        }
        var p1 = mapToItem(container, points[0].x, points[0].y)
        var size = containerSize()
        if (p1.x !== lastPoint1.x || p1.y !== lastPoint1.y)
            holdTimer.stop()
        itemData.pageItemTouch(Qt.point(p1.x - lastPoint1.x, p1.y - lastPoint1.y), size)
        lastPoint1 = p1
        if (points.length < 2)
            return
        var p2 = mapToItem(container, points[1].x, points[1].y)
        var newDistance = distance(p1, p2)
        var change = newDistance - lastDistance
        if (change !== 0) {
            itemData.pageItemTouchResizeWidth(-change / 2, change / 2, size.x)
            itemData.pageItemTouchResizeHeight(-change / 2, change / 2, size.y)
        }
        var newAngle = angle(p1, p2)
        if (newAngle !== lastAngle)
            itemData.pageItemTouchAngle(newAngle - lastAngle)
        lastDistance = newDistance
        lastAngle = newAngle
    }

    function end() {
        holdTimer.stop()
        if (!touching)
            return
        touching = false
        pointCount = 0
        pageItem.eventItemClickedSignal()
        if (adaptor)
            adaptor.eventItemReleased()
        pageItem.eventItemReleasedSignal()
        if (typeof magazineData.setFixedBlockPressed === "function")
            magazineData.setFixedBlockPressed(0)
    }

    anchors.fill: parent
    mouseEnabled: true
    minimumTouchPoints: 1
    maximumTouchPoints: 2

    touchPoints: [
        TouchPoint { id: touch1 },
        TouchPoint { id: touch2 }
    ]

    // The points held now, the first finger first.
    function heldPoints() {
        var points = []
        if (touch1.pressed)
            points.push(Qt.point(touch1.x, touch1.y))
        if (touch2.pressed)
            points.push(Qt.point(touch2.x, touch2.y))
        return points
    }

    onPressed: begin(heldPoints())
    onUpdated: update(heldPoints())
    onReleased: {
        var points = heldPoints()
        if (points.length === 0)
            end()
        else
            begin(points)
    }
    onCanceled: end()

    Timer {
        id: holdTimer
        interval: 800
        onTriggered: {
            if (multiArea.adaptor)
                multiArea.adaptor.eventItemHold()
        }
    }
}
