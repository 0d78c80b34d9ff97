import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12
import QtMultimedia 5.6

// Shows the Android image picker: four buttons ask for an image, a photo, a video or a recording, and
// the chosen image and video are previewed below them.
Item {
    id: demo

    ImagePicker {
        id: imagePicker
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8

        GridLayout {
            columns: 2
            Layout.fillWidth: true

            Button {
                text: "Pick Image"
                Layout.fillWidth: true
                onClicked: imagePicker.pickImage()
            }
            Button {
                text: "Take Photo"
                Layout.fillWidth: true
                onClicked: imagePicker.takePhoto()
            }
            Button {
                text: "Pick Video"
                Layout.fillWidth: true
                onClicked: imagePicker.pickVideo()
            }
            Button {
                text: "Record Video"
                Layout.fillWidth: true
                onClicked: imagePicker.recordVideo()
            }
        }

        Image {
            Layout.fillWidth: true
            Layout.fillHeight: true
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            source: imagePicker.imageUrl
        }

        Video {
            Layout.fillWidth: true
            Layout.fillHeight: true
            fillMode: VideoOutput.PreserveAspectFit
            autoPlay: true
            source: imagePicker.videoUrl
        }
    }
}
