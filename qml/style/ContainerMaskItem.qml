import QtQuick 2.12
import "../ui"

// The mask of the item's style: the mask image, or a rounded rectangle of the style's corner radius.
// Announces the style's maskReady() once either is ready.
Item {
    id: containerMaskItem

    property int fillMode: maskFillMode
    readonly property bool ready: maskMedia !== "" ? maskImage.isLoaded : mBorderRadius > 0

    objectName: "containerMask"
    anchors.fill: parent
    visible: false
    onReadyChanged: {
        if (ready)
            maskReady()
    }
    Component.onCompleted: {
        if (ready)
            maskReady()
    }

    SmartImage {
        id: maskImage
        anchors.fill: parent
        source: maskMedia !== "" ? appPaths.urlForData(maskMedia) : ""
        fillMode: containerMaskItem.fillMode
    }

    Rectangle {
        anchors.fill: parent
        visible: maskMedia === ""
        radius: mBorderRadius * Math.min(width, height) / 2
    }
}
