import QtQuick 2.12
import CBlock 1.0

// Clicks, releases, swipes and holds of an item with actions. A release inside the item raises its click
// and release events, except while the guard that follows a double press runs (the second release of a
// double click is not a second click). A move of more than a quarter of the item's width from the press
// raises one horizontal swipe per press, else one of more than a quarter of its height a vertical one;
// holding still for 800 ms raises the hold event. Interactive form controls, calendars and tables handle
// their own input (a table's cells take their clicks and raise the block's click themselves).
MultiPointTouchArea {
    id: fixDoubleClick

    property bool isSwiped: false
    property point pressPoint: Qt.point(0, 0)
    readonly property var adaptor: pageItem.scriptAdaptor
    readonly property int guardInterval: 800
    readonly property bool leftAlone: pageItem.mInteractive && handlesOwnInput()

    function handlesOwnInput() {
        var data = pageItem.isBlock && typeof pageItem.blockData !== "undefined" ? pageItem.blockData : null
        return data !== null && (data.delegateType === CBlock.Controls
                                 || data.delegateType === CBlock.Calendar
                                 || data.delegateType === CBlock.Table)
    }

    function pressAt(x, y) {
        isSwiped = false
        pressPoint = Qt.point(x, y)
        holdTimer.restart()
    }

    // Raises at most one swipe per press.
    function moveTo(x, y) {
        if (isSwiped || !adaptor)
            return
        var dx = x - pressPoint.x
        var dy = y - pressPoint.y
        if (Math.abs(dx) > width / 4) {
            holdTimer.stop()
            isSwiped = true
            if (dx > 0)
                adaptor.eventSwipeRight()
            else
                adaptor.eventSwipeLeft()
        } else if (Math.abs(dy) > height / 4) {
            holdTimer.stop()
            isSwiped = true
            if (dy > 0)
                adaptor.eventSwipeDown()
            else
                adaptor.eventSwipeUp()
        }
    }

    function releaseAt(x, y) {
        holdTimer.stop()
        moveTo(x, y)
        if (x < 0 || y < 0 || x > width || y > height || doubleClickGuard.running || !adaptor)
            return
        pageItem.eventItemClickedSignal()
        adaptor.eventItemReleased()
        pageItem.eventItemReleasedSignal()
    }

    anchors.fill: parent
    enabled: !leftAlone
    mouseEnabled: true
    minimumTouchPoints: 1
    maximumTouchPoints: 1
    // The one point is declared: without a point of its own the area makes a new one for every mouse
    // press and, once the mouse is released, never deletes it (Qt 5.15).
    touchPoints: [ TouchPoint {} ]

    onPressed: pressAt(touchPoints[0].x, touchPoints[0].y)
    onUpdated: moveTo(touchPoints[0].x, touchPoints[0].y)
    onReleased: releaseAt(touchPoints[0].x, touchPoints[0].y)
    onCanceled: holdTimer.stop()

    Connections {
        target: fixDoubleClick.adaptor
        ignoreUnknownSignals: true
        function onEventItemDoublePressed() { doubleClickGuard.restart() }
    }

    Timer {
        id: doubleClickGuard
        interval: fixDoubleClick.guardInterval
    }

    Timer {
        id: holdTimer
        interval: 800
        onTriggered: {
            if (fixDoubleClick.adaptor)
                fixDoubleClick.adaptor.eventItemHold()
        }
    }
}
