import QtQuick 2.12
import QtSensors 5.3

// The way out of a project on the mobile player: a touch with several fingers, or shaking the device,
// asks whether to close the project. The start screen (mobileUi) can turn exit or the shake off and gives
// the fonts and radius of the popup.
Item {
    id: blink

    readonly property bool hasStartScreen: typeof mobileUi !== "undefined" && mobileUi !== null
    readonly property bool exitDisabled: hasStartScreen && mobileUi.isDisableExit === true
    readonly property bool shakeDisabled: hasStartScreen && mobileUi.isDisableExitShake === true
    readonly property string fontFamily: hasStartScreen && mobileUi.systemFont ? mobileUi.systemFont
                                                                                : "Roboto"
    readonly property real panelRadius: hasStartScreen && mobileUi.radius ? mobileUi.radius : 12
    property int realPoints: pointersModel.countRealPoints
    property bool popupShown: false

    // The user chose "Close project".
    signal closeProject()

    function ask() {
        if (exitDisabled || popupShown)
            return
        console.log("MouseBlocker")
        popupShown = true
    }

    anchors.fill: parent

    onRealPointsChanged: {
        if (realPoints > 1)
            ask()
    }

    SensorGesture {
        gestures: ["QtSensors.shake"]
        enabled: !blink.exitDisabled && !blink.shakeDisabled
        onDetected: blink.ask()
    }

    Rectangle {
        anchors.fill: parent
        visible: blink.popupShown
        color: "#88000000"

        // Blocks the project under the popup.
        MouseArea {
            anchors.fill: parent
        }

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width * 0.8, 320)
            height: column.height + 32
            radius: blink.panelRadius
            color: "#f6f8f9"

            Column {
                id: column

                anchors.centerIn: parent
                spacing: 16

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Close project"
                    color: "#ff3b30"
                    font.family: blink.fontFamily
                    font.pixelSize: 18

                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            blink.popupShown = false
                            blink.closeProject()
                        }
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Cancel"
                    color: "#007aff"
                    font.family: blink.fontFamily
                    font.pixelSize: 18

                    MouseArea {
                        anchors.fill: parent
                        onClicked: blink.popupShown = false
                    }
                }
            }
        }
    }
}
