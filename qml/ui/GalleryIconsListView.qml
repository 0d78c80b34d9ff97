import QtQuick 2.12

// A strip of thumbnails under the main image, the shown one (activeIndex) framed in white; a click goes to
// its image.
// For a book style that shows two images per spread only the first image of each spread has a thumbnail.
// The thumbnails come from getImageAt(index) of the view that loads the strip.
ListView {
    id: iconsListView

    readonly property bool bookSpreads: typeof mGalleryStyle !== "undefined" && (mGalleryStyle === 1
                                        || mGalleryStyle === 3) && localTwoImagesBook
    readonly property int step: bookSpreads ? 2 : 1
    readonly property int shownIndex: activeIndex - activeIndex % step

    // A thumbnail was clicked; a gallery also goes to the image through its adaptor.
    signal iconClicked(int index)

    function goToIcon(index) {
        iconClicked(index)
        if (typeof galleryDelegate !== "undefined" && galleryDelegate && galleryDelegate.scriptAdaptor)
            galleryDelegate.scriptAdaptor.actionItemIndex(index)
    }

    objectName: "galleryListView"
    orientation: ListView.Horizontal
    spacing: 2
    clip: true
    model: imgRepeater.count
    currentIndex: shownIndex
    highlightMoveDuration: 250
    highlightRangeMode: ListView.ApplyRange
    preferredHighlightBegin: width / 2 - height / 2
    preferredHighlightEnd: width / 2 + height / 2

    delegate: Item {
        readonly property bool shown: index % iconsListView.step === 0

        width: shown ? iconsListView.height : 0
        height: iconsListView.height
        visible: shown

        SmartImage {
            anchors.fill: parent
            anchors.margins: 2
            source: parent.shown ? getImageAt(index) : ""
            fillMode: Image.PreserveAspectCrop
        }

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 2
            border.color: "#ffffff"
            visible: index === iconsListView.shownIndex
        }

        MouseArea {
            anchors.fill: parent
            onClicked: iconsListView.goToIcon(index)
        }
    }
}
