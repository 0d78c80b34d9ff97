import QtQuick 2.12
import QtGraphicalEffects 1.12
import "../ui"

// The style's overlay image blended over the item's content.
Item {
    anchors.fill: parent

    SmartImage {
        id: overlayImage
        anchors.fill: parent
        source: overlayMedia !== "" ? appPaths.urlForData(overlayMedia) : ""
        fillMode: overlayFillMode
        asynchronous: pageItem.enableAsync
        visible: false
    }

    Blend {
        anchors.fill: parent
        source: shaderTarget2
        foregroundSource: overlayImage
        mode: overlayBlendMode
        cached: overlayBlendCached
        visible: overlayImage.isLoaded && shaderTarget2 !== null
    }
}
