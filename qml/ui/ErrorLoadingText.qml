import QtQuick 2.12

// Shown when a project cannot be downloaded or opened, with the reason below when one is known; a tap ends
// the program.
Rectangle {
    id: errorLoadingText
    objectName: "errorLoadingText"

    property string text: "The project could not be opened"
    // Why: no file, no project, or the error the reading gave.
    property string reason: ""
    readonly property real textSize: Math.max(1, Math.min(errorLoadingText.width, errorLoadingText.height) / 16)

    anchors.fill: parent
    color: "#fff"

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 16
        spacing: errorLoadingText.textSize / 2

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: errorLoadingText.text
            color: "#888"
            font.family: "Roboto"
            font.weight: Font.Light
            font.pixelSize: errorLoadingText.textSize
        }

        Text {
            objectName: "errorReason"
            width: parent.width
            visible: text !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: errorLoadingText.reason
            color: "#888"
            font.family: "Roboto"
            font.weight: Font.Light
            font.pixelSize: Math.max(1, errorLoadingText.textSize / 2)
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: Qt.quit()
    }
}
