import QtQuick 2.12

// Common part of the page-change transitions. The controller asks for a turn (rqTurnPageForward/Backward)
// after it has made the destination page current; the changer moves the pages of the pages zone
// (previous, current, next) and reports the end with finish(). Each changer defines turnPage().
Item {
    id: pageChanger

    property bool interactiveTurningEnabled: false
    property int turnDuration: 0
    property int turningProgress: 0
    // The page on screen while no turn runs. When a turn is asked for, the pages zone may already hold the
    // destination as its current page (it follows the page number); the turn starts from this page.
    property Item displayedPage: null

    width: magazine.width
    height: magazine.height

    // Makes the page on screen the pages zone's current page again when the zone has already moved on to
    // the destination, so the turn runs from it (and the destination shows only as the changer moves on).
    function startFromDisplayedPage(destPath) {
        if (!displayedPage || displayedPage === pagesZone.currentPage || pathOf(displayedPage) === destPath)
            return
        if (pagesZone.currentPage)
            pagesZone.currentPage.visible = false
        pagesZone.currentPage = displayedPage
        displayedPage.visible = true
    }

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
        displayedPage = pagesZone.currentPage
        controller.whenPageTurned()
    }

    // A turn whose transition cannot be played still ends, so navigation never waits for it.
    function endTurnAtOnce(destPath, forward) {
        startFromDisplayedPage(destPath)
        tryFindPathAndSwapPages(destPath, forward)
        prepareDestination(destPath, forward)
        stepOn(forward)
        showCurrentOnly()
        pagesZone.setAnimationActiveFalse()
        finish()
    }

    // The pages zone is handed over after creation when the changer is made by a loader.
    Component.onCompleted: displayedPage = pagesZone ? pagesZone.currentPage : null

    Connections {
        target: pagesZone
        function onCurrentPageChanged() {
            if (!controller.pageChangingInProgress)
                pageChanger.displayedPage = pagesZone.currentPage
        }
    }

    Connections {
        target: controller
        function onRqTurnPageForward(newPath) { pageChanger.turnPage(newPath, true) }
        function onRqTurnPageBackward(newPath) { pageChanger.turnPage(newPath, false) }
    }
}
