import QtQuick 2.12
import QtGraphicalEffects 1.12

// The image item of the scenes. With source-size decoding the picture is decoded at the size it covers
// on screen (so large pictures cost no more memory than they show), re-chosen 50 ms after the last size
// change; web sources are always decoded whole. A positive radius rounds the corners.
Item {
    id: imageContainer

    readonly property bool hasMagazine: typeof magazine !== "undefined" && magazine !== null
    readonly property bool webSource: {
        var text = source.toString()
        return text.indexOf("http:") >= 0 || text.indexOf("https:") >= 0
    }
    property bool useSourceSize: hasMagazine ? magazine.useSourceSize === true : false
    property bool revertSourceSize: hasMagazine ? magazine.revertSourceSize === true : true
    // Source-size decoding as it applies to this source.
    readonly property bool decodeBySourceSize: useSourceSize && !webSource
    property bool asynchronous: false
    property bool cache: true
    property bool smooth: true
    readonly property bool isLoaded: image.status === Image.Ready
    property url source: ""
    property int fillMode: Image.PreserveAspectFit
    readonly property alias status: image.status
    property alias sourceSize: image.sourceSize
    property var blockRef: null
    property bool isDiorama: false
    property real radius: 0
    readonly property alias image: image
    // The picture's own size, read when source-size decoding needs it.
    property size naturalSize: Qt.size(0, 0)
    // The last size chosen for decoding (before the pixel density), which only grows unless reverting.
    property size chosenSize: Qt.size(0, 0)

    function readNaturalSize() {
        naturalSize = decodeBySourceSize && typeof qmlFunctions !== "undefined" && source.toString() !== ""
                      ? qmlFunctions.getImageSize(source.toString()) : Qt.size(0, 0)
    }

    // The decode size that covers the container with the picture's own aspect ratio (a square of the
    // larger side for SVG pictures).
    function coveringSize() {
        if (/svg$/i.test(source.toString())) {
            var side = Math.max(width, height)
            return Qt.size(side, side)
        }
        if (naturalSize.width <= 0 || naturalSize.height <= 0)
            return Qt.size(0, 0)
        if (width / Math.max(1, height) > naturalSize.width / naturalSize.height)
            return Qt.size(width, Math.ceil(width * naturalSize.height / naturalSize.width))
        return Qt.size(Math.ceil(height * naturalSize.width / naturalSize.height), height)
    }

    function loadImage() {
        if (!decodeBySourceSize)
            return
        if (width < 0 || height < 0 || (blockRef && blockRef.sizeChanging === true)) {
            loadTimer.restart()
            return
        }
        if (isDiorama && image.status === Image.Ready && naturalSize.width > 0) {
            image.sourceSize = naturalSize
            return
        }
        var size = coveringSize()
        if (size.width <= 0 || size.height <= 0)
            return
        if (!revertSourceSize && !(size.width > chosenSize.width && size.height > chosenSize.height))
            return
        chosenSize = size
        var density = hasMagazine && magazine.pixelDensity > 0 ? magazine.pixelDensity : 1
        image.sourceSize = Qt.size(Math.ceil(size.width / density), Math.ceil(size.height / density))
    }

    onSourceChanged: {
        chosenSize = Qt.size(0, 0)
        readNaturalSize()
        loadTimer.restart()
    }
    onDecodeBySourceSizeChanged: {
        readNaturalSize()
        loadTimer.restart()
    }
    onWidthChanged: loadTimer.restart()
    onHeightChanged: loadTimer.restart()

    Timer {
        id: loadTimer

        interval: 50
        onTriggered: imageContainer.loadImage()
    }

    Image {
        id: image

        anchors.fill: parent
        source: imageContainer.source
        asynchronous: imageContainer.asynchronous
        cache: imageContainer.cache
        smooth: imageContainer.smooth
        fillMode: imageContainer.fillMode
        visible: imageContainer.radius <= 0
    }

    Loader {
        anchors.fill: parent
        active: imageContainer.radius > 0

        sourceComponent: Item {
            Rectangle {
                id: roundedMask

                anchors.fill: parent
                radius: imageContainer.radius
                visible: false
            }
            OpacityMask {
                anchors.fill: parent
                source: image
                maskSource: roundedMask
            }
        }
    }
}
