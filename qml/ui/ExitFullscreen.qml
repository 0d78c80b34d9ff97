import QtQuick 2.12

// The way out of the editor's play mode: a bar that slides in when the pointer nears the top of the view,
// hides again 3 s after the pointer left it, and returns to editing when clicked.
Rectangle {
    id: exitFullscreen

    property string family: "Roboto"
    property bool shown: false

    function show() {
        shown = true
        hideTimer.restart()
    }

    width: parent ? parent.width : 0
    height: 48
    y: shown ? 0 : -height
    color: "#000"
    opacity: 0.9

    Behavior on y {
        NumberAnimation { duration: 100; easing.type: Easing.Linear }
    }

    Text {
        anchors.centerIn: parent
        text: "Exit play mode"
        color: "#fff"
        font.family: exitFullscreen.family
        font.pointSize: 18
    }

    // The strip along the top of the view that calls the bar, wherever the bar is.
    MouseArea {
        y: -exitFullscreen.y
        width: parent.width
        height: 16
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onContainsMouseChanged: {
            if (containsMouse)
                exitFullscreen.show()
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onContainsMouseChanged: {
            if (containsMouse)
                hideTimer.stop()
            else
                hideTimer.restart()
        }
        onClicked: {
            exitFullscreen.shown = false
            editor.setPlayMode(0)
        }
    }

    Timer {
        id: hideTimer

        interval: 3000
        onTriggered: exitFullscreen.shown = false
    }
}
