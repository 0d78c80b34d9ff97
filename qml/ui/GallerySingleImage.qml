import QtQuick 2.12

// The one image of a gallery with fewer than two images, filled by the gallery's fill mode (at its own
// size while zoomed) with rounded corners, and its label when labels are shown and it is not zoomed.
SmartImage {
    id: singleImage

    readonly property string label: getLabelAt(0)

    anchors.fill: parent
    source: getImageAt(0)
    fillMode: isZoom ? Image.Pad : galleryDelegate.fillMode
    radius: mRadius * Math.min(width, height) / 2

    Loader {
        anchors.fill: parent
        active: mShowLabels && singleImage.label !== "" && !isZoom
        sourceComponent: Component {
            Item {
                GalleryLabelText { text: singleImage.label }
            }
        }
    }
}
