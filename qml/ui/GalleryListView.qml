import QtQuick 2.12

// The gallery's images page by page along its orientation. With snapping each image fills the view and
// the list moves one image at a time; otherwise each keeps its aspect ratio, as high as a horizontal list
// or as wide as a vertical one. The current image, when larger than the view (or zoomed), can be panned.
ListView {
    id: galleryListView

    // The index the list shows, kept while the list is rebuilt.
    property int proxyIndex: 0
    readonly property bool horizontal: mOrientation !== Qt.Vertical

    function goToImage(index) {
        if (index === currentIndex)
            return
        proxyIndex = index
        currentIndex = index
    }

    function incrementCurrentIndex() { goToImage(currentIndex < count - 1 ? currentIndex + 1 : 0) }
    function decrementCurrentIndex() { goToImage(currentIndex > 0 ? currentIndex - 1 : count - 1) }

    objectName: "galleryListView"
    anchors.fill: parent
    clip: true
    cacheBuffer: 0
    orientation: horizontal ? ListView.Horizontal : ListView.Vertical
    snapMode: mSnapOneItem ? ListView.SnapOneItem : ListView.SnapToItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    highlightMoveDuration: 250
    boundsBehavior: Flickable.StopAtBounds
    spacing: galleryDelegate.listSpacing * (typeof magazineData !== "undefined" ? magazineData.width : 0)
    model: imgRepeater.count
    currentIndex: proxyIndex
    interactive: !isZoom

    delegate: Flickable {
        id: imageFlick

        readonly property string label: getLabelAt(index)
        readonly property real naturalWidth: picture.image.implicitWidth
        readonly property real naturalHeight: picture.image.implicitHeight
        readonly property real aspect: naturalHeight > 0 ? naturalWidth / naturalHeight : 1
        readonly property bool zoomed: isZoom && ListView.isCurrentItem

        width: mSnapOneItem || !galleryListView.horizontal ? galleryListView.width
                                                              : Math.round(galleryListView.height * aspect)
        height: mSnapOneItem || galleryListView.horizontal ? galleryListView.height
                                                              : Math.round(galleryListView.width / aspect)
        contentWidth: picture.width
        contentHeight: picture.height
        clip: true
        interactive: ListView.isCurrentItem && (contentWidth > width || contentHeight > height)
        boundsBehavior: Flickable.StopAtBounds

        SmartImage {
            id: picture

            width: imageFlick.zoomed ? Math.max(imageFlick.width, imageFlick.naturalWidth) : imageFlick.width
            height: imageFlick.zoomed ? Math.max(imageFlick.height, imageFlick.naturalHeight)
                                      : imageFlick.height
            source: getImageAt(index)
            fillMode: imageFlick.zoomed ? Image.Pad : galleryDelegate.fillMode
            radius: mRadius * Math.min(width, height) / 2
            onStatusChanged: {
                if (status === Image.Ready && typeof imagesReady !== "undefined")
                    imagesReady = true
            }
        }

        GalleryLabelText {
            parent: imageFlick
            text: mShowLabels && !imageFlick.zoomed ? imageFlick.label : ""
        }
    }
}
