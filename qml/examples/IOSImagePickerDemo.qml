import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12
import QuickIOS 0.1

// Shows the iOS image picker: six buttons choose the source and show, close or clear the picker; the
// chosen image (or one handed in through setImage) is shown below them.
Item {
    id: demo

    property string imageUrl: ""

    function setImage(url) {
        imageUrl = url
    }

    IOSImagePicker {
        id: picker
        onReady: demo.setImage(picker.mediaUrl)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8

        GridLayout {
            columns: 2
            Layout.fillWidth: true

            Button {
                text: "Camera"
                Layout.fillWidth: true
                onClicked: {
                    picker.sourceType = 0
                    picker.show()
                }
            }
            Button {
                text: "Photo Library"
                Layout.fillWidth: true
                onClicked: {
                    picker.sourceType = 1
                    picker.show()
                }
            }
            Button {
                text: "Saved Photos"
                Layout.fillWidth: true
                onClicked: {
                    picker.sourceType = 2
                    picker.show()
                }
            }
            Button {
                text: "Close"
                Layout.fillWidth: true
                onClicked: picker.close()
            }
            Button {
                text: "Clear"
                Layout.fillWidth: true
                onClicked: {
                    picker.clear()
                    demo.setImage("")
                }
            }
            Button {
                text: "Save"
                Layout.fillWidth: true
                onClicked: picker.save("image.jpg")
            }
        }

        Image {
            Layout.fillWidth: true
            Layout.fillHeight: true
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            source: demo.imageUrl
        }
    }
}
