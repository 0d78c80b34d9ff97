import QtQuick 2.12

// The page's own touch events in the player: a press, a click, a swipe in one of four directions, a
// double press and the pointer entering, raised on the page's script adaptor. The press point is stored
// in the project relative to the page-item container. The master page raises none of them.
MultiPointTouchArea {
    id: eventItemClickedArea

    readonly property var adaptor: pageInfo.page ? pageInfo.page.scriptAdaptor : null
    readonly property bool active: pageInfo.isPage && !pageUi.isMasterPage && adaptor !== null
    // Part of the container's size a release must move by to count as a swipe.
    readonly property real swipeThreshold: 0.1
    property point pressPoint: Qt.point(0, 0)
    property double lastPressTime: 0

    function pressAt(x, y) {
        if (!active)
            return
        console.log("Page pressed event")
        var point = mapToItem(pageItemContainer, x, y)
        magazineData.setMouseX(point.x / pageItemContainer.width)
        magazineData.setMouseY(point.y / pageItemContainer.height)
        pageUi.pagePressed()
        adaptor.eventItemPressed()
        var now = Date.now()
        if (now - lastPressTime <= Qt.styleHints.mouseDoubleClickInterval)
            adaptor.eventItemDoublePressed()
        lastPressTime = now
        pressPoint = point
    }

    function releaseAt(x, y) {
        if (!active)
            return
        var point = mapToItem(pageItemContainer, x, y)
        var dx = point.x - pressPoint.x
        var dy = point.y - pressPoint.y
        adaptor.eventItemClicked()
        if (Math.abs(dx) > pageItemContainer.width * swipeThreshold) {
            if (dx > 0)
                adaptor.eventSwipeRight()
            else
                adaptor.eventSwipeLeft()
        } else if (Math.abs(dy) > pageItemContainer.height * swipeThreshold) {
            if (dy > 0)
                adaptor.eventSwipeDown()
            else
                adaptor.eventSwipeUp()
        }
    }

    enabled: active
    mouseEnabled: true
    minimumTouchPoints: 1
    maximumTouchPoints: 1
    // The one point is declared: without a point of its own the area makes a new one for every mouse
    // press and, once the mouse is released, never deletes it (Qt 5.15).
    touchPoints: [ TouchPoint {} ]

    onPressed: pressAt(touchPoints[0].x, touchPoints[0].y)
    onReleased: releaseAt(touchPoints[0].x, touchPoints[0].y)

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        hoverEnabled: eventItemClickedArea.active
        onEntered: eventItemClickedArea.adaptor.eventMouseOver()
    }
}
