// An input area over a mouse area that counts the presses reaching it.
import QtQuick 2.0
import InputArea 1.0

Item {
    width: 200
    height: 200
    property int pressesBelow: 0

    MouseArea {
        anchors.fill: parent
        onPressed: pressesBelow++
    }
    InputArea {
        objectName: "area"
        anchors.fill: parent
    }
}
