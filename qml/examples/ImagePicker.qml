import QtQuick 2.12
import AndroidNative 1.0

// Picks or records images and videos on Android: each request is a message to the Android side through
// the system dispatcher, and the "chosen" replies carry the addresses of what the user chose.
Item {
    id: imagePicker

    property bool multiple: false
    // Whether the chosen files are announced to the device's media scanner.
    property bool broadcast: true
    property string imageUrl: ""
    property string videoUrl: ""
    property var imageUrls: []
    property var videoUrls: []

    readonly property string m_PICK_IMAGE_MESSAGE: "com.kestrova.ImagePicker.pickImage"
    readonly property string m_TAKE_PHOTO_MESSAGE: "com.kestrova.ImagePicker.takePhoto"
    readonly property string m_PICK_VIDEO_MESSAGE: "com.kestrova.ImagePicker.pickVideo"
    readonly property string m_RECORD_VIDEO_MESSAGE: "com.kestrova.ImagePicker.recordVideo"
    readonly property string m_CHOSEN_MESSAGE: "com.kestrova.ImagePicker.chosen"
    readonly property string m_CHOSEN_IMAGE_MESSAGE: "com.kestrova.ImagePicker.chosenImage"
    readonly property string m_CHOSEN_VIDEO_MESSAGE: "com.kestrova.ImagePicker.chosenVideo"

    signal ready()

    function pickImage() {
        SystemDispatcher.dispatch(m_PICK_IMAGE_MESSAGE, { "multiple": multiple })
    }

    function takePhoto() {
        SystemDispatcher.dispatch(m_TAKE_PHOTO_MESSAGE, { "broadcast": broadcast })
    }

    function pickVideo() {
        SystemDispatcher.dispatch(m_PICK_VIDEO_MESSAGE, { "multiple": multiple })
    }

    function recordVideo() {
        SystemDispatcher.dispatch(m_RECORD_VIDEO_MESSAGE, { "broadcast": broadcast })
    }

    function takeImages(urls) {
        imageUrls = urls
        imageUrl = urls.length > 0 ? urls[0] : ""
    }

    function takeVideos(urls) {
        videoUrls = urls
        videoUrl = urls.length > 0 ? urls[0] : ""
    }

    Connections {
        target: SystemDispatcher
        function onDispatched(type, message) {
            var urls = message && message.imageUrls ? message.imageUrls : []
            if (type === m_CHOSEN_MESSAGE || type === m_CHOSEN_IMAGE_MESSAGE) {
                takeImages(urls)
                imagePicker.ready()
            } else if (type === m_CHOSEN_VIDEO_MESSAGE) {
                takeVideos(message && message.videoUrls ? message.videoUrls : [])
                imagePicker.ready()
            }
        }
    }

    Component.onCompleted: SystemDispatcher.loadClass("com.kestrova.ImagePicker")
}
