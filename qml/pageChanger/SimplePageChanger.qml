import QtQuick 2.12

// A cut: after the turn's duration the destination becomes the only visible page; the turn ends once the
// new page's own animations had their time and a last pause of the duration has passed.
BasePageChanger {
    id: simplePageChanger

    property string destPath: ""
    property int extraTime: 0
    readonly property int stepExCurrentPageAnimation: 1
    readonly property int stepCurrentPageAnimation: 2

    function turnPage(newPath, forward) {
        destPath = newPath
        // The page left stays on screen until the cut.
        startFromDisplayedPage(newPath)
        fixFreezing.stop()
        turnTimer.step = stepExCurrentPageAnimation
        turnTimer.restart()
    }

    function cutToDestination() {
        startFromDisplayedPage(destPath)
        tryFindPathAndSwapPages(destPath, true)
        pagesZone.setNextPage(destPath)
        stepForward()
        showCurrentOnly()
        var current = pagesZone.currentPage
        extraTime = current && current.totalAnimationDuration > 0 ? current.totalAnimationDuration : 0
    }

    Timer {
        id: turnTimer

        property int step: simplePageChanger.stepExCurrentPageAnimation

        interval: step === simplePageChanger.stepExCurrentPageAnimation ? simplePageChanger.turnDuration
                                                                        : simplePageChanger.extraTime
        onTriggered: {
            if (step === simplePageChanger.stepExCurrentPageAnimation) {
                simplePageChanger.cutToDestination()
                step = simplePageChanger.stepCurrentPageAnimation
                restart()
                return
            }
            fixFreezing.restart()
        }
    }

    Timer {
        id: fixFreezing

        interval: simplePageChanger.turnDuration
        onTriggered: {
            pagesZone.setAnimationActiveFalse()
            simplePageChanger.finish()
        }
    }
}
