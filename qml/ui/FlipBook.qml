import QtQuick 2.12

// A book whose pages turn over with a fold that follows the finger. Pages come in pairs: page n shows
// the images 2n - 2 on the left and 2n - 1 on the right (an image past the last leaves its page empty).
// Six clipped images draw the spread: the shown pages (main), and while a page turns the previous
// spread's pages (left, turning back) or the next one's (right, turning forward). A drag that starts on
// the right half turns forward while pages remain, on the left half back beyond page 1; released past the
// middle it completes the turn, else the page falls back.
Item {
    id: flipBook

    property int count: imgRepeater.count
    property color mBookPageColor: controller.systemColor(galleryDelegate.bookPageColor)
    property int mFillMode: galleryDelegate.fillMode
    property int mVerticalAlignment: galleryDelegate.verticalAlignment
    property int mHorizontalAlignment: Qt.AlignHCenter
    property color mLabelsBackgroundColor: controller.systemColor(galleryDelegate.labelsBackgroundColor)
    property real mVerticalPadding: 1
    property real mHorizontalPadding: 1
    property bool mShadowEffect: galleryDelegate.shadowEffect
    property bool mShowLabels: galleryDelegate.showLabels
    // The first image of the shown spread.
    readonly property int currentIndex: 2 * (currentPage - 1)
    property int currentPage: 1
    readonly property int pageCount: Math.max(1, Math.ceil(count / 2))
    // The page size: half the book's width at most, with the aspect ratio of the first image.
    readonly property real firstAspect: firstImage.implicitHeight > 0
                                        ? firstImage.implicitWidth / firstImage.implicitHeight : 1
    readonly property real pageWidth: Math.max(1, Math.min((width - 2 * mHorizontalPadding) / 2,
                                                           (height - 2 * mVerticalPadding) * firstAspect))
    readonly property real pageHeight: pageWidth / firstAspect
    readonly property int numberOfPagesToKeep: 6
    // The pages whose images are kept (around the current one); farther ones are let go.
    property var pagesInMemory: []
    // The fold's corner: where the drag started and where it is now, in book coordinates.
    property real draggingFromX: 0
    property real draggingFromY: 0
    property real draggingToX: 0
    property real draggingToY: 0
    // 1 while a page turns forward, -1 back, 0 at rest.
    property int turning: 0
    property bool dragging: false
    readonly property var pages: [leftLeft, leftRight, mainLeft, mainRight, rightLeft, rightRight]

    signal index(int index)

    // The images of page num on the left and the right, -1 for an empty page.
    function pageImages(num) {
        var left = 2 * num - 2
        return [left >= 0 && left < count ? left : -1, left + 1 >= 0 && left + 1 < count ? left + 1 : -1]
    }

    function imageSourceForPage(num, side) {
        var image = pageImages(num)[side]
        return image >= 0 && pagesInMemory.indexOf(num) >= 0 ? getImageAt(image) : ""
    }

    function textSourceForPage(num, side) {
        var image = pageImages(num)[side]
        return mShowLabels && image >= 0 ? getLabelAt(image) : ""
    }

    function populateMemory() {
        var pages = []
        var first = Math.max(1, currentPage - numberOfPagesToKeep / 2)
        for (var num = first; num <= Math.min(pageCount, first + numberOfPagesToKeep - 1); ++num)
            pages.push(num)
        pagesInMemory = pages
    }

    function canTurnForward() {
        return currentPage < pageCount
    }

    function canTurnBack() {
        return currentPage > 1
    }

    // Keeps the corner inside the book, at most a page width from the spine on either side.
    function correctDraggingToPoint(toX, toY, fromX, fromY) {
        var spine = bookArea.width / 2
        var x = Math.max(spine - pageWidth, Math.min(spine + pageWidth, toX))
        var y = Math.max(0, Math.min(bookArea.height, toY))
        return Qt.point(x, y)
    }

    function setDraggingFromPoint(x, y) {
        draggingFromX = x
        draggingFromY = y
    }

    function setDraggingToPoint(x, y) {
        var point = correctDraggingToPoint(x, y, draggingFromX, draggingFromY)
        draggingToX = point.x
        draggingToY = point.y
    }

    // The clip rectangles of the turning halves for the corner's place: the fold lies half way between
    // the corner and the page's outer edge; the turned part shows the back of the page beyond it.
    function updateDraggingAnimation() {
        var spine = bookArea.width / 2
        var outer = turning > 0 ? spine + pageWidth : spine - pageWidth
        var folded = Math.abs(outer - draggingToX)
        var fraction = Math.max(0, Math.min(1, folded / (2 * pageWidth)))
        if (turning > 0) {
            mainRight.clipToX = 1 - fraction
            rightRight.clipFromX = 1 - fraction
            rightLeft.clipToX = fraction
            rightLeft.x = draggingToX
        } else if (turning < 0) {
            mainLeft.clipFromX = fraction
            leftLeft.clipToX = fraction
            leftRight.clipFromX = 1 - fraction
            leftRight.x = draggingToX - pageWidth
        }
    }

    function resetPages() {
        turning = 0
        for (var i = 0; i < pages.length; ++i) {
            pages[i].clipFromX = 0
            pages[i].clipToX = 1
        }
        leftRight.x = 0
        rightLeft.x = pageWidth
        populateMemory()
    }

    function beginTurn(direction) {
        turning = direction
        var spine = bookArea.width / 2
        var edge = direction > 0 ? spine + pageWidth : spine - pageWidth
        setDraggingFromPoint(edge, bookArea.height)
        draggingToX = edge
        draggingToY = bookArea.height
        updateDraggingAnimation()
    }

    function animateCornerTo(x, duration) {
        cornerAnimation.stop()
        cornerAnimation.to = x
        cornerAnimation.duration = duration
        cornerAnimation.start()
    }

    function next() {
        if (!canTurnForward() || turning !== 0)
            return
        beginTurn(1)
        nextAfterDrag()
    }

    function previous() {
        if (!canTurnBack() || turning !== 0)
            return
        beginTurn(-1)
        previousAfterDrag()
    }

    function nextAfterDrag() {
        animateCornerTo(bookArea.width / 2 - pageWidth, 500)
    }

    function previousAfterDrag() {
        animateCornerTo(bookArea.width / 2 + pageWidth, 500)
    }

    // Returns the corner to where the drag began.
    function dragEnded() {
        animateCornerTo(draggingFromX, 250)
    }

    function gotoPage(num) {
        var target = Math.max(1, Math.min(pageCount, num))
        if (target === currentPage)
            return
        if (target === currentPage + 1) {
            next()
        } else if (target === currentPage - 1) {
            previous()
        } else {
            cornerAnimation.stop()
            currentPage = target
            resetPages()
        }
    }

    // The page of the image: an odd index goes to the spread that holds it.
    function goToImage(imageIndex) {
        gotoPage(Math.floor(Math.max(0, imageIndex) / 2) + 1)
    }

    function pressAt(x, y) {
        if (turning !== 0)
            return
        var right = x >= bookArea.width / 2
        if (right ? !canTurnForward() : !canTurnBack())
            return
        dragging = true
        beginTurn(right ? 1 : -1)
        setDraggingToPoint(x, y)
        updateDraggingAnimation()
    }

    function moveTo(x, y) {
        if (!dragging)
            return
        setDraggingToPoint(x, y)
        updateDraggingAnimation()
    }

    function releaseAt(x, y) {
        if (!dragging)
            return
        dragging = false
        var pastMiddle = turning > 0 ? draggingToX < bookArea.width / 2 : draggingToX > bookArea.width / 2
        if (!pastMiddle)
            dragEnded()
        else if (turning > 0)
            nextAfterDrag()
        else
            previousAfterDrag()
    }

    onCurrentIndexChanged: index(currentIndex)
    onCountChanged: {
        if (currentPage > pageCount)
            currentPage = pageCount
        populateMemory()
    }
    Component.onCompleted: populateMemory()

    Image {
        id: firstImage

        visible: false
        source: flipBook.count > 0 ? getImageAt(0) : ""
    }

    NumberAnimation {
        id: cornerAnimation

        target: flipBook
        property: "draggingToX"
        easing.type: Easing.OutQuad
        onStopped: {
            var spine = bookArea.width / 2
            if (flipBook.turning > 0 && flipBook.draggingToX <= spine - flipBook.pageWidth + 0.5)
                flipBook.currentPage += 1
            else if (flipBook.turning < 0 && flipBook.draggingToX >= spine + flipBook.pageWidth - 0.5)
                flipBook.currentPage -= 1
            flipBook.resetPages()
        }
    }

    Item {
        id: bookArea

        width: 2 * flipBook.pageWidth
        height: flipBook.pageHeight
        anchors.centerIn: parent

        Rectangle {
            anchors.fill: parent
            color: flipBook.mBookPageColor
        }

        ClippedImage {
            id: leftLeft
            objectName: "leftLeft"
            width: flipBook.pageWidth
            height: flipBook.pageHeight
            visible: flipBook.turning < 0
            imageSource: flipBook.imageSourceForPage(flipBook.currentPage - 1, 0)
            textSource: flipBook.textSourceForPage(flipBook.currentPage - 1, 0)
            fillMode: flipBook.mFillMode
        }

        ClippedImage {
            id: mainLeft
            objectName: "mainLeft"
            width: flipBook.pageWidth
            height: flipBook.pageHeight
            imageSource: flipBook.imageSourceForPage(flipBook.currentPage, 0)
            textSource: flipBook.textSourceForPage(flipBook.currentPage, 0)
            fillMode: flipBook.mFillMode
            enableShadows: flipBook.mShadowEffect
            shadowsOpacity: 0.5
        }

        ClippedImage {
            id: rightRight
            objectName: "rightRight"
            x: flipBook.pageWidth
            width: flipBook.pageWidth
            height: flipBook.pageHeight
            visible: flipBook.turning > 0
            imageSource: flipBook.imageSourceForPage(flipBook.currentPage + 1, 1)
            textSource: flipBook.textSourceForPage(flipBook.currentPage + 1, 1)
            fillMode: flipBook.mFillMode
        }

        ClippedImage {
            id: mainRight
            objectName: "mainRight"
            x: flipBook.pageWidth
            width: flipBook.pageWidth
            height: flipBook.pageHeight
            imageSource: flipBook.imageSourceForPage(flipBook.currentPage, 1)
            textSource: flipBook.textSourceForPage(flipBook.currentPage, 1)
            fillMode: flipBook.mFillMode
        }

        // The backs of the turning pages lie over the rest.
        ClippedImage {
            id: leftRight
            objectName: "leftRight"
            z: 1
            width: flipBook.pageWidth
            height: flipBook.pageHeight
            visible: flipBook.turning < 0
            imageSource: flipBook.imageSourceForPage(flipBook.currentPage - 1, 1)
            textSource: flipBook.textSourceForPage(flipBook.currentPage - 1, 1)
            fillMode: flipBook.mFillMode
            enableGlow: flipBook.mShadowEffect
        }

        ClippedImage {
            id: rightLeft
            objectName: "rightLeft"
            z: 1
            x: flipBook.pageWidth
            width: flipBook.pageWidth
            height: flipBook.pageHeight
            visible: flipBook.turning > 0
            imageSource: flipBook.imageSourceForPage(flipBook.currentPage + 1, 0)
            textSource: flipBook.textSourceForPage(flipBook.currentPage + 1, 0)
            fillMode: flipBook.mFillMode
            enableGlow: flipBook.mShadowEffect
        }

        MouseArea {
            anchors.fill: parent
            onPressed: flipBook.pressAt(mouse.x, mouse.y)
            onPositionChanged: flipBook.moveTo(mouse.x, mouse.y)
            onReleased: flipBook.releaseAt(mouse.x, mouse.y)
        }
    }

    onDraggingToXChanged: {
        if (turning !== 0)
            updateDraggingAnimation()
    }
}
