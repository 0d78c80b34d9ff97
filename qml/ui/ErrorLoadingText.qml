import QtQuick 2.12

// Shown when a project cannot be downloaded or opened; a tap ends the program.
Rectangle {
    id: errorLoadingText
    objectName: "errorLoadingText"

    property string text: "The project could not be opened"

    anchors.fill: parent
    color: "#fff"

    Text {
        anchors.fill: parent
        anchors.margins: 16
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        text: errorLoadingText.text
        color: "#888"
        font.family: "Roboto"
        font.weight: Font.Light
        font.pixelSize: Math.max(1, Math.min(errorLoadingText.width, errorLoadingText.height) / 16)
    }

    MouseArea {
        anchors.fill: parent
        onClicked: Qt.quit()
    }
}
