import QtQuick 2.12

// The gallery's page dots: one per image, or one per spread when a book shows two images at a time; the
// dot of the shown image (or spread) in blue, the others in grey. A click on a dot goes to its image.
ListView {
    id: dotsListView

    // Images per dot: 2 for a book style that shows two images per spread.
    readonly property int step: (mGalleryStyle === 1 || mGalleryStyle === 3) && localTwoImagesBook ? 2 : 1
    readonly property real dotSize: Math.max(6, Math.round(height / 3))

    function dotCount(images, imagesPerDot) {
        return Math.ceil(images / imagesPerDot)
    }

    function isCurrentDot(dot) {
        return dot === Math.floor(activeIndex / step)
    }

    orientation: ListView.Horizontal
    spacing: 0
    interactive: false
    width: Math.min(parent ? parent.width : 0, count * dotSize * 2)
    model: dotCount(imgRepeater.count, step)

    delegate: Item {
        width: dotsListView.dotSize * 2
        height: dotsListView.height

        Rectangle {
            anchors.centerIn: parent
            width: dotsListView.dotSize
            height: width
            radius: width / 2
            color: dotsListView.isCurrentDot(index) ? "#0381ef" : "#ccc"
        }

        MouseArea {
            anchors.fill: parent
            onClicked: galleryDelegate.scriptAdaptor.actionItemIndex(index * dotsListView.step)
        }
    }
}
