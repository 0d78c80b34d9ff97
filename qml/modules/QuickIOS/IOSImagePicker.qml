import QtQuick 2.12

// The image picker sheet of iOS. This system has no iOS picker: show() records the request and nothing
// is ever chosen, so the ready and cancel signals stay silent.
Item {
    // Camera, photo library or saved photos album, in that order (0 to 2).
    property int sourceType: 0
    property bool busy: false
    property string mediaType: ""
    property url mediaUrl: ""
    property int requests: 0

    signal ready()
    signal cancel()

    function show() {
        requests = requests + 1
    }

    function close() {
        busy = false
    }

    function save(fileName) {
        return false
    }

    function clear() {
        mediaUrl = ""
        mediaType = ""
    }
}
