import QtQuick 2.12

// The rotations of a page item about X, Y and Z, with their origins, applied to the frame while any is
// set; they follow the page item and animate with the project's block resize duration.
Item {
    id: transformItem

    readonly property var item: pageItem.pageItemData
    property real mRotationX: item ? privateRotationValue(item.rotationX) : 0
    property real mRotationY: item ? privateRotationValue(item.rotationY) : 0
    property real mRotationZ: item ? privateRotationValue(item.rotationZ) : 0
    readonly property real mRotationXOriginX: item ? item.rotationXOriginX : 0
    readonly property real mRotationXOriginY: item ? item.rotationXOriginY : 0
    readonly property real mRotationYOriginX: item ? item.rotationYOriginX : 0
    readonly property int rotationDuration: pageItem.resizeDuration
    readonly property real mRotationPointX: pageItem.width / 2
    readonly property real mRotationPointY: pageItem.height / 2

    // Stored angles run over any range; the scene shows them within one turn.
    function privateRotationValue(rotation) {
        return rotation % 360
    }

    Behavior on mRotationX {
        enabled: pageItem.sizeChanging
        NumberAnimation { duration: transformItem.rotationDuration }
    }
    Behavior on mRotationY {
        enabled: pageItem.sizeChanging
        NumberAnimation { duration: transformItem.rotationDuration }
    }
    Behavior on mRotationZ {
        enabled: pageItem.sizeChanging
        NumberAnimation { duration: transformItem.rotationDuration }
    }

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
