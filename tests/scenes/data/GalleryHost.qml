import QtQuick 2.12

// What a gallery view gives the layouts it loads, kept small: the settings the layouts read by name, the
// images (files, labels) with getImageAt and getLabelAt, the image repeater, and a delegate whose adaptor
// records the item indexes the layouts ask for. The layout "ui/<layout>.qml" is loaded as the view loads it.
Item {
    id: host

    property var files: []
    property var labels: []
    property string layout: ""
    property alias layoutItem: galleryLoader.item
    property var requestedIndexes: []

    property real mRadius: 0
    property bool mShowLabels: true
    property int mVerticalAlignment: Qt.AlignBottom
    property int mOrientation: Qt.Horizontal
    property bool mSnapOneItem: true
    property int mGalleryStyle: 0
    property bool localTwoImagesBook: false
    property int activeIndex: 0
    property bool isZoom: false
    property bool imagesReady: false
    property color m_pageItemToolbarButtonColor: "#ffffff"
    property color m_pageItemToolbarBackgroundColor: "#000000"
    readonly property QtObject galleryDelegate: QtObject {
        property int fillMode: Image.PreserveAspectFit
        property real listSpacing: 0
        property int carousel: 5
        property string bookPageColor: "#ffffff"
        property bool shadowEffect: true
        property string labelsBackgroundColor: "#80000000"
        property int verticalAlignment: Qt.AlignBottom
        property bool showLabels: true
        readonly property QtObject scriptAdaptor: QtObject {
            function actionItemIndex(index) {
                host.requestedIndexes = host.requestedIndexes.concat([index])
            }
        }
    }

    function getImageAt(index) {
        return index >= 0 && index < files.length ? files[index] : ""
    }

    function getLabelAt(index) {
        return index >= 0 && index < labels.length ? labels[index] : ""
    }

    width: 600
    height: 400

    Repeater {
        id: imgRepeater

        model: host.files.length
        Item {}
    }

    Loader {
        id: galleryLoader

        anchors.fill: parent
        source: host.layout !== "" ? "ui/" + host.layout + ".qml" : ""
    }
}
