import QtQuick 2.12
import QtGraphicalEffects 1.12

// An icon button of the control bars: clicked() on a click; pressedButton() at once on a press and then
// every 12 ms while it is held. The icon (imageSource) is tinted with imageColor unless that is
// transparent.
Rectangle {
    id: btnNext

    property url imageSource: ""
    property color imageColor: "transparent"
    property real imageMargins: 0
    property real imageRotation: 0
    readonly property alias pressed: buttonArea.pressed

    signal clicked()
    signal pressedButton()

    color: "transparent"
    opacity: enabled ? 1 : 0.4

    Image {
        id: icon

        anchors.fill: parent
        anchors.margins: btnNext.imageMargins
        source: btnNext.imageSource
        sourceSize: Qt.size(width, height)
        fillMode: Image.PreserveAspectFit
        rotation: btnNext.imageRotation
        visible: btnNext.imageColor.a === 0
    }

    Loader {
        anchors.fill: icon
        active: btnNext.imageColor.a > 0
        sourceComponent: Component {
            ColorOverlay {
                source: icon
                color: btnNext.imageColor
                rotation: btnNext.imageRotation
            }
        }
    }

    MouseArea {
        id: buttonArea

        anchors.fill: parent
        onClicked: btnNext.clicked()
        onPressed: btnNext.pressedButton()
    }

    Timer {
        interval: 12
        repeat: true
        running: buttonArea.pressed
        onTriggered: btnNext.pressedButton()
    }
}
