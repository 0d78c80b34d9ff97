import QtQuick 2.12
import QtGraphicalEffects 1.12

// A page turned in two halves around the spine: the current page's half folds up to the spine (first
// half of the turn), then the destination's half on the other side folds down (second half). The turn
// follows a drag (the magazine's pageChangingProgress, -180..180 degrees) and finishes or restores on
// release.
BasePageChanger {
    id: turner

    property bool turnForward: true
    property int turningState: noTurning
    readonly property int noTurning: 0
    readonly property int stateTurnForward1: 1
    readonly property int stateTurnForward2: 2
    readonly property int stateTurnBackward1: 3
    readonly property int stateTurnBackward2: 4
    readonly property int stateRestore: 5

    // The page being turned away from and the one under it.
    property Item frontPage: null
    property Item backPage: null
    // True from the first drag movement until the turn it led to has ended.
    property bool dragging: false
    property bool ignoreProgress: false
    // The drag's progress at its release, which the turn it leads to continues from.
    property real releasedProgress: 0

    readonly property Item backLeft: halves.count > 0 ? halves.itemAt(0) : null
    readonly property Item backRight: halves.count > 1 ? halves.itemAt(1) : null
    readonly property Item partFrontLeft: halves.count > 2 ? halves.itemAt(2) : null
    readonly property Item partFrontRight: halves.count > 3 ? halves.itemAt(3) : null

    interactiveTurningEnabled: true
    turningProgress: dragging ? magazine.pageChangingProgress : 0
    visible: turningState !== noTurning

    function turnPage(destPath, forward) {
        interactiveTurningEnabled = false
        stopAnimations()
        startFromDisplayedPage(destPath)
        if (dragging && turningState !== noTurning && turningState !== stateRestore) {
            prepareTurn(prepareDestination(destPath, forward), forward)
            continueFromProgress(releasedProgress)
            return
        }
        dragging = false
        tryFindPathAndSwapPages(destPath, forward)
        prepareTurn(prepareDestination(destPath, forward), forward)
        if (forward) {
            turningState = stateTurnForward1
            animateHalf(partFrontRight, 0, -90, half1Timer)
        } else {
            turningState = stateTurnBackward1
            animateHalf(partFrontLeft, 0, 90, half1Timer)
        }
    }

    function prepareTurn(destination, forward) {
        turnForward = forward
        frontPage = pagesZone.currentPage
        backPage = destination
    }

    function continueFromProgress(progress) {
        if (progress > 0 && progress < 90) {
            turningState = stateTurnForward1
            animateHalf(partFrontRight, -progress, -90, half1Timer)
        } else if (progress >= 90) {
            turningState = stateTurnForward2
            animateHalf(backLeft, 180 - progress, 0, half2Timer)
        } else if (progress < 0 && progress > -90) {
            turningState = stateTurnBackward1
            animateHalf(partFrontLeft, -progress, 90, half1Timer)
        } else {
            turningState = stateTurnBackward2
            animateHalf(backRight, -180 - Math.min(progress, -90), 0, half2Timer)
        }
    }

    function animateHalf(part, from, to, timer) {
        part.rotationAngle = from
        halfAnimation.target = part
        halfAnimation.from = from
        halfAnimation.to = to
        halfAnimation.duration = Math.max(0, turnDuration / 2)
        halfAnimation.restart()
        timer.restart()
    }

    function stopAnimations() {
        halfAnimation.stop()
        half1Timer.stop()
        half2Timer.stop()
    }

    function endTurn() {
        turningState = noTurning
        dragging = false
        stepOn(turnForward)
        showCurrentOnly()
        pagesZone.setAnimationActiveFalse()
        finish()
        interactiveTurningEnabled = true
    }

    // The neighbour a drag towards that side shows under the turning half.
    function prepareDrag(forward) {
        var number = controller.currentPageNumber + (forward ? 1 : -1)
        prepareTurn(prepareDestination(controller.pageNumberToPath(number), forward), forward)
    }

    function updateProgress() {
        var p = magazine.pageChangingProgress
        if (ignoreProgress || !interactiveTurningEnabled)
            return
        if (p === 0) {
            turningState = noTurning
            dragging = false
            return
        }
        if (!dragging || turnForward !== (p > 0))
            prepareDrag(p > 0)
        dragging = true
        if (p > 0 && p < 90) {
            turningState = stateTurnForward1
            partFrontRight.rotationAngle = -p
        } else if (p >= 90) {
            turningState = stateTurnForward2
            backLeft.rotationAngle = 180 - p
        } else if (p > -90) {
            turningState = stateTurnBackward1
            partFrontLeft.rotationAngle = -p
        } else {
            turningState = stateTurnBackward2
            backRight.rotationAngle = -180 - p
        }
    }

    function releaseProgress() {
        var p = magazine.pageChangingProgress
        if (!interactiveTurningEnabled || !dragging)
            return
        releasedProgress = p
        ignoreProgress = true
        magazine.pageChangingProgress = 0
        ignoreProgress = false
        if (p === 0) {
            turningState = noTurning
            dragging = false
        } else if (p > 90) {
            controller.currentPageNumber = controller.currentPageNumber + 1
        } else if (p < -90) {
            controller.currentPageNumber = controller.currentPageNumber - 1
        } else {
            // The turned half falls back to the page it came from.
            dragging = false
            turnForward = p > 0
            turningState = stateRestore
            var part = turnForward ? partFrontRight : partFrontLeft
            animateHalf(part, Math.max(-90, Math.min(90, -p)), 0, half1Timer)
        }
    }

    Connections {
        target: magazine
        function onPageChangingProgressChanged() { turner.updateProgress() }
        function onPageChangingReleased() { turner.releaseProgress() }
    }

    NumberAnimation {
        id: halfAnimation

        property: "rotationAngle"
    }

    Timer {
        id: half1Timer

        interval: turner.turnDuration / 2
        onTriggered: {
            if (turner.turningState === turner.stateRestore) {
                turner.turningState = turner.noTurning
                turner.interactiveTurningEnabled = true
            } else if (turner.turnForward) {
                turner.turningState = turner.stateTurnForward2
                turner.animateHalf(turner.backLeft, 90, 0, half2Timer)
            } else {
                turner.turningState = turner.stateTurnBackward2
                turner.animateHalf(turner.backRight, -90, 0, half2Timer)
            }
        }
    }

    Timer {
        id: half2Timer

        interval: turner.turnDuration / 2
        onTriggered: turner.endTurn()
    }

    // Under the turning halves: the destination page whole, and the half of the current page that stays.
    ShaderEffectSource {
        anchors.fill: parent
        sourceItem: turner.visible ? turner.backPage : null
    }

    ShaderEffectSource {
        x: turner.turnForward ? 0 : turner.width / 2
        width: turner.width / 2
        height: turner.height
        sourceItem: turner.visible ? turner.frontPage : null
        sourceRect: Qt.rect(x, 0, width, height)
    }

    Repeater {
        id: halves

        // backLeft, backRight, partFrontLeft, partFrontRight
        model: [
            {"left": true, "back": true, "states": [2]},
            {"left": false, "back": true, "states": [4]},
            {"left": true, "back": false, "states": [3]},
            {"left": false, "back": false, "states": [1]}
        ]

        Item {
            id: half

            property real rotationAngle: 0
            readonly property bool leftSide: modelData.left
            readonly property bool restoring: turner.turningState === turner.stateRestore
                                              && !modelData.back && turner.turnForward !== leftSide

            x: leftSide ? 0 : turner.width / 2
            width: turner.width / 2
            height: turner.height
            visible: restoring || modelData.states.indexOf(turner.turningState) >= 0

            ShaderEffectSource {
                id: halfSource

                anchors.fill: parent
                sourceItem: half.visible ? (modelData.back ? turner.backPage : turner.frontPage) : null
                sourceRect: Qt.rect(half.x, 0, half.width, half.height)
            }

            Loader {
                anchors.fill: parent
                active: magazineData.blurEnabled && half.visible

                sourceComponent: DirectionalBlur {
                    source: halfSource
                    samples: 8
                    angle: 90
                    length: Math.abs(half.rotationAngle) / 4
                }
            }

            transform: Rotation {
                origin.x: half.leftSide ? half.width : 0
                origin.y: half.height / 2
                axis { x: 0; y: 1; z: 0 }
                angle: half.rotationAngle
            }
        }
    }
}
