import QtQuick 2.12

// A book of the gallery's images whose leaves turn about the spine. With two images per spread
// (localTwoImagesBook) the left and the right page each show one image and the index moves by 2;
// otherwise one page covers the block and a leaf shows one image. goToImage(index) turns to the spread
// of the index; bookPressed, bookTouchUpdated and bookTouchRelease follow a finger: a press on the left
// half turns back, on the right half forward, and the release completes a turn that went past half way
// and cancels any other. A watchdog settles a leaf that no animation or finger moves any more.
Item {
    id: bookContainer

    readonly property bool twoImages: localTwoImagesBook
    readonly property int step: twoImages ? 2 : 1
    readonly property int count: imgRepeater.count
    readonly property real pageWidth: twoImages ? width / 2 : width
    readonly property real spineX: twoImages ? width / 2 : 0
    readonly property color pageColor: controller.systemColor(galleryDelegate.bookPageColor)
    readonly property bool shadows: galleryDelegate.shadowEffect
    readonly property int turnDuration: 500
    // The first image of the shown spread, and of the spread a turn goes to.
    property int currentIndex: 0
    property int targetIndex: 0
    // 1 while a leaf turns forward, -1 while it turns back, 0 at rest.
    property int direction: 0
    // The turning leaf's angle: 0 flat on the right, -180 flat on the left.
    property real rotAngle: 0
    property real startMouseX: 0
    property real diffMouseX: 0
    property bool touching: false
    readonly property var shownImages: spreadImages(currentIndex)
    readonly property var targetImages: spreadImages(targetIndex)

    // The first image of the spread that holds the index.
    function spreadStart(index) {
        return index - index % step
    }

    function lastSpread() {
        return count > 0 ? spreadStart(count - 1) : 0
    }

    // The images on the left and the right page of the spread that begins at first, -1 for an empty page
    // (a single-image book has no left page).
    function spreadImages(first) {
        var inList = function (i) { return i >= 0 && i < count ? i : -1 }
        return twoImages ? [inList(first), inList(first + 1)] : [-1, inList(first)]
    }

    // Starts turning a leaf in the direction to the spread at target.
    function startTurn(newDirection, target) {
        turnAnimation.stop()
        direction = newDirection
        targetIndex = target
        rotAngle = newDirection > 0 ? 0 : -180
    }

    function goToImage(index) {
        if (count === 0)
            return
        var target = Math.max(0, Math.min(spreadStart(index), lastSpread()))
        if (direction !== 0)
            settle(true)
        if (target === currentIndex)
            return
        startTurn(target > currentIndex ? 1 : -1, target)
        animateTo(direction > 0 ? -180 : 0)
    }

    function animateTo(angle) {
        turnAnimation.to = angle
        turnAnimation.duration = Math.round(turnDuration * Math.abs(angle - rotAngle) / 180)
        turnAnimation.start()
    }

    // Ends the turn: at the target when complete, else back where it began.
    function settle(complete) {
        turnAnimation.stop()
        if (complete && direction !== 0)
            currentIndex = targetIndex
        direction = 0
        rotAngle = 0
    }

    function turnedFarEnough() {
        return direction > 0 ? rotAngle < -90 : rotAngle > -90
    }

    function bookPressed(touchX) {
        touching = true
        startMouseX = touchX
        diffMouseX = 0
        if (direction !== 0)
            settle(turnedFarEnough())
        if (touchX < width / 2 && currentIndex > 0)
            startTurn(-1, currentIndex - step)
        else if (touchX >= width / 2 && currentIndex + step <= lastSpread())
            startTurn(1, currentIndex + step)
    }

    function bookTouchUpdated(touchX) {
        diffMouseX = touchX - startMouseX
        if (direction === 0)
            return
        var progress = Math.max(0, Math.min(1, -direction * diffMouseX / Math.max(1, width)))
        rotAngle = direction > 0 ? -180 * progress : -180 * (1 - progress)
    }

    function bookTouchRelease() {
        touching = false
        if (direction === 0)
            return
        var complete = turnedFarEnough()
        if (direction > 0)
            animateTo(complete ? -180 : 0)
        else
            animateTo(complete ? 0 : -180)
    }

    onCountChanged: {
        if (currentIndex <= lastSpread())
            return
        settle(false)
        currentIndex = lastSpread()
    }
    onTwoImagesChanged: currentIndex = spreadStart(currentIndex)
    clip: true

    NumberAnimation {
        id: turnAnimation

        target: bookContainer
        property: "rotAngle"
        easing.type: Easing.InOutQuad
        onStopped: {
            if (bookContainer.touching || bookContainer.direction === 0)
                return
            if (bookContainer.rotAngle === (bookContainer.direction > 0 ? -180 : 0))
                bookContainer.settle(true)
            else if (bookContainer.rotAngle === (bookContainer.direction > 0 ? 0 : -180))
                bookContainer.settle(false)
        }
    }

    // Settles a leaf left between its ends with nothing moving it.
    Timer {
        interval: 100
        repeat: true
        running: bookContainer.direction !== 0 && !bookContainer.touching && !turnAnimation.running
        onTriggered: bookContainer.bookTouchRelease()
    }

    component BookPage: Rectangle {
        property int imageIndex: -1

        color: bookContainer.pageColor

        SmartImage {
            anchors.fill: parent
            source: parent.imageIndex >= 0 ? getImageAt(parent.imageIndex) : ""
            fillMode: galleryDelegate.fillMode
            radius: mRadius * Math.min(width, height) / 2
        }

        GalleryLabelText {
            text: mShowLabels && parent.imageIndex >= 0 ? getLabelAt(parent.imageIndex) : ""
        }
    }

    BookPage {
        objectName: "leftPage"
        width: bookContainer.pageWidth
        height: bookContainer.height
        visible: bookContainer.twoImages
        imageIndex: bookContainer.direction < 0 ? bookContainer.targetImages[0] : bookContainer.shownImages[0]
    }

    BookPage {
        objectName: "rightPage"
        x: bookContainer.spineX
        width: bookContainer.pageWidth
        height: bookContainer.height
        imageIndex: bookContainer.direction > 0 ? bookContainer.targetImages[1] : bookContainer.shownImages[1]
    }

    Item {
        id: leaf

        objectName: "leaf"
        x: bookContainer.spineX
        width: bookContainer.pageWidth
        height: bookContainer.height
        visible: bookContainer.direction !== 0
        transform: Rotation {
            origin.x: 0
            origin.y: leaf.height / 2
            axis { x: 0; y: 1; z: 0 }
            angle: bookContainer.rotAngle
        }

        BookPage {
            anchors.fill: parent
            visible: bookContainer.rotAngle > -90
            imageIndex: bookContainer.direction > 0 ? bookContainer.shownImages[1]
                                                    : bookContainer.targetImages[1]
        }

        BookPage {
            anchors.fill: parent
            visible: bookContainer.rotAngle <= -90
            imageIndex: bookContainer.direction > 0 ? bookContainer.targetImages[0]
                                                    : bookContainer.shownImages[0]
            transform: Scale { origin.x: leaf.width / 2; xScale: -1 }
        }

        Rectangle {
            anchors.fill: parent
            color: "#000000"
            opacity: bookContainer.shadows ? 0.4 * Math.min(90, Math.abs(bookContainer.rotAngle)) / 90 : 0
        }
    }
}
