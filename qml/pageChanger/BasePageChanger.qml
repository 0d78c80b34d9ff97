import QtQuick 2.12

// Common part of the page-change transitions. The controller asks for a turn (rqTurnPageForward/Backward)
// after it has made the destination page current; the changer moves the pages of the pages zone
// (previous, current, next) and reports the end with finish(). Each changer defines turnPage().
Item {
    id: pageChanger

    property bool interactiveTurningEnabled: false
    property int turnDuration: 0
    property int turningProgress: 0

    width: magazine.width
    height: magazine.height

    // Overridden by every changer.
    function turnPage(path, forward) {
        endTurnAtOnce(path, forward)
    }

    function pathOf(page) {
        return page ? page.path : ""
    }

    // Keeps the destination on the side the turn goes to: when it lies on the other side (or that side is
    // empty) the next and previous pages change places.
    function tryFindPathAndSwapPages(destPath, directionForward) {
        var ahead = directionForward ? pagesZone.nextPage : pagesZone.previousPage
        var behind = directionForward ? pagesZone.previousPage : pagesZone.nextPage
        if (pathOf(ahead) === destPath)
            return
        if (pathOf(behind) === destPath || pathOf(behind) === "")
            swapNextAndPreviousPages()
    }

    function stepOn(forward) {
        if (forward)
            stepForward()
        else
            stepBackward()
    }

    function stepForward() {
        pagesZone.previousPage = pagesZone.currentPage
        pagesZone.currentPage = pagesZone.nextPage
    }

    function stepBackward() {
        pagesZone.nextPage = pagesZone.currentPage
        pagesZone.currentPage = pagesZone.previousPage
    }

    function swapNextAndPreviousPages() {
        pagesZone.swapNextAndPreviousPages()
    }

    // Makes the page to the given side the one the pages zone holds there, ready to be shown.
    function prepareDestination(destPath, forward) {
        if (forward)
            pagesZone.setNextPage(destPath)
        else
            pagesZone.setPrevPage(destPath)
        return forward ? pagesZone.nextPage : pagesZone.previousPage
    }

    // Only the current page stays visible.
    function showCurrentOnly() {
        var current = pagesZone.currentPage
        if (pagesZone.previousPage && pagesZone.previousPage !== current)
            pagesZone.previousPage.visible = false
        if (pagesZone.nextPage && pagesZone.nextPage !== current)
            pagesZone.nextPage.visible = false
        if (current)
            current.visible = true
    }

    function finish() {
        controller.whenPageTurned()
    }

    // A turn whose transition cannot be played still ends, so navigation never waits for it.
    function endTurnAtOnce(destPath, forward) {
        tryFindPathAndSwapPages(destPath, forward)
        prepareDestination(destPath, forward)
        stepOn(forward)
        showCurrentOnly()
        pagesZone.setAnimationActiveFalse()
        finish()
    }

    Connections {
        target: controller
        function onRqTurnPageForward(newPath) { pageChanger.turnPage(newPath, true) }
        function onRqTurnPageBackward(newPath) { pageChanger.turnPage(newPath, false) }
    }
}
