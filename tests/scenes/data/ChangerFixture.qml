import QtQuick 2.12
import CMagazineStyle 1.0

// What the magazine and its pages zone give a page changer, kept small: four pages "P1" ... "P4" with page
// numbers 1 ... 4, a controller that records the end of a turn and asks for the turn a new page number
// needs, and the style values a changer reads. The changer is loaded as the magazine loads it. As the
// magazine does, the pages zone follows a new page number at once (setCurrentPage), before the turn is
// asked for.
Item {
    id: root

    property var calls: []
    // "Simple", "Swipe", "Turner" or "VideoMask".
    property string changerName: ""
    property alias changer: changerLoader.item
    property alias magazineItem: magazine
    property alias zone: pagesZone
    property alias style: magazineStyle
    property alias magazineDataStub: magazineData
    property alias controllerStub: controller
    property var resources: []
    // Milliseconds from the last page-number change to the end of the turn.
    property int turnTime: 0
    property double requestedAt: 0

    width: 1000
    height: 500

    // The paths of the pages shown, joined by ",".
    function shownPages() {
        var shown = []
        for (var i = 0; i < pages.count; ++i) {
            if (pages.itemAt(i).visible)
                shown.push(pages.itemAt(i).path)
        }
        return shown.join(",")
    }

    function record(text) {
        calls.push(text)
        callsChanged()
    }

    QtObject {
        id: controller

        property int currentPageNumber: 1
        property int lastNumber: 1
        property bool pageChangingInProgress: false

        signal rqTurnPageForward(string newPath)
        signal rqTurnPageBackward(string newPath)

        function pageNumberToPath(number) {
            return number >= 1 && number <= pages.count ? "P" + number : ""
        }
        function whenPageTurned() {
            root.turnTime = Date.now() - root.requestedAt
            pageChangingInProgress = false
            root.record("turned " + (pagesZone.currentPage ? pagesZone.currentPage.path : "none"))
        }
        // As the engine does: the page number changes first, the turn is asked for a moment later.
        onCurrentPageNumberChanged: {
            root.record("page " + currentPageNumber)
            root.requestedAt = Date.now()
            pageChangingInProgress = true
            pagesZone.setCurrentPage()
            requestTimer.forward = currentPageNumber > lastNumber
            lastNumber = currentPageNumber
            requestTimer.restart()
        }
    }

    Timer {
        id: requestTimer

        property bool forward: true

        interval: 50
        onTriggered: {
            var path = controller.pageNumberToPath(controller.currentPageNumber)
            if (forward)
                controller.rqTurnPageForward(path)
            else
                controller.rqTurnPageBackward(path)
        }
    }

    QtObject {
        id: magazineStyle

        property int pageChangerType: CMagazineStyle.SimplePageChanger
        property int pageChangerSwipeDirection: CMagazineStyle.SwipeLeftToRight
        property int pageChangerVideoMaskType: CMagazineStyle.VideoMaskArrows
        property int blockResizeAnimation: Easing.OutCirc
    }

    QtObject {
        id: magazineData

        property bool blurEnabled: false
        property int pageCountAbs: pages.count + 1
    }

    QtObject {
        id: appPaths

        function urlForResource(name) {
            return root.resources.indexOf(name) >= 0 ? "qrc:/fixture/" + name : ""
        }
    }

    Item {
        id: magazine

        property real pageChangingProgress: 0
        property bool interactiveTurningEnabled: changerLoader.item ? changerLoader.item.interactiveTurningEnabled
                                                                    : false

        signal pageChangingReleased()

        function setPageChangingProgress(newProgress) {
            if (newProgress !== pageChangingProgress)
                pageChangingProgress = newProgress
        }
        function releasePageChanging() {
            pageChangingReleased()
        }

        anchors.fill: parent

        Item {
            id: pagesZone

            property Item previousPage: null
            property Item currentPage: pages.count > 0 ? pages.itemAt(0) : null
            property Item nextPage: null

            function pageByPath(path) {
                for (var i = 0; i < pages.count; ++i) {
                    if (pages.itemAt(i).path === path)
                        return pages.itemAt(i)
                }
                return null
            }
            function setNextPage(path) {
                var page = pageByPath(path)
                if (page)
                    nextPage = page
            }
            function setPrevPage(path) {
                var page = pageByPath(path)
                if (page)
                    previousPage = page
            }
            function swapNextAndPreviousPages() {
                var next = nextPage
                nextPage = previousPage
                previousPage = next
            }
            // The current page by the page number, its neighbours beside it; only the current one shown.
            function setCurrentPage() {
                var number = controller.currentPageNumber
                currentPage = pageByPath(controller.pageNumberToPath(number))
                previousPage = pageByPath(controller.pageNumberToPath(number === 1 ? 3 : number - 1))
                nextPage = pageByPath(controller.pageNumberToPath(number + 1))
                for (var i = 0; i < pages.count; ++i)
                    pages.itemAt(i).visible = pages.itemAt(i) === currentPage
            }
            function setAnimationActiveFalse() {
                root.record("animations off")
            }

            anchors.fill: parent

            Repeater {
                id: pages

                model: 4

                Rectangle {
                    property string path: "P" + (index + 1)
                    property int totalAnimationDuration: 0

                    anchors.fill: parent
                    visible: index === 0
                    color: ["#20303a", "#e0a030", "#3050c0", "#30c050"][index]
                }
            }
        }

        Loader {
            id: changerLoader

            anchors.fill: parent
            source: root.changerName ? "pageChanger/" + root.changerName + "PageChanger.qml" : ""
            onLoaded: item.turnDuration = 200
        }
    }
}
