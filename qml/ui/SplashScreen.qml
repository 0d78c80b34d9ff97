import QtQuick 2.12

// The page shown while a project loads: the project's splash image, or the word "Loading".
Item {
    id: splashScreen

    readonly property bool hasImage: controller.splashImage !== ""

    Rectangle {
        anchors.fill: parent
        color: "#fff"
    }

    Image {
        anchors.fill: parent
        visible: splashScreen.hasImage
        fillMode: Image.PreserveAspectFit
        source: splashScreen.hasImage ? "data:image/png;base64," + controller.splashImage : ""
    }

    Text {
        anchors.centerIn: parent
        visible: !splashScreen.hasImage
        text: "Loading"
        color: "#888"
        font.family: "Roboto"
        font.weight: Font.Light
        font.pixelSize: Math.max(1, Math.min(splashScreen.width, splashScreen.height) / 12)
    }
}
