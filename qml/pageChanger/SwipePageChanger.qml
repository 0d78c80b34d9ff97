import QtQuick 2.12
import CMagazineStyle 1.0

// A slide: the current page moves out along the swipe direction while the destination moves in beside it.
// Also the changer of the scale and card styles (the scale style shrinks the page that leaves). A drag
// (the magazine's pageChangingProgress, -180..180) moves both pages; on release the slide completes, or
// goes back when the drag had turned back towards its start.
BasePageChanger {
    id: swipe

    property int direction: magazineStyle.pageChangerSwipeDirection
    property bool turnForward: true
    property real turningProgress: visible ? -axisSign * current.offset * 180 / pageSize : 0
    property real localTurningProgress: 0
    property var progressArray: []
    property bool isCancel: false
    property int startDirection: 0
    property real globalBlurLength: 0
    property int easingAnimation: magazineStyle.blockResizeAnimation

    readonly property bool horizontal: direction === CMagazineStyle.SwipeLeftToRight
                                       || direction === CMagazineStyle.SwipeRightToLeft
    // The way the current page leaves on a forward turn along the axis: -1 towards the start, 1 away.
    readonly property int axisSign: direction === CMagazineStyle.SwipeLeftToRight
                                    || direction === CMagazineStyle.SwipeTopToBottom ? -1 : 1
    readonly property real pageSize: Math.max(1, horizontal ? width : height)
    readonly property bool swipeStyle: magazineStyle.pageChangerType === CMagazineStyle.SwipePageChanger
    readonly property bool scaleStyle: magazineStyle.pageChangerType === CMagazineStyle.ScalePageChanger

    readonly property Item previous: holders.count > 0 ? holders.itemAt(0) : null
    readonly property Item current: holders.count > 1 ? holders.itemAt(1) : null
    readonly property Item next: holders.count > 2 ? holders.itemAt(2) : null

    // A released drag that is sliding to its end and waits for the controller's turn request.
    property bool releasing: false
    property bool turnRequested: false
    property bool ignoreProgress: false

    interactiveTurningEnabled: true
    visible: false

    function incomingHolder(forward) {
        return forward ? next : previous
    }

    // Where a holder rests before the slide: the incoming page one page size beyond the current one.
    function restOffset(forward) {
        return forward ? -axisSign * pageSize : axisSign * pageSize
    }

    function turnPage(destPath, forward) {
        startFromDisplayedPage(destPath)
        if (releasing) {
            prepareDestination(destPath, forward)
            turnRequested = true
            if (!slide.running)
                completeTurn()
            return
        }
        interactiveTurningEnabled = false
        turnForward = forward
        tryFindPathAndSwapPages(destPath, forward)
        incomingHolder(!forward).hide()
        var destination = prepareDestination(destPath, forward)
        if (destination)
            destination.visible = true
        showPair(destination, forward)
        slideTo(forward, false)
        turnTimer.restart()
    }

    function showPair(destination, forward) {
        current.show(pagesZone.currentPage)
        current.offset = 0
        var incoming = incomingHolder(forward)
        incoming.show(destination)
        incoming.offset = restOffset(forward)
        visible = true
    }

    // Animates the current page out (or back to its place when cancelling) and the incoming one in
    // (or back out).
    function slideTo(forward, cancel) {
        currentMove.to = cancel ? 0 : -restOffset(forward)
        incomingMove.target = incomingHolder(forward)
        incomingMove.to = cancel ? restOffset(forward) : 0
        slide.restart()
    }

    function hideHolders() {
        for (var i = 0; i < holders.count; ++i)
            holders.itemAt(i).hide()
        visible = false
    }

    function completeTurn() {
        turnTimer.stop()
        releasing = false
        turnRequested = false
        stepOn(turnForward)
        showCurrentOnly()
        hideHolders()
        pagesZone.setAnimationActiveFalse()
        finish()
        interactiveTurningEnabled = true
    }

    function updateProgress() {
        var p = magazine.pageChangingProgress
        if (ignoreProgress || !interactiveTurningEnabled)
            return
        if (startDirection === 0) {
            if (p === 0)
                return
            startDirection = p > 0 ? 1 : -1
            turnForward = p > 0
            progressArray = []
            var number = controller.currentPageNumber + startDirection
            showPair(prepareDestination(controller.pageNumberToPath(number), turnForward), turnForward)
            incomingHolder(!turnForward).hide()
        }
        progressArray.push(p)
        localTurningProgress = p
        var moved = -axisSign * p * pageSize / 180
        current.offset = moved
        incomingHolder(turnForward).offset = restOffset(turnForward) + moved
    }

    function releaseProgress() {
        if (startDirection === 0)
            return
        var count = progressArray.length
        var last = progressArray[count - 1]
        var earlier = count > 5 ? progressArray[count - 6] : progressArray[0]
        isCancel = Math.abs(last) < Math.abs(earlier)
        startDirection = 0
        progressArray = []
        localTurningProgress = 0
        ignoreProgress = true
        magazine.pageChangingProgress = 0
        ignoreProgress = false
        if (isCancel) {
            slideTo(turnForward, true)
            return
        }
        interactiveTurningEnabled = false
        releasing = true
        slideTo(turnForward, false)
        controller.currentPageNumber = controller.currentPageNumber + (turnForward ? 1 : -1)
    }

    Connections {
        target: magazine
        function onPageChangingProgressChanged() { swipe.updateProgress() }
        function onPageChangingReleased() { swipe.releaseProgress() }
    }

    ParallelAnimation {
        id: slide

        NumberAnimation {
            id: currentMove

            target: swipe.current
            property: "offset"
            duration: swipe.turnDuration
            easing.type: swipe.easingAnimation
        }
        NumberAnimation {
            id: incomingMove

            property: "offset"
            duration: swipe.turnDuration
            easing.type: swipe.easingAnimation
        }
        onFinished: {
            if (swipe.isCancel) {
                swipe.isCancel = false
                swipe.hideHolders()
                swipe.interactiveTurningEnabled = true
            } else if (swipe.releasing && swipe.turnRequested) {
                swipe.completeTurn()
            }
        }
    }

    // Ends a slide the controller asked for once its duration is over.
    Timer {
        id: turnTimer

        interval: swipe.turnDuration
        onTriggered: swipe.completeTurn()
    }

    // Blur length of the moving pages: the distance the current page moved since the last tick.
    Timer {
        id: blurTimer

        interval: 50
        repeat: true
        running: swipe.visible && magazineData.blurEnabled
        onTriggered: {
            var moved = Math.abs(swipe.current.offset - swipe.current.lastX)
            swipe.current.lastX = swipe.current.offset
            swipe.globalBlurLength = moved > 1000 ? 0 : moved
        }
    }

    // previous, current, next: each shows a page of the pages zone at its own place.
    Repeater {
        id: holders

        model: ["previous", "current", "next"]

        Item {
            id: holder

            property Item showSource: null
            property real offset: 0
            property real lastX: 0
            readonly property bool isCurrent: index === 1
            readonly property Item pageSource: holderSource

            function show(page) {
                showSource = page
                visible = page !== null
            }
            function hide() {
                visible = false
                showSource = null
            }

            x: swipe.horizontal ? offset : 0
            y: swipe.horizontal ? 0 : offset
            z: isCurrent ? 1 : 0
            width: swipe.width
            height: swipe.height
            visible: false
            scale: swipe.scaleStyle && isCurrent ? 1 - 0.2 * Math.min(1, Math.abs(offset) / swipe.pageSize)
                                                 : 1

            ShaderEffectSource {
                id: holderSource

                anchors.fill: parent
                sourceItem: holder.showSource
            }

            Loader {
                anchors.fill: parent
                active: swipe.swipeStyle && holder.visible && holder.isCurrent
                source: "../style/SwipeLinearGradientLeft.qml"
            }
            Loader {
                anchors.fill: parent
                active: swipe.swipeStyle && holder.visible && holder.isCurrent
                source: "../style/SwipeLinearGradientRight.qml"
            }
            Loader {
                anchors.fill: parent
                active: swipe.swipeStyle && holder.visible && !holder.isCurrent
                source: "../style/SwipeLinearGradientNext.qml"
            }
            Loader {
                anchors.fill: parent
                active: magazineData.blurEnabled && holder.visible
                source: "../style/SwipeDirectionalBlur.qml"
            }
        }
    }
}
