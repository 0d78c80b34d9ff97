import QtQuick 2.12
import "../ui"

// The style's background image under the item's content, shown once it is loaded.
SmartImage {
    id: backgroundImage

    anchors.fill: parent
    z: -1
    source: backgroundMedia !== "" ? appPaths.urlForData(backgroundMedia) : ""
    fillMode: backgroundFillMode
    asynchronous: pageItem.enableAsync
    visible: isLoaded
}
