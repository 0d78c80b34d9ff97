import QtQuick 2.12

// The bounding box of one page item in the editor: an edge area on each side that selects the item on a
// click (select(ctrl) decides how), and a drawing that shows a hover border over an edge and a thin box
// otherwise.
Item {
    id: boundingBox

    property bool active: true
    property color boxColor: "#88000000"
    readonly property real selectAreaWidth: 20
    readonly property bool hovered: edgeHovered(0) || edgeHovered(1) || edgeHovered(2) || edgeHovered(3)

    signal select(bool ctrl)

    // Whether the pointer is over the edge area (0 left, 1 right, 2 top, 3 bottom).
    function edgeHovered(index) {
        var edge = edges.count > index ? edges.itemAt(index) : null
        return edge !== null && edge.containsMouse
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        visible: boundingBox.active
        border.width: boundingBox.hovered ? 2 : 1
        border.color: boundingBox.hovered ? "#3399ff" : boundingBox.boxColor

        Rectangle {
            anchors.fill: parent
            anchors.margins: boundingBox.hovered ? 2 : 1
            color: "transparent"
            border.width: boundingBox.hovered ? 2 : 1
            border.color: boundingBox.hovered ? "#fff" : "#88ffffff"
        }
    }

    Repeater {
        id: edges
        model: 4
        MouseArea {
            readonly property real half: boundingBox.selectAreaWidth / 2
            x: index === 1 ? boundingBox.width - half : -half
            y: index === 3 ? boundingBox.height - half : -half
            width: index < 2 ? boundingBox.selectAreaWidth : boundingBox.width + boundingBox.selectAreaWidth
            height: index < 2 ? boundingBox.height + boundingBox.selectAreaWidth : boundingBox.selectAreaWidth
            enabled: boundingBox.active
            hoverEnabled: true
            acceptedButtons: boundingBox.active ? Qt.LeftButton | Qt.RightButton : Qt.RightButton
            cursorShape: Qt.PointingHandCursor
            onClicked: boundingBox.select(mouse.modifiers & Qt.ControlModifier)
        }
    }

}
