import QtQuick 2.12

// The live picture of the diorama (sourceItem) that the lens reads as its source.
Item {
    id: magnifierMask

    property Item sourceItem: null
    readonly property alias texture: liveSource

    ShaderEffectSource {
        id: liveSource

        anchors.fill: parent
        sourceItem: magnifierMask.sourceItem
        live: true
        hideSource: false
        visible: false
    }
}
