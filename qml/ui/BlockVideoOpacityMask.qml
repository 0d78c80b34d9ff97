import QtQuick 2.12

// Stand-in for the mask animation of the video-mask page changer: it has no frames to play, so start()
// reports completion at once. It keeps the interface the changer uses.
Item {
    id: shader

    property url videoSource: ""
    property int currentFrame: -1
    property url currentImage: ""
    property Item sourceBase: null
    property Item sourceMask: null
    property alias targetBlock: shader.target
    property Item target: null

    // Emitted after the last frame.
    signal complete()
    // Emitted instead of complete() when the clip cannot be played.
    signal failed(string reason)

    function start(duration) {
        complete()
    }
}
