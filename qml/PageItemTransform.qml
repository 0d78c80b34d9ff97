import QtQuick 2.12

// The rotations of a page item about X, Y and Z, with their origins, applied to the frame while any is
// set; they follow the page item and animate with the project's block resize duration.
Item {
    id: transformItem

    property real mRotationX: pageItem.pageItemData ? privateRotationValue(pageItem.pageItemData.rotationX) : 0
    property real mRotationY: pageItem.pageItemData ? privateRotationValue(pageItem.pageItemData.rotationY) : 0
    property real mRotationZ: pageItem.pageItemData ? privateRotationValue(pageItem.pageItemData.rotationZ) : 0
    readonly property real mRotationXOriginX: pageItem.pageItemData ? pageItem.pageItemData.rotationXOriginX : 0
    readonly property real mRotationXOriginY: pageItem.pageItemData ? pageItem.pageItemData.rotationXOriginY : 0
    readonly property real mRotationYOriginX: pageItem.pageItemData ? pageItem.pageItemData.rotationYOriginX : 0
    readonly property real mRotationPointX: pageItem.width / 2
    readonly property real mRotationPointY: pageItem.height / 2

    // Stored angles run over any range; the scene shows them within one turn.
    function privateRotationValue(rotation) {
        return rotation % 360
    }

    Behavior on mRotationX { enabled: pageItem.sizeChanging; NumberAnimation { duration: pageItem.resizeDuration } }
    Behavior on mRotationY { enabled: pageItem.sizeChanging; NumberAnimation { duration: pageItem.resizeDuration } }
    Behavior on mRotationZ { enabled: pageItem.sizeChanging; NumberAnimation { duration: pageItem.resizeDuration } }

    Rotation {
        id: rotationX
        axis { x: 1; y: 0; z: 0 }
        origin.x: transformItem.mRotationXOriginX * pageItem.width
        origin.y: transformItem.mRotationXOriginY * pageItem.height
        angle: transformItem.mRotationX
    }

    Rotation {
        id: rotationY
        axis { x: 0; y: 1; z: 0 }
        origin.x: transformItem.mRotationYOriginX * pageItem.width
        origin.y: transformItem.mRotationPointY
        angle: transformItem.mRotationY
    }

    Rotation {
        id: rotationZ
        origin.x: transformItem.mRotationPointX
        origin.y: transformItem.mRotationPointY
        angle: transformItem.mRotationZ
    }

    Component.onCompleted: pageItem.transform = [rotationX, rotationY, rotationZ]
    Component.onDestruction: pageItem.transform = []
}
