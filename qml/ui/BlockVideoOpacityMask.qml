import QtQuick 2.12
import Qt.labs.folderlistmodel 2.12

// The mask animation of the video-mask page changer: start(duration) shows the "*.jpg" frames of the
// transition folder (videoSource) one after another, 40 ms apart scaled so that all of them fill the
// duration, as the mask of the target block: where a frame is white the block shows, where it is black
// it is gone. complete() follows the last frame; failed(reason) is emitted instead when the folder has
// no frames or cannot be listed within a second.
ShaderEffect {
    id: shader

    property url videoSource: ""
    property int currentFrame: -1
    property url currentImage: ""
    property alias targetBlock: baseSource.sourceItem
    readonly property alias sourceBase: baseSource
    readonly property alias sourceMask: maskImage
    readonly property int frameInterval: 40
    // The listing of videoSource's frames, made afresh for each folder: a model that is moved to another
    // folder reports Ready for the one it listed before until the new listing begins, which would let a
    // turn start over a stale, empty list.
    property QtObject listedFrames: null
    // The folder's frames are listed (in the background, as soon as videoSource is set).
    readonly property bool framesListed: listedFrames !== null
                                         && listedFrames.status === FolderListModel.Ready
    // The frames found; none when the folder is not there (the model then lists its working directory).
    readonly property int frameCount: framesListed
                                      && listedFrames.folder.toString() === videoSource.toString()
                                      ? listedFrames.count : 0
    property int requestedDuration: 0
    property bool startRequested: false

    // Emitted after the last frame.
    signal complete()
    // Emitted instead of complete() when the clip cannot be played.
    signal failed(string reason)

    function start(duration) {
        frameTimer.stop()
        currentFrame = -1
        requestedDuration = duration
        startRequested = true
        if (framesListed)
            play()
        else
            listingTimeout.restart()
    }

    function play() {
        startRequested = false
        listingTimeout.stop()
        if (frameCount === 0) {
            failed("the transition " + videoSource + " has no frames")
            return
        }
        var scaled = requestedDuration > 0 ? requestedDuration / frameCount : frameInterval
        frameTimer.interval = Math.max(1, Math.round(scaled))
        showFrame(0)
        frameTimer.start()
    }

    function showFrame(frame) {
        currentFrame = frame
        currentImage = listedFrames.get(frame, "fileUrl")
    }

    function listFrames() {
        if (listedFrames)
            listedFrames.destroy()
        listedFrames = null
        if (videoSource.toString() !== "")
            listedFrames = frameListing.createObject(shader, {folder: videoSource})
    }

    visible: currentFrame >= 0
    onVideoSourceChanged: listFrames()
    Component.onCompleted: listFrames()
    fragmentShader: "
        varying highp vec2 qt_TexCoord0;
        uniform sampler2D sourceBase;
        uniform sampler2D sourceMask;
        uniform lowp float qt_Opacity;
        void main() {
            lowp vec4 mask = texture2D(sourceMask, qt_TexCoord0);
            lowp float keep = dot(mask.rgb, vec3(0.299, 0.587, 0.114));
            gl_FragColor = texture2D(sourceBase, qt_TexCoord0) * keep * qt_Opacity;
        }"

    Component {
        id: frameListing

        FolderListModel {
            id: listing

            nameFilters: ["*.jpg"]
            showDirs: false
            sortField: FolderListModel.Name
            onStatusChanged: {
                if (status === FolderListModel.Ready && shader.listedFrames === listing
                        && shader.startRequested)
                    shader.play()
            }
        }
    }

    ShaderEffectSource {
        id: baseSource

        anchors.fill: parent
        hideSource: shader.currentFrame >= 0
        visible: false
    }

    Image {
        id: maskImage

        anchors.fill: parent
        source: shader.currentImage
        visible: false
    }

    Timer {
        id: listingTimeout

        interval: 1000
        onTriggered: {
            if (!shader.startRequested)
                return
            shader.startRequested = false
            shader.failed("the transition " + shader.videoSource + " could not be listed")
        }
    }

    Timer {
        id: frameTimer

        repeat: true
        onTriggered: {
            if (shader.currentFrame + 1 < shader.frameCount) {
                shader.showFrame(shader.currentFrame + 1)
                return
            }
            stop()
            shader.currentFrame = -1
            shader.currentImage = ""
            shader.complete()
        }
    }
}
