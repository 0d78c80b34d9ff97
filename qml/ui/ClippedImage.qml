import QtQuick 2.12
import QtGraphicalEffects 1.12

// An image drawn over the whole item of which only the rectangle from (clipFromX, clipFromY) to
// (clipToX, clipToY), in fractions of the image, is visible; the flip book's pages are made of them.
// Optional shadows across the visible part and a glow around it; the label (textSource) is part of the
// image and clipped with it.
Item {
    id: clippedImage

    property url imageSource: appPaths.urlForResource("viewer/blank.png")
    property string textSource: ""
    property real clipFromX: 0
    property real clipFromY: 0
    property real clipToX: 1
    property real clipToY: 1
    property bool useAntialiasing: true
    property bool loadAsynchronously: false
    property int fillMode: Image.PreserveAspectFit
    property bool enableShadows: false
    property real shadowsOpacity: 1
    property bool enableGlow: false
    property real glowSpread: 0.1
    property real glowRadius: 16
    property int glowSamples: 16
    property real glowOpacity: 1
    property color glowColor: "#66000000"
    property bool glowCached: false
    readonly property real imageOriginalWidth: image.implicitWidth
    readonly property real imageOriginalHeight: image.implicitHeight
    readonly property alias visiblePart: visiblePart

    // Orders the corners so that "from" is the smaller one and keeps both inside the image.
    function normalizeClipPoints() {
        var clamp = function (value) { return Math.max(0, Math.min(1, value)) }
        var fromX = clamp(Math.min(clipFromX, clipToX)), toX = clamp(Math.max(clipFromX, clipToX))
        var fromY = clamp(Math.min(clipFromY, clipToY)), toY = clamp(Math.max(clipFromY, clipToY))
        clipFromX = fromX
        clipToX = toX
        clipFromY = fromY
        clipToY = toY
    }

    // Places the visible part over the clip rectangle, the image staying where it is.
    function repositionVisiblePartRectangle() {
        visiblePart.x = clipFromX * width
        visiblePart.y = clipFromY * height
        visiblePart.width = Math.max(0, (clipToX - clipFromX) * width)
        visiblePart.height = Math.max(0, (clipToY - clipFromY) * height)
    }

    onClipFromXChanged: repositionVisiblePartRectangle()
    onClipFromYChanged: repositionVisiblePartRectangle()
    onClipToXChanged: repositionVisiblePartRectangle()
    onClipToYChanged: repositionVisiblePartRectangle()
    onWidthChanged: repositionVisiblePartRectangle()
    onHeightChanged: repositionVisiblePartRectangle()
    Component.onCompleted: {
        normalizeClipPoints()
        repositionVisiblePartRectangle()
    }

    Loader {
        anchors.fill: visiblePart
        active: clippedImage.enableGlow && visiblePart.width > 0
        sourceComponent: Component {
            RectangularGlow {
                spread: clippedImage.glowSpread
                glowRadius: clippedImage.glowRadius
                color: clippedImage.glowColor
                opacity: clippedImage.glowOpacity
                cached: clippedImage.glowCached
            }
        }
    }

    Item {
        id: visiblePart

        clip: true

        Image {
            id: image

            x: -visiblePart.x
            y: -visiblePart.y
            width: clippedImage.width
            height: clippedImage.height
            source: clippedImage.imageSource
            fillMode: clippedImage.fillMode
            antialiasing: clippedImage.useAntialiasing
            asynchronous: clippedImage.loadAsynchronously
            smooth: true

            GalleryLabelText { text: clippedImage.textSource }
        }

        Rectangle {
            anchors.fill: parent
            visible: clippedImage.enableShadows
            opacity: clippedImage.shadowsOpacity
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#00000000" }
                GradientStop { position: 0.94; color: "#25000000" }
                GradientStop { position: 0.99; color: "#80000000" }
                GradientStop { position: 1; color: "#25000000" }
            }
        }
    }
}
