import QtQuick 2.12
import CContentController 1.0
import "../ui"
import "defaults"

// The view of a gallery with fewer than two images (or showing a table value): the one image with its
// label, without navigation. The engine's single-image part shows it; the plain image item stands in
// while the scene set has no such part.
Item {
    id: galleryView

    readonly property var galleryDelegate: blockData && blockData.processor
                                           ? blockData.processor.galleryDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: galleryDelegate ? galleryDelegate : kindDefaults
    GalleryDefaults { id: kindDefaults }
    readonly property var itemModel: blockData && blockData.processor ? blockData.processor.mapModel : null
    readonly property real mRadius: kindValues.radius
    readonly property bool mShowLabels: kindValues.showLabels
    readonly property int mVerticalAlignment: kindValues.verticalAlignment
    readonly property int mFillMode: kindValues.fillMode
    readonly property color mLabelsBackgroundColor: controller.systemColor(
        kindValues.labelsBackgroundColor)
    readonly property bool mEnableZoomImage: kindValues.enableZoomImage
    readonly property alias imgRepeater: imgRepeater
    readonly property int activeIndex: 0
    property bool isZoom: false
    // The first item of the list, once made.
    property Item firstItem: null
    // The shown file: the table value, else the first image of the list.
    readonly property url imageSource: block.tableValue !== "" ? block.tableValueFile
                                       : (firstItem ? firstItem.file : "")
    readonly property string label: block.tableValue === "" && firstItem ? firstItem.label : ""
    readonly property alias imageLoader: imageLoader

    function getImageAt(index) {
        return index === 0 ? imageSource.toString() : ""
    }

    function getLabelAt(index) {
        return index === 0 ? label : ""
    }

    function part(file) {
        var component = Qt.createComponent("../ui/" + file)
        return component.status === Component.Ready ? component : null
    }

    Repeater {
        id: imgRepeater

        model: galleryView.itemModel
        delegate: Item {
            readonly property url file: mFile !== "" ? appPaths.urlForData(mFile) : ""
            readonly property string label: mText
        }
        onItemAdded: galleryView.firstItem = itemAt(0)
        onItemRemoved: galleryView.firstItem = count > 0 ? itemAt(0) : null
    }

    Component {
        id: plainImage

        SmartImage {
            fillMode: galleryView.mFillMode
            radius: galleryView.mRadius * Math.min(width, height) / 2
        }
    }

    Loader {
        id: imageLoader

        anchors.fill: parent
        sourceComponent: galleryView.part("GallerySingleImage.qml") || plainImage
        onLoaded: item.source = Qt.binding(function () { return galleryView.imageSource })
    }

    TapHandler {
        enabled: galleryView.mEnableZoomImage
        onDoubleTapped: galleryView.isZoom = !galleryView.isZoom
    }
}
