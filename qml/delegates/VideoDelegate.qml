import QtQuick 2.12
import QtMultimedia 5.12
import CContentController 1.0
import "../ui"
import "defaults"

// The view of a video block: the video of the block's item list at the view's current index (the table
// value while the block shows one), with its still image until it plays, played with the delegate's fill
// mode, muting, repeat and autoplay; playback reports, actions and events through MediaPlayback; a control
// bar with play or pause, previous and next, a position slider and a thumbnail row, shown once every
// video's still image has loaded.
Item {
    id: videoView

    readonly property var videoDelegate: blockData && blockData.processor ? blockData.processor.videoDelegate
                                                                          : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: videoDelegate ? videoDelegate : kindDefaults
    VideoDefaults { id: kindDefaults }
    readonly property var adaptor: videoDelegate ? videoDelegate.scriptAdaptor : null
    readonly property var itemModel: blockData && blockData.processor ? blockData.processor.mapModel : null
    readonly property int mFillMode: kindValues.fillMode
    readonly property bool mAutoplay: kindValues.autoplay
    readonly property bool mLoop: kindValues.loop
    readonly property bool mMuted: kindValues.muted
    readonly property int mItemIndex: kindValues.itemIndex
    readonly property bool pageActive: typeof pageUi === "undefined" || !pageUi || pageUi.isActive
    readonly property bool pageReset: typeof pageUi !== "undefined" && pageUi ? pageUi.isReset : false
    readonly property bool showsControls: typeof block.isControls === "undefined" || block.isControls
    readonly property real globalVolumeValue: typeof globalVolume === "undefined" ? 100 : globalVolume
    readonly property real projectVolume: typeof magazineData !== "undefined" && magazineData
                                          ? magazineData.volume : 100
    readonly property alias player: player
    readonly property alias imgRepeater: imgRepeater
    readonly property int videoCount: imgRepeater.count
    // The files of the list's videos, collected whenever an item comes, goes or changes (the repeater
    // counts an item before it is made).
    property var videoFiles: []
    // The videos whose still image has loaded; the thumbnail row waits for all of them.
    property int loadedStills: 0
    readonly property bool stillsLoaded: loadedStills === videoCount
    readonly property alias thumbnailRow: iconsLoader
    // Follows itemIndex; back to the first video whenever the list's length changes.
    property int activeIndex: 0
    readonly property url source: block.tableConnect ? block.tableValueFile : fileAt(activeIndex)

    function fileAt(index) {
        return index >= 0 && index < videoFiles.length ? videoFiles[index] : ""
    }

    // The thumbnail row's picture of a video: its still image.
    function getImageAt(index) {
        var file = fileAt(index).toString()
        return file !== "" ? file + ".jpeg" : ""
    }

    function getLabelAt(index) {
        return ""
    }

    function collectItems() {
        var files = []
        var loaded = 0
        for (var i = 0; i < imgRepeater.count; ++i) {
            var item = imgRepeater.itemAt(i)
            files.push(item ? item.file : "")
            if (item && item.stillLoaded)
                ++loaded
        }
        videoFiles = files
        loadedStills = loaded
    }

    function goToVideo(index) {
        if (adaptor && index >= 0 && index < videoCount)
            adaptor.actionItemIndex(index)
    }

    function autoStart() {
        if (mAutoplay && pageActive && player.playbackState !== MediaPlayer.PlayingState && source !== "")
            player.play()
        else if (!pageActive)
            player.pause()
    }

    onMItemIndexChanged: activeIndex = mItemIndex
    onVideoCountChanged: activeIndex = 0
    onSourceChanged: player.stop()
    onPageActiveChanged: autoStart()
    onPageResetChanged: autoStart()
    Component.onCompleted: activeIndex = mItemIndex

    Repeater {
        id: imgRepeater

        model: videoView.itemModel
        delegate: Item {
            readonly property url file: mFile !== "" ? appPaths.urlForData(mFile) : ""
            readonly property bool stillLoaded: still.status === Image.Ready

            onFileChanged: videoView.collectItems()
            onStillLoadedChanged: videoView.collectItems()

            // The still image, loaded small ahead of the thumbnail row.
            Image {
                id: still

                visible: false
                asynchronous: true
                sourceSize.height: 64
                source: parent.file.toString() !== "" ? parent.file + ".jpeg" : ""
            }
        }
        onItemAdded: videoView.collectItems()
        onItemRemoved: videoView.collectItems()
    }

    MediaPlayer {
        id: player

        source: videoView.source
        autoPlay: videoView.mAutoplay && videoView.pageActive
        loops: videoView.mLoop ? MediaPlayer.Infinite : 1
        muted: videoView.mMuted
        volume: Math.max(0, Math.min(1, videoView.projectVolume * videoView.globalVolumeValue / 10000))
    }

    MediaPlayback {
        player: player
        mediaDelegate: videoView.videoDelegate
        projectAdaptor: typeof magazineData !== "undefined" && magazineData ? magazineData.scriptAdaptor
                                                                            : null
    }

    // Another item expanded while this block is not pauses the video.
    Connections {
        target: typeof magazineData !== "undefined" ? magazineData : null
        ignoreUnknownSignals: true
        function onHaveExpandedItemChanged() {
            if (magazineData.haveExpandedItem && !block.increased)
                player.pause()
        }
    }

    Image {
        anchors.fill: parent
        source: videoView.source.toString() !== "" ? videoView.source + ".jpeg" : ""
        fillMode: videoView.mFillMode
        asynchronous: true
        visible: player.playbackState === MediaPlayer.StoppedState
    }

    VideoOutput {
        anchors.fill: parent
        source: player
        fillMode: videoView.mFillMode <= VideoOutput.PreserveAspectCrop ? videoView.mFillMode
                                                                        : VideoOutput.PreserveAspectFit
    }

    MediaControlBar {
        id: controlBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(24, videoView.height * 0.12)
        visible: videoView.showsControls && videoView.source.toString() !== "" && !block.sizeChanging
        player: player
        buttonColor: controller.systemColor(block.pageItemStyle
                                            && block.pageItemStyle.pageItemToolbarButtonColor !== undefined
                                            ? block.pageItemStyle.pageItemToolbarButtonColor : "white")
        blurred: !!(block.pageItemStyle && block.pageItemStyle.pageItemToolbarBlurred)
        showPrevious: videoView.videoCount > 1 && videoView.activeIndex > 0
        showNext: videoView.videoCount > 1 && videoView.activeIndex < videoView.videoCount - 1
        onPreviousClicked: videoView.goToVideo(videoView.activeIndex - 1)
        onNextClicked: videoView.goToVideo(videoView.activeIndex + 1)
    }

    Loader {
        id: iconsLoader

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: controlBar.top
        height: controlBar.height
        active: controlBar.visible && videoView.videoCount > 1 && videoView.stillsLoaded
                && !block.tableConnect
        source: "../ui/VideoIconsListView.qml"
    }

    Connections {
        target: iconsLoader.item
        ignoreUnknownSignals: true
        function onIconClicked(index) { videoView.goToVideo(index) }
    }
}
